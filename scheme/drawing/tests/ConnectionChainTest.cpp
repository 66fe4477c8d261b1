// Chains drawn into a fresh drawing: the pipe between two risers, consumer
// stubs to the chain line, waste-water bends, T-piece stubs, outlet
// manifolds, the list pass's handling of a failing chain, and the chain
// kinds that come later answering failure without drawing.
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/ConnectionModelSpace.h"
#include "scheme/drawing/tests/ConnectionTestDrawing.h"
#include "scheme/drawing/tests/ChainDrawingFixture.h"
#include "scheme/model/module/DataFolders.h"

#include "platform/arx/AcDbBlockReference.h"

#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <deque>
#include <vector>


// The chain is built for medium 1 without a Level of its own, so DrawSymbolChain has to work the
// level out: 1650 for the floor less 25 gives 1625. Strang(0) and Strang(1) stand at x 3000 and
// 5000, which fixes both ends of the expected pipe.
TEST_F(ChainDrawingTest, TwoRiserEntriesDrawOnePipeBetweenTheRisersAtTheChainLevel)
{
    SG::tSymbolChain chain(1);
    AddStrang(chain, Strang(0));
    AddStrang(chain, Strang(1));
    drawing.DrawSymbolChain(chain);
    // Pipe position (0, 0): the floor level less 25.
    EXPECT_TRUE(HasLine(AcGePoint3d(3000, 1625, 0), AcGePoint3d(5000, 1625, 0)));
    // The count shows that the risers' own vertical runs are not drawn along with the chain. Those
    // lines belong to a separate riser pass, which works from the levels checked below.
    EXPECT_EQ(Lines().size(), 1u);
    // Both risers carry the level now.
    for (int r = 0; r < 2; ++r) {
        // GetPipe takes the medium, not an index into the runs. The riser pass draws a run between
        // the levels entered here, so a chain that left its level out would leave the riser
        // without reach to the branch.
        const std::vector<double>& levels = drawing.GetStrangGeometry(r).GetPipe(1).Levels;
        // Exactly one entry is required before element 0 is read. A chain that entered its level
        // twice would fail here as well.
        ASSERT_EQ(levels.size(), 1u) << r;
        EXPECT_DOUBLE_EQ(levels[0], 1625.0);
    }
}

// The connection point is the insertion point plus the offset in the block: (3800, 2400) plus
// (-40, -100) gives (3760, 2300). The stub drops from there to the chain level 1625, and the
// horizontal pipe from the riser at 3000 ends at the stub's x 3760, not at the symbol's 3800.
TEST_F(ChainDrawingTest, AConsumerIsJoinedByAVerticalStubFromItsConnectionToTheChainLine)
{
    SG::tSymbol& consumer = Place(0, 1, u"H_TEST", {{u"VL", AcGePoint3d(-40, -100, 0)}}, AcGePoint3d(3800, 2400, 0));
    SG::tSymbolChain chain(1);
    AddStrang(chain, Strang(0));
    AddSymbol(chain, consumer);
    drawing.DrawSymbolChain(chain);
    EXPECT_TRUE(HasLine(AcGePoint3d(3760, 2300, 0), AcGePoint3d(3760, 1625, 0)));
    EXPECT_TRUE(HasLine(AcGePoint3d(3000, 1625, 0), AcGePoint3d(3760, 1625, 0)));
    // The riser knows the line that leaves it on the consumer's side.
    tLineSeg branch;
    // The third index is the side of the riser, 0 for left and 1 for right, and the last one the
    // slot on that side. The consumer stands to the right, so side 1 holds the line and side 0 has
    // to stay null.
    ASSERT_TRUE(branch.Read(drawing.GetRiserBranchLine(0, 0, 1, 0)));
    EXPECT_TRUE(Joins(branch, AcGePoint3d(3000, 1625, 0), AcGePoint3d(3760, 1625, 0)));
    EXPECT_TRUE(drawing.GetRiserBranchLine(0, 0, 0, 0).isNull());
    // Find is called with FALSE, so the entry must already be there from the chain's own pre-pass.
    // Connected goes to 1 once a stub has really been drawn; a call that just locates the point
    // leaves it at 0, as the next test shows.
    const SG::tAttrConn* c = consumer.GetAttrConns()->Find(1, FALSE);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Connected, 1);
}

// ConnectSymbolToChain is called directly here, so the test must do what DrawSymbolChain otherwise
// does first: run PrepareChainConnections to fill the symbol's connections, then set both
// CurrentMedium entries. The last argument TRUE asks for the x where the stub would meet the
// chain, without drawing it.
TEST_F(ChainDrawingTest, AStubAlreadyDrawnVerticallyIsKeptAndLocateOnlyDrawsNothing)
{
    SG::tSymbol& consumer = Place(0, 1, u"H_TEST", {{u"VL", AcGePoint3d(0, -100, 0)}}, AcGePoint3d(3800, 2400, 0));
    SG::tSymbolChain chain(1);
    AddSymbol(chain, consumer);
    drawing.PrepareChainConnections(chain, FALSE);
    auto& st = drawing.State();
    st.CurrentMedium[0] = st.CurrentMedium[1] = 1;

    double x = 0.0;
    ASSERT_TRUE(drawing.ConnectSymbolToChain(consumer, AcGePoint3d(3500, 1625, 0), x, TRUE));
    EXPECT_DOUBLE_EQ(x, 3800.0);
    EXPECT_TRUE(Lines().empty());
    // Locating must leave the connection open. If it were marked as connected here, the state
    // would claim a stub that is not in the drawing.
    EXPECT_EQ(consumer.GetAttrConns()->Find(1, FALSE)->Connected, 0);

    // The same call with FALSE draws the one stub, from (3800, 2300) down to the chain point's
    // height 1625.
    ASSERT_TRUE(drawing.ConnectSymbolToChain(consumer, AcGePoint3d(3500, 1625, 0), x, FALSE));
    ASSERT_EQ(Lines().size(), 1u);
    // x is cleared so that the check after the next call proves the value was written again and is
    // not left over from the call before.
    x = 0.0;
    // The chain point now lies at 1000, lower than the foot of the stub at 1625. The vertical stub
    // that starts at the connection still counts as the link, so x comes back as 3800 and no
    // second line is laid over the first.
    ASSERT_TRUE(drawing.ConnectSymbolToChain(consumer, AcGePoint3d(3500, 1000, 0), x, FALSE));
    EXPECT_DOUBLE_EQ(x, 3800.0);
    EXPECT_EQ(Lines().size(), 1u);   // kept, not drawn again
}

// The symbol has just a KW point while the chain's medium is 1. The pre-pass finds nothing to use
// for that medium, and ConnectSymbolToChain has to answer FALSE instead of falling back on a point
// of another medium.
TEST_F(ChainDrawingTest, WithoutAConnectionOfTheMediumNothingIsDrawn)
{
    SG::tSymbol& consumer = Place(0, 1, u"H_TEST", {{u"KW", AcGePoint3d(0, -100, 0)}}, AcGePoint3d(3800, 2400, 0));
    auto& st = drawing.State();
    st.CurrentMedium[0] = st.CurrentMedium[1] = 1;
    SG::tSymbolChain chain(1);
    AddSymbol(chain, consumer);
    drawing.PrepareChainConnections(chain, FALSE);
    double x = 0.0;
    EXPECT_FALSE(drawing.ConnectSymbolToChain(consumer, AcGePoint3d(3500, 1625, 0), x, FALSE));
    EXPECT_TRUE(Lines().empty());
}

// The stub is 1775 - 1625 = 150 high. Half of it, 75, stays vertical from 1775 to 1700, and the
// other half becomes a 45 degree bend that moves 75 towards the chain point, from x 3800 to 3725.
TEST_F(ChainDrawingTest, AShortWasteWaterStubBendsOverHalfItsLength)
{
    doc.filer.NetType = SG::eNetWasteWater;
    SG::tSymbol& consumer = Place(0, 1, u"S_TEST", {{u"SW", AcGePoint3d(0, 0, 0)}}, AcGePoint3d(3800, 1775, 0));
    auto& st = drawing.State();
    st.CurrentMedium[0] = st.CurrentMedium[1] = 128;
    SG::tSymbolChain chain(128);
    AddSymbol(chain, consumer);
    drawing.PrepareChainConnections(chain, FALSE);
    double x = 0.0;
    // 150 above the chain line, chain point to the left: a bend of 75.
    ASSERT_TRUE(drawing.ConnectSymbolToChain(consumer, AcGePoint3d(3500, 1625, 0), x, FALSE));
    // x is the foot of the bend and not the x of the connection. The chain line must be led to
    // 3725, or it would run past the point where the bend comes down.
    EXPECT_DOUBLE_EQ(x, 3725.0);
    EXPECT_TRUE(HasLine(AcGePoint3d(3800, 1700, 0), AcGePoint3d(3725, 1625, 0)));
    EXPECT_TRUE(HasLine(AcGePoint3d(3800, 1775, 0), AcGePoint3d(3800, 1700, 0)));
}

// The medium picks the place of the stub: 1, 2 and 32 stand at 0, 70 and 140 from the tee at 3500.
// Each stub is 70 high as well, from 1625 to 1695, so spacing and height are the same length.
TEST_F(ChainDrawingTest, TeeStubsOfTheThreeRunsStandOneStubLengthApart)
{
    auto& st = drawing.State();
    SG::tSymbol& tee = Place(0, 1, u"TPeace3", {}, AcGePoint3d(3500, 1625, 0), SG::eSymOther);
    const double expected[3] = {3500, 3570, 3640};
    const int media[3] = {1, 2, 32};
    for (int i = 0; i < 3; ++i) {
        st.CurrentMedium[0] = st.CurrentMedium[1] = media[i];
        // A fresh segment in each turn. DrawTeeStub moves its end to the stub's x, so a segment
        // used again would carry the shift of the run before into the next one.
        tLineSeg working(AcGePoint3d(3000, 1625, 0), AcGePoint3d(3500, 1625, 0));
        drawing.DrawTeeStub(tee, media[i], working, 1);
        EXPECT_DOUBLE_EQ(working.end.x, expected[i]) << media[i];
        EXPECT_TRUE(HasLine(AcGePoint3d(expected[i], 1625, 0), AcGePoint3d(expected[i], 1695, 0))) << media[i];
    }
    // A stub already drawn is not drawn again.
    tLineSeg again(AcGePoint3d(3000, 1625, 0), AcGePoint3d(3500, 1625, 0));
    drawing.DrawTeeStub(tee, 1, again, 1);
    EXPECT_EQ(Lines().size(), 3u);
}

