// Armature chains with meters and connection types: the manifold block
// files, the water meter's turn, size and shifts, an upright meter with its
// stub and the valve beside it, a meter placed beside a connection type,
// the connection type's extents, and the single-outlet blocks of a station.
#include "scheme/drawing/tests/ChainDrawingFixture.h"
#include "scheme/drawing/tests/ChainTestDrawing.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/cadkit/tvkLayerUtil.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct Placed {
    AcGePoint3d At;
    double Rotation = 0.0;
    double Scale = 0.0;
};

Placed ReadReference(const AcDbObjectId& id)
{
    Placed p;
    AcDbBlockReference* r = nullptr;
    if (acdbOpenObject(r, id, AcDb::kForRead) != Acad::eOk) return p;
    p.At = r->position();
    p.Rotation = r->rotation();
    p.Scale = r->scaleFactors().sx;
    r->close();
    return p;
}

AcDbExtents ExtentsOf(const AcDbObjectId& id)
{
    AcDbExtents e;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) == Acad::eOk) {
        entity->getGeomExtents(e);
        entity->close();
    }
    return e;
}

std::string Text(const char16_t* s) { return CString(s).ToQString().toStdString(); }

const std::vector<Conn> kTwoPoints = {{u"P1", AcGePoint3d(-3.125, 0, 0)}, {u"P2", AcGePoint3d(3.125, 0, 0)}};

class ArmatureChainTest : public ChainDrawingTest {
protected:
    void SetUp() override
    {
        ChainDrawingTest::SetUp();
        auto& st = water.State();
        st.PipeConnector = CPipeConnector::GetInstance();
        for (int m : {8, 16, 32}) st.MediumOrder.Add(m);
        st.FittingsFolder = CString(u"/nonexistent/");
        for (int r = 0; r < 2; ++r)
            for (int m : {8, 16, 32}) {
                SG::tStrangPipe& run = water.GetStrangGeometry(r).GetPipe(m);
                run.Medium = m;
                run.Segments.Add(tLineSeg(AcGePoint3d(riserX[r], 1500, 0), AcGePoint3d(riserX[r], 4050, 0)));
            }
        doc.filer.NetType = SG::eNetDrinkingWater;
    }

    ChainTestDrawing<CSgDrawingSanitary> water{&doc.filer};
};

} // namespace

TEST_F(ArmatureChainTest, ManifoldBlockFilesCountOneToSixteenOutletsAndTakeTheLetterOfTheirSide)
{
    struct Case {
        int Side;
        int Outlets;
        const char16_t* Name;
    };
    for (const Case& c : {Case{SG::eSideLeft, 20, u"VV_R16.dwg"}, Case{SG::eSideLeft, 16, u"VV_R16.dwg"},
                          Case{SG::eSideLeft, 1, u"VV_R01.dwg"}, Case{SG::eSideLeft, 0, u"VV_R01.dwg"},
                          Case{SG::eSideRight, 3, u"VV_L03.dwg"}, Case{SG::eSideRight, 12, u"VV_L12.dwg"}})
        EXPECT_EQ(CSgDrawing::ConnTypeBlockFile(c.Side, c.Outlets), CString(c.Name)) << c.Side << " " << c.Outlets;
}

