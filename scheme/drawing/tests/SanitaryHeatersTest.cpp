// The drinking-water heat sources drawn from the library's blocks: the
// water heater as its component block, fitted below the hanger level and
// exploded into its connection lines; the decentral heater; the fresh-water
// station whole or exploded. Also which media the net's symbols carry.
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/tests/ConnectionModelSpace.h"
#include "scheme/drawing/tests/SanitaryLibraryDrawing.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/module/tests/TestNetObjects.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/basekit/Node.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/netobjects/CJozNetDrinkwater.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each comparison adds 0 or 1 to the sum. The tests use a count of 0 to show that a component was
// exploded and its reference erased, and a count of 1 to show that the nested part survives in
// model space.
int CountReferencesNamed(AcDbDatabase* db, const char16_t* name)
{
    int n = 0;
    for (const auto& [block, at] : ModelSpaceReferences(db)) n += block == CString(name);
    return n;
}

// The scale is copied out before the reference is closed, because the pointer must not be used
// afterwards. A reference that cannot be opened gives scale 0, which fails the callers'
// comparisons with 25 or -25 instead of crashing.
AcGeScale3d ScaleOf(const AcDbObjectId& ref)
{
    AcDbBlockReference* open = nullptr;
    if (acdbOpenObject(open, ref, AcDb::kForRead) != Acad::eOk) return AcGeScale3d(0.0);
    const AcGeScale3d k = open->scaleFactors();
    open->close();
    return k;
}

// The nested tank's reference among the exploded parts; null when none.
AcDbObjectId PartNamed(const SgDraw::tHeaterConn& data, const char16_t* name)
{
    // The stored handles are turned back into object ids before the name lookup, and the first
    // match wins. Callers must check for null before opening the result.
    for (SG::tObjectId value : data.Entities)
        if (getBlockname(ToId(value)) == CString(name)) return ToId(value);
    return AcDbObjectId::kNull;
}

// The block x of each drinking-water connection of a component with
// circulation, in block units.
struct ConnectionPoint {
    // One bit of the media mask: 8 is cold water, 16 hot water, 32 circulation. GetSlot turns it
    // into the index used for Points and Lines.
    int medium;
    double x;
};
// At 25 units per block unit these offsets become -37.5, -18.75 and 0, so a heater inserted at x
// 1800 has its connections at 1762.5, 1781.25 and 1800.
constexpr ConnectionPoint kWithCirculation[] = {{8, -1.5}, {16, -0.75}, {32, 0.0}};

// Draws single heaters and stations through the fixture's drawing and inspects both the symbol's
// run-time data and the resulting model space. Riser 0 decides whether the component with or
// without circulation is taken.
class SanitaryHeatersTest : public SanitaryLibraryDrawing {
protected:
    // The library's water heaters and their components: each component's
    // connection points lie 10 block units above its point, cold water at
    // x -1.5, hot water at -0.75 (-0.5 without circulation), circulation at 0.
    void SetUp() override
    {
        SanitaryLibraryDrawing::SetUp();
        // Both heaters are entered with the explode flag set and with all three media, so a
        // missing circulation connection in a test comes from the riser and not from the
        // catalogue.
        for (const char16_t* heater : {u"WWB_Direkt", u"WWB_Indirekt"}) Catalogue(heater, TRUE, 8 | 16 | 32);
    }
    // Sets the highest pipe type of riser 0: 32 makes it circulate, 16 stops at hot water. Call it
    // before drawing, since the component is chosen while the heater is drawn.
    void Circulation(BOOL on) { doc.filer.GetStrangData(0).TW.MaxPipeType = on ? 32 : 16; }
};

} // namespace

