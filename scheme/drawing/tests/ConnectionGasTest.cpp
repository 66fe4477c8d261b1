// The gas drawing's own parts: the shut-off valve blocks, the main shut-off
// device on either side, and the valve in front of a gas consumer.
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/ConnectionModelSpace.h"
#include "scheme/model/module/DataFolders.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Opens the protected drawing state to the tests, so that they can set the medium, the symbol
// folder and the symbol properties a caller would have prepared. The inherited constructors let
// the fixture build it straight from the document's filer.
class GasDrawing : public CSgDrawingGas {
public:
    using CSgDrawingGas::CSgDrawingGas;
    tState& St() { return *m_state; }
};

// Fixture with a gas document of one storey and one riser. The storey levels feed the entry-height
// test, and the riser's sides hold the meter that the last two tests let the main shut-off look
// for. Medium 8192 is the key under which the tests read back the connections and blocks of gas.
class GasTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        CPipeConnector::GetInstance()->AttachSymbolsToPipes();
        doc.filer.NetType = SG::eNetGas;
        SG::tStorey s;
        s.Strangs.SetSize(1);
        s.RunTime.BaseLevel = 1500;
        s.RunTime.FloorLevel = 1650;
        s.RunTime.TopLevel = 4050;
        doc.zeq.Storeys.push_back(s);
        doc.zeq.Strangs.resize(1);
        auto& st = drawing.St();
        // The state gets the same singleton that Tagged asks for connection points, so the drawing
        // and the checks read the points through one connector.
        st.PipeConnector = CPipeConnector::GetInstance();
        st.MediumOrder.Add(8192);
        st.SymbolFolder = GetStandardDataFolder() + CString(u"Symbol Toolbars\\Gas\\Symbols\\");
    }

    // Scale factors of a block reference; a negative x factor means mirrored. An id that can't be
    // opened gives a zero scale, which fails both the checks for 25 and those for a positive
    // factor. The reference is closed before returning, because an object left open for read would
    // block a later open for write.
    AcGeScale3d ScaleOf(const AcDbObjectId& id) const
    {
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return AcGeScale3d(0.0);
        const AcGeScale3d k = ref->scaleFactors();
        ref->close();
        return k;
    }

    // A main shut-off of the right side at key 0, placed at the point.
    static SG::tSymbol MainShutOff(const AcGePoint3d& at)
    {
        SG::tSymbol hae;
        hae.SetBlockName(u"G_HAE");
        hae.Type = SG::eSymGasMainShutOff;
        hae.RunTime.Pos.Set(0, 0, SG::eSideRight, 0);
        SgDraw::SetInsertPoint(hae, at);
        return hae;
    }

    // Must be declared before the drawing: members are built in order of declaration and destroyed
    // in reverse, and the drawing is constructed with a pointer to this document's filer.
    MemoryDocument doc;
    GasDrawing drawing{&doc.filer};
};

} // namespace

// Checks how the block name is put together from two numbers, and that the sign of the x scale
// depends on form and side together. A straight valve keeps its positive scale on the left; only
// the corner form is mirrored there.
TEST_F(GasTest, ShutOffValvesAreNamedByFormAndFittingAndACornerValveOnTheLeftIsMirrored)
{
    // Form 1 is straight and 0 is the corner; fitting 0 adds nothing, 1 adds "_TAE" and 2 adds
    // "_GS"; side 0 is left and 1 is right. For example, form 0 with fitting 1 on side 0 gives
    // "G_AEH_TAE" at an x scale of -25, and the same valve on side 1 gives +25.
    struct Case {
        int form, fitting, side;
        const char16_t* name;
        double sx;
    };
    const Case cases[] = {
        {1, 1, 0, u"G_AH_TAE", 25.0},
        {1, 2, 1, u"G_AH_GS", 25.0},
        {0, 1, 0, u"G_AEH_TAE", -25.0},   // corner form on the left
        {0, 1, 1, u"G_AEH_TAE", 25.0},
        {1, 0, 0, u"G_AH", 25.0},
        {0, 0, 0, u"G_AEH", -25.0},       // the corner valve without fitting
    };
    for (const Case& c : cases) {
        AcDbObjectId valve;
        drawing.InsertShutOffValve(valve, AcGePoint3d(100, 100, 0), 0.0, c.form, c.fitting, c.side);
        ASSERT_FALSE(valve.isNull()) << CString(c.name).ToUtf8();
        // The valves of earlier rows stay in the model space, so the newest reference is taken
        // from the end of the list.
        EXPECT_EQ(ModelSpaceReferences(db.get()).back().first, c.name);
        EXPECT_DOUBLE_EQ(ScaleOf(valve).sx, c.sx) << CString(c.name).ToUtf8();
    }
    AcDbObjectId none;
    drawing.InsertShutOffValve(none, AcGePoint3d(100, 100, 0), 0.0, 5, 7, 0);   // "G_": no such block
    EXPECT_TRUE(none.isNull());
}

