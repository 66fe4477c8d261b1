// Following the drawn pipes of a section through the point indexes, and
// finding the pipe ends that lead nowhere.
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/cadtools/ExactRounding.h"
#include "scheme/cadtools/ObjectIdMap.h"
#include "scheme/cadtools/SymbolClasses.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/ArxEntityWalk.h"
#include "platform/arx/base/AcGeLineSeg3d.h"
#include "platform/arx/ResBuf.h"
#include "platform/cadkit/tLineSeg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The boundary answer per block name, for the life of the module.
std::map<CString, BOOL> g_boundaries;
// The points FindContinuation works in.
CArrayEx<ConnTypes::tAttrData> g_scratch;

bool InList(const SG::tSection& section, const AcDbObjectId& id)
{
    const SG::tObjectId value = ToRecordId(id);
    const SG::tObjectIdList& list = section.RunTime.Curves;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i] == value) return true;
    return false;
}

void AddCurve(SG::tSection& section, const AcDbObjectId& id, BOOL append)
{
    SG::AddObjectIdToList(section.RunTime.Curves, ToRecordId(id), append != FALSE);
}

bool HasTorvekData(const AcDbObjectId& symbol)
{
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, symbol, AcDb::kForRead) != Acad::eOk) return false;
    resbuf* data = ref->xData(u"TORVEK");
    ref->close();
    if (!data) return false;
    acutRelRb(data);
    return true;
}

bool StartsWith(const CString& name, const char16_t* prefix, bool ignoreCase)
{
    const CString p(prefix);
    const CString head = name.Left(p.GetLength());
    return head.GetLength() == p.GetLength() && (ignoreCase ? head.CompareNoCase(p) == 0 : head == p);
}

BOOL BoundaryByName(const CString& name)
{
    for (const char16_t* p : {u"FIT_T", u"FIT_KT", u"V_HK_", u"FBHVVL"})
        if (StartsWith(name, p, false)) return TRUE;
    for (const char16_t* p : {u"X_THERME", u"X_KESSEL", u"VV_"})
        if (StartsWith(name, p, true)) return TRUE;
    for (const char16_t* n : {u"H_1105", u"H_WTe", u"H_PUMPE", u"H_PUMP2", u"H_1320", u"H_STRV", u"H_DIFFREG_A",
                              u"H_DIFFREG_B", u"H_MISCHER_A", u"H_MISCHER_B", u"S_VALVE_HAE", u"S_460", u"S_12",
                              u"G_GZE", u"G_GZZ", u"G_GS", u"G_AH_GS", u"G_AEH_GS", u"G_DRG", u"G_DRG_GS",
                              u"G_HAE_TRF", u"FIT_DA45"})
        if (name == n) return TRUE;
    for (const char16_t* n : {u"Dose", u"pex_starr", u"H_426", u"G_NWW", u"S_491", u"S_4212"})
        if (name.CompareNoCase(CString(n)) == 0) return TRUE;
    return FALSE;
}

// The ends to be checked, each asking whether any of many points lies within
// the tolerance of it (of an entity other than its own). Few ends ask in a
// drawing that holds together: the many points are passed over once,
// instead of being ordered for a search. Each end is entered in its cell and
// the eight around it (cells two tolerances wide), so a point looks into
// its own cell only.
class NearEnds {
public:
    explicit NearEnds(double tolerance) : m_tolerance(tolerance), m_width(std::max(2.0 * tolerance, 1e-9)) {}

    void Add(const AcGePoint3d& p, const AcDbObjectId& self) { m_ends.push_back({p, self}); }
    std::size_t Size() const { return m_ends.size(); }
    const AcGePoint3d& At(std::size_t i) const { return m_ends[i].P; }
    const AcDbObjectId& Self(std::size_t i) const { return m_ends[i].Self; }

