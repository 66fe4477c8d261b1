/*
 * Checks 4x4 transforms on points and vectors: the factories, products, inverses, determinants,
 * coordinate systems and scale factors. Points stand to the right of the matrix, so in a product
 * the right factor acts first. Geometric results are compared within a tolerance, but the product
 * test compares exact values and bits.
 */
#include "platform/arx/base/AcGeLine3d.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/arx/base/AcGePlane.h"
#include "platform/arx/base/AcGeScale3d.h"

#include "GeTestSupport.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>

namespace {

constexpr double kPi = std::numbers::pi;

struct TransformCase {
    const char* name;
    AcGeMatrix3d matrix;
    AcGePoint3d in;
    AcGePoint3d out;
};

class MatrixTransforms : public ::testing::TestWithParam<TransformCase> {};

TEST_P(MatrixTransforms, MapsThePointAsComputedByHand)
{
    const TransformCase& c = GetParam();
    EXPECT_TRUE(pointNear(c.matrix * c.in, c.out)) << c.name;
    AcGePoint3d p = c.in;
    EXPECT_TRUE(pointNear(p.transformBy(c.matrix), c.out)) << c.name;
}

// The results can be followed by hand. For the rotation through (1,1,0), the point (1,0,0) is
// (0,-1,0) from the centre, a quarter turn makes that (1,0,0), and adding the centre gives
// (2,1,0). For the slanted mirror, (2,0,1) is sqrt(2) from the plane, and moving it back twice
// that along the unit normal takes 2 off x and y. The last two cases hold the same factors in both
// orders, (5,1,0) against (0,6,0).
const TransformCase kTransforms[] = {
    {"identity", AcGeMatrix3d::kIdentity, {1, 2, 3}, {1, 2, 3}},
    {"translation", AcGeMatrix3d::translation({5, -1, 2}), {1, 2, 3}, {6, 1, 5}},
    {"rotation about z through (1,1,0)", AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, {1, 1, 0}), {1, 0, 0}, {2, 1, 0}},
    {"rotation about x", AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kXAxis), {0, 1, 0}, {0, 0, 1}},
    {"rotation about -z", AcGeMatrix3d::rotation(kPi / 2, -AcGeVector3d::kZAxis), {1, 0, 0}, {0, -1, 0}},
    {"scaling about (1,1,1)", AcGeMatrix3d::scaling(2.0, {1, 1, 1}), {2, 3, 4}, {3, 5, 7}},
    {"mirroring in the plane x = 1", AcGeMatrix3d::mirroring(AcGePlane({1, 0, 0}, AcGeVector3d::kXAxis)), {3, 2, 5}, {-1, 2, 5}},
    {"mirroring in a slanted plane", AcGeMatrix3d::mirroring(AcGePlane({0, 0, 0}, AcGeVector3d(1, 1, 0))), {2, 0, 1}, {0, -2, 1}},
    {"mirroring in a point", AcGeMatrix3d::mirroring(AcGePoint3d(1, 1, 1)), {2, 3, 4}, {0, -1, -2}},
    {"half turn about a line", AcGeMatrix3d::mirroring(AcGeLine3d({1, 1, 0}, AcGeVector3d::kZAxis)), {2, 1, 7}, {0, 1, 7}},
    // World axes at (10,0,0) onto X = y, Y = -x, Z = z at (10,0,0).
    {"align world onto turned axes", AcGeMatrix3d::alignCoordSys({10, 0, 0}, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                                  AcGeVector3d::kZAxis, {10, 0, 0}, AcGeVector3d::kYAxis,
                                                                  -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis),
     {11, 0, 0}, {10, 1, 0}},
    {"align moves origins", AcGeMatrix3d::alignCoordSys({1, 1, 1}, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                         AcGeVector3d::kZAxis, {0, 0, 5}, AcGeVector3d::kZAxis,
                                                         AcGeVector3d::kXAxis, AcGeVector3d::kYAxis),
     {1, 2, 1}, {1, 0, 5}},
    // The arbitrary axis rule gives a plane with normal +x the axes y and z.
    {"plane to world, normal x", AcGeMatrix3d::planeToWorld(AcGeVector3d::kXAxis), {1, 2, 3}, {3, 1, 2}},
    {"world to plane, normal x", AcGeMatrix3d::worldToPlane(AcGeVector3d::kXAxis), {3, 1, 2}, {1, 2, 3}},
    {"world to plane with origin",
     AcGeMatrix3d::worldToPlane(AcGePlane(AcGePoint3d(0, 0, 10), AcGeVector3d::kYAxis, AcGeVector3d::kZAxis)), {4, 2, 13}, {2, 3, 4}},
    {"translation after rotation", AcGeMatrix3d::translation({5, 0, 0}) * AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis),
     {1, 0, 0}, {5, 1, 0}},
    {"rotation after translation", AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis) * AcGeMatrix3d::translation({5, 0, 0}),
     {1, 0, 0}, {0, 6, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MatrixTransforms, ::testing::ValuesIn(kTransforms), CaseName());

