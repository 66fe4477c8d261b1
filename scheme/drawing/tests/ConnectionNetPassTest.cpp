// The heating and drinking-water drawings' own parts: the heat generator,
// the storey manifold and garden valves, and the riser pass with the vent
// block and the riser valves.
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/ConnectionModelSpace.h"
#include "scheme/drawing/tests/ConnectionSchemes.h"
#include "scheme/model/module/DataFolders.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Runs the heating and drinking-water drawings against a small in-memory scheme and checks what
// lands in the drawing database. Each test builds the scheme first, then a drawing on its filer,
// and fills by hand the run state that drawing needs, such as media order, used risers or symbol
// folder. It then draws single symbols with DrawNetSymbol or whole risers with DrawStrangs, and
// reads model space back as block references and lines. The results come in drawing order, so the
// indices in the checks also fix which entity is drawn first.
template <class Net>
class Exposed : public Net {
public:
    using Net::Net;
    // The base class depends on the template parameter, so State() is found only through this->.
    CSgDrawing::tState& St() { return this->State(); }
};

CString Library(const char16_t* trade)
{
    // No separator is put between the first two parts, so the data folder has to end with its own.
    // The result ends in a backslash as well.
    return GetStandardDataFolder() + CString(u"Symbol Toolbars\\") + CString(trade) + CString(u"\\Symbols\\");
}

class NetPassTest : public DrawingTest {
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp, so the base has to be called explicitly, and
        // before the connector is touched.
        DrawingTest::SetUp();
        CPipeConnector::GetInstance()->AttachSymbolsToPipes();
    }
};

} // namespace

TEST_F(NetPassTest, TheHeatGeneratorAndRadiatorsAreTheirBlocksAtTheirPoints)
{
    // The document is declared before the drawing and so outlives it; the drawing works on the
    // filer inside it.
    MemoryDocument doc;
    doc.filer.NetType = SG::eNetHeating;
    TwoStoreys(doc);
    Exposed<CSgDrawingHeating> drawing(&doc.filer);
    drawing.St().SymbolFolder = Library(u"Heizung");
    SG::tSymbol generator;
    generator.SetBlockName(u"X_KESSELKomponente_V");
    generator.Type = SG::eSymHeatGenerator;
    SgDraw::SetInsertPoint(generator, AcGePoint3d(1900, 1650, 0));
    ASSERT_TRUE(drawing.DrawNetSymbol(generator, FALSE));
    const auto refs = ModelSpaceReferences(db.get());
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].first, u"X_KESSELKomponente_V");
    EXPECT_TRUE(refs[0].second.isEqualTo(AcGePoint3d(1900, 1650, 0)));
    EXPECT_FALSE(generator.RunTime.Extents.IsEmpty());

    // A radiator without its record stays undrawn; with it, its block
    // stands at the point raised by the floor distance (100 units).
    SG::tSymbol bare;
    bare.SetBlockName(u"Radiator_5");
    EXPECT_FALSE(drawing.DrawNetSymbol(bare, FALSE));
    EXPECT_EQ(ModelSpaceReferences(db.get()).size(), 1u);
    SG::tSymbol radiator;
    radiator.SetBlockName(u"Radiator_5");
    // Asking for the radiator data is what sets this symbol apart from the bare one above, which
    // never gets a record and is refused.
    SG::tRadiatorData& r = radiator.GetRadiatorData();
    r.Height = 500;
    r.Length = 1000;
    r.Depth = 100;
    for (int i = 0; i < 3; ++i) r.ConnectionCode[i] = u"HGU"[i];
    SgDraw::SetInsertPoint(radiator, AcGePoint3d(3000, 1650, 0));
    ASSERT_TRUE(drawing.DrawNetSymbol(radiator, FALSE));
    const auto refs2 = ModelSpaceReferences(db.get());
    ASSERT_EQ(refs2.size(), 2u);
    // The drawn name comes from the record, not from Radiator_5: height 500 padded to 0500, length
    // 1000, depth 100, then the code HGU.
    EXPECT_EQ(refs2[1].first, u"V_HK_0500_1000_100_HGU");
    EXPECT_TRUE(refs2[1].second.isEqualTo(AcGePoint3d(3000, 1750, 0)));
    EXPECT_EQ(SgDraw::DrawnEntity(radiator).isNull(), false);
}

TEST_F(NetPassTest, TheHeatingRiserPassDrawsSupplyAndReturnBesideTheMainLine)
{
    MemoryDocument doc;
    doc.filer.NetType = SG::eNetHeating;
    TwoStoreys(doc);
    Exposed<CSgDrawingHeating> drawing(&doc.filer);
    auto& st = drawing.St();
    st.MediumOrder.Add(1);
    st.MediumOrder.Add(2);
    st.UsedStrangs.Add(0);
    doc.filer.Settings.HZ.HorTraceDist = 40;
    SG::tStrangGeometry& g = drawing.GetStrangGeometry(0);
    g.X = 2912.5;
    // The 0.0 does not show in the result: the lines stand at g.X plus the offset of their medium.
    g.Pipes[0].Init(1, 0.0);
    g.Pipes[1].Init(2, 0.0);
    // The riser line spans its levels, here from 1625 to 4375. The return below gets levels 100
    // lower, so the two lines can be told apart by height as well as by x.
    for (const double y : {1625.0, 4375.0}) g.Pipes[0].AddLevel(y);
    for (const double y : {1525.0, 4275.0}) g.Pipes[1].AddLevel(y);
    drawing.DrawStrangs();
    const std::vector<tLineSeg> lines = ModelSpaceLines(db.get());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].start.isEqualTo(AcGePoint3d(2912.5, 1625, 0)) && lines[0].end.isEqualTo(AcGePoint3d(2912.5, 4375, 0)));
    // The return stands one HorTraceDist beside the supply: 2912.5 + 40 = 2952.5.
    EXPECT_TRUE(lines[1].start.isEqualTo(AcGePoint3d(2952.5, 1525, 0)) && lines[1].end.isEqualTo(AcGePoint3d(2952.5, 4275, 0)));
    EXPECT_TRUE(ModelSpaceReferences(db.get()).empty());   // one riser: no riser valves
}

