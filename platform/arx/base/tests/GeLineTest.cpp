/*
 * Checks lines and segments in 3D and 2D: where they meet each other and planes, whether they are
 * parallel or colinear, and which of their points is nearest. The table of segment pairs feeds two
 * parameterised tests, one per dimension, so both classes must give the same answers. An
 * intersection here means one single common point within tolerance, so overlapping or coincident
 * shapes report none.
 */
#include "platform/arx/base/AcGeLine3d.h"
#include "platform/arx/base/AcGeLineSeg2d.h"
#include "platform/arx/base/AcGeLineSeg3d.h"
#include "platform/arx/base/AcGePlane.h"

#include "GeTestSupport.h"

namespace {

// Segment pairs in the xy plane; each is checked in 3D and in 2D.
struct SegmentCase {
    // Shown on failure and turned into the test's name by CaseName, so names must still differ
    // once punctuation becomes underscores.
    const char* name;
    AcGePoint3d a0, a1, b0, b1;
    bool intersects;
    // Read only when intersects is true; the other cases leave it empty.
    AcGePoint3d at;
};

class SegmentIntersections : public ::testing::TestWithParam<SegmentCase> {};

// Drops z, which loses nothing here since the table's points have z = 0.
AcGePoint2d flat(const AcGePoint3d& p)
{
    return {p.x, p.y};
}

TEST_P(SegmentIntersections, In3d)
{
    const SegmentCase& c = GetParam();
    const AcGeLineSeg3d a(c.a0, c.a1), b(c.b0, c.b1);
    // Starts far from the expected points, so a call that returns true without setting p fails.
    AcGePoint3d p(99, 99, 99);
    ASSERT_EQ(a.intersectWith(b, p), c.intersects) << c.name;
    if (c.intersects) {
        EXPECT_TRUE(pointNear(p, c.at, 1e-10)) << c.name;
    }
    // The question is symmetric.
    AcGePoint3d q;
    // Only the answer is compared in this direction, not the point q.
    EXPECT_EQ(b.intersectWith(a, q), c.intersects) << c.name;
}

TEST_P(SegmentIntersections, In2d)
{
    const SegmentCase& c = GetParam();
    const AcGeLineSeg2d a(flat(c.a0), flat(c.a1)), b(flat(c.b0), flat(c.b1));
    AcGePoint2d p(99, 99);
    ASSERT_EQ(a.intersectWith(b, p), c.intersects) << c.name;
    if (c.intersects) {
        EXPECT_LE(p.distanceTo(flat(c.at)), 1e-10) << c.name;
    }
    AcGePoint2d q;
    EXPECT_EQ(b.intersectWith(a, q), c.intersects) << c.name;
}

// The tolerance cases bracket the limit: a gap of 5e-11 counts as touching and 1e-9 does not. For
// the accepted gap the expected point is its middle, 2.5e-11, though the 1e-10 allowed by the
// tests would pass either end too. Colinear segments of some length meet only when they share a
// single end point.
const SegmentCase kSegments[] = {
    {"crossing", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, true, {1, 1, 0}},
    {"crossing off centre", {0, 0, 0}, {10, 0, 0}, {3, -1, 0}, {3, 4, 0}, true, {3, 0, 0}},
    {"parallel apart", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, false, {}},
    {"touching at an end", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, true, {1, 0, 0}},
    {"end on the other's interior", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 5, 0}, true, {1, 0, 0}},
    {"end short within tolerance", {0, 0, 0}, {2, 0, 0}, {1, 5e-11, 0}, {1, 5, 0}, true, {1, 2.5e-11, 0}},
    {"end short beyond tolerance", {0, 0, 0}, {2, 0, 0}, {1, 1e-9, 0}, {1, 5, 0}, false, {}},
    {"lines would cross past an end", {0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {2, 1, 0}, false, {}},
    {"colinear overlap", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, false, {}},
    {"colinear, one inside the other", {0, 0, 0}, {4, 0, 0}, {1, 0, 0}, {2, 0, 0}, false, {}},
    {"colinear, end to end", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, true, {1, 0, 0}},
    {"colinear, end to end reversed", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 0}, true, {1, 0, 0}},
    {"colinear apart", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, false, {}},
    {"degenerate segment on the other", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 0, 0}, true, {1, 0, 0}},
    {"degenerate segment beside the other", {0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 1, 0}, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SegmentIntersections, ::testing::ValuesIn(kSegments), CaseName());

TEST(GeLine, SkewSegmentsMiss)
{
    // Seen from above they cross at (0.5, 0), but b passes 1 higher. Perpendicular is judged by
    // direction alone, without contact.
    const AcGeLineSeg3d a({0, 0, 0}, {1, 0, 0}), b({0.5, -1, 1}, {0.5, 1, 1});
    AcGePoint3d p;
    EXPECT_FALSE(a.intersectWith(b, p));
    EXPECT_FALSE(a.isParallelTo(b));
    EXPECT_TRUE(a.isPerpendicularTo(b));
}

TEST(GeLine, InfiniteLinesMeetWhereSegmentsDoNot)
{
    const AcGeLine3d a(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), b(AcGePoint3d(2, -1, 0), AcGePoint3d(2, 1, 0));
    AcGePoint3d p;
    ASSERT_TRUE(a.intersectWith(b, p));
    EXPECT_TRUE(pointNear(p, {2, 0, 0}));
    // A line and a segment: the segment must reach the line.
    const AcGeLineSeg3d shortSeg({2, 1, 0}, {2, 3, 0});
    EXPECT_FALSE(a.intersectWith(shortSeg, p));
    // Passes y = 0 on its way from 1 to -3. The call is made on the segment this time, with the
    // line as argument.
    const AcGeLineSeg3d longSeg({2, 1, 0}, {2, -3, 0});
    ASSERT_TRUE(longSeg.intersectWith(a, p));
    EXPECT_TRUE(pointNear(p, {2, 0, 0}));
}