TEST(GeMatrix, VectorsIgnoreTranslation)
{
    // Turning about (7,7,7) puts a translation into the matrix, and a direction must not pick it
    // up.
    const AcGeMatrix3d m = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, {7, 7, 7});
    EXPECT_TRUE(vectorNear(m * AcGeVector3d::kXAxis, AcGeVector3d::kYAxis));
    AcGeVector3d v(1, 1, 1);
    EXPECT_TRUE(vectorNear(v.transformBy(AcGeMatrix3d::translation({3, 3, 3})), AcGeVector3d(1, 1, 1)));
}

// The product sums each entry from +0.0 over k = 0..3 in that order: the
// drawing's output depends on the exact rounding of every placement.
TEST(GeMatrix, ProductSumsEachEntryInOrderFromPlusZero)
{
    AcGeMatrix3d a;
    AcGeMatrix3d b;
    for (int k = 0; k < 4; ++k) {
        a.entry[0][k] = k % 2 ? 1.0 : (k == 0 ? 1e16 : -1e16); // 1e16, 1, -1e16, 1
        a.entry[1][k] = -1.0;
        a.entry[2][k] = k == 3 ? std::numeric_limits<double>::infinity() : 2.0;
        a.entry[3][k] = k == 1 ? std::numeric_limits<double>::quiet_NaN() : 0.5;
        b.entry[k][0] = 1.0;
        b.entry[k][1] = 0.0;
        // The 0.0 in the last row drops the final term for row 0 of a, so the 4 from rounding
        // stays visible, and it meets the infinity in row 2 of a to make NaN.
        b.entry[k][2] = k == 3 ? 0.0 : 3.0;
        b.entry[k][3] = -0.0;
    }
    const AcGeMatrix3d p = a * b;
    // In order: 1e16 + 1 rounds back to 1e16, minus 1e16 is 0, plus 1 is 1;
    // any other order gives 0 or 2.
    EXPECT_EQ(p.entry[0][0], 1.0);
    // 3e16 + 3 rounds up to 3e16 + 4 (the spacing there is 4), which stays.
    EXPECT_EQ(p.entry[0][2], 4.0);
    // Products that are all -0.0 sum to +0.0.
    EXPECT_EQ(p.entry[1][1], 0.0);
    // EXPECT_EQ takes -0.0 and +0.0 as equal, so the sign needs its own check.
    EXPECT_FALSE(std::signbit(p.entry[1][1]));
    EXPECT_FALSE(std::signbit(p.entry[1][3]));
    EXPECT_FALSE(std::signbit(p.entry[0][3]));
    // Infinity times zero is NaN; a NaN entry spreads along its row.
    EXPECT_TRUE(std::isnan(p.entry[2][1]));
    EXPECT_EQ(p.entry[2][0], std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(p.entry[2][2]));
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isnan(p.entry[3][j])) << j;

    // Random matrices against the sum written out, bit for bit.
    std::mt19937_64 rng(39);
    // The generator's fixed seed makes a failing n come back on the next run.
    std::uniform_real_distribution<double> value(-1e6, 1e6);
    for (int n = 0; n < 2000; ++n) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                // One column of a, moving with n, is scaled by 1e-9, so terms of very different
                // size are added and a change of order shows in the rounding.
                a.entry[i][j] = value(rng) * (j == n % 4 ? 1e-9 : 1.0);
                b.entry[i][j] = value(rng);
            }
        const AcGeMatrix3d r = a * b;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                double sum = 0.0;
                // This loop is the reference and must keep k rising from 0 with sum starting at
                // +0.0.
                for (int k = 0; k < 4; ++k) sum += a.entry[i][k] * b.entry[k][j];
                // Comparing bytes also tells -0.0 from +0.0, which == would not.
                ASSERT_EQ(std::memcmp(&sum, &r.entry[i][j], sizeof sum), 0) << n << " " << i << " " << j;
            }
    }
}

