#pragma once
// A grid over the segments of the fittings engine's lines, so that a pass
// tests a line only against the lines that can lie near it. Candidates come
// back in list order; a line too large for the grid (huge or non-finite
// coordinates) is a candidate of every query.

#include "platform/arx/base/AcGePoint3d.h"
#include "scheme/cadtools/ExactRounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Fittings {

// A box of a query: the box of two points.
struct QueryBox {
    AcGePoint3d A, B;
};

template <class Record>
class SegmentGrid {
public:
    // The cell edge; at least the margin a query adds, so a query touches
    // few cells.
    void Reset(double cell)
    {
        m_cell = cell > 0.0 && std::isfinite(cell) ? cell : 1.0;
        m_inverse = 1.0 / m_cell;
        m_slots.assign(kFirstSlots, Slot());
        m_used = 0;
        m_entries.clear();
        m_wide.clear();
        m_spans.clear();
    }

    // Room for about n records taking about `entries` cells in all (three
    // each unless told), made at once instead of by growing step by step;
    // only before the first addition. A cell holds a record or more, so
    // the cells, at most half the table, are taken as no more than the
    // entries.
    void Reserve(size_t n, size_t entries = 0)
    {
        if (m_used != 0 || !m_entries.empty()) return;
        if (entries == 0) entries = 3 * n;
        size_t room = kFirstSlots;
        while ((room < 2 * n || room < entries) && room < (size_t(1) << 28)) room *= 2;
        if (room > m_slots.size()) m_slots.assign(room, Slot());
        m_entries.reserve(entries);
        m_spans.reserve(n);
    }

    // Adds the record's current segment (a record added again after it
    // grew stays a candidate of its old cells, which only costs a test).
    // `order` is the record's place in list order, as Query's `order` gives
    // it; it must not change while the record is in the grid. The cells keep
    // it beside the record, so a query need not read the records.
    void Add(Record* r, size_t order, const AcGePoint3d& a, const AcGePoint3d& b)
    {
        long long x0, y0, x1, y1;
        if (order > kMaxOrder || !range(a, b, 0.0, x0, y0, x1, y1)) {
            m_wide.push_back(r);
            if (order < m_spans.size()) m_spans[order] = Span();
            return;
        }
        const Span span{x0, y0, static_cast<uint32_t>(m_entries.size()), static_cast<uint16_t>(x1 - x0 + 1),
                        static_cast<uint16_t>(y1 - y0 + 1)};
        // Records mostly come in order: appended, not grown to and set.
        if (order == m_spans.size()) m_spans.push_back(span);
        else {
            if (m_spans.size() < order) m_spans.resize(order + 1);
            m_spans[order] = span;
        }
        for (long long x = x0; x <= x1; ++x)
            for (long long y = y0; y <= y1; ++y) push(r, order, x, y);
    }

