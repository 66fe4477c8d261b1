#pragma once
// Scale factors along the three axes, as block references carry them. A
// negative factor mirrors along its axis.

#include "platform/arx/base/AcGeContext.h"

class AcGeMatrix3d;

class AcGeScale3d {
public:
    constexpr AcGeScale3d() = default;
    constexpr explicit AcGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
    constexpr AcGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

    static const AcGeScale3d kIdentity;

    AcGeScale3d operator*(const AcGeScale3d& s) const { return {sx * s.sx, sy * s.sy, sz * s.sz}; }
    AcGeScale3d operator*(double factor) const { return {sx * factor, sy * factor, sz * factor}; }
    AcGeScale3d& operator*=(const AcGeScale3d& s) { sx *= s.sx; sy *= s.sy; sz *= s.sz; return *this; }
    AcGeScale3d& operator*=(double factor) { sx *= factor; sy *= factor; sz *= factor; return *this; }
    friend AcGeScale3d operator*(double factor, const AcGeScale3d& s) { return s * factor; }

    double operator[](int i) const { return i == 0 ? sx : (i == 1 ? sy : sz); }
    double& operator[](int i) { return i == 0 ? sx : (i == 1 ? sy : sz); }
    AcGeScale3d& set(double x, double y, double z) { sx = x; sy = y; sz = z; return *this; }

    // Factors compared as ratios, within tol.equalVector().
    bool isEqualTo(const AcGeScale3d& s, const AcGeTol& tol = AcGeContext::gTol) const;
    bool operator==(const AcGeScale3d& s) const { return isEqualTo(s); }
    bool operator!=(const AcGeScale3d& s) const { return !isEqualTo(s); }

    // The scaling about the origin along the world axes.
    AcGeMatrix3d& getMatrix(AcGeMatrix3d& m) const;
    // The lengths of the matrix's axis images (all positive: a mirroring
    // part cannot be told apart from a rotation here).
    AcGeScale3d& extractScale(const AcGeMatrix3d& m);

    double sx = 1.0;
    double sy = 1.0;
    double sz = 1.0;
};

inline const AcGeScale3d AcGeScale3d::kIdentity(1.0, 1.0, 1.0);
