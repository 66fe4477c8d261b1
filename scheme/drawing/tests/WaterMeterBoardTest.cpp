// The water-meter board: the sockets it takes from the scheme, the risers it
// serves, its distribution line and vertical pipes, and the pipes to the
// house connection and to the risers.
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/tests/ChainDrawingFixture.h"
#include "scheme/drawing/tests/ChainTestDrawing.h"
#include "scheme/model/module/DataFolders.h"

#include "platform/arx/AcDbBlockReference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Pos = SG::tStrangPos;

CString SanitaryFolder()
{
    return GetStandardDataFolder() + CString(u"Symbol Toolbars\\Sanitaer\\Symbols\\");
}

// The drawing takes the address of `scheme.filer`, so `scheme` has to stay declared first: members
// are built in declaration order and destroyed in reverse.
struct Scheme {
    ChainScheme scheme;
    ChainTestDrawing<CSgDrawingSanitary> drawing{&scheme.filer};
    Scheme(int storeys, int strangs) : scheme(SG::eNetDrinkingWater, storeys, strangs) {}
};

// Gives the sockets as (riser, storey) in their current order. That is the reverse of `Pos`, which
// takes the storey first: Pos(0, 1) appears here as {1, 0}.
std::vector<std::pair<int, int>> Order(const CSgMultiWaterCounter& board)
{
    std::vector<std::pair<int, int>> out;
    for (const auto& s : board.Sockets) out.emplace_back(s->Position.Strang, s->Position.Storey);
    return out;
}

} // namespace

TEST(WaterMeterBoard, ASideWithItsOwnWaterMeterGetsNoSocketAndTheBoardServesItsRisers)
{
    Scheme b(2, 3);
    b.scheme.Put(0, 0, 0, 0, "HouseConnection").Type = SG::eSymHouseConnection;
    SG::tSymbol& board = b.scheme.Put(0, 0, 0, 1, "MultiWaterCounter");
    board.Type = SG::eSymMultiWaterCounter;
    // Six sides get a consumer, two storeys by three risers. One of them also gets a meter below,
    // which leaves five sockets to expect.
    for (int s = 0; s < 2; ++s)
        for (int r = 0; r < 3; ++r) b.scheme.Put(s, r, 1, 0, "S_461");
    // Storey 1 of riser 2 draws its meter in its own chain.
    b.scheme.Put(1, 2, 1, 1, "S_WWZ").Type = SG::eSymWaterMeter;
    // Indexed after the last symbol is placed, so that the drawing sees the finished scheme.
    b.drawing.Index();

    CSgMultiWaterCounter* data = board.GetOrCreateMultiWaterCounter();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Medium, 8);
    // With FALSE as the last argument Init succeeds but collects no sockets, so the board stays
    // invalid and Layout refuses. The second Init with TRUE collects them from the scheme.
    ASSERT_TRUE(data->Init(&b.drawing, board, FALSE)) << "no sockets asked";
    EXPECT_FALSE(data->IsValid());
    EXPECT_FALSE(data->Layout(board, FALSE)) << "a board without sockets lays out nothing";
    ASSERT_TRUE(data->Init(&b.drawing, board, TRUE));
    data->SortSockets();
    // Sorted by riser from left to right and within a riser from the upper storey down. Riser 2
    // appears with storey 0 alone, since its storey 1 has a meter of its own.
    EXPECT_EQ(Order(*data), (std::vector<std::pair<int, int>>{{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 0}}));
    // A freshly collected socket knows its drawing but is not joined yet: Index is -1 and Current
    // is null. The riser test further down sees 0 and a set Current after the connection.
    for (const auto& s : data->Sockets) {
        EXPECT_EQ(s->Drawing, &b.drawing);
        EXPECT_EQ(s->Index, -1);
        EXPECT_EQ(s->Current, nullptr);
    }
    EXPECT_TRUE(data->ServesStrang(2));
    // The scheme has risers 0 to 2, so 3 is the first number outside it.
    EXPECT_FALSE(data->ServesStrang(3));
}

