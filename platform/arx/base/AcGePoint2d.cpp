/*
 * Moves and compares 2D points and lifts them onto a plane in space. Rotation and scaling work on
 * the offset from the centre, then add the centre back.
 */
#include "platform/arx/base/AcGePoint2d.h"

#include "platform/arx/base/AcGePlane.h"
#include "platform/arx/base/AcGePoint3d.h"

AcGePoint2d& AcGePoint2d::rotateBy(double angle, const AcGePoint2d& center)
{
    *this = center + (*this - center).rotateBy(angle);
    return *this;
}

AcGePoint2d& AcGePoint2d::scaleBy(double factor, const AcGePoint2d& center)
{
    *this = center + (*this - center) * factor;
    return *this;
}

bool AcGePoint2d::isEqualTo(const AcGePoint2d& p, const AcGeTol& tol) const
{
    return distanceTo(p) <= tol.equalPoint();
}

AcGePoint3d AcGePoint2d::convert3d(const AcGePlane& plane) const
{
    AcGePoint3d origin;
    AcGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    // The axes are used unnormalised, so their lengths scale x and y.
    return origin + u * x + v * y;
}
