#pragma once
// A map from points to object ids with the key rule of the piping tools:
// a point's hash is its weighted coordinates rounded to the module-wide
// grid, and two keys are the same when they lie within the point tolerance
// and their hashes are equal. Points a rounding step apart may hash
// differently and are then different keys; callers accept that.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePoint3d.h"

#include <cstdint>
#include <utility>
#include <vector>

// Sets the grid of the hash and the point tolerance (grid × 0.5) for every
// point index of the module.
void SetPointIndexGrid(double grid);
double PointIndexGrid();
double PointIndexTolerance();

// The hash of a point on the current grid. A weighted sum that is not
// finite or does not fit a signed 64-bit integer hashes to 0.
std::uint32_t PointIndexHash(const AcGePoint3d& point);

class PointIndex {
public:
    explicit PointIndex(std::size_t buckets = 43);

    // Empties the index and gives it that many buckets.
    void Reset(std::size_t buckets);
    // Room for that many entries in all: the table is not grown entry by
    // entry while they are entered.
    void Reserve(std::size_t entries);
    // Enters the point; an existing key gets the new id.
    void Insert(const AcGePoint3d& point, AcDbObjectId id);
    // The id stored for the point; false (id unchanged) when there is none.
    bool Find(const AcGePoint3d& point, AcDbObjectId& id) const;
    // Whether Find finds each of the points: true at found[i] for points[i].
    // For many points at once: a big index's table and entries lie mostly
    // outside the cache, and each look-up asks for its memory ahead of time,
    // a few points before it is made.
    std::vector<bool> FindEach(const std::vector<AcGePoint3d>& points) const;
    // The same for points whose hashes are known (hashes[i] is
    // PointIndexHash(points[i]) on the current grid, as ForEachKey gives them
    // for another index's entries): they are not computed again.
    std::vector<bool> FindEach(const std::vector<AcGePoint3d>& points, const std::vector<std::uint32_t>& hashes) const;
    // Calls f(point, hash, id) for each entry of `other`, an index on the
    // same grid, in the order entered, that Find does not find here: as
    // FindEach over other's entries, without their points and hashes copied
    // out first.
    template <typename F>
    void ForEachMissing(const PointIndex& other, F&& f) const
    {
        const std::vector<Entry>& of = other.m_entries;
        findAhead(
            of.size(), [&](std::size_t i) { return of[i].Hash; },
            [&](std::size_t i) -> const AcGePoint3d& { return of[i].Point; },
            [&](std::size_t i, bool found) {
                if (!found) f(of[i].Point, of[i].Hash, of[i].Id);
            });
    }

