// Supply ranges of sources, the consumer types per medium, the riser
// geometry records and the placement of a block between riser levels.
#include "scheme/drawing/SgDrawingHelpers.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/tests/ChainTestDrawing.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

// One supply layout with the riser asked about and the range expected for it. Both ends count as
// part of the range, and -1, -1 stands for a riser that is not among the used ones.
struct RangeCase {
    std::vector<int> sources; // riser of each source, in list order
    int riser;
    int from, to;
};

class RiserRangeTest : public ::testing::TestWithParam<RangeCase> {};

// The range is worked out from two inputs only: the used risers in the drawing's state and the
// riser numbers in the source list. Nothing is indexed or laid out beforehand.
TEST_P(RiserRangeTest, EachSourceFeedsFromItsRiserUpToTheNextSource)
{
    const RangeCase& c = GetParam();
    ChainScheme scheme(SG::eNetWasteWater, 1, 10);
    ChainTestDrawing<CSgDrawingSewerage> drawing(&scheme.filer);
    // Riser 0 exists in the scheme but is left out of the used risers, which is what the case
    // expecting -1, -1 relies on.
    for (int r = 1; r <= 9; ++r) drawing.State().UsedStrangs.Add(r);
    // Sized once up front because the drawing's source list takes the addresses of these elements;
    // growing the vector afterwards would leave the list pointing at freed memory.
    std::vector<SG::tSymbol> sources(c.sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        sources[i].RunTime.Pos.Set(0, c.sources[i], SG::eSideLeft, 0);
        drawing.m_houseConnections.Add(&sources[i]);
    }
    SG::tRange range;
    drawing.GetRiserRange(range, c.riser, 128);
    EXPECT_EQ(range.From, c.from);
    EXPECT_EQ(range.To, c.to);
}

// With sources on 3 and 7 and risers 1 to 9 used, the first range opens at 1, not at 3, so that
// the risers before the first source are fed too. It closes at 6, just before the next source, and
// the last range runs on to 9.
INSTANTIATE_TEST_SUITE_P(Sources, RiserRangeTest,
                         ::testing::Values(RangeCase{{3, 7}, 4, 1, 6}, RangeCase{{3, 7}, 6, 1, 6},
                                           RangeCase{{3, 7}, 7, 7, 9}, RangeCase{{3, 7}, 9, 7, 9},
                                           RangeCase{{3}, 5, 1, 9}, RangeCase{{3, 7}, 0, -1, -1},
                                           // a second source on the first used riser opens no new range
                                           RangeCase{{3, 1}, 5, 1, 9}));

// With no used risers there is nothing to span, so the range falls back to the asked riser alone,
// 2 to 2. The source lookup finds nothing, since no house connection was added.
TEST(RiserRange, WithoutUsedRisersTheRiserFeedsItself)
{
    ChainScheme scheme(SG::eNetWasteWater, 1, 3);
    ChainTestDrawing<CSgDrawingSewerage> drawing(&scheme.filer);
    SG::tRange range;
    drawing.GetRiserRange(range, 2, 128);
    EXPECT_EQ(range.From, 2);
    EXPECT_EQ(range.To, 2);
    EXPECT_EQ(drawing.FindSourceForRiser(2, 128), nullptr);
}

// Riser 1 lies before both sources and still belongs to the one on 3, whose range is 1 to 6; riser
// 8 falls into 7 to 9 and gets the one on 7.
TEST(RiserRange, TheSourceOfARiserIsTheOneWhoseRangeHoldsIt)
{
    ChainScheme scheme(SG::eNetWasteWater, 1, 10);
    ChainTestDrawing<CSgDrawingSewerage> drawing(&scheme.filer);
    for (int r = 1; r <= 9; ++r) drawing.State().UsedStrangs.Add(r);
    SG::tSymbol a, b;
    a.RunTime.Pos.Set(0, 3, SG::eSideLeft, 0);
    b.RunTime.Pos.Set(0, 7, SG::eSideLeft, 0);
    drawing.m_houseConnections.Add(&a);
    drawing.m_houseConnections.Add(&b);
    EXPECT_EQ(drawing.FindSourceForRiser(1, 128), &a);
    EXPECT_EQ(drawing.FindSourceForRiser(8, 128), &b);
    EXPECT_EQ(drawing.FindSourceForRiser(8, 8192), nullptr); // no source list for gas here
}