TEST_F(GasTest, TheMainShutOffOnTheRightKeepsAnUnmirroredBlock)
{
    SG::tSymbol hae;
    hae.SetBlockName(u"G_HAE");
    hae.RunTime.Pos.Set(0, 0, SG::eSideRight, 0);
    SgDraw::SetInsertPoint(hae, AcGePoint3d(3500, 2000, 0));
    // The properties are looked up by block name and have to be set before the symbol is drawn.
    drawing.St().SymbolProps[CString(u"G_HAE")].UseSymbolFactor = 1;
    ASSERT_TRUE(drawing.DrawNetSymbol(hae, FALSE));
    const AcDbObjectId ref = SgDraw::DrawnEntity(hae);
    ASSERT_FALSE(ref.isNull());
    // The drawn entity and the block in the medium's record are two ways to the same reference and
    // must agree.
    EXPECT_EQ(hae.GetArmature()->GetMedium(8192, FALSE)->Block, ref);
    EXPECT_DOUBLE_EQ(ScaleOf(ref).sx, 25.0);   // mirrored by the side, then set back
    EXPECT_FALSE(hae.RunTime.Extents.IsEmpty());

    // A meter without its gas-meter record is the net's to draw, but its
    // row cannot be assembled: it stays undrawn.
    SG::tSymbol meter;
    meter.SetBlockName(u"GasMeter");
    meter.Type = SG::eSymGasMeter;
    // TRUE says that the gas net has taken charge of the symbol, not that something was drawn. The
    // empty entity, the empty part list and the unchanged reference count are what show that
    // nothing was.
    EXPECT_TRUE(drawing.DrawNetSymbol(meter, FALSE));
    EXPECT_TRUE(SgDraw::DrawnEntity(meter).isNull());
    EXPECT_TRUE(meter.GetGasMeter()->Entities.IsEmpty());
    EXPECT_EQ(ModelSpaceReferences(db.get()).size(), 1u);   // the shut-off alone
}

