// The chain links that end at the heating main manifold: a riser group's
// branch drawn once with its header piece, and what the manifold refuses.
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/ConnectionModelSpace.h"
#include "scheme/drawing/tests/HeatingLibraryDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Tests how chain links join the heating main manifold, with the socket geometry set by hand so
// that no layout has to run first. SetUp builds two sockets, the source's at index 0 and that of a
// group holding riser 0 at index 1, and most tests pass a chain line to ConnectChainEntity. That
// call shifts the line's manifold end onto the socket's branch, fits the other end to a symbol's
// connection and draws pipes and fittings. The tests then read back the changed line, the branches
// and the model space. Branch 0 belongs to medium 1 and branch 1 to medium 2.
class ManifoldConnectTest : public HeatingLibraryDrawing {
protected:
    void SetUp() override
    {
        // The base has to run first, because the lines below already use the document data and the
        // drawing.
        HeatingLibraryDrawing::SetUp();
        // With both values at 0 the riser's supply branch gets no valve or pump, which is what
        // lets the riser test expect exactly one block reference.
        doc.zeq.Strangs[0].HZ.ControlValveType = 0;
        doc.zeq.Strangs[0].HZ.PumpMedium = 0;
        generator.SetBlockName(CString(u"X_KESSELKomponente_V"));
        data.Drawing = drawing.get();
        CSgManifoldSocketHeating* source = data.AddSocket(TRUE);
        source->Symbol = &generator;
        CSgManifoldSocketHeating* group = data.AddSocket(TRUE);
        // The range includes both ends, so From = To = 0 is a group of one riser, not an empty
        // one.
        group->StrangGroup.From = group->StrangGroup.To = 0;
        group->Section = &manifold.Section1;
        for (size_t i = 0; i < data.Sockets.size(); ++i) {
            CSgManifoldSocketHeating& s = *data.Sockets[i];
            // The index mirrors the socket's place in the vector. A test that adds a socket after
            // SetUp has to set it itself, as the tank test does with 2.
            s.Index = static_cast<int>(i);
            for (int k = 0; k < 2; ++k) {
                // Sockets stand 500 apart, and the return sits 200 beside and 100 above the supply
                // in y. Socket 1 thus has its supply at (1500, 1500) ending at y 3125 and its
                // return at (1700, 1600) ending at y 3225.
                const AcGePoint3d top(1000.0 + 500.0 * static_cast<double>(i) + 200.0 * k, 1500.0 + 100.0 * k, 0.0);
                s.Branches[k].BranchLine = tLineSeg(top, top + AcGeVector3d(0.0, 1625.0, 0.0));
            }
        }
        riser.Kind = SG::tSymbolEntity::eStrang;
        // Storey 1 on riser 0, so the entity falls into the range of the second socket.
        riser.Strang = drawing->GetStoreyStrang(1, 0);
    }

    SG::tSymbol manifold;
    SG::tSymbol generator;
    CSgManifoldHeating data;
    SG::tSymbolEntity riser;
};

} // namespace

TEST_F(ManifoldConnectTest, ARiserTakesItsGroupsBranchOnceWithTheHeaderFromTheSocketBefore)
{
    ASSERT_NE(riser.Strang, nullptr);
    ASSERT_EQ(riser.GetStrangPos().Strang, 0);
    // The start lies at x 1800, off the branch at 1500, so the test can tell a moved end from one
    // that was already in place.
    tLineSeg chainLine(AcGePoint3d(1800.0, 3125.0, 0.0), AcGePoint3d(2600.0, 3125.0, 0.0));
    ASSERT_TRUE(data.ConnectChainEntity(1, manifold, riser, chainLine, 0));
    EXPECT_NEAR(chainLine.start.x, 1500.0, 1e-9) << "the chain line's end moves onto the branch";
    EXPECT_NEAR(chainLine.end.x, 2600.0, 1e-9);
    const CSgManifoldSocketHeating::tBranch& branch = data.Sockets[1]->Branches[0];
    EXPECT_EQ(data.Sockets[1]->LastRun, 0);
    // A non-null id shows that the header piece exists as a drawing entity and was not merely
    // calculated.
    EXPECT_FALSE(branch.HeaderLine.id.isNull());
    EXPECT_TRUE(branch.HeaderLine.start.isEqualTo(AcGePoint3d(1000.0, 1500.0, 0.0)));
    EXPECT_TRUE(branch.HeaderLine.end.isEqualTo(AcGePoint3d(1500.0, 1500.0, 0.0)));
    const auto refs = ModelSpaceReferences(db.get());
    EXPECT_EQ(refs.size(), 1u) << "the top shut-off; nothing else without valve or pump on the supply";
    // The line count is kept from after the first call, so that the second call can be compared
    // with it without fixing how many lines a branch takes.
    const size_t lines = ModelSpaceLines(db.get()).size();

    // A second chain of the group reaching the socket changes nothing.
    tLineSeg second(AcGePoint3d(1800.0, 3125.0, 0.0), AcGePoint3d(2900.0, 3125.0, 0.0));
    // The second line still has its start moved to x 1500, so the adjustment of the line happens
    // even when the branch is already drawn.
    ASSERT_TRUE(data.ConnectChainEntity(1, manifold, riser, second, 0));
    EXPECT_NEAR(second.start.x, 1500.0, 1e-9);
    EXPECT_EQ(ModelSpaceReferences(db.get()).size(), refs.size());
    EXPECT_EQ(ModelSpaceLines(db.get()).size(), lines);
}