TEST(WaterMeterBoard, TheDrinkingWaterDrawingFindsTheBoardThatServesARiser)
{
    Scheme b(1, 2);
    b.scheme.Put(0, 0, 0, 0, "HouseConnection").Type = SG::eSymHouseConnection;
    SG::tSymbol& board = b.scheme.Put(0, 0, 0, 1, "MultiWaterCounter");
    board.Type = SG::eSymMultiWaterCounter;
    b.scheme.Put(0, 1, 1, 0, "S_461");
    b.drawing.Index();
    CString message;
    SG::tSymbolPos at;
    ASSERT_TRUE(b.drawing.CheckScheme(message, at)) << message.ToUtf8();
    // Asked after Index and CheckScheme have run. Riser 1 carries the consumer and yields the
    // board, while riser 5 does not exist in this scheme and yields null instead of an error.
    EXPECT_EQ(b.drawing.FindWaterMeterBoardOfRiser(1), &board);
    EXPECT_EQ(b.drawing.FindWaterMeterBoardOfRiser(5), nullptr);
    EXPECT_FALSE(board.GetMultiWaterCounter()->IsValid()) << "found without building its sockets";

    Scheme none(1, 1);
    none.scheme.Put(0, 0, 0, 0, "HouseConnection").Type = SG::eSymHouseConnection;
    none.scheme.Put(0, 0, 1, 0, "S_461");
    none.drawing.Index();
    ASSERT_TRUE(none.drawing.CheckScheme(message, at)) << message.ToUtf8();
    EXPECT_EQ(none.drawing.FindWaterMeterBoardOfRiser(0), nullptr);
}

namespace {

// Fixture with a board at (1000, 1000) and two risers whose cold-water pieces are laid out but not
// drawn. The tests add sockets by hand, call Layout and then connect chain entities, and compare
// the lines found in model space.
class WaterMeterBoardDrawing : public ChainDrawingTest {
protected:
    void SetUp() override
    {
        ChainDrawingTest::SetUp();
        // Set before the board's Init at the end of this method, so that the board is set up for a
        // drinking-water net.
        doc.filer.NetType = SG::eNetDrinkingWater;
        auto& st = drawing.State();
        st.SymbolFolder = SanitaryFolder();
        st.MediumOrder.RemoveAll();
        for (int m : {8, 16, 32}) st.MediumOrder.Add(m);
        for (int r = 0; r < 2; ++r) {
            drawing.SetStrangLineX(r, riserX[r], riserX[r] + 100);
            SG::tStrangPipe& cold = drawing.GetStrangGeometry(r).GetPipe(8);
            cold.Medium = 8;
            // One vertical piece per riser from 1500 to 4050. It has no drawn entity, so a line
            // found on the riser later comes from the code under test.
            cold.Segments.Add(tLineSeg(AcGePoint3d(riserX[r], 1500, 0), AcGePoint3d(riserX[r], 4050, 0)));
        }
        board.Type = SG::eSymMultiWaterCounter;
        board.SetBlockName(u"MultiWaterCounter");
        // Key 1 on the left side leaves room on both sides in the sort order: a left symbol with
        // key 5 comes before the board, a right symbol with key 0 after it.
        board.RunTime.Pos.Set(0, 0, SG::eSideLeft, 1);
        SgDraw::SetInsertPoint(board, origin);
        data = board.GetOrCreateMultiWaterCounter();
        // FALSE keeps the socket list empty, so each test decides with AddSocketFor which sockets
        // exist.
        data->Init(&drawing, board, FALSE);
    }

    // Returns the lines touching `p` with either end, within 0.01. The point can therefore be the
    // start or the end of a returned line, and callers have to look at both.
    std::vector<tLineSeg> LinesFrom(const AcGePoint3d& p) const
    {
        std::vector<tLineSeg> out;
        for (const tLineSeg& s : Lines())
            if (s.start.isEqualTo(p, AcGeTol(0.01, 0.01)) || s.end.isEqualTo(p, AcGeTol(0.01, 0.01))) out.push_back(s);
        return out;
    }

    const AcGePoint3d origin{1000, 1000, 0};
    SG::tSymbol board;
    CSgMultiWaterCounter* data = nullptr;
};

} // namespace

