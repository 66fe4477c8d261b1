// The heating symbols drawn from the library's blocks: the exploded heat
// generator with its pump taken out and its fit below the hanger level,
// the buffer tank and "H_1105" with their connections named, the heat
// exchanger and "H_11" between supply and return, the fresh-water station
// and the floor-heating manifold with its component record.
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/ConnectionModelSpace.h"
#include "scheme/drawing/tests/ConnectionSchemes.h"
#include "scheme/drawing/tests/DrawingFixture.h"
#include "scheme/drawing/tests/HeatingLibraryDrawing.h"
#include "scheme/model/module/DataFolders.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/module/XDataBinary.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

namespace {

using Exposed = ExposedHeatingDrawing;

CString Library(const char16_t* trade) { return LibraryFolder(trade); }

// What a block reference's placement comes down to, copied out so that tests can compare it with
// the entity closed.
struct RefPose {
    AcGePoint3d at;
    AcGeScale3d scale;
    double rotation = 0;
};

RefPose PoseOf(const AcDbObjectId& ref)
{
    RefPose p;
    AcDbBlockReference* open = nullptr;
    // A reference that does not open yields the default pose, so callers check the id for null
    // first where that matters.
    if (acdbOpenObject(open, ref, AcDb::kForRead) != Acad::eOk) return p;
    p = {open->position(), open->scaleFactors(), open->rotation()};
    open->close();
    return p;
}

int CountReferencesNamed(AcDbDatabase* db, const char16_t* name)
{
    int n = 0;
    // Each comparison adds 1 or 0, so n is the number of references placed directly in model space
    // under exactly this name.
    for (const auto& [block, at] : ModelSpaceReferences(db)) n += block == CString(name);
    return n;
}

// Vertical lines at x, as (low y, high y), low first.
std::vector<std::pair<double, double>> VerticalLinesAt(AcDbDatabase* db, double x)
{
    std::vector<std::pair<double, double>> out;
    // Both ends must lie at x within 1e-6; a slanted line that merely touches x is left out.
    for (const tLineSeg& l : ModelSpaceLines(db))
        if (std::fabs(l.start.x - x) < 1e-6 && std::fabs(l.end.x - x) < 1e-6)
            out.emplace_back(std::min(l.start.y, l.end.y), std::max(l.start.y, l.end.y));
    // Sorted by the low end, so that expected lists do not depend on the order in which the
    // entities were created.
    std::sort(out.begin(), out.end());
    return out;
}

class HeatingSymbolsTest : public HeatingLibraryDrawing {
protected:
    // Builds a symbol by hand, outside the scheme's own lists, with the insertion point already
    // set as DrawNetSymbol needs it.
    SG::tSymbol Symbol(const char16_t* block, int type, const AcGePoint3d& at, int side = SG::eSideLeft)
    {
        SG::tSymbol s;
        s.SetBlockName(block);
        s.Type = static_cast<SG::ESymbolType>(type);
        // With a position set, a heat generator is fitted below the hanger level. Tests that want
        // it at full size reset the position afterwards.
        s.RunTime.Pos.Set(0, 0, static_cast<SG::ESide>(side), 0);
        SgDraw::SetInsertPoint(s, at);
        return s;
    }
    // Must run before DrawNetSymbol for the block concerned. The symbol factor gives 25 drawing
    // units per block unit, and the explode flag makes the symbol come apart into its parts.
    void Explode(const char16_t* block)
    {
        SG::tSymbolProps& p = drawing->St().SymbolProps[CString(block)];
        p.UseSymbolFactor = 1;
        p.Explode = 1;
    }
    // The library's catalogue record: drawn at the symbol factor.
    void AtSymbolFactor(const char16_t* block) { drawing->St().SymbolProps[CString(block)].UseSymbolFactor = 1; }
};

} // namespace

