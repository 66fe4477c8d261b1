// The point indexes of model space: pipe ends, attribute positions and the
// names of block references.
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/cadtools/SymbolClasses.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/cadkit/EntityUtils.h"

#include <memory>
#include <unordered_map>
#include <vector>

void CPipeConnector::BuildPointIndex()
{
    SetPointIndexGrid(DrawingUnit);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (m_indexRecord.StillCurrent(db, DrawingUnit)) return;
    PipeEnds.Reset(43);
    ConnectionPositions.Reset(43);
    BlockNames.clear();
    m_indexRecord.Forget();

    if (!db) return;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
    m_indexRecord.Begin(db, DrawingUnit);
    AcDbBlockTableRecordIterator* raw = nullptr;
    space->newIterator(raw);
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    // Lines first, then polylines: where several pipes end in one point the
    // one entered last is kept. The polylines' ends wait for the lines; the
    // block references fill their own index and are read while open.
    struct PolylineEnds {
        AcGePoint3d First;
        AcGePoint3d Last;
        AcDbObjectId Id;
    };
    std::vector<PolylineEnds> polylines;
    // Many references share a block: its name is read once.
    std::unordered_map<AcDbObjectId, CString> nameOfBlock;
    for (; it && !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        if (const auto* line = AcDbLine::cast(entity)) {
            PipeEnds.Insert(line->startPoint(), line->objectId());
            PipeEnds.Insert(line->endPoint(), line->objectId());
            m_indexRecord.AddLine(line->objectId(), line->startPoint(), line->endPoint());
        } else if (const auto* pl = AcDbPolyline::cast(entity)) {
            PolylineEnds ends{{}, {}, pl->objectId()};
            const bool hasEnds = pl->numVerts() > 0 && pl->getPointAt(0, ends.First) == Acad::eOk &&
                                 pl->getPointAt(pl->numVerts() - 1, ends.Last) == Acad::eOk;
            if (hasEnds) polylines.push_back(ends);
            m_indexRecord.AddPolyline(pl->objectId(), hasEnds, ends.First, ends.Last);
        } else if (const auto* ref = AcDbBlockReference::cast(entity)) {
            indexReference(ref, nameOfBlock);
        }
        entity->close();
    }
    space->close();
    for (const PolylineEnds& pl : polylines) {
        PipeEnds.Insert(pl.First, pl.Id);
        PipeEnds.Insert(pl.Last, pl.Id);
    }
    for (const auto& [block, name] : nameOfBlock) m_indexRecord.AddBlockName(block, name);
    m_indexRecord.End();
}

void CPipeConnector::indexReference(const AcDbBlockReference* ref, std::unordered_map<AcDbObjectId, CString>& nameOfBlock)
{
    const AcDbObjectId block = ref->blockTableRecord();
    m_indexRecord.AddReference(ref->objectId(), block);
    std::unique_ptr<AcDbObjectIterator> atts(ref->attributeIterator());
    for (; atts && !atts->done(); atts->step()) {
        AcDbAttribute* att = nullptr;
        if (acdbOpenObject(att, atts->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        ConnectionPositions.Insert(att->position(), atts->objectId());
        m_indexRecord.AddAttribute(atts->objectId(), att->position());
        att->close();
    }
    auto named = nameOfBlock.find(block);
    if (named == nameOfBlock.end()) named = nameOfBlock.emplace(block, getBlockname(ref)).first;
    BlockNames[ref->objectId()] = named->second;
}

BOOL CPipeConnector::FindConnectionAtPoint(const AcGePoint3d& p, AcDbObjectId& owner, AcDbObjectId& attribute) const
{
    AcDbObjectId found;
    if (!ConnectionPositions.Find(p, found)) return FALSE;
    attribute = found;
    owner = GetAttributeOwner(found);
    return TRUE;
}

BOOL CPipeConnector::FindPipeAtPoint(const AcGePoint3d& p, AcDbObjectId& pipe) const
{
    return PipeEnds.Find(p, pipe) ? TRUE : FALSE;
}