TEST(GeMatrix, InverseTimesMatrixIsIdentity)
{
    // Mixes shift, turn, uniform scaling and mirroring, so the determinant is -(2.5 * 2.5 * 2.5) =
    // -15.625; the inverse must cope with a negative one.
    const AcGeMatrix3d m = AcGeMatrix3d::translation({12.5, -3, 8}) *
                           AcGeMatrix3d::rotation(0.7, AcGeVector3d(1, 2, 3), {4, 5, 6}) *
                           AcGeMatrix3d::scaling(2.5, {1, 0, 0}) *
                           AcGeMatrix3d::mirroring(AcGePlane({0, 1, 0}, AcGeVector3d(0, 1, 1)));
    EXPECT_TRUE((m.inverse() * m).isEqualTo(AcGeMatrix3d::kIdentity));
    EXPECT_TRUE((m * m.inverse()).isEqualTo(AcGeMatrix3d::kIdentity));
    // invert changes the matrix it is called on, so it works on a copy and m stays for the check.
    AcGeMatrix3d n = m;
    EXPECT_TRUE((n.invert() * m).isEqualTo(AcGeMatrix3d::kIdentity));
    // A non-uniform scaling inverts too.
    AcGeMatrix3d s;
    AcGeScale3d(2, 4, 0.5).getMatrix(s);
    EXPECT_TRUE(pointNear(s.inverse() * AcGePoint3d(2, 4, 0.5), AcGePoint3d(1, 1, 1)));
}

TEST(GeMatrix, SingularMatrixHasNoInverse)
{
    AcGeMatrix3d flat;
    AcGeScale3d(1, 1, 0).getMatrix(flat);
    // Starts as a recognisable translation, so that a write by the failed call would show.
    AcGeMatrix3d result = AcGeMatrix3d::translation({1, 2, 3});
    EXPECT_FALSE(flat.inverse(result));
    EXPECT_TRUE(result.isEqualTo(AcGeMatrix3d::translation({1, 2, 3}))); // untouched
    EXPECT_TRUE(flat.isSingular());
    // A small but honest scaling is not singular.
    EXPECT_FALSE(AcGeMatrix3d::scaling(1e-4).isSingular());
    // The determinant here is only 1e-12, because the factor enters three times; a fixed cut-off
    // above that would reject a matrix that inverts well.
    EXPECT_TRUE(AcGeMatrix3d::scaling(1e-4).inverse(result));
    EXPECT_TRUE(pointNear(result * AcGePoint3d(1e-4, 0, 0), AcGePoint3d(1, 0, 0)));
}

TEST(GeMatrix, Determinant)
{
    EXPECT_DOUBLE_EQ(AcGeMatrix3d::kIdentity.det(), 1.0);
    // The determinant follows volume, 2 * 2 * 2, and the centre (5,5,5) adds only a translation,
    // which does not count.
    EXPECT_DOUBLE_EQ(AcGeMatrix3d::scaling(2.0, {5, 5, 5}).det(), 8.0);
    EXPECT_NEAR(AcGeMatrix3d::mirroring(AcGePlane({0, 0, 0}, AcGeVector3d(1, 1, 0))).det(), -1.0, 1e-15);
    EXPECT_NEAR(AcGeMatrix3d::rotation(1.1, AcGeVector3d(1, 1, 0)).det(), 1.0, 1e-15);
}

