// The waste-water drawing's own parts: its house connection placed beside
// the layout and below storey 0, and the riser pass with roof vent and
// service opening.
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingSewerage.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/ConnectionModelSpace.h"
#include "scheme/drawing/tests/ConnectionSchemes.h"
#include "scheme/model/module/DataFolders.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <gtest/gtest.h>

namespace {

class SewerageDrawing : public CSgDrawingSewerage {
public:
    using CSgDrawingSewerage::CSgDrawingSewerage;
    tState& St() { return *m_state; }
};

// Block name and insertion point of every model-space reference, and the lines.
struct Drawn {
    std::vector<std::pair<CString, AcGePoint3d>> refs;
    std::vector<tLineSeg> lines;
};

Drawn ReadModelSpace(AcDbDatabase* db) { return {ModelSpaceReferences(db), ModelSpaceLines(db)}; }

class SewerageTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        CPipeConnector::GetInstance()->AttachSymbolsToPipes();
        doc.filer.NetType = SG::eNetWasteWater;
        TwoStoreys(doc);
        auto& st = drawing.St();
        st.PipeConnector = CPipeConnector::GetInstance();
        st.MediumOrder.Add(128);
        st.UsedStrangs.Add(0);
        st.LayoutExtents = AcDbExtents(AcGePoint3d(2000, 1500, 0), AcGePoint3d(4000, 7000, 0));
        st.SymbolFolder = GetStandardDataFolder() + CString(u"Symbol Toolbars\\Sanitaer\\Symbols\\");
    }

    MemoryDocument doc;
    SewerageDrawing drawing{&doc.filer};
};

} // namespace

TEST_F(SewerageTest, TheHouseConnectionStandsBesideTheLayoutBelowStoreyZero)
{
    SG::tSymbol s98;
    s98.SetBlockName(u"S_98");
    s98.RunTime.Pos.Set(0, 0, SG::eSideLeft, 0);
    ASSERT_TRUE(drawing.DrawNetSymbol(s98, FALSE));
    const Drawn drawn = ReadModelSpace(db.get());
    ASSERT_EQ(drawn.refs.size(), 1u);
    EXPECT_EQ(drawn.refs[0].first, u"S_98");
    EXPECT_TRUE(drawn.refs[0].second.isEqualTo(AcGePoint3d(1800, 900, 0)));
    EXPECT_FALSE(SgDraw::DrawnEntity(s98).isNull());
    EXPECT_FALSE(s98.RunTime.Extents.IsEmpty());

    // Hanging below the ceiling of storey 0: its hanger level.
    doc.filer.Settings.AW.SewerConnPos = 1;
    EXPECT_DOUBLE_EQ(drawing.GetHouseConnectionLevel(), 4050 - 300);
    doc.zeq.Storeys[0].Abhangdecke = 300;
    EXPECT_DOUBLE_EQ(drawing.GetHouseConnectionLevel(), 4050 - 350);

    // On the right side of the last riser: beside the layout's right edge.
    SG::tSymbol right;
    right.SetBlockName(u"S_98");
    right.RunTime.Pos.Set(0, 0, SG::eSideRight, 0);
    doc.filer.Settings.AW.SewerConnPos = 0;
    drawing.DrawNetSymbol(right, FALSE);
    const Drawn both = ReadModelSpace(db.get());
    ASSERT_EQ(both.refs.size(), 2u);
    EXPECT_TRUE(both.refs[1].second.isEqualTo(AcGePoint3d(4200, 900, 0)));
}