TEST_F(WaterMeterBoardDrawing, FourSocketsDrawThreeDistributionPiecesAndRisersOf780)
{
    // Added out of order on purpose: Layout has to sort them itself, as the next check shows.
    for (const Pos& p : {Pos(0, 1), Pos(1, 0), Pos(2, 1), Pos(0, 0)}) data->AddSocketFor(p);
    ASSERT_TRUE(data->Layout(board, FALSE));
    EXPECT_EQ(Order(*data), (std::vector<std::pair<int, int>>{{0, 1}, {0, 0}, {1, 2}, {1, 0}}));
    const std::vector<tLineSeg> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(data->Entities.GetSize(), 3) << "the distribution pieces are the board's";
    for (size_t i = 0; i < 3; ++i) {
        // Sockets stand 200 apart, so four of them give three pieces: 1000 to 1200, 1200 to 1400
        // and 1400 to 1600.
        EXPECT_TRUE(Joins(lines[i], origin + AcGeVector3d(200.0 * i, 0, 0), origin + AcGeVector3d(200.0 * (i + 1), 0, 0)))
            << i;
    }
    for (size_t i = 0; i < 4; ++i) {
        const tLineSeg& r = data->Sockets[i]->RiserSegment;
        EXPECT_TRUE(r.start.isEqualTo(origin + AcGeVector3d(200.0 * i, 0, 0))) << i;
        // The rise grows with the number of sockets, 70 for each plus 500: four sockets give 780,
        // so the segments end at y = 1780.
        EXPECT_TRUE(r.end.isEqualTo(origin + AcGeVector3d(200.0 * i, 4 * 70 + 500, 0))) << i;
        EXPECT_TRUE(r.id.isNull()) << "laid out, not drawn yet";
    }
    EXPECT_DOUBLE_EQ(board.RunTime.Extents.Min.X, 0.0);
    // The extents are relative to the insert point: the last socket lies at x = 1600 in the
    // drawing, but 600 from the board's origin.
    EXPECT_DOUBLE_EQ(board.RunTime.Extents.Max.X, 600.0);
    EXPECT_EQ(drawing.State().CurrentLayer, drawing.GetMediumLayer(8, 0));

    // A single socket has no distribution line and no extents.
    SG::tSymbol lone;
    lone.RunTime.Pos.Set(0, 1, SG::eSideLeft, 1);
    SgDraw::SetInsertPoint(lone, AcGePoint3d(0, 0, 0));
    CSgMultiWaterCounter* one = lone.GetOrCreateMultiWaterCounter();
    one->Init(&drawing, lone, FALSE);
    one->AddSocketFor(Pos(0, 1));
    ASSERT_TRUE(one->Layout(lone, FALSE));
    // Still the three pieces of the first board, so the lone one has drawn nothing. Its rise is 1
    // x 70 + 500 = 570.
    EXPECT_EQ(Lines().size(), 3u);
    EXPECT_DOUBLE_EQ(one->Sockets[0]->RiserSegment.Length(), 570.0);
}