struct ConsumerCase {
    const char* block;
    int medium;
    bool consumer;
};

class ConsumerSymbolTest : public ::testing::TestWithParam<ConsumerCase> {};

// Only the block name is set on the symbol, so whatever the answer needs to know about it has to
// follow from that name. The same symbol may be a consumer for one medium and not for another.
TEST_P(ConsumerSymbolTest, ByTypeAndMedium)
{
    const ConsumerCase& c = GetParam();
    ChainScheme scheme(SG::eNetHeating, 1, 1);
    ChainTestDrawing<CSgDrawingHeating> drawing(&scheme.filer);
    SG::tSymbol symbol;
    symbol.SetBlockName(CString(c.block));
    EXPECT_EQ(drawing.IsConsumerSymbol(symbol, c.medium) != FALSE, c.consumer) << c.block << " " << c.medium;
}

// Several blocks appear with more than one medium to pin down that both count: S_461 consumes 128
// but neither 0 nor 4096, and Radiator_4 consumes 2 but not 16. A symbol with an empty block name
// is no consumer.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsumerSymbolTest,
    ::testing::Values(ConsumerCase{"H_701", 1, true}, ConsumerCase{"H_701", 8, true}, // shut-off valve
                      ConsumerCase{"G_AH", 8192, false}, ConsumerCase{"Radiator_4", 2, true},
                      ConsumerCase{"Radiator_4", 16, false}, ConsumerCase{"S_461", 128, true},
                      ConsumerCase{"S_28", 128, true}, ConsumerCase{"S_28", 8, false},
                      ConsumerCase{"X_UWH_V", 8192, true}, ConsumerCase{"S_Auslaufventil_5LU", 32, true},
                      ConsumerCase{"WZ", 8, false}, ConsumerCase{"S_461", 0, false},
                      ConsumerCase{"S_461", 4096, false}, ConsumerCase{"", 8, false}));

// Levels arrive unordered and with 2000 given twice; they are kept sorted and without duplicates,
// and the single segment is stretched from the lowest to the highest of them.
TEST(StrangPipe, LevelsWidenTheRunAndAGapSplitsIt)
{
    SG::tStrangPipe pipe;
    pipe.Init(8, 3112.5);
    EXPECT_FALSE(pipe.HasLevel());
    pipe.AddLevel(2000.0);
    pipe.AddLevel(1700.0);
    pipe.AddLevel(2000.0);
    pipe.AddLevel(4400.0);
    ASSERT_TRUE(pipe.HasLevel());
    EXPECT_EQ(pipe.Levels, (std::vector<double>{1700.0, 2000.0, 4400.0}));
    EXPECT_DOUBLE_EQ(pipe.Segments[0].start.y, 1700.0);
    EXPECT_DOUBLE_EQ(pipe.Segments[0].end.y, 4400.0);
    // The gap lies inside the run of 1700 to 4400, so the one segment becomes two, 1700 to 3000
    // and 3100 to 4400.
    pipe.CutGap(3000.0, 3100.0);
    ASSERT_EQ(pipe.Segments.GetSize(), 2);
    EXPECT_DOUBLE_EQ(pipe.Segments[0].end.y, 3000.0);
    EXPECT_DOUBLE_EQ(pipe.Segments[1].start.y, 3100.0);
    // The span reaches from the start of the first piece to the end of the last and so ignores the
    // gap. Its x is the one given to Init.
    const tLineSeg span = pipe.GetSpan();
    EXPECT_DOUBLE_EQ(span.start.y, 1700.0);
    EXPECT_DOUBLE_EQ(span.end.y, 4400.0);
    EXPECT_DOUBLE_EQ(span.end.x, 3112.5);
}

// The levels of a run, the height and length of a block to be set on it, and the height and scale
// expected afterwards.
struct PlaceCase {
    std::vector<double> levels;
    double y;      // asked point
    double length; // of the block
    double wantY;
    double wantScale;
};

class PlaceOnStrangPipeTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceOnStrangPipeTest, FitsTheBlockBetweenTwoLevels)
{
    const PlaceCase& c = GetParam();
    ChainScheme scheme(SG::eNetHeating, 1, 1);
    ChainTestDrawing<CSgDrawingHeating> drawing(&scheme.filer);
    SG::tStrangPipe pipe;
    pipe.Init(1, 500.0);
    for (double y : c.levels) pipe.AddLevel(y);
    AcGePoint3d p(500.0, c.y, 0.0);
    // Passed in and out like the point: the call multiplies the scale it is given, so a start
    // value other than 1 shows that the old scale is kept as a factor.
    double scale = 0.7;
    drawing.PlaceOnStrangPipe(pipe, p, c.length, scale);
    EXPECT_DOUBLE_EQ(p.y, c.wantY);
    EXPECT_NEAR(scale, c.wantScale, 1e-12);
}

// In the first case the block of 175 does not fit between 1000 and 1100, so it goes to the middle,
// 1050, and is shrunk to 80, which leaves 10 free at each end: 0.7 * 80 / 175 = 0.32. In the
// third, a block centred on 1050 would start at 962.5, below the level at 1000, so it moves to
// 1500 at full scale. In the fourth it covers 1312.5 to 1487.5 and stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceOnStrangPipeTest,
    ::testing::Values(PlaceCase{{1000.0, 1100.0, 2000.0}, 1030.0, 175.0, 1050.0, 0.7 * 80.0 / 175.0}, // too long
                      PlaceCase{{1000.0, 1050.0, 2000.0}, 1020.0, 175.0, 1020.0, 0.7}, // below 60: unchanged
                      PlaceCase{{1000.0, 2000.0, 3000.0}, 1050.0, 175.0, 1500.0, 0.7}, // too near an end
                      PlaceCase{{1000.0, 2000.0, 3000.0}, 1400.0, 175.0, 1400.0, 0.7}, // fits where it is
                      PlaceCase{{1000.0, 2000.0}, 500.0, 175.0, 1500.0, 0.7}, // outside: the span's middle
                      PlaceCase{{1000.0}, 1500.0, 175.0, 1500.0, 0.7}));      // one level: nothing

// Each storey's floor lies 150 and its top 2550 above its base, and the next base follows 2750
// above the last: 1500, then 4250, then 7000 as the upper edge of the layout.
TEST(Layout, StoreyLevelsMarginsAndTheSecondLineOfAHeatingRiser)
{
    ChainScheme scheme(SG::eNetHeating, 2, 3);
    scheme.Put(0, 0, 1, 0, "Radiator_4");
    scheme.Put(1, 2, 0, 0, "Radiator_4");
    scheme.filer.GetStorey(0).Abhangdecke = 300;
    ChainTestDrawing<CSgDrawingHeating> drawing(&scheme.filer);
    drawing.Index();
    drawing.SetStrangRunMedia();
    drawing.LayoutScheme();
    const SG::tStorey& s0 = scheme.filer.GetStorey(0);
    const SG::tStorey& s1 = scheme.filer.GetStorey(1);
    EXPECT_DOUBLE_EQ(s0.RunTime.BaseLevel, 1500.0);
    EXPECT_DOUBLE_EQ(s0.RunTime.FloorLevel, 1650.0);
    EXPECT_DOUBLE_EQ(s0.RunTime.TopLevel, 4050.0);
    EXPECT_DOUBLE_EQ(s1.RunTime.BaseLevel, 4250.0);
    EXPECT_DOUBLE_EQ(s1.RunTime.FloorLevel, 4400.0);
    EXPECT_DOUBLE_EQ(s1.RunTime.TopLevel, 6800.0);
    // The storey with an Abhangdecke of 300 has its hanger level 350 below its top, at 3700. The
    // other one, where none is set here, has it 300 below, at 6500.
    EXPECT_DOUBLE_EQ(drawing.GetStoreyHangerLevel(0), 4050.0 - 350.0);
    EXPECT_DOUBLE_EQ(drawing.GetStoreyHangerLevel(1), 6800.0 - 300.0);
    // Unmeasured symbols take no width: the margins alone, and riser 1 none at all.
    const SG::tStrangGeometry& first = drawing.GetStrangGeometry(0);
    const SG::tStrangGeometry& last = drawing.GetStrangGeometry(2);
    // Traced in numbers: the first riser stands at 3112.5 and its second line at 3152.5. The last
    // riser follows two margins of 500 later at 4152.5, as riser 1 between them adds no width.
    EXPECT_DOUBLE_EQ(first.X, 2312.5 + 800.0);
    EXPECT_DOUBLE_EQ(first.SecondX, first.X + 40.0);
    EXPECT_DOUBLE_EQ(last.X, first.SecondX + 500.0 + 500.0);
    // A heating riser without any symbols still gets its two runs, media 1 and 2; the next slot
    // stays at 0, which means unused.
    EXPECT_EQ(drawing.GetStrangGeometry(1).Pipes[0].Medium, 1);
    EXPECT_EQ(drawing.GetStrangGeometry(1).Pipes[1].Medium, 2);
    EXPECT_EQ(drawing.GetStrangGeometry(1).Pipes[2].Medium, 0);
    // The right edge mirrors the left: 800 and 312.5 beyond the last second line at 4192.5 gives
    // 5305, just as the first riser stands 312.5 and 800 from the left edge at 2000.
    const AcDbExtents& layout = drawing.State().LayoutExtents;
    EXPECT_DOUBLE_EQ(layout.minPoint().x, 2000.0);
    EXPECT_DOUBLE_EQ(layout.minPoint().y, 1500.0);
    EXPECT_DOUBLE_EQ(layout.maxPoint().x, last.SecondX + 800.0 + 312.5);
    EXPECT_DOUBLE_EQ(layout.maxPoint().y, 7000.0);
    // The scheme extents reach 100 further down than the layout, whose lower edge is 1500.
    EXPECT_DOUBLE_EQ(drawing.State().SchemeExtents.Extents.Min.Y, 1400.0);
}

