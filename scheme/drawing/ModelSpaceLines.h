#pragma once
// The lines of the working drawing's model space, in drawing order, each
// read as an open for read gives it and handed to a callback; nothing
// without a drawing.
//
// The riser passes read every line of a scheme to find the few beside a
// riser. Walking the space's own entity list while the space is open for
// read makes no list of ids, and each entity is read in place instead of
// being opened and closed. The lines handed out are those a walk over
// `ModelSpaceIds()` with an `acdbOpenObject` of each as a line opens.
//
// The callback reads: model space stays open for read while it runs, so it
// must not append to or erase from model space.

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/ArxEntityWalk.h"

template <typename Visit>
void ForEachModelSpaceLine(Visit&& visit)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* space = nullptr;
    if (!db || acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
    arxReadEntities(*space, [&](const AcDbEntity* e) {
        if (const AcDbLine* line = AcDbLine::cast(e)) visit(line->objectId(), *line);
    });
    space->close();
}
