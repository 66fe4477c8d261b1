#include "scheme/cadtools/PointIndexRecord.h"
#include "scheme/cadtools/ObjectIdFilter.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/ArxReadOpen.h"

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
    // entry per entity at most (a curve, a reference), and about as many
    // attributes (a reference has a few, most other entities none).
    m_entries.reserve(entities);
    m_curves.reserve(entities);
    m_layers.reserve(entities);
    m_references.reserve(entities);
    m_attributeIds.reserve(entities);
    m_attributePositions.reserve(entities);
    m_db = db;
    m_grid = grid;
    m_modelSpace = db ? db->modelSpaceId() : AcDbObjectId();
    if (!db) return;
    if (!m_log || m_log->database() != db) m_log = std::make_unique<ArxWriteLog>(db);
    m_log->setLimit(static_cast<std::size_t>(-1));
    m_log->clear();
}

PointIndexRecord::Curve PointIndexRecord::EndsOf(const AcDbLine* line)
{
    return Curve{line->objectId(), line->startPoint(), line->endPoint()};
}

PointIndexRecord::Reading PointIndexRecord::Read(const AcDbLine* line)
{
    Reading r;
    r.What = Kind::Line;
    r.Ends = EndsOf(line);
    r.Layer = line->layerId();
    return r;
}

PointIndexRecord::Reading PointIndexRecord::Read(const AcDbPolyline* pl)
{
    Reading r;
    AcGePoint3d first, last;
    const bool hasEnds = pl->numVerts() > 0 && pl->getPointAt(0, first) == Acad::eOk &&
                         pl->getPointAt(pl->numVerts() - 1, last) == Acad::eOk;
    // As a pipe segment reads it: two vertices at least, and its ends as a
    // curve gives them.
    r.Pipe = pl->numVerts() >= 2 && pl->getStartPoint(r.AsPipe.Start) == Acad::eOk &&
             pl->getEndPoint(r.AsPipe.End) == Acad::eOk;
    r.What = hasEnds ? Kind::Polyline : Kind::PolylineWithoutEnds;
    r.Ends = Curve{pl->objectId(), first, last};
    r.Layer = pl->layerId();
    return r;
}

void PointIndexRecord::AddLine(const AcDbLine* line)
{
    // Not through Read: a build adds every line, and a line's reading is
    // no more than its ends and layer.
    m_entries.push_back(Entry{line->objectId(), static_cast<std::uint32_t>(m_curves.size()), Kind::Line});
    m_layers.push_back(line->layerId());
    m_curves.push_back(EndsOf(line));
}

void PointIndexRecord::AddPolyline(const AcDbPolyline* polyline)
{
    const Reading r = Read(polyline);
    Polyline p{static_cast<std::uint32_t>(m_curves.size()), 0, r.What, r.Pipe};
    if (r.Pipe) {
        p.PipeEnds = static_cast<std::uint32_t>(m_pipeEnds.size());
        m_pipeEnds.push_back(r.AsPipe);
    }
    if (r.What == Kind::Polyline) ++m_polylineEnds;
    m_entries.push_back(Entry{r.Ends.Id, static_cast<std::uint32_t>(m_polylines.size()), r.What});
    m_polylines.push_back(p);
    m_curves.push_back(r.Ends);
    m_layers.push_back(r.Layer);
}

void PointIndexRecord::AddReference(const AcDbBlockReference* reference)
{
    const auto first = static_cast<std::uint32_t>(m_attributeIds.size());
    m_entries.push_back(Entry{reference->objectId(), static_cast<std::uint32_t>(m_references.size()), Kind::Reference});
    const AcDbObjectId block = reference->blockTableRecord();
    // The reference's own list: no iterator is made for each of the many
    // references. Each attribute is read in place; an erased one is not
    // read, as the iterator would have passed over it. The list holds
    // attributes only (a reference takes no other object into it), so the
    // class is not asked: that would read the first line of every
    // attribute, apart from the line of its position.
    for (AcDbStub* stub : reference->attributeStubs()) {
        if (!stub || arxReadOpenStatus(stub, false) != Acad::eOk) continue;
        m_attributeIds.emplace_back(stub);
        m_attributePositions.push_back(static_cast<const AcDbAttribute*>(stub->object)->position());
    }
    m_references.push_back(Reference{block, first, static_cast<std::uint32_t>(m_attributeIds.size()) - first});
}