TEST_F(WaterMeterBoardDrawing, AHouseConnectionRightOfTheBoardJoinsTheLastSocketWithAStubToTheRight)
{
    for (const Pos& p : {Pos(0, 0), Pos(0, 1), Pos(1, 1)}) data->AddSocketFor(p);
    ASSERT_TRUE(data->Layout(board, FALSE));
    SG::tSymbol hc;
    hc.Type = SG::eSymHouseConnection;
    // The right side sorts after the board's left side, so the house connection belongs to the
    // last socket.
    hc.RunTime.Pos.Set(0, 0, SG::eSideRight, 0);
    SG::tSymbolEntity e;
    e.Kind = SG::tSymbolEntity::eSymbol;
    e.Symbol = &hc;
    SG::tSymbolChain chain(8);
    EXPECT_FALSE(data->ConnectChainEntity(chain, board, e)) << "no drawn line at the house connection";
    // Two lines are the distribution pieces of three sockets. The refused call must not leave its
    // stub behind, so the lead has to be looked up before anything is kept.
    EXPECT_EQ(Lines().size(), 2u) << "no stub left alone";

    tLineSeg lead(AcGePoint3d(1900, 900, 0), AcGePoint3d(2200, 900, 0));
    lead.Draw(256, AcDb::kLnWtByLayer, drawing.State().CurrentLayer);
    // The lead is stored after Draw, so the copy in the connection carries the id of the drawn
    // line. ConnectChainEntity needs that line in order to move its end.
    hc.GetOrCreateAttrConns().Find(static_cast<ConnTypes::EPipeType>(8), TRUE)->Seg = lead;
    ASSERT_TRUE(data->ConnectChainEntity(chain, board, e));
    // The last of three sockets is at 1000 + 2 x 200 = 1400, and the stub of 150 ends at 1550. The
    // lead's near end moves there from 1900, and since it lies at y = 900 a vertical piece of 100
    // closes the gap.
    const AcGePoint3d last = origin + AcGeVector3d(400, 0, 0);
    EXPECT_TRUE(HasLine(last, last + AcGeVector3d(150, 0, 0))) << "the stub";
    EXPECT_TRUE(HasLine(AcGePoint3d(1550, 900, 0), AcGePoint3d(2200, 900, 0))) << "the lead moved to the stub's x";
    EXPECT_TRUE(HasLine(AcGePoint3d(1550, 900, 0), AcGePoint3d(1550, 1000, 0))) << "up to the stub end";

    // Before the board: the first socket, to the left.
    SG::tSymbol front = hc;
    // Left side with key 5 sorts before the board's key 1, which selects the first socket and a
    // stub towards smaller x.
    front.RunTime.Pos.Set(0, 0, SG::eSideLeft, 5);
    tLineSeg frontLead(AcGePoint3d(100, 1000, 0), AcGePoint3d(700, 1000, 0));
    frontLead.Draw(256, AcDb::kLnWtByLayer, drawing.State().CurrentLayer);
    front.GetOrCreateAttrConns().Find(static_cast<ConnTypes::EPipeType>(8), TRUE)->Seg = frontLead;
    e.Symbol = &front;
    const size_t before = Lines().size();
    ASSERT_TRUE(data->ConnectChainEntity(chain, board, e));
    EXPECT_TRUE(HasLine(origin, origin - AcGeVector3d(150, 0, 0)));
    // The stub runs from 1000 to 850 and the lead's end moves from 700 to 850. Both lie at y =
    // 1000, so the stub is the one new line.
    EXPECT_TRUE(HasLine(AcGePoint3d(100, 1000, 0), AcGePoint3d(850, 1000, 0))) << "moved, and nothing to bridge";
    EXPECT_EQ(Lines().size(), before + 1);

    // Only a house connection is joined this way.
    SG::tSymbol valve;
    valve.Type = SG::eSymShutOffValve;
    e.Symbol = &valve;
    EXPECT_FALSE(data->ConnectChainEntity(chain, board, e));
}