TEST_F(ManifoldConnectTest, TheReturnRunsOnItsOwnBranchBeside200)
{
    // The line runs towards the manifold here, so its end is the one to be shifted, and the last
    // argument is 1 instead of 0. LastRun holds that same value afterwards.
    tLineSeg chainLine(AcGePoint3d(2600.0, 3100.0, 0.0), AcGePoint3d(1800.0, 3100.0, 0.0));
    ASSERT_TRUE(data.ConnectChainEntity(2, manifold, riser, chainLine, 1));
    EXPECT_NEAR(chainLine.end.x, 1700.0, 1e-9);
    EXPECT_EQ(data.Sockets[1]->LastRun, 1);
    const CSgManifoldSocketHeating::tBranch& branch = data.Sockets[1]->Branches[1];
    // The return header starts at the previous socket's return branch: 1000 + 200 in x and 1500 +
    // 100 in y.
    EXPECT_TRUE(branch.HeaderLine.start.isEqualTo(AcGePoint3d(1200.0, 1600.0, 0.0)));
    EXPECT_TRUE(data.Sockets[1]->Branches[0].HeaderLine.id.isNull()) << "the supply is not touched";
}

TEST_F(ManifoldConnectTest, ARiserWithoutSocketASymbolWithoutConnectionAndAnEmptyEntityAreRefused)
{
    tLineSeg chainLine(AcGePoint3d(1800.0, 3125.0, 0.0), AcGePoint3d(2600.0, 3125.0, 0.0));
    // The group now covers riser 5 alone, so the search for riser 0 finds no socket although the
    // group's socket still exists.
    data.Sockets[1]->StrangGroup.From = data.Sockets[1]->StrangGroup.To = 5;
    EXPECT_FALSE(data.ConnectChainEntity(1, manifold, riser, chainLine, 0)) << "no socket for the riser";
    SG::tSymbolEntity source;
    source.Kind = SG::tSymbolEntity::eSymbol;
    source.Symbol = &generator;
    // The generator does have a socket, the first one, so this refusal comes from a later step
    // than the one before: no connection point was added to the symbol.
    EXPECT_FALSE(data.ConnectChainEntity(1, manifold, source, chainLine, 0)) << "the generator has no connection";
    SG::tSymbol stranger;
    stranger.SetBlockName(CString(u"X_WP_V"));
    source.Symbol = &stranger;
    EXPECT_FALSE(data.ConnectChainEntity(1, manifold, source, chainLine, 0)) << "no socket for the symbol";
    EXPECT_FALSE(data.ConnectChainEntity(1, manifold, SG::tSymbolEntity(), chainLine, 0));
    // The same line went through all the refused calls, so one comparison at the end proves that
    // none of them shifted it. The empty model space likewise shows that nothing was drawn before
    // a refusal.
    EXPECT_TRUE(chainLine.start.isEqualTo(AcGePoint3d(1800.0, 3125.0, 0.0))) << "the line is left as it was";
    EXPECT_TRUE(ModelSpaceIds(db.get()).empty());
}

