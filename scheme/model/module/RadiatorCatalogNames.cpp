/*
 * Keeps the current names of the radiator parts list and catalogue in memory and exchanges them
 * with a variable store. Reading takes over the stored names or puts the defaults in both places,
 * writing stores the current names, and resetting changes the memory only.
 */
#include "scheme/model/module/RadiatorCatalogNames.h"

#include "scheme/model/module/StringHelpers.h"

namespace {

const CString kPartsListVar("MMDCATALOGS_STLHEIZUNG");
const CString kCatalogVar("MMDCATALOGS_KATALOGNAME");

CString& CurrentPartsList()
{
    // Starting from the default means that a name can be asked for or written before the first
    // read.
    static CString name = RadiatorCatalogNames::DefaultPartsListName();
    return name;
}

CString& CurrentCatalog()
{
    static CString name = RadiatorCatalogNames::DefaultCatalogName();
    return name;
}

} // namespace

CString RadiatorCatalogNames::DefaultPartsListName() { return CString("TVK_STL_HEIZUNG"); }
CString RadiatorCatalogNames::DefaultCatalogName() { return CString("Heizkoerper"); }

const char16_t* RadiatorCatalogNames::ReadCatalogNames(TORVEKVARS& store)
{
    const CString partsList = store.getString(kPartsListVar, kVarSaveAsDeclared);
    const CString catalog = store.getString(kCatalogVar, kVarSaveAsDeclared);
    // The two names are valid only as a pair: if one is empty, the other is replaced by its
    // default too, in memory and in the store.
    if (partsList.IsEmpty() || catalog.IsEmpty()) {
        CurrentPartsList() = DefaultPartsListName();
        CurrentCatalog() = DefaultCatalogName();
        store.set(kPartsListVar, CurrentPartsList(), kVarSaveDrawing);
        store.set(kCatalogVar, CurrentCatalog(), kVarSaveDrawing);
    } else {
        CurrentPartsList() = partsList;
        CurrentCatalog() = catalog;
    }
    return InternString(DefaultPartsListName());
}

void RadiatorCatalogNames::WriteCatalogNames(TORVEKVARS& store)
{
    store.make_set(kPartsListVar, CurrentPartsList(), kVarSaveDrawing);
    store.make_set(kCatalogVar, CurrentCatalog(), kVarSaveDrawing);
}

void RadiatorCatalogNames::ResetCatalogNames()
{
    CurrentPartsList() = DefaultPartsListName();
    CurrentCatalog() = DefaultCatalogName();
}

// The reference is to the live name, so its text changes with the next read or reset.
const CString& RadiatorCatalogNames::PartsListName() { return CurrentPartsList(); }
const CString& RadiatorCatalogNames::CatalogName() { return CurrentCatalog(); }
