// The heating buffer tank: the scheme check's rules for where it stands and
// its fitting between the heat source's branches of the main manifold.
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/tests/ChainTestDrawing.h"
#include "scheme/drawing/tests/RealisticSchemeFixture.h"
#include "scheme/cadtools/BlockExtents.h"

#include "platform/arx/AcDbBlockReference.h"

#include <gtest/gtest.h>

using namespace drawn;

namespace {

// Outside in on the left of riser 0 in the basement, by block name; a
// consumer on the right of riser 0 above.
struct CheckCase {
    const char* name;
    std::vector<const char*> basement;
    BOOL result;
    const char* message;
    int at; // key of the offending symbol, -1 for none
};

} // namespace

TEST(HeatingCheck, TheBufferTankStandsBetweenTheHeatSourceAndTheManifoldThatServesIt)
{
    const CheckCase cases[] = {
        {"between source and manifold", {"H_MainManifold", "H_PUFFERSPEICHER", "X_KESSELKomponente_V"}, TRUE, "", -1},
        {"beyond the manifold", {"H_PUFFERSPEICHER", "H_MainManifold", "X_KESSELKomponente_V"}, FALSE, "", 0},
        {"no manifold", {"H_PUFFERSPEICHER", "X_KESSELKomponente_V"}, FALSE,
         "Pufferspeicher erfordert ein Symbol für die Kellerverteilung.", 0},
    };
    for (const CheckCase& c : cases) {
        ChainScheme scheme(SG::eNetHeating, 2, 1);
        ChainTestDrawing<CSgDrawingHeating> drawing(&scheme.filer);
        for (size_t k = 0; k < c.basement.size(); ++k) scheme.Put(0, 0, 0, static_cast<int>(k), c.basement[k]);
        scheme.Put(1, 0, 1, 0, "H_VERBRAUCHER");
        drawing.Index();
        CString message;
        SG::tSymbolPos at;
        EXPECT_EQ(drawing.CheckScheme(message, at), c.result) << c.name;
        EXPECT_EQ(message, CString(c.message)) << c.name;
        if (c.at < 0) {
            EXPECT_FALSE(at.IsValid()) << c.name;
            EXPECT_NE(drawing.m_bufferTank, nullptr) << c.name;
        } else {
            EXPECT_TRUE(at.Storey == 0 && at.Strang == 0 && at.Side == SG::eSideLeft && at.Key == c.at) << c.name;
        }
    }
}

namespace {

class BufferTankFitting : public RealisticScheme {
protected:
    // Two storeys, one riser: the exploded boiler, the buffer tank and the
    // manifold outside in on the left in the basement, a consumer above.
    void SetUp() override
    {
        RealisticScheme::SetUp();
        Scheme(SG::eNetHeating, 2, 1);
        doc.zeq.Strangs[0].HZ.VLTemp = 70.0;
        doc.zeq.Strangs[0].HZ.RLTemp = 50.0;
        Put(0, 0, 0, 2, u"X_KESSELKomponente_V");
        Put(0, 0, 0, 1, u"H_PUFFERSPEICHER");
        Put(0, 0, 0, 0, u"H_MainManifold");
        Put(1, 0, 1, 0, u"H_VERBRAUCHER");
        State().SymbolProps[CString(u"X_KESSELKomponente_V")].Explode = 1;
        ASSERT_TRUE(Drawing().Draw(SG::tSchemeDrawParams(1)));
        heating = dynamic_cast<CSgDrawingHeating*>(&Drawing());
        ASSERT_NE(heating, nullptr);
        CSgManifoldHeating* data = At(0, 0, 0, 0).GetManifoldHeating(FALSE);
        ASSERT_NE(data, nullptr);
        CSgManifoldSocketHeating* s = data->FindSocket(-1, &At(0, 0, 0, 2));
        ASSERT_NE(s, nullptr);
        supplyX = s->Branches[0].BranchLine.start.x;
        returnX = s->Branches[1].BranchLine.start.x;
        chainLevel = s->Branches[0].BranchLine.end.y;
        returnHeader = SgDraw::InsertPoint(At(0, 0, 0, 0)).y + 100.0;
    }

