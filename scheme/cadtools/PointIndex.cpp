#include "scheme/cadtools/PointIndex.h"
#include "scheme/cadtools/ExactRounding.h"

#include "platform/arx/base/AcGeContext.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

double g_grid = 1.0;
double g_tolerance = AcGeContext::gTol.equalPoint();

} // namespace

void SetPointIndexGrid(double grid)
{
    g_grid = grid;
    g_tolerance = grid * 0.5;
}

double PointIndexGrid()
{
    return g_grid;
}

double PointIndexTolerance()
{
    return g_tolerance;
}

std::uint32_t PointIndexHash(const AcGePoint3d& point)
{
    const double s = (point.y * 73.79 + point.x * 11.11) + point.z * 107.17;
    const double v = s * 100.0 / g_grid;
    const double r = FloorInLine(v * 100 + 0.5) / 100;
    // A value outside the signed 64-bit range has no defined conversion.
    // (One test for all: -2^63 itself, let through before, hashed to 0 too.)
    if (!(std::fabs(r) < 0x1p63)) return 0;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(r)));
}

PointIndex::PointIndex(std::size_t buckets)
{
    Reset(buckets);
}

void PointIndex::Reset(std::size_t buckets)
{
    m_bucketCount = buckets == 0 ? 1 : buckets;
    m_entries.clear();
    // An index filled again keeps the size its table grew to: the drawing
    // passes build it anew over a model space of about the same size.
    m_slots.assign(std::max<std::size_t>(m_slots.size(), 64), Slot());
    m_shift = 32 - static_cast<unsigned>(std::countr_zero(m_slots.size()));
    m_size = 0;
}

const PointIndex::Slot* PointIndex::findSlot(std::uint32_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = home(hash);; i = (i + 1) & mask) {
        const Slot& s = m_slots[i];
        if (s.First == kNone) return nullptr;
        if (s.Hash == hash) return &s;
    }
}

void PointIndex::rehash(std::size_t length)
{
    std::vector<Slot> old(length);
    old.swap(m_slots);
    m_shift = 32 - static_cast<unsigned>(std::countr_zero(m_slots.size()));
    for (const Slot& s : old)
        if (s.First != kNone) slotOf(s.Hash) = s;
}

void PointIndex::Reserve(std::size_t entries)
{
    std::size_t length = m_slots.size();
    while (length < entries * 2) length *= 2;
    if (length != m_slots.size()) rehash(length);
    m_entries.reserve(entries);
}

PointIndex::Slot& PointIndex::slotOf(std::uint32_t hash)
{
    // Kept at most half full: grown and filled anew.
    if ((m_size + 1) * 2 > m_slots.size()) rehash(m_slots.size() * 2);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = home(hash);; i = (i + 1) & mask) {
        Slot& s = m_slots[i];
        if (s.First == kNone || s.Hash == hash) return s;
    }
}

std::uint32_t PointIndex::match(const AcGePoint3d& point, std::uint32_t hash) const
{
    // The same entry as a walk through the hash's bucket would meet first:
    // all entries of a hash share its bucket, and its chain keeps their order.
    return matchIn(findSlot(hash), point);
}

std::uint32_t PointIndex::matchIn(const Slot* slot, const AcGePoint3d& point) const
{
    for (std::uint32_t i = slot ? slot->First : kNone; i != kNone; i = m_entries[i].NextOfHash)
        if (m_entries[i].Point.distanceTo(point) <= g_tolerance) return i;
    return kNone;
}

void PointIndex::Insert(const AcGePoint3d& point, AcDbObjectId id)
{
    insert(point, PointIndexHash(point), id);
}

void PointIndex::Batch::Flush()
{
    for (std::size_t k = m_handed > kAhead ? m_handed - kAhead : 0; k < m_handed; ++k) {
        const Pending& p = m_pending[k % kAhead];
        m_index.insert(p.Point, p.Hash, p.Id);
    }
    m_handed = 0;
}

void PointIndex::insert(const AcGePoint3d& point, std::uint32_t hash, AcDbObjectId id)
{
    // One probe serves the look-up and the entry: the slot of the hash, or
    // the free slot where it goes (left free when the key exists).
    Slot& slot = slotOf(hash);
    std::uint32_t last = kNone;
    for (std::uint32_t i = slot.First; i != kNone; i = m_entries[i].NextOfHash) {
        if (m_entries[i].Point.distanceTo(point) <= g_tolerance) {
            m_entries[i].Id = id;
            return;
        }
        last = i;
    }
    const auto index = static_cast<std::uint32_t>(m_entries.size());
    m_entries.push_back({point, hash, kNone, id});
    if (last == kNone) {
        slot.Hash = hash;
        slot.First = index;
    } else {
        m_entries[last].NextOfHash = index;
    }
    ++m_size;
}

std::vector<std::uint32_t> PointIndex::bucketOrder() const
{
    // A stable counting sort by bucket: within a bucket the order entered.
    std::vector<std::uint32_t> start(m_bucketCount + 1, 0);
    for (const Entry& e : m_entries) ++start[e.Hash % m_bucketCount + 1];
    for (std::size_t b = 1; b <= m_bucketCount; ++b) start[b] += start[b - 1];
    std::vector<std::uint32_t> order(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        order[start[m_entries[i].Hash % m_bucketCount]++] = static_cast<std::uint32_t>(i);
    return order;
}

bool PointIndex::Find(const AcGePoint3d& point, AcDbObjectId& id) const
{
    const std::uint32_t found = match(point, PointIndexHash(point));
    if (found == kNone) return false;
    id = m_entries[found].Id;
    return true;
}

std::vector<bool> PointIndex::FindEach(const std::vector<AcGePoint3d>& points) const
{
    std::vector<std::uint32_t> hashes(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) hashes[i] = PointIndexHash(points[i]);
    return FindEach(points, hashes);
}

std::vector<bool> PointIndex::FindEach(const std::vector<AcGePoint3d>& points,
                                       const std::vector<std::uint32_t>& hashes) const
{
    std::vector<bool> found(points.size(), false);
    findAhead(
        points.size(), [&](std::size_t i) { return hashes[i]; },
        [&](std::size_t i) -> const AcGePoint3d& { return points[i]; },
        [&](std::size_t i, bool f) { found[i] = f; });
    return found;
}
