#pragma once
// The radiator catalogue names of the current drawing: the heating
// parts-list name (also the extended-data application under which a
// radiator block keeps its connection-system text) and the catalogue name.
// Module-wide; the drawing keeps them in "MMDCATALOGS_STLHEIZUNG" and
// "MMDCATALOGS_KATALOGNAME".

#include "platform/cadkit/TORVEKVARS.h"
#include "platform/mfc/CString.h"

class RadiatorCatalogNames {
public:
    // The edition's defaults.
    static CString DefaultPartsListName();
    static CString DefaultCatalogName();

    // Reads both drawing variables into the current names; when either is
    // empty both defaults are taken and written into the two variables.
    // Answers the module's copy of the default parts-list name.
    static const char16_t* ReadCatalogNames(TORVEKVARS& store);

    // Writes the current names into the two variables.
    static void WriteCatalogNames(TORVEKVARS& store);
    // The current names become the defaults again.
    static void ResetCatalogNames();

    static const CString& PartsListName();
    static const CString& CatalogName();
};
