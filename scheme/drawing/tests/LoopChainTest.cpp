// Consumers behind a connection type: joined in series, closed to a ring,
// fed through T-pieces, and the series connections of a pipe-run manifold.
#include "scheme/drawing/tests/ChainDrawingFixture.h"
#include "scheme/model/module/DataFolders.h"

#include "platform/arx/AcDbPolyline.h"

#include <algorithm>

namespace {

// A copy of a polyline's vertices and layer, taken so that the entity is closed again before a
// test looks at it.
struct Poly {
    AcDbObjectId Id;
    std::vector<AcGePoint3d> Points;
    AcDbObjectId Layer;
};

// Places a connection type and consumers in a row beside riser 0, lets the drawing join them and
// finds the pipes by their end points and the level they run on. Loop() makes the chain and files
// the first symbol's connection points. A test then either calls DrawSymbolChain or sets the
// current medium, calls PrepareChainConnections and draws one part directly.
class LoopChainTest : public ChainDrawingTest {
protected:
    void SetUp() override
    {
        ChainDrawingTest::SetUp();
        CSgDrawing::InitLayerFramework();
        auto& order = drawing.State().MediumOrder;
        order.RemoveAll();
        for (int m : {8, 16, 32}) order.Add(static_cast<ConnTypes::EPipeType>(m));
        // Both risers get a vertical run for each medium from 1500 to 4050, which takes in the
        // floor at 1650 and the consumers' points at 2000.
        for (int r = 0; r < 2; ++r)
            for (int m : {8, 16, 32}) {
                SG::tStrangPipe& run = drawing.GetStrangGeometry(r).GetPipe(m);
                run.Medium = m;
                run.Segments.Add(tLineSeg(AcGePoint3d(riserX[r], 1500, 0), AcGePoint3d(riserX[r], 4050, 0)));
            }
    }

    std::vector<Poly> Polylines() const
    {
        std::vector<Poly> out;
        for (const AcDbObjectId& id : ModelSpaceIds(db.get())) {
            AcDbPolyline* pl = nullptr;
            // Opening as a polyline fails for lines and block references, so these drop out here.
            if (acdbOpenObject(pl, id, AcDb::kForRead) != Acad::eOk) continue;
            Poly p{id, {}, pl->layerId()};
            for (unsigned int i = 0; i < pl->numVerts(); ++i) {
                AcGePoint3d v;
                pl->getPointAt(i, v);
                p.Points.push_back(v);
            }
            pl->close();
            out.push_back(p);
        }
        return out;
    }

    // The polylines from one point to the other, either way round.
    std::vector<Poly> Between(const AcGePoint3d& a, const AcGePoint3d& b) const
    {
        std::vector<Poly> out;
        const AcGeTol tol(0.01, 0.01);
        for (const Poly& p : Polylines()) {
            // Guards front() and back() against a polyline without vertices; one with a single
            // vertex joins nothing.
            if (p.Points.size() < 2) continue;
            const AcGePoint3d& s = p.Points.front();
            const AcGePoint3d& e = p.Points.back();
            if ((s.isEqualTo(a, tol) && e.isEqualTo(b, tol)) || (s.isEqualTo(b, tol) && e.isEqualTo(a, tol)))
                out.push_back(p);
        }
        return out;
    }

    // Looks at the vertices only: a pipe that merely crosses the level between two vertices does
    // not count.
    static bool PassesLevel(const Poly& p, double y)
    {
        return std::any_of(p.Points.begin(), p.Points.end(), [y](const AcGePoint3d& v) { return std::fabs(v.y - y) < 0.01; });
    }

