// Positions, their validity, orderings and hashes; side, connection-mode and
// medium rules.
#include "scheme/model/SgConnMode.h"
#include "scheme/model/SgGrid.h"
#include "scheme/model/SgMedium.h"
#include "scheme/model/SgPositions.h"

#include <gtest/gtest.h>

using namespace SG;

TEST(SymbolPos, ValidityNeedsKeySideStoreyAndRiser)
{
    struct Case {
        int storey, strang, side, key;
        bool valid;
    } cases[] = {
        {0, 0, -1, 0, false}, {0, 0, 1, 0, true}, {0, 0, 0, -1, false}, {0, 0, 0, 0, true},
        {-1, 0, 0, 0, false}, {0, -1, 0, 0, false}, {0, 0, 2, 0, false}, {3, 4, 1, 7, true},
    };
    for (const Case& c : cases) {
        // The cast lets the table pass sides outside the enum, such as 2. A position is valid when
        // storey, riser and key are not negative and the side is 0 or 1; {3, 4, 1, 7} is, and a
        // single -1 spoils it.
        const tSymbolPos p(c.storey, c.strang, static_cast<ESide>(c.side), c.key);
        EXPECT_EQ(p.IsValid(), c.valid) << c.storey << "," << c.strang << "," << c.side << "," << c.key;
    }
    EXPECT_FALSE(tSymbolPos().IsValid());
}

TEST(SymbolPos, ResetSetAndInequality)
{
    tSymbolPos p(1, 2, eSideRight, 3);
    EXPECT_TRUE(p.HasStrang());
    EXPECT_TRUE(p != tSymbolPos(1, 2, eSideRight, 4));
    EXPECT_FALSE(p != tSymbolPos(1, 2, eSideRight, 3));
    p.Reset();
    EXPECT_EQ(p, tSymbolPos(-1, -1, eSideNone, -1));
    EXPECT_FALSE(p.HasStrang());
    EXPECT_EQ(tSidePos(1, 2, eSideLeft).GetOpposite(), tSidePos(1, 2, eSideRight));
    // A position without a side has no opposite and stays without one.
    EXPECT_EQ(tSidePos(1, 2, eSideNone).GetOpposite().Side, eSideNone);
}

TEST(SymbolPos, CompareByRiserSideAndKeyOutwardsOnTheLeft)
{
    struct Case {
        tSymbolPos a, b;
        int expected;
    } cases[] = {
        {{9, 1, eSideLeft, 0}, {0, 2, eSideLeft, 0}, -1},   // riser first, storey ignored
        {{0, 1, eSideLeft, 5}, {0, 1, eSideRight, 0}, -1},  // then side
        {{0, 1, eSideRight, 1}, {0, 1, eSideRight, 2}, -1}, // right side ascending
        {{0, 1, eSideLeft, 1}, {0, 1, eSideLeft, 2}, 1},    // left side descending
        {{0, 1, eSideNone, 1}, {0, 1, eSideNone, 2}, 0},    // no side: equal
        {{3, 1, eSideRight, 2}, {0, 1, eSideRight, 2}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareSymbolPos(c.a, c.b), c.expected);
        // Swapping the arguments must flip the sign, or a sort using this comparison would have no
        // consistent order. Equal pairs stay 0 both ways.
        EXPECT_EQ(CompareSymbolPos(c.b, c.a), -c.expected);
    }
}

TEST(SymbolPos, SideAgainstRiserPutsLeftBeforeAndRightBehind)
{
    // The riser counts as the middle between its two sides. Storeys 0 and 5 differ here without
    // effect, and the last check shows that a higher riser number outweighs being on the left.
    EXPECT_EQ(CompareSidePos(tSidePos(0, 1, eSideLeft), tStrangPos(5, 1)), -1);
    EXPECT_EQ(CompareSidePos(tSidePos(0, 1, eSideRight), tStrangPos(5, 1)), 1);
    EXPECT_EQ(CompareSidePos(tSidePos(0, 1, eSideNone), tStrangPos(5, 1)), 0);
    EXPECT_EQ(CompareSidePos(tSidePos(0, 3, eSideLeft), tStrangPos(0, 1)), 1);
}

TEST(SymbolPos, HashesWrapInThirtyTwoBits)
{
    // Each part is one decimal step: ((1 * 10 + 2) * 10 + 1) * 10 + 3 = 1213. A riser position
    // leaves the places of side and key at 0, hence 1200.
    EXPECT_EQ(HashSymbolPos(tSymbolPos(1, 2, eSideRight, 3)), 1213u);
    EXPECT_EQ(HashStrangPos(tStrangPos(1, 2)), 1200u);
    // (-1 * 10 + -1) * 10 + ... in unsigned arithmetic
    const std::uint32_t m1 = 0xFFFFFFFFu;
    // Unsigned overflow is defined to wrap, signed overflow is not. Four times -1 gives -1111,
    // which is 4294966185 in 32 bits.
    EXPECT_EQ(HashSymbolPos(tSymbolPos()), ((m1 * 10u + m1) * 10u + m1) * 10u + m1);
}