// The tank's pipe ends 50 beside its connection on the far side from the
// manifold, rises to the connection's height and turns onto it; its branch
// then gets the tank's hydraulic group (no valve, supply pump by default).
TEST_F(ManifoldConnectTest, AHotWaterTankIsJoinedBesideItsConnectionAndGetsItsHydraulicGroup)
{
    SG::tSymbol tank;
    tank.SetBlockName(CString(u"X_TE_SIB_V"));
    SgDraw::SetInsertPoint(tank, AcGePoint3d(300.0, 2500.0, 0.0));
    ConnTypes::tAttrData point;
    point.Medium = 1;
    point.Position = AcGePoint3d(400.0, 2800.0, 0.0);
    // The connection point must exist before the call, since a symbol without one is refused. The
    // returned pointer is kept to see its Connected mark change.
    SG::tAttrConn* conn = tank.GetOrCreateAttrConns().Add(point);
    CSgManifoldSocketHeating* socket = data.AddSocket(TRUE);
    socket->Symbol = &tank;
    socket->Index = 2;
    // The third socket at x 2000 follows the 500 spacing, and its drop of 1550 puts the branch end
    // at y 3050, the height of the chain line below.
    socket->Branches[0].BranchLine =
        tLineSeg(AcGePoint3d(2000.0, 1500.0, 0.0), AcGePoint3d(2000.0, 1500.0 + 1550.0, 0.0));
    SG::tSymbolEntity entity;
    entity.Kind = SG::tSymbolEntity::eSymbol;
    entity.Symbol = &tank;

    tLineSeg chainLine(AcGePoint3d(2100.0, 3050.0, 0.0), AcGePoint3d(300.0, 3050.0, 0.0));
    ASSERT_TRUE(data.ConnectChainEntity(1, manifold, entity, chainLine, 0));
    EXPECT_TRUE(chainLine.start.isEqualTo(AcGePoint3d(2000.0, 3050.0, 0.0)));
    // The end moves from x 300 to 450, which is the connection's x of 400 plus 50. From there the
    // pipe goes to y 2800 and then across to x 400.
    EXPECT_TRUE(chainLine.end.isEqualTo(AcGePoint3d(450.0, 3050.0, 0.0)));
    EXPECT_EQ(conn->Connected, 1);
    bool rise = false, across = false;
    for (const tLineSeg& l : ModelSpaceLines(db.get())) {
        rise = rise || (l.start.isEqualTo(AcGePoint3d(450.0, 3050.0, 0.0)) && l.end.isEqualTo(AcGePoint3d(450.0, 2800.0, 0.0)));
        across = across || (l.start.isEqualTo(AcGePoint3d(450.0, 2800.0, 0.0)) && l.end.isEqualTo(point.Position));
    }
    EXPECT_TRUE(rise);
    EXPECT_TRUE(across);
    std::vector<CString> names;
    for (const auto& [name, at] : ModelSpaceReferences(db.get())) names.push_back(name);
    // Sorting makes the comparison independent of the order in which the blocks were inserted.
    // H_701 is listed twice because duplicates count.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<CString>{CString(u"H_701"), CString(u"H_701"), CString(u"H_731"), CString(u"H_PUMP2")}));
    // The header from the source's socket (the group before is inactive).
    const tLineSeg& header = data.Sockets[0]->Branches[0].HeaderLine;
    EXPECT_TRUE(header.start.isEqualTo(AcGePoint3d(1000.0, 1500.0, 0.0)));
    EXPECT_TRUE(header.end.isEqualTo(AcGePoint3d(2000.0, 1500.0, 0.0)));
}

