#pragma once
// A 4x4 transformation of space. Points are columns: p' = M p, so the
// translation sits in the last column and A * B applies B first.

#include "platform/arx/base/AcGePoint3d.h"

class AcGeLine3d;
class AcGePlane;

class AcGeMatrix3d {
public:
    constexpr AcGeMatrix3d() : entry{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}

    static const AcGeMatrix3d kIdentity;

    AcGeMatrix3d& setToIdentity();
    AcGeMatrix3d operator*(const AcGeMatrix3d& m) const;
    AcGeMatrix3d& operator*=(const AcGeMatrix3d& m);
    // *this * translation(vec) with the general product's bits (each entry
    // summed from 0.0 in the order k = 0..3, the products with the
    // translation's zeros kept: they decide the signs of zeros and make an
    // infinity no number) without its 64 multiplications.
    AcGeMatrix3d timesTranslation(const AcGeVector3d& vec) const;
    AcGeMatrix3d& preMultBy(const AcGeMatrix3d& left);
    AcGeMatrix3d& postMultBy(const AcGeMatrix3d& right);
    AcGeMatrix3d& setToProduct(const AcGeMatrix3d& m1, const AcGeMatrix3d& m2);

    // The inverse; a singular matrix (see isSingular) is returned unchanged.
    AcGeMatrix3d inverse() const;
    // False, and result untouched, when a pivot falls to tol times the
    // largest entry or below (the matrix is singular).
    bool inverse(AcGeMatrix3d& result, double tol = 1e-14) const;
    AcGeMatrix3d& invert();
    bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeMatrix3d transpose() const;
    AcGeMatrix3d& transposeIt();
    double det() const;

    bool isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol = AcGeContext::gTol) const;
    bool operator==(const AcGeMatrix3d& m) const { return isEqualTo(m); }
    bool operator!=(const AcGeMatrix3d& m) const { return !isEqualTo(m); }
    // Axes mutually perpendicular, none of zero length, no projective part.
    bool isScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
    // As isScaledOrtho, and all three axes of one length.
    bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
    // The largest factor by which the matrix stretches one of the world axes.
    double scale() const;

    // The images of the origin and the world axes.
    void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis, AcGeVector3d& zAxis) const;
    AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                 const AcGeVector3d& zAxis);
    AcGeVector3d translation() const;

    AcGeMatrix3d& setToTranslation(const AcGeVector3d& vec);
    // Right-hand rotation about the axis through center.
    AcGeMatrix3d& setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center = AcGePoint3d::kOrigin);
    AcGeMatrix3d& setToScaling(double scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
    // Reflection in a plane, in a point, or the half turn about a line.
    AcGeMatrix3d& setToMirroring(const AcGePlane& plane);
    AcGeMatrix3d& setToMirroring(const AcGePoint3d& point);
    AcGeMatrix3d& setToMirroring(const AcGeLine3d& line);
    // Maps the "from" coordinate system onto the "to" one: fromOrigin to
    // toOrigin, fromXAxis to toXAxis and so on.
    AcGeMatrix3d& setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                     const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                     const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                     const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
    // World coordinates to the coordinates of the plane's system (origin,
    // its two axes, its normal), and back. A normal alone stands for the
    // plane through the world origin with that normal.
    AcGeMatrix3d& setToWorldToPlane(const AcGeVector3d& normal);
    AcGeMatrix3d& setToWorldToPlane(const AcGePlane& plane);
    AcGeMatrix3d& setToPlaneToWorld(const AcGeVector3d& normal);
    AcGeMatrix3d& setToPlaneToWorld(const AcGePlane& plane);

    static AcGeMatrix3d translation(const AcGeVector3d& vec);
    static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center = AcGePoint3d::kOrigin);
    static AcGeMatrix3d scaling(double scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
    static AcGeMatrix3d mirroring(const AcGePlane& plane);
    static AcGeMatrix3d mirroring(const AcGePoint3d& point);
    static AcGeMatrix3d mirroring(const AcGeLine3d& line);
    static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                      const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                      const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                      const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
    static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal);
    static AcGeMatrix3d worldToPlane(const AcGePlane& plane);
    static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);
    static AcGeMatrix3d planeToWorld(const AcGePlane& plane);

    double operator()(unsigned row, unsigned column) const { return entry[row][column]; }
    double& operator()(unsigned row, unsigned column) { return entry[row][column]; }

    double entry[4][4];
};

inline const AcGeMatrix3d AcGeMatrix3d::kIdentity;

// Inline: every block transform and fitting placement passes here.
inline AcGeMatrix3d AcGeMatrix3d::timesTranslation(const AcGeVector3d& vec) const
{
    // The translation's ones are written in (a product with 1 is the entry
    // itself), its zeros stay.
    AcGeMatrix3d r;
    for (int i = 0; i < 4; ++i) {
        const double a0 = entry[i][0], a1 = entry[i][1], a2 = entry[i][2], a3 = entry[i][3];
        r.entry[i][0] = 0.0 + a0 + a1 * 0.0 + a2 * 0.0 + a3 * 0.0;
        r.entry[i][1] = 0.0 + a0 * 0.0 + a1 + a2 * 0.0 + a3 * 0.0;
        r.entry[i][2] = 0.0 + a0 * 0.0 + a1 * 0.0 + a2 + a3 * 0.0;
        r.entry[i][3] = 0.0 + a0 * vec.x + a1 * vec.y + a2 * vec.z + a3;
    }
    return r;
}

inline AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p)
{
    return {m.entry[0][0] * p.x + m.entry[0][1] * p.y + m.entry[0][2] * p.z + m.entry[0][3],
            m.entry[1][0] * p.x + m.entry[1][1] * p.y + m.entry[1][2] * p.z + m.entry[1][3],
            m.entry[2][0] * p.x + m.entry[2][1] * p.y + m.entry[2][2] * p.z + m.entry[2][3]};
}

inline AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v)
{
    return {m.entry[0][0] * v.x + m.entry[0][1] * v.y + m.entry[0][2] * v.z,
            m.entry[1][0] * v.x + m.entry[1][1] * v.y + m.entry[1][2] * v.z,
            m.entry[2][0] * v.x + m.entry[2][1] * v.y + m.entry[2][2] * v.z};
}

inline AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m)
{
    *this = m * *this;
    return *this;
}

inline AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m)
{
    *this = m * *this;
    return *this;
}
