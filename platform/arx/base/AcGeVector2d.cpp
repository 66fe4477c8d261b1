/*
 * Measures, turns and compares 2D vectors. The parallel and perpendicular tests scale both vectors
 * to unit length first, so the tolerance bounds the sine or cosine of their angle whatever the
 * lengths. isEqualTo takes the raw difference, so there the lengths count.
 */
#include "platform/arx/base/AcGeVector2d.h"

#include "platform/arx/base/AcGePlane.h"
#include "platform/arx/base/AcGeVector3d.h"

#include <cmath>
#include <numbers>

double AcGeVector2d::length() const
{
    return std::hypot(x, y);
}

AcGeVector2d AcGeVector2d::normal(const AcGeTol& tol) const
{
    const double len = length();
    if (len <= tol.equalVector()) return *this;
    return {x / len, y / len};
}

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol)
{
    *this = normal(tol);
    return *this;
}

double AcGeVector2d::angle() const
{
    const double a = std::atan2(y, x);
    // atan2 goes negative below the x axis: (0, -1) gives -pi/2, shifted here to 3pi/2.
    return a < 0.0 ? a + 2.0 * std::numbers::pi : a;
}

double AcGeVector2d::angleTo(const AcGeVector2d& v) const
{
    return std::atan2(std::fabs(crossProduct(v)), dotProduct(v));
}

AcGeVector2d& AcGeVector2d::rotateBy(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return set(c * x - s * y, s * x + c * y);
}

bool AcGeVector2d::isZeroLength(const AcGeTol& tol) const
{
    return length() <= tol.equalVector();
}

bool AcGeVector2d::isParallelTo(const AcGeVector2d& v, const AcGeTol& tol) const
{
    // normal() leaves a zero-length vector unscaled, and its tiny cross product would pass as
    // parallel.
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    return std::fabs(normal(tol).crossProduct(v.normal(tol))) <= tol.equalVector();
}

bool AcGeVector2d::isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol) const
{
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}

bool AcGeVector2d::isEqualTo(const AcGeVector2d& v, const AcGeTol& tol) const
{
    return (*this - v).length() <= tol.equalVector();
}

AcGeVector3d AcGeVector2d::convert3d(const AcGePlane& plane) const
{
    AcGePoint3d origin;
    AcGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    // A displacement has no position, so the plane's origin is left out.
    return u * x + v * y;
}
