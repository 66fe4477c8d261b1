/*
 * Answers nearness and intersection queries for plane segments held as a start and an unnormalised
 * vector. intersectWith settles point-like segments first, then parallel ones, and only then
 * solves for the crossing, so its divisions do not meet a zero length.
 */
#include "platform/arx/base/AcGeLineSeg2d.h"

#include <algorithm>
#include <cmath>

bool AcGeLineSeg2d::isParallelTo(const AcGeLineSeg2d& other, const AcGeTol& tol) const
{
    return m_vector.isParallelTo(other.m_vector, tol);
}

AcGePoint2d AcGeLineSeg2d::closestPointTo(const AcGePoint2d& pnt) const
{
    const double lengthSqrd = m_vector.lengthSqrd();
    // A segment of no length has no direction to project on, and the division below would fail.
    if (lengthSqrd == 0.0) return m_start;
    return evalPoint(std::clamp((pnt - m_start).dotProduct(m_vector) / lengthSqrd, 0.0, 1.0));
}

bool AcGeLineSeg2d::isOn(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    return distanceTo(pnt) <= tol.equalPoint();
}

bool AcGeLineSeg2d::intersectWith(const AcGeLineSeg2d& other, AcGePoint2d& pnt, const AcGeTol& tol) const
{
    const double eps = tol.equalPoint();
    const double lu = m_vector.length(), lv = other.m_vector.length();
    if (lu <= eps) {
        if (!other.isOn(m_start, tol)) return false;
        pnt = m_start;
        return true;
    }
    if (lv <= eps) {
        if (!isOn(other.m_start, tol)) return false;
        pnt = other.m_start;
        return true;
    }

    const AcGeVector2d w = other.m_start - m_start;
    if (isParallelTo(other, tol)) {
        const AcGeVector2d d = m_vector / lu;
        if (std::fabs(d.crossProduct(w)) > eps) return false; // parallel, apart
        const double a = w.dotProduct(d);
        const double b = (w + other.m_vector).dotProduct(d);
        // Spans are compared as distances along this segment. With length 10, another from 10 to
        // 15 gives lo = hi = 10 and touches; one from 8 to 15 shares 2 and is refused.
        const double lo = std::max(0.0, std::min(a, b));
        const double hi = std::min(lu, std::max(a, b));
        if (hi - lo < -eps || hi - lo > eps) return false; // apart or overlapping
        pnt = m_start + d * ((lo + hi) / 2.0);
        return true;
    }

    const double denom = m_vector.crossProduct(other.m_vector);
    const double s = w.crossProduct(other.m_vector) / denom;
    const double t = w.crossProduct(m_vector) / denom;
    // Multiplying by the length turns the parameter overshoot into a distance, comparable with
    // eps.
    if (s * lu < -eps || (s - 1.0) * lu > eps) return false;
    if (t * lv < -eps || (t - 1.0) * lv > eps) return false;
    const AcGePoint2d p = evalPoint(std::clamp(s, 0.0, 1.0));
    const AcGePoint2d q = other.evalPoint(std::clamp(t, 0.0, 1.0));
    pnt = p + (q - p) / 2.0;
    return true;
}
