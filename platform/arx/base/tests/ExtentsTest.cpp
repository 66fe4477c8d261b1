/*
 * Checks the bounding box as it grows from points, other boxes and vectors, and as it is
 * transformed. The empty state runs through the tests: a new box has it, the first point ends it,
 * and expanding or transforming an empty box must leave it empty.
 */
#include "platform/arx/base/AcDbExtents.h"
#include "platform/arx/base/AcGeMatrix3d.h"

#include "GeTestSupport.h"

#include <cmath>
#include <numbers>

namespace {

TEST(Extents, NewBoxIsEmptyUntilAPointArrives)
{
    AcDbExtents ext;
    EXPECT_TRUE(ext.isEmpty());
    ext.addPoint({3, -1, 2});
    EXPECT_FALSE(ext.isEmpty());
    EXPECT_TRUE(pointNear(ext.minPoint(), {3, -1, 2}));
    EXPECT_TRUE(pointNear(ext.maxPoint(), {3, -1, 2}));
    ext.addPoint({-2, 4, 2});
    EXPECT_TRUE(pointNear(ext.minPoint(), {-2, -1, 2}));
    EXPECT_TRUE(pointNear(ext.maxPoint(), {3, 4, 2}));
}

TEST(Extents, AddExtIgnoresEmptyBoxes)
{
    AcDbExtents a({0, 0, 0}, {1, 1, 1});
    // An empty box must add nothing, whatever its stored corners are.
    a.addExt(AcDbExtents());
    EXPECT_TRUE(pointNear(a.minPoint(), {0, 0, 0}));
    EXPECT_TRUE(pointNear(a.maxPoint(), {1, 1, 1}));
    a.addExt(AcDbExtents({-1, 0.5, 0}, {0.5, 3, 0}));
    EXPECT_TRUE(pointNear(a.minPoint(), {-1, 0, 0}));
    EXPECT_TRUE(pointNear(a.maxPoint(), {1, 3, 1}));
    AcDbExtents empty;
    empty.addExt(a);
    EXPECT_TRUE(pointNear(empty.minPoint(), a.minPoint()));
}

TEST(Extents, SetRefusesReversedCorners)
{
    AcDbExtents ext({0, 0, 0}, {1, 1, 1});
    // Only x is reversed (2 > 1); one bad axis is enough to refuse the whole box.
    EXPECT_EQ(ext.set({2, 0, 0}, {1, 5, 5}), Acad::eInvalidExtents);
    EXPECT_TRUE(pointNear(ext.maxPoint(), {1, 1, 1})); // unchanged
    EXPECT_EQ(ext.set({1, 1, 1}, {1, 1, 1}), Acad::eOk); // a single point is a box
    EXPECT_TRUE(AcDbExtents({2, 0, 0}, {1, 1, 1}).isEmpty());
}

TEST(Extents, ExpandByGrowsTowardsTheVector)
{
    AcDbExtents ext({0, 0, 0}, {10, 10, 10});
    // Positive components move the maximum and negative ones the minimum: x 10 + 2 = 12, y 0 - 3 =
    // -3.
    ext.expandBy({2, -3, 0});
    EXPECT_TRUE(pointNear(ext.minPoint(), {0, -3, 0}));
    EXPECT_TRUE(pointNear(ext.maxPoint(), {12, 10, 10}));
    AcDbExtents empty;
    empty.expandBy({1, 1, 1});
    EXPECT_TRUE(empty.isEmpty());
}

TEST(Extents, TransformByBoundsTheTurnedCorners)
{
    AcDbExtents ext({0, 0, 0}, {2, 1, 0});
    ext.transformBy(AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis));
    EXPECT_TRUE(pointNear(ext.minPoint(), {-1, 0, 0}));
    EXPECT_TRUE(pointNear(ext.maxPoint(), {0, 2, 0}));

    AcDbExtents square({0, 0, 0}, {1, 1, 1});
    // At 45 degrees the x limits come from the corners (0,1) and (1,0); turning only the minimum
    // and maximum corners would give a box of no width.
    square.transformBy(AcGeMatrix3d::rotation(std::numbers::pi / 4, AcGeVector3d::kZAxis));
    EXPECT_NEAR(square.minPoint().x, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(square.maxPoint().x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(square.maxPoint().y, std::sqrt(2.0), 1e-12);

    AcDbExtents moved({0, 0, 0}, {1, 1, 1});
    // The scaling runs first and its negative factor swaps the ends: x 0 becomes 5 and x 1 becomes
    // 3.
    moved.transformBy(AcGeMatrix3d::translation({5, 0, -1}) * AcGeMatrix3d::scaling(-2.0));
    EXPECT_TRUE(pointNear(moved.minPoint(), {3, -2, -3}));
    EXPECT_TRUE(pointNear(moved.maxPoint(), {5, 0, -1}));

    AcDbExtents empty;
    empty.transformBy(AcGeMatrix3d::scaling(0.0));
    EXPECT_TRUE(empty.isEmpty());
}

} // namespace
