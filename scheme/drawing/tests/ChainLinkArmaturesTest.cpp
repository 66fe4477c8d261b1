// Armatures a chain link draws itself in drinking water: a water heater's
// supply-chain armature hung 310 below the chain line with its stub and
// rise, what lies behind it drawn from its far side; and a water meter set
// on the chain line 200 clear of the valve in front of it.
#include "scheme/drawing/tests/ChainDrawingFixture.h"
#include "scheme/drawing/tests/ChainTestDrawing.h"
#include "scheme/drawing/tests/HeatingLibraryDrawing.h"

#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbBlockReference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Placed {
    CString Name;
    AcGePoint3d At;
    double Rotation = 0.0;
    AcDbExtents Extents;
};

Placed ReadReference(const AcDbObjectId& id)
{
    Placed p;
    AcDbBlockReference* r = nullptr;
    if (acdbOpenObject(r, id, AcDb::kForRead) != Acad::eOk) return p;
    p.At = r->position();
    p.Rotation = r->rotation();
    r->getGeomExtents(p.Extents);
    r->close();
    p.Name = getBlockname(id);
    return p;
}

// The library's valve and meter: their two points 3.125 block units either
// side of the insertion point, 25 units per block unit.
constexpr double kHalfWidth = 3.125 * 25;

class ChainLinkArmaturesTest : public ChainDrawingTest {
protected:
    void SetUp() override
    {
        ChainDrawingTest::SetUp();
        doc.filer.NetType = SG::eNetDrinkingWater;
        auto& st = water.State();
        st.PipeConnector = CPipeConnector::GetInstance();
        st.SymbolFolder = LibraryFolder(u"Sanitaer");
        for (int m : {8, 16, 32}) st.MediumOrder.Add(m);
        for (int r = 0; r < 2; ++r)
            for (int m : {8, 16, 32}) {
                SG::tStrangPipe& run = water.GetStrangGeometry(r).GetPipe(m);
                run.Medium = m;
                run.Segments.Add(tLineSeg(AcGePoint3d(riserX[r], 1500, 0), AcGePoint3d(riserX[r], 4050, 0)));
            }
    }
    SG::tSymbol& Symbol(const char16_t* block, int type, double x, double y, int side = SG::eSideLeft)
    {
        SG::tSymbol& s = symbols.emplace_back();
        s.SetBlockName(block);
        s.Type = static_cast<SG::ESymbolType>(type);
        s.Key = static_cast<int>(symbols.size());
        s.RunTime.Pos.Set(0, 0, static_cast<SG::ESide>(side), s.Key);
        SgDraw::SetInsertPoint(s, AcGePoint3d(x, y, 0));
        return s;
    }
    void Current(int medium)
    {
        auto& st = water.State();
        st.CurrentMedium[0] = st.CurrentMedium[1] = medium;
    }
    static SgDraw::tArmature::tMedium* Record(SG::tSymbol& s, int medium)
    {
        return s.GetArmature() ? s.GetArmature()->GetMedium(medium, FALSE) : nullptr;
    }
    // A water heater's warm-water chain from a pipe-run start at 1800 to the
    // armature; its one link drawn at height 2600, the link's answer.
    bool DrawHeaterChainLink(SG::tSymbol& armature, tLineSeg& seg, double sectionLength = 0.0)
    {
        Current(16);
        SG::tSymbol& start = Symbol(u"PipeRunStart", SG::eSymPipeRunStart, 1800, 2000);
        start.Section0.Length = start.Section1.Length = sectionLength;
        heaterChain = std::make_unique<SG::tSymbolChain>(16);
        heaterChain->Name = u"Wassererwärmer";
        AddSymbol(*heaterChain, start);
        AddSymbol(*heaterChain, armature);
        seg = tLineSeg(AcGePoint3d(1800, 2600, 0), AcGePoint3d(1800, 2600, 0));
        return water.DrawChainLink(*heaterChain, 0, 1, seg, SG::tPipesPos(0), 0.0, 0.0) != FALSE;
    }
    bool HasLineOf(const AcGePoint3d& a, const AcGePoint3d& b) const
    {
        for (const tLineSeg& s : Lines())
            if (Joins(s, a, b)) return true;
        return false;
    }

    ChainTestDrawing<CSgDrawingSanitary> water{&doc.filer};
    std::unique_ptr<SG::tSymbolChain> heaterChain;
};

} // namespace