    // Marks every end that a point of another entity than its own (of any
    // entity when the end's own is null) lies within the tolerance of;
    // `points` calls its argument with each point and its entity.
    template <typename Points>
    std::vector<bool> Near(Points&& points) const
    {
        std::vector<bool> near(m_ends.size(), false);
        if (m_ends.empty()) return near;
        std::size_t length = 64;
        while (length < m_ends.size() * 18) length *= 2;
        std::vector<Slot> table(length);
        std::vector<Link> links;
        links.reserve(m_ends.size() * 9);
        const std::size_t mask = length - 1;
        auto slotOf = [&](const Key& k) -> Slot& {
            for (std::size_t i = home(k) & mask;; i = (i + 1) & mask)
                if (table[i].First == kNone || table[i].K == k) return table[i];
        };
        // The columns of cells the table holds, one bit per column's hash:
        // nearly every point visited lies in a column of no end and is let
        // go on its x alone, with no second cell and no probe. A point in
        // one of them (or in a column sharing its bit) is looked up as ever.
        std::vector<std::uint64_t> columns(length / 64, 0);
        auto columnBit = [&](long long column) { return columnHome(column) & mask; };
        for (std::size_t e = 0; e < m_ends.size(); ++e) {
            const Key k = key(m_ends[e].P);
            for (long long dx = -1; dx <= 1; ++dx) {
                const std::size_t bit = columnBit(k.first + dx);
                columns[bit / 64] |= std::uint64_t{1} << (bit % 64);
            }
            for (long long dx = -1; dx <= 1; ++dx)
                for (long long dy = -1; dy <= 1; ++dy) {
                    Slot& slot = slotOf({k.first + dx, k.second + dy});
                    slot.K = {k.first + dx, k.second + dy};
                    links.push_back({static_cast<std::uint32_t>(e), slot.First});
                    slot.First = static_cast<std::uint32_t>(links.size() - 1);
                }
        }
        auto lookUp = [&](long long column, const AcGePoint3d& q, const AcDbObjectId& owner) {
            const Slot& slot = slotOf({column, cell(q.y)});
            for (std::uint32_t i = slot.First; i != kNone; i = links[i].Next) {
                const End& end = m_ends[links[i].End];
                if (!near[links[i].End] && (end.Self.isNull() || owner != end.Self) &&
                    end.P.distanceTo(q) <= m_tolerance)
                    near[links[i].End] = true;
            }
        };
        // The test of the column in line at every point visited (a call
        // each cost more than the test), the rare look-up apart.
        points([&](const AcGePoint3d& q, const AcDbObjectId& owner) __attribute__((always_inline)) {
            const long long column = cell(q.x);
            const std::size_t bit = columnBit(column);
            if (columns[bit / 64] >> (bit % 64) & 1) lookUp(column, q, owner);
        });
        return near;
    }

private:
    using Key = std::pair<long long, long long>;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    struct End {
        AcGePoint3d P;
        AcDbObjectId Self;
    };
    struct Slot {
        Key K{0, 0};
        std::uint32_t First = kNone; // kNone in a free slot
    };
    struct Link {
        std::uint32_t End;
        std::uint32_t Next;
    };
    // A coordinate's cell; beyond 2^60 cells (or not a number) the edge
    // cell: points that far apart by a cell or more are no tolerance apart.
    // (The floor in line, as an integer at once: every point visited takes
    // one. Within the edges the floor of the quotient is within them too.)
    long long cell(double coordinate) const
    {
        constexpr double kEdge = 0x1p60;
        const double v = coordinate / m_width;
        if (std::fabs(v) <= kEdge) return FloorToInteger(v);
        return v > 0 ? static_cast<long long>(kEdge) : -static_cast<long long>(kEdge);
    }
    Key key(const AcGePoint3d& p) const { return {cell(p.x), cell(p.y)}; }
    static std::size_t home(const Key& k)
    {
        const auto h = static_cast<std::uint64_t>(k.first) * 0x9E3779B97F4A7C15ull ^
                       static_cast<std::uint64_t>(k.second) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
    static std::size_t columnHome(long long column)
    {
        const auto h = static_cast<std::uint64_t>(column) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h ^ (h >> 31));
    }

