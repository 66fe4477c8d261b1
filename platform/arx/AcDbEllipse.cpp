/*
 * Keeps an ellipse or elliptical arc as a parametric curve and answers curve queries, transforms
 * and DXF exchange from it. The stored start and end are parameters, not angles, and queries take
 * the arc as running from m_start over sweep(), so a stored end below the start is allowed. Points
 * come from getPointAtParam, and lengths from integrating getFirstDeriv. The minor axis is derived
 * from normal, major axis and ratio, so code that changes these must read it first.
 */
#include "platform/arx/AcDbEllipse.h"

#include "platform/arx/ArxEntityGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ACRX_HVAC_DXF_MEMBERS(AcDbEllipse, AcDbCurve, u"ELLIPSE")

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

AcDbEllipse::AcDbEllipse() = default;

// A constructor returns no status, so input that set refuses leaves the member defaults: a whole
// circle of radius 1.
AcDbEllipse::AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                         double radiusRatio, double startAngle, double endAngle)
{
    set(center, unitNormal, majorAxis, radiusRatio, startAngle, endAngle);
}

AcDbEllipse::~AcDbEllipse() = default;

Acad::ErrorStatus AcDbEllipse::set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                                   const AcGeVector3d& majorAxis, double radiusRatio, double startAngle,
                                   double endAngle)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Written as a negated range so that a NaN ratio is refused too.
    if (!(radiusRatio > 0.0 && radiusRatio <= 1.0) || unitNormal.isZeroLength() || majorAxis.isZeroLength())
        return Acad::eInvalidInput;
    const AcGeVector3d n = unitNormal.normal();
    if (std::fabs(n.dotProduct(majorAxis.normal())) > 1e-9) return Acad::eInvalidInput;
    m_center = center;
    m_normal = n;
    m_major = majorAxis;
    m_ratio = radiusRatio;
    // The ratio has to be stored before this, because paramAtAngle reads m_ratio.
    m_start = paramAtAngle(startAngle);
    m_end = paramAtAngle(endAngle);
    // paramAtAngle can fold a full turn away: -90 to 270 degrees gives -pi/2 for both ends, so the
    // end is put one turn after the start.
    if (std::fabs(endAngle - startAngle - kTwoPi) < 1e-12) m_end = m_start + kTwoPi;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setCenter(const AcGePoint3d& center)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_center = center;
    return Acad::eOk;
}

AcGeVector3d AcDbEllipse::minorAxis() const { return m_normal.crossProduct(m_major) * m_ratio; }

Acad::ErrorStatus AcDbEllipse::setRadiusRatio(double ratio)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (!(ratio > 0.0 && ratio <= 1.0)) return Acad::eInvalidInput;
    m_ratio = ratio;
    return Acad::eOk;
}

// With ratio 0.5, 45 degrees gives atan2(0.707, 0.354), about 63.4 degrees. atan2 answers within
// -pi to pi, so 270 degrees comes back as -pi/2.
double AcDbEllipse::paramAtAngle(double angle) const
{
    // The point at the angle lies on the ray; its parameter follows from
    // tan t = tan(angle) / ratio.
    return std::atan2(std::sin(angle), m_ratio * std::cos(angle)) + (angle >= kTwoPi ? kTwoPi : 0.0);
}

double AcDbEllipse::angleAtParam(double param) const
{
    return std::atan2(m_ratio * std::sin(param), std::cos(param));
}

double AcDbEllipse::startAngle() const { return arxNormalizeAngle(angleAtParam(m_start)); }
double AcDbEllipse::endAngle() const { return arxNormalizeAngle(angleAtParam(m_end)); }

Acad::ErrorStatus AcDbEllipse::setStartAngle(double angle) { return setStartParam(paramAtAngle(angle)); }
Acad::ErrorStatus AcDbEllipse::setEndAngle(double angle) { return setEndParam(paramAtAngle(angle)); }

Acad::ErrorStatus AcDbEllipse::setStartParam(double param)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_start = param;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setEndParam(double param)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_end = param;
    return Acad::eOk;
}

// A difference of a full turn or more, in either direction, counts as whole, and so do equal ends.
// Otherwise it is normalised: start 5 and end 1 differ by -4, giving about 2.28.
double AcDbEllipse::sweep() const
{
    if (std::fabs(m_end - m_start) >= kTwoPi - 1e-12) return kTwoPi;
    const double s = arxNormalizeAngle(m_end - m_start);
    return s == 0.0 ? kTwoPi : s;
}

bool AcDbEllipse::isClosed() const { return std::fabs(sweep() - kTwoPi) < 1e-12; }

Acad::ErrorStatus AcDbEllipse::getStartParam(double& param) const
{
    param = m_start;
    return Acad::eOk;
}