// The link runs from a pipe-run start at 1800 towards the riser at 3000 at
// height 2600; the valve at 2400 hangs at 2600 − 310.
TEST_F(ChainLinkArmaturesTest, AHeaterChainsValveHangsBelowTheLineAndIsReachedByAStubAwayFromTheRiser)
{
    SG::tSymbol& valve = Symbol(u"S_VALVE", SG::eSymShutOffValve, 2400, 2000);
    ASSERT_TRUE(valve.IsForNet(1));
    tLineSeg seg;
    ASSERT_TRUE(DrawHeaterChainLink(valve, seg));

    const double hang = 2600 - 310;
    EXPECT_DOUBLE_EQ(SgDraw::InsertPoint(valve).y, hang);
    SgDraw::tArmature::tMedium* r = Record(valve, 16);
    ASSERT_NE(r, nullptr);
    const Placed block = ReadReference(r->Block);
    EXPECT_EQ(block.Name, CString(u"S_VALVE"));
    EXPECT_TRUE(block.At.isEqualTo(AcGePoint3d(2400, hang, 0)));
    const double c = 2400 - kHalfWidth; // the valve's point towards the link's start
    EXPECT_TRUE(HasLineOf(AcGePoint3d(c, hang, 0), AcGePoint3d(c - 100, hang, 0))) << "the stub";
    EXPECT_TRUE(HasLineOf(AcGePoint3d(c - 100, hang, 0), AcGePoint3d(c - 100, 2600, 0))) << "the rise";
    EXPECT_TRUE(HasLineOf(AcGePoint3d(1800, 2600, 0), AcGePoint3d(c - 100, 2600, 0))) << "the link ends above it";
    ASSERT_NE(r->Chosen, nullptr);
    EXPECT_TRUE(r->Chosen->Position.isEqualTo(AcGePoint3d(c - 100, hang, 0)));
    EXPECT_EQ(r->Chosen->Connected, 0);
}

TEST_F(ChainLinkArmaturesTest, WhatLiesBehindAHeaterChainsMeterIsDrawnFromItsFarSideAtItsHeight)
{
    SG::tSymbol& meter = Symbol(u"S_WWZ", SG::eSymWaterMeter, 2400, 2000);
    // Behind the meter: the riser, as a general chain.
    auto* behind = new SG::tSymbolChain(16);
    AddSymbol(*behind, meter);
    AddStrang(*behind, Strang(0));
    meter.GetOrCreateArmature()->GetMedium(16, TRUE)->SubChain.reset(behind);
    tLineSeg seg;
    ASSERT_TRUE(DrawHeaterChainLink(meter, seg));
    const double hang = 2600 - 310;
    SgDraw::tArmature::tMedium* r = Record(meter, 16);
    ASSERT_NE(r, nullptr);
    const Placed block = ReadReference(r->Block);
    EXPECT_EQ(block.Name, CString(u"S_WWZ"));
    EXPECT_TRUE(block.At.isEqualTo(AcGePoint3d(2400, hang, 0)));
    EXPECT_NEAR(block.Rotation, 0.0, 1e-12) << "across the link, as the meter drawing turns it";
    EXPECT_DOUBLE_EQ(behind->Level, hang);
    EXPECT_TRUE(HasLineOf(AcGePoint3d(2400 + kHalfWidth, hang, 0), AcGePoint3d(3000, hang, 0)))
        << "from the far side to the riser";
    EXPECT_TRUE(HasLineOf(AcGePoint3d(2400 - kHalfWidth - 100, hang, 0), AcGePoint3d(2400 - kHalfWidth - 100, 2600, 0)));
    EXPECT_DOUBLE_EQ(seg.end.x, 2400 - kHalfWidth - 100);
}

TEST_F(ChainLinkArmaturesTest, AHeaterChainsArmatureThatIsNeitherValveNorMeterEndsTheChain)
{
    SG::tSymbol& other = Symbol(u"S_CONTROLVALVE_THST", SG::eSymControlValve, 2400, 2000);
    ASSERT_TRUE(other.IsForNet(1));
    tLineSeg seg;
    EXPECT_FALSE(DrawHeaterChainLink(other, seg));
    EXPECT_TRUE(ModelSpaceReferences(db.get()).empty());
}