    // A connection type on the right of riser 0 and consumers beside it,
    // each with one connection of the medium at its insertion point.
    SG::tSymbolChain Loop(const char16_t* connType, int medium, int consumers, const char16_t* tag)
    {
        SG::tSymbolChain chain(medium);
        chain.LoopKind = 1;
        types.push_back(&Place(0, 1, connType, {{tag, AcGePoint3d(0, 0, 0)}}, AcGePoint3d(3300, 2000, 0),
                               SG::eSymConnType));
        AddSymbol(chain, *types.back());
        // The armature chain has drawn the connection type's block and
        // filed its points in the armature record, as it does before the
        // consumers behind it are drawn.
        SgDraw::tArmature::tMedium& r = *types.back()->GetOrCreateArmature()->GetMedium(medium, TRUE);
        // The block must be filed first, because the connection points below are read from it.
        r.Block = SgDraw::DrawnEntity(*types.back());
        CArrayEx<ConnTypes::tAttrData> points;
        CPipeConnector::GetInstance()->GetConnectionPoints(r.Block, static_cast<UINT>(medium), TRUE, points);
        SgDraw::ConnectionsOf(r).AddOrUpdateAll(points);
        for (int i = 0; i < consumers; ++i) {
            CString name;
            name.Format("S_LOOP_%d", static_cast<int>(symbols.size()));
            // The connection type stands at 3300 and the consumers follow at 3700, 4100 and 4500,
            // all at height 2000, so every pair of symbols has end points of its own.
            SG::tSymbol& c = Place(0, 1, name.GetString(), {{tag, AcGePoint3d(0, 0, 0)}},
                                   AcGePoint3d(3700 + 400 * i, 2000, 0));
            AddSymbol(chain, c);
        }
        return chain;
    }

    // Entry 0 is the connection type, the consumers start at 1.
    AcGePoint3d At(const SG::tSymbolChain& chain, int i) const { return SgDraw::InsertPoint(*chain.Entities[i].Symbol); }

    // The level of the horizontal pipes: 1775 less the offset of the medium's run at riser 0, so
    // each medium has its own.
    double Low(int medium) const
    {
        // Floor 1650 plus 150 for a storey without floor build-up, less 25
        // and the riser's run offset.
        return 1650 + 150 - 25 - drawing.GetRunOffset(0, medium);
    }

    std::vector<SG::tSymbol*> types;
};

} // namespace

TEST_F(LoopChainTest, ARingOfThreeGetsTwoSeriesPipesAClosingPipeAndItsMiddleOnTheRing)
{
    SG::tSymbolChain chain = Loop(u"ConnType_Ring", 8, 2, u"KW");
    const double low = Low(8);
    drawing.DrawSymbolChain(chain);
    const auto first = Between(At(chain, 0), At(chain, 1));
    const auto second = Between(At(chain, 1), At(chain, 2));
    // The closing pipe joins the connection type at 3300 directly with the last consumer at 4100,
    // going past the one at 3700.
    const auto closing = Between(At(chain, 0), At(chain, 2));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_TRUE(PassesLevel(first[0], low));
    EXPECT_TRUE(PassesLevel(second[0], low));
    EXPECT_TRUE(PassesLevel(closing[0], low));
    // The middle consumer hangs on the closing pipe: a stub straight down
    // from its point to a tee on the pipe's level.
    bool stub = false;
    // The stub starts at (3700, 2000) and must end above the pipe's level, not on it, since the
    // tee sits there.
    for (const Poly& p : Polylines())
        if (p.Points.size() == 2 && p.Points[0].isEqualTo(At(chain, 1)) && std::fabs(p.Points[1].x - 3700) < 0.01 &&
            p.Points[1].y < 2000 && p.Points[1].y > low)
            stub = true;
    EXPECT_TRUE(stub);
    bool tee = false;
    for (const auto& [name, at] : ModelSpaceReferences(db.get()))
        if (at.isEqualTo(AcGePoint3d(3700, low, 0), AcGeTol(0.01, 0.01))) tee = true;
    EXPECT_TRUE(tee);
    // Two series pipes, the closing pipe and the stub; a further pipe would be one too many.
    EXPECT_EQ(Polylines().size(), 4u);
}

