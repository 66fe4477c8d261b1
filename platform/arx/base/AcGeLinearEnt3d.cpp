/*
 * Implements the queries shared by infinite lines and segments, which differ only in m_bounded.
 * Point queries form a chain: isOn calls distanceTo, which calls closestPointTo, which calls
 * paramOf, and clamping to a segment's ends happens in closestPointTo. Both intersectWith methods
 * handle degenerate entities first, as points, because the later steps need a usable direction.
 * pnt is written only when they return true.
 */
#include "platform/arx/base/AcGeLinearEnt3d.h"

#include "platform/arx/base/AcGePlane.h"

#include <algorithm>
#include <cmath>

bool AcGeLinearEnt3d::isDegenerate(const AcGeTol& tol) const
{
    // A segment is judged by its length against the point tolerance, a line by whether its vector
    // gives a direction at all.
    return m_bounded ? m_vector.length() <= tol.equalPoint() : m_vector.isZeroLength(tol);
}

bool AcGeLinearEnt3d::isParallelTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const
{
    return m_vector.isParallelTo(other.m_vector, tol);
}

bool AcGeLinearEnt3d::isPerpendicularTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const
{
    return m_vector.isPerpendicularTo(other.m_vector, tol);
}

bool AcGeLinearEnt3d::isColinearTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const
{
    if (!isParallelTo(other, tol)) return false;
    const AcGeVector3d d = direction();
    const AcGeVector3d offset = other.m_point - m_point;
    // What remains of the offset after removing its part along d is the distance between the two
    // parallel lines.
    return (offset - d * offset.dotProduct(d)).length() <= tol.equalPoint();
}

bool AcGeLinearEnt3d::intersectWith(const AcGeLinearEnt3d& other, AcGePoint3d& pnt, const AcGeTol& tol) const
{
    const double eps = tol.equalPoint();
    if (isDegenerate(tol)) {
        if (!other.isOn(m_point, tol)) return false;
        pnt = m_point;
        return true;
    }
    if (other.isDegenerate(tol)) {
        if (!isOn(other.m_point, tol)) return false;
        pnt = other.m_point;
        return true;
    }

    if (isParallelTo(other, tol)) {
        if (!isColinearTo(other, tol)) return false;
        if (!m_bounded || !other.m_bounded) return false; // a whole line or segment in common
        // Both segments on one line: compare their spans along this one.
        const AcGeVector3d d = direction();
        const double length = m_vector.length();
        const double a = (other.m_point - m_point).dotProduct(d);
        const double b = (other.m_point + other.m_vector - m_point).dotProduct(d);
        // The common span runs from lo to hi, cut to this segment. Only a span of about zero
        // length is a single point: with length 10 and the other from 10 to 15, both are 10.
        const double lo = std::max(0.0, std::min(a, b));
        const double hi = std::min(length, std::max(a, b));
        if (hi - lo < -eps) return false; // apart
        if (hi - lo > eps) return false;  // overlapping
        pnt = m_point + d * ((lo + hi) / 2.0);
        return true;
    }

    // Closest points of the two supporting lines.
    const AcGeVector3d& u = m_vector;
    const AcGeVector3d& v = other.m_vector;
    const AcGeVector3d w = m_point - other.m_point;
    const double a = u.dotProduct(u), b = u.dotProduct(v), c = v.dotProduct(v);
    const double d = u.dotProduct(w), e = v.dotProduct(w);
    // This is zero for parallel vectors; the parallel test above works with a tolerance, so the
    // check below still guards the divisions.
    const double denom = a * c - b * b;
    if (denom <= 0.0) return false;
    double s = (b * e - c * d) / denom;
    double t = (a * e - b * d) / denom;
    // Skew lines are rejected here, on the unclamped parameters, before the ends of segments are
    // considered.
    if (evalPoint(s).distanceTo(other.evalPoint(t)) > eps) return false;

    // Bounded entities must reach the point, within the tolerance.
    const double lu = std::sqrt(a), lv = std::sqrt(c);
    if (m_bounded) {
        // Scaling by the length makes the overshoot a distance: with eps 0.01 and length 10, s may
        // reach 1.001 before it is refused, and is then clamped to 1.
        if (s * lu < -eps || (s - 1.0) * lu > eps) return false;
        s = std::clamp(s, 0.0, 1.0);
    }
    if (other.m_bounded) {
        if (t * lv < -eps || (t - 1.0) * lv > eps) return false;
        t = std::clamp(t, 0.0, 1.0);
    }
    const AcGePoint3d p = evalPoint(s), q = other.evalPoint(t);
    // The midpoint shares the remaining gap, so swapping the two entities does not favour either.
    pnt = p + (q - p) / 2.0;
    return true;
}

bool AcGeLinearEnt3d::intersectWith(const AcGePlane& plane, AcGePoint3d& pnt, const AcGeTol& tol) const
{
    if (isDegenerate(tol)) {
        if (!plane.isOn(m_point, tol)) return false;
        pnt = m_point;
        return true;
    }
    const AcGeVector3d n = plane.normal();
    const AcGeVector3d d = direction();
    const double cosine = n.dotProduct(d);
    // An entity parallel to the plane has no single common point, even when it lies in the plane.
    if (std::fabs(cosine) <= tol.equalVector()) return false;
    // Distance to travel along d: a point 3 above the plane with d straight down has cosine -1,
    // giving -3 / -1 = 3.
    double along = -plane.signedDistanceTo(m_point) / cosine;
    if (m_bounded) {
        const double length = m_vector.length();
        if (along < -tol.equalPoint() || along > length + tol.equalPoint()) return false;
        along = std::clamp(along, 0.0, length);
    }
    pnt = m_point + d * along;
    return true;
}

double AcGeLinearEnt3d::paramOf(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    const double lengthSqrd = m_vector.lengthSqrd();
    // A degenerate entity reports 0, so closestPointTo evaluates it at its base point instead of
    // dividing by a tiny length.
    if (isDegenerate(tol) || lengthSqrd == 0.0) return 0.0;
    return (pnt - m_point).dotProduct(m_vector) / lengthSqrd;
}

AcGePoint3d AcGeLinearEnt3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    double param = paramOf(pnt, tol);
    // Only segments are clamped; on an infinite line the foot of the perpendicular is always
    // available.
    if (m_bounded) param = std::clamp(param, 0.0, 1.0);
    return evalPoint(param);
}

double AcGeLinearEnt3d::distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    return closestPointTo(pnt, tol).distanceTo(pnt);
}

bool AcGeLinearEnt3d::isOn(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    return distanceTo(pnt, tol) <= tol.equalPoint();
}
