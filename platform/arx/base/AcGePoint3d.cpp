/*
 * Rotates, scales and mirrors 3D points and converts them to and from plane coordinates, using the
 * offset from a centre or plane origin.
 */
#include "platform/arx/base/AcGePoint3d.h"

#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/arx/base/AcGePlane.h"
#include "platform/arx/base/AcGePoint2d.h"

AcGePoint3d::AcGePoint3d(const AcGePlane& plane, const AcGePoint2d& pnt)
{
    *this = pnt.convert3d(plane);
}

AcGePoint3d& AcGePoint3d::rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& center)
{
    AcGeVector3d offset = *this - center;
    *this = center + offset.rotateBy(angle, axis);
    return *this;
}

AcGePoint3d& AcGePoint3d::scaleBy(double factor, const AcGePoint3d& center)
{
    *this = center + (*this - center) * factor;
    return *this;
}

AcGePoint3d& AcGePoint3d::mirror(const AcGePlane& plane)
{
    const AcGeVector3d n = plane.normal();
    *this = *this - n * (2.0 * (*this - plane.pointOnPlane()).dotProduct(n));
    return *this;
}

AcGePoint2d AcGePoint3d::convert2d(const AcGePlane& plane) const
{
    const AcGeVector2d v = (*this - plane.pointOnPlane()).convert2d(plane);
    return {v.x, v.y};
}
