#pragma once
// What the connection tests read back from model space: the entities in
// drawing order, the lines, and the block name and point of each reference.

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/tLineSeg.h"
#include "platform/mfc/CString.h"

#include <utility>
#include <vector>

inline std::vector<AcDbObjectId> ModelSpaceIds(AcDbDatabase* db)
{
    std::vector<AcDbObjectId> out;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        out.push_back(id);
    }
    delete it;
    ms->close();
    return out;
}

inline std::vector<tLineSeg> ModelSpaceLines(AcDbDatabase* db)
{
    std::vector<tLineSeg> out;
    for (const AcDbObjectId& id : ModelSpaceIds(db)) {
        tLineSeg seg;
        if (id.objectClass() == AcDbLine::desc() && seg.Read(id)) out.push_back(seg);
    }
    return out;
}

// Block name and insertion point of every reference, in drawing order.
inline std::vector<std::pair<CString, AcGePoint3d>> ModelSpaceReferences(AcDbDatabase* db)
{
    std::vector<std::pair<CString, AcGePoint3d>> out;
    for (const AcDbObjectId& id : ModelSpaceIds(db)) {
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
        AcDbBlockTableRecord* b = nullptr;
        if (acdbOpenObject(b, ref->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
            const ACHAR* n = nullptr;
            b->getName(n);
            out.emplace_back(CString(n), ref->position());
            b->close();
        }
        ref->close();
    }
    return out;
}