// The first list holds a good chain, one without entries that throws an index error, and another
// good one. The error ends the list at that point: the pipe at 1625 stays, the one at 3000 is not
// reached, and the next list still gives its pipe at 3500.
TEST_F(ChainDrawingTest, AFailingChainEndsItsListAndTheNextListIsDrawn)
{
    auto& st = drawing.State();
    // Builds a new chain on each call, because the lists own their chains through unique_ptr and
    // two of them get a Level of their own. A Level that is set takes the place of the worked out
    // 1625, so the pipes can be told apart by height.
    auto pair = [&]() {
        auto chain = std::make_unique<SG::tSymbolChain>(1);
        AddStrang(*chain, Strang(0));
        AddStrang(*chain, Strang(1));
        return chain;
    };
    st.RunChains[0].push_back(pair());
    st.RunChains[0].push_back(std::make_unique<SG::tSymbolChain>(1));   // empty: an index error
    st.RunChains[0].push_back(pair());
    st.RunChains[0].back()->Level = 3000;                                  // would be drawn at 3000
    st.OtherChains.push_back(pair());
    st.OtherChains.back()->Level = 3500;

    EXPECT_NO_THROW(drawing.DrawAllChains());
    EXPECT_TRUE(HasLine(AcGePoint3d(3000, 1625, 0), AcGePoint3d(5000, 1625, 0)));
    EXPECT_FALSE(HasLine(AcGePoint3d(3000, 3000, 0), AcGePoint3d(5000, 3000, 0)));
    EXPECT_TRUE(HasLine(AcGePoint3d(3000, 3500, 0), AcGePoint3d(5000, 3500, 0)));
}

// Nothing is checked for lines until the very end, so the last expectation covers the direct calls
// too: neither the manifold calls nor the two-symbol calls may leave a line behind when they
// answer FALSE.
TEST_F(ChainDrawingTest, ChainKindsOfLaterDrawingsAnswerFailureAndDrawNothing)
{
    SG::tSymbol& manifold = Place(0, 0, u"H_Manifold", {}, AcGePoint3d(2500, 1700, 0), SG::eSymMainManifold);
    SG::tSymbol& other = Place(0, 1, u"H_Other", {}, AcGePoint3d(3500, 1700, 0));
    SG::tSymbolChain chain(1);
    AddSymbol(chain, manifold);
    AddSymbol(chain, other);
    // Start and end are the same point at the riser. A link begins as such an empty segment, and
    // the drawing methods move its end as they go.
    tLineSeg seg(AcGePoint3d(3000, 1625, 0), AcGePoint3d(3000, 1625, 0));
    // The main manifold hands over to the heating or the drinking-water
    // drawing, the pipe-run manifold to the drinking-water drawing (see
    // ManifoldConnectTest and ManifoldSanitaryTest, where these links are
    // drawn); this bare drawing of the heating net is neither.
    EXPECT_FALSE(drawing.DrawMainManifold(chain, manifold, 0, seg, 0));
    EXPECT_FALSE(drawing.DrawPipeRunManifold(chain, manifold, seg, 0));
    EXPECT_FALSE(drawing.DrawTwoSymbolChain(chain));

    SG::tSymbolChain reversed(1);
    AddSymbol(reversed, other);
    AddSymbol(reversed, manifold);
    EXPECT_FALSE(drawing.DrawTwoSymbolChain(reversed));   // a first symbol of another kind
    chain.Entities.RemoveAt(1);
    EXPECT_FALSE(drawing.DrawTwoSymbolChain(chain));      // not two entries

    // A general chain that reaches a main manifold ends there.
    SG::tSymbolChain general(1);
    AddStrang(general, Strang(0));
    AddSymbol(general, manifold);
    // The chain has the riser before the manifold, so there is a link to draw from the riser. As
    // the manifold's drawing fails, the chain ends without even the piece up to it.
    drawing.DrawSymbolChain(general);
    EXPECT_TRUE(Lines().empty());
}

// One symbol is reused for all cases, and just Type and LoopMode change. The five listed types
// have armatures on media 1 and 2 but not on 32, and the radiator shows that medium 1 alone is not
// enough.
TEST_F(ChainDrawingTest, ConsumerArmaturesAndLoopConnections)
{
    SG::tSymbol s;
    for (const auto type : {SG::eSymFHManifold, SG::eSymH1105, SG::eSymHeatExchanger, SG::eSymH11,
                            SG::eSymFreshWaterStation}) {
        s.Type = type;
        EXPECT_TRUE(drawing.HasConsumerArmatures(s, 1)) << type;
        EXPECT_TRUE(drawing.HasConsumerArmatures(s, 2)) << type;
        EXPECT_FALSE(drawing.HasConsumerArmatures(s, 32)) << type;
    }
    s.Type = SG::eSymRadiator;
    EXPECT_FALSE(drawing.HasConsumerArmatures(s, 1));
    EXPECT_FALSE(drawing.HasConsumerArmatures(s, 0));

    // LoopMode has one entry for each of two media: index 0 answers for medium 8 and index 1 for
    // 16. The value -1 means not set, in which case the last argument decides. 0 and 1 override
    // that argument, and medium 32 gives FALSE whatever the default is.
    s.LoopMode[0] = -1;
    s.LoopMode[1] = 0;
    EXPECT_TRUE(drawing.IsLoopConnected(s, 8, TRUE));    // unset: the default
    EXPECT_FALSE(drawing.IsLoopConnected(s, 8, FALSE));
    EXPECT_FALSE(drawing.IsLoopConnected(s, 16, TRUE));  // set: its own value
    s.LoopMode[1] = 1;
    EXPECT_TRUE(drawing.IsLoopConnected(s, 16, FALSE));
    EXPECT_FALSE(drawing.IsLoopConnected(s, 32, TRUE));  // only cold and hot water loop
}

