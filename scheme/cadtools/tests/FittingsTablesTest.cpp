// The fittings engine's tables: bend snapping, the block a meeting angle
// gets, the short-line check and the layer compatibility.
#include "scheme/cadtools/FittingsGeometry.h"
#include "scheme/cadtools/tests/FittingsFixture.h"

#include <cmath>
#include <set>
#include <utility>
#include <string>

namespace {

using namespace Fittings;

// Runs the fittings engine's lookup and geometry functions on tables of inputs with expected
// results. Bend, tee and short-line checks call free functions that need no drawing, so each row
// stands alone, and many rows sit right at a switch-over angle, where a changed comparison shows
// first. The layer tests need the drawing fixture and a CAutoFittings object, which has to process
// an entity before it is asked, because that pass reads the media. Afterwards the same pairs are
// asked twice, so computed and cached answers must agree.
TEST(FittingsTables, BendAnglesSnapToTheBlocksThatExist)
{
    struct Case {
        double In;
        bool Special;
        double Out;
    };
    // A tie between two steps goes to the lower one: 97.5 lies midway between 90 and 105 and gives
    // 90, 22.5 gives 15, but 22.6 gives 30. Outside the steps the result is held at the ends, so 5
    // gives 15 and 175 gives 165. With Special set, 158 and 169 join in, yet 169 takes less than
    // its nearest share: 168 and 170 both still go to 165.
    const Case cases[] = {{100, false, 105}, {97.5, false, 90},  {5, false, 15},     {175, false, 165},
                          {169, false, 165}, {169, true, 169},   {158, false, 165},  {158, true, 158},
                          {168, true, 165},  {170, true, 165},   {157.5, true, 158}, {22.5, false, 15},
                          {22.6, false, 30}, {0.1, false, 15}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(SnapBendAngle(c.In, c.Special), c.Out) << c.In << " " << c.Special;
    EXPECT_EQ(ChooseBend(100, false).Block, u"FIT_R105");
    // A straight run (180) and a line folded back on itself (0) get no bend, which shows as an
    // empty block name.
    EXPECT_TRUE(ChooseBend(180, false).Block.IsEmpty());
    EXPECT_TRUE(ChooseBend(0, false).Block.IsEmpty());
}

// Over the whole range, each bend's block is named by its standard angle in
// whole degrees, and only the blocks that exist are named.
TEST(FittingsTables, EveryBendNamesTheBlockOfItsStandardAngle)
{
    for (bool special : {false, true}) {
        std::set<std::string> names;
        // Steps of 0.125 are exact in binary, so the sweep hits ties such as 22.5 exactly and no
        // rounding error builds up. Both ends are left out because 0 and 180 name no block.
        for (double a = 0.125; a < 180.0; a += 0.125) {
            const Choice c = ChooseBend(a, special);
            CString expected;
            expected.Format(u"FIT_R%d", static_cast<int>(c.StandardAngle));
            EXPECT_EQ(c.Block, expected) << a;
            // The cast to int above drops any fraction, so a standard angle of 157.5 would still
            // form a plausible name; this line demands whole degrees.
            EXPECT_EQ(c.StandardAngle, std::floor(c.StandardAngle)) << a;
            names.insert(c.Block.ToUtf8());
        }
        std::set<std::string> blocks;
        for (int d = 15; d <= 165; d += 15) blocks.insert("FIT_R" + std::to_string(d));
        if (special) blocks.insert({"FIT_R158", "FIT_R169"});
        // Comparing the sets works both ways: a name outside the list fails, and so does a listed
        // block that no angle reaches. There are 11 names in steps of 15, and 13 with the special
        // ones.
        EXPECT_EQ(names, blocks) << special;
    }
}

TEST(FittingsTables, BlocksAtTheEdgesOfTheirRanges)
{
    struct Case {
        double Angle;
        bool Cross;
        const char16_t* Block;
        double Standard;
    };
    // The upper end of a tee's range belongs to it: 52.5 is still FIT_T45 and 52.6 already
    // FIT_T60, 75 is FIT_T60 and 75.1 FIT_T, and beyond 97.5 there is no tee. Cross tees leave
    // gaps instead, so 60 and 82.5 get nothing. 45 and 135 share one block and differ just in the
    // standard angle.
    const Case cases[] = {
        {52.5, false, u"FIT_T45", 45}, {52.6, false, u"FIT_T60", 60}, {75, false, u"FIT_T60", 60},
        {75.1, false, u"FIT_T", 90},   {97.5, false, u"FIT_T", 90},   {97.6, false, u"", 0},
        {1e-11, false, u"", 0},        {60, true, u"", 0},            {90, true, u"FIT_KT", 90},
        {82.5, true, u"", 0},          {45, true, u"FIT_DA45", 45},   {135, true, u"FIT_DA45", 135},
        {37.5, true, u"", 0},          {142.6, true, u"", 0},
    };
    for (const Case& c : cases) {
        const Choice choice = c.Cross ? ChooseCrossTee(c.Angle) : ChooseTee(c.Angle);
        EXPECT_EQ(choice.Block, c.Block) << c.Angle << (c.Cross ? " cross" : " tee");
        // The 0 in rows without a block is a filler and is not compared.
        if (!choice.Block.IsEmpty()) {
            EXPECT_DOUBLE_EQ(choice.StandardAngle, c.Standard) << c.Angle;
        }
    }
}

TEST(FittingsTables, ShortLinesGiveAnErrorAWarningOrASmallerFitting)
{
    // Fitting size 20, drawing unit 1.
    const SizeCheck error = CheckShortLines(3, 20, 1);
    EXPECT_TRUE(error.Error);
    const SizeCheck warning = CheckShortLines(20, 20, 1);
    EXPECT_FALSE(warning.Error);
    EXPECT_TRUE(warning.Warning);
    // The expected sizes fit half of what is left of the length after 2 units: (20 - 2) / 2 = 9,
    // (30 - 2) / 2 = 14, and 42 is the length at which the full 20 is reached.
    EXPECT_DOUBLE_EQ(warning.Size, 9.0);
    const SizeCheck small = CheckShortLines(30, 20, 1);
    EXPECT_FALSE(small.Error);
    EXPECT_FALSE(small.Warning);
    EXPECT_DOUBLE_EQ(small.Size, 14.0);
    const SizeCheck full = CheckShortLines(42, 20, 1);
    EXPECT_DOUBLE_EQ(full.Size, 20.0);
}

TEST(FittingsTables, PointsOnSegmentsAndAlignedLines)
{
    const AcGePoint3d s(0, 0, 0), e(100, 0, 0);
    // The result tells where the point lies: 1 inside the segment, 2 within d of its start, 3
    // within d of its end, 0 off it. (0.5, 0.5) is about 0.71 from the start, so d = 1 accepts it.
    EXPECT_EQ(PointOnSegment({50, 0, 0}, s, e, 1), 1);
    EXPECT_EQ(PointOnSegment({0.5, 0.5, 0}, s, e, 1), 2);
    EXPECT_EQ(PointOnSegment({99.5, 0, 0}, s, e, 1), 3);
    EXPECT_EQ(PointOnSegment({50, 2, 0}, s, e, 1), 0);
    EXPECT_EQ(PointOnSegment({0.5, 0.5, 0}, s, {1, 0, 0}, 2), 0) << "a segment shorter than d: the global tolerance";
    // With the segment's length given: the same answers, and the length
    // given is the one that decides on the global tolerance.
    const std::pair<AcGePoint3d, AcGePoint3d> segments[] = {{s, e}, {s, {1, 0, 0}}, {{3, -2, 1}, {-7, 4, 1.5}}};
    for (const auto& [a, b] : segments)
        for (const AcGePoint3d p : {AcGePoint3d(50, 0, 0), AcGePoint3d(0.5, 0.5, 0), AcGePoint3d(99.5, 0, 0),
                                    AcGePoint3d(3.2, -2.1, 1), AcGePoint3d(-7, 4, 1.5), AcGePoint3d(50, 2, 0)})
            for (double d : {0.5, 1.0, 2.0}) {
                EXPECT_EQ(PointOnSegment(p, a, b, d, Distance(a, b)), PointOnSegment(p, a, b, d)) << p.x << " " << d;
            }
    // The same point gave 2 above with the length measured as 100; the stated 0.5 is below d = 1
    // and switches to the tight tolerance.
    EXPECT_EQ(PointOnSegment({0.5, 0.5, 0}, s, e, 1, 0.5), 0) << "given shorter than d";
    // Lines on one infinite line align in either direction, whereas parallel lines set apart, here
    // by 5, align just when they point the same way. A slope of 1 in 100 is already too much.
    EXPECT_TRUE(Aligned(s, e, {200, 0, 0}, {100, 0, 0})) << "one infinite line, either direction";
    EXPECT_TRUE(Aligned(s, e, {0, 5, 0}, {10, 5, 0})) << "the same direction";
    EXPECT_FALSE(Aligned(s, e, {10, 5, 0}, {0, 5, 0}));
    EXPECT_FALSE(Aligned(s, e, {0, 0, 0}, {100, 1, 0}));
    double angle = 0;
    // Two of the three points coincide, so one leg has no direction and no angle can be given.
    EXPECT_FALSE(AngleAt(s, s, e, angle));
}

using FittingsCompatibility = FittingsFixture;

TEST_F(FittingsCompatibility, MediaJoinStrictlyOrByTheirMediumPart)
{
    struct Case {
        const char16_t* A;
        const char16_t* B;
        bool Strict;
        bool NonStrict;
    };
    // Passing true lets more pairs through than false here: VL with RL and TWW with TWZ join in
    // either order, while false accepts just the equal pair.
    const Case cases[] = {
        {u"VL", u"RL", true, false},   {u"RL", u"VL", true, false},   {u"TWK", u"TWW", false, false},
        {u"TWW", u"TWZ", true, false}, {u"TWZ", u"TWW", true, false}, {u"GAS", u"VL", false, false},
        {u"VL", u"VL", true, true},
    };
    setVar(u"LAYERVERWALTUNG", 1);
    CAutoFittings engine(nullptr, nullptr, nullptr);
    AcDbObjectIdArray ids;
    ids.append(line(layer(u"VL"), {0, 0, 0}, {1, 0, 0}));
    engine.ProcessEntities(ids); // the collection reads the media
    EXPECT_EQ(engine.MediumPartInLayerNames, 1);
    for (int round = 0; round < 2; ++round) // the second answers from the caches
        for (const Case& c : cases) {
            const CString a = layerName(c.A);
            const CString b = layerName(c.B);
            EXPECT_EQ(engine.LayersCompatible(a, b, true), c.Strict) << a.ToUtf8() << " " << b.ToUtf8();
            EXPECT_EQ(engine.LayersCompatible(a, b, false), c.NonStrict) << a.ToUtf8() << " " << b.ToUtf8();
        }
    // A layer of the same medium in another component joins; one the
    // framework cannot read joins only by name, and strictly by the rules
    // for layers without a medium.
    const CString radiator = FrameworkHelpers::GetLayerNameFor(u"H", u"HEIZKP", u"VL", TRUE);
    EXPECT_TRUE(engine.LayersCompatible(layerName(u"VL"), radiator, false));
    EXPECT_FALSE(engine.LayersCompatible(CString(u"odd"), layerName(u"VL"), false));
    EXPECT_TRUE(engine.LayersCompatible(CString(u"odd"), layerName(u"VL"), true));
    EXPECT_FALSE(engine.LayersCompatible(CString(u"odd"), layerName(u"GAS"), true));

    setVar(u"LAYERVERWALTUNG", 0);
    // A new engine is needed because the first has already read its media and filled its caches
    // with the variable at 1. At 0 two answers turn round: TWK with TWW now joins, and VL no
    // longer joins the radiator layer.
    CAutoFittings unmanaged(nullptr, nullptr, nullptr);
    EXPECT_TRUE(unmanaged.LayersCompatible(layerName(u"TWK"), layerName(u"TWW"), true));
    EXPECT_FALSE(unmanaged.LayersCompatible(layerName(u"VL"), radiator, false));
}

} // namespace