TEST(GeLine, ParallelAndCoincidentLines)
{
    const AcGeLine3d a({0, 0, 0}, AcGeVector3d(2, 2, 0));
    // Opposite direction and different length, yet the same line: (5,5,0) lies on a.
    const AcGeLine3d same({5, 5, 0}, AcGeVector3d(-1, -1, 0));
    const AcGeLine3d beside({0, 1, 0}, AcGeVector3d(1, 1, 0));
    AcGePoint3d p;
    EXPECT_TRUE(a.isParallelTo(same));
    EXPECT_TRUE(a.isColinearTo(same));
    EXPECT_FALSE(a.intersectWith(same, p)); // every point is common: no single one
    EXPECT_TRUE(a.isParallelTo(beside));
    EXPECT_FALSE(a.isColinearTo(beside));
    EXPECT_FALSE(a.intersectWith(beside, p));
    // Coincidence within a coarser tolerance.
    const AcGeLine3d nearly({0, 0.01, 0}, AcGeVector3d(1, 1, 0));
    EXPECT_FALSE(a.isColinearTo(nearly));
    // The offset of 0.01 in y is about 0.007 at right angles to the line, within 0.1.
    EXPECT_TRUE(a.isColinearTo(nearly, AcGeTol(0.1, 1e-12)));
}

TEST(GeLine, ClosestPointDistanceAndIsOn)
{
    const AcGeLineSeg3d seg({0, 0, 0}, {10, 0, 0});
    EXPECT_TRUE(pointNear(seg.closestPointTo({4, 3, 0}), {4, 0, 0}));
    EXPECT_TRUE(pointNear(seg.closestPointTo({-5, 3, 0}), {0, 0, 0}));
    EXPECT_TRUE(pointNear(seg.closestPointTo({15, 0, 1}), {10, 0, 0}));
    EXPECT_DOUBLE_EQ(seg.distanceTo({13, 4, 0}), 5.0);
    const AcGeLine3d line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    EXPECT_TRUE(pointNear(line.closestPointTo({-5, 3, 0}), {-5, 0, 0}));
    EXPECT_DOUBLE_EQ(line.distanceTo({-5, 3, 4}), 5.0);

    // 0.5e-10 and 2e-10 lie on either side of the default tolerance.
    EXPECT_TRUE(seg.isOn({5, 0.5e-10, 0}));
    EXPECT_FALSE(seg.isOn({5, 2e-10, 0}));
    EXPECT_TRUE(seg.isOn({10, 0, 0}));
    EXPECT_FALSE(seg.isOn({10.001, 0, 0}));
    EXPECT_TRUE(line.isOn({10.001, 0, 0}));
    EXPECT_TRUE(seg.isOn({5, 0.05, 0}, AcGeTol(0.1, 1e-12)));

    // The parameter is the fraction of the way along: 2.5 / 10, with the y offset ignored.
    EXPECT_DOUBLE_EQ(seg.paramOf({2.5, 7, 0}), 0.25);
    EXPECT_TRUE(pointNear(seg.evalPoint(0.5), seg.midPoint()));
    EXPECT_DOUBLE_EQ(seg.length(), 10.0);

    const AcGeLineSeg2d seg2({0, 0}, {0, 4});
    EXPECT_DOUBLE_EQ(seg2.distanceTo({3, 8}), 5.0);
    EXPECT_TRUE(seg2.isOn({0, 2}));
    EXPECT_FALSE(seg2.isOn({0, 4.1}));
}

TEST(GeLine, SegmentAndPlane)
{
    // The vertical plane through x = 4.
    const AcGePlane plane({4, 0, 0}, AcGeVector3d::kXAxis);
    AcGePoint3d p;
    // x reaches 4 at 0.4 of the way, where y = 0.4 * 5 = 2.
    ASSERT_TRUE(AcGeLineSeg3d({0, 0, 0}, {10, 5, 0}).intersectWith(plane, p));
    EXPECT_TRUE(pointNear(p, {4, 2, 0}));
    ASSERT_TRUE(AcGeLineSeg3d({10, 5, 0}, {0, 0, 0}).intersectWith(plane, p));
    EXPECT_TRUE(pointNear(p, {4, 2, 0}));
    ASSERT_TRUE(AcGeLineSeg3d({4, 7, 1}, {9, 0, 0}).intersectWith(plane, p)); // at its start
    EXPECT_TRUE(pointNear(p, {4, 7, 1}));
    EXPECT_FALSE(AcGeLineSeg3d({0, 0, 0}, {3, 5, 0}).intersectWith(plane, p)); // ends short
    EXPECT_FALSE(AcGeLineSeg3d({0, 0, 0}, {0, 5, 0}).intersectWith(plane, p)); // parallel
    EXPECT_FALSE(AcGeLineSeg3d({4, 0, 0}, {4, 5, 0}).intersectWith(plane, p)); // lying in it
    ASSERT_TRUE(AcGeLine3d(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)).intersectWith(plane, p));     // a line reaches it anyway
    EXPECT_TRUE(pointNear(p, {4, 4, 0}));
}

} // namespace
