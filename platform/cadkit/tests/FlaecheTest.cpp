/*
 * Checks the signed area of a contour and the test whether a point lies inside it. Both tests use
 * the same constant L-shaped room, which has an inner corner, so that a mere check against the
 * bounding box would give wrong answers.
 */
#include "platform/cadkit/tvkFlaecheMitPunkten.h"

#include <gtest/gtest.h>

namespace {

AcGePoint3dArray contour(std::initializer_list<AcGePoint3d> points)
{
    AcGePoint3dArray out;
    for (const AcGePoint3d& p : points) out.append(p);
    return out;
}

// An L-shaped room of 4 m x 3 m with a 2 m x 1 m corner cut out (in mm).
const tvkFlaecheMitPunkten room(contour({{0, 0, 0}, {4000, 0, 0}, {4000, 2000, 0}, {2000, 2000, 0}, {2000, 3000, 0},
                                          {0, 3000, 0}}));

TEST(FlaecheMitPunkten, AreaIsSignedByDirection)
{
    // 4000 * 3000 less the corner of 2000 * 1000 leaves 10,000,000. The room runs
    // counter-clockwise, so the signed area is positive too.
    EXPECT_DOUBLE_EQ(room.getArea(true), 10e6);
    EXPECT_DOUBLE_EQ(room.getArea(false), 10e6);
    const tvkFlaecheMitPunkten clockwise(contour({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}));
    // Passing false keeps the sign, which is negative for a clockwise contour; true gives the
    // absolute value.
    EXPECT_DOUBLE_EQ(clockwise.getArea(false), -1.0);
    EXPECT_DOUBLE_EQ(clockwise.getArea(true), 1.0);
    // Two points enclose nothing, so the area is zero.
    EXPECT_EQ(tvkFlaecheMitPunkten(contour({{0, 0, 0}, {1, 1, 0}})).getArea(), 0.0);
    EXPECT_EQ(room.getKonturPointCount(), 6);
    EXPECT_EQ(room.getKonturPoint(3), AcGePoint3d(2000, 2000, 0));
    // Indices start at 0, which makes 5 the last one; an index past it answers a default point.
    EXPECT_EQ(room.getKonturPoint(6), AcGePoint3d());
}

TEST(FlaecheMitPunkten, InsideTest)
{
    struct Case {
        AcGePoint3d p;
        bool boundaryInside;
        bool ignoreZ;
        bool inside;
    };
    const Case cases[] = {
        {{1000, 1000, 0}, false, true, true},   {{3000, 2500, 0}, false, true, false}, // in the cut-out corner
        {{1000, 2999, 0}, false, true, true},   {{-1, 10, 0}, false, true, false},
        {{4000, 1000, 0}, false, true, false},  {{4000, 1000, 0}, true, true, true},   // on an edge
        {{0, 0, 0}, true, true, true},          {{1000, 1000, 2500}, false, true, true},
        {{1000, 1000, 2500}, false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(room.isPointInside(c.p, c.boundaryInside, c.ignoreZ, true), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(room.isPointInside(AcGePoint3d(1000, 1000, 0), false, true, false)); // open contour
}

} // namespace