TEST_F(NetPassTest, DrinkingWaterDrawsItsStoreyManifoldAndRefusesAGardenValveTooHighUp)
{
    MemoryDocument doc;
    doc.filer.NetType = SG::eNetDrinkingWater;
    TwoStoreys(doc);
    Exposed<CSgDrawingSanitary> drawing(&doc.filer);
    drawing.St().SymbolFolder = Library(u"Sanitaer");
    SG::tSymbol manifold;
    manifold.SetBlockName(u"S_Manifold_Test");
    manifold.Type = SG::eSymStoreyManifold;
    manifold.RunTime.Pos.Set(0, 0, SG::eSideRight, 0);
    SgDraw::SetInsertPoint(manifold, AcGePoint3d(3500, 2000, 0));
    ASSERT_TRUE(drawing.DrawNetSymbol(manifold, FALSE));
    ASSERT_EQ(ModelSpaceReferences(db.get()).size(), 1u);
    // The block drawn is S_45, although the symbol was given another name.
    EXPECT_EQ(ModelSpaceReferences(db.get())[0].first, u"S_45");

    SG::tSymbol house;
    house.RunTime.Pos.Set(0, 0, SG::eSideLeft, 0);
    // The list holds the address, so house has to stay alive while the valve below is drawn.
    drawing.m_houseConnections.Add(&house);
    SG::tSymbol garden;
    garden.SetBlockName(u"S_Auslaufventil_5LU");
    garden.Type = SG::eSymOutlet5LU;
    garden.RunTime.Pos.Set(2, 0, SG::eSideRight, 0);   // two storeys above the house connection
    EXPECT_FALSE(drawing.DrawNetSymbol(garden, FALSE));
    // A refused symbol must leave nothing behind: the manifold is still the one reference.
    EXPECT_EQ(ModelSpaceReferences(db.get()).size(), 1u);
}

TEST_F(NetPassTest, ADrinkingWaterRiserGetsItsVentBlockAndItsColdWaterValve)
{
    MemoryDocument doc;
    doc.filer.NetType = SG::eNetDrinkingWater;
    TwoStoreys(doc);
    SG::tSymbol outlet;
    outlet.SetBlockName(u"S_461");
    doc.zeq.Storeys[1].Strangs[0].Sides[1].AddSymbol(outlet);   // the highest storey with a symbol
    doc.zeq.Strangs[0].TW.VentBlockName = u"S_Entlueftung";
    doc.zeq.Strangs[0].TW.MaxPipeType = 8;
    CArrayEx<const SG::tSymbol*> all;
    // TwoStoreys indexed the scheme while it had no symbols, so it is indexed again now that the
    // outlet is in place.
    doc.filer.IndexSymbols(all);
    Exposed<CSgDrawingSanitary> drawing(&doc.filer);
    auto& st = drawing.St();
    st.PipeConnector = CPipeConnector::GetInstance();
    st.SymbolFolder = Library(u"Sanitaer");
    // Medium 8 comes last in the order, but no run of 16 or 32 is set up, so it gets no sideways
    // offset and the riser stays at x = 3000.
    for (const ConnTypes::EPipeType m : {16u, 32u, 8u}) st.MediumOrder.Add(m);
    st.UsedStrangs.Add(0);
    SG::tStrangGeometry& g = drawing.GetStrangGeometry(0);
    g.X = 3000;
    g.Pipes[0].Init(8, 0.0);
    for (const double y : {1625.0, 4375.0}) g.Pipes[0].AddLevel(y);
    auto supply = std::make_unique<SG::tSymbolChain>(8);
    supply->Supply = 1;
    supply->Level = 1625;
    SG::tSymbolEntity riser;
    riser.Kind = SG::tSymbolEntity::eStrang;
    // This points into the scheme's own storage, so no storeys or risers may be added from here
    // on.
    riser.Strang = &doc.zeq.Storeys[0].Strangs[0];
    supply->Entities.Add(riser);
    // The run state takes ownership of the chain; supply is empty afterwards and must not be used
    // again.
    st.RunChains[0].push_back(std::move(supply));
    drawing.DrawStrangs();

    const auto refs = ModelSpaceReferences(db.get());
    std::vector<CString> names;
    for (const auto& r : refs) names.push_back(r.first);
    EXPECT_EQ(names, (std::vector<CString>{CString(u"S_Entlueftung"), CString(u"S_VALVE")}));
    // The line ends two thirds up storey 1, where the vent block sits.
    const double top = 4250 + 2.0 * 2750 / 3.0;
    // 4250 + 2 * 2750 / 3 is about 6083.3, well above the highest level given to the riser, 4375:
    // the pass itself carries the line up to the vent.
    EXPECT_TRUE(refs[0].second.isEqualTo(AcGePoint3d(3000, top, 0)));
    // The valve sits on the riser above the supply branch, cut into the line.
    EXPECT_DOUBLE_EQ(refs[1].second.x, 3000.0);
    EXPECT_GT(refs[1].second.y, 1625.0);
    // The valve splits the single riser line into a piece below it and a piece above it.
    EXPECT_EQ(ModelSpaceLines(db.get()).size(), 2u);
}