TEST_F(ArmatureChainTest, TheWaterMeterIsTurnedSizedAndShiftedAsItsBlockAndRiserAsk)
{
    struct Case {
        const char16_t* Block;
        int Medium;
        BOOL OnChain;
        int MaxPipeType;
        int PipesPos;
        int Side;
        double Rotation;
        double Scale;
        AcGeVector3d Shift;
    };
    const double k = 25.0;   // the symbol factor scale at u = 1
    const double q = M_PI / 2.0;
    const Case cases[] = {
        {u"WZ", 8, TRUE, 32, 0, SG::eSideRight, q, k, {0, 0, 0}},
        {u"WZ", 8, FALSE, 32, 0, SG::eSideRight, 0.0, k, {0, 0, 0}},
        // The upright blocks turn the other way and are drawn at half size,
        // except "S_4102" on a riser that carries no hot water.
        {u"S_4102", 8, TRUE, 32, 0, SG::eSideRight, 0.0, k / 2, {0, 0, 0}},
        {u"S_4102", 8, FALSE, 16, 0, SG::eSideRight, q, k / 2, {0, 0, 0}},
        {u"S_4102", 8, TRUE, 8, 0, SG::eSideRight, 0.0, k, {0, 0, 0}},
        {u"EN806_6_10_8", 8, TRUE, 8, 0, SG::eSideRight, 0.0, k / 2, {0, 0, 0}},
        {u"S_Wasserzaehler_CHE", 8, FALSE, 8, 0, SG::eSideRight, q, k, {0, 0, 0}},
        // Hot water on the chain stands 200 outwards.
        {u"WZ", 16, TRUE, 32, 0, SG::eSideRight, q, k, {200, 0, 0}},
        {u"WZ", 16, TRUE, 32, 0, SG::eSideLeft, q, k, {-200, 0, 0}},
        {u"WZ", 16, FALSE, 32, 0, SG::eSideRight, 0.0, k, {0, 0, 0}},
        // Pipes under the ceiling lift a meter on the chain by 100.
        {u"WZ", 8, TRUE, 32, 1, SG::eSideRight, q, k, {0, 100, 0}},
        {u"WZ", 8, FALSE, 32, 1, SG::eSideRight, 0.0, k, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        ConnBlock(c.Block, kTwoPoints);
        doc.zeq.Strangs[0].TW.MaxPipeType = c.MaxPipeType;
        Strang(0).PipesPos.Set(c.PipesPos);
        SG::tSymbol& meter = Place(0, c.Side, c.Block, kTwoPoints, AcGePoint3d(3400, 2000, 0), SG::eSymWaterMeter);
        AcDbObjectId out;
        water.DrawWaterMeter(out, meter, c.Medium, c.OnChain);
        ASSERT_FALSE(out.isNull()) << Text(c.Block);
        const Placed p = ReadReference(out);
        EXPECT_NEAR(p.Rotation, c.Rotation, 1e-9) << Text(c.Block) << " " << c.Medium << " " << c.OnChain;
        EXPECT_NEAR(p.Scale, c.Scale, 1e-9) << Text(c.Block) << " " << c.MaxPipeType;
        EXPECT_TRUE(p.At.isEqualTo(AcGePoint3d(3400, 2000, 0) + c.Shift, AcGeTol(1e-6, 1e-6)))
            << Text(c.Block) << " " << c.Medium << " " << p.At.x << "," << p.At.y;
    }
}

TEST_F(ArmatureChainTest, AHotWaterMeterMakesRoomForItsNeighboursOnTheRiser)
{
    Strang(0).PipesPos.Set(0);
    ConnBlock(u"S_WWZ", kTwoPoints);
    SG::tSymbol& meter = Place(0, SG::eSideLeft, u"S_WWZ", kTwoPoints, AcGePoint3d(2600, 2000, 0), SG::eSymWaterMeter);
    AcDbObjectId out;
    water.DrawWaterMeter(out, meter, 8, FALSE);
    EXPECT_DOUBLE_EQ(ReadReference(out).At.y, 2000.0);

    // A stacked meter across the riser: 47.5 up.
    SG::tSymbol across;
    across.SetBlockName(u"EN806_6_10_8");
    across.Type = SG::eSymWaterMeter;
    Strang(0).GetSide(SG::eSideRight).Symbols.Add(across);
    water.DrawWaterMeter(out, meter, 8, FALSE);
    EXPECT_DOUBLE_EQ(ReadReference(out).At.y, 2047.5);

    // Circulation on both sides and a meter on the right: the left hot-water
    // meter stands 100 higher (and 200 outwards on its chain).
    Strang(0).GetSide(SG::eSideLeft).RunTime.CircCount = 1;
    Strang(0).GetSide(SG::eSideRight).RunTime.CircCount = 1;
    water.DrawWaterMeter(out, meter, 16, TRUE);
    EXPECT_TRUE(ReadReference(out).At.isEqualTo(AcGePoint3d(2400, 2147.5, 0), AcGeTol(1e-6, 1e-6)));
    Strang(0).GetSide(SG::eSideRight).RunTime.CircCount = 0;
    water.DrawWaterMeter(out, meter, 16, TRUE);
    EXPECT_TRUE(ReadReference(out).At.isEqualTo(AcGePoint3d(2400, 2047.5, 0), AcGeTol(1e-6, 1e-6)));

    // No block of that name: nothing is inserted.
    SG::tSymbol missing;
    missing.SetBlockName(u"S_NoSuchMeter");
    missing.RunTime.Pos.Set(0, 0, SG::eSideLeft, 0);
    water.DrawWaterMeter(out, missing, 8, TRUE);
    EXPECT_TRUE(out.isNull());
}

TEST_F(ArmatureChainTest, AColdWaterMeterStandsUprightOnAStubAndTheValveInFrontSitsAtTheStubsLevel)
{
    auto& st = water.State();
    st.SymbolSpacing = 100.0;
    SG::tSymbol& valve = Place(0, SG::eSideRight, u"S_VALVE", kTwoPoints, AcGePoint3d(3400, 2000, 0), SG::eSymShutOffValve);
    SG::tSymbol& meter = Place(0, SG::eSideRight, u"WZ", kTwoPoints, AcGePoint3d(3800, 2000, 0), SG::eSymWaterMeter);
    SG::tSymbolChain chain(8);
    chain.ArmatureChain = 1;
    AddStrang(chain, Strang(0));
    AddSymbol(chain, valve);
    AddSymbol(chain, meter);
    ASSERT_TRUE(water.DrawArmatureChain(chain));

    // The meter turned upright: its points 3.125 × 25 above and below it.
    const AcDbObjectId meterBlock = meter.GetArmature()->GetMedium(8, FALSE)->Block;
    ASSERT_FALSE(meterBlock.isNull());
    const double half = 3.125 * 25.0;
    const double upper = 2000.0 + half;
    // Its stub rises (200 − spacing) and ends on the 50 grid above.
    const double level = std::ceil((200.0 - 100.0 + upper) / 50.0) * 50.0;
    EXPECT_TRUE(HasLine(AcGePoint3d(3800, upper, 0), AcGePoint3d(3800, level, 0)));

    // The valve stands 140 in front of the meter's block, at the stub's level.
    const AcDbExtents meterExtents = ExtentsOf(meterBlock);
    const double valveX = meterExtents.minPoint().x - 140.0;
    const Placed v = ReadReference(valve.GetArmature()->GetMedium(8, FALSE)->Block);
    EXPECT_TRUE(v.At.isEqualTo(AcGePoint3d(valveX, level, 0), AcGeTol(1e-6, 1e-6))) << v.At.x << "," << v.At.y;
    EXPECT_DOUBLE_EQ(v.Scale, 25.0);

    // Riser to valve, valve to the stub's end.
    EXPECT_TRUE(HasLine(AcGePoint3d(3000, level, 0), AcGePoint3d(valveX - half, level, 0)));
    EXPECT_TRUE(HasLine(AcGePoint3d(valveX + half, level, 0), AcGePoint3d(3800, level, 0)));
    const std::vector<double>& levels = water.GetStrangGeometry(0).GetPipe(8).Levels;
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_DOUBLE_EQ(levels[0], level);
}

TEST_F(ArmatureChainTest, AHotWaterMeterBesideAConnectionTypeStands135InFrontOfItsManifoldBlock)
{
    ConnBlock(u"VV_L01", {{u"WW", AcGePoint3d(0, 0, 0)}, {u"WW1", AcGePoint3d(20, -20, 0)}});
    SG::tSymbol& meter = Place(0, SG::eSideRight, u"WZ", kTwoPoints, AcGePoint3d(3500, 2000, 0), SG::eSymWaterMeter);
    SG::tSymbol& conn = Place(0, SG::eSideRight, u"ConnType_Einzel", {}, AcGePoint3d(4200, 2000, 0), SG::eSymConnType);
    SG::tSymbolChain chain(16);
    chain.ArmatureChain = 1;
    AddStrang(chain, Strang(0));
    AddSymbol(chain, meter);
    AddSymbol(chain, conn);
    water.DrawArmatureChain(chain);

    // The manifold block of a single connection: one outlet, the right
    // side's letter, 160 up against the run offset (the meter's partner),
    // 30 further in for hot water's odd run index.
    const double off = water.GetRunOffset(0, 16);
    const AcDbObjectId block = conn.GetArmature()->GetMedium(16, FALSE)->Block;
    ASSERT_FALSE(block.isNull());
    const Placed c = ReadReference(block);
    EXPECT_TRUE(c.At.isEqualTo(AcGePoint3d(4200 - off - 30, 2000 - off + 160, 0), AcGeTol(1e-6, 1e-6)))
        << c.At.x << "," << c.At.y;
    EXPECT_DOUBLE_EQ(c.Scale, 1.0);

    // The meter: 135 left of that block, the hot water's 200 taken back by
    // the meter drawing's own 200 outwards; at the run's level.
    const Placed m = ReadReference(meter.GetArmature()->GetMedium(16, FALSE)->Block);
    const double x = ExtentsOf(block).minPoint().x - 135.0;
    EXPECT_TRUE(m.At.isEqualTo(AcGePoint3d(x, 2000 - off, 0), AcGeTol(1e-6, 1e-6))) << m.At.x << "," << m.At.y;
    EXPECT_NEAR(m.Rotation, M_PI / 2.0, 1e-9);
}

TEST_F(ArmatureChainTest, AConnectionTypeIsMeasuredFromItsManifoldBlocksWhichGoAgain)
{
    ConnBlock(u"VV_L01", {{u"KW", AcGePoint3d(0, 0, 0)}});
    ConnBlock(u"pex_starr", {{u"KW", AcGePoint3d(0, 0, 0)}});
    SG::tSymbol& single = Place(0, SG::eSideRight, u"ConnType_Einzel", {}, AcGePoint3d(0, 0, 0), SG::eSymConnType);
    SgDraw::SetDrawnEntity(single, AcDbObjectId::kNull);
    ASSERT_TRUE(water.MeasureConnType(single));
    // Three runs, three blocks of the 20-unit line, each one run offset down.
    double minY = 1e9, maxY = -1e9;
    for (int m : {8, 16, 32}) {
        minY = std::min(minY, -water.GetRunOffset(0, m));
        maxY = std::max(maxY, -water.GetRunOffset(0, m));
    }
    EXPECT_NEAR(single.RunTime.Extents.Min.Y, minY, 1e-6);
    EXPECT_NEAR(single.RunTime.Extents.Max.Y, maxY, 1e-6);
    for (int m : {8, 16, 32}) EXPECT_TRUE(single.GetArmature()->GetMedium(m, FALSE)->Block.isNull()) << m;
    EXPECT_EQ(ModelSpaceReferences(db.get()).size(), 1u);   // only the symbol's own placed block stays

    // A series connection with four symbols on its side: the first two
    // blocks widen by 50 per symbol beyond two, towards the riser.
    for (int key = 0; key < 4; ++key) Strang(0).GetSide(SG::eSideRight).Symbols.Add(SG::tSymbol());
    SG::tSymbol& series = Place(0, SG::eSideRight, u"ConnType_Reihe", {}, AcGePoint3d(0, 0, 0), SG::eSymConnType);
    ASSERT_TRUE(water.MeasureConnType(series));
    const double o[3] = {water.GetRunOffset(0, 8), water.GetRunOffset(0, 16), water.GetRunOffset(0, 32)};
    const double minX = std::min({-o[0] - 10.0 - 100.0, -o[1] - 10.0 - 100.0, -o[2] - 10.0});
    EXPECT_NEAR(series.RunTime.Extents.Min.X, minX, 1e-6);
}

TEST_F(ArmatureChainTest, AStationGetsASingleOutletBlockOnEachOfItsRisersRuns)
{
    ConnBlock(u"VV_R01", {{u"KW", AcGePoint3d(0, 0, 0)}});
    SG::tSymbol& station = Place(0, SG::eSideLeft, u"S_Station", {}, AcGePoint3d(2400, 2000, 0), SG::eSymFlatStation);
    water.DrawStationManifoldBlocks(station);
    for (int m : {8, 16, 32}) {
        const double off = water.GetRunOffset(0, m);
        // Left of the riser: the letter R, the run offset towards the riser,
        // the odd run (hot water) 30 further.
        const double x = 2400 + off + (m == 16 ? 30.0 : 0.0);
        const AcDbObjectId block = station.GetArmature()->GetMedium(m, FALSE)->Block;
        ASSERT_FALSE(block.isNull()) << m;
        EXPECT_TRUE(ReadReference(block).At.isEqualTo(AcGePoint3d(x, 2000 - off, 0), AcGeTol(1e-6, 1e-6))) << m;
    }
    // A missing block file leaves the records empty.
    SG::tSymbol& right = Place(0, SG::eSideRight, u"S_Station", {}, AcGePoint3d(3600, 2000, 0), SG::eSymFlatStation);
    water.DrawStationManifoldBlocks(right);
    for (int m : {8, 16, 32}) EXPECT_TRUE(right.GetArmature()->GetMedium(m, FALSE)->Block.isNull()) << m;
}

TEST_F(ArmatureChainTest, AStoreyCirculationValveTakesTheBlockOfTheSetting)
{
    for (const char16_t* name : {u"S_CONTROLVALVE_THST", u"S_CONTROLVALVE_STAT", u"S_460"}) ConnBlock(name, kTwoPoints);
    struct Case {
        int Setting;
        const char16_t* Block;
    };
    for (const Case& c : {Case{0, u"S_CONTROLVALVE_THST"}, Case{1, u"S_CONTROLVALVE_STAT"}, Case{2, u"S_460"}}) {
        doc.filer.Settings.TW.StoreyCircValveType = c.Setting;
        SG::tSymbol& valve =
            Place(0, SG::eSideRight, u"S_460", kTwoPoints, AcGePoint3d(3400, 2000, 0), SG::eSymControlValve);
        const SgDraw::tArmature::tMedium* r = DrawAloneOnArmatureChain(water, Strang(0), valve, 32);
        ASSERT_TRUE(r && !r->Block.isNull()) << c.Setting;
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, r->Block, AcDb::kForRead), Acad::eOk);
        const CString name = getBlockname(r->Block);
        EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, 25.0 * 0.4);
        ref->close();
        EXPECT_EQ(name, CString(c.Block)) << c.Setting;
    }
}

