/*
 * Checks the tolerance rules, products, angles, rotations and plane coordinates of the geometry
 * classes against values worked out by hand. The tests share one piece of state, the global
 * tolerance AcGeContext::gTol, which the comparison operators read, so a test that changes it must
 * not let the change reach the others. Results that carry rounding are compared with a small
 * margin, while stored constants and exact zeros are compared exactly.
 */
#include "platform/arx/base/AcGePlane.h"
#include "platform/arx/base/AcGePoint2d.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/arx/base/AcGeVector2d.h"

#include "GeTestSupport.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(GeTolerance, DefaultsOfTheGeometryLibrary)
{
    const AcGeTol tol;
    EXPECT_EQ(tol.equalPoint(), 1e-10);
    EXPECT_EQ(tol.equalVector(), 1e-12);
    EXPECT_EQ(AcGeContext::gTol.equalPoint(), 1e-10);
    EXPECT_EQ(AcGeContext::gTol.equalVector(), 1e-12);
}

TEST(GeTolerance, PointsEqualUpToEqualPoint)
{
    const AcGePoint3d p(100.0, 200.0, 0.0);
    // Near 100 neighbouring doubles lie about 1.4e-14 apart, so offsets of this size survive the
    // addition and the two sums really fall on either side of 1e-10.
    EXPECT_TRUE(p.isEqualTo(p + AcGeVector3d(0.9e-10, 0.0, 0.0)));
    EXPECT_FALSE(p.isEqualTo(p + AcGeVector3d(1.1e-10, 0.0, 0.0)));
    // The distance counts, not each coordinate on its own.
    EXPECT_FALSE(p.isEqualTo(p + AcGeVector3d(0.8e-10, 0.8e-10, 0.0)));

    // A drawing's own tolerance of a tenth of a millimetre.
    const AcGeTol drawing(0.1, 0.0017453292519943296);
    // The offset is 0.06 * sqrt(2), about 0.085, and lies inside 0.1. With 0.08 it is about 0.113
    // and fails, although both coordinates alone are within the limit.
    EXPECT_TRUE(p.isEqualTo(p + AcGeVector3d(0.06, 0.06, 0.0), drawing));
    EXPECT_FALSE(p.isEqualTo(p + AcGeVector3d(0.08, 0.08, 0.0), drawing));

    EXPECT_TRUE(AcGePoint2d(1.0, 1.0).isEqualTo(AcGePoint2d(1.0, 1.0 + 0.5e-10)));
    EXPECT_FALSE(AcGePoint2d(1.0, 1.0).isEqualTo(AcGePoint2d(1.0, 1.0 + 2e-10)));
}

TEST(GeTolerance, OperatorsFollowTheGlobalTolerance)
{
    // The tolerance set below belongs to the whole process and would carry over into later tests,
    // so the guard has to stand before the change.
    GlobalToleranceGuard guard;
    const AcGePoint3d a(1.0, 2.0, 3.0), b(1.0, 2.0, 3.05);
    EXPECT_TRUE(a != b);
    AcGeContext::gTol.setEqualPoint(0.1);
    EXPECT_TRUE(a == b);
}

TEST(GeTolerance, ParallelWithinEqualVector)
{
    const AcGeVector3d x = AcGeVector3d::kXAxis;
    EXPECT_TRUE(x.isParallelTo(-x));
    // The direction is off by 5e-13 / 5 = 1e-13, below the 1e-12 limit; the next vector is off by
    // 1e-11 and fails.
    EXPECT_TRUE(x.isParallelTo(AcGeVector3d(5.0, 5e-13, 0.0)));
    EXPECT_FALSE(x.isParallelTo(AcGeVector3d(1.0, 1e-11, 0.0)));
    EXPECT_FALSE(x.isCodirectionalTo(-x));
    EXPECT_TRUE(x.isCodirectionalTo(AcGeVector3d(3.0, 0.0, 0.0)));

    // "Parallel to the y axis" at a tenth of a degree.
    const AcGeTol tenthDegree(0.1, 0.0017453292519943296);
    const AcGeVector3d y = AcGeVector3d::kYAxis;
    // The limit is about 0.001745 radians. A slant of 0.05 degrees gives about 0.00087 and passes,
    // 0.2 degrees gives about 0.0035 and fails.
    EXPECT_TRUE(y.isParallelTo(AcGeVector3d(std::sin(0.05 * kPi / 180.0), std::cos(0.05 * kPi / 180.0), 0.0), tenthDegree));
    EXPECT_FALSE(y.isParallelTo(AcGeVector3d(std::sin(0.2 * kPi / 180.0), std::cos(0.2 * kPi / 180.0), 0.0), tenthDegree));
}