// The heat source's chain line runs from its socket's branch to the
// source's connection; the source's own connection line is drawn on to the
// chain line's end; the branch line is drawn and keeps the chain line as
// its header line.
TEST_F(ManifoldConnectTest, AHeatSourceIsJoinedAtItsConnectionAndItsOwnLineReachesTheChainLine)
{
    ConnTypes::tAttrData point;
    point.Medium = 1;
    point.Position = AcGePoint3d(400.0, 3000.0, 0.0);
    SG::tAttrConn* conn = generator.GetOrCreateAttrConns().Add(point);
    SgDraw::tHeaterConn* heater = generator.GetOrCreateHeaterConn();
    const int slot = SgDraw::tHeaterConn::GetSlot(1);
    // The slot is used as an array index below, so a medium without a slot has to stop the test
    // here.
    ASSERT_GE(slot, 0);
    tLineSeg own(AcGePoint3d(400.0, 3000.0, 0.0), AcGePoint3d(400.0, 2600.0, 0.0));
    heater->Lines[slot] = own.Draw(256, AcDb::kLnWtByLayer, AcDbObjectId::kNull);
    // The stored point equals the start of the source's own line, which marks the end that has to
    // follow the chain line.
    heater->Points[slot] = point.Position;
    SG::tSymbolEntity entity;
    entity.Kind = SG::tSymbolEntity::eSymbol;
    entity.Symbol = &generator;

    tLineSeg chainLine(AcGePoint3d(1100.0, 3125.0, 0.0), AcGePoint3d(300.0, 3125.0, 0.0));
    ASSERT_TRUE(data.ConnectChainEntity(1, manifold, entity, chainLine, 0));
    EXPECT_TRUE(chainLine.start.isEqualTo(AcGePoint3d(1000.0, 3125.0, 0.0)));
    EXPECT_TRUE(chainLine.end.isEqualTo(AcGePoint3d(400.0, 3125.0, 0.0)));
    EXPECT_EQ(conn->Connected, 1);
    // The line is read again from the drawing by its id, so the checks see the stored entity and
    // not the local copy from before the call. Its start went from y 3000 to 3125.
    ASSERT_TRUE(own.Read(heater->Lines[slot]));
    EXPECT_TRUE(own.start.isEqualTo(AcGePoint3d(400.0, 3125.0, 0.0))) << "the end at the connection moves";
    EXPECT_TRUE(own.end.isEqualTo(AcGePoint3d(400.0, 2600.0, 0.0)));
    const CSgManifoldSocketHeating::tBranch& branch = data.Sockets[0]->Branches[0];
    EXPECT_FALSE(branch.BranchLine.id.isNull()) << "the branch line is drawn";
    EXPECT_TRUE(branch.HeaderLine.start.isEqualTo(chainLine.start));
    EXPECT_TRUE(branch.HeaderLine.end.isEqualTo(chainLine.end));
    // The source's socket is the first: no header piece before it.
    int headers = 0;
    // A header piece of the supply would lie with both ends at y 1500, the start height of the
    // supply branches. The branch line has just one end there and is not counted.
    for (const tLineSeg& l : ModelSpaceLines(db.get()))
        if (std::abs(l.start.y - 1500.0) < 1e-9 && std::abs(l.end.y - 1500.0) < 1e-9) ++headers;
    EXPECT_EQ(headers, 0);
}

// A gas heater takes a stub of 150 to the left (supply) or right (return)
// from its connection and a drop to the chain; its branch line ends at the
// chain line.
TEST_F(ManifoldConnectTest, AGasHeaterIsJoinedByAStubAndADropAndItsBranchEndsAtTheChainLine)
{
    for (int medium : {1, 2}) {
        SG::tSymbol heater;
        heater.SetBlockName(CString(u"X_UWH_V"));
        ConnTypes::tAttrData point;
        point.Medium = static_cast<ConnTypes::EPipeType>(medium);
        point.Position = AcGePoint3d(500.0, 2900.0, 0.0);
        SG::tAttrConn* conn = heater.GetOrCreateAttrConns().Add(point);
        // The socket points at a symbol that lives for one pass of the loop, so each pass has to
        // set it anew.
        data.Sockets[0]->Symbol = &heater;
        SG::tSymbolEntity entity;
        entity.Kind = SG::tSymbolEntity::eSymbol;
        entity.Symbol = &heater;
        const int k = medium - 1;
        // The connection is at x 500, so the stub ends at 500 - 150 = 350 for the supply and at
        // 500 + 150 = 650 for the return.
        const double stubX = medium == 1 ? 350.0 : 650.0;
        // The chain line lies at the end height of the matching branch: 3125 for the supply and
        // 3225 for the return.
        const double level = 3125.0 + 100.0 * k;
        tLineSeg chainLine(AcGePoint3d(1300.0, level, 0.0), AcGePoint3d(500.0, level, 0.0));
        ASSERT_TRUE(data.ConnectChainEntity(medium, manifold, entity, chainLine, 0)) << medium;
        const double branchX = data.Sockets[0]->Branches[k].BranchLine.start.x;
        EXPECT_TRUE(chainLine.start.isEqualTo(AcGePoint3d(branchX, level, 0.0))) << medium;
        EXPECT_TRUE(chainLine.end.isEqualTo(AcGePoint3d(stubX, level, 0.0))) << medium;
        EXPECT_EQ(conn->Connected, 1) << medium;
        bool stub = false, drop = false;
        // Lines from the first pass are still in model space during the second. The different stub
        // x keeps them from satisfying the second pass's checks.
        for (const tLineSeg& l : ModelSpaceLines(db.get())) {
            stub = stub || (l.start.isEqualTo(point.Position) && l.end.isEqualTo(AcGePoint3d(stubX, 2900.0, 0.0)));
            drop = drop || (l.start.isEqualTo(AcGePoint3d(stubX, 2900.0, 0.0)) && l.end.isEqualTo(AcGePoint3d(stubX, level, 0.0)));
        }
        EXPECT_TRUE(stub) << medium;
        EXPECT_TRUE(drop) << medium;
        const CSgManifoldSocketHeating::tBranch& branch = data.Sockets[0]->Branches[k];
        EXPECT_NEAR(branch.BranchLine.end.y, level, 1e-9) << medium;
        EXPECT_FALSE(branch.BranchLine.id.isNull()) << medium;
    }
    // The last heater is gone after the loop, so the socket is pointed back at a symbol that lives
    // as long as the fixture.
    data.Sockets[0]->Symbol = &generator;
}