// Exploding replaces the reference by its parts, so the symbol needs another entity to stand for
// it and its connections must be taken over from the block.
TEST_F(GasTest, AnExplodedMainShutOffLeavesItsPartsWithTheShutOffAsItsEntityUnmirrored)
{
    SG::tSymbol hae;
    hae.SetBlockName(u"X_HAE_GS_V");
    hae.Type = SG::eSymGasMainShutOff;
    hae.RunTime.Pos.Set(0, 0, SG::eSideRight, 0);
    SgDraw::SetInsertPoint(hae, AcGePoint3d(3500, 2000, 0));
    SG::tSymbolProps& props = drawing.St().SymbolProps[CString(u"X_HAE_GS_V")];
    props.UseSymbolFactor = 1;
    props.Explode = 1;
    ASSERT_TRUE(drawing.DrawNetSymbol(hae, FALSE));

    // The reference is gone; the shut-off and the gas-flow stop stand as parts.
    std::vector<CString> names;
    for (const auto& r : ModelSpaceReferences(db.get())) names.push_back(r.first);
    // Sorted because the order in which the parts reach the model space is not under test.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<CString>{CString(u"G_GS"), CString(u"G_HAE")}));
    const AcDbObjectId entity = SgDraw::DrawnEntity(hae);
    EXPECT_EQ(getBlockname(entity), CString(u"G_HAE"));
    EXPECT_EQ(hae.GetArmature()->GetMedium(8192, FALSE)->Block, entity);
    // Only the sign matters here: a part that had kept the side's mirroring would have a negative
    // x factor.
    EXPECT_GT(ScaleOf(entity).sx, 0.0);   // the right side's part is not mirrored
    AcDbEntity* part = nullptr;
    ASSERT_EQ(acdbOpenObject(part, entity, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ToIdValue(part->layerId()), hae.RunTime.Layer);   // moved off layer "0"
    part->close();

    // The block's two points along the riser became its gas connections.
    SG::AttrConnList& conns = SgDraw::ConnectionsOf(*hae.GetArmature()->GetMedium(8192, FALSE));
    ASSERT_EQ(conns.GetCount(), 2);
    // The order of the two connections is left open, so the heights are sorted before comparing.
    // With 6.25 block units at scale 25 each lies 156.25 from the insertion point: 1843.75 and
    // 2156.25. Both keep x at 3500, which puts them on one vertical line.
    std::vector<double> ys = {conns[0].Position.y, conns[1].Position.y};
    std::sort(ys.begin(), ys.end());
    EXPECT_NEAR(ys[0], 2000 - 6.25 * 25.0, 1e-6);
    EXPECT_NEAR(ys[1], 2000 + 6.25 * 25.0, 1e-6);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(conns[i].Position.x, 3500.0, 1e-6);
}

// The heater differs from the main shut-off in where its gas data goes: the point and the line are
// kept in the heater-connection data, in the slot that belongs to the medium.
TEST_F(GasTest, AnExplodedGasHeaterKeepsItsConnectionLineAndPointAndItsBodyStandsForIt)
{
    SG::tSymbol heater;
    heater.SetBlockName(u"X_UWH_V");
    heater.Type = SG::eSymSmallHeater;
    heater.RunTime.Pos.Set(0, 0, SG::eSideRight, 0);
    SgDraw::SetInsertPoint(heater, AcGePoint3d(3500, 2000, 0));
    // A reference into the drawing's own table, so clearing the flag further down changes how the
    // next draw treats the same block name.
    SG::tSymbolProps& props = drawing.St().SymbolProps[CString(u"X_UWH_V")];
    props.UseSymbolFactor = 1;
    props.Explode = 1;
    ASSERT_TRUE(drawing.DrawNetSymbol(heater, FALSE));
    // The reference is erased; its body part, the one part with points of
    // a medium besides gas, stands for the heater.
    const auto refs = ModelSpaceReferences(db.get());
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs.front().first, CString(u"X_UWH_Koerper"));
    EXPECT_EQ(getBlockname(SgDraw::DrawnEntity(heater)), CString(u"X_UWH_Koerper"));
    const SgDraw::tHeaterConn* data = heater.GetHeaterConn();
    ASSERT_NE(data, nullptr);
    // Points and lines are indexed by slot, not by the medium number itself, so 8192 has to be
    // translated first.
    const int gas = SgDraw::tHeaterConn::GetSlot(8192);
    // Its connection on the lower edge, at the insertion point, ends its line.
    EXPECT_TRUE(data->Points[gas].isEqualTo(AcGePoint3d(3500, 2000, 0), AcGeTol(1e-6, 1e-6)));
    tLineSeg line;
    ASSERT_TRUE(line.Read(data->Lines[gas]));
    // The direction of the line is not fixed, so either end may lie on the connection.
    EXPECT_TRUE(line.start.isEqualTo(data->Points[gas], AcGeTol(1e-6, 1e-6)) ||
                line.end.isEqualTo(data->Points[gas], AcGeTol(1e-6, 1e-6)));
    EXPECT_FALSE(heater.RunTime.Extents.IsEmpty());

    // Without the flag the reference stands for the heater.
    props.Explode = 0;
    // The copy starts from a heater that has already been drawn, so this also checks that drawing
    // again replaces the body as its entity by the whole reference.
    SG::tSymbol plain = heater;
    ASSERT_TRUE(drawing.DrawNetSymbol(plain, FALSE));
    EXPECT_EQ(getBlockname(SgDraw::DrawnEntity(plain)), CString(u"X_UWH_V"));
}

