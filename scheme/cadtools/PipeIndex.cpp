// The point indexes of model space: pipe ends, attribute positions and the
// names of block references.
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/cadtools/SymbolClasses.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/ArxEntityWalk.h"
#include "platform/cadkit/EntityUtils.h"

#include <vector>

void CPipeConnector::BuildPointIndex()
{
    SetPointIndexGrid(DrawingUnit);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    std::size_t firstAppended = 0;
    switch (m_indexRecord.Compare(db, DrawingUnit, firstAppended)) {
    case PointIndexRecord::Change::None: return;
    case PointIndexRecord::Change::Appended:
        if (indexAppended(db, firstAppended)) return;
        break;
    case PointIndexRecord::Change::Other: break;
    }
    PipeEnds.Reset(43);
    ConnectionPositions.Reset(43);
    clearBlockNames();
    m_indexRecord.Forget();

    if (!db) return;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
    m_indexRecord.Begin(db, DrawingUnit, space->entities().size());
    // Each entity read in place, as an open for read would give it: the
    // index keeps its points and ids, not the entity. A reference's
    // attribute positions lie behind its list and each attribute, each a
    // first touch: they are asked for ahead, by the stages of the walk.
    arxReadEntities(
        *space, [&](const AcDbEntity* entity) { indexEntity(entity); },
        [reference = AcDbBlockReference::desc()](const AcDbObject* object, int stage) {
            // Its class is asked at stage 0 only.
            if (stage == 0 && object->isA() != reference) return false;
            arxPrefetchAttributePositions(*static_cast<const AcDbBlockReference*>(object), stage);
            return true;
        });
    fillConnectionPositions(0);
    fillPipeEnds(0);
    m_blockNameOfBlock.ForEach(
        [&](const AcDbObjectId& block, std::uint32_t name) { m_indexRecord.AddBlockName(block, m_blockNames[name]); });
    m_indexRecord.End(space);
    space->close();
}

bool CPipeConnector::indexAppended(AcDbDatabase* db, std::size_t first)
{
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return false;
    std::vector<AcDbObjectId> newBlocks;
    // The entities appended since the last build, as the walk of model
    // space meets them after all the others: erased ones passed over. The
    // attribute positions and block names go on from the last build.
    const std::size_t firstAttribute = m_indexRecord.AttributeCount();
    const std::size_t firstCurve = m_indexRecord.CurveCount();
    const std::vector<AcDbStub*>& entities = space->entities();
    for (std::size_t i = first; i < entities.size(); ++i) {
        const AcDbEntity* entity = nullptr;
        if (arxReadEntityOf(entities[i], false, entity) != Acad::eOk) continue;
        // Asked before the entity is indexed: indexing names its block.
        const auto* ref = AcDbBlockReference::cast(entity);
        const bool newBlock = ref && !m_blockNameOfBlock.Find(ref->blockTableRecord());
        indexEntity(entity);
        if (newBlock) newBlocks.push_back(ref->blockTableRecord());
    }
    m_blockNameOfReferenceKnown = false;
    fillConnectionPositions(firstAttribute);
    // A fresh build enters all lines before any polyline: the appended
    // lines go on from the index as it stood after the lines, and the
    // polylines are entered again after them.
    if (!m_pipeEndsAreLinesOnly) PipeEnds.swap(m_pipeEndsOfLines);
    fillPipeEnds(firstCurve);
    for (const AcDbObjectId& block : newBlocks)
        m_indexRecord.AddBlockName(block, m_blockNames[*m_blockNameOfBlock.Find(block)]);
    m_indexRecord.End(space);
    space->close();
    return true;
}

void CPipeConnector::fillPipeEnds(std::size_t firstCurve)
{
    // Two ends a line or polyline at most, room made at once.
    PipeEnds.Reserve(2 * m_indexRecord.CurveCount());
    // Where several pipes end in one point the one entered last is kept.
    PointIndex::Batch batch(PipeEnds);
    auto enter = [&](AcDbObjectId id, const AcGePoint3d& a, const AcGePoint3d& b) {
        batch.Insert(a, id);
        batch.Insert(b, id);
    };
    m_indexRecord.ForEachLineEnds(firstCurve, enter);
    batch.Flush();
    // Without polylines the index after the lines is the whole one: no copy
    // is kept for an append to go on from.
    m_pipeEndsAreLinesOnly = m_indexRecord.PolylineEndsCount() == 0;
    if (m_pipeEndsAreLinesOnly) return;
    m_pipeEndsOfLines = PipeEnds;
    m_indexRecord.ForEachPolylineEnds(enter);
    batch.Flush();
}

void CPipeConnector::fillConnectionPositions(std::size_t first)
{
    // In the order read, as the walk met them.
    ConnectionPositions.Reserve(ConnectionPositions.Size() + (m_indexRecord.AttributeCount() - first));
    PointIndex::Batch batch(ConnectionPositions);
    m_indexRecord.ForEachAttribute(first, [&](AcDbObjectId id, const AcGePoint3d& at) { batch.Insert(at, id); });
    batch.Flush();
}

void CPipeConnector::clearBlockNames()
{
    m_blockNames.clear();
    m_blockNameOfReference.Clear();
    m_blockNameOfReferenceKnown = false;
    m_blockNameOfBlock.Clear();
}

const ObjectIdMap<std::uint32_t>& CPipeConnector::blockNameOfReference() const
{
    if (m_blockNameOfReferenceKnown) return m_blockNameOfReference;
    // Those entered already stay as they are.
    m_indexRecord.ForEachReference([&](const AcDbObjectId& reference, const AcDbObjectId& block) {
        if (const std::uint32_t* name = m_blockNameOfBlock.Find(block)) m_blockNameOfReference.Insert(reference, *name);
    });
    m_blockNameOfReferenceKnown = true;
    return m_blockNameOfReference;
}

void CPipeConnector::indexEntity(const AcDbEntity* entity)
{
    // Lines, polylines and the attributes of block references are
    // recorded; their points enter the indexes after the walk. Nearly every
    // entity is of exactly one of the three classes, which its class tells
    // at once; another is asked as the casts ask (a class derived from one).
    const AcRxClass* kind = entity->isA();
    if (kind == AcDbLine::desc()) {
        m_indexRecord.AddLine(static_cast<const AcDbLine*>(entity));
    } else if (kind == AcDbBlockReference::desc()) {
        indexReference(static_cast<const AcDbBlockReference*>(entity));
    } else if (kind == AcDbPolyline::desc()) {
        m_indexRecord.AddPolyline(static_cast<const AcDbPolyline*>(entity));
    } else if (const auto* line = AcDbLine::cast(entity)) {
        m_indexRecord.AddLine(line);
    } else if (const auto* pl = AcDbPolyline::cast(entity)) {
        m_indexRecord.AddPolyline(pl);
    } else if (const auto* ref = AcDbBlockReference::cast(entity)) {
        indexReference(ref);
    }
}

void CPipeConnector::indexReference(const AcDbBlockReference* ref)
{
    m_indexRecord.AddReference(ref);
    const AcDbObjectId block = ref->blockTableRecord();
    // Many references share a block: its name is read once. (A reference of
    // no block names its own each time, kept with it at once: the record
    // cannot find it by its block.)
    if (!m_blockNameOfBlock.Find(block)) {
        const auto name = static_cast<std::uint32_t>(m_blockNames.size());
        m_blockNames.push_back(getBlockname(ref));
        if (!m_blockNameOfBlock.Insert(block, name)) m_blockNameOfReference.Insert(ref->objectId(), name);
    }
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