TEST_F(ArmatureChainTest, EveryNetTakesTheRiserValveOfItsRiserData)
{
    struct Case {
        int Net;
        int Medium;
        int Setting;   // valve switch, circulation valve type, heating valve type or gas cut-off type
        int Risers;
        bool Manifolds;
        int FirstMedium;
        const char16_t* Block;
        double Rotation;
    };
    const double pi = M_PI;
    const Case cases[] = {
        {SG::eNetDrinkingWater, 8, 1, 2, false, 8, u"S_VALVE", 0},
        {SG::eNetDrinkingWater, 8, 0, 2, false, 8, nullptr, 0},
        {SG::eNetDrinkingWater, 16, 1, 2, false, 8, u"S_VALVE", 0},
        {SG::eNetDrinkingWater, 32, 0, 1, false, 8, u"S_VALVE", 0},       // one riser drawn
        {SG::eNetDrinkingWater, 32, 0, 2, true, 8, u"S_VALVE", 0},        // pipe-run manifolds
        {SG::eNetDrinkingWater, 32, 0, 2, false, 8, u"S_CONTROLVALVE_THST", pi},
        {SG::eNetDrinkingWater, 32, 0, 2, false, 32, u"S_CONTROLVALVE_THST", 0},
        {SG::eNetDrinkingWater, 32, 1, 2, false, 8, u"S_CONTROLVALVE_STAT", pi},
        {SG::eNetDrinkingWater, 32, 2, 2, false, 8, nullptr, 0},
        {SG::eNetHeating, 1, 1, 2, false, 1, u"H_701", 0},
        {SG::eNetHeating, 2, 1, 2, false, 1, u"H_STRV", 0},
        {SG::eNetHeating, 1, 2, 2, false, 1, u"H_DIFFREG_A", pi},
        {SG::eNetHeating, 2, 2, 2, false, 1, u"H_DIFFREG_B", 0},
        {SG::eNetHeating, 1, 3, 2, false, 1, u"H_701", 0},
        {SG::eNetHeating, 2, 3, 2, false, 1, u"H_701", 0},
        {SG::eNetHeating, 1, 0, 2, false, 1, nullptr, 0},
        {SG::eNetGas, 8192, 1, 2, false, 8192, u"G_AH", 0},
        {SG::eNetGas, 8192, 2, 2, false, 8192, u"G_AH_TAE", 0},
        {SG::eNetGas, 8192, 0, 2, false, 8192, nullptr, 0},
        {SG::eNetWasteWater, 128, 1, 2, false, 128, nullptr, 0},
    };
    SG::tSymbol manifold;
    auto& st = water.State();
    for (const Case& c : cases) {
        doc.filer.NetType = static_cast<SG::ENetType>(c.Net);
        SG::tStrangData data;
        for (int& v : data.TW.Valves) v = 1;
        if (c.Net == SG::eNetDrinkingWater && c.Medium != 32) data.TW.Valves[c.Medium == 8 ? 0 : 1] = c.Setting;
        doc.filer.Settings.TW.StrangCircValveType = c.Setting;
        data.HZ.ValveType = c.Setting;
        data.Gas.CutoffValveType = c.Setting;
        st.UsedStrangs.RemoveAll();
        for (int r = 0; r < c.Risers; ++r) st.UsedStrangs.Add(r);
        water.m_pipeRunManifolds.RemoveAll();
        if (c.Manifolds) water.m_pipeRunManifolds.Add(&manifold);
        st.MediumOrder.RemoveAll();
        st.MediumOrder.Add(c.FirstMedium);
        double rotation = -1.0;
        const char16_t* block = water.GetRiserValveBlock(c.Medium, data, rotation);
        const std::string what = std::to_string(c.Net) + "/" + std::to_string(c.Medium) + "/" + std::to_string(c.Setting);
        if (!c.Block) {
            EXPECT_EQ(block, nullptr) << what;
            continue;
        }
        ASSERT_NE(block, nullptr) << what;
        EXPECT_EQ(CString(block), CString(c.Block)) << what;
        EXPECT_DOUBLE_EQ(rotation, c.Rotation) << what;
    }
}

