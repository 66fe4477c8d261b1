#pragma once
// An unbounded plane with a coordinate system: an origin and two axes. A
// plane made from a normal gets the axes of the arbitrary axis rule that the
// drawing format uses for object coordinate systems.

#include "platform/arx/base/AcGePoint3d.h"

class AcGePlane {
public:
    AcGePlane();
    AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal);
    // Spanned by the two axes; the normal is uAxis x vAxis.
    AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);

    static const AcGePlane kXYPlane;
    static const AcGePlane kYZPlane;
    static const AcGePlane kZXPlane;

    AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& normal);
    AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);

    AcGePoint3d pointOnPlane() const { return m_origin; }
    // Unit normal.
    AcGeVector3d normal() const { return m_normal; }
    void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const;

    // Positive on the side the normal points to.
    double signedDistanceTo(const AcGePoint3d& pnt) const;
    double distanceTo(const AcGePoint3d& pnt) const;
    AcGePoint3d closestPointTo(const AcGePoint3d& pnt) const;
    bool isOn(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;

private:
    // Axes known to be orthonormal: lets the plane constants be built at compile time.
    constexpr AcGePlane(const AcGeVector3d& u, const AcGeVector3d& v, const AcGeVector3d& n)
        : m_uAxis(u), m_vAxis(v), m_normal(n)
    {
    }

    AcGePoint3d m_origin;
    AcGeVector3d m_uAxis;
    AcGeVector3d m_vAxis;
    AcGeVector3d m_normal;
};

inline const AcGePlane AcGePlane::kXYPlane(AcGeVector3d(1.0, 0.0, 0.0), AcGeVector3d(0.0, 1.0, 0.0), AcGeVector3d(0.0, 0.0, 1.0));
inline const AcGePlane AcGePlane::kYZPlane(AcGeVector3d(0.0, 1.0, 0.0), AcGeVector3d(0.0, 0.0, 1.0), AcGeVector3d(1.0, 0.0, 0.0));
inline const AcGePlane AcGePlane::kZXPlane(AcGeVector3d(0.0, 0.0, 1.0), AcGeVector3d(1.0, 0.0, 0.0), AcGeVector3d(0.0, 1.0, 0.0));