TEST(GeMatrix, OrthogonalityAndScale)
{
    const AcGeMatrix3d turned = AcGeMatrix3d::rotation(0.3, AcGeVector3d(0, 1, 1)) * AcGeMatrix3d::scaling(3.0);
    EXPECT_TRUE(turned.isUniScaledOrtho());
    EXPECT_TRUE(turned.isScaledOrtho());
    EXPECT_DOUBLE_EQ(turned.scale(), 3.0);
    // Mirroring in a point negates the three axes; they stay perpendicular and equally long, and
    // the flipped handedness does not matter.
    EXPECT_TRUE(AcGeMatrix3d::mirroring(AcGePoint3d(1, 2, 3)).isUniScaledOrtho());

    AcGeMatrix3d stretched;
    AcGeScale3d(1, 2, 1).getMatrix(stretched);
    EXPECT_FALSE(stretched.isUniScaledOrtho());
    EXPECT_TRUE(stretched.isScaledOrtho());
    // With factors 1, 2 and 1 the result is the largest one.
    EXPECT_DOUBLE_EQ(stretched.scale(), 2.0);

    AcGeMatrix3d sheared;
    // Gives the y axis an x part of 0.5, so it is no longer at right angles to the x axis.
    sheared.entry[0][1] = 0.5;
    EXPECT_FALSE(sheared.isScaledOrtho());
    EXPECT_FALSE(sheared.isUniScaledOrtho());
}

TEST(GeMatrix, CoordinateSystemRoundTrip)
{
    const AcGePoint3d origin(1, 2, 3);
    const AcGeVector3d x(0, 1, 0), y(-1, 0, 0), z(0, 0, 1);
    AcGeMatrix3d m;
    // The axes become the matrix's columns and the origin its translation, so (1,1,1) maps to
    // (1,2,3) + (0,1,0) + (-1,0,0) + (0,0,1) = (0,3,4).
    m.setCoordSystem(origin, x, y, z);
    AcGePoint3d o;
    AcGeVector3d a, b, c;
    m.getCoordSystem(o, a, b, c);
    EXPECT_TRUE(pointNear(o, origin));
    EXPECT_TRUE(vectorNear(a, x));
    EXPECT_TRUE(vectorNear(b, y));
    EXPECT_TRUE(vectorNear(c, z));
    EXPECT_TRUE(vectorNear(m.translation(), origin.asVector()));
    // The matrix maps plane coordinates to the world.
    EXPECT_TRUE(pointNear(m * AcGePoint3d(1, 1, 1), AcGePoint3d(0, 3, 4)));
}

TEST(GeMatrix, WorldToPlaneAndBackAreInverse)
{
    // The normal has length 3 and has to be made a unit vector, or the z of 4 checked at the end
    // would be off.
    const AcGePlane plane({3, -2, 7}, AcGeVector3d(1, 2, 2));
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(plane);
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(plane);
    EXPECT_TRUE((toPlane * toWorld).isEqualTo(AcGeMatrix3d::kIdentity));
    EXPECT_TRUE(pointNear(toPlane * plane.pointOnPlane(), AcGePoint3d::kOrigin));
    // A point off the plane gets its signed distance as z.
    const AcGePoint3d above = plane.pointOnPlane() + plane.normal() * 4.0;
    EXPECT_NEAR((toPlane * above).z, 4.0, 1e-12);
}

TEST(GeMatrix, ScaleFactorsFromMatrix)
{
    AcGeMatrix3d m;
    AcGeScale3d(2, 3, 4).getMatrix(m);
    // The rotation goes on the left, so the scaling acts first and the lengths of the columns stay
    // 2, 3 and 4; the other order would mix x and y.
    m.preMultBy(AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis));
    AcGeScale3d s;
    s.extractScale(m);
    EXPECT_TRUE(s.isEqualTo(AcGeScale3d(2, 3, 4)));
    EXPECT_FALSE(s.isEqualTo(AcGeScale3d(-2, 3, 4)));
    EXPECT_TRUE((AcGeScale3d(2.0) * AcGeScale3d(-1, 1, 1)).isEqualTo(AcGeScale3d(-2, 2, 2)));
}

} // namespace