    // A record cut in two: `kept` now runs from ka to kb, `piece` (new, of a
    // later order) from pa to pb, both within the record's old segment. The
    // entries of kept's last addition in cells kept no longer reaches go
    // over to the piece where it reaches them (so neither leaves entries
    // there that only cost a test); the piece's other cells get entries of
    // their own. Every cell of either segment keeps a candidate, as if the
    // piece had been added.
    void Split(Record* kept, size_t keptOrder, const AcGePoint3d& ka, const AcGePoint3d& kb, Record* piece,
               size_t pieceOrder, const AcGePoint3d& pa, const AcGePoint3d& pb)
    {
        long long kx0, ky0, kx1, ky1, px0, py0, px1, py1;
        if (pieceOrder > kMaxOrder || keptOrder >= m_spans.size() || !m_spans[keptOrder].Valid() ||
            !range(ka, kb, 0.0, kx0, ky0, kx1, ky1) ||
            !range(pa, pb, 0.0, px0, py0, px1, py1)) {
            Add(piece, pieceOrder, pa, pb);
            return;
        }
        const Span span = m_spans[keptOrder];
        const long long height = span.Height;
        const long long spanX1 = span.X0 + span.Width - 1, spanY1 = span.Y0 + span.Height - 1;
        // The piece's entries lie in kept's span: a split of the piece reads
        // them there.
        if (m_spans.size() <= pieceOrder) m_spans.resize(pieceOrder + 1);
        m_spans[pieceOrder] = span;
        // Each cell of the piece: kept's entry there goes over to the piece
        // where kept no longer reaches it; a cell kept still reaches, one
        // outside the span or one an earlier piece took gets an entry of its
        // own. Kept's entries beyond the piece stay stale candidates.
        for (long long x = px0; x <= px1; ++x) {
            const bool spanColumn = x >= span.X0 && x <= spanX1;
            const bool keptColumn = x >= kx0 && x <= kx1;
            const size_t column = spanColumn ? span.First + static_cast<size_t>((x - span.X0) * height) : 0;
            for (long long y = py0; y <= py1; ++y) {
                if (spanColumn && y >= span.Y0 && y <= spanY1 && !(keptColumn && y >= ky0 && y <= ky1)) {
                    Entry& entry = m_entries[column + static_cast<size_t>(y - span.Y0)];
                    if (entry.Item == kept) {
                        entry.Item = piece;
                        entry.Order = static_cast<uint32_t>(pieceOrder);
                        continue;
                    }
                }
                push(piece, pieceOrder, x, y);
            }
        }
    }

    // The records whose segments may come within the margin of the box of
    // a and b, with an order index of at least `from`, sorted by that index
    // and without repeats. False when the box is too large for the grid:
    // the caller then walks the whole list.
    template <class OrderOf>
    bool Query(const AcGePoint3d& a, const AcGePoint3d& b, double margin, size_t from, OrderOf order,
               std::vector<Record*>& out) const
    {
        const QueryBox box{a, b};
        return Query(&box, 1, margin, from, order, out);
    }

    // The same over several boxes at once (at most kMaxBoxes): the records
    // near any of them, each once, in order. A pass that only asks about a
    // line's ends looks near its ends, not along the whole line. Out of
    // line: inlined into each pass's walk, it made the walks longer than
    // the call costs.
    static constexpr size_t kMaxBoxes = 4;
    template <class OrderOf>
    [[gnu::noinline]] bool Query(const QueryBox* boxes, size_t count, double margin, size_t from, OrderOf order,
               std::vector<Record*>& out) const
    {
        out.clear();
        if (count > kMaxBoxes) return false;
        long long x0[kMaxBoxes], y0[kMaxBoxes], x1[kMaxBoxes], y1[kMaxBoxes];
        for (size_t i = 0; i < count; ++i)
            if (!range(boxes[i].A, boxes[i].B, margin, x0[i], y0[i], x1[i], y1[i])) return false;
        // The two ends of a short line mostly read the same cells.
        if (count == 2 && x0[0] == x0[1] && x1[0] == x1[1] && y0[0] == y0[1] && y1[0] == y1[1]) count = 1;
        // Most queries read one cell or two (a point, a line's two ends),
        // whose chains mostly run newest first: merged from their heads
        // straight into out, without collecting and sorting the finds.
        if (m_wide.empty()) {
            int32_t heads[kMergeCells];
            size_t cells = 0;
            const bool few = forEachCell(x0, y0, x1, y1, count, [&](long long x, long long y) {
                if (cells == kMergeCells) return false;
                heads[cells++] = slotOf(key(x, y), false).Head;
                return true;
            });
            if (few && mergeFalling(heads, cells, from, out)) return true;
            out.clear();
        }
        std::vector<Found>& found = m_found;
        found.clear();
        forEachCell(x0, y0, x1, y1, count, [&](long long x, long long y) {
            for (int32_t e = slotOf(key(x, y), false).Head; e >= 0; e = m_entries[e].Next)
                if (m_entries[e].Order >= from) found.push_back({m_entries[e].Order, m_entries[e].Item});
            return true;
        });
        for (Record* r : m_wide)
            if (order(r) >= from) found.push_back({order(r), r});
        // A cell's chain runs newest first, so the finds of one cell mostly
        // come in falling order: turned round, not sorted.
        const auto before = [](const Found& p, const Found& q) { return p.Order < q.Order; };
        if (!std::is_sorted(found.begin(), found.end(), before)) {
            if (std::is_sorted(found.rbegin(), found.rend(), before)) std::reverse(found.begin(), found.end());
            else std::sort(found.begin(), found.end(), before);
        }
        for (const Found& f : found)
            if (out.empty() || out.back() != f.Item) out.push_back(f.Item);
        return true;
    }