// The library's generator: its flow connection at (-3, 20) with a line down
// to the body's point at (-3, 12), cut by the upright pump at (-3, 16) whose
// points lie 3.125 below and above; 25 units per block unit.
TEST_F(HeatingSymbolsTest, AnExplodedGeneratorComesApartAndLosesItsPumpWithTheLinesJoined)
{
    Explode(u"X_KESSELKomponente_V");
    SG::tSymbol generator = Symbol(u"X_KESSELKomponente_V", SG::eSymHeatGenerator, AcGePoint3d(1900, 1650, 0));
    generator.RunTime.Pos.Reset(); // no fitting below the hanger level
    // TRUE draws for measuring only, which leaves the inner lines without their pipe record.
    ASSERT_TRUE(drawing->DrawNetSymbol(generator, TRUE));
    EXPECT_EQ(CountReferencesNamed(db.get(), u"X_KESSELKomponente_V"), 0) << "the reference is erased";
    EXPECT_EQ(CountReferencesNamed(db.get(), u"X_KESSEL_Koerper"), 1);
    EXPECT_EQ(CountReferencesNamed(db.get(), u"H_PUMP2"), 1);
    // The flow's block x of -3 gives 1900 - 75 = 1825.
    const double x = 1900 - 3 * 25;
    // The pump spans 16 ± 3.125, that is 12.875 to 19.125 in block units. The flow is therefore
    // drawn as 1950 to 1971.875 and 2128.125 to 2150, with the gap where the pump stands.
    EXPECT_EQ(VerticalLinesAt(db.get(), x),
              (std::vector<std::pair<double, double>>{{1650 + 12 * 25, 1650 + 12.875 * 25}, {1650 + 19.125 * 25, 1650 + 20 * 25}}));
    SgDraw::tHeaterConn* data = generator.GetHeaterConn();
    ASSERT_NE(data, nullptr);
    // The flow point is the upper end of the upper piece, (1825, 2150), where the chain will
    // connect.
    EXPECT_TRUE(data->Points[SgDraw::tHeaterConn::GetSlot(1)].isEqualTo(AcGePoint3d(x, 1650 + 20 * 25, 0)));
    // Taken before the pump is removed, as the baseline for the list's length below.
    const INT_PTR parts = data->Entities.GetSize();

    ASSERT_TRUE(drawing->RemoveGeneratorPump(data->Entities));
    EXPECT_EQ(CountReferencesNamed(db.get(), u"H_PUMP2"), 0);
    // One line now covers both pieces and the gap, from 1950 to 2150.
    EXPECT_EQ(VerticalLinesAt(db.get(), x), (std::vector<std::pair<double, double>>{{1650 + 12 * 25, 1650 + 20 * 25}}));
    EXPECT_EQ(data->Entities.GetSize(), parts - 2) << "the pump and the second line leave the list";
    // The list is used again after the removal, so it may not keep ids of parts that are gone.
    for (INT_PTR i = 0; i < data->Entities.GetSize(); ++i) EXPECT_TRUE(ToId(data->Entities[i]).isValid());
    // The return has no pump; a second pass finds none and changes nothing.
    EXPECT_FALSE(drawing->RemoveGeneratorPump(data->Entities));
    EXPECT_EQ(data->Entities.GetSize(), parts - 2);
}

// Drawn for good (not measuring), the generator's inner lines get the short
// pipe record; its connection lines are left to the chains that reach them.
TEST_F(HeatingSymbolsTest, TheGeneratorsInnerLinesAreLabelledButNotItsConnectionLines)
{
    Explode(u"X_KESSELKomponente_V");
    SG::tSymbol generator = Symbol(u"X_KESSELKomponente_V", SG::eSymHeatGenerator, AcGePoint3d(1900, 1650, 0));
    generator.RunTime.Pos.Reset();
    ASSERT_TRUE(drawing->DrawNetSymbol(generator, FALSE));
    const SgDraw::tHeaterConn* data = generator.GetHeaterConn();
    ASSERT_NE(data, nullptr);
    std::vector<AcGePoint3d> labelled;
    int lines = 0;
    for (const AcDbObjectId& id : ModelSpaceIds(db.get())) {
        tLineSeg seg;
        // Read fills the segment, so it comes last in the test and the segment is used only where
        // Read succeeded.
        if (id.objectClass() != AcDbLine::desc() || !seg.Read(id)) continue;
        ++lines;
        // GetLine takes the medium number: 1 for the flow, 2 for the return.
        const bool connection = id == data->GetLine(1) || id == data->GetLine(2);
        // The record must be present exactly where the line is not a connection, so this catches a
        // missing label as well as one too many.
        EXPECT_EQ(CSgDrawing::HasXData(id, CString(u"TVK_HZ_BT")) != FALSE, !connection);
        // The lower end is kept whichever way the line was drawn, so the point compared below does
        // not depend on its direction.
        if (!connection) labelled.push_back(seg.start.y < seg.end.y ? seg.start : seg.end);
    }
    // The upper flow piece and the return are connection lines, which leaves one line to be
    // labelled.
    EXPECT_EQ(lines, 3) << "the flow in two pieces and the return";
    ASSERT_EQ(labelled.size(), 1u) << "the flow piece below the pump";
    // That is (1825, 1950), the flow's point on the body.
    EXPECT_TRUE(labelled[0].isEqualTo(AcGePoint3d(1900 - 3 * 25, 1650 + 12 * 25, 0)));
}