// The block name carries the number of outlets, so the test reads the count from the name of the
// inserted block. Twenty consumers are capped at sixteen, giving VV_R16. With two consumers of
// which one is in series with its predecessor, one outlet is left and the block is VV_R01.
TEST_F(ChainDrawingTest, OutletManifoldsCountTheSeparatelyFedOutletsUpToSixteen)
{
    auto& st = drawing.State();
    // The folder does not exist, so InsertOutletManifold cannot load anything from disk and has to
    // use the blocks defined in the drawing on the next line.
    st.FittingsFolder = CString(u"/nonexistent/");
    for (const char16_t* name : {u"VV_R16", u"VV_R01", u"VV_L02"}) Block(name, {{u"KW", AcGePoint3d(0, 0, 0)}});
    SG::tSymbol& manifold = Place(0, 0, u"S_Manifold", {{u"KW", AcGePoint3d(0, 0, 0)}}, AcGePoint3d(2500, 2000, 0),
                                  SG::eSymStoreyManifold);
    // The addresses are kept while further symbols are placed, so Place must hand out references
    // that stay valid as the number of symbols grows.
    std::vector<SG::tSymbol*> consumers;
    for (int i = 0; i < 20; ++i)
        consumers.push_back(&Place(0, 0, u"S_Outlet", {}, AcGePoint3d(2400 - 50 * i, 2000, 0)));
    // The manifold's own connection for medium 8 is entered by hand, as PrepareChainConnections is
    // not run in this test. InsertOutletManifold places its block relative to this point.
    ConnTypes::tAttrData own;
    own.Medium = 8;
    own.Position = AcGePoint3d(2500, 2000, 0);
    manifold.GetOrCreateAttrConns().AddOrUpdate(own);
    auto sub = std::make_unique<SG::tSymbolChain>(8);
    AddSymbol(*sub, manifold);
    for (SG::tSymbol* c : consumers) AddSymbol(*sub, *c);
    // The consumers hang on the manifold's armature record for the medium, not on a chain handed
    // to InsertOutletManifold. The record takes over ownership by the move, so later changes have
    // to go through GetMedium(8, FALSE)->SubChain.
    manifold.GetOrCreateArmature()->GetMedium(8, TRUE)->SubChain = std::move(sub);

    // Goes from the reference to its block table record to get the name. If the reference cannot
    // be opened the name is empty, which fails the comparison instead of crashing. Both objects
    // have to be closed again, because an object left open for reading cannot be opened for
    // writing later.
    auto blockName = [](const AcDbObjectId& ref) {
        AcDbBlockReference* r = nullptr;
        CString name;
        if (acdbOpenObject(r, ref, AcDb::kForRead) != Acad::eOk) return name;
        AcDbBlockTableRecord* b = nullptr;
        if (acdbOpenObject(b, r->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
            const ACHAR* n = nullptr;
            b->getName(n);
            // getName hands out a pointer to text held by the record, so the text is copied before
            // the record is closed.
            name = n;
            b->close();
        }
        r->close();
        return name;
    };
    AcDbObjectId out;
    drawing.InsertOutletManifold(out, manifold, 8);
    EXPECT_EQ(blockName(out), u"VV_R16");

    // The first consumer in series with its predecessor: both share one outlet.
    SG::tSymbolChain& two = *manifold.GetArmature()->GetMedium(8, FALSE)->SubChain;
    // Three entries remain: the manifold at index 0 and two consumers at 1 and 2. The change is
    // made to the chain that the armature owns, so the next InsertOutletManifold call sees it.
    two.Entities.SetSize(3);
    two.Entities[1].Symbol->LoopMode[0] = 1;
    two.Entities[2].Symbol->LoopMode[0] = 0;
    drawing.InsertOutletManifold(out, manifold, 8);
    EXPECT_EQ(blockName(out), u"VV_R01");
    AcGePoint3d at;
    AcDbBlockReference* r = nullptr;
    ASSERT_EQ(acdbOpenObject(r, out, AcDb::kForRead), Acad::eOk);
    at = r->position();
    r->close();
    EXPECT_TRUE(at.isEqualTo(AcGePoint3d(2600, 1900, 0)));   // 100 beside and below the connection
}

namespace {

// The block names of model-space references, in drawing order.
std::vector<CString> ReferenceNames(AcDbDatabase* db)
{
    std::vector<CString> out;
    for (const auto& ref : ModelSpaceReferences(db)) out.push_back(ref.first);
    return out;
}

// Nothing is put between the data folder and the first part, so GetStandardDataFolder has to end
// with a separator. The result ends with one too, as symbol folders are joined with file names in
// the same way.
CString LibraryFolder(const char16_t* trade)
{
    return GetStandardDataFolder() + CString(u"Symbol Toolbars\\") + CString(trade) + CString(u"\\Symbols\\");
}

// Global because a Qt message handler is a plain function without a context argument. The list
// outlives a single test, so a test that uses it must clear it first.
QStringList g_warnings;
// The message type is ignored, so a message of any severity is collected. A test that expects one
// entry therefore also notices unrelated output from the code it runs.
void NoteWarning(QtMsgType, const QMessageLogContext&, const QString& text) { g_warnings << text; }

} // namespace

// The blocks come from the library folder, so this test depends on the installed symbol files.
// Init has to come before Draw, which places the parts one after another from the symbol's
// insertion point. Four parts need four lead lines: one from the symbol point to the first part
// and three between neighbours.
TEST_F(ChainDrawingTest, TheStandardHouseConnectionIsARowOfJoinedFittingsTowardsItsSide)
{
    doc.filer.NetType = SG::eNetDrinkingWater;
    drawing.State().SymbolFolder = LibraryFolder(u"Sanitaer");
    SG::tSymbol hc;
    hc.SetBlockName(u"HouseConnection");
    hc.RunTime.Pos.Set(0, 0, SG::eSideRight, 0);
    SgDraw::SetInsertPoint(hc, AcGePoint3d(1000, 1000, 0));
    CSgHouseConnection* data = hc.GetOrCreateHouseConnection();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->Init(&drawing, hc, nullptr));
    ASSERT_TRUE(data->Draw(hc, FALSE));

    const std::vector<CString> names = ReferenceNames(db.get());
    const std::vector<CString> expected = {u"S_VALVE", u"S_FILTER", u"S_NONRETURN_VALVE_COMB", u"S_HWZ_R"};
    EXPECT_EQ(names, expected);
    // Four lead lines: symbol point to the valve, then outlet to inlet.
    const std::vector<tLineSeg> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].start.isEqualTo(AcGePoint3d(1000, 1000, 0)));
    for (const tLineSeg& l : lines) {
        // With y fixed at 1000 and every end to the right of its start, the row is level and runs
        // away from the symbol point on the right side. A part inserted the wrong way round would
        // turn one of these lines back.
        EXPECT_DOUBLE_EQ(l.start.y, 1000.0);
        EXPECT_DOUBLE_EQ(l.end.y, 1000.0);
        EXPECT_GT(l.end.x, l.start.x);   // towards positive x
    }
    ASSERT_EQ(data->Parts.size(), 4u);
    // The symbol as a whole is represented by the last part of the row. Code that later asks for
    // the symbol's drawn entity gets that block, not the valve at the beginning.
    EXPECT_EQ(SgDraw::DrawnEntity(hc), data->Parts.back()->GetMedium(8, FALSE)->Block);

    // A symbol with another block name still passes Init, but Draw answers FALSE for it. The
    // reference count stays at the four of the row above, so nothing was inserted before it gave
    // up.
    SG::tSymbol other;
    other.SetBlockName(u"S_461");
    other.RunTime.Pos.Set(0, 0, SG::eSideLeft, 1);
    CSgHouseConnection* plain = other.GetOrCreateHouseConnection();
    ASSERT_TRUE(plain->Init(&drawing, other, nullptr));
    EXPECT_FALSE(plain->Draw(other, FALSE));
    EXPECT_EQ(ReferenceNames(db.get()).size(), 4u);
}

// DrawStrangValves takes the index of a run list in RunChains and handles the chains in it, while
// DrawStrangValvesOfChain takes a single chain. The settings of the riser in the document, not the
// chain, decide whether a valve is drawn, so the same chain gives nothing first and one valve
// after the switch is set.
TEST_F(ChainDrawingTest, RiserValvesAreCutIntoTheRiserLineAsTheNetAsks)
{
    doc.filer.NetType = SG::eNetDrinkingWater;
    auto& st = drawing.State();
    st.SymbolFolder = LibraryFolder(u"Sanitaer");
    // The order of the media is filled by hand, because the valves look up their medium in it.
    // Emptying it further down is what makes the circulation valve fail.
    st.MediumOrder.RemoveAll();
    st.MediumOrder.Add(16);
    st.MediumOrder.Add(32);
    st.MediumOrder.Add(8);
    SG::tStrangPipe& run = drawing.GetStrangGeometry(0).GetPipe(8);
    run.Medium = 8;
    run.Segments.RemoveAll();
    run.Segments.Add(tLineSeg(AcGePoint3d(3000, 1500, 0), AcGePoint3d(3000, 4050, 0)));
    // The riser line must be in the drawing before a valve is asked for, since the valve is cut
    // into an existing line. One line turns into two, which is what the counts before and after
    // check.
    ASSERT_FALSE(run.Segments[0].Draw(256, AcDb::kLnWtByLayer, AcDbObjectId::kNull).isNull());

    auto chain = std::make_unique<SG::tSymbolChain>(8);
    chain->Supply = 1;
    chain->Level = 1500;
    AddStrang(*chain, Strang(0));
    st.RunChains[0].push_back(std::move(chain));

    doc.zeq.Strangs[0].TW.Valves[0] = 0;   // switched off: nothing
    drawing.DrawStrangValves(0);
    EXPECT_TRUE(ReferenceNames(db.get()).empty());
    EXPECT_EQ(Lines().size(), 1u);

    doc.zeq.Strangs[0].TW.Valves[0] = 1;
    drawing.DrawStrangValves(0);
    EXPECT_EQ(ReferenceNames(db.get()), std::vector<CString>{CString(u"S_VALVE")});
    EXPECT_EQ(Lines().size(), 2u);   // the riser line split at the valve

    // A failure inside the valves of a list (here a medium order without the
    // entry the circulation valve asks for) is reported, not thrown.
    auto circulation = std::make_unique<SG::tSymbolChain>(32);
    circulation->Supply = 1;
    AddStrang(*circulation, Strang(0));
    st.RunChains[2].push_back(std::move(circulation));
    // Chains stay in their lists, but the lookup for medium 32 now finds no entry. The error has
    // to be caught inside DrawStrangValves, so that a failing valve does not stop the rest of the
    // drawing.
    st.MediumOrder.RemoveAll();
    EXPECT_NO_THROW(drawing.DrawStrangValves(2));

    // Gas with no cut-off valve type draws nothing.
    doc.filer.NetType = SG::eNetGas;
    SG::tSymbolChain gas(8192);
    gas.Supply = 1;
    AddStrang(gas, Strang(1));
    drawing.DrawStrangValvesOfChain(gas);
    // Still the single S_VALVE from the drinking-water riser: neither the failed circulation valve
    // nor the gas riser has added a block.
    EXPECT_EQ(ReferenceNames(db.get()).size(), 1u);
}

// The offset is 53 + 117.1875 / 2 = 111.59375. For a branch at 2000 on a run from 1500 to 4050
// there is room above, so the valve stands at 2111.59375. At 4000 just 50 are left above the
// branch, so it goes below, to 3888.40625.
TEST_F(ChainDrawingTest, ARiserValveSitsAboveItsBranchWhereTheRiserGoesOnElseBelowIt)
{
    doc.filer.NetType = SG::eNetDrinkingWater;
    auto& st = drawing.State();
    st.SymbolFolder = LibraryFolder(u"Sanitaer");
    st.MediumOrder.RemoveAll();
    st.MediumOrder.Add(8);
    doc.zeq.Strangs[0].TW.Valves[0] = 1;
    // Half the valve's length, 25 × 6.25 × 0.75, beside the branch beyond 53.
    const double offset = 53 + 25 * 6.25 * 0.75 / 2;
    struct Case {
        const char* what;
        double level;   // the branch
        double valve;   // where the valve stands
    };
    for (const Case& c : {Case{"riser above the branch", 2000, 2000 + offset}, Case{"branch at the riser's top", 4000, 4000 - offset}}) {
        // The run is rebuilt for each case, because the valve of the case before has cut it and
        // entered levels. Without the reset the second case would start from a riser that is
        // already split.
        SG::tStrangPipe& run = drawing.GetStrangGeometry(0).GetPipe(8);
        run.Medium = 8;
        run.Segments.RemoveAll();
        run.Levels.clear();
        run.Segments.Add(tLineSeg(AcGePoint3d(3000, 1500, 0), AcGePoint3d(3000, 4050, 0)));
        ASSERT_FALSE(run.Segments[0].Draw(256, AcDb::kLnWtByLayer, AcDbObjectId::kNull).isNull());
        SG::tSymbolChain chain(8);
        chain.Supply = 1;
        chain.Level = c.level;
        AddStrang(chain, Strang(0));
        // Blocks of the earlier case stay in the drawing, so the test counts the growth by one and
        // looks at the last reference, which is the newest in drawing order.
        const size_t before = ModelSpaceReferences(db.get()).size();
        drawing.DrawStrangValvesOfChain(chain);
        const auto refs = ModelSpaceReferences(db.get());
        ASSERT_EQ(refs.size(), before + 1) << c.what;
        EXPECT_EQ(refs.back().first, CString(u"S_VALVE")) << c.what;
        EXPECT_NEAR(refs.back().second.x, 3000, 1e-6) << c.what;
        EXPECT_NEAR(refs.back().second.y, c.valve, 1e-6) << c.what;
    }
}