TEST_F(LoopChainTest, TheSameRingInCirculationGetsItsSeriesAndClosingPipesOnly)
{
    SG::tSymbolChain chain = Loop(u"ConnType_Ring", 32, 2, u"ZK");
    drawing.DrawSymbolChain(chain);
    EXPECT_EQ(Between(At(chain, 0), At(chain, 1)).size(), 1u);
    EXPECT_EQ(Between(At(chain, 1), At(chain, 2)).size(), 1u);
    EXPECT_EQ(Between(At(chain, 0), At(chain, 2)).size(), 1u);
    EXPECT_EQ(Polylines().size(), 3u);
    // The three references are the connection type and the two consumers placed by the test.
    EXPECT_EQ(ModelSpaceReferences(db.get()).size(), 3u);   // no tee
}

TEST_F(LoopChainTest, ASingleConnectionTypeInColdWaterDrawsNothing)
{
    SG::tSymbolChain cold = Loop(u"ConnType_Einzel", 8, 2, u"KW");
    // DrawLoopChain is called directly here to see its result, so the medium and the prepared
    // connections have to be supplied by the test.
    drawing.State().CurrentMedium[0] = drawing.State().CurrentMedium[1] = 8;
    drawing.PrepareChainConnections(cold, TRUE);
    EXPECT_FALSE(drawing.DrawLoopChain(cold));
    EXPECT_TRUE(Polylines().empty());
}

TEST_F(LoopChainTest, ASingleConnectionTypeInWarmWaterRunsInSeries)
{
    // Same connection type name and number of consumers as in the cold-water test, so the medium
    // 16 alone brings the series pipes.
    SG::tSymbolChain warm = Loop(u"ConnType_Einzel", 16, 2, u"WW");
    drawing.DrawSymbolChain(warm);
    EXPECT_EQ(Between(At(warm, 0), At(warm, 1)).size(), 1u);
    EXPECT_EQ(Between(At(warm, 1), At(warm, 2)).size(), 1u);
}

TEST_F(LoopChainTest, ASeriesPipeTowardsALowerKeyRuns33Higher)
{
    SG::tSymbolChain chain = Loop(u"ConnType_Reihe", 8, 2, u"KW");
    // The last consumer stands before the first one on the side.
    chain.Entities[2].Symbol->RunTime.Pos.Key = 0;
    drawing.DrawSymbolChain(chain);
    const auto back = Between(At(chain, 1), At(chain, 2));
    ASSERT_EQ(back.size(), 1u);
    // Only the key was changed, the consumer still stands at 4100 to the right of the one at 3700.
    // The raised level therefore follows the key and not the position; the first pipe stays on the
    // normal level.
    EXPECT_TRUE(PassesLevel(back[0], Low(8) + 33));
    const auto first = Between(At(chain, 0), At(chain, 1));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(PassesLevel(first[0], Low(8)));
}

TEST_F(LoopChainTest, ATwoEntryLastSymbolChainIsOnePipe)
{
    SG::tSymbolChain chain = Loop(u"S_LAST", 8, 1, u"KW");
    // With another type the first symbol no longer counts as a connection type, so the chain's
    // name is what gets the pipe drawn.
    chain.Entities[0].Symbol->Type = SG::eSymOther;
    chain.SetName(u"LoopLastSymbol");
    drawing.DrawSymbolChain(chain);
    EXPECT_EQ(Between(At(chain, 0), At(chain, 1)).size(), 1u);
    EXPECT_EQ(Polylines().size(), 1u);

    // The same kind of chain without the name is refused. Its symbols stand on the same points as
    // the first chain's, so the result is checked and not the pipes.
    SG::tSymbolChain unnamed = Loop(u"S_LAST2", 8, 1, u"KW");
    unnamed.Entities[0].Symbol->Type = SG::eSymOther;
    EXPECT_FALSE(drawing.DrawLoopChain(unnamed));
}

