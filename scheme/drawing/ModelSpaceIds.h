#pragma once
// The entities of the working drawing's model space, in drawing order;
// empty without a drawing.

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"

#include <vector>

inline std::vector<AcDbObjectId> ModelSpaceIds()
{
    std::vector<AcDbObjectId> out;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* space = nullptr;
    if (!db || acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (it->start(); !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getEntityId(id) == Acad::eOk) out.push_back(id);
    }
    delete it;
    space->close();
    return out;
}