TEST(GeTolerance, ZeroVectorIsNeitherParallelNorPerpendicular)
{
    const AcGeVector3d zero;
    EXPECT_TRUE(zero.isZeroLength());
    EXPECT_FALSE(zero.isParallelTo(AcGeVector3d::kXAxis));
    EXPECT_FALSE(AcGeVector3d::kXAxis.isParallelTo(zero));
    // The dot product with a zero vector is 0, so a test of the product alone would answer true.
    // The missing length has to be noticed as well.
    EXPECT_FALSE(zero.isPerpendicularTo(AcGeVector3d::kXAxis));
    // Its unit vector does not turn into NaN.
    const AcGeVector3d n = zero.normal();
    EXPECT_EQ(n.x, 0.0);
    EXPECT_EQ(n.length(), 0.0);
}

TEST(GeTolerance, Perpendicular)
{
    EXPECT_TRUE(AcGeVector3d::kXAxis.isPerpendicularTo(AcGeVector3d(0.0, 3.0, 4.0)));
    EXPECT_FALSE(AcGeVector3d::kXAxis.isPerpendicularTo(AcGeVector3d(1e-6, 1.0, 0.0)));
    EXPECT_TRUE(AcGeVector2d(1.0, 1.0).isPerpendicularTo(AcGeVector2d(-2.0, 2.0)));
    EXPECT_TRUE(AcGeVector2d(1.0, 1.0).isParallelTo(AcGeVector2d(-2.0, -2.0)));
}

TEST(GeVector, ProductsAndLength)
{
    EXPECT_TRUE(vectorNear(AcGeVector3d::kXAxis.crossProduct(AcGeVector3d::kYAxis), AcGeVector3d::kZAxis));
    EXPECT_TRUE(vectorNear(AcGeVector3d::kYAxis.crossProduct(AcGeVector3d::kXAxis), -AcGeVector3d::kZAxis));
    // 4 - 10 + 18 = 12, and below sqrt(4 + 9 + 36) = 7.
    EXPECT_DOUBLE_EQ(AcGeVector3d(1.0, 2.0, 3.0).dotProduct(AcGeVector3d(4.0, -5.0, 6.0)), 12.0);
    EXPECT_DOUBLE_EQ(AcGeVector3d(2.0, 3.0, 6.0).length(), 7.0);
    EXPECT_TRUE(vectorNear(AcGeVector3d(0.0, 3.0, 4.0).normal(), AcGeVector3d(0.0, 0.6, 0.8)));
    EXPECT_TRUE(AcGeVector3d(0.0, 3.0, 4.0).normalize().isUnitLength());
    EXPECT_DOUBLE_EQ(AcGeVector2d(1.0, 0.0).crossProduct(AcGeVector2d(0.0, 2.0)), 2.0);
}

TEST(GeVector, AngleTo)
{
    const AcGeVector3d x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis, z = AcGeVector3d::kZAxis;
    EXPECT_DOUBLE_EQ(x.angleTo(y), kPi / 2);
    EXPECT_DOUBLE_EQ(x.angleTo(-x), kPi);
    EXPECT_DOUBLE_EQ(x.angleTo(AcGeVector3d(1.0, 1.0, 0.0)), kPi / 4);
    // About a reference axis the angle runs counter-clockwise, 0 to 2pi.
    EXPECT_DOUBLE_EQ(x.angleTo(y, z), kPi / 2);
    // Seen against -z the quarter turn from x to y runs clockwise, so the counter-clockwise angle
    // is 2pi - pi/2.
    EXPECT_DOUBLE_EQ(x.angleTo(y, -z), 3 * kPi / 2);
    EXPECT_DOUBLE_EQ(x.angleTo(-y, z), 3 * kPi / 2);
    // Equal directions must give exactly 0 and not 2pi at the other end of the range, whatever the
    // lengths are.
    EXPECT_EQ(x.angleTo(x * 2.0, z), 0.0);
    EXPECT_DOUBLE_EQ(AcGeVector2d(0.0, -1.0).angle(), 3 * kPi / 2);
    EXPECT_DOUBLE_EQ(AcGeVector2d(1.0, 0.0).angleTo(AcGeVector2d(-1.0, 1.0)), 3 * kPi / 4);
}