TEST_F(LoopChainTest, ACold_WarmRingSubChainDrawsItsSecondRun33LowerOnTheRingLayer)
{
    SG::tSymbolChain chain = Loop(u"ConnType_RingKwWw", 8, 2, u"KW");
    drawing.State().CurrentMedium[0] = drawing.State().CurrentMedium[1] = 8;
    // Set by hand because the sub-chain is drawn directly; the first run is recognised by this
    // layer below.
    drawing.State().CurrentLayer = drawing.GetMediumLayer(8, 0);
    drawing.PrepareChainConnections(chain, TRUE);
    ASSERT_TRUE(drawing.DrawConnTypeSubChain(chain, 0));
    const double low = Low(8);
    // Asked for with FALSE, which makes no layer, so an id here means that the drawing itself has
    // made the ring layer.
    const AcDbObjectId ringLayer = drawing.GetMediumLayer(4, 0, 1, FALSE);
    ASSERT_FALSE(ringLayer.isNull());
    int firstRun = 0;
    int secondRun = 0;
    for (const Poly& p : Polylines()) {
        // Level and layer must both fit. Three symbols in a row have two gaps, so each run
        // consists of two pipes: 0 to 1 to 2 on the normal level, and back from 2 to 1 to 0, 33
        // lower.
        if (PassesLevel(p, low) && p.Layer == drawing.State().CurrentLayer) ++firstRun;
        if (PassesLevel(p, low - 33) && p.Layer == ringLayer) ++secondRun;
    }
    EXPECT_EQ(firstRun, 2);
    EXPECT_EQ(secondRun, 2);
    // The second run walks from the far consumer back to the connection type.
    bool reachesConnType = false;
    for (const Poly& p : Between(At(chain, 0), At(chain, 1)))
        if (PassesLevel(p, low - 33)) reachesConnType = true;
    EXPECT_TRUE(reachesConnType);
}

TEST_F(LoopChainTest, ATeePieceSubChainHangsEachConsumerOnTheDistributionLine)
{
    SG::tSymbolChain chain = Loop(u"ConnType_TStueck", 8, 3, u"KW");
    drawing.State().CurrentMedium[0] = drawing.State().CurrentMedium[1] = 8;
    drawing.PrepareChainConnections(chain, TRUE);
    ASSERT_TRUE(drawing.DrawConnTypeSubChain(chain, 0));
    const double low = Low(8);
    // The distribution line runs from the connection type at 3300 to the farthest consumer at
    // 4500, which is its end and needs no tee.
    const auto line = Between(At(chain, 0), At(chain, 3));
    ASSERT_EQ(line.size(), 1u);
    EXPECT_TRUE(PassesLevel(line[0], low));
    int tees = 0;
    // Tees are looked for below the two consumers in between, at 3700 and 4100, and only on the
    // line's level, so the symbols at 2000 are not counted.
    for (const auto& [name, at] : ModelSpaceReferences(db.get()))
        if (std::fabs(at.y - low) < 0.01 && (std::fabs(at.x - 3700) < 0.01 || std::fabs(at.x - 4100) < 0.01)) ++tees;
    EXPECT_EQ(tees, 2);
    // No series pipes between the consumers.
    EXPECT_TRUE(Between(At(chain, 1), At(chain, 2)).empty());
}

TEST_F(LoopChainTest, APipeRunManifoldsSeriesConsumersHangOnTheLastOneInSeries)
{
    SG::tSymbolChain chain = Loop(u"S_PipeRunManifold", 8, 3, u"KW");
    chain.Entities[0].Symbol->Type = SG::eSymPipeRunManifold;
    // The first consumer is connected in series with what follows it.
    chain.Entities[1].Symbol->LoopMode[0] = 1;
    // The second and third consumers are not in series, so the row ends with the first one and
    // both hang on it: pipes 0 to 1, 1 to 2 and 1 to 3, but none from the manifold to the second.
    chain.Entities[2].Symbol->LoopMode[0] = 0;
    chain.Entities[3].Symbol->LoopMode[0] = 0;
    drawing.State().CurrentMedium[0] = drawing.State().CurrentMedium[1] = 8;
    drawing.PrepareChainConnections(chain, FALSE);
    drawing.DrawSeriesConnections(chain, 0);
    EXPECT_EQ(Between(At(chain, 0), At(chain, 1)).size(), 1u);
    EXPECT_EQ(Between(At(chain, 1), At(chain, 2)).size(), 1u);
    EXPECT_EQ(Between(At(chain, 1), At(chain, 3)).size(), 1u);
    EXPECT_TRUE(Between(At(chain, 0), At(chain, 2)).empty());
}