    AcDbObjectId Tank() { return SgDraw::DrawnEntity(At(0, 0, 0, 1)); }
    static std::vector<AcGePoint3d> Points(const AcDbObjectId& ref, UINT medium)
    {
        CArrayEx<ConnTypes::tAttrData> points;
        CPipeConnector::GetInstance()->GetConnectionPoints(ref, medium, FALSE, points);
        std::vector<AcGePoint3d> out;
        for (const ConnTypes::tAttrData& p : points) out.push_back(p.Position);
        return out;
    }
    static AcGeScale3d ScaleOf(const AcDbObjectId& ref)
    {
        AcDbBlockReference* block = nullptr;
        AcGeScale3d k;
        if (acdbOpenObject(block, ref, AcDb::kForRead) == Acad::eOk) {
            k = block->scaleFactors();
            block->close();
        }
        return k;
    }
    // The tank stands from the return header up to the supply chain, its
    // supply connections on the source's supply branch, its return
    // connections on the source's return branch.
    void ExpectFitted()
    {
        const AcDbObjectId tank = Tank();
        AcDbExtents e;
        ASSERT_TRUE(GetEntityExtents(tank, e));
        EXPECT_NEAR(e.minPoint().y, returnHeader, 1e-6);
        EXPECT_NEAR(e.maxPoint().y, chainLevel, 1e-6);
        const std::vector<AcGePoint3d> supply = Points(tank, 1), back = Points(tank, 2);
        ASSERT_EQ(supply.size(), 2u);
        ASSERT_EQ(back.size(), 2u);
        for (const AcGePoint3d& p : supply) EXPECT_NEAR(p.x, supplyX, 1e-6);
        for (const AcGePoint3d& p : back) EXPECT_NEAR(p.x, returnX, 1e-6);
    }

    CSgDrawingHeating* heating = nullptr;
    double supplyX = 0, returnX = 0, chainLevel = 0, returnHeader = 0;
};

} // namespace

TEST_F(BufferTankFitting, TheTankSitsBetweenTheSourcesBranchesAndCutsItsSupplyBranch)
{
    ExpectFitted();
    // Drawn at its fixed scale the tank stood 8 × 1569.86 u tall; now the gap.
    EXPECT_NEAR(ScaleOf(Tank()).sy, (chainLevel - returnHeader) / 8.0, 1e-6);
    // The supply branch runs from the chain into the tank's upper supply
    // connection and from its lower one to the header: no supply line
    // passes through the tank.
    const std::vector<AcGePoint3d> supply = Points(Tank(), 1);
    const double lower = std::min(supply[0].y, supply[1].y), upper = std::max(supply[0].y, supply[1].y);
    int ends = 0;
    for (const Piece& p : Pipes()) {
        if (p.layer.CompareNoCase(CString(u"H_ZEICHNEN_VL")) != 0) continue;
        if (std::abs(p.a.x - supplyX) > 1e-6 || std::abs(p.b.x - supplyX) > 1e-6) continue;
        EXPECT_FALSE(std::min(p.a.y, p.b.y) < upper - 0.1 && std::max(p.a.y, p.b.y) > lower + 0.1)
            << "a supply line through the tank " << p.a.y << " - " << p.b.y;
        for (const AcGePoint3d& q : supply)
            if (p.a.distanceTo(q) <= 0.1 || p.b.distanceTo(q) <= 0.1) ++ends;
    }
    EXPECT_EQ(ends, 2) << "a supply piece ends on each supply connection";
    // With a buffer tank the boiler keeps its pump.
    const double manifoldX = SgDraw::InsertPoint(At(0, 0, 0, 0)).x;
    int pumps = 0;
    ForEachEntity([&](const AcDbObjectId&, AcDbEntity* e) {
        if (const AcDbBlockReference* ref = AcDbBlockReference::cast(e))
            if (getBlockname(ref) == CString(u"H_PUMP2") && ref->position().x < manifoldX) ++pumps;
    });
    EXPECT_EQ(pumps, 1);
}

TEST_F(BufferTankFitting, AFlatTankIsMovedNotScaledAndATankThatDoesNotOpenStaysPut)
{
    const AcDbObjectId tank = Tank();
    const AcGeScale3d k = ScaleOf(tank);
    {
        AcDbBlockReference* block = nullptr;
        ASSERT_EQ(acdbOpenObject(block, tank, AcDb::kForWrite), Acad::eOk);
        block->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1000, 500, 0)));
        block->close();
    }
    SG::tSymbol& symbol = At(0, 0, 0, 1);
    symbol.RunTime.Extents.Max.Y = symbol.RunTime.Extents.Min.Y;
    EXPECT_TRUE(heating->FitBufferTank());
    const AcGeScale3d after = ScaleOf(tank);
    EXPECT_NEAR(after.sx, k.sx, 1e-9);
    EXPECT_NEAR(after.sy, k.sy, 1e-9);
    ExpectFitted();

    // The tank's reference gone: nothing is fitted and nothing drawn.
    const int entities = ModelSpaceCount();
    {
        AcDbBlockReference* block = nullptr;
        ASSERT_EQ(acdbOpenObject(block, tank, AcDb::kForWrite), Acad::eOk);
        block->erase();
        block->close();
    }
    EXPECT_FALSE(heating->FitBufferTank());
    SgDraw::SetDrawnEntity(symbol, AcDbObjectId::kNull);
    EXPECT_FALSE(heating->FitBufferTank());
    EXPECT_EQ(ModelSpaceCount(), entities - 1);
    // Without the tank nothing is tried.
    heating->m_bufferTank = nullptr;
    EXPECT_FALSE(heating->FitBufferTank());
}