TEST_F(ArmatureChainTest, AWarmWaterLinkCountingCirculationOnItsSideGetsTheReturnBesideIt)
{
    auto layerOf = [](const AcDbObjectId& id) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
        const AcDbObjectId layer = e->layerId();
        e->close();
        return layer;
    };
    // The vertical piece at x from y up by 100, when there is one.
    auto pieceAt = [&](double x, double y) -> const tLineSeg* {
        static tLineSeg found;
        for (const AcDbObjectId& id : ModelSpaceIds(db.get())) {
            tLineSeg s;
            if (id.objectClass() == AcDbLine::desc() && s.Read(id) &&
                Joins(s, AcGePoint3d(x, y, 0), AcGePoint3d(x, y + 100, 0))) {
                found = s;
                return &found;
            }
        }
        return nullptr;
    };
    // The chain's own layer.
    const AcDbObjectId warmLayer = tvkLayerUtil::getLayerId(CString(u"WARM"));
    ASSERT_FALSE(warmLayer.isNull());
    water.State().CurrentLayer = warmLayer;
    for (int count : {0, 1, 2}) {
        const double y = 2000 + 600 * count;
        SG::tSymbol& valve = Place(0, SG::eSideRight, u"S_VALVE", kTwoPoints, AcGePoint3d(3400, y, 0), SG::eSymShutOffValve);
        Strang(0).Sides[1].RunTime.PipeCount[1] = count;
        SG::tSymbolChain chain(16);
        chain.ArmatureChain = 1;
        AddStrang(chain, Strang(0));
        AddSymbol(chain, valve);
        ASSERT_TRUE(water.DrawArmatureChain(chain)) << count;
        // The link leaves the warm riser at its level.
        double link = -1;
        for (const tLineSeg& l : Lines())
            if (std::fabs(l.start.x - 3000) < 1e-6 && std::fabs(l.start.y - l.end.y) < 1e-6 && l.start.y <= y + 1e-6 &&
                l.start.y > y - 300)
                link = l.start.y;
        ASSERT_GT(link, 0) << count;
        const tLineSeg* up = pieceAt(3100, link);
        if (count == 0) {
            EXPECT_EQ(up, nullptr);
            continue;
        }
        ASSERT_NE(up, nullptr) << count;
        // One circulation pipe: on the chain's layer, booked as warm water;
        // more: on the circulation layer.
        const std::vector<double>& levels = water.GetStrangGeometry(0).GetPipe(count > 1 ? 32 : 16).Levels;
        EXPECT_NE(std::find(levels.begin(), levels.end(), link + 100), levels.end()) << count;
        EXPECT_EQ(layerOf(up->id) == warmLayer, count == 1) << count;
        // The warm riser has a gap between the two heights.
        for (const tLineSeg& s : water.GetStrangGeometry(0).GetPipe(16).Segments)
            EXPECT_FALSE(std::min(s.start.y, s.end.y) < link + 50 && std::max(s.start.y, s.end.y) > link + 50) << count;
    }
}

