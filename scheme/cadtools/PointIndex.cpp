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
    m_size = 0;
}

void PointIndex::Insert(const AcGePoint3d& point, AcDbObjectId id)
{
    const std::uint32_t hash = PointIndexHash(point);
    auto& bucket = m_buckets[hash % m_buckets.size()];
    for (Entry& e : bucket) {
        if (e.Hash == hash && e.Point.distanceTo(point) <= g_tolerance) {
            e.Id = id;
            return;
        }
    }
    bucket.push_back({point, hash, id});
    ++m_size;
}

bool PointIndex::Find(const AcGePoint3d& point, AcDbObjectId& id) const
{
    const std::uint32_t hash = PointIndexHash(point);
    for (const Entry& e : m_buckets[hash % m_buckets.size()]) {
        if (e.Hash == hash && e.Point.distanceTo(point) <= g_tolerance) {
            id = e.Id;
            return true;
        }
    }
    return false;
}