TEST_F(HeatingSymbolsTest, APumpWithoutTwoLinesEndingAtItStays)
{
    Explode(u"X_KESSELKomponente_V");
    SG::tSymbol generator = Symbol(u"X_KESSELKomponente_V", SG::eSymHeatGenerator, AcGePoint3d(1900, 1650, 0));
    generator.RunTime.Pos.Reset();
    ASSERT_TRUE(drawing->DrawNetSymbol(generator, TRUE));
    // The test shortens this local list only. The line dropped from it stays in model space, as
    // the two lines counted at the end show.
    SG::tObjectIdList entities = generator.GetHeaterConn()->Entities;
    // Only the lower piece listed: one line ends at the pump.
    const double x = 1900 - 3 * 25;
    // Runs backwards because RemoveAt moves the later entries down; going forwards would skip the
    // entry after a removed one.
    for (INT_PTR i = entities.GetSize() - 1; i >= 0; --i) {
        tLineSeg seg;
        // The limit is 1650 + 475 = 2125. The upper piece reaches 2150 and goes, the lower one
        // ends at 1971.875 and stays; the test on x spares the return.
        if (seg.Read(ToId(entities[i])) && std::max(seg.start.y, seg.end.y) > 1650 + 19 * 25 && std::fabs(seg.start.x - x) < 1e-6)
            entities.RemoveAt(i);
    }
    // With one line ending at the pump there is nothing to join, so the pump and both pieces must
    // be left as they were.
    EXPECT_FALSE(drawing->RemoveGeneratorPump(entities));
    EXPECT_EQ(CountReferencesNamed(db.get(), u"H_PUMP2"), 1);
    EXPECT_EQ(VerticalLinesAt(db.get(), x).size(), 2u);
}