    double m_tolerance;
    double m_width;
    std::vector<End> m_ends;
};

// Straight pipes with their layer, for the ends of polylines that meet a
// line between its ends: the fittings engine fits lines only, so such an
// end is joined without a fitting rather than open (a line ending on a
// line gets its tee from the engine). The scheme's pipes are vertical or
// horizontal; those are found in a window of x or of y, the few others by
// a walk.
class StraightPipes {
public:
    void Add(const AcDbObjectId& id, const AcGePoint3d& a, const AcGePoint3d& b, const AcDbObjectId& layer)
    {
        const Item item{AcGeLineSeg3d(a, b), id, layer, 0.0};
        if (a.x == b.x) m_vertical.push_back(With(item, a.x));
        else if (a.y == b.y) m_horizontal.push_back(With(item, a.y));
        else m_other.push_back(item);
    }
    void Sort()
    {
        for (auto* list : {&m_vertical, &m_horizontal})
            std::sort(list->begin(), list->end(), [](const Item& l, const Item& r) { return l.Key < r.Key; });
    }
    // Whether p lies on a straight pipe other than `self` on `layer`.
    bool Meets(const AcGePoint3d& p, double tolerance, const AcDbObjectId& self, const AcDbObjectId& layer) const
    {
        const AcGeTol tol(tolerance, AcGeContext::gTol.equalVector());
        auto on = [&](const Item& l) { return l.Id != self && l.Layer == layer && l.Seg.isOn(p, tol); };
        auto inWindow = [&](const std::vector<Item>& list, double key) {
            auto it = std::lower_bound(list.begin(), list.end(), key - tolerance,
                                       [](const Item& l, double k) { return l.Key < k; });
            for (; it != list.end() && it->Key <= key + tolerance; ++it)
                if (on(*it)) return true;
            return false;
        };
        return inWindow(m_vertical, p.x) || inWindow(m_horizontal, p.y) ||
               std::any_of(m_other.begin(), m_other.end(), on);
    }

private:
    struct Item {
        AcGeLineSeg3d Seg;
        AcDbObjectId Id, Layer;
        double Key;
    };
    static Item With(Item item, double key)
    {
        item.Key = key;
        return item;
    }
    std::vector<Item> m_vertical, m_horizontal, m_other;
};

} // namespace

