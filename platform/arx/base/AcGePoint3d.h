#pragma once
// A position in space.

#include "platform/arx/base/AcGeVector3d.h"

class AcGeMatrix3d;
class AcGePlane;
class AcGePoint2d;

class AcGePoint3d {
public:
    constexpr AcGePoint3d() = default;
    constexpr AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    // The point with the given coordinates in the plane's coordinate system.
    AcGePoint3d(const AcGePlane& plane, const AcGePoint2d& pnt);

    static const AcGePoint3d kOrigin;

    AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    AcGePoint3d& operator+=(const AcGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
    AcGePoint3d& operator-=(const AcGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    AcGePoint3d operator*(double s) const { return {x * s, y * s, z * s}; }
    AcGePoint3d operator/(double s) const { return {x / s, y / s, z / s}; }
    friend AcGePoint3d operator*(double s, const AcGePoint3d& p) { return p * s; }
    // Defined in AcGeMatrix3d.h.
    friend inline AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p);

    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    AcGePoint3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
    AcGeVector3d asVector() const { return {x, y, z}; }

    double distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }
    // Defined in AcGeMatrix3d.h.
    inline AcGePoint3d& transformBy(const AcGeMatrix3d& m);
    // Right-hand rotation about the axis through center.
    AcGePoint3d& rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& center = kOrigin);
    AcGePoint3d& scaleBy(double factor, const AcGePoint3d& center = kOrigin);
    AcGePoint3d& mirror(const AcGePlane& plane);

    bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const
    {
        return distanceTo(p) <= tol.equalPoint();
    }
    // Equal within the global tolerance, as the geometry library compares points.
    bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }

    // The point's coordinates in the plane's coordinate system, after
    // projecting it onto the plane along the normal.
    AcGePoint2d convert2d(const AcGePlane& plane) const;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);
