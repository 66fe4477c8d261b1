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
#include "scheme/model/testsupport/MemoryDocument.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class GasDrawing : public CSgDrawingGas {
public:
    using CSgDrawingGas::CSgDrawingGas;
    tState& St() { return *m_state; }
};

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
        st.PipeConnector = CPipeConnector::GetInstance();
        st.MediumOrder.Add(8192);
        st.SymbolFolder = GetStandardDataFolder() + CString(u"Symbol Toolbars\\Gas\\Symbols\\");
    }

    AcGeScale3d ScaleOf(const AcDbObjectId& id) const
    {
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return AcGeScale3d(0.0);
        const AcGeScale3d k = ref->scaleFactors();
        ref->close();
        return k;
    }

    MemoryDocument doc;
    GasDrawing drawing{&doc.filer};
};

} // namespace

TEST_F(GasTest, ShutOffValvesAreNamedByFormAndFittingAndACornerValveOnTheLeftIsMirrored)
{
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
    drawing.St().SymbolProps[CString(u"G_HAE")].UseSymbolFactor = 1;
    ASSERT_TRUE(drawing.DrawNetSymbol(hae, FALSE));
    const AcDbObjectId ref = SgDraw::DrawnEntity(hae);
    ASSERT_FALSE(ref.isNull());
    EXPECT_EQ(hae.GetArmature()->GetMedium(8192, FALSE)->Block, ref);
    EXPECT_DOUBLE_EQ(ScaleOf(ref).sx, 25.0);   // mirrored by the side, then set back
    EXPECT_FALSE(hae.RunTime.Extents.IsEmpty());

    SG::tSymbol meter;
    meter.SetBlockName(u"G_GZE");
    meter.Type = SG::eSymGasMeter;
    EXPECT_FALSE(drawing.DrawNetSymbol(meter, FALSE));   // the gas-meter drawing comes later
}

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
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<CString>{CString(u"G_GS"), CString(u"G_HAE")}));
    const AcDbObjectId entity = SgDraw::DrawnEntity(hae);
    EXPECT_EQ(getBlockname(entity), CString(u"G_HAE"));
    EXPECT_EQ(hae.GetArmature()->GetMedium(8192, FALSE)->Block, entity);
    EXPECT_GT(ScaleOf(entity).sx, 0.0);   // the right side's part is not mirrored
    AcDbEntity* part = nullptr;
    ASSERT_EQ(acdbOpenObject(part, entity, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ToIdValue(part->layerId()), hae.RunTime.Layer);   // moved off layer "0"
    part->close();

    // The block's two points along the riser became its gas connections.
    SG::AttrConnList& conns = SgDraw::ConnectionsOf(*hae.GetArmature()->GetMedium(8192, FALSE));
    ASSERT_EQ(conns.GetCount(), 2);
    std::vector<double> ys = {conns[0].Position.y, conns[1].Position.y};
    std::sort(ys.begin(), ys.end());
    EXPECT_NEAR(ys[0], 2000 - 6.25 * 25.0, 1e-6);
    EXPECT_NEAR(ys[1], 2000 + 6.25 * 25.0, 1e-6);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(conns[i].Position.x, 3500.0, 1e-6);
}

TEST_F(GasTest, AnExplodedGasHeaterKeepsItsConnectionLineAndPoint)
{
    SG::tSymbol heater;
    heater.SetBlockName(u"X_UWH_V");
    heater.Type = SG::eSymSmallHeater;
    heater.RunTime.Pos.Set(0, 0, SG::eSideRight, 0);
    SgDraw::SetInsertPoint(heater, AcGePoint3d(3500, 2000, 0));
    SG::tSymbolProps& props = drawing.St().SymbolProps[CString(u"X_UWH_V")];
    props.UseSymbolFactor = 1;
    props.Explode = 1;
    ASSERT_TRUE(drawing.DrawNetSymbol(heater, FALSE));
    EXPECT_TRUE(ModelSpaceReferences(db.get()).empty());   // the reference is erased
    const SgDraw::tHeaterConn* data = heater.GetHeaterConn();
    ASSERT_NE(data, nullptr);
    const int gas = SgDraw::tHeaterConn::GetSlot(8192);
    // Its connection on the lower edge, at the insertion point, ends its line.
    EXPECT_TRUE(data->Points[gas].isEqualTo(AcGePoint3d(3500, 2000, 0), AcGeTol(1e-6, 1e-6)));
    tLineSeg line;
    ASSERT_TRUE(line.Read(data->Lines[gas]));
    EXPECT_TRUE(line.start.isEqualTo(data->Points[gas], AcGeTol(1e-6, 1e-6)) ||
                line.end.isEqualTo(data->Points[gas], AcGeTol(1e-6, 1e-6)));
    EXPECT_FALSE(heater.RunTime.Extents.IsEmpty());

    // Without the flag the reference stands for the heater.
    props.Explode = 0;
    SG::tSymbol plain = heater;
    ASSERT_TRUE(drawing.DrawNetSymbol(plain, FALSE));
    EXPECT_EQ(getBlockname(SgDraw::DrawnEntity(plain)), CString(u"X_UWH_V"));
}

TEST_F(GasTest, AGasConsumerGetsItsShutOffValveOnTheStub)
{
    auto& st = drawing.St();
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