void FindLineAtPoint(AcDbObjectId& out, const AcGePoint3d& p, const AcDbObjectId& exclude)
{
    out = AcDbObjectId::kNull;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* space = nullptr;
    if (!db || acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecordIterator* raw = nullptr;
    space->newIterator(raw);
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    for (; it && !it->done() && out.isNull(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
        if (const auto* line = AcDbLine::cast(e))
            if (line->objectId() != exclude && (line->startPoint().isEqualTo(p) || line->endPoint().isEqualTo(p)))
                out = line->objectId();
        e->close();
    }
    space->close();
}

BOOL CPipeConnector::IsSectionBoundary(const AcDbObjectId& symbol)
{
    const CString* indexed = BlockNameOf(symbol);
    const CString name = indexed ? *indexed : CString();
    if (const auto known = g_boundaries.find(name); known != g_boundaries.end()) return known->second;
    // A heat generator ends a section only where it is a net object.
    if (name == u"H_701") return HasTorvekData(symbol) ? TRUE : FALSE;
    const BOOL answer = BoundaryByName(name);
    g_boundaries[name] = answer;
    return answer;
}

BOOL CPipeConnector::FindContinuation(const AcDbObjectId& symbol, const AcDbObjectId& entryAttribute,
                                      const SG::tSection& section, ConnTypes::tAttrData& exit)
{
    GetConnectionPoints(symbol, 1024, FALSE, g_scratch);
    const INT_PTR n = g_scratch.GetSize();
    if (n == 2) {
        if (g_scratch[0].AttributeId == entryAttribute) exit = g_scratch[1];
        else if (g_scratch[1].AttributeId == entryAttribute) exit = g_scratch[0];
        else return FALSE;
        return TRUE;
    }
    if (n > 2) {
        for (INT_PTR i = 0; i < n; ++i) {
            AcDbObjectId pipe;
            if (g_scratch[i].AttributeId != entryAttribute && PipeEnds.Find(g_scratch[i].Position, pipe)) {
                exit = g_scratch[i];
                return TRUE;
            }
        }
        return FALSE;
    }
    // A consumer is passed from its supply to its return only in trace mode 1.
    if (section.RunTime.TraceMode != 1) return FALSE;
    if (GetConnectionPoints(symbol, 1, FALSE, g_scratch) < 1) return FALSE;
    if (GetConnectionPoints(symbol, 2, FALSE, g_scratch) < 1) return FALSE;
    exit = g_scratch[0];
    return TRUE;
}

BOOL CPipeConnector::TracePipe(const AcGePoint3d& p, SG::tSection& section, BOOL append)
{
    AcDbObjectId pipe;
    if (!PipeEnds.Find(p, pipe)) return FALSE;
    if (InList(section, pipe)) return TRUE;
    tCurve curve;
    if (!curve.Read(pipe)) return FALSE;
    const int edge = curve.GetEdgeAtPoint(p, PointIndexTolerance());
    if (edge < 0) return FALSE;
    const AcGePoint3d q = curve.GetEdgePoint(LineUtils::GetOppLineEdge(edge));
    AddCurve(section, pipe, append);

    AcDbObjectId attribute;
    if (!ConnectionPositions.Find(q, attribute)) {
        AcDbObjectId next;
        FindLineAtPoint(next, q, pipe);
        if (next.isNull()) return FALSE;
        if (!InList(section, next)) AddCurve(section, next, append);
        return TRUE;
    }
    const AcDbObjectId symbol = GetAttributeOwner(attribute);
    if (symbol.isNull()) return FALSE;
    if (IsSectionBoundary(symbol)) return TRUE;
    ConnTypes::tAttrData exit;
    if (!FindContinuation(symbol, attribute, section, exit)) return TRUE;
    return TracePipe(exit.Position, section, append);
}

BOOL CPipeConnector::TraceSection(SG::tSection& section)
{
    tCurve first;
    if (!first.Read(FromRecordId(section.RunTime.FirstCurve))) return FALSE;
    AddCurve(section, first.id, TRUE);
    const AcGePoint3d ends[] = {first.start, first.end};
    for (int i = 0; i < 2; ++i) {
        AcDbObjectId attribute;
        if (!ConnectionPositions.Find(ends[i], attribute)) continue;
        const AcDbObjectId symbol = GetAttributeOwner(attribute);
        if (symbol.isNull() || IsSectionBoundary(symbol)) continue;
        ConnTypes::tAttrData exit;
        if (FindContinuation(symbol, attribute, section, exit)) TracePipe(exit.Position, section, i == 1);
    }
    return TRUE;
}

void CPipeConnector::FindOpenLineEnds(const AcDbObjectIdArray& layers, AcGePoint3dArray& points)
{
    const double tol = PointIndexTolerance();
    // A pipe the last build read: its layer and whether it is a line.
    struct Pipe {
        AcDbObjectId Layer;
        bool IsLine = false;
        bool Read = false; // met among the recorded curves
    };
    // The ends on the layers at no symbol's point, in the index's order.
    // Both indexes hash on the grid of the last build: the ends' hashes are
    // those a look-up would compute. In the order entered, each entry looked
    // up in turn; the few ends at no symbol's point are then put in the
    // index's (ForEach's) order: by bucket, and within one in the order
    // entered.
    struct Apart {
        AcGePoint3d At;
        std::uint32_t Hash;
        AcDbObjectId Of;
    };
    std::vector<Apart> apart;
    ConnectionPositions.ForEachMissing(PipeEnds, [&](const AcGePoint3d& p, std::uint32_t hash, const AcDbObjectId& id) {
        apart.push_back({p, hash, id});
    });
    // Nearly every end lies at a symbol's point: only the pipes of the
    // others are looked for among the recorded curves, in one walk.
    const std::size_t buckets = PipeEnds.BucketCount();
    std::stable_sort(apart.begin(), apart.end(),
                     [&](const Apart& l, const Apart& r) { return l.Hash % buckets < r.Hash % buckets; });
    ObjectIdMap<Pipe> pipes(apart.size());
    for (const Apart& a : apart) pipes.Insert(a.Of, Pipe{});
    // While model space holds what the build read, the few pipes are read
    // themselves, not looked for in a walk over every recorded curve.
    // (Those read before one that cannot be are as the walk would find.)
    auto readPipes = [&] {
        for (const Apart& a : apart) {
            Pipe* pipe = pipes.Find(a.Of);
            const AcDbEntity* entity = nullptr;
            if (!pipe || arxReadEntityOf(a.Of.stub(), false, entity) != Acad::eOk) return false;
            const bool isLine = AcDbLine::cast(entity) != nullptr;
            if (!isLine && !AcDbPolyline::cast(entity)) return false;
            *pipe = Pipe{entity->layerId(), isLine, true};
        }
        return true;
    };
    if (pipes.Size() > 0 && !(m_indexRecord.Current() && readPipes()))
        m_indexRecord.ForEachCurve([&](const AcDbObjectId& id, const AcDbObjectId& layer, bool isLine, bool,
                                       const AcGePoint3d&, const AcGePoint3d&) {
            Pipe* pipe = pipes.Find(id);
            if (pipe && !pipe->Read) *pipe = Pipe{layer, isLine, true};
        });
    NearEnds ends(tol);
    std::vector<const Pipe*> pipeOf;
    for (const Apart& a : apart) {
        const Pipe* pipe = pipes.Find(a.Of);
        if (!pipe || !pipe->Read || pipe->Layer.isNull() ||
            std::find(layers.begin(), layers.end(), pipe->Layer) == layers.end())
            continue;
        ends.Add(a.At, a.Of);
        pipeOf.push_back(pipe);
    }
    if (ends.Size() == 0) return;
    // Those with an attribute position or another pipe's end within the
    // tolerance are joined: the full searches, over every entry. The pipes
    // are those the last build read, as model space holds them while the
    // indexes are current: the index keeps one entity per point, so a short
    // piece between two others may be in it with neither of its ends.
    // An attribute position counts for every end (it has no owner), a
    // pipe's end for the ends of other pipes.
    const std::vector<bool> joined = ends.Near([&](const auto& visit) {
        ConnectionPositions.ForEachEntered([&](const AcGePoint3d& q, const AcDbObjectId&) { visit(q, AcDbObjectId()); });
        ForEachPipe([&](const AcDbObjectId& id, const AcGePoint3d& start, const AcGePoint3d& end) {
            visit(start, id);
            visit(end, id);
        });
    });
    // Few ends get this far in a drawing that holds together.
    std::optional<StraightPipes> straight;
    for (std::size_t k = 0; k < ends.Size(); ++k) {
        if (joined[k]) continue;
        const Pipe* pipe = pipeOf[k];
        if (!pipe->IsLine) {
            if (!straight) {
                straight.emplace();
                m_indexRecord.ForEachCurve([&](const AcDbObjectId& id, const AcDbObjectId& layer, bool isLine, bool,
                                               const AcGePoint3d& start, const AcGePoint3d& end) {
                    if (isLine) straight->Add(id, start, end, layer);
                });
                straight->Sort();
            }
            if (straight->Meets(ends.At(k), tol, ends.Self(k), pipe->Layer)) continue;
        }
        points.append(ends.At(k));
    }
}
