/*
 * Represents arcs by a frame (centre, unit normal, in-plane reference vector) with a start angle
 * and a sweep. Every constructor but the default passes through the six-argument set, as does the
 * three-point set, so that is where the frame is made orthogonal and the sweep brought into 0 to
 * 2pi. evalPoint and paramOf convert between angles and points, and closestPointTo builds on both.
 */
#include "platform/arx/base/AcGeCircArc3d.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// fmod keeps the sign of its argument, so negative remainders are lifted by one turn: -pi/2
// becomes 3pi/2.
double normalizedAngle(double a)
{
    a = std::fmod(a, kTwoPi);
    return a < 0.0 ? a + kTwoPi : a;
}

} // namespace

AcGeCircArc3d::AcGeCircArc3d()
    : m_normal(AcGeVector3d::kZAxis), m_refVec(AcGeVector3d::kXAxis), m_radius(1.0), m_startAng(0.0), m_sweep(kTwoPi)
{
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : AcGeCircArc3d()
{
    set(center, normal, normal.perpVector(), radius, 0.0, kTwoPi);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                             double radius, double startAngle, double endAngle)
    : AcGeCircArc3d()
{
    set(center, normal, refVec, radius, startAngle, endAngle);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                                  double radius, double startAngle, double endAngle)
{
    m_center = center;
    m_normal = normal.normal();
    // Keep the reference vector in the arc's plane.
    const AcGeVector3d inPlane = refVec - m_normal * refVec.dotProduct(m_normal);
    // A reference vector along the normal leaves nothing in the plane, so a perpendicular one is
    // chosen instead.
    m_refVec = inPlane.isZeroLength() ? m_normal.perpVector() : inPlane.normal();
    m_radius = std::fabs(radius);
    m_startAng = startAngle;
    const double span = endAngle - startAngle;
    // Equal angles give an arc of no length, while a whole number of turns gives the full circle,
    // which normalizedAngle would reduce to 0. Other spans wrap: 350 to 10 degrees is -340, a
    // sweep of 20.
    if (span == 0.0)
        m_sweep = 0.0;
    else if (std::fabs(span) >= kTwoPi && std::fmod(std::fabs(span), kTwoPi) == 0.0)
        m_sweep = kTwoPi;
    else
        m_sweep = normalizedAngle(span);
    return *this;
}

bool AcGeCircArc3d::set(const AcGePoint3d& start, const AcGePoint3d& pnt, const AcGePoint3d& end, const AcGeTol& tol)
{
    // The centre is where the perpendicular bisectors of the two chords meet.
    const AcGeVector3d a = pnt - start, b = end - start;
    // Taking the normal from this product makes the arc run counter-clockwise from start through
    // pnt to end.
    const AcGeVector3d n = a.crossProduct(b);
    if (a.length() <= tol.equalPoint() || b.length() <= tol.equalPoint() || (end - pnt).length() <= tol.equalPoint())
        return false;
    if (n.length() <= tol.equalVector() * a.length() * b.length()) return false;
    // For (1,0), (0,1), (-1,0) this gives (-1,0), so the centre is the origin, the radius 1 and
    // the end angle pi.
    const AcGeVector3d toCenter =
        (n.crossProduct(a) * b.lengthSqrd() + b.crossProduct(n) * a.lengthSqrd()) / (2.0 * n.lengthSqrd());
    const AcGePoint3d c = start + toCenter;
    const AcGeVector3d normal = n.normal();
    const AcGeVector3d ref = (start - c).normal();
    const AcGeVector3d ortho = normal.crossProduct(ref);
    const AcGeVector3d e = end - c;
    const double endAngle = normalizedAngle(std::atan2(e.dotProduct(ortho), e.dotProduct(ref)));
    set(c, normal, ref, toCenter.length(), 0.0, endAngle);
    return true;
}

bool AcGeCircArc3d::isClosed(const AcGeTol& tol) const
{
    return std::fabs(m_sweep - kTwoPi) <= tol.equalVector();
}

AcGePoint3d AcGeCircArc3d::evalPoint(double param) const
{
    const AcGeVector3d ortho = m_normal.crossProduct(m_refVec);
    return m_center + (m_refVec * std::cos(param) + ortho * std::sin(param)) * m_radius;
}

double AcGeCircArc3d::paramOf(const AcGePoint3d& pnt) const
{
    const AcGeVector3d v = pnt - m_center;
    const AcGeVector3d ortho = m_normal.crossProduct(m_refVec);
    const double angle = std::atan2(v.dotProduct(ortho), v.dotProduct(m_refVec));
    // The result can exceed 2pi: with a start of 350 degrees, a point at 10 degrees gets 370.
    return m_startAng + normalizedAngle(angle - m_startAng);
}

AcGePoint3d AcGeCircArc3d::closestPointTo(const AcGePoint3d& pnt) const
{
    const AcGeVector3d v = pnt - m_center;
    const AcGeVector3d inPlane = v - m_normal * v.dotProduct(m_normal);
    if (inPlane.isZeroLength()) return startPoint(); // every point of the arc is as near
    const double param = paramOf(pnt);
    // Inside the sweep the point straight out from the centre is nearest; outside it, one of the
    // two ends is.
    if (param - m_startAng <= m_sweep) return evalPoint(param);
    const AcGePoint3d s = startPoint(), e = endPoint();
    return s.distanceTo(pnt) <= e.distanceTo(pnt) ? s : e;
}

bool AcGeCircArc3d::isOn(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    return distanceTo(pnt) <= tol.equalPoint();
}