TEST_F(WaterMeterBoardDrawing, ARiserReachesItsSocketThroughTheMeterAndAHorizontalLineLowered70PerIndex)
{
    for (const Pos& p : {Pos(0, 1), Pos(0, 0)}) data->AddSocketFor(p);
    ASSERT_TRUE(data->Layout(board, FALSE));
    SG::tSymbolChain chain(8);
    SG::tSymbolEntity e;
    e.Kind = SG::tSymbolEntity::eStrang;
    e.Strang = &Strang(0);
    // Confirms that the fixture's Strang(0) is riser 0 in storey 0, the position the entity uses
    // to look up its socket.
    ASSERT_EQ(e.GetStrangPos(), Pos(0, 0));
    const size_t before = Lines().size();
    ASSERT_TRUE(data->ConnectChainEntity(chain, board, e));

    // Sorted: (riser 0, storey 0), (riser 1, storey 0) at 0 and 200; the
    // rise is 2 x 70 + 500, the first socket's end not lowered.
    const CSgMultiWaterCounterSocket& s = *data->Sockets[0];
    EXPECT_EQ(s.Position, Pos(0, 0));
    EXPECT_EQ(s.Index, 0);
    // Two sockets give a rise of 640 above the board's y of 1000.
    const double top = 1000 + 640;
    EXPECT_TRUE(HasLine(AcGePoint3d(1000, top, 0), AcGePoint3d(riserX[0], top, 0))) << "the horizontal line";

    // The meter stands 200 above the segment start, turned upright.
    std::vector<AcGePoint3d> meters;
    for (const auto& [name, at] : ModelSpaceReferences(db.get()))
        if (name == CString(u"S_WWZ")) meters.push_back(at);
    ASSERT_EQ(meters.size(), 1u);
    EXPECT_TRUE(meters[0].isEqualTo(AcGePoint3d(1000, 1200, 0)));
    // The checks stop here when the meter left no record, because the lines below dereference it.
    const SgDraw::tArmature::tMedium* record = s.Meter.Media.empty() ? nullptr : s.Meter.Media[0].get();
    ASSERT_NE(record, nullptr);
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, record->Block, AcDb::kForRead), Acad::eOk);
    // EXPECT and not ASSERT between open and close: a failed ASSERT would leave the test at once
    // with the block reference still open.
    EXPECT_NEAR(ref->rotation(), M_PI / 2, 1e-9);
    ref->close();
    ASSERT_NE(s.Current, nullptr);
    EXPECT_EQ(record->Chosen, s.Current);
    EXPECT_EQ(s.Current->Connected, 1);
    EXPECT_GT(s.Current->Position.y, 1200.0) << "the outlet is the upper point";

    // Inlet and outlet lines leave no gap between segment start and end.
    const std::vector<tLineSeg> low = LinesFrom(AcGePoint3d(1000, 1000, 0));
    bool inlet = false;
    for (const tLineSeg& l : low)
        if (std::abs(l.start.x - 1000) < 0.01 && std::abs(l.end.x - 1000) < 0.01) inlet = true;
    EXPECT_TRUE(inlet) << "the segment start runs up to the meter inlet";
    EXPECT_TRUE(HasLine(s.Current->Position, AcGePoint3d(1000, top, 0))) << "outlet up to the horizontal line";
    // After the connection the socket's segment stands for the outlet line above the meter, no
    // longer for the whole rise laid out before.
    EXPECT_EQ(s.RiserSegment.id, s.Current->Seg.id);

    // The riser's first cold-water piece runs from the line's end to the
    // storey's pipe level and is no longer the riser pass's.
    const double level = drawing.GetPipeLevel(0, 0, Strang(0).PipesPos, 8);
    EXPECT_TRUE(HasLine(AcGePoint3d(riserX[0], top, 0), AcGePoint3d(riserX[0], level, 0)));
    EXPECT_TRUE(drawing.GetStrangGeometry(0).GetPipe(8).Segments[0].id.isNull());
    // The four new lines are the meter's inlet, its outlet, the horizontal line and the riser's
    // cold-water piece. The meter is a block reference and does not count.
    EXPECT_EQ(Lines().size(), before + 4);

    // A second chain reaching the drawn socket changes nothing.
    const size_t drawn = Lines().size();
    // Lines and block references are both counted, so a second meter drawn on the same place would
    // show up too.
    const size_t references = ModelSpaceReferences(db.get()).size();
    EXPECT_TRUE(data->ConnectChainEntity(chain, board, e));
    EXPECT_EQ(Lines().size(), drawn);
    EXPECT_EQ(ModelSpaceReferences(db.get()).size(), references);
    EXPECT_DOUBLE_EQ(s.RiserSegment.end.y, top);

    // A riser without a socket on the board is not joined.
    e.Strang = &doc.zeq.Storeys[0].Strangs[1];
    // The sockets are sorted by riser, so the last one is riser 1's. Without it the entity has no
    // socket to join.
    data->Sockets.pop_back();
    EXPECT_FALSE(data->ConnectChainEntity(chain, board, e));
}

TEST_F(WaterMeterBoardDrawing, ASecondSocketOfARiserEndsLowerAndFurtherOn)
{
    // Two sockets of riser 0 in different storeys and the one of riser 1.
    for (const Pos& p : {Pos(0, 0), Pos(1, 0), Pos(0, 1)}) data->AddSocketFor(p);
    ASSERT_TRUE(data->Layout(board, FALSE));
    ASSERT_EQ(Order(*data), (std::vector<std::pair<int, int>>{{0, 1}, {0, 0}, {1, 0}}));
    SG::tSymbolChain chain(8);
    SG::tSymbolEntity e;
    e.Kind = SG::tSymbolEntity::eStrang;
    e.Strang = &Strang(0); // storey 0, the second socket
    ASSERT_TRUE(data->ConnectChainEntity(chain, board, e));
    // Three sockets rise 3 x 70 + 500 = 710. Riser 0 has two of them, and the one for storey 0
    // comes second, at x = 1200: its line lies 70 lower, at 1640, and ends 70 past the riser at
    // 3070, so the two horizontal lines stay apart.
    const double top = 1000 + 710 - 70;
    EXPECT_TRUE(HasLine(AcGePoint3d(1200, top, 0), AcGePoint3d(riserX[0] + 70, top, 0)));
}

