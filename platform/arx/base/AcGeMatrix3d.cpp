/*
 * Builds, combines, inverts and tests 4x4 transformations. The setTo functions fill the matrix in
 * place and return it, so calls can be chained, and the static functions at the end run the same
 * setters on a fresh matrix and return a copy. Affine setters begin from the identity, which
 * leaves the bottom row at 0 0 0 1. The plane and alignment functions are built from coordinate
 * systems: setCoordSystem gives the way out to world space, and the inverse gives the way back.
 * Singularity and uniform scaling are judged relative to the matrix's own size, while isEqualTo
 * compares with absolute limits.
 */
#include "platform/arx/base/AcGeMatrix3d.h"

#include "platform/arx/base/AcGeLine3d.h"
#include "platform/arx/base/AcGePlane.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The 3x3 part of a matrix as three column vectors.
AcGeVector3d column(const AcGeMatrix3d& m, int c)
{
    return {m.entry[0][c], m.entry[1][c], m.entry[2][c]};
}

// The comparison is exact, without a tolerance. The products of a matrix with a point or vector do
// not read the bottom row, so whatever stands there has no effect on them.
bool hasProjectivePart(const AcGeMatrix3d& m)
{
    return m.entry[3][0] != 0.0 || m.entry[3][1] != 0.0 || m.entry[3][2] != 0.0 || m.entry[3][3] != 1.0;
}

} // namespace

AcGeMatrix3d& AcGeMatrix3d::setToIdentity()
{
    *this = AcGeMatrix3d();
    return *this;
}

AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const
{
    // Every entry is summed from 0.0 in the order k = 0..3 (the sum from
    // 0.0 turns a -0.0 product into +0.0), written out so that the four
    // entries of a row are computed side by side.
    AcGeMatrix3d r;
    for (int i = 0; i < 4; ++i) {
        const double a0 = entry[i][0], a1 = entry[i][1], a2 = entry[i][2], a3 = entry[i][3];
        for (int j = 0; j < 4; ++j)
            r.entry[i][j] = 0.0 + a0 * m.entry[0][j] + a1 * m.entry[1][j] + a2 * m.entry[2][j] + a3 * m.entry[3][j];
    }
    return r;
}

// The product is completed in a separate matrix before it is assigned, so m may be this same
// matrix, as in m *= m. The same holds for preMultBy, postMultBy and setToProduct.
AcGeMatrix3d& AcGeMatrix3d::operator*=(const AcGeMatrix3d& m)
{
    *this = *this * m;
    return *this;
}

// The left factor acts last: for a matrix that rotates, preMultBy with a translation rotates first
// and then moves, while postMultBy moves first and then rotates.
AcGeMatrix3d& AcGeMatrix3d::preMultBy(const AcGeMatrix3d& left)
{
    *this = left * *this;
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::postMultBy(const AcGeMatrix3d& right)
{
    *this = *this * right;
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToProduct(const AcGeMatrix3d& m1, const AcGeMatrix3d& m2)
{
    *this = m1 * m2;
    return *this;
}

// The elimination works on a copy and result is written only after the last pivot has passed, so
// result may be the matrix itself.
bool AcGeMatrix3d::inverse(AcGeMatrix3d& result, double tol) const
{
    // Gauss-Jordan elimination with partial pivoting on [M | I].
    double a[4][8];
    double largest = 0.0;
    for (const auto& row : entry)
        for (double v : row) largest = std::max(largest, std::fabs(v));
    if (largest == 0.0) return false;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = entry[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        // The limit follows the size of the entries: with a largest entry of 1000 and tol 1e-14, a
        // pivot of 1e-11 or less counts as zero. Testing before the division also keeps a zero
        // pivot from being divided by.
        if (std::fabs(a[pivot][col]) <= tol * largest) return false;
        if (pivot != col) std::swap(a[pivot], a[col]);
        // The pivot needs its own copy, because the loop below overwrites a[col][col] with 1 and
        // would divide the later entries by that. The factor f is copied for the same reason.
        const double p = a[col][col];
        for (double& v : a[col]) v /= p;
        for (int row = 0; row < 4; ++row) {
            if (row == col || a[row][col] == 0.0) continue;
            const double f = a[row][col];
            for (int j = 0; j < 8; ++j) a[row][j] -= f * a[col][j];
        }
    }
    // The left half has become the identity, so the right half now holds the inverse.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) result.entry[i][j] = a[i][j + 4];
    return true;
}

// Failure cannot be told from the returned matrix; a caller that must know uses the overload with
// a result argument.
AcGeMatrix3d AcGeMatrix3d::inverse() const
{
    AcGeMatrix3d r;
    if (!inverse(r)) return *this;
    return r;
}

AcGeMatrix3d& AcGeMatrix3d::invert()
{
    *this = inverse();
    return *this;
}

bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const
{
    // Relative to the matrix's own scale, so that a legitimately small
    // scaling is not taken for a collapse.
    const double s = scale();
    // The three axes are all zero here, and the relative limit below would be zero as well.
    if (s == 0.0) return true;
    // The determinant of an affine matrix grows with the cube of its scale. A uniform scaling by
    // 0.001 has a determinant of 1e-9, and s * s * s is 1e-9 too, so the ratio is 1 and the matrix
    // counts as regular. Scaling by 1, 1 and 0 gives determinant 0 against s = 1 and is singular.
    return std::fabs(det()) <= tol.equalVector() * s * s * s;
}

// All four rows and columns are exchanged, so a translation ends up in the bottom row, where
// hasProjectivePart finds it. For a pure rotation the transpose equals the inverse.
AcGeMatrix3d AcGeMatrix3d::transpose() const
{
    AcGeMatrix3d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.entry[i][j] = entry[j][i];
    return r;
}

AcGeMatrix3d& AcGeMatrix3d::transposeIt()
{
    *this = transpose();
    return *this;
}

double AcGeMatrix3d::det() const
{
    // Elimination with partial pivoting; the product of the pivots.
    double a[4][4];
    std::copy(&entry[0][0], &entry[0][0] + 16, &a[0][0]);
    double d = 1.0;
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        // Only an exact zero ends the work early; deciding what is nearly singular is left to
        // isSingular.
        if (a[pivot][col] == 0.0) return 0.0;
        if (pivot != col) {
            std::swap(a[pivot], a[col]);
            // Exchanging two rows reverses the sign of a determinant.
            d = -d;
        }
        d *= a[col][col];
        for (int row = col + 1; row < 4; ++row) {
            const double f = a[row][col] / a[col][col];
            for (int j = col; j < 4; ++j) a[row][j] -= f * a[col][j];
        }
    }
    return d;
}

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // The translation column holds lengths, the rest ratios.
            const double limit = (j == 3 && i < 3) ? tol.equalPoint() : tol.equalVector();
            if (std::fabs(entry[i][j] - m.entry[i][j]) > limit) return false;
        }
    return true;
}

