// The hydraulic group on the branches of the heating main manifold, drawn
// from the library's blocks into a fresh drawing.
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/tests/ConnectionModelSpace.h"
#include "scheme/drawing/tests/HeatingLibraryDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The references of the drawing as (name, y), lowest first.
std::vector<std::pair<CString, double>> PartsUpwards(AcDbDatabase* db)
{
    std::vector<std::pair<CString, double>> out;
    for (const auto& [name, at] : ModelSpaceReferences(db)) out.emplace_back(name, at.y);
    // Parts at the same height come out in no fixed order, since std::sort is not stable and the
    // comparison looks at y alone. A test with two parts at one height can check that height but
    // not which name comes first.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return out;
}

// Gives a socket two branches, each 3000 long, over riser 0 and section 1 of a bare manifold. A
// test sets the riser's valve and pump values, then calls DrawHydraulics for one branch. The
// socket keeps the addresses of the drawing and of the manifold's section, so both must stay in
// place while it draws.
class ManifoldHydraulicsTest : public HeatingLibraryDrawing {
protected:
    void SetUp() override
    {
        HeatingLibraryDrawing::SetUp();
        socket.Drawing = drawing.get();
        socket.StrangGroup.From = socket.StrangGroup.To = 0;
        socket.Section = &manifold.Section1;
        // Branch 0 runs from (1000, 0) to (1000, 3000) with medium 1, branch 1 from (1200, 100) to
        // (1200, 3100) with medium 2. Different x and start heights let a mix-up of the two show
        // in the positions.
        for (int k = 0; k < 2; ++k) {
            socket.Branches[k].Chain.Medium = k + 1;
            const AcGePoint3d top(1000.0 + 200.0 * k, 100.0 * k, 0.0);
            socket.Branches[k].BranchLine = tLineSeg(top, top + AcGeVector3d(0.0, 3000.0, 0.0));
        }
    }
    SG::tStrangDataHZ& Riser() { return doc.zeq.Strangs[0].HZ; }

    SG::tSymbol manifold;
    CSgManifoldSocketHeating socket;
};

} // namespace

// The return of a regulating valve without pump: no shut-off on top, the
// balancing valve 250 below y0 + 800, where the closing shut-off sits 250 on.
TEST_F(ManifoldHydraulicsTest, AReturnWithARegulatingValveAndNoPumpIsAtLeast800LongBeforeItsShutOff)
{
    Riser().ControlValveType = 2;
    Riser().PumpMedium = 0;
    socket.DrawHydraulics(manifold, 1);
    // Branch 1 starts at y 100 and its parts are measured from 200 above that, so y0 is 300. The
    // balancing valve is then due at 550 and the shut-off at 1350.
    const double y0 = 100.0 + 200.0;
    const auto parts = PartsUpwards(db.get());
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].first, CString(u"H_STRV"));
    EXPECT_NEAR(parts[0].second, y0 + 250.0, 1e-9);
    EXPECT_EQ(parts[1].first, CString(u"H_701"));
    EXPECT_NEAR(parts[1].second, y0 + 800.0 + 250.0, 1e-9);
    EXPECT_EQ(socket.LastRun, 1);
    EXPECT_EQ(socket.Branches[1].Parts.size(), 2u);
    // The branch is drawn through: start to the first inlet, part to part,
    // the last outlet to the branch end, all on the branch's x.
    std::vector<std::pair<double, double>> pieces;
    for (const tLineSeg& l : ModelSpaceLines(db.get())) {
        EXPECT_NEAR(l.start.x, 1200.0, 1e-6);
        EXPECT_NEAR(l.end.x, 1200.0, 1e-6);
        pieces.emplace_back(std::min(l.start.y, l.end.y), std::max(l.start.y, l.end.y));
    }
    std::sort(pieces.begin(), pieces.end());
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_NEAR(pieces.front().first, 100.0, 1e-6);
    EXPECT_NEAR(pieces.back().second, 3100.0, 1e-6);
    // The strict comparison asks for a gap between neighbouring pieces, the room a block takes
    // between its inlet and outlet. A line drawn straight through a block would fail here.
    for (size_t i = 0; i + 1 < pieces.size(); ++i) EXPECT_LT(pieces[i].second, pieces[i + 1].first);
}

