// The circulation junctions of a drinking-water riser: a line from the
// circulation run to the hot-water run o above the hot-water run's lower
// end and o below its upper end, as the storeys asking for circulation, the
// water heater's storey and its circulation point allow.
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/tests/ConnectionModelSpace.h"
#include "scheme/drawing/tests/SanitaryLibraryDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Draws the circulation junctions of riser 0 and compares the height and storey of each line with
// worked-out values. A test sets up the hot-water and circulation runs with Runs() and the storeys
// asking with AskCirculation(), and may move the heater or its circulation point. Draw() then
// makes one drawing call and collects the lines that are new in model space. The drawing and its
// database live through a whole test, so each case has to set again whatever an earlier one
// changed.
constexpr double kWarmX = 2040;
// The two runs are 40 units apart in x, and a junction has to span exactly from one to the other.
constexpr double kCirculationX = 2080;

struct Junction {
    double y;
    int storey;
    // Heights come out of floating-point sums, so they are compared with a tolerance, but the
    // storey has to match exactly.
    bool operator==(const Junction& o) const { return std::fabs(y - o.y) < 1e-9 && storey == o.storey; }
};

// Lets gtest print a junction readably when a comparison fails. It has to be in the namespace of
// Junction to be found there.
std::ostream& operator<<(std::ostream& os, const Junction& j) { return os << "(" << j.y << ", storey " << j.storey << ")"; }

class CirculationJunctionsTest : public SanitaryLibraryDrawing {
protected:
    void SetUp() override
    {
        // The base class goes first, since the lines below already use the drawing.
        SanitaryLibraryDrawing::SetUp();
        drawing->St().UsedStrangs.Add(0);
        heater = Symbol(u"WWB_Indirekt", SG::eSymWaterHeater, AcGePoint3d(1800, 1700, 0));
        // The drawing keeps a pointer to the fixture's heater, so a test can change the heater's
        // storey or circulation point later and the next Draw() sees it.
        drawing->m_waterHeaters.Add(&heater);
    }
    // The hot-water run from w0 to w1 and the circulation run from z0 to z1.
    void Runs(double w0, double w1, double z0, double z1)
    {
        SG::tStrangGeometry& g = drawing->GetStrangGeometry(0);
        SG::tStrangPipe& warm = g.GetPipe(16);
        // Init() drops the levels of an earlier call and sets the medium again, so Runs() can be
        // repeated within a test and also repairs a run that a test has emptied.
        warm.Init(16, kWarmX);
        warm.AddLevel(w0);
        warm.AddLevel(w1);
        SG::tStrangPipe& circulation = g.GetPipe(32);
        circulation.Init(32, kCirculationX);
        circulation.AddLevel(z0);
        circulation.AddLevel(z1);
    }
    void AskCirculation(std::initializer_list<int> storeys)
    {
        // Cleared first, so that the storeys of the case before do not go on asking. An empty list
        // means that no storey asks.
        drawing->m_warmWaterSides.clear();
        for (int s : storeys) drawing->m_warmWaterSides[SG::tSidePos(s, 0, SG::eSideRight)] = 1;
    }
    // The junction lines drawn by one call, bottom up.
    std::vector<Junction> Draw()
    {
        // Lines of earlier cases stay in the database, so the ids present before the call are
        // noted and only newer ones are counted.
        const std::vector<AcDbObjectId> before = ModelSpaceIds(db.get());
        const std::set<AcDbObjectId> old(before.begin(), before.end());
        const int n = drawing->DrawCirculationJunctions(0);
        std::vector<Junction> out;
        for (const AcDbObjectId& id : ModelSpaceIds(db.get())) {
            tLineSeg seg;
            if (old.count(id) || !seg.Read(id)) continue;
            EXPECT_NEAR(seg.start.y, seg.end.y, 1e-9);
            // The line may be drawn in either direction, so its smaller and larger x are compared
            // and not its start and end.
            EXPECT_NEAR(std::min(seg.start.x, seg.end.x), kWarmX, 1e-9);
            EXPECT_NEAR(std::max(seg.start.x, seg.end.x), kCirculationX, 1e-9);
            const int* storey = drawing->St().EntityStorey.Find(id);
            // A line that was filed under no storey gets -1, which matches none of the expected
            // junctions.
            out.push_back({seg.start.y, storey ? *storey : -1});
        }
        EXPECT_EQ(n, static_cast<int>(out.size()));
        std::sort(out.begin(), out.end(), [](const Junction& a, const Junction& b) { return a.y < b.y; });
        return out;
    }