TEST_F(LoopChainTest, ATeePieceCirculationSubChainSetsATeeBetweenEachConsumersWarmAndCirculationPoints)
{
    auto& st = drawing.State();
    // The tee is looked up by its block name FIT_TF below, so the drawing needs the folder of the
    // real fittings.
    st.FittingsFolder = GetStandardDataFolder() + CString(u"Fittings\\");
    SG::tSymbolChain chain(32);
    chain.LoopKind = 1;
    // Built here and not by Loop(), whose consumers have a single point, while these need one for
    // warm water and one for circulation.
    SG::tSymbol& type = Place(0, 1, u"ConnType_TStueck", {{u"ZK", AcGePoint3d(0, 0, 0)}}, AcGePoint3d(3300, 2000, 0),
                              SG::eSymConnType);
    AddSymbol(chain, type);
    SgDraw::tArmature::tMedium& r = *type.GetOrCreateArmature()->GetMedium(32, TRUE);
    r.Block = SgDraw::DrawnEntity(type);
    CArrayEx<ConnTypes::tAttrData> points;
    CPipeConnector::GetInstance()->GetConnectionPoints(r.Block, 32, TRUE, points);
    SgDraw::ConnectionsOf(r).AddOrUpdateAll(points);
    // Consumers with their warm-water point left of the circulation point.
    for (int i = 0; i < 3; ++i) {
        CString name;
        name.Format("S_TEE_%d", i);
        AddSymbol(chain, Place(0, 1, name.GetString(), {{u"WW", AcGePoint3d(-20, 0, 0)}, {u"ZK", AcGePoint3d(20, 0, 0)}},
                               AcGePoint3d(3700 + 400 * i, 2000, 0)));
    }
    st.CurrentMedium[0] = st.CurrentMedium[1] = 32;
    // A second chain for medium 16 over the same symbols: the copied entries point to them, so
    // preparing it files the warm-water points where the circulation chain finds them. Both must
    // be prepared before drawing, as the tee's place depends on both points.
    SG::tSymbolChain warm(16);
    for (const SG::tSymbolEntity& e : chain.Entities) warm.Entities.Add(e);
    drawing.PrepareChainConnections(warm, TRUE);
    drawing.PrepareChainConnections(chain, TRUE);
    ASSERT_TRUE(drawing.DrawConnTypeSubChain(chain, 0));

    // The distribution line to the farthest consumer; each other consumer
    // hangs on a tee at the line's level, halfway between its warm-water and
    // circulation points, its outlet joined to the circulation point.
    const double low = Low(32);
    std::vector<AcGePoint3d> tees;
    for (const auto& [name, at] : ModelSpaceReferences(db.get()))
        if (name == CString(u"FIT_TF")) tees.push_back(at);
    // Three consumers but two tees, since the farthest one is the end of the line.
    ASSERT_EQ(tees.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // The first consumer's points lie at 3680 and 3720, the second's at 4080 and 4120, so the
        // tees belong at 3700 and 4100. The list is compared in the order in which the tees stand
        // in model space.
        EXPECT_TRUE(tees[static_cast<size_t>(i)].isEqualTo(AcGePoint3d(3700 + 400 * i, low, 0), AcGeTol(0.01, 0.01)))
            << tees[static_cast<size_t>(i)].x << ", " << tees[static_cast<size_t>(i)].y;
        const AcGePoint3d circulation(3720 + 400 * i, 2000, 0);
        bool joined = false;
        // Only the end of a line is compared, so the outlet's line has to be drawn towards the
        // circulation point.
        for (const tLineSeg& l : Lines()) joined = joined || l.end.isEqualTo(circulation, AcGeTol(0.01, 0.01));
        EXPECT_TRUE(joined) << i;
    }
}
