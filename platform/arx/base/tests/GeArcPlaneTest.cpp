/*
 * Checks planes and circular arcs against values worked out by hand. An arc is built from centre,
 * normal, reference direction, radius and two angles, or from three points; the angles run from
 * the reference direction, counterclockwise as seen from the tip of the normal. The tests then ask
 * for points, lengths and nearest points, with care for what lies outside the sweep.
 */
#include "platform/arx/base/AcGeCircArc3d.h"
#include "platform/arx/base/AcGePlane.h"

#include "GeTestSupport.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(GePlane, DistancesAndProjection)
{
    // The normal is given with length 5 and must be reduced to length 1, or the distance from z =
    // -1 to z = 2 would read -15 instead of -3.
    const AcGePlane plane({0, 0, 2}, AcGeVector3d(0, 0, 5));
    EXPECT_TRUE(vectorNear(plane.normal(), AcGeVector3d::kZAxis));
    EXPECT_DOUBLE_EQ(plane.signedDistanceTo({1, 1, -1}), -3.0);
    EXPECT_DOUBLE_EQ(plane.distanceTo({1, 1, -1}), 3.0);
    EXPECT_TRUE(pointNear(plane.closestPointTo({1, 1, -1}), {1, 1, 2}));
    EXPECT_TRUE(plane.isOn({7, -3, 2}));
    EXPECT_FALSE(plane.isOn({7, -3, 2.001}));

    AcGePoint3d origin;
    AcGeVector3d u, v;
    AcGePlane::kXYPlane.getCoordSystem(origin, u, v);
    EXPECT_TRUE(vectorNear(u, AcGeVector3d::kXAxis));
    EXPECT_TRUE(vectorNear(v, AcGeVector3d::kYAxis));
    EXPECT_TRUE(vectorNear(AcGePlane::kYZPlane.normal(), AcGeVector3d::kXAxis));
    // Axes given: the normal is their cross product.
    const AcGePlane spanned(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
    EXPECT_TRUE(vectorNear(spanned.normal(), -AcGeVector3d::kYAxis));
}

TEST(GeArc, QuarterArc)
{
    const AcGeCircArc3d arc({0, 0, 0}, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.0, 0.0, kPi / 2);
    EXPECT_TRUE(pointNear(arc.startPoint(), {2, 0, 0}));
    EXPECT_TRUE(pointNear(arc.endPoint(), {0, 2, 0}));
    // The parameter is the angle itself, so pi/4 at radius 2 gives 2 * cos(pi/4) = sqrt(2).
    EXPECT_TRUE(pointNear(arc.evalPoint(kPi / 4), {std::sqrt(2.0), std::sqrt(2.0), 0}));
    EXPECT_DOUBLE_EQ(arc.length(), kPi);
    EXPECT_FALSE(arc.isClosed());
    // A point above the arc's plane projects onto it.
    EXPECT_TRUE(pointNear(arc.closestPointTo({3, 3, 5}), {std::sqrt(2.0), std::sqrt(2.0), 0}));
    // Outside the sweep the nearer end wins.
    EXPECT_TRUE(pointNear(arc.closestPointTo({-1, -3, 0}), {2, 0, 0}));
    // Here the end is sqrt(18) away and the start sqrt(26).
    EXPECT_TRUE(pointNear(arc.closestPointTo({-3, -1, 0}), {0, 2, 0}));
    EXPECT_TRUE(arc.isOn({0, 2, 0}));
    EXPECT_FALSE(arc.isOn({-2, 0, 0})); // on the circle, not on the arc
    // The point is off the circle; only its direction from the centre counts.
    EXPECT_DOUBLE_EQ(arc.paramOf({0, 5, 0}), kPi / 2);
}

TEST(GeArc, ClockwiseSeenFromBelow)
{
    // The normal -z turns the sweep the other way in world terms.
    const AcGeCircArc3d arc({1, 1, 0}, -AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 0.0, kPi / 2);
    // The second axis is normal cross reference, here -y, so a quarter turn ends at (1,1,0) +
    // (0,-1,0).
    EXPECT_TRUE(pointNear(arc.endPoint(), {1, 0, 0}));
}

TEST(GeArc, SweepCrossingZero)
{
    // The end angle is below the start, so the sweep passes through 0 and its size is pi, not -pi.
    const AcGeCircArc3d arc({0, 0, 0}, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 3 * kPi / 2, kPi / 2);
    EXPECT_DOUBLE_EQ(arc.endAng() - arc.startAng(), kPi);
    EXPECT_TRUE(arc.isOn({1, 0, 0}));
    EXPECT_FALSE(arc.isOn({-1, 0, 0}));
    const AcGeCircArc3d circle({0, 0, 0}, AcGeVector3d::kZAxis, 3.0);
    EXPECT_TRUE(circle.isClosed());
    EXPECT_TRUE(circle.isOn({0, -3, 0}));
    EXPECT_DOUBLE_EQ(circle.length(), 6 * kPi);
}

TEST(GeArc, ThroughThreePoints)
{
    AcGeCircArc3d arc;
    ASSERT_TRUE(arc.set(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0)));
    EXPECT_TRUE(pointNear(arc.center(), {0, 0, 0}));
    EXPECT_DOUBLE_EQ(arc.radius(), 1.0);
    EXPECT_TRUE(vectorNear(arc.normal(), AcGeVector3d::kZAxis));
    EXPECT_TRUE(pointNear(arc.startPoint(), {1, 0, 0}));
    EXPECT_TRUE(pointNear(arc.endPoint(), {-1, 0, 0}));
    EXPECT_TRUE(arc.isOn({0, 1, 0}));
    // On the same circle, but on the half the middle point did not choose.
    EXPECT_FALSE(arc.isOn({0, -1, 0}));

    // Points on one line make no arc, and the arc keeps its old shape.
    EXPECT_FALSE(arc.set(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2)));
    EXPECT_DOUBLE_EQ(arc.radius(), 1.0);
    EXPECT_FALSE(arc.set(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 2)));
}

} // namespace
