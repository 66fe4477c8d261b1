#pragma once
// A grid over the segments of the fittings engine's lines, so that a pass
// tests a line only against the lines that can lie near it. Candidates come
// back in list order; a line too large for the grid (huge or non-finite
// coordinates) is a candidate of every query.

#include "platform/arx/base/AcGePoint3d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Fittings {

template <class Record>
class SegmentGrid {
public:
    // The cell edge; at least the margin a query adds, so a query touches
    // few cells.
    void Reset(double cell)
    {
        m_cell = cell > 0.0 && std::isfinite(cell) ? cell : 1.0;
        m_cells.clear();
        m_wide.clear();
    }

    // Adds the record's current segment (a record added again after it
    // grew stays a candidate of its old cells, which only costs a test).
    void Add(Record* r, const AcGePoint3d& a, const AcGePoint3d& b)
    {
        long long x0, y0, x1, y1;
        if (!range(a, b, 0.0, x0, y0, x1, y1)) {
            m_wide.push_back(r);
            return;
        }
        for (long long x = x0; x <= x1; ++x)
            for (long long y = y0; y <= y1; ++y) m_cells[key(x, y)].push_back(r);
    }

    // The records whose segments may come within the margin of the box of
    // a and b, with an order index of at least `from`, sorted by that index
    // and without repeats. False when the box is too large for the grid:
    // the caller then walks the whole list.
    template <class OrderOf>
    bool Query(const AcGePoint3d& a, const AcGePoint3d& b, double margin, size_t from, OrderOf order,
               std::vector<Record*>& out) const
    {
        out.clear();
        long long x0, y0, x1, y1;
        if (!range(a, b, margin, x0, y0, x1, y1)) return false;
        for (long long x = x0; x <= x1; ++x)
            for (long long y = y0; y <= y1; ++y) {
                const auto cell = m_cells.find(key(x, y));
                if (cell == m_cells.end()) continue;
                for (Record* r : cell->second)
                    if (order(r) >= from) out.push_back(r);
            }
        for (Record* r : m_wide)
            if (order(r) >= from) out.push_back(r);
        std::sort(out.begin(), out.end(), [&](Record* p, Record* q) { return order(p) < order(q); });
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return true;
    }

private:
    static constexpr long long kMaxSpan = 2048;
    static uint64_t key(long long x, long long y)
    {
        return (static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ULL) ^ static_cast<uint64_t>(y);
    }
    bool range(const AcGePoint3d& a, const AcGePoint3d& b, double margin, long long& x0, long long& y0,
               long long& x1, long long& y1) const
    {
        const double lx = (std::min(a.x, b.x) - margin) / m_cell, hx = (std::max(a.x, b.x) + margin) / m_cell;
        const double ly = (std::min(a.y, b.y) - margin) / m_cell, hy = (std::max(a.y, b.y) + margin) / m_cell;
        // Only finite cells of a bounded span are converted to integers.
        constexpr double kLimit = 1e15;
        for (double v : {lx, hx, ly, hy})
            if (!(std::fabs(v) < kLimit)) return false;
        x0 = static_cast<long long>(std::floor(lx));
        x1 = static_cast<long long>(std::floor(hx));
        y0 = static_cast<long long>(std::floor(ly));
        y1 = static_cast<long long>(std::floor(hy));
        return x1 - x0 <= kMaxSpan && y1 - y0 <= kMaxSpan && (x1 - x0 + 1) * (y1 - y0 + 1) <= 4 * kMaxSpan;
    }

    double m_cell = 1.0;
    std::unordered_map<uint64_t, std::vector<Record*>> m_cells;
    std::vector<Record*> m_wide;
};

} // namespace Fittings