    // Asks memory ahead for the cell of the point, the first a query near
    // it reads: a pass queries line after line, and the cells of one line
    // and the next lie apart in the table. Changes nothing a query reads.
    // Inline at once: a call to a function that only asks ahead reads as
    // one without effect, and the compiler drops it.
    [[gnu::always_inline]] void AskAhead(const AcGePoint3d& p) const
    {
        const double x = p.x * m_inverse, y = p.y * m_inverse;
        constexpr double kLimit = 1e15;
        if (m_slots.empty() || !(std::fabs(x) < kLimit && std::fabs(y) < kLimit)) return;
        __builtin_prefetch(&m_slots[home(key(floorOf(x), floorOf(y))) & (m_slots.size() - 1)]);
    }

private:
    // The cells are an open-addressed table of list heads; each cell's
    // records are a chain through one shared array, so that a cell costs
    // no allocation of its own. A chain runs newest first; Query sorts.
    struct Slot {
        uint64_t Key = 0;
        int32_t Head = -1; // -1: the slot is free
    };
    // 16 bytes: a query walks the entries of its cells, which lie apart.
    // An order beyond 32 bits makes the record a wide one.
    struct Entry {
        Record* Item;
        uint32_t Order;
        int32_t Next;
    };
    static constexpr size_t kMaxOrder = UINT32_MAX;
    struct Found {
        size_t Order;
        Record* Item;
    };
    static constexpr size_t kFirstSlots = 1024; // a power of two
    // A record's last addition: its entries, one per cell of the rectangle
    // in x-major order from First (or, for a piece, the span it came from),
    // Width by Height cells (at most kMaxSpan + 1 a side; none while 0).
    // 24 bytes: the grid keeps one for every record. Entries are numbered
    // in 32 bits (Head, Next) anyway.
    struct Span {
        long long X0 = 0, Y0 = 0;
        uint32_t First = 0;
        uint16_t Width = 0, Height = 0;
        bool Valid() const { return Width != 0; }
    };

    // Calls cell(x, y) for each cell of the boxes' cell ranges once (a
    // cell an earlier box reaches is not visited again), until it answers
    // false; false then.
    template <class Cell>
    static bool forEachCell(const long long* x0, const long long* y0, const long long* x1, const long long* y1,
                            size_t count, Cell cell)
    {
        for (size_t i = 0; i < count; ++i)
            for (long long x = x0[i]; x <= x1[i]; ++x)
                for (long long y = y0[i]; y <= y1[i]; ++y) {
                    bool seen = false;
                    for (size_t j = 0; j < i && !seen; ++j)
                        seen = x >= x0[j] && x <= x1[j] && y >= y0[j] && y <= y1[j];
                    if (!seen && !cell(x, y)) return false;
                }
        return true;
    }

    // The records of the chains from `heads` (one or two) with an order of
    // at least `from`, into out in order and each once: the chains merged
    // from their heads, the larger order first, then turned round. False
    // (out then holds part of the answer) where a chain does not run in
    // falling order, as after a split handed a piece of a later order an
    // entry in mid-chain.
    static constexpr size_t kMergeCells = 2;
    bool mergeFalling(const int32_t* heads, size_t cells, size_t from, std::vector<Record*>& out) const
    {
        int32_t a = cells > 0 ? heads[0] : -1, b = cells > 1 ? heads[1] : -1;
        uint64_t last = UINT64_MAX;
        const Record* previous = nullptr;
        while (a >= 0 || b >= 0) {
            int32_t& e = b < 0 || (a >= 0 && m_entries[a].Order >= m_entries[b].Order) ? a : b;
            const Entry& entry = m_entries[e];
            e = entry.Next;
            if (entry.Order < from) continue;
            if (entry.Order > last) return false;
            if (entry.Item != previous) out.push_back(entry.Item);
            previous = entry.Item;
            last = entry.Order;
        }
        std::reverse(out.begin(), out.end());
        return true;
    }