// Connecting a consumer to the chain inserts the valve as a side effect. The consumer itself is
// not drawn here, which is why the valve is the single reference in the model space.
TEST_F(GasTest, AGasConsumerGetsItsShutOffValveOnTheStub)
{
    auto& st = drawing.St();
    // The current medium has to be gas before the consumer is connected; the connection point
    // added below carries the same medium.
    st.CurrentMedium[0] = st.CurrentMedium[1] = 8192;
    SG::tSymbol consumer;
    consumer.SetBlockName(u"G_TEST_CONSUMER");
    consumer.RunTime.Pos.Set(0, 0, SG::eSideRight, 0);
    ConnTypes::tAttrData point;
    point.Medium = 8192;
    point.Position = AcGePoint3d(3500, 2400, 0);
    point.AttributeId.setFromOldId(4711);
    consumer.GetOrCreateAttrConns().AddOrUpdate(point);
    ASSERT_TRUE(consumer.IsForNet(64)) << "a gas consumer of the dictionary";
    double x = 0.0;
    ASSERT_TRUE(drawing.ConnectSymbolToChain(consumer, AcGePoint3d(3200, 1625, 0), x, FALSE));
    const auto refs = ModelSpaceReferences(db.get());
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].first, u"G_AH_TAE");
    // Half the valve and the margin below the connection: 78 + 50.
    EXPECT_TRUE(refs[0].second.isEqualTo(AcGePoint3d(3500, 2400 - 128, 0)));
    // Without heater-connection data the valve is the consumer's armature block.
    ASSERT_NE(consumer.GetArmature(), nullptr);
    const AcDbObjectId valve = consumer.GetArmature()->GetMedium(8192, FALSE)->Block;
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, valve, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(ref->position().isEqualTo(refs[0].second));
    ref->close();
}

namespace {

// Connection point of a placed block by its tag, in drawing coordinates. A missing tag is reported
// with EXPECT, since the ASSERT macros need a function returning void; the test then goes on with
// whatever the data holds.
ConnTypes::tAttrData Tagged(const AcDbObjectId& block, const char16_t* tag)
{
    ConnTypes::tAttrData d;
    EXPECT_TRUE(CPipeConnector::GetInstance()->FindConnectionPointByTag(block, tag, d))
        << getBlockname(block).ToUtf8() << " " << CString(tag).ToUtf8();
    return d;
}

// If the reference can't be opened, the result lies so far away that it can't match an expected
// point by chance, as the origin might.
AcGePoint3d PositionOf(const AcDbObjectId& id)
{
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return AcGePoint3d(1e300, 1e300, 0);
    const AcGePoint3d p = ref->position();
    ref->close();
    return p;
}

// Fills the caller's symbol as a meter at key 1, one place after the main shut-off's key 0, and
// returns that same symbol. The data reads, in order: pipe kind, fitting, form, outlet valve,
// regulator; the sixth value stays 0 in these tests. It must be set before drawing, because a
// meter without it is not assembled.
SG::tSymbol& GasMeterAt(SG::tSymbol& meter, SG::ESide side, const AcGePoint3d& at, SG::tGasMeterData data)
{
    meter.SetBlockName(u"GasMeter");
    meter.Type = SG::eSymGasMeter;
    meter.RunTime.Pos.Set(0, 0, side, 1);
    SgDraw::SetInsertPoint(meter, at);
    meter.GetGasMeterData() = data;
    return meter;
}

// The row's parts in the order they were drawn, so the supply valve comes first when there is one.
// A symbol without a gas meter gives an empty list. The cast is there for calling the accessor on
// a const symbol; the list is only read.
std::vector<AcDbObjectId> PartsOf(const SG::tSymbol& meter)
{
    std::vector<AcDbObjectId> ids;
    if (const CSgGasMeter* data = const_cast<SG::tSymbol&>(meter).GetGasMeter())
        for (SG::tObjectId id : data->Entities) ids.push_back(FromRecordId(id));
    return ids;
}

} // namespace

