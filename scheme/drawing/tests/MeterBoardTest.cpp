// The gas-meter board's bookkeeping: the board files by meter options, the
// socket order, the sockets a board gets from the scheme, and the risers it
// serves.
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/tests/ChainTestDrawing.h"
#include "scheme/drawing/tests/LibraryDrawingFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Socket = CSgMultiGasMeterSocket;

// Exercises the gas drawing's meter-board code at three levels: the file name built from a record
// and its load from the library, the order and search of sockets on a bare board, and whole boards
// in a scheme. For the last, a test puts symbols, lets Check index and check the scheme, and only
// then calls Init on the board symbol's data. Init fills the sockets that the sorting and the
// riser queries are then tested on.
Socket At(int storey, int strang)
{
    Socket s;
    s.Position = SG::tStrangPos(storey, strang);
    return s;
}

// The scheme is declared before the drawing because the drawing takes a pointer to its filer:
// members are built in this order and destroyed in reverse.
struct Board {
    ChainScheme scheme;
    ChainTestDrawing<CSgDrawingGas> drawing{&scheme.filer};
    Board(int storeys, int strangs) : scheme(SG::eNetGas, storeys, strangs) {}
    // Checked as a run does it, which files the main shut-offs and boards.
    void Check()
    {
        drawing.Index();
        CString message;
        SG::tSymbolPos at;
        // ASSERT_TRUE can only stand in a function returning void, and a failure ends Check, not
        // the test that called it.
        ASSERT_TRUE(drawing.CheckScheme(message, at)) << message.ToUtf8();
    }
};

} // namespace

TEST(MeterBoard, TheBoardFileNamesKindFittingRegulatorAndOutletValve)
{
    struct Case {
        SG::tGasMeterData record;
        const char16_t* file;
    };
    // The words follow in the order kind, ECK, fitting, regulator, outlet, VERT. {1, 2, 1, 0, 1,
    // 1} gives ZWEIROHR, ECK, GS for fitting 2, DRG with its own GS for the last two values, and
    // no 2V as the outlet is 0. The 1 in third place leaves no word in the name.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, u"EINROHR_ECK_VERT.dwg"},
        {{1, 1, 0, 1, 1, 0}, u"ZWEIROHR_ECK_TAE_DRG_2V_VERT.dwg"},
        {{1, 2, 1, 0, 1, 1}, u"ZWEIROHR_ECK_GS_DRG_GS_VERT.dwg"},
        {{0, 0, 0, 1, 0, 1}, u"EINROHR_ECK_2V_VERT.dwg"}, // GS of the regulator without regulator
        {{2, 1, 0, 0, 0, 0}, u"_ECK_TAE_VERT.dwg"},       // kind 2 has no kind word
        {{0, 3, 0, 0, 1, 0}, u"EINROHR_ECK_DRG_VERT.dwg"}, // an unknown fitting has none
    };
    for (const Case& c : cases) EXPECT_EQ(CSgDrawingGas::MultiGasMeterBlockFile(c.record), CString(c.file));
}

class MeterBoardFiles : public LibraryDrawingFixture {};

TEST_F(MeterBoardFiles, EveryBoardOfTheTwoKindsLoadsFromTheLibrary)
{
    Scheme(SG::eNetGas, 1, 1);
    // The cast to a reference throws if the fixture made another drawing than a gas one.
    auto& gas = dynamic_cast<CSgDrawingGas&>(Drawing());
    std::set<CString> names;
    for (int kind : {0, 1})
        for (int fitting : {0, 1, 2})
            for (int regulator : {0, 1, 2})
                for (int outlet : {0, 1}) {
                    // The three regulator choices spread over two fields: 0 gives 0/0, 1 gives 1/0
                    // and 2 gives 1/1. The pair 0/1 is left out because it names the same file as
                    // 0/0.
                    const SG::tGasMeterData record{kind, fitting, 0, outlet, regulator > 0 ? 1 : 0, regulator == 2 ? 1 : 0};
                    names.insert(CSgDrawingGas::MultiGasMeterBlockFile(record));
                    AcDbObjectId block;
                    EXPECT_FALSE(gas.LoadMultiGasMeterBlock(block, record).isNull())
                        << CSgDrawingGas::MultiGasMeterBlockFile(record).ToUtf8();
                    // EXPECT_EQ holds block by reference, so the returned id is compared with what
                    // this second call left in it.
                    EXPECT_EQ(block, gas.LoadMultiGasMeterBlock(block, record)) << "the out id is the answer";
                }
    // 2 kinds, 3 fittings, 3 regulator choices and 2 outlets make 36 records; the set holds 36
    // names only if no two records share a file.
    EXPECT_EQ(names.size(), 36u);
    AcDbObjectId none;
    EXPECT_TRUE(gas.LoadMultiGasMeterBlock(none, SG::tGasMeterData{2, 0, 0, 0, 0, 0}).isNull()) << "no such file";
}

