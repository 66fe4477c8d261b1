#pragma once
// The curves' ends near given points, for the transitions the fittings pass
// sets where a riser piece meets another pipe: from the pipes the point
// index read (lines and polylines, as a curve reads them, in model-space
// order).

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/cadtools/ExactRounding.h"

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePoint3d.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The cells of the curve ends' search: squares one tolerance wide, about
// whole multiples of it. Beyond the range of a 64-bit integer (or not a
// number) a coordinate's cell is the edge one, so that its neighbours still
// are numbers: such points meet only points within the tolerance, as all do.
class EndCells {
public:
    using Key = std::pair<long long, long long>;
    explicit EndCells(double tolerance) : m_tolerance(std::max(tolerance, 1e-9)) {}
    double Tolerance() const { return m_tolerance; }
    Key key(const AcGePoint3d& p) const { return {cell(p.x), cell(p.y)}; }
    long long cell(double coordinate) const
    {
        constexpr double kEdge = 9.0e18;
        const double v = coordinate / m_tolerance;
        if (std::fabs(v) <= kEdge) return RoundInLine(v);
        return v > 0 ? static_cast<long long>(kEdge) : -static_cast<long long>(kEdge);
    }
    static std::uint64_t hash(const Key& k)
    {
        // Unsigned: an edge cell's number times the factor would overflow a
        // signed product; wrapping gives the other cells the same slots.
        const std::uint64_t h =
            static_cast<std::uint64_t>(k.first) * 1000003ull ^ static_cast<std::uint64_t>(k.second);
        return h * 0x9E3779B97F4A7C15ull;
    }

private:
    double m_tolerance;
};

// The curves of model space by their end points, built once for the
// transitions at the riser pieces' ends from the pipes the point index read
// (lines and polylines, as a curve reads them, in model-space order). The
// ends sit in one array, each grid cell's ends chained in the order entered,
// found through an open-addressed table of cells: no allocation per cell.
class CurveEnds {
public:
    CurveEnds(double tolerance, const CPipeConnector& connector) : m_cells(tolerance)
    {
        const std::size_t curves = connector.PipeCountBound();
        std::size_t cells = 64;
        while (cells < curves * 4) cells *= 2;
        m_table.assign(cells, Cell());
        m_shift = 64 - static_cast<unsigned>(std::countr_zero(cells));
        m_ends.reserve(curves * 2);
        // The ends are read first and linked into their cells after: a big
        // drawing's table lies mostly outside the cache, and each end asks
        // for its slot kAhead ends before it is linked. The ends are linked
        // in the order read, as one pass would have linked them.
        std::vector<Placed> placed;
        placed.reserve(curves * 2);
        auto read = [&](const AcGePoint3d& at, const AcDbObjectId& id) {
            m_ends.push_back({at, id, kNone});
            const Key k = key(at);
            placed.push_back({k, home(k)});
        };
        connector.ForEachPipe([&](const AcDbObjectId& id, const AcGePoint3d& start, const AcGePoint3d& end) {
            read(start, id);
            read(end, id);
        });
        constexpr std::size_t kAhead = 16;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (i + kAhead < placed.size()) __builtin_prefetch(&m_table[placed[i + kAhead].Home]);
            link(static_cast<std::uint32_t>(i), placed[i]);
        }
    }

    // The first curve other than `self` with an end at p; null when none.
    AcDbObjectId Other(const AcGePoint3d& p, const AcDbObjectId& self) const
    {
        const auto [kx, ky] = key(p);
        for (long long x = kx - 1; x <= kx + 1; ++x)
            for (long long y = ky - 1; y <= ky + 1; ++y)
                for (std::uint32_t i = m_table[slotOf({x, y})].First; i != kNone; i = m_ends[i].Next)
                    if (m_ends[i].Id != self && m_ends[i].At.distanceTo(p) <= m_cells.Tolerance()) return m_ends[i].Id;
        return AcDbObjectId::kNull;
    }

private:
    using Key = EndCells::Key;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    struct End {
        AcGePoint3d At;
        AcDbObjectId Id;
        std::uint32_t Next; // the next end of the same cell, kNone at the last
    };
    struct Cell {
        Key K{0, 0};
        std::uint32_t First = kNone; // kNone in a free slot
        std::uint32_t Last = kNone;
    };
    Key key(const AcGePoint3d& p) const { return m_cells.key(p); }
    std::size_t home(const Key& k) const { return static_cast<std::size_t>(EndCells::hash(k) >> m_shift); }
    // The slot of k's cell, or the free slot where it would go.
    std::size_t slotOf(const Key& k) const { return slotFrom(home(k), k); }
    std::size_t slotFrom(std::size_t home, const Key& k) const
    {
        const std::size_t mask = m_table.size() - 1;
        for (std::size_t i = home;; i = (i + 1) & mask)
            if (m_table[i].First == kNone || m_table[i].K == k) return i;
    }
    // An end's cell and the slot its search starts from.
    struct Placed {
        Key K;
        std::size_t Home;
    };
    void link(std::uint32_t index, const Placed& placed)
    {
        // At most two ends per curve and four slots per curve: the table
        // stays at most half full.
        Cell& cell = m_table[slotFrom(placed.Home, placed.K)];
        if (cell.First == kNone) {
            cell.K = placed.K;
            cell.First = index;
        } else {
            m_ends[cell.Last].Next = index;
        }
        cell.Last = index;
    }

    EndCells m_cells;
    std::vector<End> m_ends;
    std::vector<Cell> m_table; // a power of two long
    unsigned m_shift = 58;     // 64 - log2 of the table's length
};