// MaxPipeType of each riser decides how far its runs go: the medium named there has a run, and for
// the first two risers the next higher one is shown to have none.
TEST(Layout, DrinkingWaterRunsFollowTheHighestMediumOfTheRiser)
{
    ChainScheme scheme(SG::eNetDrinkingWater, 1, 3);
    scheme.filer.GetStrangData(0).TW.MaxPipeType = 8;
    scheme.filer.GetStrangData(1).TW.MaxPipeType = 16;
    scheme.filer.GetStrangData(2).TW.MaxPipeType = 32;
    ChainTestDrawing<CSgDrawingSanitary> drawing(&scheme.filer);
    drawing.SetStrangRunMedia();
    EXPECT_TRUE(drawing.GetStrangGeometry(0).HasPipe(8));
    EXPECT_FALSE(drawing.GetStrangGeometry(0).HasPipe(16));
    EXPECT_TRUE(drawing.GetStrangGeometry(1).HasPipe(16));
    EXPECT_FALSE(drawing.GetStrangGeometry(1).HasPipe(32));
    EXPECT_TRUE(drawing.GetStrangGeometry(2).HasPipe(32));
    // A further bit set beside the medium does not keep the run from being found.
    EXPECT_TRUE(drawing.GetStrangGeometry(2).HasPipe(32 | 0x400));
}

// Two calls are refused first, one for a section without any values and one for a null line. Both
// must leave the list untouched, or the size of 1 checked later would not hold.
TEST(Sections, ARiserSectionIsBookedOnlyWhenDefinedAndDrawn)
{
    ChainScheme scheme(SG::eNetHeating, 1, 1);
    ChainTestDrawing<CSgDrawingHeating> drawing(&scheme.filer);
    SG::tSection section;
    AcDbObjectId line;
    // A bare id is enough here, since the booking only has to record it: 42 comes back as the
    // section's FirstCurve.
    line.setFromOldId(42);
    EXPECT_FALSE(drawing.AddStrangSection(1, section, line, FALSE)); // nothing defined
    section.Length = 2.5;
    section.AddBend90Count = 2;
    EXPECT_FALSE(drawing.AddStrangSection(1, section, AcDbObjectId::kNull, FALSE));
    // With TRUE as the last argument the two added bends are booked as four.
    EXPECT_TRUE(drawing.AddStrangSection(2, section, line, TRUE));
    ASSERT_EQ(drawing.State().Sections.GetSize(), 1);
    EXPECT_EQ(drawing.State().Sections[0].AddBend90Count, 4);
    EXPECT_EQ(drawing.State().Sections[0].RunTime.Medium, 2u);
    EXPECT_EQ(drawing.State().Sections[0].RunTime.FirstCurve, 42u);
}

} // namespace