    SG::tSymbol heater;
};

} // namespace

// The limit is 350 units times u and still belongs to the short runs: at u = 1 a length of 350
// gives 262.5 and 351 gives 150. At u = 2 the limit is 700, so 351 is short there and gives
// 263.25.
TEST(CirculationJunctionOffset, ThreeQuartersOfAShortRunElse150Units)
{
    struct Case {
        double length, u, o;
    } cases[] = {
        {100, 1, 75}, {350, 1, 262.5}, {351, 1, 150}, {5300, 1, 150},
        {700, 2, 525}, {701, 2, 300}, {351, 2, 263.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " at u " << c.u);
        EXPECT_DOUBLE_EQ(CSgDrawingSanitary::CirculationJunctionOffset(c.length, c.u), c.o);
    }
}

// u = 1 unless given, line spacing s = 50: two spacings are 100 units.
TEST_F(CirculationJunctionsTest, JunctionsStandOAboveTheHotWaterRunsStartAndOBelowItsEnd)
{
    // w0 to w1 is the hot-water run, z0 to z1 the circulation run, and home the heater's storey.
    // From 1700 to 7000 the length is 5300, so o is 150 and the junctions lie at 1850 and 6850.
    // From 1700 to 2000 o is 225, which puts the upper end's junction at 1775, below the lower
    // end's at 1925, so it comes first in the sorted list.
    struct Case {
        const char* what;
        double w0, w1, z0, z1;
        int home;
        std::initializer_list<int> asking;
        std::vector<Junction> expected;
        // The unit scales o and the two spacings alike. At u = 2 o is 300 and two spacings are
        // 200, so the gap of 150 between 1700 and 1850 is too small for a lower junction, and the
        // upper one moves to 6700.
        double u = 1;
        bool partner = false;
    } cases[] = {
        {"long runs, the heater below the storeys asking", 1700, 7000, 1850, 6900, 0, {1, 3},
         {{1700 + 150, 0}, {7000 - 150, 3}}},
        {"a short hot-water run", 1700, 2000, 1850, 1950, 0, {1}, {{1700 - 225 + 300, 1}, {1700 + 225, 0}}},
        {"the heater in the range's top storey: the lower one only", 1700, 7000, 1850, 6900, 3, {1},
         {{1850, 1}}},
        {"circulation two spacings above, the heater above storey 0", 1700, 7000, 1800, 6900, 2, {1, 3},
         {{6850, 3}}},
        {"a little less than two spacings", 1700, 7000, 1798.5, 6900, 2, {1, 3}, {{6850, 3}}},
        {"a little more than two spacings", 1700, 7000, 1801.5, 6900, 2, {1, 3}, {{1850, 1}, {6850, 3}}},
        {"two spacings from storey 0 are no hindrance", 1700, 7000, 1800, 6900, 0, {1, 3}, {{6850, 3}}},
        {"no storey asks", 1700, 7000, 1850, 6900, 0, {}, {}},
        {"partner edition, the heater in the range's lowest storey", 1700, 7000, 1850, 6900, 0, {1, 3},
         {{6850, 3}}, 1, true},
        {"partner edition, the heater in the middle", 1700, 7000, 1850, 6900, 2, {1, 3}, {{1850, 1}, {6850, 3}}, 1,
         true},
        // Both comparisons and o scale with the unit: 150 is below two spacings at u = 2.
        {"u = 2", 1700, 7000, 1850, 6900, 2, {1, 3}, {{7000 - 300, 3}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawing->St().DrawingUnit = c.u;
        doc.filer.EditionName = c.partner ? CString(u"MorvanaSmart") : CString(u"Standard");
        // With the heater in storey 2 the gap between z0 and w0 decides on the lower junction:
        // 98.5 and 100 leave it out, 101.5 lets it through.
        heater.RunTime.Pos.Storey = c.home;
        Runs(c.w0, c.w1, c.z0, c.z1);
        AskCirculation(c.asking);
        EXPECT_EQ(Draw(), c.expected);
    }
}

TEST_F(CirculationJunctionsTest, TheHeatersCirculationPointDecidesWhichEndsGetAJunction)
{
    struct Case {
        const char* what;
        // The circulation run goes from 1850 to 6900. A point at 6750, 150 below its upper end,
        // still gets the upper junction, while 2000.5, 150.5 above its lower end, no longer gets
        // the lower one.
        double circulationY;
        std::vector<Junction> expected;
    } cases[] = {
        {"near the circulation's lower end: only the lower one", 1950, {{1850, 0}}},
        {"just too high for the lower one", 2000.5, {}},
        {"near the upper end", 6750, {{6850, 3}}},
        {"high up: only the upper one", 6800, {{6850, 3}}},
        {"in the middle: none", 4000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made in the first round and found again in the later ones, so only the point changes
        // from case to case.
        SgDraw::tHeaterConn* data = heater.GetOrCreateHeaterConn();
        data->Points[SgDraw::tHeaterConn::GetSlot(32)] = AcGePoint3d(1800, c.circulationY, 0);
        Runs(1700, 7000, 1850, 6900);
        AskCirculation({1, 3});
        EXPECT_EQ(Draw(), c.expected);
    }
    // A circulation run no longer than the unit ignores the point.
    heater.GetHeaterConn()->Points[SgDraw::tHeaterConn::GetSlot(32)] = AcGePoint3d(1800, 4000, 0);
    // The run is 0.5 long, less than the unit of 1. The point at 4000 would rule out both
    // junctions on a long run, yet both are drawn, at heights taken from the hot-water run.
    Runs(1700, 7000, 1850, 1850.5);
    AskCirculation({1, 3});
    EXPECT_EQ(Draw(), (std::vector<Junction>{{1850, 0}, {6850, 3}}));
}

TEST_F(CirculationJunctionsTest, TheCirculationRunIsDrawnDownToALowerJunction)
{
    Runs(1700, 7000, 1900, 6900);
    AskCirculation({1, 3});
    SG::tStrangPipe& circulation = drawing->GetStrangGeometry(0).GetPipe(32);
    // The run's line has to be in the database before the junctions are drawn, otherwise there
    // would be no line to lengthen. It also comes before the snapshot in Draw(), so it is not
    // counted as a junction.
    ASSERT_FALSE(circulation.Segments[0].Draw(256, AcDb::kLnWtByLayer, AcDbObjectId::kNull).isNull());
    EXPECT_EQ(Draw(), (std::vector<Junction>{{1850, 0}, {6850, 3}}));
    // The run began at 1900 and the lower junction is at 1850, so the start moves down by 50. The
    // segment in memory and the line in the database are checked separately, as both have to
    // follow.
    EXPECT_DOUBLE_EQ(circulation.Segments[0].start.y, 1850);
    tLineSeg drawn;
    ASSERT_TRUE(drawn.Read(circulation.Segments[0].id));
    EXPECT_NEAR(std::min(drawn.start.y, drawn.end.y), 1850, 1e-9) << "the drawn line reaches the junction";
    const std::vector<double>& levels = drawing->GetStrangGeometry(0).GetPipe(16).Levels;
    EXPECT_NE(std::find(levels.begin(), levels.end(), 6850.0), levels.end()) << "both runs record the level";
}

TEST_F(CirculationJunctionsTest, ARiserWithoutCirculationRunOrHeaterGetsNone)
{
    AskCirculation({1, 3});
    Runs(1700, 7000, 1850, 6900);
    // The levels stay in place here, so the missing medium alone has to stop the junctions.
    drawing->GetStrangGeometry(0).GetPipe(32).Medium = 0;
    EXPECT_TRUE(Draw().empty()) << "no circulation run";
    Runs(1700, 7000, 1850, 6900);
    drawing->GetStrangGeometry(0).GetPipe(32).Init(32, kCirculationX);
    EXPECT_TRUE(Draw().empty()) << "a circulation run without level";
    Runs(1700, 7000, 1850, 6900);
    // This case comes last because Runs() restores the pipes but does not put the heater back.
    drawing->m_waterHeaters.RemoveAll();
    EXPECT_TRUE(Draw().empty()) << "no heater serves the riser";
}