bool AcGeMatrix3d::isScaledOrtho(const AcGeTol& tol) const
{
    if (hasProjectivePart(*this)) return false;
    const AcGeVector3d x = column(*this, 0), y = column(*this, 1), z = column(*this, 2);
    return x.isPerpendicularTo(y, tol) && y.isPerpendicularTo(z, tol) && z.isPerpendicularTo(x, tol);
}

bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const
{
    if (!isScaledOrtho(tol)) return false;
    const double lx = column(*this, 0).length(), ly = column(*this, 1).length(), lz = column(*this, 2).length();
    const double largest = std::max({lx, ly, lz});
    // The permitted difference grows with the axes: at lengths near 1000 it is 1000 times
    // tol.equalVector().
    const double limit = tol.equalVector() * largest;
    return std::fabs(lx - ly) <= limit && std::fabs(ly - lz) <= limit && std::fabs(lz - lx) <= limit;
}

// Takes the longest of the three columns, so a scaling by 2, 3 and 5 gives 5. Mirroring does not
// show, since lengths carry no sign.
double AcGeMatrix3d::scale() const
{
    return std::max({column(*this, 0).length(), column(*this, 1).length(), column(*this, 2).length()});
}

// The axes come out as stored, not normalised: a matrix that scales by 2 yields axes of length 2.
void AcGeMatrix3d::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                  AcGeVector3d& zAxis) const
{
    origin.set(entry[0][3], entry[1][3], entry[2][3]);
    xAxis = column(*this, 0);
    yAxis = column(*this, 1);
    zAxis = column(*this, 2);
}

// The axes go in unchanged as columns, so lengths other than 1 scale and skewed axes shear. The
// reset to the identity clears any earlier bottom row.
AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis)
{
    setToIdentity();
    for (int i = 0; i < 3; ++i) {
        entry[i][0] = xAxis[i];
        entry[i][1] = yAxis[i];
        entry[i][2] = zAxis[i];
        entry[i][3] = origin[i];
    }
    return *this;
}