TEST_F(SewerageTest, TheRiserPassDrawsTheRiserWithRoofVentAndServiceOpening)
{
    doc.zeq.Strangs[0].AW.ServiceOpening = 1;
    SG::tStrangGeometry& g = drawing.GetStrangGeometry(0);
    g.X = 3000;
    g.Pipes[0].Init(128, 0.0);
    g.Pipes[0].AddLevel(900);
    g.Pipes[0].AddLevel(6775);
    drawing.DrawStrangs();

    const Drawn drawn = ReadModelSpace(db.get());
    std::vector<CString> names;
    for (const auto& r : drawn.refs) names.push_back(r.first);
    EXPECT_EQ(names, (std::vector<CString>{CString(u"S_RBL"), CString(u"S_2")}));
    // The vent from the riser's top to 500 above the topmost storey, the
    // cap on it, and the service opening at 30 % of storey 0.
    bool vent = false;
    for (const tLineSeg& l : drawn.lines)
        vent = vent || (l.start.isEqualTo(AcGePoint3d(3000, 6775, 0)) && l.end.isEqualTo(AcGePoint3d(3000, 7300, 0)));
    EXPECT_TRUE(vent);
    EXPECT_TRUE(drawn.refs[0].second.isEqualTo(AcGePoint3d(3000, 7300, 0)));
    EXPECT_TRUE(drawn.refs[1].second.isEqualTo(AcGePoint3d(3000, 1500 + 0.3 * 2550, 0)));
    // The riser line is cut at the service opening: one piece ends on each
    // of its two points, which lie along the riser.
    CArrayEx<ConnTypes::tAttrData> points;
    for (const AcDbObjectId& id : ModelSpaceIds(db.get()))
        if (getBlockname(id) == u"S_2") CPipeConnector::GetInstance()->GetConnectionPoints(id, 128, TRUE, points);
    ASSERT_EQ(points.GetSize(), 2);
    for (const ConnTypes::tAttrData& p : points) {
        EXPECT_DOUBLE_EQ(p.Position.x, 3000.0);
        bool ends = false;
        for (const tLineSeg& l : drawn.lines)
            ends = ends || l.start.isEqualTo(p.Position, AcGeTol(0.1, 0.1)) || l.end.isEqualTo(p.Position, AcGeTol(0.1, 0.1));
        EXPECT_TRUE(ends) << p.Position.y;
    }
    EXPECT_NE(points[0].Position.y, points[1].Position.y);
    EXPECT_DOUBLE_EQ(drawing.St().SchemeExtents.Extents.Min.Y, 880.0);
    EXPECT_GE(drawing.St().SchemeExtents.Extents.Max.Y, 7300.0);
}

TEST_F(SewerageTest, TheHouseConnectionsChainRunsAtItsHeightAndLeavesTheRiserWithAStartPiece)
{
    SG::tSymbol s98;
    s98.SetBlockName(u"S_98");
    s98.RunTime.Pos.Set(0, 0, SG::eSideLeft, 0);
    ASSERT_TRUE(drawing.DrawNetSymbol(s98, FALSE));
    SG::tStrangGeometry& g = drawing.GetStrangGeometry(0);
    g.Pipes[0].Init(128, 3000.0);
    auto chainOf = [&](bool riserFirst) {
        SG::tSymbolChain chain(128);
        chain.Level = 900;
        SG::tSymbolEntity symbol, riser;
        symbol.Kind = SG::tSymbolEntity::eSymbol;
        symbol.Symbol = &s98;
        riser.Kind = SG::tSymbolEntity::eStrang;
        riser.Strang = &doc.zeq.Storeys[0].Strangs[0];
        chain.Entities.Add(riserFirst ? riser : symbol);
        chain.Entities.Add(riserFirst ? symbol : riser);
        return chain;
    };
    auto hasLine = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        for (const tLineSeg& l : ModelSpaceLines(db.get()))
            if ((l.start.isEqualTo(a) && l.end.isEqualTo(b)) || (l.start.isEqualTo(b) && l.end.isEqualTo(a))) return true;
        return false;
    };
    SG::tSymbolChain fromSource = chainOf(false);
    drawing.DrawSymbolChain(fromSource);
    EXPECT_TRUE(hasLine(AcGePoint3d(1800, 900, 0), AcGePoint3d(3000, 900, 0)));

    SG::tSymbolChain fromRiser = chainOf(true);
    drawing.DrawSymbolChain(fromRiser);
    // 100 up the riser and 100 towards the house connection, then on to it.
    EXPECT_TRUE(hasLine(AcGePoint3d(3000, 1000, 0), AcGePoint3d(2900, 900, 0)));
    EXPECT_TRUE(hasLine(AcGePoint3d(2900, 900, 0), AcGePoint3d(1800, 900, 0)));
    EXPECT_EQ(drawing.St().SectionBreakLines.length(), 1);
    // The riser reaches both places where the sewer meets it: the end of the
    // link from the house connection, and the riser end of the start piece.
    EXPECT_EQ(g.Pipes[0].Levels, (std::vector<double>{900, 1000}));
    EXPECT_DOUBLE_EQ(g.Pipes[0].Segments[0].start.y, 900);
    EXPECT_DOUBLE_EQ(g.Pipes[0].Segments[0].end.y, 1000);
}