void PointIndexRecord::AddBlockName(AcDbObjectId block, const CString& name)
{
    m_entries.push_back(Entry{block, static_cast<std::uint32_t>(m_names.size()), Kind::Block});
    m_names.push_back(name);
}

void PointIndexRecord::End(const AcDbBlockTableRecord* space)
{
    if (!m_log) return;
    m_valid = true;
    m_spaceLength = space ? space->entities().size() : 0;
    m_spaceLast = m_spaceLength > 0 ? AcDbObjectId(space->entities().back()) : AcDbObjectId();
    // Looking at more objects than were read costs as much as reading.
    m_log->setLimit(m_entries.size() + m_attributeIds.size());
}

void PointIndexRecord::Forget()
{
    m_valid = false;
    m_spaceLength = 0;
    m_spaceLast = AcDbObjectId();
    m_entries.clear();
    m_curves.clear();
    m_layers.clear();
    m_polylines.clear();
    m_references.clear();
    m_attributeIds.clear();
    m_attributePositions.clear();
    m_names.clear();
    m_pipeEnds.clear();
    m_polylineEnds = 0;
}

bool PointIndexRecord::Current() const
{
    return m_valid && m_db && m_log && m_log->complete() && m_log->database() == m_db && m_log->written().empty() &&
           m_db->openObjectCount() == 0;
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
    // Of the many ids read, nearly none is listed: the filter lets those go
    // before the map is asked.
    ObjectIdFilter maybeListed(written.size());
    for (const AcDbObjectId& id : written) {
        listed.emplace(id, false);
        maybeListed.Insert(id);
    }
    auto touched = [&](AcDbObjectId id) {
        if (!maybeListed.MayContain(id)) return false;
        const auto it = listed.find(id);
        if (it == listed.end()) return false;
        it->second = true;
        return true;
    };
    for (const Entry& e : m_entries) {
        bool changed = touched(e.Id);
        if (e.What == Kind::Reference) {
            const Reference& r = m_references[e.Index];
            for (std::uint32_t k = 0; k < r.Count; ++k) changed = touched(m_attributeIds[r.First + k]) || changed;
        }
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
        const Reading now = Read(line.get());
        const Curve& was = m_curves[e.Index];
        return Same(now.Ends.A, was.A) && Same(now.Ends.B, was.B) && now.Layer == m_layers[e.Index];
    }
    case Kind::Polyline:
    case Kind::PolylineWithoutEnds: {
        const OpenInSpace<AcDbPolyline> pl(e.Id, m_modelSpace);
        if (!pl) return false;
        const Reading now = Read(pl.get());
        const Polyline& p = m_polylines[e.Index];
        const Curve& was = m_curves[p.Curve];
        if (now.What != p.What || now.Layer != m_layers[p.Curve] || now.Pipe != p.Pipe) return false;
        if (p.What == Kind::Polyline && !(Same(now.Ends.A, was.A) && Same(now.Ends.B, was.B))) return false;
        return !p.Pipe || (Same(now.AsPipe.Start, m_pipeEnds[p.PipeEnds].Start) &&
                           Same(now.AsPipe.End, m_pipeEnds[p.PipeEnds].End));
    }
    case Kind::Reference: {
        const OpenInSpace<AcDbBlockReference> ref(e.Id, m_modelSpace);
        const Reference& r = m_references[e.Index];
        return ref && ref->blockTableRecord() == r.Block && AttributesUnchanged(r, ref.get());
    }
    case Kind::Block: {
        AcDbBlockTableRecord* block = nullptr;
        if (acdbOpenObject(block, e.Id, AcDb::kForRead) != Acad::eOk) return false;
        const bool same = CString(block->name()) == m_names[e.Index];
        block->close();
        return same;
    }
    }
    return false;
}

bool PointIndexRecord::AttributesUnchanged(const Reference& r, const AcDbBlockReference* ref) const
{
    std::unique_ptr<AcDbObjectIterator> atts(ref->attributeIterator());
    std::uint32_t k = 0;
    for (; atts && !atts->done(); atts->step()) {
        AcDbAttribute* att = nullptr;
        if (acdbOpenObject(att, atts->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        const bool same = k < r.Count && m_attributeIds[r.First + k] == atts->objectId() &&
                          Same(att->position(), m_attributePositions[r.First + k]);
        att->close();
        if (!same) return false;
        ++k;
    }
    return k == r.Count;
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