TEST(WaterHeaterComponent, EachHeaterBlockHasItsComponentWithAndWithoutCirculation)
{
    // TEZ names the component with circulation and TE the one without; V2 belongs to the direct
    // heater and V1 to the indirect one, and an EN806_ prefix is carried over. The lower-case name
    // and the one with a suffix show that the heater name must match exactly.
    struct Case {
        const char16_t* heater;
        BOOL circulation;
        BOOL partner;
        const char16_t* component;
    } cases[] = {
        {u"WWB_Direkt", TRUE, FALSE, u"X_TEZKomponenteN_V2"},
        {u"WWB_Direkt", FALSE, FALSE, u"X_TEKomponenteN_V2"},
        {u"WWB_Indirekt", TRUE, FALSE, u"X_TEZKomponenteN_V1"},
        {u"WWB_Indirekt", FALSE, FALSE, u"X_TEKomponenteN_V1"},
        {u"EN806_WWB_Direkt", TRUE, FALSE, u"EN806_X_TEZKomponenteN_V2"},
        {u"EN806_WWB_Direkt", FALSE, FALSE, u"EN806_X_TEKomponenteN_V2"},
        {u"EN806_WWB_Indirekt", TRUE, FALSE, u"EN806_X_TEZKomponenteN_V1"},
        {u"EN806_WWB_Indirekt", FALSE, FALSE, u"EN806_X_TEKomponenteN_V1"},
        // The partner edition draws its own component whatever the heater.
        {u"WWB_Direkt", TRUE, TRUE, u"SVGW_TEZKomponenteN_V1"},
        {u"EN806_WWB_Indirekt", FALSE, TRUE, u"SVGW_TEKomponenteN_V1"},
        {u"X_DWH_V", TRUE, TRUE, u"SVGW_TEZKomponenteN_V1"},
        // Any other heater block has none.
        {u"X_DWH_V", TRUE, FALSE, u""},
        {u"wwb_direkt", FALSE, FALSE, u""},
        {u"WWB_Direkt_2", FALSE, FALSE, u""},
        {u"", TRUE, FALSE, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.heater).ToUtf8());
        EXPECT_EQ(CSgDrawingSanitary::WaterHeaterComponent(CString(c.heater), c.circulation, c.partner),
                  CString(c.component));
    }
}

// u = 1, 25 units per block unit: the component's connection lines reach 250
// above the heater's point; the heater stands 1000 above storey 0's base,
// far below the hanger level (3750).
TEST_F(SanitaryHeatersTest, AnIndirectHeaterOnACirculatingRiserIsItsComponentDrawnUnscaledAndExploded)
{
    // Circulation selects the TEZ component, which is why the tank expected below is X_TEZ_SIB_V
    // and not X_TE_SIB_V.
    Circulation(TRUE);
    // At y 2500 the free height is 3750 - 100 - 2500 = 1150, well above the 406.25 needed, so the
    // scale stays at 25.
    SG::tSymbol heater = Symbol(u"WWB_Indirekt", SG::eSymWaterHeater, AcGePoint3d(1800, 2500, 0));
    ASSERT_TRUE(drawing->DrawNetSymbol(heater, FALSE));
    EXPECT_EQ(CountReferencesNamed(db.get(), u"X_TEZKomponenteN_V1"), 0) << "the component reference is erased";
    EXPECT_EQ(CountReferencesNamed(db.get(), u"X_TEZ_SIB_V"), 1);
    EXPECT_EQ(CountReferencesNamed(db.get(), u"s_4715d"), 1);
    const SgDraw::tHeaterConn* data = heater.GetHeaterConn();
    ASSERT_NE(data, nullptr);
    const AcDbObjectId tank = PartNamed(*data, u"X_TEZ_SIB_V");
    // Stops the test here if the tank is not among the exploded parts, since its scale is read
    // next.
    ASSERT_FALSE(tank.isNull());
    const AcGeScale3d k = ScaleOf(tank);
    EXPECT_DOUBLE_EQ(k.sx, 25.0) << "unscaled: it fits";
    EXPECT_DOUBLE_EQ(k.sy, 25.0);
    for (const ConnectionPoint& s : kWithCirculation) {
        SCOPED_TRACE(s.medium);
        const int slot = SgDraw::tHeaterConn::GetSlot(s.medium);
        // For cold water this is (1762.5, 2750): 1.5 block units left of the insertion point and
        // 10 above it.
        EXPECT_TRUE(data->Points[slot].isEqualTo(AcGePoint3d(1800 + s.x * 25, 2500 + 250, 0)));
        tLineSeg line;
        ASSERT_TRUE(line.Read(data->Lines[slot]));
        // The ends are compared as maximum and minimum because the direction in which an exploded
        // line runs is not part of the expectation. Each line covers the 50 units, or 2 block
        // units, from 2750 down to 2700.
        EXPECT_NEAR(std::max(line.start.y, line.end.y), 2750, 1e-9);
        EXPECT_NEAR(std::min(line.start.y, line.end.y), 2700, 1e-9) << "down to the tank's point";
    }
    // The symbol's extents are relative to its point and hold the lines' tops.
    EXPECT_NEAR(heater.RunTime.Extents.Max.Y, 250, 1e-6);
    // The component reference is gone after exploding, yet the symbol must still name a drawn
    // entity: a DrawnId of 0 is how these tests recognise an undrawn symbol.
    EXPECT_FALSE(FromRecordId(heater.RunTime.DrawnId).isNull());
}