// The answers CurveEnds::Other gives for a few points, found the other way
// round: the points are entered in a table of their cells, and the curves'
// ends are passed over once. Other looks through the nine cells about its
// point in order (x outer, y inner), each cell's ends in the order read;
// here an end is taken when it comes in an earlier of those cells than the
// end taken so far: of ends in the same cell the first read stays.
class CurveEndQueries {
public:
    explicit CurveEndQueries(double tolerance) : m_cells(tolerance) {}

    // The point's query, answered by Answer: the number of its answer.
    std::size_t Add(const AcGePoint3d& p, const AcDbObjectId& self)
    {
        m_queries.push_back({p, self, m_cells.key(p), kNoRank, AcDbObjectId::kNull});
        return m_queries.size() - 1;
    }
    void Answer(const CPipeConnector& connector)
    {
        if (m_queries.empty()) return;
        std::size_t length = 64;
        while (length < m_queries.size() * 18) length *= 2;
        const unsigned shift = 64 - static_cast<unsigned>(std::countr_zero(length));
        const std::size_t mask = length - 1;
        std::vector<Slot> table(length);
        std::vector<Link> links;
        links.reserve(m_queries.size() * 9);
        auto slotOf = [&](const EndCells::Key& k) -> Slot& {
            for (std::size_t i = static_cast<std::size_t>(EndCells::hash(k) >> shift);; i = (i + 1) & mask)
                if (table[i].First == kNone || table[i].K == k) return table[i];
        };
        // The columns of cells the table holds, one bit per column's hash:
        // nearly every end lies in a column of no query and is let go on its
        // x alone.
        std::vector<std::uint64_t> columns(length / 64, 0);
        auto columnBit = [&](long long column) {
            return static_cast<std::size_t>(static_cast<std::uint64_t>(column) * 0x9E3779B97F4A7C15ull >> shift);
        };
        for (std::size_t q = 0; q < m_queries.size(); ++q) {
            const EndCells::Key k = m_queries[q].K;
            for (long long dx = -1; dx <= 1; ++dx) {
                const std::size_t bit = columnBit(k.first + dx);
                columns[bit / 64] |= std::uint64_t{1} << (bit % 64);
                for (long long dy = -1; dy <= 1; ++dy) {
                    Slot& slot = slotOf({k.first + dx, k.second + dy});
                    slot.K = {k.first + dx, k.second + dy};
                    const auto rank = static_cast<std::uint8_t>((dx + 1) * 3 + (dy + 1));
                    links.push_back({static_cast<std::uint32_t>(q), rank, slot.First});
                    slot.First = static_cast<std::uint32_t>(links.size() - 1);
                }
            }
        }
        const double tolerance = m_cells.Tolerance();
        auto lookUp = [&](long long column, const AcGePoint3d& at, const AcDbObjectId& id) {
            const Slot& slot = slotOf({column, m_cells.cell(at.y)});
            for (std::uint32_t i = slot.First; i != kNone; i = links[i].Next) {
                Query& q = m_queries[links[i].Query];
                if (links[i].Rank < q.Rank && id != q.Self && at.distanceTo(q.P) <= tolerance) {
                    q.Rank = links[i].Rank;
                    q.Answer = id;
                }
            }
        };
        // The test of the column in line at every end visited (a call each
        // cost more than the test), the rare look-up apart.
        auto visit = [&](const AcGePoint3d& at, const AcDbObjectId& id) __attribute__((always_inline)) {
            const long long column = m_cells.cell(at.x);
            const std::size_t bit = columnBit(column);
            if (columns[bit / 64] >> (bit % 64) & 1) lookUp(column, at, id);
        };
        connector.ForEachPipe([&](const AcDbObjectId& id, const AcGePoint3d& start, const AcGePoint3d& end) {
            visit(start, id);
            visit(end, id);
        });
    }
    const AcDbObjectId& Other(std::size_t query) const { return m_queries[query].Answer; }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr std::uint8_t kNoRank = 9;
    struct Query {
        AcGePoint3d P;
        AcDbObjectId Self;
        EndCells::Key K;
        std::uint8_t Rank; // the cell of the answer among the nine, kNoRank while none
        AcDbObjectId Answer;
    };
    struct Slot {
        EndCells::Key K{0, 0};
        std::uint32_t First = kNone; // kNone in a free slot
    };
    struct Link {
        std::uint32_t Query;
        std::uint8_t Rank;
        std::uint32_t Next;
    };
    EndCells m_cells;
    std::vector<Query> m_queries;
};
