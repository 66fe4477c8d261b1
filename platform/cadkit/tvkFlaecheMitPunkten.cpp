/*
 * Computes the area of a polygon and tests whether a point lies in it, both by one pass over the
 * edges of the stored contour. Neither changes the contour, and fewer than three points give area
 * 0 and no inside.
 */
#include "platform/cadkit/tvkFlaecheMitPunkten.h"

#include <algorithm>
#include <cmath>

AcGePoint3d tvkFlaecheMitPunkten::getKonturPoint(int n) const
{
    return n >= 0 && n < m_points.length() ? m_points[n] : AcGePoint3d();
}

double tvkFlaecheMitPunkten::getArea(bool absolute) const
{
    const int n = m_points.length();
    if (n < 3) return 0.0;
    double twice = 0.0;
    for (int i = 0; i < n; ++i) {
        const AcGePoint3d& a = m_points[i];
        const AcGePoint3d& b = m_points[(i + 1) % n];
        // Sums cross products: the square (0,0), (1,0), (1,1), (0,1) gives 0+1+1+0 = 2, so the
        // area is 1; the reverse order gives -1.
        twice += a.x * b.y - b.x * a.y;
    }
    const double area = twice / 2.0;
    return absolute ? std::fabs(area) : area;
}

bool tvkFlaecheMitPunkten::isPointInside(const AcGePoint3d& p, bool boundaryInside, bool ignoreZ, bool closed,
                                         double tolerance) const
{
    const int n = m_points.length();
    if (!closed || n < 3) return false;
    if (!ignoreZ) {
        double lo = m_points[0].z;
        double hi = lo;
        for (int i = 1; i < n; ++i) {
            lo = std::min(lo, m_points[i].z);
            hi = std::max(hi, m_points[i].z);
        }
        if (p.z < lo - tolerance || p.z > hi + tolerance) return false;
    }
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const AcGePoint3d& a = m_points[i];
        const AcGePoint3d& b = m_points[j];
        // On the edge from b to a?
        const double dx = a.x - b.x;
        const double dy = a.y - b.y;
        const double len2 = dx * dx + dy * dy;
        // Repeated points make an edge of length zero; t = 0 then avoids the division and measures
        // the distance to b.
        double t = len2 > 0 ? ((p.x - b.x) * dx + (p.y - b.y) * dy) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = b.x + t * dx - p.x;
        const double ey = b.y + t * dy - p.y;
        if (std::sqrt(ex * ex + ey * ey) <= tolerance) return boundaryInside;
        // An edge counts only if its ends lie on different sides of p.y, so b.y - a.y cannot be
        // zero, and a corner shared by two edges is not counted twice.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}