TEST_F(SanitaryHeatersTest, ADirectHeaterWithoutCirculationIsTheComponentWithoutCirculationPoint)
{
    Circulation(FALSE);
    SG::tSymbol heater = Symbol(u"WWB_Direkt", SG::eSymWaterHeater, AcGePoint3d(1800, 2500, 0));
    // Drawn with the measuring flag set, and the heater still ends up exploded with its connection
    // data filled. The flat station differs: it stays whole while measuring.
    ASSERT_TRUE(drawing->DrawNetSymbol(heater, TRUE));
    EXPECT_EQ(CountReferencesNamed(db.get(), u"X_TE_SIB_V"), 1);
    EXPECT_EQ(CountReferencesNamed(db.get(), u"X_TEZ_SIB_V"), 0);
    const SgDraw::tHeaterConn* data = heater.GetHeaterConn();
    ASSERT_NE(data, nullptr);
    // Without circulation the hot-water point sits at block x -0.5 instead of -0.75, so it is
    // expected at 1800 - 12.5 = 1787.5.
    EXPECT_TRUE(data->Points[SgDraw::tHeaterConn::GetSlot(16)].isEqualTo(AcGePoint3d(1800 - 0.5 * 25, 2750, 0)));
    // GetLine takes the medium itself, whereas Points and Lines are indexed by the slot from
    // GetSlot.
    EXPECT_TRUE(data->GetLine(32).isNull()) << "no circulation connection";

    // A circulating riser elsewhere in the heater's warm-water range counts too.
    doc.zeq.Strangs.resize(3);
    // The riser list of every storey has to grow together with the scheme's own list, so that
    // riser index 2 exists in both.
    for (SG::tStorey& s : doc.zeq.Storeys) s.Strangs.SetSize(3);
    doc.filer.GetStrangData(2).TW.MaxPipeType = 32;
    // Puts all three risers in use. Riser 0 still stops at hot water, so the TRUE that follows can
    // come from riser 2, and setting riser 2 back to 16 turns the answer to FALSE.
    for (int r : {0, 1, 2}) drawing->St().UsedStrangs.Add(r);
    EXPECT_TRUE(drawing->WaterHeaterCirculates(heater));
    doc.filer.GetStrangData(2).TW.MaxPipeType = 16;
    EXPECT_FALSE(drawing->WaterHeaterCirculates(heater));
}

