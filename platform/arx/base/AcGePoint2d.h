/*
 * A small value type for 2D positions that keeps points and vectors apart: the difference of two
 * points is a vector, and a point moved by a vector is a point.
 */
#pragma once
// A position in the plane (lightweight polyline vertices, plane coordinates).

#include "platform/arx/base/AcGeVector2d.h"

// A declaration is enough for the signature of convert3d; code that calls it needs the full
// AcGePoint3d type.
class AcGePoint3d;
class AcGePlane;

class AcGePoint2d {
public:
    constexpr AcGePoint2d() = default;
    constexpr AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}

    static const AcGePoint2d kOrigin;

    AcGePoint2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    AcGePoint2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
    AcGePoint2d& operator+=(const AcGeVector2d& v) { x += v.x; y += v.y; return *this; }
    AcGePoint2d& operator-=(const AcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
    // Scales the coordinates themselves, that is, about the origin; scaleBy takes another centre.
    AcGePoint2d operator*(double s) const { return {x * s, y * s}; }
    friend AcGePoint2d operator*(double s, const AcGePoint2d& p) { return p * s; }

    // Index 0 is x and any other index is y; there is no range check.
    double operator[](int i) const { return i == 0 ? x : y; }
    double& operator[](int i) { return i == 0 ? x : y; }
    AcGePoint2d& set(double xx, double yy) { x = xx; y = yy; return *this; }
    AcGeVector2d asVector() const { return {x, y}; }

    double distanceTo(const AcGePoint2d& p) const { return (*this - p).length(); }
    // Counter-clockwise about center.
    AcGePoint2d& rotateBy(double angle, const AcGePoint2d& center = kOrigin);
    AcGePoint2d& scaleBy(double factor, const AcGePoint2d& center = kOrigin);

    bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    // Equal within the global tolerance, as the geometry library compares points.
    bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint2d& p) const { return !isEqualTo(p); }

    // The point in 3D, taken as plane coordinates on the plane.
    AcGePoint3d convert3d(const AcGePlane& plane) const;

    double x = 0.0;
    double y = 0.0;
};

// Defined after the class because the type must be complete; inline lets several source files
// include the definition.
inline const AcGePoint2d AcGePoint2d::kOrigin(0.0, 0.0);
