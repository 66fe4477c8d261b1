#include "platform/netobjects/SegmentIndex.h"

#include <algorithm>
#include <cmath>

namespace {

double distanceToSegment(const tvkBasePoint3d& p, const tvkBasePoint3d& a, const tvkBasePoint3d& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    const double lengthSq = dx * dx + dy * dy + dz * dz;
    double t = 0.0;
    if (lengthSq > 0.0) t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy + (p.z - a.z) * dz) / lengthSq, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y, ez = a.z + t * dz - p.z;
    return std::sqrt(ex * ex + ey * ey + ez * ez);
}

// Cells of a far-off coordinate are clamped: such an item shares a border
// cell, which costs a distance test, never a wrong answer.
constexpr double kCellLimit = 1e15;

} // namespace

void SegmentIndex::add(const tvkBasePoint3d& a, const tvkBasePoint3d& b, int owner)
{
    m_items.push_back({a, b, owner});
}

std::int64_t SegmentIndex::cellOf(double v) const
{
    return static_cast<std::int64_t>(std::floor(std::clamp(v / m_cell, -kCellLimit, kCellLimit)));
}

std::uint64_t SegmentIndex::key(std::int64_t ix, std::int64_t iy)
{
    return (static_cast<std::uint64_t>(ix) * 0x9E3779B97F4A7C15ull) ^ static_cast<std::uint64_t>(iy);
}

void SegmentIndex::build(double tolerance)
{
    m_tolerance = tolerance;
    double extent = 0.0;
    for (const Item& i : m_items) extent += std::max(std::fabs(i.b.x - i.a.x), std::fabs(i.b.y - i.a.y));
    const double mean = m_items.empty() ? 0.0 : extent / static_cast<double>(m_items.size());
    m_cell = std::max({2.0 * tolerance, mean, 1e-9});

    // Items are filed in the cells they cross; a query widens by the
    // tolerance, so the filing need not.
    m_cells.clear();
    m_cells.reserve(m_items.size() * 3);
    for (std::uint32_t n = 0; n < m_items.size(); ++n) {
        const Item& i = m_items[n];
        const std::int64_t x0 = cellOf(std::min(i.a.x, i.b.x)), x1 = cellOf(std::max(i.a.x, i.b.x));
        const std::int64_t y0 = cellOf(std::min(i.a.y, i.b.y)), y1 = cellOf(std::max(i.a.y, i.b.y));
        const double dx = i.b.x - i.a.x;
        // A long diagonal would fill its whole box; it is filed along its
        // run instead, cell column by cell column.
        for (std::int64_t x = x0; x <= x1; ++x) {
            std::int64_t ylo = y0, yhi = y1;
            if (x1 > x0) {
                const double left = std::max(static_cast<double>(x) * m_cell, std::min(i.a.x, i.b.x));
                const double right = std::min(static_cast<double>(x + 1) * m_cell, std::max(i.a.x, i.b.x));
                const double ya = i.a.y + (left - i.a.x) / dx * (i.b.y - i.a.y);
                const double yb = i.a.y + (right - i.a.x) / dx * (i.b.y - i.a.y);
                ylo = std::max(y0, cellOf(std::min(ya, yb)));
                yhi = std::min(y1, cellOf(std::max(ya, yb)));
            }
            for (std::int64_t y = ylo; y <= yhi; ++y) m_cells.emplace_back(key(x, y), n);
        }
    }
    std::sort(m_cells.begin(), m_cells.end());
}

double SegmentIndex::distance(const tvkBasePoint3d& point, const Item& item)
{
    return distanceToSegment(point, item.a, item.b);
}

std::pair<SegmentIndex::CellIterator, SegmentIndex::CellIterator> SegmentIndex::cell(std::int64_t x, std::int64_t y) const
{
    const std::uint64_t k = key(x, y);
    auto first = std::lower_bound(m_cells.begin(), m_cells.end(), std::make_pair(k, std::uint32_t(0)));
    auto last = first;
    while (last != m_cells.end() && last->first == k) ++last;
    return {first, last};
}