// free := hanger level (4050 − 300) − 2 × 50 − insertion y; need := the
// block's top (10.25 block units: the connection texts above the points)
// × 25 + 150. Between 0 and need the heater shrinks by free ÷ need.
TEST_F(SanitaryHeatersTest, AHeaterShrinksToFitBelowTheHangerLevelLessTwoLineSpacings)
{
    Circulation(TRUE);
    AcDbExtents blockExtents;
    const double top = 10.25;
    // 10.25 × 25 + 150 = 406.25, the height at which the heater just fits unscaled.
    const double need = top * 25 + 150;
    // With half the room, free is 203.125 and the scale 25 × 203.125 ÷ 406.25 = 12.5. Zero or
    // negative room is not used as a factor, as it would collapse or flip the block; the heater
    // then keeps 25.
    struct Case {
        const char* what;
        double free;
        double scale;
    } cases[] = {
        {"half the room", need / 2, 25 * 0.5},
        {"just enough room", need, 25},
        {"more room", need + 100, 25},
        {"no room at all", 0, 25},
        {"above that level", -100, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Solves the formula for the insertion height: half the room gives y = 3650 - 203.125 =
        // 3446.875, and -100 puts the heater at 3750, on the hanger level itself.
        const double y = 3750 - 100 - c.free;
        SG::tSymbol heater = Symbol(u"WWB_Indirekt", SG::eSymWaterHeater, AcGePoint3d(1800, y, 0));
        ASSERT_TRUE(drawing->DrawNetSymbol(heater, TRUE));
        const SgDraw::tHeaterConn* data = heater.GetHeaterConn();
        ASSERT_NE(data, nullptr);
        const AcGePoint3d cold = data->Points[SgDraw::tHeaterConn::GetSlot(8)];
        // The cold-water point reveals the scale in both directions. At 12.5 it lies 18.75 left of
        // the insertion point and 125 above it, at 25 it lies 37.5 left and 250 above.
        EXPECT_NEAR(cold.x, 1800 - 1.5 * c.scale, 1e-6);
        EXPECT_NEAR(cold.y, y + 10 * c.scale, 1e-6);
        // Removes this case's heater so that the next one is not drawn on top of its parts.
        drawing->EraseSymbol(heater);
    }
    // A heater without a valid position keeps its scale.
    SG::tSymbol loose = Symbol(u"WWB_Indirekt", SG::eSymWaterHeater, AcGePoint3d(1800, 3700, 0));
    // Clearing Pos does not move the heater: it is still inserted at y 3700, so its cold-water
    // point is expected at 3950.
    loose.RunTime.Pos.Reset();
    ASSERT_TRUE(drawing->DrawNetSymbol(loose, TRUE));
    EXPECT_NEAR(loose.GetHeaterConn()->Points[SgDraw::tHeaterConn::GetSlot(8)].y, 3700 + 250, 1e-6);
}

TEST_F(SanitaryHeatersTest, OnTheRightSideTheHeaterIsMirroredWithItsTextsReadable)
{
    Circulation(TRUE);
    SG::tSymbol heater = Symbol(u"WWB_Indirekt", SG::eSymWaterHeater, AcGePoint3d(2200, 2500, 0), SG::eSideRight);
    ASSERT_TRUE(drawing->DrawNetSymbol(heater, TRUE));
    // The flag belongs to the database and not to the heater, so it outlasts this drawing call.
    // The left-side heater at the end checks that it is switched off again.
    EXPECT_TRUE(db->mirrtext());
    const SgDraw::tHeaterConn* data = heater.GetHeaterConn();
    ASSERT_NE(data, nullptr);
    // Mirroring happens about the insertion point: the cold-water offset of -37.5 becomes +37.5,
    // giving x 2237.5 at unchanged height.
    EXPECT_TRUE(data->Points[SgDraw::tHeaterConn::GetSlot(8)].isEqualTo(AcGePoint3d(2200 + 1.5 * 25, 2750, 0)));
    // The mirroring reaches the nested tank as a negative x scale, so code that reads a size from
    // sx must allow for the sign.
    EXPECT_DOUBLE_EQ(ScaleOf(PartNamed(*data, u"X_TEZ_SIB_V")).sx, -25.0);

    SG::tSymbol left = Symbol(u"WWB_Indirekt", SG::eSymWaterHeater, AcGePoint3d(1800, 2500, 0));
    ASSERT_TRUE(drawing->DrawNetSymbol(left, TRUE));
    EXPECT_FALSE(db->mirrtext());
}

// A heater that cannot be drawn leaves no entity: its chains end at it and
// the error markers show its open ends.
TEST_F(SanitaryHeatersTest, AHeaterOfAnotherBlockOrWithoutItsComponentIsNotDrawn)
{
    Circulation(TRUE);
    SG::tSymbol other = Symbol(u"X_DWH_V", SG::eSymWaterHeater, AcGePoint3d(1800, 2500, 0));
    // The two calls report different things. DrawWaterHeater returns FALSE because nothing was
    // drawn, while DrawNetSymbol returns TRUE because the net has dealt with the symbol; its
    // result is no proof of an entity.
    EXPECT_FALSE(drawing->DrawWaterHeater(other, FALSE));
    EXPECT_TRUE(drawing->DrawNetSymbol(other, FALSE)) << "the net takes it, undrawn";
    EXPECT_EQ(other.RunTime.DrawnId, 0u);
    EXPECT_EQ(other.GetHeaterConn(), nullptr);

    // The component is missing from the symbol folder.
    drawing->St().SymbolFolder = LibraryFolder(u"Heizung");
    // This heater does have a component name, so the failure comes from loading the block and not
    // from choosing it. The outcome has to be the same: FALSE and no drawn entity.
    SG::tSymbol missing = Symbol(u"WWB_Indirekt", SG::eSymWaterHeater, AcGePoint3d(1800, 2500, 0));
    EXPECT_FALSE(drawing->DrawWaterHeater(missing, FALSE));
    EXPECT_EQ(missing.RunTime.DrawnId, 0u);
    // Covers both heaters of this test: neither failure may leave a partial insert behind.
    EXPECT_TRUE(ModelSpaceIds(db.get()).empty());
}

TEST_F(SanitaryHeatersTest, ADecentralHeaterIsItsOwnBlockExplodedUnmirrored)
{
    Catalogue(u"SVGW_TEKomponente_dezentral", TRUE, 8 | 16);
    // The decentral heater is placed on the right side on purpose: the points below keep cold
    // water on the left at 2162.5 and hot water on the right at 2237.5, so its geometry is not
    // flipped as the water heater's is.
    SG::tSymbol heater =
        Symbol(u"SVGW_TEKomponente_dezentral", SG::eSymDecentralHeater, AcGePoint3d(2200, 2500, 0), SG::eSideRight);
    ASSERT_TRUE(drawing->DrawNetSymbol(heater, FALSE));
    // The outer reference disappears on exploding and its nested body block takes its place in
    // model space.
    EXPECT_EQ(CountReferencesNamed(db.get(), u"SVGW_TEKomponente_dezentral"), 0);
    EXPECT_EQ(CountReferencesNamed(db.get(), u"SVGW_TEKomponente_dezentral_Koerper"), 1);
    const SgDraw::tHeaterConn* data = heater.GetHeaterConn();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->Points[SgDraw::tHeaterConn::GetSlot(8)].isEqualTo(AcGePoint3d(2200 - 1.5 * 25, 2500 + 7 * 25, 0)));
    EXPECT_TRUE(data->Points[SgDraw::tHeaterConn::GetSlot(16)].isEqualTo(AcGePoint3d(2200 + 1.5 * 25, 2500 + 7 * 25, 0)));
    EXPECT_TRUE(db->mirrtext()) << "its texts on the right side";
}