// The chain drawing hands a link at the heating main manifold to the
// manifold's draw data: the entity at the link's other end is connected.
TEST_F(ManifoldConnectTest, TheChainDrawingHandsALinkAtTheManifoldToItsDrawData)
{
    CSgManifoldHeating* own = manifold.GetManifoldHeating(TRUE);
    ASSERT_NE(own, nullptr);
    own->Drawing = data.Drawing;
    // The chain drawing takes the sockets from the manifold symbol's own data, so they are moved
    // there. From here on the sockets belong to own and data must not be used for them.
    own->Sockets = std::move(data.Sockets);
    manifold.SetBlockName(CString(u"H_MainManifold"));
    CSgDrawing& base = *drawing;

    SG::tSymbolChain down(1);
    down.AddSymbol(&manifold);
    down.Entities.Add(riser);
    tLineSeg seg(AcGePoint3d(900.0, 3125.0, 0.0), AcGePoint3d(2600.0, 3125.0, 0.0));
    // The third argument is the manifold's place in the chain and the last one tells which end of
    // the link it holds. With 0 and 0 the riser to connect is the next entity, at place 1.
    ASSERT_TRUE(base.DrawMainManifold(down, manifold, 0, seg, 0));
    EXPECT_NEAR(seg.start.x, 1500.0, 1e-9) << "the manifold at the link's start";
    // Place 1 with the manifold at the start would need an entity at place 2, which the chain does
    // not have.
    EXPECT_FALSE(base.DrawMainManifold(down, manifold, 1, seg, 0)) << "no entity behind the last";

    SG::tSymbolChain up(2);
    up.Entities.Add(riser);
    up.AddSymbol(&manifold);
    tLineSeg back(AcGePoint3d(2600.0, 3100.0, 0.0), AcGePoint3d(900.0, 3100.0, 0.0));
    // With the manifold at the link's end the riser is the entity before it, at place 0. The
    // line's end goes from x 900 to the return branch at 1700.
    ASSERT_TRUE(base.DrawMainManifold(up, manifold, 1, back, 1));
    EXPECT_NEAR(back.end.x, 1700.0, 1e-9) << "the manifold at the link's end, on the return branch";
}

// Turned round on purpose: the heating main manifold's two-symbol chain
// left its symbol without draw data; now it makes the data and still
// answers FALSE, as the manifold draws those pipes itself.
TEST_F(ManifoldConnectTest, ATwoSymbolChainFromTheManifoldMakesItsDrawDataAndDrawsNothing)
{
    SG::tSymbol fresh;
    fresh.SetBlockName(CString(u"H_MainManifold"));
    SG::tSymbolChain chain(1);
    chain.AddSymbol(&fresh);
    chain.AddSymbol(&generator);
    EXPECT_FALSE(drawing->DrawMainManifoldChain(chain, fresh));
    // The data is asked for with FALSE, so that the check itself does not create what it is
    // looking for.
    EXPECT_NE(fresh.GetManifoldHeating(FALSE), nullptr);
    EXPECT_TRUE(ModelSpaceIds(db.get()).empty());
}
