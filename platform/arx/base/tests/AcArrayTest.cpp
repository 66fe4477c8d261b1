/*
 * Exercises the array classes with doubles and points: growing, removing, searching, lengths and
 * refused indexes. Expected contents come from the numbers helper, itself a loop of append calls,
 * so a fault in append shows up in other tests as well.
 */
#include "platform/arx/base/AcGeDoubleArray.h"
#include "platform/arx/base/AcGePoint3dArray.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

AcGeDoubleArray numbers(std::initializer_list<double> values)
{
    AcGeDoubleArray a;
    for (double v : values) a.append(v);
    return a;
}

TEST(AcArray, AppendInsertRemove)
{
    AcGeDoubleArray a;
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.append(1.0), 0);
    EXPECT_EQ(a.append(3.0), 1);
    a.insertAt(1, 2.0);
    a.insertAt(3, 4.0); // at the end
    a.insertAt(0, 0.0);
    EXPECT_EQ(a, numbers({0, 1, 2, 3, 4}));
    a.removeAt(2);
    EXPECT_EQ(a, numbers({0, 1, 3, 4}));
    a.removeFirst().removeLast();
    EXPECT_EQ(a, numbers({1, 3}));
    // The source is the array being grown, so only its two original elements may be copied.
    a.append(a);
    EXPECT_EQ(a, numbers({1, 3, 1, 3}));
    // The search starts at index 2, so the 3 at index 1 stays and the one at index 3 goes.
    EXPECT_TRUE(a.remove(3.0, 2));
    EXPECT_EQ(a, numbers({1, 3, 1}));
    EXPECT_FALSE(a.remove(7.0));
    // Both bounds are inclusive: 0 to 1 removes two elements.
    a.removeSubArray(0, 1);
    EXPECT_EQ(a, numbers({1}));
    a[0] = 9.0;
    EXPECT_EQ(a.at(0), 9.0);
}

TEST(AcArray, InsertingAnElementOfItself)
{
    AcGeDoubleArray a = numbers({5, 6});
    // a[1] lies in the array being shifted; the value inserted must be the 6 it held before the
    // move.
    a.insertAt(0, a[1]);
    EXPECT_EQ(a, numbers({6, 5, 6}));
}

TEST(AcArray, FindAndContains)
{
    const AcGeDoubleArray a = numbers({4, 7, 4});
    EXPECT_EQ(a.find(4.0), 0);
    EXPECT_EQ(a.find(8.0), -1);
    int at = -1;
    EXPECT_TRUE(a.find(4.0, at, 1));
    EXPECT_EQ(at, 2);
    EXPECT_FALSE(a.find(7.0, at, 2));
    EXPECT_EQ(at, 2); // untouched when not found
    EXPECT_TRUE(a.contains(7.0));
    EXPECT_FALSE(a.contains(7.0, 2));
}

TEST(AcArray, PointsAreFoundWithinTheGlobalTolerance)
{
    AcGePoint3dArray points;
    points.append({1, 2, 3});
    points.append({4, 5, 6});
    EXPECT_EQ(points.find(AcGePoint3d(4, 5, 6 + 1e-11)), 1);
    EXPECT_FALSE(points.contains(AcGePoint3d(4, 5, 6.001)));
}

TEST(AcArray, LogicalLength)
{
    AcGeDoubleArray a = numbers({1, 2, 3});
    a.setLogicalLength(5);
    EXPECT_EQ(a.length(), 5);
    EXPECT_EQ(a[4], 0.0);
    a.setLogicalLength(1);
    EXPECT_EQ(a, numbers({1}));
    // Physical length is room only: asking for 100 leaves the one element in use.
    a.setPhysicalLength(100);
    EXPECT_GE(a.physicalLength(), 100);
    EXPECT_EQ(a.logicalLength(), 1);
}

// An index outside the array is refused, never read or written.
TEST(AcArray, BadIndexThrows)
{
    AcGeDoubleArray a = numbers({1, 2});
    EXPECT_THROW(a.at(2), std::out_of_range);
    EXPECT_THROW(a[-1], std::out_of_range);
    EXPECT_THROW(a.setAt(5, 1.0), std::out_of_range);
    EXPECT_THROW(a.removeAt(2), std::out_of_range);
    // Index 3 is past the end of two elements; index 2, equal to the length, would append.
    EXPECT_THROW(a.insertAt(3, 1.0), std::out_of_range);
    EXPECT_THROW(a.insertAt(-1, 1.0), std::out_of_range);
    EXPECT_THROW(a.removeSubArray(1, 0), std::out_of_range);
    EXPECT_THROW(a.setLogicalLength(-1), std::out_of_range);
    EXPECT_THROW(AcGeDoubleArray().last(), std::out_of_range);
    EXPECT_EQ(a, numbers({1, 2}));
}

} // namespace