TEST_F(SanitaryHeatersTest, AFreshWaterStationWholeGivesItsConnectionPointsExplodedItsLines)
{
    // Whole: the block stands for the station, its points fill the slots.
    Catalogue(u"X_TEZ_FWS_HS_V", FALSE, 8 | 16 | 32);
    SG::tSymbol whole = Symbol(u"X_TEZ_FWS_HS_V", SG::eSymFreshWaterStation, AcGePoint3d(1800, 2500, 0));
    ASSERT_TRUE(drawing->DrawNetSymbol(whole, FALSE));
    // For a whole station DrawnId leads to the block reference itself, so the block's name can be
    // read back from it.
    EXPECT_EQ(getBlockname(FromRecordId(whole.RunTime.DrawnId)), CString(u"X_TEZ_FWS_HS_V"));
    const SgDraw::tHeaterConn* data = whole.GetHeaterConn();
    ASSERT_NE(data, nullptr);
    // The x offsets are those of the heater component, but the station's points lie 7 block units
    // up instead of 10: 2500 + 175 = 2675.
    for (const ConnectionPoint& s : kWithCirculation) {
        SCOPED_TRACE(s.medium);
        EXPECT_TRUE(data->Points[SgDraw::tHeaterConn::GetSlot(s.medium)].isEqualTo(
            AcGePoint3d(1800 + s.x * 25, 2500 + 7 * 25, 0)));
        EXPECT_TRUE(data->GetLine(s.medium).isNull()) << "no lines of its own";
    }
    // At least one attribute connection is expected for each of the three catalogued media.
    EXPECT_GE(whole.GetOrCreateAttrConns().GetCount(), 3);

    // Exploded: its parts and connection lines, the reference gone.
    Catalogue(u"X_TE_FWS_HS_V", TRUE, 8 | 16);
    SG::tSymbol exploded = Symbol(u"X_TE_FWS_HS_V", SG::eSymFreshWaterStation, AcGePoint3d(3000, 2500, 0));
    ASSERT_TRUE(drawing->DrawNetSymbol(exploded, FALSE));
    EXPECT_EQ(CountReferencesNamed(db.get(), u"X_TE_FWS_HS_V"), 0);
    EXPECT_EQ(CountReferencesNamed(db.get(), u"X_TE_FWS_HS_V_Koerper"), 1);
    ASSERT_NE(exploded.GetHeaterConn(), nullptr);
    // In contrast to the whole station, exploding leaves a line for the medium, which GetLine can
    // then return.
    EXPECT_FALSE(exploded.GetHeaterConn()->GetLine(8).isNull());
    EXPECT_TRUE(exploded.GetHeaterConn()->Points[SgDraw::tHeaterConn::GetSlot(16)].isEqualTo(
        AcGePoint3d(3000 - 0.5 * 25, 2500 + 7 * 25, 0)));

    // A station whose block is missing is not drawn.
    SG::tSymbol none = Symbol(u"X_TE_FWS_NIRGENDS", SG::eSymFreshWaterStation, AcGePoint3d(4000, 2500, 0));
    // DrawFreshWaterStation is called directly because its result tells whether the station was
    // drawn, which DrawNetSymbol does not reliably do for an undrawn symbol.
    EXPECT_FALSE(drawing->DrawFreshWaterStation(none));
    EXPECT_EQ(none.RunTime.DrawnId, 0u);
}