// A cold-water chain from riser 0 (3000) through a valve to a meter; the
// meter goes 200 beyond the valve's block on the side away from the valve.
TEST_F(ChainLinkArmaturesTest, AMeterAtALinksEndStands200BesideTheOpenValveInFrontOfIt)
{
    struct Case {
        const char* what;
        int side;
        double valveX, meterX;
    } cases[] = {
        {"left of the riser", SG::eSideLeft, 2600, 2300},
        {"right of the riser", SG::eSideRight, 3400, 3700},
    };
    Current(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SG::tSymbol& valve = Symbol(u"S_VALVE", SG::eSymShutOffValve, c.valveX, 2000, c.side);
        SG::tSymbol& meter = Symbol(u"S_WWZ", SG::eSymWaterMeter, c.meterX, 2000, c.side);
        SG::tSymbolChain chain(8);
        AddStrang(chain, Strang(0));
        AddSymbol(chain, valve);
        AddSymbol(chain, meter);
        tLineSeg first(AcGePoint3d(3000, 1625, 0), AcGePoint3d(3000, 1625, 0));
        ASSERT_TRUE(water.DrawChainLink(chain, 0, 1, first, SG::tPipesPos(0), 0.0, 0.0));
        tLineSeg second(first.end, first.end);
        ASSERT_TRUE(water.DrawChainLink(chain, 1, 2, second, SG::tPipesPos(0), 0.0, 0.0));

        const Placed v = ReadReference(Record(valve, 8)->Block);
        const Placed m = ReadReference(Record(meter, 8)->Block);
        EXPECT_EQ(m.Name, CString(u"S_WWZ"));
        const double x = c.side == SG::eSideLeft ? v.Extents.minPoint().x - 200 : v.Extents.maxPoint().x + 200;
        EXPECT_TRUE(m.At.isEqualTo(AcGePoint3d(x, 1625, 0))) << m.At.x << "," << m.At.y;
        EXPECT_NEAR(m.Rotation, 0.0, 1e-12);
        const double towardsValve = c.side == SG::eSideLeft ? 1.0 : -1.0;
        EXPECT_DOUBLE_EQ(second.end.x, x + towardsValve * kHalfWidth) << "the link ends at its point towards the valve";
        EXPECT_DOUBLE_EQ(second.end.y, 1625);
        EXPECT_TRUE(SgDraw::InsertPoint(meter).isEqualTo(AcGePoint3d(x, 1625, 0)));

        // A second chain reaching the drawn meter in the same run changes nothing.
        tLineSeg again(first.end, first.end);
        EXPECT_FALSE(water.DrawLinkWaterMeter(chain, 2, meter, again));
    }
}

TEST_F(ChainLinkArmaturesTest, AMeterWithoutValveInFrontStandsOnTheLineAtItsOwnPlace)
{
    Current(8);
    SG::tSymbol& meter = Symbol(u"S_WWZ", SG::eSymWaterMeter, 2400, 2000);
    SG::tSymbolChain chain(8);
    AddStrang(chain, Strang(0));
    AddSymbol(chain, meter);
    tLineSeg seg(AcGePoint3d(3000, 1625, 0), AcGePoint3d(3000, 1625, 0));
    ASSERT_TRUE(water.DrawChainLink(chain, 0, 1, seg, SG::tPipesPos(0), 0.0, 0.0));
    EXPECT_TRUE(ReadReference(Record(meter, 8)->Block).At.isEqualTo(AcGePoint3d(2400, 1625, 0)));
    EXPECT_DOUBLE_EQ(seg.end.x, 2400 + kHalfWidth);

    // Outside drinking water a meter on the chain line is not drawn.
    doc.filer.NetType = SG::eNetHeating;
    SG::tSymbol& heating = Symbol(u"S_WWZ", SG::eSymWaterMeter, 2000, 2000);
    SG::tSymbolChain other(8);
    AddStrang(other, Strang(0));
    AddSymbol(other, heating);
    tLineSeg none(AcGePoint3d(3000, 1625, 0), AcGePoint3d(3000, 1625, 0));
    EXPECT_FALSE(water.DrawChainLink(other, 0, 1, none, SG::tPipesPos(0), 0.0, 0.0));
    EXPECT_EQ(Record(heating, 8), nullptr);
}

// The rise to the chain line carries the link's section when it has a
// length; without one it records none.
TEST_F(ChainLinkArmaturesTest, TheRiseOfAHeaterChainsArmatureCarriesTheLinksSectionWhenItHasALength)
{
    for (const double length : {1.5, 0.0}) {
        SCOPED_TRACE(length);
        SG::tSymbol& valve = Symbol(u"S_VALVE", SG::eSymShutOffValve, 2400, 2000);
        valve.Section0.Length = valve.Section1.Length = length;
        water.State().Sections.RemoveAll();
        tLineSeg seg;
        ASSERT_TRUE(DrawHeaterChainLink(valve, seg, length));
        const double x = 2400 - kHalfWidth - 100;
        AcDbObjectId rise;
        for (const AcDbObjectId& id : ModelSpaceIds(db.get())) {
            tLineSeg line;
            if (line.Read(id) && Joins(line, AcGePoint3d(x, 2290, 0), AcGePoint3d(x, 2600, 0))) rise = id;
        }
        ASSERT_FALSE(rise.isNull());
        int onRise = 0;
        for (INT_PTR i = 0; i < water.State().Sections.GetSize(); ++i)
            if (water.State().Sections[i].RunTime.FirstCurve == ToRecordId(rise)) {
                ++onRise;
                EXPECT_DOUBLE_EQ(water.State().Sections[i].Length, length);
            }
        EXPECT_EQ(onRise, length > 0 ? 1 : 0);
        EraseObject(rise);
    }
}