namespace {

// MirrorBlockName changes the name in place and answers whether it did. One family marks only its
// mirrored form, by a trailing _R, another swaps _L and _R, and a name of neither kind stays as it
// is and yields FALSE.
TEST(Helpers, MirroredBlockNamesAndLoopingConnectionTypes)
{
    struct {
        const char* name;
        const char* mirrored;
    } names[] = {{"EN806_HWZ", "EN806_HWZ_R"}, {"EN806_HWZ_R", "EN806_HWZ"}, {"S_WT_L", "S_WT_R"},
                 {"S_WT_R", "S_WT_L"}, {"S_461", "S_461"}};
    for (const auto& n : names) {
        CString name(n.name);
        EXPECT_EQ(MirrorBlockName(name) != FALSE, CString(n.name) != CString(n.mirrored)) << n.name;
        EXPECT_EQ(name, CString(n.mirrored));
    }
    SG::tSymbol ring, row, warmRing;
    ring.SetBlockName("ConnType_Ring");
    row.SetBlockName("ConnType_Reihe");
    warmRing.SetBlockName("ConnType_RingKwWw");
    // Without a connection type nothing loops. For the others the medium decides: the ring loops
    // for 16 but not for 8, and the RingKwWw type for 32 but not for 16.
    EXPECT_FALSE(CSgDrawing::IsLoopingConnType(nullptr, 8));
    EXPECT_TRUE(CSgDrawing::IsLoopingConnType(&row, 8));
    EXPECT_FALSE(CSgDrawing::IsLoopingConnType(&ring, 8));
    EXPECT_TRUE(CSgDrawing::IsLoopingConnType(&ring, 16));
    EXPECT_FALSE(CSgDrawing::IsLoopingConnType(&warmRing, 16));
    EXPECT_TRUE(CSgDrawing::IsLoopingConnType(&warmRing, 32));
}

// The slanted segment is 50 long. The point (7, 26) projects 25 along it, onto (15, 20), and lies
// 8 and 6 away from there, so 10. The point (36, 48) would project to 60, past the end, so its
// distance is taken to (30, 40). Height counts as well, and a segment of no length must not lead
// to a division by zero.
TEST(Helpers, DistanceToASegmentIsToItsNearestPointAndItsEndsBeyondThem)
{
    const tLineSeg slanted(AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(30.0, 40.0, 0.0));
    const tLineSeg point(AcGePoint3d(5.0, 5.0, 0.0), AcGePoint3d(5.0, 5.0, 0.0));
    struct {
        // A reference, so the two segments above have to outlive the table.
        const tLineSeg& seg;
        AcGePoint3d p;
        double distance;
    } cases[] = {
        {slanted, AcGePoint3d(15.0, 20.0, 0.0), 0.0},     // on the segment
        {slanted, AcGePoint3d(-4.0, 3.0, 0.0), 5.0},      // square to its start
        {slanted, AcGePoint3d(7.0, 26.0, 0.0), 10.0},     // square to its middle
        {slanted, AcGePoint3d(-3.0, -4.0, 0.0), 5.0},     // before the start: to the start
        {slanted, AcGePoint3d(36.0, 48.0, 0.0), 10.0},    // past the end: to the end
        {slanted, AcGePoint3d(30.0, 40.0, 12.0), 12.0},   // above the end
        {point, AcGePoint3d(8.0, 9.0, 0.0), 5.0},         // no length: to its start
    };
    for (const auto& c : cases)
        EXPECT_NEAR(DistanceToSegment(c.p, c.seg), c.distance, 1e-9) << c.p.x << ", " << c.p.y << ", " << c.p.z;
}

TEST(Helpers, FreeKeysPipePositionsAndStoreysOfARiserPiece)
{
    ChainScheme scheme(SG::eNetHeating, 3, 1);
    scheme.Put(0, 0, 1, 0, "Radiator_4");
    scheme.Put(0, 0, 1, 1, "Radiator_4");
    scheme.Put(0, 0, 1, 4, "Radiator_4");
    ChainTestDrawing<CSgDrawingHeating> drawing(&scheme.filer);
    drawing.Index();
    // Keys 0, 1 and 4 are taken, so the first gap, 2, is handed out rather than the number after
    // the highest. A side without symbols answers -1.
    EXPECT_EQ(CSgDrawing::FindFreeSymbolKey(scheme.Side(0, 0, 1)), 2);
    EXPECT_EQ(CSgDrawing::FindFreeSymbolKey(scheme.Side(0, 0, 0)), -1);

    // The caller owns the chain that is built. Its first entity is the riser and the symbols
    // follow by key, so entity 1 is the symbol with key 0.
    std::unique_ptr<SG::tSymbolChain> chain(drawing.BuildSideChain(scheme.Side(0, 0, 1), 1, TRUE, FALSE, FALSE, FALSE));
    scheme.filer.GetStorey(0).Strangs[0].PipesPos.Set(2);
    const SG::tPipesPos own = drawing.GetChainPipesPos(*chain, chain->Entities[1]);
    EXPECT_EQ(own.Value, 0); // the riser's 2 reads as (0, 0)
    EXPECT_EQ(own.Direction, 0);
    // A position set on the chain itself wins over the one kept at the riser.
    chain->PipesPos.Set(1);
    EXPECT_EQ(drawing.GetChainPipesPos(*chain, chain->Entities[1]).Value, 1);

    drawing.SetStrangRunMedia();
    drawing.LayoutScheme(); // storeys 1500..4250..7000..9750
    // By the levels alone; a piece wholly in the lowest or the topmost
    // storey takes that storey, which neither walk reaches.
    const struct {
        double y0, y1;
        int first, last;
    } pieces[] = {
        {2000, 8000, 0, 2},
        {1600, 3000, 0, 0},
        {8000, 9000, 2, 2},
        {4500, 5000, 1, 1},
    };
    // The piece from 2000 to 8000 starts in storey 0 (1500 to 4250) and ends in storey 2 (7000 to
    // 9750); the one from 4500 to 5000 stays within storey 1.
    for (const auto& p : pieces) {
        int range[2];
        EXPECT_TRUE(drawing.GetSegmentStoreyRange(tLineSeg(AcGePoint3d(0, p.y0, 0), AcGePoint3d(0, p.y1, 0)), range))
            << p.y0;
        EXPECT_EQ(range[0], p.first) << p.y0;
        EXPECT_EQ(range[1], p.last) << p.y0;
    }
}

TEST(Helpers, SectionsOfAChainPieceComeFromTheSymbolsOutsideTheRiser)
{
    ChainScheme scheme(SG::eNetHeating, 1, 1);
    scheme.Put(0, 0, 1, 0, "Radiator_4").Section0.Length = 1.0;
    scheme.Put(0, 0, 1, 1, "Radiator_4").Section0.Length = 2.0;
    // Given a length of its own so that it would show in the sums if the riser's section were
    // wrongly counted.
    scheme.filer.GetStrangData(0).Section.Length = 5.0;
    ChainTestDrawing<CSgDrawingHeating> drawing(&scheme.filer);
    drawing.Index();
    // [riser, key 0, key 1]: on the right side each piece takes the outer symbol's section.
    std::unique_ptr<SG::tSymbolChain> chain(drawing.BuildSideChain(scheme.Side(0, 0, 1), 1, TRUE, FALSE, FALSE, FALSE));
    SG::tSection sum;
    // The bounds are entity indices: the piece from 0 to 1 brings 1.0 and the one from 1 to 2
    // brings 2.0.
    drawing.SumChainSections(*chain, 0, 2, sum);
    EXPECT_DOUBLE_EQ(sum.Length, 1.0 + 2.0);
    SG::tSection part;
    drawing.SumChainSections(*chain, 2, 1, part); // bounds in either order
    EXPECT_DOUBLE_EQ(part.Length, 2.0);
    // A section set on the chain's entity replaces the symbol's own for this chain: 1.0 + 0.5
    // instead of 1.0 + 2.0.
    chain->Entities[2].Section = SG::tSection();
    chain->Entities[2].Section->Length = 0.5;
    SG::tSection overridden;
    drawing.SumChainSections(*chain, 0, 2, overridden);
    EXPECT_DOUBLE_EQ(overridden.Length, 1.5);
}

} // namespace