TEST(MeterBoard, SocketsSortByRiserAndOnOneRiserTheUpperStoreyFirst)
{
    struct Case {
        Socket a, b;
        int order; // sign of CompareSockets(a, b)
    };
    // The riser decides first: storey 3 of riser 0 still comes before storey 0 of riser 1. Only on
    // the same riser does the storey count, the higher one first.
    const Case cases[] = {
        {At(0, 0), At(0, 1), -1}, {At(3, 0), At(0, 1), -1}, {At(0, 2), At(5, 1), 1},
        {At(2, 1), At(1, 1), -1}, {At(1, 1), At(2, 1), 1},  {At(1, 1), At(1, 1), 0},
    };
    for (const Case& c : cases) {
        const int got = CSgMultiGasMeter::CompareSockets(c.a, c.b);
        // Only the sign is compared, so CompareSockets may return any positive or negative number.
        EXPECT_EQ((got > 0) - (got < 0), c.order) << c.a.Position.Storey << "/" << c.a.Position.Strang << " vs "
                                                  << c.b.Position.Storey << "/" << c.b.Position.Strang;
    }
    CSgMultiGasMeter board;
    for (const Socket& s : {At(0, 2), At(1, 0), At(0, 0), At(1, 2), At(1, 1)}) board.AddSocketFor(s.Position);
    board.AddSocket(FALSE)->Position = SG::tStrangPos(2, 1); // in front
    board.SortSockets();
    std::vector<std::pair<int, int>> order;
    for (const auto& s : board.Sockets) order.emplace_back(s->Position.Strang, s->Position.Storey);
    // The pairs are riser, then storey, the reverse of the arguments of At. The socket added in
    // front, storey 2 of riser 1, ends up third.
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 1}, {0, 0}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}));
    // A search tells each socket it passes its place.
    ASSERT_EQ(board.FindSocket(SG::tStrangPos(1, 1)), board.Sockets[3].get());
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(board.Sockets[static_cast<size_t>(i)]->Index, i);
    EXPECT_EQ(board.Sockets[4]->Index, -1) << "not passed";
    EXPECT_EQ(board.FindSocket(SG::tStrangPos(3, 1)), nullptr);
}

TEST(MeterBoard, ABoardOverThreeRisersOfTwoStoreysGetsSixSocketsAndServesThem)
{
    // Two storeys and three risers, with one heater on the right of each crossing, should make 2 *
    // 3 = 6 sockets.
    Board b(2, 3);
    b.scheme.Put(0, 0, 0, 0, "G_HAE");
    SG::tSymbol& board = b.scheme.Put(0, 0, 0, 1, "MultiGasMeter");
    board.Type = SG::eSymMultiGasMeter;
    for (int s = 0; s < 2; ++s)
        for (int r = 0; r < 3; ++r) b.scheme.Put(s, r, 1, 0, "X_UWH_V");
    b.Check();
    CSgMultiGasMeter* data = board.GetOrCreateMultiGasMeter();
    // Without sockets asked the board is not valid yet, but knows its risers.
    ASSERT_TRUE(data->Init(&b.drawing, board, FALSE));
    // Init returned success all the same, so its result does not tell whether the board has its
    // sockets.
    EXPECT_FALSE(data->IsValid());
    EXPECT_TRUE(data->ServesStrang(0));
    EXPECT_TRUE(data->ServesStrang(2));
    EXPECT_FALSE(data->ServesStrang(3));
    EXPECT_FALSE(data->ServesStrang(-1));
    // The board symbol stands on riser 0 but is found for riser 1 too, because the lookup goes by
    // the risers served.
    EXPECT_EQ(b.drawing.FindMultiGasMeterOfRiser(1), &board);

    // The main shut-off's own side feeds itself: storey 0 of riser 0 gets
    // its socket from the right side, which holds a heater.
    ASSERT_TRUE(data->Init(&b.drawing, board, TRUE));
    ASSERT_EQ(data->Sockets.size(), 6u);
    data->SortSockets();
    // Two sockets per riser, upper storey first: i = 3 is riser 3 / 2 = 1 and storey 1 - 3 % 2 =
    // 0.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(data->Sockets[i]->Position.Strang, static_cast<int>(i / 2)) << i;
        EXPECT_EQ(data->Sockets[i]->Position.Storey, 1 - static_cast<int>(i % 2)) << i;
        EXPECT_EQ(data->Sockets[i]->Drawing, &b.drawing);
    }
    EXPECT_TRUE(data->Init(&b.drawing, board, TRUE)) << "a valid board stays as it is";
    EXPECT_EQ(data->Sockets.size(), 6u);
}

TEST(MeterBoard, ABoardWhoseSidesAllHoldAMainShutOffTakesItsSocketFromTheSupply)
{
    Board b(1, 1);
    b.scheme.Put(0, 0, 0, 0, "G_HAE");
    SG::tSymbol& board = b.scheme.Put(0, 0, 0, 1, "MultiGasMeter");
    board.Type = SG::eSymMultiGasMeter;
    b.Check();
    CSgMultiGasMeter* data = board.GetOrCreateMultiGasMeter();
    ASSERT_TRUE(data->Init(&b.drawing, board, TRUE));
    // No consumer stands anywhere in this scheme, yet the board gets one socket, at the crossing
    // it stands on itself.
    ASSERT_EQ(data->Sockets.size(), 1u);
    EXPECT_EQ(data->Sockets[0]->Position, SG::tStrangPos(0, 0));

    // Without a meter board no riser is served.
    Board none(1, 1);
    // The shut-off is still needed, since a gas scheme without one fails the check before any
    // riser can be looked up.
    none.scheme.Put(0, 0, 0, 0, "G_HAE");
    none.Check();
    EXPECT_EQ(none.drawing.FindMultiGasMeterOfRiser(0), nullptr);
}