namespace {

// The net object's two symbol values for every entity, non-zero when set.
class ValuedDrinkwaterNet : public CJozNetDrinkwater {
public:
    // Ignores which entity is asked about and hands out the values the test has set. A return of 0
    // means that there is no answer, and the drawing then goes by the catalogue.
    int GetSymbolValues(const CString&, float& c, float& w) override
    {
        c = cold;
        w = warm;
        return answers;
    }
    int answers = 1;
    float cold = 0.0f;
    float warm = 0.0f;
};

// Registers a net object with adjustable values for the drinking-water net, so that UsesMedium can
// be checked against the net's answers as well as against the catalogue.
class SanitaryMediaTest : public SanitaryLibraryDrawing {
protected:
    void SetUp() override
    {
        SanitaryLibraryDrawing::SetUp();
        CJozUiModule::GetImplPtr()->SetZeqModule(&exports, SG::eNetDrinkingWater);
    }
    void TearDown() override
    {
        // The module is a shared instance that outlives the test, while the exports are a member
        // of this fixture. The pointer must be withdrawn here, or the module would keep a dangling
        // one.
        CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, SG::eNetDrinkingWater);
        SanitaryLibraryDrawing::TearDown();
    }
    // A washbasin of the net drawn as its block, with its extended data.
    SG::tSymbol DrawnBasin(int media)
    {
        Catalogue(u"S_WT", FALSE, media);
        SG::tSymbol s = Symbol(u"S_WT", 0, AcGePoint3d(1800, 2500, 0));
        // Inserts the block directly instead of going through DrawNetSymbol, so that the symbol
        // gets just what the media check needs: a drawn entity here and extended data below.
        SgDraw::SetDrawnEntity(s, TorvekInsert(drawing->LoadSymbolBlock(s.BlockName, FALSE), AcDbObjectId::kNull,
                                               SgDraw::InsertPoint(s), 0.0, AcGeScale3d(25.0)));
        // An empty node is enough, since its presence and not its content makes the drawing ask
        // the net object.
        s.xData = std::make_shared<CNode>();
        return s;
    }

    ValuedDrinkwaterNet net;
    // Holds the address of net, so net is declared first: members are built in order and destroyed
    // in reverse, and the exports never outlive the object they point to.
    TestNetExports exports{&net};
};

} // namespace

TEST_F(SanitaryMediaTest, TheNetsFixedSymbolsCarryTheirMediaWhateverTheCatalogue)
{
    // The type decides alone: among the three water media a control valve carries circulation
    // only, while a free-flow valve carries cold and hot water but no circulation. Medium 128 is
    // refused even by the types that accept all three.
    struct Case {
        int type;
        int medium;
        BOOL uses;
    } cases[] = {
        {SG::eSymOther, 8, TRUE},          {SG::eSymOther, 16, TRUE},         {SG::eSymOther, 32, TRUE},
        {SG::eSymOther, 1, TRUE},          {SG::eSymOther, 8192, TRUE},       {SG::eSymOther, 128, FALSE},
        {SG::eSymControlValve, 32, TRUE},  {SG::eSymControlValve, 8, FALSE},  {SG::eSymControlValve, 16, FALSE},
        {SG::eSymFreeFlowValve, 8, TRUE},  {SG::eSymFreeFlowValve, 16, TRUE}, {SG::eSymFreeFlowValve, 32, FALSE},
        {SG::eSymShutOffValve, 16, TRUE},  {SG::eSymWaterMeter, 32, FALSE},   {SG::eSymPipeRunStart, 8, TRUE},
        {SG::eSymPipeRunEnd, 32, FALSE},   {SG::eSymConnType, 32, TRUE},      {SG::eSymPipeRunManifold, 32, TRUE},
        {SG::eSymPipeRunManifold, 128, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " medium " << c.medium);
        // The block name is never entered in the catalogue by this test, and the symbol is not
        // drawn, so the answer has to come from the type.
        SG::tSymbol s = Symbol(u"S_Beliebig", c.type, AcGePoint3d(0, 0, 0));
        EXPECT_EQ(drawing->UsesMedium(s, c.medium), c.uses);
    }
}