// Follows the gas through a full row and checks that each part begins where the one before it
// ends: down through valve and regulator, then outwards through meter and outlet valve. Both sides
// run the same checks, with x apart (3000 and 5000).
TEST_F(GasTest, AStraightThroughMeterRowRunsValveRegulatorMeterOutletValveJoinedOnEitherSide)
{
    for (SG::ESide side : {SG::eSideLeft, SG::eSideRight}) {
        SCOPED_TRACE(side == SG::eSideLeft ? "left" : "right");
        const AcGePoint3d at(side == SG::eSideLeft ? 3000 : 5000, 2000, 0);
        SG::tSymbol meter;
        GasMeterAt(meter, side, at, {1, 1, 1, 1, 1, 0});   // two-pipe, TAE, straight, outlet, regulator
        ASSERT_TRUE(drawing.DrawNetSymbol(meter, FALSE));
        const std::vector<AcDbObjectId> parts = PartsOf(meter);
        ASSERT_EQ(parts.size(), 4u);
        std::vector<CString> names;
        for (const AcDbObjectId& id : parts) names.push_back(getBlockname(id));
        EXPECT_EQ(names, (std::vector<CString>{CString(u"G_AH_TAE"), CString(u"G_DRG"), CString(u"G_GZZ"),
                                               CString(u"G_AH")}));
        const AcDbObjectId valve = parts[0], regulator = parts[1], block = parts[2], outlet = parts[3];

        // The valve stands at the insertion point, turned upright: the gas
        // goes on from its lower connection.
        EXPECT_TRUE(PositionOf(valve).isEqualTo(at));
        // Turned upright, the valve has "P1" above and "P2" below the insertion point, each by
        // half its length. "P1" is therefore the row's inlet and "P2" the point where the
        // regulator starts.
        const AcGePoint3d v1 = Tagged(valve, u"P1").Position, v2 = Tagged(valve, u"P2").Position;
        const double valveLength = v1.distanceTo(v2);
        ASSERT_GT(valveLength, 0.0);
        EXPECT_NEAR(v1.x, at.x, 1e-6);
        EXPECT_NEAR(v2.x, at.x, 1e-6);
        EXPECT_NEAR(v1.y, at.y + valveLength / 2, 1e-6);
        EXPECT_NEAR(v2.y, at.y - valveLength / 2, 1e-6);

        // The regulator hangs below it, inlet on the valve's lower point.
        const AcGePoint3d r1 = Tagged(regulator, u"P1").Position, r2 = Tagged(regulator, u"P2").Position;
        EXPECT_LT(r1.distanceTo(v2), 1e-6);
        EXPECT_NEAR(r2.x, at.x, 1e-6);
        EXPECT_LT(r2.y, r1.y);

        // The meter runs outwards by the side from the regulator's outlet.
        const AcGePoint3d m1 = Tagged(block, u"P1").Position, m2 = Tagged(block, u"P2").Position;
        // The meter block keeps "P1" to the left of "P2" on both sides of the riser. On the right
        // the gas enters at "P1" and leaves at "P2"; on the left the two change roles.
        const AcGePoint3d& meterIn = side == SG::eSideRight ? m1 : m2;
        const AcGePoint3d& meterOut = side == SG::eSideRight ? m2 : m1;
        EXPECT_LT(meterIn.distanceTo(r2), 1e-6);
        EXPECT_NEAR(meterIn.y, at.y - valveLength / 2 - r1.distanceTo(r2), 1e-6);
        EXPECT_NEAR(meterOut.y, meterIn.y, 1e-6);
        EXPECT_EQ(meterOut.x > meterIn.x, side == SG::eSideRight);

        // The outlet valve joins the meter's outlet with one of its points;
        // its "P1" is the row's outlet.
        const AcGePoint3d o1 = Tagged(outlet, u"P1").Position, o2 = Tagged(outlet, u"P2").Position;
        // Which end of the outlet valve meets the meter is left open, so the nearer of its two
        // points counts.
        EXPECT_LT(std::min(o1.distanceTo(meterOut), o2.distanceTo(meterOut)), 1e-6);

        // The row's record: the meter block, the valve's inlet and the outlet.
        SgDraw::tArmature::tMedium* record = meter.GetGasMeter()->GetMedium(8192, FALSE);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Block, block);
        // The meter block stands for the whole row, although the insertion point belongs to the
        // supply valve.
        EXPECT_EQ(SgDraw::DrawnEntity(meter), block);
        SG::AttrConnList& conns = SgDraw::ConnectionsOf(*record);
        ASSERT_EQ(conns.GetCount(), 2);
        // The order is part of the contract here: index 0 is the inlet and index 1 the outlet.
        EXPECT_LT(conns[0].Position.distanceTo(v1), 1e-6);
        EXPECT_LT(conns[1].Position.distanceTo(o1), 1e-6);
        EXPECT_EQ(conns[1].AttributeId, Tagged(outlet, u"P1").AttributeId) << "the outlet is the valve's own point";

        // The symbol's extents are the parts' together, relative to the
        // insertion point.
        AcDbExtents all;
        // Starts from an empty box and grows it by each part, so a part left out of the symbol's
        // extents would show in at least one edge if it reaches beyond the others.
        for (const AcDbObjectId& id : parts) {
            AcDbExtents e;
            ASSERT_TRUE(GetEntityExtents(id, e));
            all.addExt(e);
        }
        EXPECT_NEAR(meter.RunTime.Extents.Min.X, all.minPoint().x - at.x, 1e-6);
        EXPECT_NEAR(meter.RunTime.Extents.Min.Y, all.minPoint().y - at.y, 1e-6);
        EXPECT_NEAR(meter.RunTime.Extents.Max.X, all.maxPoint().x - at.x, 1e-6);
        EXPECT_NEAR(meter.RunTime.Extents.Max.Y, all.maxPoint().y - at.y, 1e-6);
    }
}