// free := hanger level (storey top 4050 − 300) − (second line − main line,
// 40) − insertion y; need := the block's top (20 units) × 25 + 50. Between
// 0 and need the generator shrinks by free ÷ need.
TEST_F(HeatingSymbolsTest, AGeneratorShrinksToFitBelowTheHangerLevel)
{
    Explode(u"X_KESSELKomponente_V");
    // The main line at 2000 and the second at 2040 supply the 40 that is taken off the free
    // height.
    drawing->SetStrangLineX(0, 2000, 2040);
    // 20 × 25 + 50 = 550 drawing units.
    const double need = 20 * 25 + 50;
    struct Case {
        const char* what;
        double free;
        double scale;
    } cases[] = {
        {"half the room", need / 2, 25 * 0.5},
        {"just enough room", need, 25},
        {"more room", need + 100, 25},
        {"no room at all", 0, 25},
        {"above the hanger level", -100, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Solves the free height for the insertion y: 3710 - free. Half the room, 275, puts the
        // generator at y = 3435.
        const double y = 3750 - 40 - c.free;
        // The position set by Symbol is kept here, unlike in the tests above, because the fit
        // depends on it.
        SG::tSymbol generator = Symbol(u"X_KESSELKomponente_V", SG::eSymHeatGenerator, AcGePoint3d(1900, y, 0));
        ASSERT_TRUE(drawing->DrawNetSymbol(generator, TRUE));
        SgDraw::tHeaterConn* data = generator.GetHeaterConn();
        ASSERT_NE(data, nullptr);
        const AcGePoint3d flow = data->Points[SgDraw::tHeaterConn::GetSlot(1)];
        // The scale works from the insertion point, so the flow point shows it in both directions.
        // At half the room the scale is 12.5 and the point lies at (1862.5, 3685).
        EXPECT_NEAR(flow.x, 1900 - 3 * c.scale, 1e-6);
        EXPECT_NEAR(flow.y, y + 20 * c.scale, 1e-6);
        // Each case starts from an empty drawing, as the previous generator's parts would
        // otherwise pile up.
        drawing->EraseSymbol(generator);
    }
}

// Without the explode flag the generator stays one reference (the symbol
// pass's placeholder test keeps that case).
TEST_F(HeatingSymbolsTest, AGasHeaterExplodesWhenItsCatalogueSaysSo)
{
    // No catalogue entry has been set for this block yet, so the heater is drawn as one reference.
    SG::tSymbol whole = Symbol(u"X_UWH_V", SG::eSymSmallHeater, AcGePoint3d(1000, 2000, 0));
    ASSERT_TRUE(drawing->DrawNetSymbol(whole, FALSE));
    EXPECT_EQ(CountReferencesNamed(db.get(), u"X_UWH_V"), 1);
    EXPECT_FALSE(SgDraw::DrawnEntity(whole).isNull());
    // Erased before the second drawing, or its reference would still be counted where none is
    // expected.
    drawing->EraseSymbol(whole);

    // The flag is set between the two drawings and is taken into account at the next
    // DrawNetSymbol.
    Explode(u"X_UWH_V");
    SG::tSymbol heater = Symbol(u"X_UWH_V", SG::eSymSmallHeater, AcGePoint3d(1000, 2000, 0));
    ASSERT_TRUE(drawing->DrawNetSymbol(heater, FALSE));
    EXPECT_EQ(CountReferencesNamed(db.get(), u"X_UWH_V"), 0);
    ASSERT_NE(heater.GetHeaterConn(), nullptr);
    EXPECT_GT(heater.GetHeaterConn()->Entities.GetSize(), 0);
}

TEST_F(HeatingSymbolsTest, TheBufferTankNamesItsSupplyAndReturnConnections)
{
    SG::tSymbol tank = Symbol(u"H_PUFFERSPEICHER", SG::eSymBufferTank, AcGePoint3d(1500, 1700, 0));
    ASSERT_TRUE(drawing->DrawNetSymbol(tank, FALSE));
    const AcDbObjectId ref = SgDraw::DrawnEntity(tank);
    ASSERT_FALSE(ref.isNull());
    // Drawing writes the medium names into the attributes: P1 and P2 belong to the supply, P3 and
    // P4 to the return.
    EXPECT_EQ(attributes(ref), (std::map<CString, CString>{{u"P1", u"VL"}, {u"P2", u"VL"}, {u"P3", u"RL"}, {u"P4", u"RL"}}));
    const RefPose pose = PoseOf(ref);
    // The tank has a fixed scale of 1000 / 0.637, about 1569.86, and not the symbol factor's 25.
    EXPECT_NEAR(pose.scale.sx, 1000.0 / 0.637, 1e-9);
    EXPECT_NEAR(pose.scale.sy, 1000.0 / 0.637, 1e-9);
    EXPECT_TRUE(pose.at.isEqualTo(AcGePoint3d(1500, 1700, 0)));
    // The named points now read as the media the chains look for.
    CArrayEx<ConnTypes::tAttrData> supply, back;
    // Medium 1 finds the two VL points and medium 2 the two RL points.
    EXPECT_EQ(CPipeConnector::GetInstance()->GetConnectionPoints(ref, 1, FALSE, supply), 2);
    EXPECT_EQ(CPipeConnector::GetInstance()->GetConnectionPoints(ref, 2, FALSE, back), 2);
}

TEST_F(HeatingSymbolsTest, H1105NamesReturnAndSupplyAndMirrorsOnTheRight)
{
    for (const int side : {SG::eSideLeft, SG::eSideRight}) {
        SCOPED_TRACE(side);
        SG::tSymbol s = Symbol(u"H_1105", SG::eSymH1105, AcGePoint3d(1500, 1700, 0), side);
        ASSERT_TRUE(drawing->DrawNetSymbol(s, FALSE));
        const AcDbObjectId ref = SgDraw::DrawnEntity(s);
        ASSERT_FALSE(ref.isNull());
        // The order is the reverse of the tank's: the first point is the return and the second the
        // supply, on either side.
        EXPECT_EQ(attributes(ref), (std::map<CString, CString>{{u"P1", u"RL"}, {u"P2", u"VL"}}));
        // Comparing two conditions covers both rounds: negative on the right, not negative on the
        // left.
        EXPECT_EQ(PoseOf(ref).scale.sx < 0, side == SG::eSideRight);
    }
}

TEST_F(HeatingSymbolsTest, TheHeatExchangerMirrorsOnTheOtherSide)
{
    AtSymbolFactor(u"H_WTe");
    for (const int side : {SG::eSideLeft, SG::eSideRight}) {
        SCOPED_TRACE(side);
        SG::tSymbol s = Symbol(u"H_WTe", SG::eSymHeatExchanger, AcGePoint3d(1500, 1700, 0), side);
        ASSERT_TRUE(drawing->DrawNetSymbol(s, FALSE));
        const AcDbObjectId ref = SgDraw::DrawnEntity(s);
        ASSERT_FALSE(ref.isNull());
        // The exchanger mirrors on the left, the opposite of H_1105.
        EXPECT_EQ(PoseOf(ref).scale.sx < 0, side == SG::eSideLeft);
        // The size is compared without its sign, so that mirroring does not affect it.
        EXPECT_NEAR(std::fabs(PoseOf(ref).scale.sx), 25, 1e-9);
    }
}

// Its length is the return line's offset (40 units): 25 × 40 per block unit.
TEST_F(HeatingSymbolsTest, H11SpansSupplyAndReturnTurnedByThePipePosition)
{
    // This setting is the distance between supply and return that the symbol has to bridge.
    doc.filer.Settings.HZ.HorTraceDist = 40;
    AtSymbolFactor(u"H_11");
    struct Case {
        int pipesPos;
        double rotation;
    } cases[] = {{0, M_PI / 2}, {1, -M_PI / 2}, {-1, -M_PI / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pipesPos);
        // Storey 0 and riser 0 match the position that Symbol gives. Only the value 0 turns the
        // symbol by +90 degrees; 1 and -1 both turn it by -90.
        doc.zeq.Storeys[0].Strangs[0].PipesPos.Set(c.pipesPos);
        SG::tSymbol s = Symbol(u"H_11", SG::eSymH11, AcGePoint3d(1500, 1700, 0));
        ASSERT_TRUE(drawing->DrawNetSymbol(s, FALSE));
        const RefPose pose = PoseOf(SgDraw::DrawnEntity(s));
        // 25 × 40 = 1000, the same in both directions, so the symbol grows evenly with the
        // distance.
        EXPECT_NEAR(pose.scale.sx, 25 * 40, 1e-9);
        EXPECT_NEAR(pose.scale.sy, 25 * 40, 1e-9);
        EXPECT_NEAR(pose.rotation, c.rotation, 1e-9);
        // Removed before the next pipe position is tried, so that each round draws its symbol
        // afresh.
        drawing->EraseSymbol(s);
    }
}

TEST_F(HeatingSymbolsTest, TheFreshWaterStationExplodesOnlyWhenItsCatalogueSaysSo)
{
    // This station's block lies in the sanitary trade's folder, not in the heating folder the
    // fixture sets.
    drawing->St().SymbolFolder = Library(u"Sanitaer");
    SG::tSymbol whole = Symbol(u"X_TE_FWS_HS_V", SG::eSymFreshWaterStation, AcGePoint3d(1500, 1700, 0));
    ASSERT_TRUE(drawing->DrawNetSymbol(whole, FALSE));
    EXPECT_EQ(CountReferencesNamed(db.get(), u"X_TE_FWS_HS_V"), 1) << "the default drawing: its block";
    drawing->EraseSymbol(whole);

    Explode(u"X_TE_FWS_HS_V");
    SG::tSymbol station = Symbol(u"X_TE_FWS_HS_V", SG::eSymFreshWaterStation, AcGePoint3d(1500, 1700, 0));
    ASSERT_TRUE(drawing->DrawNetSymbol(station, FALSE));
    EXPECT_EQ(CountReferencesNamed(db.get(), u"X_TE_FWS_HS_V"), 0);
    // The body is a nested reference of the station's block and stays whole when the outer
    // reference comes apart.
    EXPECT_EQ(CountReferencesNamed(db.get(), u"X_TE_FWS_HS_V_Koerper"), 1);
    ASSERT_NE(station.GetHeaterConn(), nullptr);
    // Both the flow and the return line must be found, as the chains connect to them.
    EXPECT_FALSE(station.GetHeaterConn()->GetLine(1).isNull());
    EXPECT_FALSE(station.GetHeaterConn()->GetLine(2).isNull());
}

// A symbol whose block is not in the library stays undrawn; the symbol pass
// goes on with the next one.
TEST_F(HeatingSymbolsTest, ASymbolWithoutItsBlockStaysUndrawn)
{
    // The explode flag is set so that the types that can come apart meet the missing block on that
    // path too.
    Explode(u"X_FEHLT");
    const int types[] = {SG::eSymHeatGenerator, SG::eSymSmallHeater, SG::eSymBufferTank, SG::eSymH1105,
                         SG::eSymHeatExchanger, SG::eSymH11, SG::eSymFreshWaterStation};
    for (const int type : types) {
        SCOPED_TRACE(type);
        SG::tSymbol s = Symbol(u"X_FEHLT", type, AcGePoint3d(1500, 1700, 0));
        // TRUE with nothing drawn is the agreed answer here; FALSE would report a failure.
        EXPECT_TRUE(drawing->DrawNetSymbol(s, FALSE));
        EXPECT_TRUE(SgDraw::DrawnEntity(s).isNull());
    }
    // Checked after all the types, so a leftover from any one of them would show.
    EXPECT_TRUE(ModelSpaceIds(db.get()).empty());
}

// The main manifold comes with the heating manifold's drawing; until then
// the symbol pass is told it drew nothing.
// Turned round on purpose: the main manifold was left undrawn (FALSE) until
// the heating manifold came. Now the check's manifold lays out its sockets;
// the pipes come with the chains, so nothing is drawn yet.
TEST_F(HeatingSymbolsTest, TheMainManifoldLaysOutItsSocketsAndDrawsNoEntityOfItsOwn)
{
    SG::tSymbol manifold = Symbol(u"H_MainManifold", SG::eSymMainManifold, AcGePoint3d(1500, 1700, 0));
    // The symbol is not yet in m_mainManifolds, so the call succeeds without creating manifold
    // data.
    EXPECT_TRUE(drawing->DrawNetSymbol(manifold, FALSE)) << "not the check's manifold: left undrawn";
    EXPECT_EQ(manifold.GetManifoldHeating(FALSE), nullptr);

    // The list holds a pointer to this local symbol, so the symbol has to outlive the drawing
    // calls below.
    drawing->m_mainManifolds.Add(&manifold);
    EXPECT_FALSE(drawing->DrawNetSymbol(manifold, FALSE)) << "no riser drawn: no socket";
    // Sockets are laid out for risers in use, and riser 0 is now the only one.
    drawing->St().UsedStrangs.Add(0);
    // The failed attempt has already created the data, so it is found here without asking for it
    // to be created.
    CSgManifoldHeating* data = manifold.GetManifoldHeating(FALSE);
    ASSERT_NE(data, nullptr);
    // Emptied so that the one socket counted below can only come from the next drawing.
    data->Sockets.clear();
    ASSERT_TRUE(drawing->DrawNetSymbol(manifold, FALSE));
    ASSERT_EQ(data->Sockets.size(), 1u);
    EXPECT_NEAR(data->Sockets[0]->Branches[0].BranchLine.start.x, 1500.0, 1e-9);
    // The branch runs from the manifold at 1700 up to 3325.
    EXPECT_NEAR(data->Sockets[0]->Branches[0].BranchLine.end.y, 1700.0 + 1625.0, 1e-9);
    // The symbol gets its extents from the layout, although it has no entity to measure.
    EXPECT_FALSE(manifold.RunTime.Extents.IsEmpty());
    EXPECT_TRUE(ModelSpaceIds(db.get()).empty());
}

TEST(HeatingSymbolsNames, TheFloorHeatingManifoldBlockFileCarriesTwoDigits)
{
    // Circuit counts from 1 to 16 have a block file, padded to two digits. Anything outside,
    // negative values included, gives an empty name.
    const std::pair<int, const char16_t*> cases[] = {
        {1, u"FBHVVL01.dwg"}, {8, u"FBHVVL08.dwg"}, {16, u"FBHVVL16.dwg"}, {0, u""}, {17, u""}, {-8, u""}};
    for (const auto& [n, file] : cases) EXPECT_EQ(CSgDrawingHeating::FHManifoldBlockFile(n), CString(file)) << n;
}

TEST_F(HeatingSymbolsTest, TheFloorHeatingManifoldCarriesItsRecordAsAStandardComponent)
{
    SG::tSymbol bare = Symbol(u"FHManifold", SG::eSymFHManifold, AcGePoint3d(1500, 1700, 0));
    // GetFHManifoldData has not been called on this symbol, so it carries no record. The symbol
    // pass still gets TRUE.
    EXPECT_TRUE(drawing->DrawNetSymbol(bare, FALSE));
    EXPECT_TRUE(SgDraw::DrawnEntity(bare).isNull()) << "no record, nothing drawn";

    // The two counts just outside 1 to 16: the record exists, but there is no block file for it.
    for (const int circuits : {0, 17}) {
        SG::tSymbol s = Symbol(u"FHManifold", SG::eSymFHManifold, AcGePoint3d(1500, 1700, 0));
        s.GetFHManifoldData().CircuitCount = circuits;
        EXPECT_TRUE(drawing->DrawNetSymbol(s, FALSE));
        EXPECT_TRUE(SgDraw::DrawnEntity(s).isNull()) << circuits;
    }
    EXPECT_TRUE(ModelSpaceIds(db.get()).empty());

    SG::tSymbol manifold = Symbol(u"FHManifold", SG::eSymFHManifold, AcGePoint3d(1500, 1700, 0), SG::eSideRight);
    // A reference to the symbol's own record, so the fields set here are what gets drawn, and it
    // is compared byte for byte at the end.
    SG::tFHManifoldData& record = manifold.GetFHManifoldData();
    record.CircuitCount = 8;
    record.ConnectionCount = 16;
    record.HeatOutput = 4321.5;
    record.Valid = 1;
    std::strcpy(record.Name, "Bad OG");
    ASSERT_TRUE(drawing->DrawNetSymbol(manifold, FALSE));
    const AcDbObjectId ref = SgDraw::DrawnEntity(manifold);
    ASSERT_FALSE(ref.isNull());
    ASSERT_EQ(ModelSpaceReferences(db.get()).size(), 1u);
    EXPECT_EQ(ModelSpaceReferences(db.get())[0].first, CString(u"FBHVVL08"));
    EXPECT_LT(PoseOf(ref).scale.sx, 0) << "mirrored on the right";

    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, ref, AcDb::kForRead), Acad::eOk);
    // The chain returned by xData belongs to the caller, so it can be read after the entity has
    // been closed.
    resbuf* xdata = e->xData(u"TORVEK");
    e->close();
    ASSERT_NE(xdata, nullptr);
    RESBUFCLASS chain(xdata);
    // The extended data must begin with these items in this order: the application name under
    // 1001, strings under 1000 and the braces of the group under 1002.
    struct Item {
        int code;
        const char16_t* text;
    } header[] = {{1001, u"TORVEK"}, {1002, u"{"}, {1000, u""}, {1000, u"Standard Bauteile"}, {1000, u"LSE"}, {1002, u"}"}};
    resbuf* rb = chain.GetChain();
    for (const Item& item : header) {
        ASSERT_NE(rb, nullptr);
        EXPECT_EQ(rb->restype, item.code);
        EXPECT_EQ(CString(rb->resval.rstring), CString(item.text)) << item.code;
        rb = rb->rbnext;
    }
    ASSERT_NE(rb, nullptr);
    // Code 1005 carries an object handle; no handle is stored, and a null string counts the same
    // as an empty one.
    EXPECT_EQ(rb->restype, 1005);
    EXPECT_TRUE(rb->resval.rstring == nullptr || CString(rb->resval.rstring).IsEmpty());
    rb = rb->rbnext;
    ASSERT_NE(rb, nullptr);
    // Code 1070 is a 16-bit integer, expected to be 0 here.
    EXPECT_EQ(rb->restype, 1070);
    EXPECT_EQ(rb->resval.rint, 0);
    rb = rb->rbnext;
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->restype, 1004);
    // A 1004 item holds at most 127 bytes, so the 224-byte record is split into 127 + 97.
    EXPECT_EQ(rb->resval.rbinary.clen, 127);
    ASSERT_NE(rb->rbnext, nullptr);
    EXPECT_EQ(rb->rbnext->restype, 1004);
    EXPECT_EQ(rb->rbnext->resval.rbinary.clen, 97);
    // The chain ends with the second piece.
    EXPECT_EQ(rb->rbnext->rbnext, nullptr);
    SG::tFHManifoldData back{};
    // Puts the pieces together again into one record; the size asked for is that of the whole
    // structure.
    ASSERT_TRUE(ReadXDataBinary(chain.GetChain(), sizeof(back), &back, CString(u"TORVEK"), true));
    // Compares every byte, not only the four fields and the name set above.
    EXPECT_EQ(std::memcmp(&back, &record, sizeof(back)), 0);
}