// The unnamed chain turns a line that points downwards by swapping its ends, while the chain named
// Kellerverteiler leaves it as it is. A line that already runs upwards is not touched in either
// case.
TEST_F(ChainDrawingTest, TheLinesAtARisersBranchRunUpwardsButInTheBasementManifoldsChain)
{
    // Lines that met the riser at its branch, stored per side and slot,
    // one pointing downwards on each side.
    auto& st = drawing.State();
    auto line = [](const AcGePoint3d& a, const AcGePoint3d& b) {
        tLineSeg s(a, b);
        return s.Draw(256, AcDb::kLnWtByLayer, AcDbObjectId::kNull);
    };
    for (const char* name : {"", "Kellerverteiler"}) {
        const AcDbObjectId left = line(AcGePoint3d(2900, 2400, 0), AcGePoint3d(2900, 2000, 0));
        const AcDbObjectId right = line(AcGePoint3d(3100, 2400, 0), AcGePoint3d(3100, 2000, 0));
        const AcDbObjectId upwards = line(AcGePoint3d(3200, 2000, 0), AcGePoint3d(3200, 2400, 0));
        // The map holds the two slots of a side together under one key, and new lines replace
        // those of the round before. The left side has a null id in its second slot, so the pass
        // must cope with a slot that no line was stored in.
        st.RiserBranchLines[{0, 0, 0, 0}] = {left, AcDbObjectId()};
        st.RiserBranchLines[{0, 0, 1, 0}] = {upwards, right};
        SG::tSymbolChain chain(1);
        chain.Supply = 1;
        chain.SetName(CString(name));
        AddStrang(chain, Strang(0));
        drawing.DrawStrangValvesOfChain(chain);   // heating without valve type: no valve
        const bool turned = CString(name).IsEmpty();
        for (const AcDbObjectId& id : {left, right}) {
            // The line is read again from the drawing by its id, so the check sees the stored
            // entity and not the segment it was drawn from. The id has to survive the turning.
            tLineSeg s;
            ASSERT_TRUE(s.Read(id));
            EXPECT_EQ(s.start.y < s.end.y, turned) << name;
            // Lowest and highest y are unchanged in both rounds, so turning means exchanging the
            // ends and not moving or shortening the line.
            EXPECT_DOUBLE_EQ(std::min(s.start.y, s.end.y), 2000.0);
            EXPECT_DOUBLE_EQ(std::max(s.start.y, s.end.y), 2400.0);
        }
        tLineSeg up;
        ASSERT_TRUE(up.Read(upwards));
        EXPECT_TRUE(up.start.isEqualTo(AcGePoint3d(3200, 2000, 0))) << name;
    }
    EXPECT_TRUE(ReferenceNames(db.get()).empty());
}

// The same block H_701 is drawn in two ways. In the riser it stands upright, turned by a quarter
// circle, at 0.75 of the symbol scale; on a branch it lies level at 0.4. Both factors are
// multiplied by SymbolFactorScale, so the expectation follows the scale set in the state.
TEST_F(ChainDrawingTest, AHeatingRiserValveStandsOnTheRiserAndAValveOnTheBranchIsDrawnSmaller)
{
    auto& st = drawing.State();
    st.SymbolFolder = LibraryFolder(u"Heizung");
    SG::tStrangPipe& run = drawing.GetStrangGeometry(0).GetPipe(1);
    ASSERT_FALSE(run.Segments[0].Draw(256, AcDb::kLnWtByLayer, AcDbObjectId::kNull).isNull());
    doc.zeq.Strangs[0].HZ.ValveType = 1;
    // Answers FALSE and leaves the outputs alone if the reference cannot be opened. Position,
    // rotation and scale are copied out before close, after which the pointer must not be used.
    auto readRef = [](const AcDbObjectId& id, AcGePoint3d& at, double& rotation, double& scale) {
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return false;
        at = ref->position();
        rotation = ref->rotation();
        scale = ref->scaleFactors().sx;
        ref->close();
        return true;
    };

    // The riser valve: upright on the riser line, at 0.75.
    SG::tSymbolChain supply(1);
    supply.Supply = 1;
    supply.Level = 2000;
    AddStrang(supply, Strang(0));
    drawing.DrawStrangValvesOfChain(supply);
    AcDbObjectId riserValve;
    // The valve's id is not returned by the call, so it is searched for by block name, and the
    // last match wins. This has to happen before the branch valve is drawn below, because that one
    // uses the same block.
    for (const AcDbObjectId& id : ModelSpaceIds(db.get()))
        if (getBlockname(id) == u"H_701") riserValve = id;
    ASSERT_FALSE(riserValve.isNull());
    AcGePoint3d at;
    double rotation = 0.0, scale = 0.0;
    ASSERT_TRUE(readRef(riserValve, at, rotation, scale));
    EXPECT_NEAR(at.x, 3000, 1e-6);
    EXPECT_NEAR(rotation, M_PI / 2, 1e-9);
    EXPECT_NEAR(scale, 0.75 * st.SymbolFactorScale.sx, 1e-9);

    // A shut-off valve on the branch is the armature chain's: level with
    // the branch, at 0.4.
    SG::tSymbol valve;
    valve.SetBlockName(u"H_701");
    valve.Type = SG::eSymShutOffValve;
    valve.Key = 1;
    valve.RunTime.Pos.Set(0, 0, SG::eSideRight, 1);
    SgDraw::SetInsertPoint(valve, AcGePoint3d(3400, 2600, 0));
    const SgDraw::tArmature::tMedium* r = DrawAloneOnArmatureChain(drawing, Strang(0), valve, 1);
    ASSERT_TRUE(r && !r->Block.isNull());
    // The variables still hold the values of the riser valve, so a failed read must stop the test
    // here; otherwise the old values would be compared.
    ASSERT_TRUE(readRef(r->Block, at, rotation, scale));
    EXPECT_NEAR(at.x, 3400, 1e-6);
    EXPECT_NEAR(rotation, 0.0, 1e-9);
    EXPECT_NEAR(scale, 0.4 * st.SymbolFactorScale.sx, 1e-9);
}

TEST_F(ChainDrawingTest, AHeatExchangerGetsItsSupplyValveCloseToItsConnection)
{
    auto& st = drawing.State();
    st.SymbolFolder = LibraryFolder(u"Heizung");
    SG::tSymbol& exchanger =
        Place(0, 1, u"H_WTe_TEST", {{u"VL", AcGePoint3d(0, 0, 0)}}, AcGePoint3d(3800, 2400, 0), SG::eSymHeatExchanger);
    exchanger.ValveType = 1;
    SG::tSymbolChain chain(1);
    AddStrang(chain, Strang(0));
    AddSymbol(chain, exchanger);
    drawing.DrawSymbolChain(chain);

    EXPECT_EQ(ReferenceNames(db.get()), (std::vector<CString>{CString(u"H_WTe_TEST"), CString(u"H_701")}));
    // Armatures are filed under the drawn entity of the symbol they belong to, with one record for
    // each medium. The valve's block is found through the exchanger's entity and not through an
    // entity of its own.
    AcDbObjectId valve = st.Armatures[SgDraw::DrawnEntity(exchanger)]->GetMedium(1, FALSE)->Block;
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, valve, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(ref->position().isEqualTo(AcGePoint3d(3800, 2330, 0)));   // 70 down the stub
    ref->close();
    // The stub is split at the valve: the piece at the exchanger and the one to the chain.
    EXPECT_TRUE(HasLine(AcGePoint3d(3800, 2400, 0), AcGePoint3d(3800, 2330 + 3.125 * 25 * 0.4, 0)));
    EXPECT_TRUE(HasLine(AcGePoint3d(3800, 2330 - 3.125 * 25 * 0.4, 0), AcGePoint3d(3800, 1625, 0)));
}

// The empty chain makes its list fail, as in the list test above. Here the message is checked: the
// source name with an opening bracket at the start, then a closing bracket and a colon before the
// text of the error.
TEST_F(ChainDrawingTest, AFailingChainListIsReportedWithItsSourceAndLine)
{
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(NoteWarning);
    drawing.State().RunChains[1].push_back(std::make_unique<SG::tSymbolChain>(2));
    drawing.DrawAllChains();
    // The previous handler is put back before the first assertion. A failing ASSERT leaves the
    // test at once, and the handler would otherwise stay in place for the tests that follow.
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_warnings.size(), 1);
    EXPECT_TRUE(g_warnings[0].startsWith(QStringLiteral("SchemeGenerator\\SgDrawing("))) << g_warnings[0].toStdString();
    EXPECT_TRUE(g_warnings[0].contains(QStringLiteral("): "))) << g_warnings[0].toStdString();
}