TEST_F(SanitaryMediaTest, TheNetObjectsValuesDecideColdAndWarmOfADrawnSymbol)
{
    // A non-zero cold value is enough for cold water. Hot water needs a non-zero value and bit 16
    // in the catalogue: 0.25 with media 8 gives FALSE. Circulation follows the catalogue even when
    // the net answers. With no answer and media 0, cold water is still TRUE.
    struct Case {
        const char* what;
        int answers;
        float cold, warm;
        int media;
        BOOL usesCold, usesWarm, usesCirculation;
    } cases[] = {
        {"both values", 1, 0.5f, 0.25f, 8 | 16, TRUE, TRUE, FALSE},
        {"no cold value", 1, 0.0f, 0.25f, 8 | 16, FALSE, TRUE, FALSE},
        {"no warm value", 1, 0.5f, 0.0f, 8 | 16 | 32, TRUE, FALSE, TRUE},
        {"warm value, no warm in the catalogue", 1, 0.5f, 0.25f, 8, TRUE, FALSE, FALSE},
        // The net object without values: the catalogue decides.
        {"no answer", 0, 0.0f, 0.0f, 8 | 16, TRUE, TRUE, FALSE},
        {"no answer, cold only", 0, 0.0f, 0.0f, 0, TRUE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        net.answers = c.answers;
        net.cold = c.cold;
        net.warm = c.warm;
        // The basin is catalogued again with this case's media before the checks, so no case
        // depends on the mask of the one before.
        SG::tSymbol basin = DrawnBasin(c.media);
        EXPECT_EQ(drawing->UsesMedium(basin, 8), c.usesCold);
        EXPECT_EQ(drawing->UsesMedium(basin, 16), c.usesWarm);
        EXPECT_EQ(drawing->UsesMedium(basin, 32), c.usesCirculation);
    }
    // Undrawn or without extended data the values are not asked for.
    net.answers = 1;
    net.cold = 0.0f;
    net.warm = 0.0f;
    // The net now answers zero for both values, which would deny cold and hot water. The TRUE
    // results therefore show that the catalogue was used once DrawnId was cleared.
    SG::tSymbol undrawn = DrawnBasin(8 | 16);
    undrawn.RunTime.DrawnId = 0;
    EXPECT_TRUE(drawing->UsesMedium(undrawn, 8));
    EXPECT_TRUE(drawing->UsesMedium(undrawn, 16));
    SG::tSymbol plain = DrawnBasin(8 | 16);
    plain.xData.reset();
    EXPECT_TRUE(drawing->UsesMedium(plain, 8));
}

TEST_F(SanitaryMediaTest, AFlatStationCirculatesByTheBlockItIsDrawnAs)
{
    // Here _TEZ_FWS counts when something stands before it, but not as the whole name.
    // BRAN_HS_TE_FWS_ counts at the start of the name: without the last underscore, or with an X
    // in front, the answer is FALSE.
    struct Case {
        const char16_t* block;
        BOOL circulates;
    } cases[] = {
        {u"X_TEZ_FWS_HS_V", TRUE},   {u"HS_TEZ_FWS", TRUE},      {u"_TEZ_FWS", FALSE},
        {u"X_TE_FWS_HS_V", FALSE},   {u"BRAN_HS_TE_FWS_01", TRUE}, {u"BRAN_HS_TE_FWS", FALSE},
        {u"XBRAN_HS_TE_FWS_", FALSE}, {u"WoSt", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.block).ToUtf8());
        SG::tSymbol station = Symbol(c.block, SG::eSymFlatStation, AcGePoint3d(0, 0, 0));
        EXPECT_EQ(drawing->StationUsesCirculation(station), c.circulates);
        EXPECT_EQ(drawing->UsesMedium(station, 32), c.circulates);
    }
    // The block drawn counts over the scheme's name.
    SG::tSymbol station = Symbol(u"WoSt", SG::eSymFlatStation, AcGePoint3d(0, 0, 0));
    // The scheme's name WoSt gives FALSE in the table above, so the TRUE that follows can only
    // come from the name of the inserted block.
    SgDraw::SetDrawnEntity(station, TorvekInsert(drawing->LoadSymbolBlock(CString(u"HS_TEZ_FWS"), FALSE),
                                                 AcDbObjectId::kNull, AcGePoint3d::kOrigin, 0.0, AcGeScale3d(1.0)));
    EXPECT_TRUE(drawing->StationUsesCirculation(station));
    // Other stations by their catalogue media.
    SG::tSymbol fresh = Symbol(u"X_TE_FWS_HS_V", SG::eSymFreshWaterStation, AcGePoint3d(0, 0, 0));
    // A fresh-water station goes by its media mask and not by its name: the same symbol changes
    // from FALSE to TRUE as soon as bit 32 is added to the entry.
    Catalogue(u"X_TE_FWS_HS_V", FALSE, 8 | 16);
    EXPECT_FALSE(drawing->StationUsesCirculation(fresh));
    Catalogue(u"X_TE_FWS_HS_V", FALSE, 8 | 16 | 32);
    EXPECT_TRUE(drawing->StationUsesCirculation(fresh));
}

