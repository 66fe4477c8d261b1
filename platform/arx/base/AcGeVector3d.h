#pragma once
// A direction or displacement in space.

#include "platform/arx/base/AcGeContext.h"

#include <cmath>

class AcGeMatrix3d;
class AcGePlane;
class AcGeVector2d;

class AcGeVector3d {
public:
    constexpr AcGeVector3d() = default;
    constexpr AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    static const AcGeVector3d kIdentity; // the zero vector
    static const AcGeVector3d kXAxis;
    static const AcGeVector3d kYAxis;
    static const AcGeVector3d kZAxis;

    AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-() const { return {-x, -y, -z}; }
    AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    AcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
    AcGeVector3d& operator+=(const AcGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
    AcGeVector3d& operator-=(const AcGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    AcGeVector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
    AcGeVector3d& operator/=(double s) { x /= s; y /= s; z /= s; return *this; }
    friend AcGeVector3d operator*(double s, const AcGeVector3d& v) { return v * s; }
    // The matrix applied to the vector (its translation part has no effect).
    // Defined in AcGeMatrix3d.h.
    friend inline AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v);

    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    AcGeVector3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }

    // The small operations are inline: the drawing code calls them for
    // every entity it transforms or compares.
    double length() const { return std::sqrt(lengthSqrd()); }
    double lengthSqrd() const { return x * x + y * y + z * z; }
    double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    AcGeVector3d crossProduct(const AcGeVector3d& v) const
    {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    // Unit vector; a vector not longer than tol.equalVector() stays as it is.
    AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const
    {
        const double len = length();
        if (len <= tol.equalVector()) return *this;
        return {x / len, y / len, z / len};
    }
    AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol)
    {
        *this = normal(tol);
        return *this;
    }
    // A unit vector perpendicular to this one: the x axis that the arbitrary
    // axis rule of the drawing format gives a plane with this normal.
    AcGeVector3d perpVector() const;

    // Unsigned angle between the two vectors, in [0, pi].
    double angleTo(const AcGeVector3d& v) const;
    // Angle from this vector to v, counter-clockwise seen from the tip of
    // refVec (right-hand rule about refVec), in [0, 2pi).
    double angleTo(const AcGeVector3d& v, const AcGeVector3d& refVec) const;

    // Right-hand rotation about axis.
    AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);
    // Defined in AcGeMatrix3d.h.
    inline AcGeVector3d& transformBy(const AcGeMatrix3d& m);

    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const { return length() <= tol.equalVector(); }
    bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
    // Parallel or anti-parallel; a zero-length vector is parallel to nothing.
    bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    // A zero-length vector is perpendicular to nothing.
    bool isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector3d& v) const { return !isEqualTo(v); }

    // The vector in the plane's coordinates (its part along the normal dropped).
    AcGeVector2d convert2d(const AcGePlane& plane) const;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
inline const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
inline const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
inline const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);