// The block's points lie 3.125 to either side of its centre, so the riser at 3000 is joined to the
// inlet at 3800 - 3.125 = 3796.875. An armature chain runs at the height of its symbols, here
// 2000, not at the chain level that the pipe position would give.
TEST_F(ChainDrawingTest, AnArmatureTheNetDrewIsJoinedToItsRiserAtItsConnection)
{
    doc.filer.NetType = SG::eNetGas;
    auto& st = drawing.State();
    st.MediumOrder.RemoveAll();
    st.MediumOrder.Add(8192);
    drawing.GetStrangGeometry(0).GetPipe(8192).Medium = 8192;
    SG::tSymbol& hae = Place(0, 1, u"G_HAE", {{u"P1", AcGePoint3d(-3.125, 0, 0)}, {u"P2", AcGePoint3d(3.125, 0, 0)}},
                             AcGePoint3d(3800, 2000, 0), SG::eSymGasMainShutOff);
    // Entering the drawn entity as the block for the medium tells the chain that this armature is
    // already there. The reference count of one below depends on it.
    hae.GetOrCreateArmature()->GetMedium(8192, TRUE)->Block = SgDraw::DrawnEntity(hae);
    SG::tSymbolChain chain(8192);
    chain.ArmatureChain = 1;
    AddStrang(chain, Strang(0));
    AddSymbol(chain, hae);
    drawing.DrawSymbolChain(chain);

    EXPECT_TRUE(HasLine(AcGePoint3d(3000, 2000, 0), AcGePoint3d(3796.875, 2000, 0)));
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(ReferenceNames(db.get()).size(), 1u);   // the net's block, not a second one
    // The line to an armature is filed as a riser branch as well, and its height goes into the
    // riser's levels, so the riser is drawn far enough to reach it.
    EXPECT_FALSE(drawing.GetRiserBranchLine(0, 0, 1, 0).isNull());
    const std::vector<double>& levels = drawing.GetStrangGeometry(0).GetPipe(8192).Levels;
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_DOUBLE_EQ(levels[0], 2000.0);

    // A meter behind the main shut-off is the shut-off's chain's: it is
    // joined where it stands, without pieces of its own.
    SG::tSymbol& valve = Place(0, 1, u"G_HAE", {}, AcGePoint3d(3800, 3000, 0), SG::eSymGasMainShutOff);
    // Swaps the drawn entity for a new reference of the G_HAE definition made above. Its points
    // come from that definition, which puts the outlet at 3803.125, where the link to the meter
    // begins.
    SgDraw::SetDrawnEntity(valve, TorvekInsert(getBlockDefId(CString(u"G_HAE")), AcDbObjectId::kNull,
                                               AcGePoint3d(3800, 3000, 0), 0.0, AcGeScale3d(1.0)));
    valve.GetOrCreateArmature()->GetMedium(8192, TRUE)->Block = SgDraw::DrawnEntity(valve);
    SG::tSymbol& meter = Place(0, 1, u"G_GZE", {{u"P1", AcGePoint3d(-10, 0, 0)}, {u"P2", AcGePoint3d(10, 0, 0)}},
                               AcGePoint3d(4200, 3000, 0), SG::eSymGasMeter);
    meter.GetGasMeterData().Form = 0;   // a corner valve, which alone would raise the inlet
    meter.GetOrCreateArmature()->GetMedium(8192, TRUE)->Block = SgDraw::DrawnEntity(meter);
    SG::tSymbolChain behind(8192);
    behind.ArmatureChain = 1;
    AddStrang(behind, Strang(0));
    AddSymbol(behind, valve);
    AddSymbol(behind, meter);
    EXPECT_TRUE(drawing.DrawArmatureChain(behind));
    // A meter on its own chain gets a chosen outlet point 100 further out. None may be set here,
    // and the two absent lines below are the pieces that would go with it: the raised inlet from
    // 3000 to 3200 and the outlet lead from 4210 to 4310.
    EXPECT_EQ(meter.GetArmature()->GetMedium(8192, FALSE)->Chosen, nullptr);
    EXPECT_TRUE(HasLine(AcGePoint3d(3803.125, 3000, 0), AcGePoint3d(4190, 3000, 0)));
    EXPECT_FALSE(HasLine(AcGePoint3d(4190, 3000, 0), AcGePoint3d(4190, 3200, 0)));
    EXPECT_FALSE(HasLine(AcGePoint3d(4210, 3000, 0), AcGePoint3d(4310, 3000, 0)));
}

// The inlet is raised for a corner valve, or if the riser has two meters on that side. The target
// is the next multiple of 200 that is at least 75 higher: 2800 + 75 = 2875 gives 3000, and 3200 +
// 75 = 3275 gives 3400. With a straight-through valve or no record the chain meets the inlet at
// its own height.
TEST_F(ChainDrawingTest, AGasMeterOnItsOwnChainRaisesItsInletAndLeadsItsOutletAway)
{
    doc.filer.NetType = SG::eNetGas;
    auto& st = drawing.State();
    st.MediumOrder.RemoveAll();
    st.MediumOrder.Add(8192);
    for (int r = 0; r < 2; ++r) drawing.GetStrangGeometry(r).GetPipe(8192).Medium = 8192;
    // Two meters on the right of riser 1.
    for (int k = 0; k < 2; ++k) Strang(1).Sides[1].GetSymbol(k).SetBlockName(CString(u"GasMeter"));
    ASSERT_EQ(Strang(1).Sides[1].CountSymbolsOfType(SG::eSymGasMeter), 2);
    const AcDbObjectId def = Block(u"G_GZE", {{u"P1", AcGePoint3d(-10, 0, 0)}, {u"P2", AcGePoint3d(10, 0, 0)}});

    struct Case {
        const char* what;
        int riser;
        int form;   // the valve form of its record, -1 for none
        double y;
        double inlet;   // where the chain meets the inlet
    };
    for (const Case& c : {Case{"straight-through valve", 0, 1, 2000, 2000}, Case{"no record", 0, -1, 2400, 2400},
                          Case{"corner valve", 0, 0, 2800, 3000}, Case{"two on its side", 1, 1, 3200, 3400}}) {
        const double x = riserX[c.riser] + 1200;
        // One block for all: each meter is a reference of it.
        SG::tSymbol& meter = Place(c.riser, 1, u"G_GZE", {}, AcGePoint3d(x, c.y, 0), SG::eSymGasMeter);
        SgDraw::SetDrawnEntity(meter, TorvekInsert(def, AcDbObjectId::kNull, AcGePoint3d(x, c.y, 0), 0.0, AcGeScale3d(1.0)));
        // A form of -1 skips the call altogether, so that the meter goes into the chain without a
        // form being set on it.
        if (c.form >= 0) meter.GetGasMeterData().Form = c.form;
        // The record is held by reference, so the outlet that DrawArmatureChain chooses can be
        // read from it after the call. Its block has to be set beforehand, or the meter would
        // count as not yet drawn.
        SgDraw::tArmature::tMedium& r = *meter.GetOrCreateArmature()->GetMedium(8192, TRUE);
        r.Block = SgDraw::DrawnEntity(meter);
        SG::tSymbolChain chain(8192);
        chain.ArmatureChain = 1;
        AddStrang(chain, Strang(c.riser));
        AddSymbol(chain, meter);
        ASSERT_TRUE(drawing.DrawArmatureChain(chain)) << c.what;

        // Raised to the next full 200 at least 75 above the inlet.
        if (c.inlet != c.y) { EXPECT_TRUE(HasLine(AcGePoint3d(x - 10, c.y, 0), AcGePoint3d(x - 10, c.inlet, 0))) << c.what; }
        EXPECT_TRUE(HasLine(AcGePoint3d(riserX[c.riser], c.inlet, 0), AcGePoint3d(x - 10, c.inlet, 0))) << c.what;
        // The outlet 100 further out, where the consumers join.
        EXPECT_TRUE(HasLine(AcGePoint3d(x + 10, c.y, 0), AcGePoint3d(x + 110, c.y, 0))) << c.what;
        ASSERT_NE(r.Chosen, nullptr) << c.what;
        EXPECT_TRUE(r.Chosen->Position.isEqualTo(AcGePoint3d(x + 110, c.y, 0))) << c.what;
    }
}

// 4050 - 25 - 325 = 3700. The level that was worked out is also written back into the chain, so
// later steps can read it from Level instead of deriving it again.
TEST_F(ChainDrawingTest, ASupplyChainUnderTheUpperSlabLies325Lower)
{
    SG::tSymbolChain chain(1);
    chain.Supply = 1;
    chain.PipesPos.Set(1);
    chain.PipesPos.Direction = 1;
    AddStrang(chain, Strang(0));
    AddStrang(chain, Strang(1));
    drawing.DrawSymbolChain(chain);
    // Under the upper slab of the only storey: top 4050 less 25, less 325.
    EXPECT_TRUE(HasLine(AcGePoint3d(3000, 3700, 0), AcGePoint3d(5000, 3700, 0)));
    EXPECT_DOUBLE_EQ(chain.Level, 3700.0);   // a supply chain in storey 0 keeps its level
}

// DrawChainLink is given the indexes of the two entries to join and a segment whose end it moves.
// It is called without DrawSymbolChain, so the current medium must be set before each call. The
// two chains hold the same symbol object, which is how the second can tell that the valve has been
// drawn.
TEST_F(ChainDrawingTest, AValveAlreadyDrawnAtTheEndOfALinkEndsTheChain)
{
    drawing.State().SymbolFolder = LibraryFolder(u"Sanitaer");
    doc.filer.NetType = SG::eNetDrinkingWater;
    auto& st = drawing.State();
    SG::tSymbol valve;
    valve.SetBlockName(u"S_VALVE_FREEFLOW_UP");
    valve.RunTime.Pos.Set(0, 0, SG::eSideRight, 0);
    SgDraw::SetInsertPoint(valve, AcGePoint3d(3500, 2000, 0));
    ASSERT_TRUE(valve.IsForNet(1));
    SG::tSymbolChain cold(8);
    AddStrang(cold, Strang(0));
    AddSymbol(cold, valve);
    st.CurrentMedium[0] = st.CurrentMedium[1] = 8;

    // Not yet drawn: its block goes onto the chain line at the valve's x,
    // and the link ends at its nearer connection.
    tLineSeg seg(AcGePoint3d(3000, 1625, 0), AcGePoint3d(3000, 1625, 0));
    // The valve's own insertion point is at y 2000, but the block goes to (3500, 1625), on the
    // line. The segment then ends left of 3500, at the connection facing the riser, so the pipe
    // does not run through the valve.
    ASSERT_TRUE(drawing.DrawChainLink(cold, 0, 1, seg, SG::tPipesPos(0), 0.0, 0.0));
    EXPECT_EQ(ReferenceNames(db.get()), std::vector<CString>{CString(u"S_VALVE_FREEFLOW_UP")});
    EXPECT_LT(seg.end.x, 3500.0);
    EXPECT_DOUBLE_EQ(seg.end.y, 1625.0);

    // A hot-water chain that reaches the drawn valve ends there.
    SG::tSymbolChain warm(16);
    AddStrang(warm, Strang(0));
    AddSymbol(warm, valve);
    st.CurrentMedium[0] = st.CurrentMedium[1] = 16;
    tLineSeg again(AcGePoint3d(3000, 1600, 0), AcGePoint3d(3000, 1600, 0));
    // FALSE ends the chain here. The block count stays at one, so the hot-water chain has not
    // inserted the valve a second time at its own height 1600.
    EXPECT_FALSE(drawing.DrawChainLink(warm, 0, 1, again, SG::tPipesPos(0), 0.0, 0.0));
    EXPECT_EQ(ReferenceNames(db.get()).size(), 1u);
}