// The flat station is its catalogue drawing: whole while measuring, its
// parts when the catalogue asks to explode it.
TEST_F(SanitaryHeatersTest, AFlatStationIsItsCatalogueDrawingWholeWhileMeasuring)
{
    // Builds a flat station that carries its own catalogue entry as text: the drawing file to
    // insert and the wish to explode it. The key moves each station 1000 to the right, to x 1800
    // and 2800, so that they do not overlap.
    auto station = [&](int key) {
        SG::tSymbol s = Symbol(u"WoSt", SG::eSymFlatStation, AcGePoint3d(1800 + 1000 * key, 2500, 0));
        CNode node(CString(u"Symbol"));
        node.AddLeaf(CString(u"BlockFile2D"), LibraryFolder(u"Sanitaer") + CString(u"HS_TEZ_FWS.dwg"));
        node.AddLeaf(CString(u"Explode"), CString(u"1"));
        // EXPECT is needed here because a failing ASSERT returns without a value, which does not
        // compile in a lambda that returns the symbol.
        EXPECT_TRUE(node.WriteToString(s.GetTextData()));
        return s;
    };
    SG::tSymbol measured = station(0);
    // The measuring flag overrides the Explode entry: DrawnId names the whole block and no draw
    // data is created.
    ASSERT_TRUE(drawing->DrawNetSymbol(measured, TRUE));
    EXPECT_EQ(getBlockname(FromRecordId(measured.RunTime.DrawnId)), CString(u"HS_TEZ_FWS"));
    EXPECT_EQ(measured.GetDrawData(), nullptr) << "kept whole";

    SG::tSymbol drawn = station(1);
    ASSERT_TRUE(drawing->DrawNetSymbol(drawn, FALSE));
    ASSERT_NE(drawn.GetDrawData(), nullptr);
    bool body = false;
    // One part with the body's name is enough; the order and number of the other parts are left
    // open.
    for (SG::tObjectId id : drawn.GetDrawData()->Entities) body = body || getBlockname(ToId(id)) == u"HS_TEZ_FWS_Koerper";
    EXPECT_TRUE(body) << "exploded into its parts";
    // The symbol is still called WoSt, so circulation is recognised from the drawn block
    // HS_TEZ_FWS.
    EXPECT_TRUE(drawing->StationUsesCirculation(measured)) << "drawn as a station with circulation";

    // Without a catalogue drawing the station stays undrawn.
    SG::tSymbol none = Symbol(u"WoSt", SG::eSymFlatStation, AcGePoint3d(4000, 2500, 0));
    // As with a heater without a component, TRUE here does not mean drawn; DrawnId staying 0 is
    // what shows it.
    EXPECT_TRUE(drawing->DrawNetSymbol(none, FALSE));
    EXPECT_EQ(none.RunTime.DrawnId, 0u);
}
