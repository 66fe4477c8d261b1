/*
 * Turns the dictionary codes of layer parts into layer names and layer ids on the host's working
 * database, and registers new part records there. Codes pass through the part managers to become
 * short layer codes, which the framework manager composes into a name; that name is then looked up
 * as a layer and, on request, made with the look of its part records. A code without a record adds
 * nothing to a name, so parts have to be registered before the layers that use them are requested.
 */
#include "platform/model3d/FrameworkHelpers.h"
#include "platform/model3d/FrameworkLayerLook.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"
#include "platform/model3d/tvkFrameworkManager.h"

namespace {

AcDbDatabase* working() { return acdbHostApplicationServices()->workingDatabase(); }

// Null and empty become the same here, so code that must tell an absent part from an empty one has
// to test the pointer itself.
CString text(const char16_t* s) { return s ? CString(s) : CString(); }

// The layer code of a dictionary code; empty when the drawing has no record.
CString layerCode(const tvkBaseLayerPartManager* manager, const CString& code)
{
    return code.IsEmpty() ? CString() : manager->getLayerkuerzel(manager->getAtDictkuerzel(code, working()));
}

// A sheet layer needs both trade and medium to be null pointers; an empty text or "$OHNE$" is not
// null and still brings the storey in. Callers check for a working database first.
CString composedName(const char16_t* trade, const char16_t* component, const char16_t* medium,
                     AcDbObjectId storeyId = AcDbObjectId::kNull)
{
    // "$OHNE$" is emptied before the lookup, so a record registered under that code cannot put its
    // short name into the layer name.
    const CString mediumCode = text(medium) == "$OHNE$" ? CString() : text(medium);
    const bool sheet = !trade && !medium;
    if (storeyId.isNull()) storeyId = tvkGeschossManager::instance()->getActSelection(working());
    const CString storey = sheet ? CString() : tvkGeschossManager::instance()->getLayerkuerzel(storeyId);
    return tvkFrameworkManager::instance()->composeLayername(
        storey, CString(), layerCode(tvkGewerkeManager::instance(), text(trade)), CString(),
        layerCode(tvkKomponentenManager::instance(), text(component)),
        layerCode(tvkMedienManager::instance(), mediumCode), false, working());
}

// Fills the fields the part kinds share and adds the record. The caller has to set the kind's own
// fields, such as colour or linetype, beforehand, because the record is handed over here.
template <typename Record>
AcDbObjectId append(const tvkBaseLayerPartManager* manager, Record& record, const CString& displayName,
                    const CString& code, const CString& shortName)
{
    AcDbDatabase* db = working();
    if (!db || code.IsEmpty()) return AcDbObjectId::kNull;
    // One code keeps one record: a second call with the same code gets the first record's id, and
    // its new name, colour and other values are dropped.
    const AcDbObjectId existing = manager->getAtDictkuerzel(code, db);
    if (!existing.isNull()) return existing;
    record.setDictKuerzel(code);
    record.setBezeichnung(displayName);
    record.setLayerkuerzel(shortName);
    return manager->addRecord(record, db);
}

} // namespace

namespace FrameworkHelpers {

CString GetLayerNameFor(const char16_t* trade, const char16_t* component, const char16_t* medium, BOOL)
{
    return working() ? composedName(trade, component, medium) : CString();
}

AcDbObjectId GetLayerId(const char16_t* trade, const char16_t* component, const char16_t* medium, BOOL create)
{
    return GetLayerIdInStorey(AcDbObjectId::kNull, trade, component, medium, create);
}

AcDbObjectId GetLayerIdInStorey(AcDbObjectId storey, const char16_t* trade, const char16_t* component,
                                const char16_t* medium, BOOL create)
{
    AcDbDatabase* db = working();
    if (!db) return AcDbObjectId::kNull;
    const CString name = composedName(trade, component, medium, storey);
    if (name.IsEmpty()) return AcDbObjectId::kNull;
    const AcDbObjectId existing = tvkLayerUtil::getLayerId(name, 257, db);
    // A layer that exists is returned whatever create says; a missing one gives the null id unless
    // create is set.
    if (!existing.isNull() || !create) return existing;
    // The name alone no longer tells which records it came from, so the look is found from the
    // original codes. A medium of "$OHNE$" is passed on unchanged here, since OfRecords recognises
    // it by its dictionary code.
    const AcDbObjectId componentId =
        component ? tvkKomponentenManager::instance()->getAtDictkuerzel(text(component), db) : AcDbObjectId::kNull;
    const AcDbObjectId mediumId =
        medium ? tvkMedienManager::instance()->getAtDictkuerzel(text(medium), db) : AcDbObjectId::kNull;
    return FrameworkLayerLook::Ensure(name, FrameworkLayerLook::OfRecords(componentId, mediumId), db);
}

AcDbObjectId appendGewerk(const CString& displayName, const CString& code, const CString& shortName,
                          const CString& layerStandard)
{
    tvkGewerkRecord record;
    record.setLayerStandard(layerStandard);
    return append(tvkGewerkeManager::instance(), record, displayName, code, shortName);
}

AcDbObjectId appendKomponente(const CString& displayName, const CString& code, const CString& shortName, int colour,
                              int lineWeight)
{
    tvkKomponenteRecord record;
    record.setColorIndex(colour);
    record.setLineWeight(lineWeight);
    return append(tvkKomponentenManager::instance(), record, displayName, code, shortName);
}

AcDbObjectId appendMedium(const CString& displayName, const CString& code, const CString& shortName, int colour,
                          int lineWeight, const CString& linetype)
{
    tvkMediumRecord record;
    record.setColorIndex(colour);
    record.setLineWeight(lineWeight);
    record.setLinetype(linetype);
    return append(tvkMedienManager::instance(), record, displayName, code, shortName);
}

CString DecomposeLayerPart(const CString& layerName, int part)
{
    // The part is used as an array index below, so only 0 to 5 may get through.
    if (part < 0 || part >= LayerNameMask::kPartCount) return CString();
    LayerNameMask::Parts parts;
    if (!tvkFrameworkManager::instance()->deComposeLayername(layerName, parts)) return CString();
    return parts[static_cast<size_t>(part)];
}

BOOL IsLayerMgrActive()
{
    const TORVEKVARS store;
    return store.getInt("LAYERVERWALTUNG", kVarSaveAsDeclared, 0) != 0 ? TRUE : FALSE;
}

} // namespace FrameworkHelpers