TEST_F(ArmatureChainTest, AConnectionTypeOnTheRightTakesOneOutletPerSeparatelyFedConsumer)
{
    for (const char16_t* name : {u"VV_L03", u"VV_L02"}) ConnBlock(name, {{u"KW", AcGePoint3d(0, 0, 0)}});
    struct Case {
        int SecondInSeries;   // the second consumer's loop mode for cold water
        const char16_t* Block;
    };
    for (const Case& c : {Case{0, u"VV_L03"}, Case{1, u"VV_L02"}}) {
        SG::tSymbol& type = Place(0, SG::eSideRight, u"ConnType_Einzel", {}, AcGePoint3d(3600, 2000, 0), SG::eSymConnType);
        auto sub = std::make_unique<SG::tSymbolChain>(8);
        AddSymbol(*sub, type);
        for (int i = 0; i < 3; ++i) {
            SG::tSymbol& consumer = Place(0, SG::eSideRight, u"S_Outlet", {}, AcGePoint3d(4000 + 400 * i, 2000, 0));
            consumer.LoopMode[0] = i == 1 ? c.SecondInSeries : 0;
            AddSymbol(*sub, consumer);
        }
        type.GetOrCreateArmature()->GetMedium(8, TRUE)->SubChain = std::move(sub);
        const AcDbObjectId block = water.DrawConnTypeBlock(type, 8, 0.0, 0.0);
        ASSERT_FALSE(block.isNull()) << CString(c.Block).ToUtf8();
        EXPECT_EQ(getBlockname(block), CString(c.Block));
        EXPECT_EQ(type.GetArmature()->GetMedium(8, FALSE)->Block, block);
        // Cold water is run 0: the run offset in and down, nothing more.
        const double off = water.GetRunOffset(0, 8);
        EXPECT_TRUE(ReadReference(block).At.isEqualTo(AcGePoint3d(3600 - off, 2000 - off, 0), AcGeTol(1e-6, 1e-6)));
    }
}