// With the supply on the left, a meter placed left is turned to the right, while one placed right
// stays there. Both cases therefore expect the same drawn side.
TEST_F(GasTest, AMeterBesideTheSupplyTurnsToTheOtherSide)
{
    SG::tSymbol hae;
    hae.SetBlockName(u"G_HAE");
    hae.Type = SG::eSymGasMainShutOff;
    hae.RunTime.Pos.Set(0, 0, SG::eSideLeft, 0);
    // The list keeps a pointer to this local symbol while the drawing outlives the test body, so
    // it is emptied at the end.
    drawing.m_mainShutOffs.Add(&hae);
    struct Case {
        SG::ESide placed;
        bool drawnRight;
    };
    for (const Case c : {Case{SG::eSideLeft, true}, Case{SG::eSideRight, true}}) {
        SCOPED_TRACE(c.placed == SG::eSideLeft ? "beside the supply" : "across from the supply");
        SG::tSymbol meter;
        GasMeterAt(meter, c.placed, AcGePoint3d(3000, 2000, 0), {0, 0, 0, 0, 0, 0});   // one-pipe, corner form
        ASSERT_TRUE(drawing.DrawNetSymbol(meter, FALSE));
        const std::vector<AcDbObjectId> parts = PartsOf(meter);
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(getBlockname(parts[0]), CString(u"G_AEH"));
        // The corner valve's x sign serves as the probe for the side, which a straight valve could
        // not show.
        EXPECT_EQ(ScaleOf(parts[0]).sx > 0.0, c.drawnRight) << "a corner valve is mirrored on the left only";
        const AcGePoint3d m1 = Tagged(parts[1], u"P1").Position, m2 = Tagged(parts[1], u"P2").Position;
        EXPECT_EQ(m2.x > m1.x, c.drawnRight);
    }
    drawing.m_mainShutOffs.RemoveAll();
}

// The marker on the left makes a meter on that side leave its given height of 2000. Above ground
// it goes to 1500 + 1000 = 2500, below ground to 4050 + 1200 = 5250. Either a negative storey
// height or the storey number "-1" is enough to count as below ground.
TEST_F(GasTest, AMeterBesideTheOutsideBuildingMarkerStandsAtItsStoreysEntryHeight)
{
    SG::tSymbol marker;
    marker.Type = SG::eSymOutsideBuilding;
    marker.RunTime.Pos.Set(0, 0, SG::eSideLeft, 0);
    // The drawing holds only the address of a local symbol, so it is set back to null before the
    // marker goes out of scope.
    drawing.m_outsideBuilding = &marker;
    SG::tStorey& storey = doc.zeq.Storeys[0];
    struct Case {
        SG::ESide side;
        int height;
        const char16_t* number;
        double y;
    };
    const Case cases[] = {
        {SG::eSideLeft, 2750, u"0", 1500 + 1000},    // base + 1000 u
        {SG::eSideLeft, -2750, u"0", 4050 + 1200},   // below ground: top + 1200 u
        {SG::eSideLeft, 2750, u"-1", 4050 + 1200},
        {SG::eSideRight, 2750, u"0", 2000},          // another side keeps its height
    };
    for (const Case& c : cases) {
        storey.Height = c.height;
        storey.NumberText = CString(c.number);
        SG::tSymbol meter;
        GasMeterAt(meter, c.side, AcGePoint3d(3000, 2000, 0), {0, 0, 1, 0, 0, 0});
        ASSERT_TRUE(drawing.DrawNetSymbol(meter, FALSE));
        // Drawing writes the new height back into the symbol's own insertion point; the valve, as
        // first part, must stand at that same point with x unchanged.
        EXPECT_DOUBLE_EQ(SgDraw::InsertPoint(meter).y, c.y) << c.height << " " << CString(c.number).ToUtf8();
        ASSERT_FALSE(PartsOf(meter).empty());
        EXPECT_TRUE(PositionOf(PartsOf(meter)[0]).isEqualTo(AcGePoint3d(3000, c.y, 0)));
    }
    drawing.m_outsideBuilding = nullptr;
}