TEST_F(WaterMeterBoardDrawing, TheRisersSideLinesStartAtTheHorizontalLinesEndAndTheHighestEndsItsPipe)
{
    data->AddSocketFor(Pos(0, 0));
    ASSERT_TRUE(data->Layout(board, FALSE));
    auto& st = drawing.State();
    // Both side lines stop 10 short of the riser at x = 3000, one on each side, so a moved end can
    // be told from an untouched one.
    tLineSeg left(AcGePoint3d(2500, 1800, 0), AcGePoint3d(2990, 1800, 0));
    tLineSeg right(AcGePoint3d(3010, 1900, 0), AcGePoint3d(3600, 1900, 0));
    left.Draw(256, AcDb::kLnWtByLayer, st.CurrentLayer);
    right.Draw(256, AcDb::kLnWtByLayer, st.CurrentLayer);
    // The third part of the key separates the left line (0) from the right one (1). Storing the
    // ids after Draw is what lets the board find the drawn lines.
    st.RiserBranchLines[{0, 0, 0, 0}][1] = left.id;
    st.RiserBranchLines[{0, 0, 1, 0}][1] = right.id;
    SG::tSymbolChain chain(8);
    SG::tSymbolEntity e;
    e.Kind = SG::tSymbolEntity::eStrang;
    e.Strang = &Strang(0);
    ASSERT_TRUE(data->ConnectChainEntity(chain, board, e));
    // A single socket rises 570, so the horizontal line arrives at y = 1570, below both side
    // lines. The vertical piece runs on to 1900, the higher of the two, and passes 1800 on the
    // way.
    const double top = 1000 + 570;
    EXPECT_TRUE(HasLine(AcGePoint3d(2500, 1800, 0), AcGePoint3d(3000, 1800, 0))) << "left side line moved";
    EXPECT_TRUE(HasLine(AcGePoint3d(3000, 1900, 0), AcGePoint3d(3600, 1900, 0))) << "right side line moved";
    EXPECT_TRUE(HasLine(AcGePoint3d(3000, top, 0), AcGePoint3d(3000, 1900, 0))) << "up to the higher one";
}

TEST_F(WaterMeterBoardDrawing, TheRiserPassLeavesTheColdRunOfAServedRiserToTheBoard)
{
    auto& st = drawing.State();
    st.UsedStrangs.Add(0);
    st.UsedStrangs.Add(1);
    for (int r = 0; r < 2; ++r) {
        SG::tStrangGeometry& g = drawing.GetStrangGeometry(r);
        g.Pipes[0].Init(8, riserX[r]);
        g.Pipes[1].Init(16, riserX[r] + 40);
        // The third pipe slot is emptied, so each riser runs just the media 8 and 16.
        g.Pipes[2] = SG::tStrangPipe();
        for (int m : {8, 16}) {
            drawing.AddStrangLevel(r, m, 1625.0);
            drawing.AddStrangLevel(r, m, 4025.0);
        }
    }
    CArrayEx<int> served;
    served.Add(0);
    // Medium 8 is left out for the risers listed in `served`. Two risers with two media would give
    // four runs, and without riser 0's cold water three remain.
    drawing.DrawStrangRunLines(3, FALSE, &served, 8);
    EXPECT_FALSE(HasLine(AcGePoint3d(3000, 1625, 0), AcGePoint3d(3000, 4025, 0))) << "the board draws it";
    EXPECT_TRUE(HasLine(AcGePoint3d(3040, 1625, 0), AcGePoint3d(3040, 4025, 0))) << "warm water stays";
    EXPECT_TRUE(HasLine(AcGePoint3d(5000, 1625, 0), AcGePoint3d(5000, 4025, 0))) << "a riser not served";
    EXPECT_TRUE(HasLine(AcGePoint3d(5040, 1625, 0), AcGePoint3d(5040, 4025, 0)));
    EXPECT_EQ(Lines().size(), 3u);
    // 20 below the lowest level of 1625. The run that is not drawn still counts, because the board
    // will draw in that space.
    EXPECT_DOUBLE_EQ(st.SchemeExtents.Extents.Min.Y, 1605.0) << "the served run still widens the extents";
}

