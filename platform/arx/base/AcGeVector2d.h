#pragma once
// A direction or displacement in the plane.

#include "platform/arx/base/AcGeContext.h"

class AcGeVector3d;
class AcGePlane;

class AcGeVector2d {
public:
    constexpr AcGeVector2d() = default;
    constexpr AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}

    static const AcGeVector2d kIdentity; // the zero vector
    static const AcGeVector2d kXAxis;
    static const AcGeVector2d kYAxis;

    AcGeVector2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    AcGeVector2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    AcGeVector2d operator-() const { return {-x, -y}; }
    AcGeVector2d operator*(double s) const { return {x * s, y * s}; }
    AcGeVector2d operator/(double s) const { return {x / s, y / s}; }
    AcGeVector2d& operator+=(const AcGeVector2d& v) { x += v.x; y += v.y; return *this; }
    AcGeVector2d& operator-=(const AcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
    AcGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
    AcGeVector2d& operator/=(double s) { x /= s; y /= s; return *this; }
    friend AcGeVector2d operator*(double s, const AcGeVector2d& v) { return v * s; }

    double operator[](int i) const { return i == 0 ? x : y; }
    double& operator[](int i) { return i == 0 ? x : y; }
    AcGeVector2d& set(double xx, double yy) { x = xx; y = yy; return *this; }

    double length() const;
    double lengthSqrd() const { return x * x + y * y; }
    double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
    // The z component of the 3D cross product: positive when v lies counter-clockwise.
    double crossProduct(const AcGeVector2d& v) const { return x * v.y - y * v.x; }
    // Unit vector; a vector not longer than tol.equalVector() stays as it is.
    AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol);
    // Angle from the x axis, counter-clockwise, in [0, 2pi).
    double angle() const;
    // Unsigned angle between the two vectors, in [0, pi].
    double angleTo(const AcGeVector2d& v) const;
    AcGeVector2d& rotateBy(double angle);

    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isEqualTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool operator==(const AcGeVector2d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector2d& v) const { return !isEqualTo(v); }

    // The vector in 3D, taken as plane coordinates along the plane's axes.
    AcGeVector3d convert3d(const AcGePlane& plane) const;

    double x = 0.0;
    double y = 0.0;
};

inline const AcGeVector2d AcGeVector2d::kIdentity(0.0, 0.0);
inline const AcGeVector2d AcGeVector2d::kXAxis(1.0, 0.0);
inline const AcGeVector2d AcGeVector2d::kYAxis(0.0, 1.0);