// Gives the start plus the sweep rather than m_end, so the range ascends: a start of 5 and a
// stored end of 1 answer about 7.28.
Acad::ErrorStatus AcDbEllipse::getEndParam(double& param) const
{
    param = m_start + sweep();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getPointAtParam(double param, AcGePoint3d& point) const
{
    point = m_center + m_major * std::cos(param) + minorAxis() * std::sin(param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    const AcGeVector3d d = point - m_center;
    const double a = m_major.length();
    const double b = a * m_ratio;
    if (a == 0.0) return Acad::eDegenerateGeometry;
    const double t = std::atan2(d.dotProduct(minorAxis()) / (b * b), d.dotProduct(m_major) / (a * a));
    AcGePoint3d on;
    getPointAtParam(t, on);
    // A point off the curve also yields a t, so the point is computed back and compared.
    if (!on.isEqualTo(point)) return Acad::eInvalidInput;
    double rel = arxNormalizeAngle(t - m_start);
    if (rel > sweep() + 1e-12) return Acad::eInvalidInput;
    param = m_start + rel;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    firstDeriv = m_major * -std::sin(param) + minorAxis() * std::cos(param);
    return Acad::eOk;
}

namespace {

// Arc length of the ellipse between two parameters (Simpson's rule).
double arcLength(const AcDbEllipse& e, double from, double to)
{
    // Simpson's rule needs an even number of intervals. The weights add up to 2 + 256 * 4 + 255 *
    // 2 = 1536, three times n, so a constant speed r gives r * (to - from).
    const int n = 512;
    const double h = (to - from) / n;
    auto speed = [&](double t) {
        AcGeVector3d d;
        e.getFirstDeriv(t, d);
        return d.length();
    };
    double sum = speed(from) + speed(to);
    for (int i = 1; i < n; ++i) sum += speed(from + i * h) * (i % 2 ? 4.0 : 2.0);
    return sum * h / 3.0;
}

} // namespace

// Parameters are not folded by full turns: for an arc from 5 to 7.28, parameter 1 is refused
// although its point is the arc's end.
Acad::ErrorStatus AcDbEllipse::getDistAtParam(double param, double& dist) const
{
    if (param < m_start - 1e-12 || param > m_start + sweep() + 1e-12) return Acad::eInvalidInput;
    dist = arcLength(*this, m_start, param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getParamAtDist(double dist, double& param) const
{
    const double total = arcLength(*this, m_start, m_start + sweep());
    if (dist < 0.0 || dist > total + AcGeContext::gTol.equalPoint()) return Acad::eInvalidInput;
    double lo = m_start, hi = m_start + sweep();
    // Bisection works because the length grows with the parameter; each of the 60 halvings
    // integrates afresh from the start.
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        if (arcLength(*this, m_start, mid) < dist) lo = mid;
        else hi = mid;
    }
    param = (lo + hi) / 2;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getClosestPointTo(const AcGePoint3d& givenPnt, AcGePoint3d& pointOnCurve,
                                                 bool extend) const
{
    const double from = extend ? 0.0 : m_start;
    const double span = extend ? kTwoPi : sweep();
    double best = from, bestDist = -1.0;
    const int samples = 360;
    // The distance to an ellipse can have several local minima, so samples that include both ends
    // first find the neighbourhood for a search that follows one minimum.
    for (int i = 0; i <= samples; ++i) {
        const double t = from + span * i / samples;
        AcGePoint3d p;
        getPointAtParam(t, p);
        const double d = p.distanceTo(givenPnt);
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = t;
        }
    }
    // Refine by golden-section search around the best sample.
    double lo = std::max(from, best - span / samples), hi = std::min(from + span, best + span / samples);
    // Each round keeps 0.618 of the interval, whose bounds were clamped so that the result stays
    // on the arc.
    for (int i = 0; i < 80; ++i) {
        const double m1 = lo + (hi - lo) * 0.382, m2 = lo + (hi - lo) * 0.618;
        AcGePoint3d p1, p2;
        getPointAtParam(m1, p1);
        getPointAtParam(m2, p2);
        if (p1.distanceTo(givenPnt) < p2.distanceTo(givenPnt)) hi = m2;
        else lo = m1;
    }
    getPointAtParam((lo + hi) / 2, pointOnCurve);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getArea(double& area) const
{
    const double a = m_major.length();
    if (isClosed()) {
        area = std::numbers::pi * a * a * m_ratio;
        return Acad::eOk;
    }
    // Sector between the parameters, less the triangle to the chord.
    const double b = a * m_ratio;
    const double s = sweep();
    // Beyond a half turn the sine is negative and the triangle is added. For a = 2, b = 1 and a
    // quarter sweep this gives 1.571 - 1 = 0.571.
    area = 0.5 * a * b * (s - std::sin(s));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::transformBy(const AcGeMatrix3d& xform)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // The images of the two axes are conjugate semi-diameters u, v of the new
    // ellipse; its principal axes lie at the parameter shift t0.
    const AcGeVector3d u = xform * m_major, v = xform * minorAxis();
    // Taking the normal from the transformed axes makes it follow a mirror, so normal x major
    // still points along the new minor axis. On a zero product no member has changed yet.
    AcGeVector3d n = u.crossProduct(v);
    if (n.isZeroLength()) return Acad::eDegenerateGeometry;
    n.normalize();
    // The length of u cos t + v sin t is extreme where tan 2t = 2 u.v / (u.u - v.v). A unit circle
    // stretched by 3 in y gives u = (1,0,0), v = (0,3,0), t0 = pi/2, major (0,3,0) and ratio 1/3.
    double t0 = 0.5 * std::atan2(2.0 * u.dotProduct(v), u.lengthSqrd() - v.lengthSqrd());
    AcGeVector3d major = u * std::cos(t0) + v * std::sin(t0);
    AcGeVector3d minor = u * -std::sin(t0) + v * std::cos(t0);
    if (minor.length() > major.length()) {
        t0 += std::numbers::pi / 2;
        major = u * std::cos(t0) + v * std::sin(t0);
        minor = u * -std::sin(t0) + v * std::cos(t0);
    }
    m_center.transformBy(xform);
    m_normal = n;
    m_major = major;
    m_ratio = major.length() > 0 ? std::min(1.0, minor.length() / major.length()) : 1.0;
    // Parameters in the new axes: t' = t - t0 (the new minor axis is
    // normal x major by construction of n).
    const double s = sweep();
    m_start = arxNormalizeAngle(m_start - t0);
    m_end = s >= kTwoPi ? m_start + kTwoPi : arxNormalizeAngle(m_start + s);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getGeomExtents(AcDbExtents& extents) const
{
    extents = AcDbExtents();
    AcGePoint3d p;
    getPointAtParam(m_start, p);
    extents.addPoint(p);
    getPointAtParam(m_start + sweep(), p);
    extents.addPoint(p);
    const AcGeVector3d mn = minorAxis();
    // Each coordinate is centre + a cos t + b sin t, extreme at atan2(b, a) and half a turn later.
    // A unit quarter circle from 0 takes x at 0 but not at pi.
    for (int axis = 0; axis < 3; ++axis) {
        const double a = m_major[axis], b = mn[axis];
        if (a == 0.0 && b == 0.0) continue;
        const double t = std::atan2(b, a);
        for (const double cand : {t, t + std::numbers::pi}) {
            const double rel = arxNormalizeAngle(cand - m_start);
            if (rel <= sweep() + 1e-12) {
                getPointAtParam(m_start + rel, p);
                extents.addPoint(p);
            }
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbEntity::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbEllipse");
    filer->writePoint3d(10, m_center);
    filer->writeVector3d(11, m_major);
    filer->writeVector3d(210, m_normal);
    filer->writeReal(40, m_ratio);
    filer->writeReal(41, m_start);
    filer->writeReal(42, m_end);
    return Acad::eOk;
}

// Each group sets one number, so their order does not matter, and an absent group leaves its
// member as it was.
bool AcDbEllipse::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    switch (item.code) {
    case 10: m_center.x = filer->realOf(item); return true;
    case 20: m_center.y = filer->realOf(item); return true;
    case 30: m_center.z = filer->realOf(item); return true;
    case 11: m_major.x = filer->realOf(item); return true;
    case 21: m_major.y = filer->realOf(item); return true;
    case 31: m_major.z = filer->realOf(item); return true;
    case 210: m_normal.x = filer->realOf(item); return true;
    case 220: m_normal.y = filer->realOf(item); return true;
    case 230: m_normal.z = filer->realOf(item); return true;
    case 40: m_ratio = filer->realOf(item); return true;
    case 41: m_start = filer->realOf(item); return true;
    case 42: m_end = filer->realOf(item); return true;
    default: return AcDbEntity::dxfInItem(filer, item, subclass);
    }
}

// The swap waits for the end of reading because it needs ratio, axes and parameters together. An
// infinite ratio is left alone, as its reciprocal would be 0.
void AcDbEllipse::dxfInDone(AcDbDxfFiler* filer)
{
    if (m_ratio > 1.0 && std::isfinite(m_ratio)) {
        // The minor axis becomes the major one; a point of parameter t lies
        // at t - pi/2 on the swapped ellipse. The sweep stays, a whole
        // ellipse stays whole.
        const AcGeVector3d minor = minorAxis();
        // The minor axis was read before these members change. Major (1,0,0) with ratio 2 and
        // normal Z has minor (0,2,0), which becomes the major axis with ratio 0.5.
        m_major = minor;
        m_ratio = 1.0 / m_ratio;
        const double sweep = m_end - m_start;
        if (std::fabs(sweep - kTwoPi) < 1e-12) {
            m_start = 0.0;
            m_end = kTwoPi;
        } else {
            m_start = arxNormalizeAngle(m_start - std::numbers::pi / 2);
            m_end = m_start + sweep;
        }
    }
    AcDbCurve::dxfInDone(filer);
}

bool AcDbEllipse::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDbEllipse" || AcDbEntity::isOwnSubclassMarker(marker);
}