// Supply and return leave the exchanger at x 3800 and 3840. The return valve takes its height 2330
// from the supply valve and its x from its own stub. The supply gets block H_701 and the return
// H_STRV.
TEST_F(ChainDrawingTest, AReturnValveStandsAtTheSupplyValvesHeightAndIsLinkedToIt)
{
    auto& st = drawing.State();
    st.SymbolFolder = LibraryFolder(u"Heizung");
    SG::tSymbol& exchanger = Place(0, 1, u"H_WTe_TEST", {{u"VL", AcGePoint3d(0, 0, 0)}, {u"RL", AcGePoint3d(40, 0, 0)}},
                                   AcGePoint3d(3800, 2400, 0), SG::eSymHeatExchanger);
    exchanger.ValveType = 1;
    drawing.GetStrangGeometry(0).GetPipe(2).Medium = 2;
    drawing.GetStrangGeometry(0).GetPipe(2).Segments.Add(
        tLineSeg(AcGePoint3d(3040, 1500, 0), AcGePoint3d(3040, 4050, 0)));
    // The order matters: the supply chain has to be drawn first, because the return valve is
    // placed at the height of the supply valve and linked to it.
    for (const int medium : {1, 2}) {
        SG::tSymbolChain chain(medium);
        AddStrang(chain, Strang(0));
        AddSymbol(chain, exchanger);
        drawing.DrawSymbolChain(chain);
    }
    // One armature serves both media, filed under the exchanger's drawn entity, with a record each
    // for 1 and 2.
    SgDraw::tArmature& valves = *st.Armatures[SgDraw::DrawnEntity(exchanger)];
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, valves.GetMedium(2, FALSE)->Block, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(ref->position().isEqualTo(AcGePoint3d(3840, 2330, 0)));
    ref->close();
    EXPECT_EQ(ReferenceNames(db.get()),
              (std::vector<CString>{CString(u"H_WTe_TEST"), CString(u"H_701"), CString(u"H_STRV")}));
    // Both valves are labelled as one.
    ASSERT_EQ(drawing.LabelLinks.size(), 2u);
    EXPECT_EQ(drawing.LabelLinks[0].first, valves.GetMedium(1, FALSE)->Block);
    EXPECT_EQ(drawing.LabelLinks[0].second, valves.GetMedium(2, FALSE)->Block);
    // The return chain runs the heating run spacing below the supply chain.
    EXPECT_TRUE(HasLine(AcGePoint3d(3040, 1525, 0), AcGePoint3d(3840, 1525, 0)));
}

// AlignStrangRuns sets the x of the runs and AddStrangLevel widens the reach, so both must come
// before DrawStrangRunLines. The first run lies on the riser's X and the second HorTraceDist
// beside it: 5000 and 5000 + 40 = 5040.
TEST_F(ChainDrawingTest, TheRiserPassPutsRunsBesideTheMainLineAndDrawsThoseWithALevel)
{
    auto& st = drawing.State();
    doc.filer.Settings.HZ.HorTraceDist = 40;
    st.UsedStrangs.Add(0);
    st.UsedStrangs.Add(1);
    for (int r = 0; r < 2; ++r) {
        SG::tStrangGeometry& g = drawing.GetStrangGeometry(r);
        g.X = riserX[r];
        g.Pipes[0].Init(1, 0.0);
        g.Pipes[1].Init(2, 0.0);
    }
    drawing.AlignStrangRuns(2);
    EXPECT_DOUBLE_EQ(drawing.GetStrangGeometry(1).Pipes[0].Segments[0].start.x, 5000.0);
    EXPECT_DOUBLE_EQ(drawing.GetStrangGeometry(1).Pipes[1].Segments[0].end.x, 5040.0);

    // Only riser 0's supply gets levels; the rest has none and stays undrawn.
    drawing.AddStrangLevel(0, 1, 1625.0);
    drawing.AddStrangLevel(0, 1, 4025.0);
    drawing.DrawStrangRunLines(2, TRUE);
    const std::vector<tLineSeg> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Joins(lines[0], AcGePoint3d(3000, 1625, 0), AcGePoint3d(3000, 4025, 0)));
    // The drawn line is kept in StrangLines by its id and also widens the extents of the scheme.
    // The margin of 20 is added at the bottom only: 1625 - 20 = 1605, while the top stays at 4025.
    ASSERT_EQ(st.StrangLines.length(), 1);
    EXPECT_EQ(st.StrangLines[0], lines[0].id);
    EXPECT_DOUBLE_EQ(st.SchemeExtents.Extents.Min.Y, 1605.0);   // 20 below the line's start
    EXPECT_DOUBLE_EQ(st.SchemeExtents.Extents.Max.Y, 4025.0);
}

// The socket is inserted by PrepareChainConnections, before any pipe is drawn. For a symbol
// connected in series its two ends lie at the height of the point, 2000 - 50 = 1950, and differ in
// x, so the pipe can come in at one end and go on from the other.
TEST_F(ChainDrawingTest, APointThatAsksForAJunctionGetsASocketWhoseEndsBecomeItsEnds)
{
    doc.filer.NetType = SG::eNetDrinkingWater;
    const CString fittings = GetStandardDataFolder() + CString(u"Fittings\\");
    // The socket's block is loaded into the drawing first, so the pre-pass finds the definition
    // there. The test stops here if the file cannot be read, as nothing below would hold.
    ASSERT_FALSE(BlockDefLoad(fittings + CString(u"Dose.dwg"), CString(u"Dose")).isNull());
    SG::tSymbol& outlet = Place(0, 1, u"S_TEST", {{u"KWA", AcGePoint3d(0, -50, 0)}}, AcGePoint3d(3800, 2000, 0));
    outlet.LoopMode[0] = 1;   // connected in series: the socket lies along the pipe
    auto& st = drawing.State();
    st.CurrentMedium[0] = st.CurrentMedium[1] = 8;
    SG::tSymbolChain chain(8);
    AddSymbol(chain, outlet);
    drawing.PrepareChainConnections(chain, FALSE);

    SG::tAttrConn* c = outlet.GetAttrConns()->Find(8, FALSE);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->Junction);
    EXPECT_EQ(c->Junction->Loop, 1);
    EXPECT_FALSE(c->Junction->Block.isNull());
    // Both ends must carry a medium. An end with medium 0 would not be found when the chain looks
    // for a connection of its own medium.
    for (const SG::tAttrConn& end : c->Junction->Ends) EXPECT_NE(end.Medium, 0u);
    // The ends lie either side of the point, along x for a socket in series.
    EXPECT_DOUBLE_EQ(c->Junction->Ends[0].Position.y, 1950.0);
    EXPECT_NE(c->Junction->Ends[0].Position.x, c->Junction->Ends[1].Position.x);

    // A second pre-pass keeps the junction.
    const AcDbObjectId block = c->Junction->Block;
    drawing.PrepareChainConnections(chain, FALSE);
    EXPECT_EQ(outlet.GetAttrConns()->Find(8, FALSE)->Junction->Block, block);
}

// The pipes to the consumers are polylines, so the test finds them by class and takes the lowest
// vertex of each as its level. The expected upper level is 1500 + 90 + 3 × 33 = 1689, and the
// second pipe lies at 1656.
TEST_F(ChainDrawingTest, AStoreyManifoldFeedsEachSeparateConsumerOnItsOwnLevel)
{
    doc.filer.NetType = SG::eNetDrinkingWater;
    auto& st = drawing.State();
    st.FittingsFolder = GetStandardDataFolder() + CString(u"Fittings\\");
    st.CurrentMedium[0] = st.CurrentMedium[1] = 8;
    SG::tSymbol& manifold = Place(0, 1, u"S_45_TEST", {{u"KW", AcGePoint3d(0, 0, 0)}}, AcGePoint3d(3500, 2000, 0),
                                  SG::eSymStoreyManifold);
    SG::tSymbol& near = Place(0, 1, u"S_461_TEST", {{u"KW", AcGePoint3d(0, 0, 0)}}, AcGePoint3d(3900, 2200, 0));
    SG::tSymbol& far = Place(0, 1, u"S_461_TEST2", {{u"KW", AcGePoint3d(0, 0, 0)}}, AcGePoint3d(4300, 2200, 0));
    SG::tSymbolChain chain(8);
    AddSymbol(chain, manifold);
    AddSymbol(chain, near);
    AddSymbol(chain, far);
    // The sub-chain is a copy of the chain, but its entries point to the same symbols. The
    // connections that the next call prepares through the chain are therefore also there for the
    // copy.
    manifold.GetOrCreateArmature()->GetMedium(8, TRUE)->SubChain = std::make_unique<SG::tSymbolChain>(chain);
    drawing.PrepareChainConnections(chain, FALSE);
    drawing.DrawStoreyManifold(chain);

    // Two consumers fed apart: the outlet manifold with two outlets.
    const std::vector<CString> names = ReferenceNames(db.get());
    EXPECT_NE(std::find(names.begin(), names.end(), CString(u"VV_R02")), names.end());
    // Each consumer's pipe runs on its own level, 33 below the previous one.
    std::vector<double> levels;
    for (const AcDbObjectId& id : ModelSpaceIds(db.get())) {
        tCurve curve;
        // The class has to match exactly, so plain lines and block references in the drawing are
        // passed over.
        if (id.objectClass() != AcDbPolyline::desc() || !curve.Read(id)) continue;
        AcDbPolyline* pl = nullptr;
        ASSERT_EQ(acdbOpenObject(pl, id, AcDb::kForRead), Acad::eOk);
        double lowest = 1e9;
        for (unsigned int v = 0; v < pl->numVerts(); ++v) {
            AcGePoint3d p;
            pl->getPointAt(v, p);
            lowest = std::min(lowest, p.y);
        }
        pl->close();
        levels.push_back(lowest);
    }
    ASSERT_EQ(levels.size(), 2u);
    const double h0 = 1500 + 90 + 3 * 33;
    // The order in which the consumers' pipes are drawn is left open. Sorting puts the lower level
    // first, so index 1 is the upper pipe.
    std::sort(levels.begin(), levels.end());
    EXPECT_DOUBLE_EQ(levels[1], h0);
    EXPECT_DOUBLE_EQ(levels[0], h0 - 33);
}