TEST_F(SewerageTest, ABranchLeavingTheRiserMakesTheRiserReachItsStartPiece)
{
    SG::tSymbol basin;
    basin.SetBlockName(u"S_WT");
    basin.RunTime.Pos.Set(0, 0, SG::eSideRight, 0);
    SG::tStrangGeometry& g = drawing.GetStrangGeometry(0);
    g.Pipes[0].Init(128, 3000.0);
    SG::tSymbolChain chain(128);
    chain.Level = 1625;
    SG::tSymbolEntity riser;
    riser.Kind = SG::tSymbolEntity::eStrang;
    riser.Strang = &doc.zeq.Storeys[0].Strangs[0];
    chain.Entities.Add(riser);
    // Without a start piece (SewerBranch 3) the link's own height; with
    // SewerBranch 1 the lower end of the 45-degree piece.
    SG::tSymbolEntity drain;
    drain.Kind = SG::tSymbolEntity::eSymbol;
    drain.Symbol = &basin;
    chain.Entities.Add(drain);
    struct Case { int branch; double level; } cases[] = {{3, 1625}, {1, 1525}};
    for (const Case& c : cases) {
        doc.filer.Settings.AW.SewerBranch = c.branch;
        g.Pipes[0].Init(128, 3000.0);
        tLineSeg seg(AcGePoint3d(3000, 1625, 0), AcGePoint3d(3000, 1625, 0));
        drawing.DrawSewerStartPiece(chain, 0, 1, seg);
        EXPECT_EQ(g.Pipes[0].Levels, (std::vector<double>{c.level})) << "SewerBranch " << c.branch;
    }
}

TEST_F(SewerageTest, AFloorGullyStands120AboveItsPipeLevelUnlessPlacedHigher)
{
    SG::tSymbol gully;
    gully.SetBlockName(u"S_28");
    gully.RunTime.Pos.Set(0, 0, SG::eSideLeft, 0);
    ASSERT_TRUE(gully.Is(27));
    const double level = drawing.GetPipeLevelAt(SG::tStrangPos(0, 0), SG::tPipesPos(0), 128) - drawing.GetRunOffset(0, 128);
    for (const double y : {level, level + 119.0, level + 121.0, level + 500.0}) {
        SgDraw::SetInsertPoint(gully, AcGePoint3d(2600, y, 0));
        ASSERT_TRUE(drawing.DrawNetSymbol(gully, FALSE)) << y - level;
        const auto refs = ModelSpaceReferences(db.get());
        ASSERT_FALSE(refs.empty());
        EXPECT_EQ(refs.back().first, CString(u"S_28"));
        EXPECT_TRUE(refs.back().second.isEqualTo(AcGePoint3d(2600, std::max(y, level + 120.0), 0))) << y - level;
        EXPECT_EQ(SgDraw::DrawnEntity(gully), ModelSpaceIds(db.get()).back());
        // The symbol keeps its own point.
        EXPECT_DOUBLE_EQ(SgDraw::InsertPoint(gully).y, y);
    }
}