namespace {

// The drinking-water drawing's own symbol pass over a scheme in memory.
class BoardPass : public ChainTestDrawing<CSgDrawingSanitary> {
public:
    using ChainTestDrawing::ChainTestDrawing;
    // The qualified call picks the sanitary drawing's version directly, whatever the test class in
    // between does with this slot.
    BOOL DrawNetSymbol(SG::tSymbol& s, BOOL measure) override { return CSgDrawingSanitary::DrawNetSymbol(s, measure); }
};

class WaterMeterBoardPass : public DrawingTest {};

} // namespace

TEST_F(WaterMeterBoardPass, MeasuringBuildsAndLaysOutTheSocketsTheDrawingPassOnlyTakesTheRisers)
{
    ChainScheme scheme(SG::eNetDrinkingWater, 2, 2);
    scheme.Put(0, 0, 0, 0, "HouseConnection").Type = SG::eSymHouseConnection;
    SG::tSymbol& board = scheme.Put(0, 0, 0, 1, "MultiWaterCounter");
    board.Type = SG::eSymMultiWaterCounter;
    for (int s = 0; s < 2; ++s)
        for (int r = 0; r < 2; ++r) scheme.Put(s, r, 1, 0, "S_461");
    BoardPass drawing(&scheme.filer);
    drawing.Index();
    SgDraw::SetInsertPoint(board, AcGePoint3d(500, 500, 0));

    // With `measure` FALSE the board learns which risers it serves, but gets no sockets and draws
    // no lines.
    ASSERT_TRUE(drawing.DrawNetSymbol(board, FALSE));
    CSgMultiWaterCounter* data = board.GetMultiWaterCounter();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->Sockets.empty()) << "the drawing pass builds no sockets";
    EXPECT_TRUE(data->ServesStrang(1));
    EXPECT_TRUE(ModelSpaceLines(db.get()).empty());

    SG::tSymbol& measured = board;
    // Drops the board's data, so the measuring pass starts without anything from the first one.
    // `data` must not be used after this, hence the new pointer `laid`.
    measured.RunTime.DrawData.reset();
    ASSERT_TRUE(drawing.DrawNetSymbol(measured, TRUE));
    CSgMultiWaterCounter* laid = measured.GetMultiWaterCounter();
    ASSERT_NE(laid, nullptr);
    ASSERT_EQ(laid->Sockets.size(), 4u);
    EXPECT_EQ(Order(*laid), (std::vector<std::pair<int, int>>{{0, 1}, {0, 0}, {1, 1}, {1, 0}}));
    EXPECT_EQ(ModelSpaceLines(db.get()).size(), 3u) << "three distribution pieces";
    // Two storeys by two risers give four sockets, a rise of 780 and an end at y = 1280. The three
    // pieces between them span 600.
    EXPECT_DOUBLE_EQ(laid->Sockets[3]->RiserSegment.end.y, 500.0 + 4 * 70 + 500);
    EXPECT_DOUBLE_EQ(measured.RunTime.Extents.Max.X, 600.0);
}

