/*
 * Keeps a plane as an origin, two axes and a unit normal, and measures points against it. Both set
 * functions derive the normal first-hand, and distance, projection and the on-plane test all go
 * through signedDistanceTo, which relies on that unit length.
 */
#include "platform/arx/base/AcGePlane.h"

#include <cmath>

AcGePlane::AcGePlane() : AcGePlane(AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis)
{
}

AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal)
{
    set(origin, normal);
}

AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis)
{
    set(origin, uAxis, vAxis);
}

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& normal)
{
    m_origin = origin;
    m_normal = normal.normal();
    m_uAxis = m_normal.perpVector();
    // The order normal x uAxis makes the system right-handed: (0, 0, 1) x (1, 0, 0) gives (0, 1,
    // 0).
    m_vAxis = m_normal.crossProduct(m_uAxis).normal();
    return *this;
}

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis)
{
    m_origin = origin;
    m_uAxis = uAxis;
    m_vAxis = vAxis;
    // The axes keep their given lengths and angle; only the normal is made unit. Axes (2, 0, 0)
    // and (0, 3, 0) give (0, 0, 6), stored as (0, 0, 1).
    m_normal = uAxis.crossProduct(vAxis).normal();
    return *this;
}

void AcGePlane::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const
{
    origin = m_origin;
    axis1 = m_uAxis;
    axis2 = m_vAxis;
}

double AcGePlane::signedDistanceTo(const AcGePoint3d& pnt) const
{
    return (pnt - m_origin).dotProduct(m_normal);
}

double AcGePlane::distanceTo(const AcGePoint3d& pnt) const
{
    return std::fabs(signedDistanceTo(pnt));
}

AcGePoint3d AcGePlane::closestPointTo(const AcGePoint3d& pnt) const
{
    // For the plane z = 5 facing up, z = 3 has distance -2, and 3 - (-2) gives 5.
    return pnt - m_normal * signedDistanceTo(pnt);
}

bool AcGePlane::isOn(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    return distanceTo(pnt) <= tol.equalPoint();
}