// Calls the meter directly, without DrawNetSymbol, to see the result of Draw itself. The data also
// asks for an outlet valve, yet only the supply valve is listed: the row is built in the order of
// flow and ends at the unknown kind 5. What was already drawn stays recorded.
TEST_F(GasTest, AMeterOfUnknownKindStopsBeforeTheMeterWithItsValveListed)
{
    SG::tSymbol meter;
    GasMeterAt(meter, SG::eSideRight, AcGePoint3d(3000, 2000, 0), {5, 0, 1, 1, 0, 0});
    CSgGasMeter* data = meter.GetOrCreateGasMeter();
    // Init ties the meter to its drawing and has to come before Draw; the unset meter below shows
    // Draw refusing without it.
    ASSERT_TRUE(data->Init(&drawing, meter));
    EXPECT_FALSE(data->Draw(meter, nullptr));
    ASSERT_EQ(PartsOf(meter).size(), 1u);
    EXPECT_EQ(getBlockname(PartsOf(meter)[0]), CString(u"G_AH"));
    EXPECT_TRUE(SgDraw::DrawnEntity(meter).isNull());

    CSgGasMeter unset;   // without its drawing
    EXPECT_FALSE(unset.IsValid());
    EXPECT_FALSE(unset.Draw(meter, nullptr));
    EXPECT_TRUE(meter.RunTime.Extents.IsEmpty());
}

// The drawn meter stands at key 1 of the right side, and the device at key 0 of the same side
// lines up with it. Its height goes from 1700 to the valve's "P1", which lies half a valve above
// the meter's insertion point at 2000; its x stays at 2800.
TEST_F(GasTest, TheMainShutOffBehindAMeterTakesTheHeightOfTheMetersInlet)
{
    SG::tStrangSide& side = doc.zeq.Storeys[0].Strangs[0].Sides[SG::eSideRight];
    // A reference into the document, not a copy: what drawing the meter records must be found
    // there when the main shut-off is drawn.
    SG::tSymbol& placed = side.GetSymbol(1);
    GasMeterAt(placed, SG::eSideRight, AcGePoint3d(3000, 2000, 0), {0, 1, 1, 0, 0, 0});
    SG::tSymbol hae = MainShutOff(AcGePoint3d(2800, 1700, 0));
    ASSERT_TRUE(drawing.DrawNetSymbol(placed, FALSE));
    const AcDbObjectId valve = PartsOf(placed).at(0);
    ASSERT_TRUE(drawing.DrawNetSymbol(hae, FALSE));
    EXPECT_NEAR(SgDraw::InsertPoint(hae).y, Tagged(valve, u"P1").Position.y, 1e-6);
    EXPECT_NEAR(SgDraw::InsertPoint(hae).x, 2800, 1e-6);
}

TEST_F(GasTest, TheMainShutOffBeforeItsUndrawnMeterKeepsItsOwnHeight)
{
    // Nearer the riser than its meter, the device is drawn first: the meter
    // stands nowhere yet, and its origin would put the device below the
    // sheet, into the title block.
    SG::tStrangSide& side = doc.zeq.Storeys[0].Strangs[0].Sides[SG::eSideRight];
    // Filled by hand and not through GasMeterAt, because that would also give the meter an
    // insertion point, and this case needs one that has none yet.
    SG::tSymbol& meter = side.GetSymbol(1);
    meter.SetBlockName(u"GasMeter");
    meter.Type = SG::eSymGasMeter;
    meter.GetGasMeterData() = {0, 1, 1, 0, 0, 0};
    meter.RunTime.Pos.Set(0, 0, SG::eSideRight, 1);
    SG::tSymbol hae = MainShutOff(AcGePoint3d(2800, 1700, 0));
    ASSERT_TRUE(drawing.DrawNetSymbol(hae, FALSE));
    // Unlike in the test before, the height of 1700 must survive, although a meter is present at
    // key 1.
    EXPECT_NEAR(SgDraw::InsertPoint(hae).y, 1700, 1e-6);
    ASSERT_FALSE(SgDraw::DrawnEntity(hae).isNull());
}