TEST_F(WaterMeterBoardPass, AChainFromTheBoardToItsHouseConnectionIsDrawnByTheBoard)
{
    ChainScheme scheme(SG::eNetDrinkingWater, 1, 1);
    scheme.Put(0, 0, 0, 1, "HouseConnection").Type = SG::eSymHouseConnection;
    scheme.Put(0, 0, 0, 0, "MultiWaterCounter").Type = SG::eSymMultiWaterCounter;
    // Both references are taken after both symbols are on this side, so a later insertion there
    // cannot invalidate them.
    SG::tSymbol& hc = scheme.Side(0, 0, 0).GetSymbol(1);
    SG::tSymbol& board = scheme.Side(0, 0, 0).GetSymbol(0);
    scheme.Put(0, 0, 1, 0, "S_461");
    BoardPass drawing(&scheme.filer);
    drawing.Index();
    SgDraw::SetInsertPoint(board, AcGePoint3d(500, 500, 0));
    SG::tSymbolChain chain(8);
    chain.AddSymbol(&board);
    chain.AddSymbol(&hc);
    // The board has no sockets before its own symbol pass, so the chain has nothing to join.
    // Drawing order matters: first the board, then its chains.
    EXPECT_FALSE(drawing.DrawTwoSymbolChain(chain)) << "a board not drawn yet";

    ASSERT_TRUE(drawing.DrawNetSymbol(board, TRUE));
    ASSERT_EQ(board.GetMultiWaterCounter()->Sockets.size(), 1u);
    // On the left side further out than the board: the house connection
    // sorts before it and takes the first socket, to the left.
    ASSERT_LT(SG::CompareSymbolPos(hc.RunTime.Pos, board.RunTime.Pos), 0);
    // With the socket at (500, 500) the stub ends at x = 350. The lead's end moves there from 300,
    // and a vertical piece bridges y = 400 to 500.
    tLineSeg lead(AcGePoint3d(100, 400, 0), AcGePoint3d(300, 400, 0));
    lead.Draw(256, AcDb::kLnWtByLayer, drawing.State().CurrentLayer);
    hc.GetOrCreateAttrConns().Find(static_cast<ConnTypes::EPipeType>(8), TRUE)->Seg = lead;
    ASSERT_TRUE(drawing.DrawTwoSymbolChain(chain));
    bool stub = false, moved = false, up = false;
    for (const tLineSeg& l : ModelSpaceLines(db.get())) {
        // These comparisons fix the direction too: the stub starts at the socket and the bridge
        // starts at the lead.
        if (l.start.isEqualTo(AcGePoint3d(500, 500, 0)) && l.end.isEqualTo(AcGePoint3d(350, 500, 0))) stub = true;
        if (l.start.isEqualTo(AcGePoint3d(100, 400, 0)) && l.end.isEqualTo(AcGePoint3d(350, 400, 0))) moved = true;
        if (l.start.isEqualTo(AcGePoint3d(350, 400, 0)) && l.end.isEqualTo(AcGePoint3d(350, 500, 0))) up = true;
    }
    EXPECT_TRUE(stub);
    EXPECT_TRUE(moved);
    EXPECT_TRUE(up);
}

TEST_F(WaterMeterBoardPass, TheHouseConnectionTurnsTowardsTheBoardThatServesItsRiser)
{
    // Both on the left side, the board further out: the row runs towards
    // +x although the house connection stands on the left.
    ChainScheme scheme(SG::eNetDrinkingWater, 1, 1);
    scheme.Put(0, 0, 0, 0, "HouseConnection").Type = SG::eSymHouseConnection;
    scheme.Put(0, 0, 0, 1, "MultiWaterCounter").Type = SG::eSymMultiWaterCounter;
    scheme.Put(0, 0, 1, 0, "S_461");
    BoardPass drawing(&scheme.filer);
    drawing.Index();
    CString message;
    SG::tSymbolPos at;
    // Run before the symbol is drawn, so that the board serving riser 0 is known when the house
    // connection picks its direction.
    ASSERT_TRUE(drawing.CheckScheme(message, at)) << message.ToUtf8();
    SG::tSymbol& hc = scheme.Side(0, 0, 0).GetSymbol(0);
    ASSERT_TRUE(drawing.DrawNetSymbol(hc, TRUE));
    ASSERT_NE(hc.GetHouseConnection(), nullptr);
    EXPECT_EQ(hc.GetHouseConnection()->Direction, 1);

    // Without a board it keeps its side.
    ChainScheme alone(SG::eNetDrinkingWater, 1, 1);
    alone.Put(0, 0, 0, 0, "HouseConnection").Type = SG::eSymHouseConnection;
    alone.Put(0, 0, 1, 0, "S_461");
    BoardPass plain(&alone.filer);
    plain.Index();
    ASSERT_TRUE(plain.CheckScheme(message, at)) << message.ToUtf8();
    SG::tSymbol& single = alone.Side(0, 0, 0).GetSymbol(0);
    ASSERT_TRUE(plain.DrawNetSymbol(single, TRUE));
    EXPECT_EQ(single.GetHouseConnection()->Direction, 0);
}