TEST_F(ManifoldHydraulicsTest, ASupplyWithMixingValveAndPumpStacksItsPartsFromTheHeader)
{
    Riser().ControlValveType = 1;
    Riser().PumpMedium = 1;
    Riser().VLTemp = 70.0;
    Riser().RLTemp = 50.0;
    socket.DrawHydraulics(manifold, 0);
    // Branch 0 starts at y 0 and its first shut-off sits 300 above, so the heights expected below
    // are 300, 550, 550, 850, 1100 and 1350.
    const double y0 = 300.0;
    const std::vector<std::pair<const char16_t*, double>> expected = {
        {u"H_701", y0},           {u"H_MIXERVALVE_Armatur", y0 + 250.0}, {u"H_MIXER_Motor", y0 + 250.0},
        {u"H_PUMP2", y0 + 550.0}, {u"H_731", y0 + 800.0},                {u"H_701", y0 + 1050.0},
    };
    const auto parts = PartsUpwards(db.get());
    ASSERT_EQ(parts.size(), expected.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_NEAR(parts[i].second, expected[i].second, 1e-9) << i;
        if (i == 1 || i == 2) continue; // valve and motor share their point
        EXPECT_EQ(parts[i].first, CString(expected[i].first)) << i;
    }
    EXPECT_FALSE(socket.Branches[0].ValveBlock.isNull()) << "the mixing valve is the branch's valve";
    EXPECT_EQ(socket.Branches[0].Parts.size(), 5u) << "the motor is no part of the branch";
}

TEST_F(ManifoldHydraulicsTest, ABranchWithoutLengthDrawsNothing)
{
    socket.Branches[0].BranchLine.end = socket.Branches[0].BranchLine.start;
    socket.DrawHydraulics(manifold, 0);
    EXPECT_TRUE(ModelSpaceReferences(db.get()).empty());
    EXPECT_TRUE(ModelSpaceLines(db.get()).empty());
    // A drawn branch leaves its index in LastRun, 1 in the return test above; a refused one leaves
    // the -1.
    EXPECT_EQ(socket.LastRun, -1);
}

TEST(ManifoldHydraulics, TheMixingValveRecordHoldsBothTemperaturesInKelvinAndItsFixedValues)
{
    unsigned char record[40];
    // The fill pattern exposes bytes the function does not write: untouched padding would still
    // read 0xAB instead of 0. The record holds four doubles in bytes 0 to 31, an int in 32 to 35
    // and four padding bytes. It is read back with memcpy because a byte array need not be aligned
    // for double.
    std::memset(record, 0xAB, sizeof record);
    CSgManifoldSocketHeating::MixingValveRecord(70.0, 50.0, record);
    double values[4];
    int last = 0;
    std::memcpy(values, record, sizeof values);
    std::memcpy(&last, record + 32, sizeof last);
    // Celsius plus 273.15: 70 gives 343.15 and 50 gives 323.15.
    EXPECT_DOUBLE_EQ(values[0], 343.15);
    EXPECT_DOUBLE_EQ(values[1], 323.15);
    EXPECT_DOUBLE_EQ(values[2], 0.3);
    EXPECT_DOUBLE_EQ(values[3], 0.0);
    EXPECT_EQ(last, -1);
    for (int i = 36; i < 40; ++i) EXPECT_EQ(record[i], 0) << "padding";
}

TEST(ManifoldHydraulics, ATankSocketTakesItsRecordAndOtherSocketsTheDefaults)
{
    SG::tSymbol tank;
    tank.SetBlockName(CString(u"X_TE_SIB_V"));
    CSgManifoldSocketHeating socket;
    socket.Symbol = &tank;
    const CSgManifoldSocketHeating::tHydraulics fromDefaults = socket.GetHydraulics();
    // The expected values come from a freshly made tHotWaterTankData, so this part follows a
    // change of those defaults, while the generator's values below are fixed numbers.
    EXPECT_EQ(fromDefaults.ControlValveType, SG::tHotWaterTankData().TankValve) << "a tank without record";
    EXPECT_EQ(fromDefaults.PumpMedium, SG::tHotWaterTankData().TankPump);
    EXPECT_EQ(fromDefaults.Filter, 0);
    SG::tSymbol generator;
    generator.SetBlockName(CString(u"X_KESSELKomponente_V"));
    socket.Symbol = &generator;
    const CSgManifoldSocketHeating::tHydraulics other = socket.GetHydraulics();
    EXPECT_EQ(other.ControlValveType, 1);
    EXPECT_EQ(other.PumpMedium, 1);
    EXPECT_EQ(other.Filter, 0);
}