TEST_F(ArmatureChainTest, AHeatersConnectionLineIsLedDownToTheMetersLevelAndJoinedThere)
{
    auto& st = water.State();
    st.SymbolSpacing = 100.0;
    // The meter's stub ends on the 50 grid above its upper point, as above.
    const double meterLevel = std::ceil((200.0 - 100.0 + 2000.0 + 3.125 * 25.0) / 50.0) * 50.0;
    for (const bool withMeter : {true, false}) {
        SCOPED_TRACE(withMeter ? "behind a meter" : "alone on the riser");
        SG::tSymbol& meter = Place(0, SG::eSideRight, u"WZ", kTwoPoints, AcGePoint3d(3800, 2000, 0), SG::eSymWaterMeter);
        SG::tSymbol& heater = Place(0, SG::eSideRight, u"WWB_Direkt", {}, AcGePoint3d(4400, 2600, 0), SG::eSymWaterHeater);
        // The heater's cold-water line, as its explosion filed it.
        tLineSeg line(AcGePoint3d(4400, 2500, 0), AcGePoint3d(4400, 1950, 0));
        ASSERT_FALSE(line.Draw(256, AcDb::kLnWtByLayer, st.CurrentLayer).isNull());
        SgDraw::tHeaterConn& conn = *heater.GetOrCreateHeaterConn();
        conn.Lines[SgDraw::tHeaterConn::GetSlot(8)] = line.id;
        conn.Points[SgDraw::tHeaterConn::GetSlot(8)] = line.end;
        SG::tSymbolChain chain(8);
        chain.ArmatureChain = 1;
        AddStrang(chain, Strang(0));
        if (withMeter) AddSymbol(chain, meter);
        AddSymbol(chain, heater);
        ASSERT_TRUE(water.DrawArmatureChain(chain));

        // Behind the meter the line ends at the meter's level, where the
        // chain's pipe meets it; alone the line stays as it was.
        const double level = withMeter ? meterLevel : 1950.0;
        tLineSeg read;
        ASSERT_TRUE(read.Read(line.id));
        EXPECT_TRUE(read.start.isEqualTo(AcGePoint3d(4400, 2500, 0)));
        EXPECT_TRUE(read.end.isEqualTo(AcGePoint3d(4400, level, 0))) << read.end.y;
        EXPECT_TRUE(conn.Points[SgDraw::tHeaterConn::GetSlot(8)].isEqualTo(AcGePoint3d(4400, level, 0)));
        // The meter's lower point is led 100 aside and up to that level, not
        // up through the meter itself.
        const AcGePoint3d from = withMeter ? AcGePoint3d(3900, level, 0) : AcGePoint3d(3000, level, 0);
        EXPECT_TRUE(HasLine(from, AcGePoint3d(4400, level, 0)));
        if (withMeter) {
            EXPECT_TRUE(HasLine(AcGePoint3d(3800, 2000 - 3.125 * 25.0, 0), AcGePoint3d(3900, 2000 - 3.125 * 25.0, 0)));
            EXPECT_TRUE(HasLine(AcGePoint3d(3900, 2000 - 3.125 * 25.0, 0), from));
        }
    }
}