namespace {

// Works on the fixture that can save and reload the database, so the test sets up the net type,
// the storeys and the drawing itself.
class HeatingSymbolsFile : public DrawingFixture {};

// Gives the first match in model space order, or a null id when the name does not occur. The test
// uses it after reloading, when earlier ids no longer apply.
AcDbObjectId FirstReferenceNamed(AcDbDatabase* db, const char16_t* name)
{
    for (const AcDbObjectId& id : ModelSpaceIds(db))
        if (getBlockname(id) == CString(name)) return id;
    return AcDbObjectId::kNull;
}

} // namespace

// The symbols as a file: the independent reader audits it clean, and read
// back the tank keeps its named connections and the manifold its record.
TEST_F(HeatingSymbolsFile, TheDrawnSymbolsSurviveTheFile)
{
    // The net type and the storeys are in place before the drawing is created over the filer, as
    // in HeatingLibraryDrawing.
    doc.filer.NetType = SG::eNetHeating;
    TwoStoreys(doc);
    CPipeConnector::GetInstance()->AttachSymbolsToPipes();
    {
        // The drawing lives only in this block, so it is gone before the database is written and
        // replaced.
        Exposed drawing(&doc.filer);
        drawing.St().SymbolFolder = Library(u"Heizung");
        SG::tSymbolProps& props = drawing.St().SymbolProps[CString(u"X_KESSELKomponente_V")];
        props.UseSymbolFactor = 1;
        props.Explode = 1;
        SG::tSymbol generator;
        generator.SetBlockName(u"X_KESSELKomponente_V");
        generator.Type = SG::eSymHeatGenerator;
        SgDraw::SetInsertPoint(generator, AcGePoint3d(1900, 1650, 0));
        ASSERT_TRUE(drawing.DrawNetSymbol(generator, TRUE));
        // The pump is removed before saving, so that its absence can be checked in the reloaded
        // file.
        ASSERT_TRUE(drawing.RemoveGeneratorPump(generator.GetHeaterConn()->Entities));
        SG::tSymbol tank;
        tank.SetBlockName(u"H_PUFFERSPEICHER");
        tank.Type = SG::eSymBufferTank;
        SgDraw::SetInsertPoint(tank, AcGePoint3d(2500, 1650, 0));
        ASSERT_TRUE(drawing.DrawNetSymbol(tank, FALSE));
        SG::tSymbol manifold;
        manifold.SetBlockName(u"FHManifold");
        manifold.Type = SG::eSymFHManifold;
        manifold.GetFHManifoldData().CircuitCount = 8;
        manifold.GetFHManifoldData().HeatOutput = 2500;
        SgDraw::SetInsertPoint(manifold, AcGePoint3d(3500, 4400, 0));
        ASSERT_TRUE(drawing.DrawNetSymbol(manifold, FALSE));
    }
    const CString file = auditPath("heating_symbols.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk);
    // The script prints the number of errors that ezdxf's audit reports, and the printed text must
    // be 0.
    EXPECT_EQ(ezdxf(file, "print(len(ezdxf.readfile(path).audit().errors))\n"), QStringLiteral("0"));

    // From here on db holds what was read from the file, so the entities are looked up again by
    // block name.
    saveAndReload("heating_symbols_again.dxf");
    EXPECT_EQ(FirstReferenceNamed(db.get(), u"H_PUMP2"), AcDbObjectId::kNull);
    const AcDbObjectId tank = FirstReferenceNamed(db.get(), u"H_PUFFERSPEICHER");
    ASSERT_FALSE(tank.isNull());
    EXPECT_EQ(attributes(tank), (std::map<CString, CString>{{u"P1", u"VL"}, {u"P2", u"VL"}, {u"P3", u"RL"}, {u"P4", u"RL"}}));
    const AcDbObjectId manifold = FirstReferenceNamed(db.get(), u"FBHVVL08");
    ASSERT_FALSE(manifold.isNull());
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, manifold, AcDb::kForRead), Acad::eOk);
    RESBUFCLASS xdata(e->xData(u"TORVEK"));
    e->close();
    // 224 bytes is the sum of the two binary pieces, 127 + 97, so neither was lost or shortened in
    // the file.
    ASSERT_EQ(GetXDataBinarySize(xdata.GetChain(), CString(u"TORVEK")), 224);
    SG::tFHManifoldData back{};
    ASSERT_TRUE(ReadXDataBinary(xdata.GetChain(), sizeof(back), &back, CString(u"TORVEK"), true));
    EXPECT_EQ(back.CircuitCount, 8);
    // 2500 has an exact binary value, and the record travels as raw bytes, so an exact comparison
    // is right.
    EXPECT_EQ(back.HeatOutput, 2500);
}