TEST(Sides, OtherSideAndSigns)
{
    EXPECT_EQ(GetOtherSide(0), 1);
    EXPECT_EQ(GetOtherSide(1), 0);
    EXPECT_EQ(GetOtherSide(-1), -1);
    EXPECT_EQ(GetOtherSide(7), -1);
    // The side sign is -1 on the left and 1 on the right, the inward sign its opposite. Anything
    // that is not a side gives 0, so an offset multiplied by it vanishes.
    EXPECT_EQ(GetSideSign(0), -1);
    EXPECT_EQ(GetSideSign(1), 1);
    EXPECT_EQ(GetSideSign(-1), 0);
    EXPECT_EQ(GetInwardSign(0), 1);
    EXPECT_EQ(GetInwardSign(1), -1);
    EXPECT_EQ(GetInwardSign(5), 0);
}

TEST(ConnMode, MirrorSignAndSameOrMirrored)
{
    // The modes form two groups of three, 0 to 2 and 3 to 5. Mirroring swaps the outer two of a
    // group and keeps the middle one, so 3 becomes 5 and 4 stays, and the sign of the mode flips
    // with it.
    const int mirrored[] = {2, 1, 0, 5, 4, 3};
    for (int m = 0; m <= 5; ++m) EXPECT_EQ(MirrorConnMode(m), mirrored[m]) << m;
    EXPECT_EQ(MirrorConnMode(6), -1);
    EXPECT_EQ(MirrorConnMode(-1), -1);
    const int signs[] = {-1, 0, 1, -1, 0, 1};
    for (int m = 0; m <= 5; ++m) EXPECT_EQ(GetConnModeSign(m), signs[m]) << m;
    EXPECT_EQ(GetConnModeSign(-1), 0);

    EXPECT_TRUE(IsSameOrMirroredConn(0, 3, 0, 3));
    EXPECT_FALSE(IsSameOrMirroredConn(0, 3, 0, 5));
    // On opposite sides the modes must mirror each other: 3 on the left matches 5 on the right,
    // while 3 against 3 fails.
    EXPECT_TRUE(IsSameOrMirroredConn(0, 3, 1, 5));
    EXPECT_FALSE(IsSameOrMirroredConn(0, 3, 1, 3));
    // Mode 1 is its own mirror image, so only the side can make this fail.
    EXPECT_FALSE(IsSameOrMirroredConn(0, 1, -1, 1)); // an unset side is neither
}

TEST(Medium, RunAndDimensionIndexes)
{
    // The flag 0x400 leaves the run as it is but takes away the dimension: 16 gives 1 and 1, 16 |
    // 0x400 gives 1 and -1. A dimension index must therefore be checked for -1 before it is used
    // on an array, while a run index falls back to 0.
    struct Case {
        unsigned int medium;
        int run, dim;
    } cases[] = {
        {1, 0, 0},    {8, 0, 0},    {2, 1, 0},       {16, 1, 1},        {32, 2, 2},
        {128, 0, 0},  {8192, 0, 0}, {4096, 0, -1},   {16 | 0x400, 1, -1}, {32 | 0x400, 2, -1},
        {0, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MediumToRunIndex(c.medium), c.run) << c.medium;
        EXPECT_EQ(MediumToDimIndex(c.medium), c.dim) << c.medium;
    }
}

TEST(Medium, NamesAndMatches)
{
    EXPECT_EQ(GetMediumName(2), CString("Rücklauf"));
    EXPECT_EQ(GetMediumName(4096), CString("Lüftung"));
    EXPECT_EQ(GetMediumName(0), CString("None"));
    // 3 is the media 1 and 2 together and has no name of its own, so the number is shown.
    EXPECT_EQ(GetMediumName(3), CString("3"));
    EXPECT_TRUE(IsMediumMatch(8, 8, FALSE));
    // One shared bit is enough: 24 is 16 + 8 and so matches 8.
    EXPECT_TRUE(IsMediumMatch(24, 8, FALSE));
    EXPECT_FALSE(IsMediumMatch(16, 8, FALSE));
    EXPECT_FALSE(IsMediumMatch(0x400, 8, FALSE));
    EXPECT_TRUE(IsMediumMatch(0x400, 8, TRUE));
    EXPECT_FALSE(IsMediumMatch(8, 0x400, TRUE)); // only `a` carries the flag
}

TEST(Grid, NearAxisParallelSegmentsOnly)
{
    // A distance of 2 across the segment is near, 3 is not. Along the segment the point must lie
    // strictly between the ends, which may come in either order. Slanted segments and those
    // without length never match.
    struct Case {
        int x1, y1, x2, y2, x, y;
        bool near;
    } cases[] = {
        {0, 10, 100, 10, 50, 12, true},  {0, 10, 100, 10, 50, 13, false}, {0, 10, 100, 10, 0, 10, false},
        {100, 10, 0, 10, 50, 8, true},   {20, 0, 20, 50, 22, 25, true},   {20, 0, 20, 50, 20, 50, false},
        {0, 0, 10, 10, 5, 5, false},     {5, 5, 5, 5, 5, 5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNearGridSegment(c.x1, c.y1, c.x2, c.y2, c.x, c.y), c.near) << c.x1 << "," << c.y1 << " " << c.x << "," << c.y;
}
