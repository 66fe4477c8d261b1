#pragma once
// Everything a database holds, in one record so that reading a file can
// build a whole new state and exchange it with the old one at the end.

#include "platform/arx/AcDb.h"
#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/ArxHandleTable.h"
#include "platform/arx/ArxStubList.h"

#include <string>
#include <unordered_map>
#include <vector>

// A header variable the database does not model, kept as read.
struct AcDbRawHeaderVariable {
    std::string name;
    std::vector<std::pair<int, std::string>> groups;
};

// A CLASS entry of the file's CLASSES section, kept as read.
struct AcDbRawClassEntry {
    std::vector<std::pair<int, std::string>> groups;
    std::string dxfName;
};

struct AcDbDatabaseState {
    ArxStubList stubs;
    ArxHandleTable byHandle;
    Adesk::UInt64 handseed = 1;

    AcDbObjectId blockTable, layerTable, linetypeTable, textStyleTable, regAppTable;
    AcDbObjectId viewTable, ucsTable, vportTable, dimStyleTable;
    AcDbObjectId namedObjects;
    // Tables of other names that a file brought, kept as read.
    std::vector<AcDbObjectId> extraTables;
    AcDbObjectId modelSpace, paperSpace;
    AcDbObjectId layerZero, ltByLayer, ltByBlock, ltContinuous, textStyleStandard, dimStyleStandard;

    AcDbObjectId clayer, textstyle;
    bool mirrtext = false;
    double ltscale = 1.0;
    double textsize = 2.5;
    AcDb::UnitsValue insunits = AcDb::kUnitsMillimeters;
    AcDb::MeasurementValue measurement = AcDb::kMetric;

    std::vector<AcDbRawHeaderVariable> extraHeader;
    std::vector<AcDbRawClassEntry> extraClasses;

    int dbmod = 0;
    int openCount = 0;
    std::string lastError;
    std::vector<std::string> notes;
};