// The point found for circulation keeps its own medium 16, so a caller that asks for 32 cannot
// rely on getting 32 back. The second symbol has the same WW point and differs in its block name
// and place, yet it gets no substitute.
TEST_F(ChainDrawingTest, ADrinkingWaterSymbolWithoutCirculationPointOffersItsHotWaterPoint)
{
    SG::tSymbol& outlet = Place(0, 1, u"S_461", {{u"WW", AcGePoint3d(10, 0, 0)}}, AcGePoint3d(3800, 2000, 0));
    ASSERT_TRUE(outlet.IsForNet(16));
    SG::tSymbolEntity entry;
    entry.Kind = SG::tSymbolEntity::eSymbol;
    entry.Symbol = &outlet;
    CArrayEx<ConnTypes::tAttrData> points;
    ASSERT_EQ(drawing.GetSymbolConnections(entry, 32, FALSE, points), 1);
    EXPECT_EQ(points[0].Medium, 16u);
    EXPECT_TRUE(points[0].Position.isEqualTo(AcGePoint3d(3810, 2000, 0)));

    SG::tSymbol& heater = Place(0, 1, u"H_TEST", {{u"WW", AcGePoint3d(10, 0, 0)}}, AcGePoint3d(4200, 2000, 0));
    entry.Symbol = &heater;   // not of the drinking-water net: no fallback
    // The array still holds the point of the first call, so the empty check also proves that
    // GetSymbolConnections clears old results when it finds nothing.
    EXPECT_EQ(drawing.GetSymbolConnections(entry, 32, FALSE, points), 0);
    EXPECT_TRUE(points.IsEmpty());
}

// The stub from the consumer goes down to the circulation's level 1575 as usual, but the line from
// the riser stops 120 before it, at 3800 - 120 = 3680. There it turns up by 50 to the hot-water
// level 1625, which makes three lines. The chain's name is what selects this form.
TEST_F(ChainDrawingTest, ATemperatureOptimisedCirculationEndsShortOfItsConsumerAndClosesToTheNextRun)
{
    doc.filer.NetType = SG::eNetDrinkingWater;
    auto& st = drawing.State();
    st.MediumOrder.RemoveAll();
    for (const ConnTypes::EPipeType m : {16u, 32u, 8u}) st.MediumOrder.Add(m);
    SG::tStrangPipe& run = drawing.GetStrangGeometry(0).GetPipe(32);
    run.Medium = 32;
    run.Segments.Add(tLineSeg(AcGePoint3d(3000, 1500, 0), AcGePoint3d(3000, 4050, 0)));
    SG::tSymbol& consumer = Place(0, 1, u"S_TEST", {{u"ZK", AcGePoint3d(0, -100, 0)}}, AcGePoint3d(3800, 2400, 0));
    SG::tSymbolChain chain(32);
    chain.Name = u"Temperaturoptimiert";
    AddStrang(chain, Strang(0));
    AddSymbol(chain, consumer);
    drawing.DrawSymbolChain(chain);
    // The circulation runs 50 below the hot-water level of 1625.
    EXPECT_TRUE(HasLine(AcGePoint3d(3800, 2300, 0), AcGePoint3d(3800, 1575, 0)));
    EXPECT_TRUE(HasLine(AcGePoint3d(3000, 1575, 0), AcGePoint3d(3680, 1575, 0)));
    EXPECT_TRUE(HasLine(AcGePoint3d(3680, 1575, 0), AcGePoint3d(3680, 1625, 0)));   // up to the hot water
    EXPECT_EQ(Lines().size(), 3u);
}

// The meter's points are at 3790 and 3810. With a return offset under 60, h is 100 and the flow
// ends at 3810 + 100 - 50 = 3860. An offset of 80 would give h = 120 and an end at 3880. The two
// media use different heights, so a line of one cannot satisfy the check of the other.
TEST_F(ChainDrawingTest, AHeatMeterOnTheFlowIsPassedAndOnTheReturnKeepsItsBlock)
{
    auto& st = drawing.State();
    st.SymbolSpacing = 50.0;
    const double rl = drawing.GetRunOffset(0, 2);
    // 100 beyond the sensor point, or 40 beyond the return's offset when that is 60 or more.
    const double h = 60.0 > rl ? 100.0 : rl + 40.0;
    LayReturnRun();
    for (int medium : {1, 2}) {
        const double y = medium == 1 ? 2000 : 2600;
        SG::tSymbol& meter = PlaceHeatMeter(y);
        SG::tSymbolChain chain(medium);
        chain.ArmatureChain = 1;
        AddStrang(chain, Strang(0));
        AddSymbol(chain, meter);
        ASSERT_TRUE(drawing.DrawArmatureChain(chain)) << medium;
        SgDraw::tArmature::tMedium* r = meter.GetArmature()->GetMedium(medium, FALSE);
        ASSERT_NE(r, nullptr);
        if (medium == 1) {
            // The flow runs past the meter to the sensor side; the meter's
            // block is the return's.
            EXPECT_TRUE(HasLine(AcGePoint3d(3000, y, 0), AcGePoint3d(3810 + h - 50.0, y, 0)));
            // The flow's record has no block, while the return's keeps its own. Code that looks
            // for the meter's block must therefore ask for medium 2.
            EXPECT_TRUE(r->Block.isNull());
        } else {
            EXPECT_TRUE(HasLine(AcGePoint3d(3000, y, 0), AcGePoint3d(3790, y, 0)));
            EXPECT_FALSE(r->Block.isNull());
        }
    }
    // One meter block left: the return's.
    int meters = 0;
    // Two meters were placed, one for each medium. A count of one shows that the block placed for
    // the flow was taken out of the drawing.
    for (const CString& name : ReferenceNames(db.get())) meters += name == u"H_WMZ";
    EXPECT_EQ(meters, 1);
}

// The four cases lie 300 apart in height, so the lines of each can be picked out by y alone. With
// h = 100 the runs end at 3860 without a valve and at 3960 with one.
TEST_F(ChainDrawingTest, TheReturnIsLedPastItsHeatMeterAndCarriesTheValveInFrontOfIt)
{
    auto& st = drawing.State();
    st.SymbolSpacing = 50.0;
    const double rl = drawing.GetRunOffset(0, 2);
    const double h = 60.0 > rl ? 100.0 : rl + 40.0;
    LayReturnRun();
    struct Case {
        int medium;
        bool valve;
        double y;
    };
    for (const Case& c : {Case{1, false, 1700}, Case{1, true, 2000}, Case{2, false, 2300}, Case{2, true, 2600}}) {
        SCOPED_TRACE(testing::Message() << "medium " << c.medium << (c.valve ? " with valve" : " without valve"));
        const double y = c.y;
        // The valve stands between the riser and the meter (a lower key).
        SG::tSymbol* valve = nullptr;
        if (c.valve)
            valve = &Place(0, 1, u"H_701", {{u"P1", AcGePoint3d(-3, 0, 0)}, {u"P2", AcGePoint3d(3, 0, 0)}},
                           AcGePoint3d(3400, y, 0), SG::eSymShutOffValve);
        SG::tSymbol& meter = PlaceHeatMeter(y);
        SG::tSymbolChain chain(c.medium);
        chain.ArmatureChain = 1;
        AddStrang(chain, Strang(0));
        if (valve) AddSymbol(chain, *valve);
        AddSymbol(chain, meter);
        ASSERT_TRUE(drawing.DrawArmatureChain(chain));

        // Both runs end at the same x beyond the meter's far side; the
        // valve makes 100 more room.
        const double x = 3810 + h - 50.0 + (c.valve ? 100.0 : 0.0);
        std::vector<tLineSeg> atLevel;
        for (const tLineSeg& l : Lines())
            if (std::abs(l.start.y - y) < 1e-6 && std::abs(l.end.y - y) < 1e-6) atLevel.push_back(l);
        // Starting from the lowest double means that a level without any line fails the comparison
        // instead of passing by chance.
        double far = -DBL_MAX;
        for (const tLineSeg& l : atLevel) far = std::max({far, l.start.x, l.end.x});
        EXPECT_NEAR(far, x, 1e-6);
        if (c.medium == 1) {
            // The flow's valve is its own entry, the link to the meter runs on.
            EXPECT_TRUE(std::any_of(atLevel.begin(), atLevel.end(), [&](const tLineSeg& l) {
                return std::abs(std::max(l.start.x, l.end.x) - x) < 1e-6 &&
                       std::min(l.start.x, l.end.x) < (c.valve ? 3500.0 : 3001.0);
            }));
            continue;
        }
        // The return: riser to the meter (the valve is not an entry of its
        // own), then from the meter's far side on.
        EXPECT_TRUE(HasLine(AcGePoint3d(3000, y, 0), AcGePoint3d(3790, y, 0)));
        if (!c.valve) {
            EXPECT_TRUE(HasLine(AcGePoint3d(3810, y, 0), AcGePoint3d(x, y, 0)));
            // Exactly two lines: riser to meter and meter to the end. A third would mean that a
            // piece was drawn over the meter or twice.
            EXPECT_EQ(atLevel.size(), 2u);
            continue;
        }
        // The valve at the middle of that piece at 0.4, the piece cut at its
        // two points.
        const AcDbObjectId block = valve->GetArmature() && valve->GetArmature()->GetMedium(2, FALSE)
                                       ? valve->GetArmature()->GetMedium(2, FALSE)->Block
                                       : AcDbObjectId::kNull;
        ASSERT_FALSE(block.isNull());
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, block, AcDb::kForRead), Acad::eOk);
        const AcGePoint3d at = ref->position();
        const double scale = ref->scaleFactors().sx;
        ref->close();
        // With h = 100 the piece runs from 3810 to 3960, so the valve belongs at 3885, although
        // its symbol was placed at 3400 between riser and meter.
        EXPECT_TRUE(at.isEqualTo(AcGePoint3d((3810 + x) / 2, y, 0), AcGeTol(1e-6, 1e-6))) << at.x << "," << at.y;
        EXPECT_NEAR(scale, 0.4 * st.SymbolFactorScale.sx, 1e-9);
        CArrayEx<ConnTypes::tAttrData> points;
        ASSERT_EQ(CPipeConnector::GetInstance()->GetConnectionPoints(block, 2, TRUE, points), 2);
        // The order in which the two points are returned is not relied on; the smaller x is taken
        // as the side towards the meter.
        const double left = std::min(points[0].Position.x, points[1].Position.x);
        const double right = std::max(points[0].Position.x, points[1].Position.x);
        EXPECT_TRUE(HasLine(AcGePoint3d(3810, y, 0), AcGePoint3d(left, y, 0)));
        EXPECT_TRUE(HasLine(AcGePoint3d(right, y, 0), AcGePoint3d(x, y, 0)));
    }
}