TEST(GeVector, RotateBy)
{
    AcGeVector3d v = AcGeVector3d::kXAxis;
    EXPECT_TRUE(vectorNear(v.rotateBy(kPi / 2, AcGeVector3d::kZAxis), AcGeVector3d::kYAxis));
    // A third of a turn about the space diagonal cycles the axes.
    AcGeVector3d w = AcGeVector3d::kXAxis;
    // The axis has length sqrt(3), not 1, so this also holds rotateBy to using only its direction.
    EXPECT_TRUE(vectorNear(w.rotateBy(2 * kPi / 3, AcGeVector3d(1.0, 1.0, 1.0)), AcGeVector3d::kYAxis));
    AcGeVector2d u(2.0, 0.0);
    u.rotateBy(kPi / 2);
    // cos(pi/2) comes out near 6e-17 in doubles, not 0. An absolute margin is needed, because
    // EXPECT_DOUBLE_EQ against 0 accepts next to no error.
    EXPECT_NEAR(u.x, 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(u.y, 2.0);
}

// The x axis the drawing format assigns to a plane with a given normal.
TEST(GeVector, PerpVectorFollowsTheArbitraryAxisRule)
{
    // Near the z axis the result is y cross normal, which gives x for z and -x for -z. Other
    // normals use z cross normal, so x gives y.
    EXPECT_TRUE(vectorNear(AcGeVector3d::kZAxis.perpVector(), AcGeVector3d::kXAxis));
    EXPECT_TRUE(vectorNear(AcGeVector3d(0.0, 0.0, -1.0).perpVector(), AcGeVector3d(-1.0, 0.0, 0.0)));
    EXPECT_TRUE(vectorNear(AcGeVector3d::kXAxis.perpVector(), AcGeVector3d::kYAxis));
    const AcGeVector3d n(1.0, 2.0, 3.0);
    EXPECT_TRUE(n.perpVector().isPerpendicularTo(n));
    EXPECT_TRUE(n.perpVector().isUnitLength());
}

TEST(GePoint, RotateScaleMirror)
{
    AcGePoint3d p(1.0, 0.0, 0.0);
    // Relative to the centre the point is (0, -1, 0). A quarter turn makes it (1, 0, 0), and
    // adding the centre back gives (2, 1, 0).
    EXPECT_TRUE(pointNear(p.rotateBy(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d(1.0, 1.0, 0.0)), AcGePoint3d(2.0, 1.0, 0.0)));
    AcGePoint3d q(2.0, 3.0, 4.0);
    EXPECT_TRUE(pointNear(q.scaleBy(2.0, AcGePoint3d(1.0, 1.0, 1.0)), AcGePoint3d(3.0, 5.0, 7.0)));
    AcGePoint3d r(3.0, 2.0, 5.0);
    // The plane is x = 1. The point lies 2 in front of it and ends 2 behind it, at x = -1.
    EXPECT_TRUE(pointNear(r.mirror(AcGePlane(AcGePoint3d(1.0, 0.0, 0.0), AcGeVector3d::kXAxis)), AcGePoint3d(-1.0, 2.0, 5.0)));
    AcGePoint2d s(2.0, 1.0);
    s.rotateBy(kPi, AcGePoint2d(1.0, 1.0));
    EXPECT_NEAR(s.x, 0.0, 1e-15);
    EXPECT_NEAR(s.y, 1.0, 1e-15);
    EXPECT_DOUBLE_EQ(AcGePoint3d(1.0, 1.0, 1.0).distanceTo(AcGePoint3d(3.0, 4.0, 7.0)), 7.0);
}

TEST(GePoint, PlaneCoordinates)
{
    // A plane standing on the x axis, facing -y: u = x, v = z.
    const AcGePlane plane(AcGePoint3d(10.0, 5.0, 0.0), AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
    // Minus the origin the point is (2, 94, 3). Its parts along u and v are 2 and 3, and the 94
    // along the normal is dropped, so converting back returns y = 5 and not 99.
    const AcGePoint2d p = AcGePoint3d(12.0, 99.0, 3.0).convert2d(plane);
    EXPECT_DOUBLE_EQ(p.x, 2.0);
    EXPECT_DOUBLE_EQ(p.y, 3.0);
    EXPECT_TRUE(pointNear(p.convert3d(plane), AcGePoint3d(12.0, 5.0, 3.0)));
    EXPECT_TRUE(pointNear(AcGePoint3d(plane, AcGePoint2d(-1.0, 1.0)), AcGePoint3d(9.0, 5.0, 1.0)));
    // A vector has no position, so the plane's origin is not subtracted; only the part along the
    // normal, 7, is lost.
    const AcGeVector2d v = AcGeVector3d(1.0, 7.0, -2.0).convert2d(plane);
    EXPECT_DOUBLE_EQ(v.x, 1.0);
    EXPECT_DOUBLE_EQ(v.y, -2.0);
    EXPECT_TRUE(vectorNear(v.convert3d(plane), AcGeVector3d(1.0, 0.0, -2.0)));
}

} // namespace
