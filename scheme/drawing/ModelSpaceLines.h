#pragma once
// The lines of the working drawing's model space, in drawing order, each
// opened for read and handed to a callback; nothing without a drawing.
//
// The riser passes read every line of a scheme to find the few beside a
// riser. Walking the space's own entity list while the space is open for
// read makes no list of ids, and an entity of another class is passed by
// its class before it is opened, instead of being opened, refused by the
// typed open and closed again. The lines handed out are those a walk over
// `ModelSpaceIds()` with an `acdbOpenObject` of each as a line opens.
//
// The callback reads: model space stays open for read while it runs, so it
// must not append to or erase from model space.

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbStub.h"

template <typename Visit>
void ForEachModelSpaceLine(Visit&& visit)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* space = nullptr;
    if (!db || acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
    const AcRxClass* const lineClass = AcDbLine::desc();
    for (AcDbStub* stub : space->entities()) {
        if (stub->erased) continue;
        const AcDbObjectId id(stub);
        const AcRxClass* const cls = id.objectClass();
        if (!cls || !cls->isDerivedFrom(lineClass)) continue;
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
        visit(id, static_cast<const AcDbLine&>(*line));
        line->close();
    }
    space->close();
}
