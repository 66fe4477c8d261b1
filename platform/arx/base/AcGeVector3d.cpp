/*
 * Computes angles, rotations, tolerance tests and plane coordinates for 3D vectors. The direction
 * tests first turn away zero-length vectors, then compare unit vectors, so length plays no part.
 * rotateBy and perpVector also rely on normal(), which leaves a vector within tolerance of zero
 * unscaled.
 */
#include "platform/arx/base/AcGeVector3d.h"

#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/arx/base/AcGePlane.h"
#include "platform/arx/base/AcGeVector2d.h"

#include <cmath>
#include <numbers>

AcGeVector3d AcGeVector3d::perpVector() const
{
    const AcGeVector3d n = normal();
    // Near the z axis the world y axis gives the x axis, elsewhere the world z axis.
    constexpr double limit = 1.0 / 64.0;
    const AcGeVector3d helper = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? kYAxis : kZAxis;
    // For the z axis this is y cross z, the x axis; a zero vector yields zero.
    return helper.crossProduct(n).normal();
}

double AcGeVector3d::angleTo(const AcGeVector3d& v) const
{
    return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& refVec) const
{
    const AcGeVector3d cross = crossProduct(v);
    const double angle = std::atan2(cross.length(), dotProduct(v));
    // The cross product points against refVec when the turn is clockwise about it: from x to y
    // about -z gives 2pi - pi/2 = 3pi/2.
    if (cross.dotProduct(refVec) < 0.0) return 2.0 * std::numbers::pi - angle;
    return angle;
}

AcGeVector3d& AcGeVector3d::rotateBy(double angle, const AcGeVector3d& axis)
{
    // Rodrigues' formula about the unit axis.
    const AcGeVector3d k = axis.normal();
    // A zero-length axis gives no direction, so the vector stays unchanged.
    if (k.isZeroLength()) return *this;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    *this = *this * c + k.crossProduct(*this) * s + k * (k.dotProduct(*this) * (1.0 - c));
    return *this;
}

bool AcGeVector3d::isUnitLength(const AcGeTol& tol) const
{
    return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    return normal(tol).crossProduct(v.normal(tol)).length() <= tol.equalVector();
}

bool AcGeVector3d::isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    // Opposite unit vectors differ by 2, so they fail here though isParallelTo accepts them.
    return (normal(tol) - v.normal(tol)).length() <= tol.equalVector();
}

bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}

bool AcGeVector3d::isEqualTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
    return (*this - v).length() <= tol.equalVector();
}

AcGeVector2d AcGeVector3d::convert2d(const AcGePlane& plane) const
{
    AcGePoint3d origin;
    AcGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    // Solve for the plane coordinates; the axes need not be perpendicular.
    const double uu = u.dotProduct(u), uv = u.dotProduct(v), vv = v.dotProduct(v);
    // With axes (1, 0, 0) and (1, 1, 0), the vector (3, 2, 0) has du 3, dv 5 and det 1, giving (1,
    // 2).
    const double du = dotProduct(u), dv = dotProduct(v);
    const double det = uu * vv - uv * uv;
    // Parallel or zero axes have no unique solution; the result is then the zero vector.
    if (det == 0.0) return {};
    return {(du * vv - dv * uv) / det, (dv * uu - du * uv) / det};
}