TEST_F(ArmatureChainTest, AConnectionTypeIsJoinedToItsRiserWhereItsManifoldBlockStands)
{
    const double off = water.GetRunOffset(0, 16);
    ASSERT_GT(off, 0.0) << "the block must stand off the symbol's point";
    // Two hot-water outlets: one at the block's point, one above it,
    // nearer the symbol's own level than the block's.
    ConnBlock(u"VV_L01", {{u"WW", AcGePoint3d(-10, 0, 0)}, {u"WW1", AcGePoint3d(-10, 1.5 * off, 0)}});
    SG::tSymbol& conn = Place(0, SG::eSideRight, u"ConnType_Einzel", {}, AcGePoint3d(3800, 2000, 0), SG::eSymConnType);
    SG::tSymbolChain chain(16);
    chain.ArmatureChain = 1;
    AddStrang(chain, Strang(0));
    AddSymbol(chain, conn);
    ASSERT_TRUE(water.DrawArmatureChain(chain));

    const SgDraw::tArmature::tMedium* r = conn.GetArmature()->GetMedium(16, FALSE);
    ASSERT_TRUE(r && r->Position);
    const AcGePoint3d block = ReadReference(r->Block).At;
    EXPECT_TRUE(r->Position->isEqualTo(block));
    EXPECT_NEAR(block.y, 2000 - off, 1e-6);
    // The riser's link takes the outlet at the block's level.
    EXPECT_TRUE(HasLine(AcGePoint3d(3000, block.y, 0), AcGePoint3d(block.x - 10, block.y, 0)));
    EXPECT_FALSE(HasLine(AcGePoint3d(3000, block.y + 1.5 * off, 0), AcGePoint3d(block.x - 10, block.y + 1.5 * off, 0)));
}