// With a symbol spacing wider than the room the formula leaves, the end
// falls short of the meter's point: the flow ends there and goes on from
// there (the meter's connections follow it); the return keeps its link to
// the meter alone, with the valve in front of the meter on that link.
TEST_F(ChainDrawingTest, WithoutRoomBeyondTheHeatMeterTheValveSitsOnTheReturnsLinkToIt)
{
    auto& st = drawing.State();
    st.SymbolSpacing = 560.0;
    const double rl = drawing.GetRunOffset(0, 2);
    const double h = 60.0 > rl ? 100.0 : rl + 40.0;
    LayReturnRun();
    const double x = 3810 + h - 560.0 + 100.0; // short of the meter's point at 3810
    // A guard for the set-up: with h = 100 the end is 3810 + 100 - 560 + 100 = 3450. If a larger
    // return offset pushed it past the meter's inlet at 3790, this test would no longer cover the
    // narrow case.
    ASSERT_LT(x, 3790.0);
    for (int medium : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "medium " << medium);
        const double y = medium == 1 ? 2000 : 2600;
        SG::tSymbol& valve = Place(0, 1, u"H_701", {{u"P1", AcGePoint3d(-3, 0, 0)}, {u"P2", AcGePoint3d(3, 0, 0)}},
                                   AcGePoint3d(3400, y, 0), SG::eSymShutOffValve);
        SG::tSymbol& meter = PlaceHeatMeter(y);
        SG::tSymbolChain chain(medium);
        chain.ArmatureChain = 1;
        AddStrang(chain, Strang(0));
        AddSymbol(chain, valve);
        AddSymbol(chain, meter);
        ASSERT_TRUE(drawing.DrawArmatureChain(chain));
        double far = -DBL_MAX;
        for (const tLineSeg& l : Lines())
            if (std::abs(l.start.y - y) < 1e-6 && std::abs(l.end.y - y) < 1e-6) far = std::max({far, l.start.x, l.end.x});
        SgDraw::tArmature::tMedium* r = meter.GetArmature()->GetMedium(medium, FALSE);
        ASSERT_NE(r, nullptr);
        if (medium == 1) {
            EXPECT_NEAR(far, x, 1e-6) << "the flow ends short of the meter";
            SG::AttrConnList& conns = SgDraw::ConnectionsOf(*r);
            // The loop below would pass without checking anything on an empty list, so at least
            // one connection is required first.
            ASSERT_GT(conns.GetCount(), 0);
            for (int i = 0; i < conns.GetCount(); ++i) EXPECT_NEAR(conns[i].Position.x, x, 1e-6) << "goes on from there";
            continue;
        }
        EXPECT_NEAR(far, 3790.0, 1e-6) << "no piece led back over the link";
        const AcDbObjectId block = valve.GetArmature() && valve.GetArmature()->GetMedium(2, FALSE)
                                       ? valve.GetArmature()->GetMedium(2, FALSE)->Block
                                       : AcDbObjectId::kNull;
        ASSERT_FALSE(block.isNull()) << "the valve on the link";
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, block, AcDb::kForRead), Acad::eOk);
        const AcGePoint3d at = ref->position();
        ref->close();
        // The middle of the link from 3000 to 3790 is 3395, so the valve does not simply stay at
        // the 3400 where its symbol was placed.
        EXPECT_NEAR(at.x, (3000.0 + 3790.0) / 2, 1e-6);
        EXPECT_NEAR(at.y, y, 1e-6);
    }
}

// A heat meter behind its shut-off valve that feeds a consumer on its own
// side and one across the riser: the flow passes the meter, and the
// consumers' pipe meets it on one stub from the flow's end down to the
// consumers' level, both pieces joined there; the consumers' pipe passes the
// riser without a link of its own to it.
TEST_F(ChainDrawingTest, AHeatMeterFeedsTheConsumersOnBothSidesThroughOneStubAtTheFlowsEnd)
{
    auto& st = drawing.State();
    // Two rounds in the same drawing: 50 lets the flow pass the meter, 560 makes it end short of
    // it. With h = 100 the ends are 3960 and 3450. The second round lies 1000 higher and uses its
    // own consumer block names, so it does not mix with the first.
    for (double spacing : {50.0, 560.0}) {
        SCOPED_TRACE(testing::Message() << "symbol spacing " << spacing);
        st.SymbolSpacing = spacing;
        const double y = spacing < 100.0 ? 2000 : 3000;
        SG::tSymbol& valve = Place(0, 1, u"H_701", {{u"P1", AcGePoint3d(-3, 0, 0)}, {u"P2", AcGePoint3d(3, 0, 0)}},
                                   AcGePoint3d(3400, y, 0), SG::eSymShutOffValve);
        SG::tSymbol& meter = PlaceHeatMeter(y);
        const CString right = spacing < 100.0 ? u"H_VERBRAUCHER_R1" : u"H_VERBRAUCHER_R2";
        const CString left = spacing < 100.0 ? u"H_VERBRAUCHER_L1" : u"H_VERBRAUCHER_L2";
        SG::tSymbol& mine = Place(0, 1, right, {{u"VL", AcGePoint3d(-40, -100, 0)}}, AcGePoint3d(4400, y + 400, 0));
        SG::tSymbol& across = Place(0, 0, left, {{u"VL", AcGePoint3d(40, -100, 0)}}, AcGePoint3d(2400, y + 400, 0));
        // The entries are in order from left to right: consumer across, riser, meter, consumer on
        // the meter's side. Skip on the riser's entry lets the pipe cross it without being joined;
        // without it the consumers would get a second link to the riser.
        auto sub = std::make_unique<SG::tSymbolChain>(1);
        AddSymbol(*sub, across);
        AddStrang(*sub, Strang(0));
        sub->Entities[1].Skip = 1;
        AddSymbol(*sub, meter);
        AddSymbol(*sub, mine);
        meter.GetArmature()->GetMedium(1, TRUE)->SubChain = std::move(sub);
        SG::tSymbolChain chain(1);
        chain.ArmatureChain = 1;
        AddStrang(chain, Strang(0));
        AddSymbol(chain, valve);
        AddSymbol(chain, meter);
        // Lines of the earlier round are still in the drawing, so just those added by this call
        // are examined. This relies on Lines returning them in drawing order, with new ones at the
        // end.
        const size_t before = Lines().size();
        ASSERT_TRUE(drawing.DrawArmatureChain(chain));
        const std::vector<tLineSeg> all = Lines();
        const std::vector<tLineSeg> drawn(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());

        // Where the flow ends.
        double x = -DBL_MAX;
        for (const tLineSeg& l : drawn)
            if (std::abs(l.start.y - y) < 1e-6 && std::abs(l.end.y - y) < 1e-6) x = std::max({x, l.start.x, l.end.x});
        ASSERT_GT(x, 3400.0);
        // One stub leaves it, down to the consumers' level.
        std::vector<tLineSeg> stubs;
        for (const tLineSeg& l : drawn)
            if (std::abs(l.start.x - x) < 1e-6 && std::abs(l.end.x - x) < 1e-6) stubs.push_back(l);
        ASSERT_EQ(stubs.size(), 1u) << "one stub at the flow's end, not one per consumer";
        const double level = std::min(stubs[0].start.y, stubs[0].end.y);
        EXPECT_NEAR(std::max(stubs[0].start.y, stubs[0].end.y), y, 1e-6);
        EXPECT_LT(level, y);
        // Both consumers' pieces end on it, from either side.
        EXPECT_TRUE(HasLine(AcGePoint3d(2440, level, 0), AcGePoint3d(x, level, 0)));
        EXPECT_TRUE(HasLine(AcGePoint3d(x, level, 0), AcGePoint3d(4360, level, 0)));
        // Every end of the drawn pipes meets another one, the riser, a
        // consumer's point or one of the valve's.
        std::vector<AcGePoint3d> points = {AcGePoint3d(2440, y + 300, 0), AcGePoint3d(4360, y + 300, 0),
                                           AcGePoint3d(riserX[0], y, 0)};
        const SgDraw::tArmature::tMedium* v = valve.GetArmature() ? valve.GetArmature()->GetMedium(1, FALSE) : nullptr;
        ASSERT_NE(v, nullptr);
        CArrayEx<ConnTypes::tAttrData> valvePoints;
        ASSERT_EQ(CPipeConnector::GetInstance()->GetConnectionPoints(v->Block, 1, TRUE, valvePoints), 2);
        for (const ConnTypes::tAttrData& c : valvePoints) points.push_back(c.Position);
        // A line must not count as meeting itself, so it is left out by address. This works
        // because the loop below passes references to elements of drawn; a copy of the line would
        // match its own original.
        auto meets = [&](const tLineSeg& self, const AcGePoint3d& p) {
            for (const AcGePoint3d& q : points)
                if (q.distanceTo(p) < 1e-6) return true;
            for (const tLineSeg& o : drawn)
                if (&o != &self && (o.start.distanceTo(p) < 1e-6 || o.end.distanceTo(p) < 1e-6)) return true;
            return false;
        };
        for (const tLineSeg& l : drawn)
            for (const AcGePoint3d& p : {l.start, l.end})
                EXPECT_TRUE(meets(l, p)) << "open end at " << p.x << ", " << p.y;
        // The riser is left once, by the flow; the consumers' pipe passes it.
        int atRiser = 0;
        // Counts line ends at the riser's x at any height. The flow's start is the one end
        // allowed; a consumers' pipe split at the riser would add two more.
        for (const tLineSeg& l : drawn)
            for (const AcGePoint3d& p : {l.start, l.end}) atRiser += std::abs(p.x - riserX[0]) < 1e-6;
        EXPECT_EQ(atRiser, 1);
    }
}