    // Enters points as Insert does and in the order given, each a few
    // points after it was handed over, its slot asked for in the meantime:
    // a build enters tens of thousands of points into a table mostly outside
    // the cache. The index is complete after Flush (or the batch's end).
    class Batch {
    public:
        explicit Batch(PointIndex& index) : m_index(index) {}
        ~Batch() { Flush(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void Insert(const AcGePoint3d& point, AcDbObjectId id)
        {
            const std::uint32_t hash = PointIndexHash(point);
            // Asking ahead changes nothing that is read; a table grown in
            // the meantime is asked for again when the point is entered.
            __builtin_prefetch(&m_index.m_slots[m_index.home(hash)]);
            Pending& pending = m_pending[m_handed % kAhead];
            if (m_handed >= kAhead) m_index.insert(pending.Point, pending.Hash, pending.Id);
            pending = {point, hash, id};
            ++m_handed;
        }
        void Flush();

    private:
        static constexpr std::size_t kAhead = 16;
        struct Pending {
            AcGePoint3d Point;
            std::uint32_t Hash;
            AcDbObjectId Id;
        };
        PointIndex& m_index;
        Pending m_pending[kAhead];
        std::size_t m_handed = 0; // points handed over; the last kAhead of them pending
    };
    std::size_t Size() const { return m_size; }
    // Calls f(point, id) for every entry, bucket by bucket (a point's bucket
    // is its hash modulo the number of buckets), each bucket's entries in
    // the order entered.
    template <typename F>
    void ForEach(F&& f) const
    {
        ForEachKey([&](const AcGePoint3d& p, std::uint32_t, const AcDbObjectId& id) { f(p, id); });
    }
    // The same with each entry's hash: f(point, hash, id).
    template <typename F>
    void ForEachKey(F&& f) const
    {
        for (const std::uint32_t i : bucketOrder()) f(m_entries[i].Point, m_entries[i].Hash, m_entries[i].Id);
    }
    // Calls f(point, id) for every entry in the order entered: for a caller
    // to whom the order is nothing.
    template <typename F>
    void ForEachEntered(F&& f) const
    {
        for (const Entry& e : m_entries) f(e.Point, e.Id);
    }
    // The same with each entry's hash: f(point, hash, id). An entry's place
    // in ForEach's order is its bucket (hash modulo BucketCount), then its
    // place in this order.
    template <typename F>
    void ForEachEnteredKey(F&& f) const
    {
        for (const Entry& e : m_entries) f(e.Point, e.Hash, e.Id);
    }
    std::size_t BucketCount() const { return m_bucketCount; }
    void swap(PointIndex& other) noexcept
    {
        m_entries.swap(other.m_entries);
        std::swap(m_bucketCount, other.m_bucketCount);
        m_slots.swap(other.m_slots);
        std::swap(m_shift, other.m_shift);
        std::swap(m_size, other.m_size);
    }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    struct Entry {
        AcGePoint3d Point;
        std::uint32_t Hash;
        std::uint32_t NextOfHash; // the next entry of the same hash, kNone at the last
        AcDbObjectId Id;
    };
    // The first entry of a hash; kNone in a free slot. An insert walks the
    // hash's chain to its end anyway (a match may lie anywhere on it), so
    // the last entry is not kept: the table is two thirds as large, and a
    // build writes less of it.
    struct Slot {
        std::uint32_t Hash = 0;
        std::uint32_t First = kNone;
    };
    // The entry that a point's key finds: the first of its hash (in the
    // order entered) within the tolerance; kNone when none.
    std::uint32_t match(const AcGePoint3d& point, std::uint32_t hash) const;
    // The same within the hash's slot (null when the hash has none).
    std::uint32_t matchIn(const Slot* slot, const AcGePoint3d& point) const;
    Slot& slotOf(std::uint32_t hash);
    void insert(const AcGePoint3d& point, std::uint32_t hash, AcDbObjectId id);
    // The table that many slots long, the slots entered anew.
    void rehash(std::size_t length);
    std::size_t home(std::uint32_t hash) const
    {
        // The high bits of the product: hashes of grid points differ mostly in
        // their high digits, and the low bits of a product only see the low bits.
        return static_cast<std::uint32_t>(hash * 0x9E3779B1u) >> m_shift;
    }
    const Slot* findSlot(std::uint32_t hash) const;
    // answer(i, found) for the n points (pointOf(i), of hash hashOf(i)) in
    // turn, each look-up asking ahead: for a big index the slots and entries
    // lie mostly outside the cache, so the slot of a point 16 ahead and the
    // first entry of one 8 ahead (its slot there by then) are asked for.
    // Asking ahead changes nothing that is read. The slot found for the
    // entry's sake is kept for the look-up 8 points on: no second probe.
    template <typename Hash, typename Point, typename Answer>
    void findAhead(std::size_t n, Hash&& hashOf, Point&& pointOf, Answer&& answer) const
    {
        constexpr std::size_t kAhead = 8;
        const Slot* found[kAhead]; // the slot of point i at i % kAhead
        for (std::size_t i = 0; i < n && i < kAhead; ++i) found[i] = findSlot(hashOf(i));
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 2 * kAhead < n) __builtin_prefetch(&m_slots[home(hashOf(i + 2 * kAhead))]);
            const Slot* slot = found[i % kAhead];
            if (i + kAhead < n) {
                const Slot* s = findSlot(hashOf(i + kAhead));
                if (s) __builtin_prefetch(&m_entries[s->First]);
                found[i % kAhead] = s;
            }
            answer(i, matchIn(slot, pointOf(i)) != kNone);
        }
    }

    // The entries' positions in ForEach's order, bucket by bucket.
    std::vector<std::uint32_t> bucketOrder() const;

    // The buckets give only the order of ForEach, which is asked for far
    // less often than entries are entered: it is sorted out of the entries
    // (kept in the order entered, never taken out) when asked for. A key is
    // found through the chain of its hash's entries, in the order entered.
    std::vector<Entry> m_entries;
    std::size_t m_bucketCount = 1;
    std::vector<Slot> m_slots; // open addressing, a power of two long
    unsigned m_shift = 26;     // 32 - log2 of the table's length
    std::size_t m_size = 0;
};