AcGeVector3d AcGeMatrix3d::translation() const
{
    return {entry[0][3], entry[1][3], entry[2][3]};
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& vec)
{
    setToIdentity();
    entry[0][3] = vec.x;
    entry[1][3] = vec.y;
    entry[2][3] = vec.z;
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center)
{
    setToIdentity();
    const AcGeVector3d k = axis.normal();
    // An axis without length gives no direction to turn about, and the identity is left.
    if (k.isZeroLength()) return *this;
    // The angle is in radians. A quarter turn about (0, 0, 1) has c = 0, s = 1 and t = 1, so
    // entry[0][1] is -1, entry[1][0] is 1 and the x axis goes to the y axis.
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    entry[0][0] = c + t * k.x * k.x;
    entry[0][1] = t * k.x * k.y - s * k.z;
    entry[0][2] = t * k.x * k.z + s * k.y;
    entry[1][0] = t * k.y * k.x + s * k.z;
    entry[1][1] = c + t * k.y * k.y;
    entry[1][2] = t * k.y * k.z - s * k.x;
    entry[2][0] = t * k.z * k.x - s * k.y;
    entry[2][1] = t * k.z * k.y + s * k.x;
    entry[2][2] = c + t * k.z * k.z;
    // The centre stays where it is: t = c - R c.
    const AcGeVector3d shift = center.asVector() - *this * center.asVector();
    // The 3x3 part had to be complete before the shift was taken. For a quarter turn about z
    // through (1, 0, 0), the centre turns to (0, 1, 0) and the shift is (1, -1, 0), which brings
    // it back.
    entry[0][3] = shift.x;
    entry[1][3] = shift.y;
    entry[2][3] = shift.z;
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double scale, const AcGePoint3d& center)
{
    setToIdentity();
    for (int i = 0; i < 3; ++i) {
        entry[i][i] = scale;
        // Keeps the centre fixed: scaling by 2 about x = 10 gives a shift of -10, so 10 stays at
        // 10 and 11 goes to 12.
        entry[i][3] = center[i] * (1.0 - scale);
    }
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePlane& plane)
{
    // p' = p - 2 ((p - o) . n) n
    const AcGeVector3d n = plane.normal();
    const AcGePoint3d o = plane.pointOnPlane();
    // The formula relies on n having unit length. For the plane z = 5 with normal (0, 0, 1), d is
    // 5, the z entry becomes -1 and the shift 10, so z = 7 goes to 3.
    const double d = o.asVector().dotProduct(n);
    setToIdentity();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) entry[i][j] -= 2.0 * n[i] * n[j];
        entry[i][3] = 2.0 * d * n[i];
    }
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePoint3d& point)
{
    setToIdentity();
    for (int i = 0; i < 3; ++i) {
        entry[i][i] = -1.0;
        entry[i][3] = 2.0 * point[i];
    }
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGeLine3d& line)
{
    // p' = 2 foot(p) - p, foot(p) = o + d d^T (p - o)
    const AcGeVector3d d = line.direction();
    const AcGePoint3d o = line.pointOnLine();
    // For a line through (3, 0, 0) along z, od is 0, the diagonal becomes -1, -1, 1 and the shift
    // (6, 0, 0), so (5, 1, 2) goes to (1, -1, 2). With a zero direction only the reflection in the
    // base point remains.
    const double od = o.asVector().dotProduct(d);
    setToIdentity();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) entry[i][j] = 2.0 * d[i] * d[j] - (i == j ? 1.0 : 0.0);
        entry[i][3] = 2.0 * (o[i] - d[i] * od);
    }
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                               const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                               const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                               const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis)
{
    // The inverse of from turns world coordinates into "from" coordinates, which to then places in
    // the target system. The "from" axes must be linearly independent, because inverse() returns a
    // singular matrix as it is.
    AcGeMatrix3d from, to;
    from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
    to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
    *this = to * from.inverse();
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGeVector3d& normal)
{
    return setToWorldToPlane(AcGePlane(AcGePoint3d::kOrigin, normal));
}

// The plane's axes must be independent for the inversion to take effect. Axis lengths count: with
// a first axis of (2, 0, 0) and the origin at zero, world (4, 0, 0) gets plane coordinate 2.
AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGePlane& plane)
{
    setToPlaneToWorld(plane);
    return invert();
}

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGeVector3d& normal)
{
    return setToPlaneToWorld(AcGePlane(AcGePoint3d::kOrigin, normal));
}

// Plane coordinates (a, b, c) go to origin + a * u + b * v + c * normal, so c measures true
// distance from the plane.
AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGePlane& plane)
{
    AcGePoint3d origin;
    AcGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    return setCoordSystem(origin, u, v, plane.normal());
}

// The setter returns a reference to the temporary, which is copied into the return value before
// the temporary ends. The other static functions below work the same way.
AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& vec)
{
    return AcGeMatrix3d().setToTranslation(vec);
}

AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center)
{
    return AcGeMatrix3d().setToRotation(angle, axis, center);
}

AcGeMatrix3d AcGeMatrix3d::scaling(double scale, const AcGePoint3d& center)
{
    return AcGeMatrix3d().setToScaling(scale, center);
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePlane& plane)
{
    return AcGeMatrix3d().setToMirroring(plane);
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& point)
{
    return AcGeMatrix3d().setToMirroring(point);
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGeLine3d& line)
{
    return AcGeMatrix3d().setToMirroring(line);
}

AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                         const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                         const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                         const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis)
{
    return AcGeMatrix3d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin, toXAxis,
                                             toYAxis, toZAxis);
}

AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal)
{
    return AcGeMatrix3d().setToWorldToPlane(normal);
}

AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGePlane& plane)
{
    return AcGeMatrix3d().setToWorldToPlane(plane);
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal)
{
    return AcGeMatrix3d().setToPlaneToWorld(normal);
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGePlane& plane)
{
    return AcGeMatrix3d().setToPlaneToWorld(plane);
}
