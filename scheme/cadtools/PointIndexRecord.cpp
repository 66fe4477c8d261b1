#include "scheme/cadtools/PointIndexRecord.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbPolyline.h"

#include <unordered_map>

namespace {
bool g_reuse = true;
long g_reads = 0;
long g_appendedReads = 0;

// Exactly the same coordinates: the indexes keep the points as read.
bool Same(const AcGePoint3d& a, const AcGePoint3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The entity as a build reads it: open for read, not erased, in model space.
template <typename T>
class OpenInSpace {
public:
    OpenInSpace(AcDbObjectId id, AcDbObjectId space)
    {
        if (acdbOpenObject(m_object, id, AcDb::kForRead) != Acad::eOk) m_object = nullptr;
        if (m_object && m_object->ownerId() != space) {
            m_object->close();
            m_object = nullptr;
        }
    }
    ~OpenInSpace()
    {
        if (m_object) m_object->close();
    }
    OpenInSpace(const OpenInSpace&) = delete;
    OpenInSpace& operator=(const OpenInSpace&) = delete;
    const T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    const T* get() const { return m_object; }

private:
    T* m_object = nullptr;
};
} // namespace

void PointIndexRecord::Begin(AcDbDatabase* db, double grid, std::size_t entities)
{
    ++g_reads;
    Forget();
    // The vectors grow once, not step by step over a large model space: an
    // entry per entity at most, and about as many attributes (a reference
    // has a few, most other entities none).
    m_entries.reserve(entities);
    m_attributes.reserve(entities);
    m_db = db;
    m_grid = grid;
    m_modelSpace = db ? db->modelSpaceId() : AcDbObjectId();
    if (!db) return;
    if (!m_log || m_log->database() != db) m_log = std::make_unique<ArxWriteLog>(db);
    m_log->setLimit(static_cast<std::size_t>(-1));
    m_log->clear();
}

PointIndexRecord::Entry PointIndexRecord::Read(const AcDbLine* line)
{
    return Entry{line->objectId(), Kind::Line, line->startPoint(), line->endPoint(), {}, line->layerId(), 0, 0};
}

PointIndexRecord::Entry PointIndexRecord::Read(const AcDbPolyline* pl, PipeEnds& ends)
{
    AcGePoint3d first, last;
    const bool hasEnds = pl->numVerts() > 0 && pl->getPointAt(0, first) == Acad::eOk &&
                         pl->getPointAt(pl->numVerts() - 1, last) == Acad::eOk;
    // As a pipe segment reads it: two vertices at least, and its ends as a
    // curve gives them.
    const bool pipe =
        pl->numVerts() >= 2 && pl->getStartPoint(ends.Start) == Acad::eOk && pl->getEndPoint(ends.End) == Acad::eOk;
    Entry e{pl->objectId(), hasEnds ? Kind::Polyline : Kind::PolylineWithoutEnds, first, last, {}, pl->layerId(), 0, 0};
    e.Pipe = pipe;
    return e;
}

void PointIndexRecord::AddLine(const AcDbLine* line)
{
    m_entries.push_back(Read(line));
    ++m_curves;
}

void PointIndexRecord::AddPolyline(const AcDbPolyline* polyline)
{
    PipeEnds ends;
    Entry e = Read(polyline, ends);
    if (e.Pipe) {
        e.First = static_cast<std::uint32_t>(m_pipeEnds.size());
        m_pipeEnds.push_back(ends);
    }
    if (e.What == Kind::Polyline) ++m_polylineEnds;
    m_entries.push_back(e);
    ++m_curves;
}

void PointIndexRecord::AddReference(AcDbObjectId id, AcDbObjectId block)
{
    m_entries.push_back(
        Entry{id, Kind::Reference, {}, {}, block, {}, static_cast<std::uint32_t>(m_attributes.size()), 0});
}

void PointIndexRecord::AddAttribute(AcDbObjectId id, const AcGePoint3d& position)
{
    m_attributes.push_back(Attribute{id, position});
    if (!m_entries.empty() && m_entries.back().What == Kind::Reference) ++m_entries.back().Count;
}

void PointIndexRecord::AddBlockName(AcDbObjectId block, const CString& name)
{
    m_entries.push_back(Entry{block, Kind::Block, {}, {}, {}, {}, static_cast<std::uint32_t>(m_names.size()), 0});
    m_names.push_back(name);
}

void PointIndexRecord::End(const AcDbBlockTableRecord* space)
{
    if (!m_log) return;
    m_valid = true;
    m_spaceLength = space ? space->entities().size() : 0;
    m_spaceLast = m_spaceLength > 0 ? AcDbObjectId(space->entities().back()) : AcDbObjectId();
    // Looking at more objects than were read costs as much as reading.
    m_log->setLimit(m_entries.size() + m_attributes.size());
}

void PointIndexRecord::Forget()
{
    m_valid = false;
    m_spaceLength = 0;
    m_spaceLast = AcDbObjectId();
    m_entries.clear();
    m_attributes.clear();
    m_names.clear();
    m_pipeEnds.clear();
    m_curves = 0;
    m_polylineEnds = 0;
}

void PointIndexRecord::SetReuse(bool on) { g_reuse = on; }

bool PointIndexRecord::Reuse() { return g_reuse; }

long PointIndexRecord::ModelSpaceReads() { return g_reads; }

long PointIndexRecord::AppendedReads() { return g_appendedReads; }

PointIndexRecord::Change PointIndexRecord::Compare(AcDbDatabase* db, double grid, std::size_t& firstAppended)
{
    if (!g_reuse || !m_valid || !db || db != m_db || grid != m_grid || !m_log || m_log->database() != db ||
        !m_log->complete() || db->modelSpaceId() != m_modelSpace)
        return Change::Other;
    // An entity open for write now may have changed without being listed
    // yet, and a build would pass over it.
    if (db->openObjectCount() > 0) return Change::Other;
    const std::vector<AcDbObjectId>& written = m_log->written();
    if (written.empty()) return Change::None;

    // Model space only grows at its end. While the last entity the build
    // read stands where it stood, none before it was taken out, and what
    // follows it was appended since, in the order a build walks it.
    std::vector<AcDbObjectId> tail;
    {
        AcDbBlockTableRecord* space = nullptr;
        if (acdbOpenObject(space, m_modelSpace, AcDb::kForRead) != Acad::eOk) return Change::Other;
        const std::vector<AcDbStub*>& entities = space->entities();
        const bool kept = entities.size() >= m_spaceLength &&
                          (m_spaceLength == 0 || entities[m_spaceLength - 1] == m_spaceLast.stub());
        if (kept)
            for (std::size_t i = m_spaceLength; i < entities.size(); ++i) tail.emplace_back(entities[i]);
        space->close();
        if (!kept) return Change::Other;
    }

    std::unordered_map<AcDbObjectId, bool> listed; // listed object -> among those read or appended
    listed.reserve(written.size() * 2);
    for (const AcDbObjectId& id : written) listed.emplace(id, false);
    auto touched = [&](AcDbObjectId id) {
        const auto it = listed.find(id);
        if (it == listed.end()) return false;
        it->second = true;
        return true;
    };
    for (const Entry& e : m_entries) {
        bool changed = touched(e.Id);
        for (std::uint32_t k = 0; k < e.Count; ++k) changed = touched(m_attributes[e.First + k].Id) || changed;
        if (changed && !Unchanged(e)) return Change::Other;
    }
    // The appended entities are read as they stand, listed or not.
    bool appended = false;
    for (const AcDbObjectId& id : tail) {
        touched(id);
        appended = appended || MayEnterIndex(id);
    }
    for (const auto& [id, read] : listed)
        if (!read && MayEnterIndex(id)) return Change::Other;
    m_log->clear();
    firstAppended = m_spaceLength;
    if (!appended) {
        // Nothing appended enters the indexes: as a build now would end.
        m_spaceLength += tail.size();
        if (!tail.empty()) m_spaceLast = tail.back();
        return Change::None;
    }
    ++g_appendedReads;
    return Change::Appended;
}

bool PointIndexRecord::Unchanged(const Entry& e) const
{
    switch (e.What) {
    case Kind::Line: {
        const OpenInSpace<AcDbLine> line(e.Id, m_modelSpace);
        if (!line) return false;
        const Entry now = Read(line.get());
        return Same(now.A, e.A) && Same(now.B, e.B) && now.Layer == e.Layer;
    }
    case Kind::Polyline:
    case Kind::PolylineWithoutEnds: {
        const OpenInSpace<AcDbPolyline> pl(e.Id, m_modelSpace);
        if (!pl) return false;
        PipeEnds ends;
        const Entry now = Read(pl.get(), ends);
        if (now.What != e.What || now.Layer != e.Layer || now.Pipe != e.Pipe) return false;
        if (e.What == Kind::Polyline && !(Same(now.A, e.A) && Same(now.B, e.B))) return false;
        return !e.Pipe ||
               (Same(ends.Start, m_pipeEnds[e.First].Start) && Same(ends.End, m_pipeEnds[e.First].End));
    }
    case Kind::Reference: {
        const OpenInSpace<AcDbBlockReference> ref(e.Id, m_modelSpace);
        return ref && ref->blockTableRecord() == e.Block && AttributesUnchanged(e, ref.get());
    }
    case Kind::Block: {
        AcDbBlockTableRecord* block = nullptr;
        if (acdbOpenObject(block, e.Id, AcDb::kForRead) != Acad::eOk) return false;
        const bool same = CString(block->name()) == m_names[e.First];
        block->close();
        return same;
    }
    }
    return false;
}

bool PointIndexRecord::AttributesUnchanged(const Entry& e, const AcDbBlockReference* ref) const
{
    std::unique_ptr<AcDbObjectIterator> atts(ref->attributeIterator());
    std::uint32_t k = 0;
    for (; atts && !atts->done(); atts->step()) {
        AcDbAttribute* att = nullptr;
        if (acdbOpenObject(att, atts->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        const bool same =
            k < e.Count && m_attributes[e.First + k].Id == atts->objectId() &&
            Same(att->position(), m_attributes[e.First + k].Position);
        att->close();
        if (!same) return false;
        ++k;
    }
    return k == e.Count;
}

bool PointIndexRecord::MayEnterIndex(AcDbObjectId id) const
{
    AcDbObject* object = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForRead, true);
    if (es == Acad::ePermanentlyErased || es == Acad::eNullObjectId) return false;
    if (es != Acad::eOk) return true;
    const bool entersIndex = !object->isErased() && object->ownerId() == m_modelSpace &&
                             (AcDbLine::cast(object) || AcDbPolyline::cast(object) || AcDbBlockReference::cast(object));
    object->close();
    return entersIndex;
}