    void push(Record* r, size_t order, long long x, long long y)
    {
        Slot& slot = slotOf(key(x, y), true);
        m_entries.push_back({r, static_cast<uint32_t>(order), slot.Head});
        slot.Head = static_cast<int32_t>(m_entries.size() - 1);
    }

    // The slot of the key: its own, or the free one where it would go
    // (taken when `make` is set, after growing the table if needed).
    Slot& slotOf(uint64_t k, bool make)
    {
        if (make && 2 * (m_used + 1) > m_slots.size()) grow();
        Slot& slot = m_slots[probe(m_slots, k)];
        if (make && slot.Head < 0) {
            slot.Key = k;
            ++m_used;
        }
        return slot;
    }
    const Slot& slotOf(uint64_t k, bool) const
    {
        static const Slot none;
        return m_slots.empty() ? none : m_slots[probe(m_slots, k)];
    }
    static size_t home(uint64_t k) { return static_cast<size_t>((k ^ (k >> 29)) * 0xBF58476D1CE4E5B9ULL >> 20); }
    static size_t probe(const std::vector<Slot>& table, uint64_t k)
    {
        const size_t mask = table.size() - 1;
        size_t i = home(k) & mask;
        while (table[i].Head >= 0 && table[i].Key != k) i = (i + 1) & mask;
        return i;
    }
    void grow()
    {
        std::vector<Slot> larger(m_slots.empty() ? kFirstSlots : 2 * m_slots.size());
        for (const Slot& slot : m_slots)
            if (slot.Head >= 0) larger[probe(larger, slot.Key)] = slot;
        m_slots.swap(larger);
    }

    static constexpr long long kMaxSpan = 2048;
    static uint64_t key(long long x, long long y)
    {
        return (static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ULL) ^ static_cast<uint64_t>(y);
    }
    // The cells of the box grown by the margin. A cell is floor(coordinate /
    // edge), taken as a product with the edge's inverse rounded down by a
    // cast: any cell function that never decreases as the coordinate grows
    // finds every segment whose box meets the query's, and a product is
    // cheaper than a quotient.
    bool range(const AcGePoint3d& a, const AcGePoint3d& b, double margin, long long& x0, long long& y0,
               long long& x1, long long& y1) const
    {
        const double lx = (std::min(a.x, b.x) - margin) * m_inverse, hx = (std::max(a.x, b.x) + margin) * m_inverse;
        const double ly = (std::min(a.y, b.y) - margin) * m_inverse, hy = (std::max(a.y, b.y) + margin) * m_inverse;
        // Only finite cells of a bounded span are converted to integers.
        constexpr double kLimit = 1e15;
        if (!(std::fabs(lx) < kLimit && std::fabs(hx) < kLimit && std::fabs(ly) < kLimit && std::fabs(hy) < kLimit))
            return false;
        x0 = floorOf(lx);
        x1 = floorOf(hx);
        y0 = floorOf(ly);
        y1 = floorOf(hy);
        return x1 - x0 <= kMaxSpan && y1 - y0 <= kMaxSpan && (x1 - x0 + 1) * (y1 - y0 + 1) <= 4 * kMaxSpan;
    }
    static long long floorOf(double v) { return FloorToInteger(v); }

    double m_cell = 1.0;
    double m_inverse = 1.0;
    std::vector<Slot> m_slots;
    size_t m_used = 0; // slots taken
    std::vector<Entry> m_entries;
    mutable std::vector<Found> m_found; // a query's candidates before sorting (one query at a time)
    std::vector<Record*> m_wide;
    std::vector<Span> m_spans;    // by order
};

} // namespace Fittings