TEST_F(ArmatureChainTest, AFlatsUprightMeterIsJoinedAtItsTwoPointsAndNeverThroughItself)
{
    // A flat: the riser, its meter, a series connection with two consumers
    // behind it; cold and warm, at the usual wide spacing and a narrow one.
    ConnBlock(u"pex_starr", {{u"KW", AcGePoint3d(0, 0, 0)}, {u"WW", AcGePoint3d(0, 0, 0)},
                             {u"KW1", AcGePoint3d(100, 0, 0)}, {u"WW1", AcGePoint3d(100, 0, 0)}});
    struct Case {
        int Medium;
        double Spacing;
    };
    const Case cases[] = {{8, 600.0}, {16, 600.0}, {8, 100.0}, {16, 100.0}};
    auto& st = water.State();
    const double half = 3.125 * 25.0;
    double y = 2000.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "medium " << c.Medium << ", spacing " << c.Spacing);
        st.SymbolSpacing = c.Spacing;
        const size_t before = Lines().size();
        SG::tSymbol& meter = Place(0, SG::eSideRight, u"S_WWZ", kTwoPoints, AcGePoint3d(3500, y, 0), SG::eSymWaterMeter);
        SG::tSymbol& type = Place(0, SG::eSideRight, u"ConnType_Reihe", {}, AcGePoint3d(4000, y, 0), SG::eSymConnType);
        auto sub = std::make_unique<SG::tSymbolChain>(c.Medium);
        AddSymbol(*sub, type);
        for (int i = 0; i < 2; ++i) AddSymbol(*sub, Place(0, SG::eSideRight, u"S_WT", {}, AcGePoint3d(4400 + 400 * i, y, 0)));
        type.GetOrCreateArmature()->GetMedium(c.Medium, TRUE)->SubChain = std::move(sub);
        SG::tSymbolChain chain(c.Medium);
        chain.ArmatureChain = 1;
        AddStrang(chain, Strang(0));
        AddSymbol(chain, meter);
        AddSymbol(chain, type);
        st.CurrentMedium[0] = st.CurrentMedium[1] = c.Medium;
        ASSERT_TRUE(water.DrawArmatureChain(chain));

        const Placed m = ReadReference(meter.GetArmature()->GetMedium(c.Medium, FALSE)->Block);
        const AcGePoint3d lower = m.At - AcGeVector3d(0, half, 0);
        const AcGePoint3d upper = m.At + AcGeVector3d(0, half, 0);
        const AcGeTol tol(0.1, 0.1);
        std::vector<tLineSeg> drawn = Lines();
        drawn.erase(drawn.begin(), drawn.begin() + static_cast<long>(before));   // in drawing order
        ASSERT_FALSE(drawn.empty());
        int atLower = 0, atUpper = 0;
        for (const tLineSeg& s : drawn) {
            const std::string where = std::to_string(s.start.x) + "," + std::to_string(s.start.y) + " - " +
                                      std::to_string(s.end.x) + "," + std::to_string(s.end.y);
            for (const AcGePoint3d& e : {s.start, s.end}) {
                EXPECT_FALSE(e.isEqualTo(m.At, tol)) << "a pipe into the meter's centre: " << where;
                atLower += e.isEqualTo(lower, tol);
                atUpper += e.isEqualTo(upper, tol);
            }
            // Nothing runs along or across the meter between its points.
            const double lo = std::min(s.start.y, s.end.y), hi = std::max(s.start.y, s.end.y);
            const double left = std::min(s.start.x, s.end.x), right = std::max(s.start.x, s.end.x);
            const bool overMeterX = left <= m.At.x + 0.1 && right >= m.At.x - 0.1;
            EXPECT_FALSE(overMeterX && hi > lower.y + 0.1 && lo < upper.y - 0.1) << "a pipe through the meter: " << where;
        }
        // The stub leaves from the point facing the level, (200 − spacing)
        // away on the 50 grid, less the run's own offset: the riser's link
        // meets it there.
        const AcGePoint3d& from = c.Spacing > 200.0 ? lower : upper;
        const double level = std::ceil((from.y + 200.0 - c.Spacing) / 50.0) * 50.0 - water.GetRunOffset(0, c.Medium);
        EXPECT_TRUE(HasLine(from, AcGePoint3d(m.At.x, level, 0))) << level;
        EXPECT_TRUE(HasLine(AcGePoint3d(3000, level, 0), AcGePoint3d(m.At.x, level, 0))) << level;
        EXPECT_EQ(atLower, 1) << "one pipe ends on the meter's lower point";
        EXPECT_EQ(atUpper, 1) << "one pipe ends on the meter's upper point";
        // The connection type's block is reached at its own point.
        const Placed t = ReadReference(type.GetArmature()->GetMedium(c.Medium, FALSE)->Block);
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const tLineSeg& s) {
            return s.start.isEqualTo(t.At, tol) || s.end.isEqualTo(t.At, tol);
        })) << "the connection type is not joined";
        y += 1200.0;
    }
}
