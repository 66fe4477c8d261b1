#pragma once
// A grid index over points and segments in the plan (x, y), for the
// question "is any of them within the tolerance of this point?". Each item
// is filed in the grid cells it crosses and a query looks at the cells
// within the tolerance; the cell size follows the items' mean size (at
// least twice the tolerance), so long pipes fill a few cells and short ones
// share them. Distances are measured in 3D.

#include "platform/basekit/tvkBasePoint3d.h"

#include <cstdint>
#include <utility>
#include <vector>

class SegmentIndex {
public:
    // A point is a segment with equal ends.
    void add(const tvkBasePoint3d& a, const tvkBasePoint3d& b, int owner);
    // Files the items; call once after the last add.
    void build(double tolerance);

    // Whether an item whose owner passes `accept` (a call taking the owner)
    // lies within the tolerance of the point.
    template <typename Accept>
    bool anyNear(const tvkBasePoint3d& point, Accept accept) const
    {
        const std::int64_t x0 = cellOf(point.x - m_tolerance), x1 = cellOf(point.x + m_tolerance);
        const std::int64_t y0 = cellOf(point.y - m_tolerance), y1 = cellOf(point.y + m_tolerance);
        for (std::int64_t x = x0; x <= x1; ++x) {
            for (std::int64_t y = y0; y <= y1; ++y) {
                const auto [first, last] = cell(x, y);
                for (auto it = first; it != last; ++it) {
                    const Item& i = m_items[it->second];
                    if (accept(i.owner) && distance(point, i) <= m_tolerance) return true;
                }
            }
        }
        return false;
    }

private:
    struct Item {
        tvkBasePoint3d a;
        tvkBasePoint3d b;
        int owner;
    };
    using CellIterator = std::vector<std::pair<std::uint64_t, std::uint32_t>>::const_iterator;
    std::pair<CellIterator, CellIterator> cell(std::int64_t x, std::int64_t y) const;
    static double distance(const tvkBasePoint3d& point, const Item& item);
    std::int64_t cellOf(double v) const;
    static std::uint64_t key(std::int64_t ix, std::int64_t iy);

    std::vector<Item> m_items;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> m_cells; // (cell, item), sorted
    double m_tolerance = 0.0;
    double m_cell = 1.0;
};
