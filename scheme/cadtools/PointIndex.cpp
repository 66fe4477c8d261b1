#include "scheme/cadtools/PointIndex.h"

#include "platform/arx/base/AcGeContext.h"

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
    const double r = std::floor(v * 100 + 0.5) / 100;
    // A value outside the signed 64-bit range has no defined conversion.
    if (!std::isfinite(r) || r < -0x1p63 || r >= 0x1p63) return 0;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(r)));
}

PointIndex::PointIndex(std::size_t buckets)
{
    Reset(buckets);
}

void PointIndex::Reset(std::size_t buckets)
{
    m_buckets.assign(buckets == 0 ? 1 : buckets, {});
    m_byHash.clear();
    m_size = 0;
}

PointIndex::Entry* PointIndex::match(const AcGePoint3d& point, std::uint32_t hash) const
{
    // The same entry as a walk through the hash's bucket would meet first:
    // all entries of a hash share its bucket, in the order entered.
    const auto same = m_byHash.find(hash);
    if (same == m_byHash.end()) return nullptr;
    for (const auto& [bucket, place] : same->second) {
        const Entry& e = m_buckets[bucket][place];
        if (e.Point.distanceTo(point) <= g_tolerance) return const_cast<Entry*>(&e);
    }
    return nullptr;
}

void PointIndex::Insert(const AcGePoint3d& point, AcDbObjectId id)
{
    const std::uint32_t hash = PointIndexHash(point);
    if (Entry* e = match(point, hash)) {
        e->Id = id;
        return;
    }
    const auto bucket = static_cast<std::uint32_t>(hash % m_buckets.size());
    m_byHash[hash].emplace_back(bucket, static_cast<std::uint32_t>(m_buckets[bucket].size()));
    m_buckets[bucket].push_back({point, hash, id});
    ++m_size;
}

bool PointIndex::Find(const AcGePoint3d& point, AcDbObjectId& id) const
{
    const Entry* e = match(point, PointIndexHash(point));
    if (!e) return false;
    id = e->Id;
    return true;
}
