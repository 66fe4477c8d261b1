#pragma once
// How many line ends can lie near a point: an upper bound the fittings
// engine asks before it looks for the lines of a fitting that needs several
// ends in one point. The ends are counted in square cells of the plane (the
// height is left out, which only makes the bound larger); a point's bound is
// the sum over the cells its tolerance box touches.

#include "platform/arx/base/AcGePoint3d.h"
#include "scheme/cadtools/ExactRounding.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace Fittings {

class EndCounts {
public:
    // Ends counted within the tolerance t. A tolerance that is no positive
    // finite number gives no bound: every question then answers yes.
    void Reset(double t)
    {
        m_bounded = t > 0.0 && std::isfinite(t);
        m_margin = 2.0 * t;
        // A box mostly within one cell: ends lie at a fitting point or a line
        // length apart, far more than the cell.
        m_cell = 32.0 * t;
        m_inverse = 1.0 / m_cell;
        m_slots.assign(kFirstSlots, Slot());
        m_used = 0;
    }

    // Room for the cells of about n ends, so that counting them does not
    // grow the table step by step (ends gather two or three to a cell).
    void Reserve(size_t n)
    {
        size_t room = kFirstSlots;
        while (room < n && room < (size_t(1) << 30)) room *= 2;
        if (room > m_slots.size() && m_used == 0) m_slots.assign(room, Slot());
    }

    // Counts an end. An end too far out for the cells (or not a number)
    // ends the bound.
    void Add(const AcGePoint3d& p)
    {
        if (!m_bounded) return;
        int64_t x, y;
        if (!cellOf(p.x, p.y, x, y)) {
            m_bounded = false;
            return;
        }
        ++insert(key(x, y)).Count;
    }

    // Whether n or more of the counted ends may lie within the tolerance of p.
    bool MayHold(const AcGePoint3d& p, unsigned n) const { return BoundNear(p, n) >= n; }

    // The bound on the ends within the tolerance of p, up to cap: cap where
    // the bound reaches it (or there is none).
    unsigned BoundNear(const AcGePoint3d& p, unsigned cap) const
    {
        if (!m_bounded) return cap;
        // The box reaches twice the tolerance, so that rounding cannot push an
        // end at the tolerance into a cell the box misses.
        int64_t x0, y0, x1, y1;
        if (!cellOf(p.x - m_margin, p.y - m_margin, x0, y0) || !cellOf(p.x + m_margin, p.y + m_margin, x1, y1))
            return cap;
        unsigned found = 0;
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y) {
                found += countOf(key(x, y));
                if (found >= cap) return cap;
            }
        return found;
    }

private:
    struct Slot {
        uint64_t Key = 0;
        unsigned Count = 0;
        bool Used = false;
    };
    static constexpr size_t kFirstSlots = 64;
    static constexpr double kLimit = 2147483000.0;

    // The cell is floor(coordinate / edge), taken as a product with the
    // edge's inverse: any cell function that never decreases as the
    // coordinate grows keeps the bound (an end within the tolerance of a
    // point lies between the cells of the box's corners), and a product is
    // cheaper than a quotient.
    bool cellOf(double x, double y, int64_t& cx, int64_t& cy) const
    {
        const double qx = x * m_inverse, qy = y * m_inverse;
        if (!(qx > -kLimit && qx < kLimit && qy > -kLimit && qy < kLimit)) return false;
        cx = floorOf(qx);
        cy = floorOf(qy);
        return true;
    }
    // floor below the limit.
    static int64_t floorOf(double q) { return FloorToInteger(q); }
    static uint64_t key(int64_t x, int64_t y)
    {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    static size_t hash(uint64_t k)
    {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        return static_cast<size_t>(k);
    }

    unsigned countOf(uint64_t k) const
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash(k) & mask;; i = (i + 1) & mask) {
            const Slot& s = m_slots[i];
            if (!s.Used) return 0;
            if (s.Key == k) return s.Count;
        }
    }
    Slot& insert(uint64_t k)
    {
        if (2 * (m_used + 1) > m_slots.size()) grow();
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash(k) & mask;; i = (i + 1) & mask) {
            Slot& s = m_slots[i];
            if (!s.Used) {
                s.Used = true;
                s.Key = k;
                ++m_used;
                return s;
            }
            if (s.Key == k) return s;
        }
    }
    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const Slot& s : old) {
            if (!s.Used) continue;
            size_t i = hash(s.Key) & mask;
            while (m_slots[i].Used) i = (i + 1) & mask;
            m_slots[i] = s;
        }
    }

    bool m_bounded = false;
    double m_margin = 0.0;
    double m_cell = 1.0;
    double m_inverse = 1.0;
    std::vector<Slot> m_slots = std::vector<Slot>(kFirstSlots);
    size_t m_used = 0;
};

} // namespace Fittings
