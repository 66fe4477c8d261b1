// The drinking-water chain plan on small schemes: distributors of the house
// connection, the garden-valve distributor of the partner edition, connection
// types beside instant heaters, temperature-optimised risers, circulation
// counts and the armature chains of storey 0 hung on the water heater.
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/ChainTestDrawing.h"
#include "scheme/drawing/tests/DrawnPipes.h"
#include "scheme/drawing/tests/LibraryDrawingFixture.h"
#include "scheme/model/SgStorey.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Drawing = ChainTestDrawing<CSgDrawingSanitary>;

struct SanitaryPlan {
    ChainScheme scheme;
    Drawing drawing{&scheme.filer};

    SanitaryPlan(int storeys, int strangs, int maxPipeType, bool partner = false) : scheme(SG::eNetDrinkingWater, storeys, strangs)
    {
        if (partner) scheme.filer.EditionName = u"MorvanaSmart";
        for (int r = 0; r < strangs; ++r) scheme.filer.GetStrangData(r).TW.MaxPipeType = maxPipeType;
    }
    SG::tSymbol& Put(int storey, int strang, int side, int key, const char* block)
    {
        return scheme.Put(storey, strang, side, key, block);
    }
    SG::tSymbol* At(int storey, int strang, int side, int key)
    {
        return scheme.filer.FindSymbol(SG::tSymbolPos(storey, strang, static_cast<SG::ESide>(side), key));
    }
    // The check's lists and the run media, then `beforePlan` (the layout a
    // test needs), then the plan.
    void Build(const std::function<void()>& beforePlan = {})
    {
        drawing.Index();
        CString message;
        SG::tSymbolPos at;
        ASSERT_TRUE(drawing.CheckScheme(message, at)) << message.ToUtf8();
        drawing.SetStrangRunMedia();
        if (beforePlan) beforePlan();
        drawing.BuildChains();
    }
    CSgDrawing::tChainList& Run(int run) { return drawing.State().RunChains[run]; }
    CSgDrawing::tChainList& Others() { return drawing.State().OtherChains; }
    // The other chains of the medium that hold the symbol.
    std::vector<SG::tSymbolChain*> OthersWith(int medium, const SG::tSymbol* symbol)
    {
        std::vector<SG::tSymbolChain*> found;
        for (const auto& c : Others())
            if (c->Medium == medium && c->FindEntityOfSymbol(symbol) >= 0) found.push_back(c.get());
        return found;
    }
    SG::tSymbolChain* Named(const char* name)
    {
        for (const auto& c : Others())
            if (c->Name == CString(name)) return c.get();
        return nullptr;
    }
};

bool IsOpenIn(const SG::tSymbolChain& chain, const SG::tSymbol* symbol)
{
    const INT_PTR i = chain.FindEntityOfSymbol(symbol);
    return i >= 0 && chain.Entities[i].IsOpen();
}

class SanitaryChainPlanBoard : public DrawingTest {};




} // namespace

// A house connection on a board's riser is joined only to the board; the
// board gets a socket and a chain per storey riser its chains reach.
TEST_F(SanitaryChainPlanBoard, TheBoardsRiserGivesOnlyTheBoardChainWithoutItTheHouseConnectionFeeds)
{
    for (const bool withBoard : {true, false}) {
        SCOPED_TRACE(withBoard ? "with board" : "without board");
        SanitaryPlan p(2, 1, 8);
        p.Put(0, 0, 0, 0, "HouseConnection");
        if (withBoard) p.Put(0, 0, 0, 1, "MultiWaterCounter");
        p.Put(0, 0, 1, 0, "S_461");
        p.Put(1, 0, 1, 0, "S_461");
        p.Build();
        SG::tSymbol& hc = *p.At(0, 0, 0, 0);
        SG::tSymbol* board = withBoard ? p.At(0, 0, 0, 1) : nullptr;
        if (!withBoard) {
            ASSERT_EQ(p.Run(0).size(), 1u);
            EXPECT_EQ(p.Run(0)[0]->Anchor, &hc);
            EXPECT_TRUE(IsOpenIn(*p.Run(0)[0], &hc));
            EXPECT_TRUE(p.OthersWith(8, &hc).empty());
            continue;
        }
        EXPECT_TRUE(p.Run(0).empty()) << "no supply chain of the house connection";
        ASSERT_FALSE(p.Others().empty());
        const SG::tSymbolChain& first = *p.Others()[0];
        ASSERT_EQ(first.GetCount(), 2);
        EXPECT_EQ(first.Entities[0].Symbol, board);
        EXPECT_EQ(first.Entities[1].Symbol, &hc);
        EXPECT_TRUE(first.Entities[0].IsOpen() && first.Entities[1].IsOpen());
        EXPECT_EQ(p.OthersWith(8, &hc).size(), 1u);
        EXPECT_TRUE(board->HasClaim(8) && hc.HasClaim(8));
        // The consumer chains of storeys 0 and 1 each give [board, riser] and a socket.
        int joins = 0;
        for (const auto& c : p.Others())
            if (c->GetCount() == 2 && c->Entities[0].Symbol == board && c->Entities[1].IsStrang()) {
                EXPECT_TRUE(c->Entities[1].IsOpen());
                ++joins;
            }
        EXPECT_EQ(joins, 2);
        CSgMultiWaterCounter* data = board->GetMultiWaterCounter(FALSE);
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(data->Sockets.size(), 2u);
        EXPECT_EQ(data->Sockets[0]->Position, SG::tStrangPos(1, 0)) << "upper storey first";
        EXPECT_EQ(data->Sockets[1]->Position, SG::tStrangPos(0, 0));
    }
}

// Partner edition, one garden valve, no main manifold: the valve hangs on a
// distributor that ends in a made-up pipe-run end 500 units beside it.
TEST(SanitaryChainPlan, OneGardenValveHangsOnADistributorEndingBesideIt)
{
    // The chain keeps the symbols' horizontal order: a valve on the right
    // side comes after the end (key -1 there), one on the left side before it.
    struct Case {
        int valveSide;
        bool endFirst;
        double endX;
    } cases[] = {{1, true, 3000.0 - 500.0}, {0, false, 3000.0 + 500.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valveSide);
        SanitaryPlan p(3, 1, 8, true);
        p.Put(0, 0, 0, 0, "HouseConnection");
        p.Put(1, 0, c.valveSide, 0, "S_Auslaufventil_5LU").Section1.Length = 2.0;
        p.Put(2, 0, 1, 0, "S_461");
        SG::tSymbol& hc = *p.At(0, 0, 0, 0);
        SG::tSymbol& valve = *p.At(1, 0, c.valveSide, 0);
        p.Build([&] {
            p.drawing.GetStrangGeometry(0).GetPipe(8).Init(8, 1000.0);
            SgDraw::SetInsertPoint(valve, AcGePoint3d(3000.0, 500.0, 0.0));
        });
        SG::tSymbolChain* valves = p.Named("Gartenventilverteiler");
        ASSERT_NE(valves, nullptr);
        ASSERT_EQ(valves->GetCount(), 2);
        const int endAt = c.endFirst ? 0 : 1;
        SG::tSymbol* end = valves->Entities[endAt].Symbol;
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->BlockName, CString("PipeRunEnd"));
        EXPECT_EQ(end->Type, SG::eSymPipeRunEnd);
        EXPECT_EQ(end->RunTime.Pos, SG::tSymbolPos(1, 0, SG::eSideRight, -1));
        EXPECT_EQ(valves->Entities[1 - endAt].Symbol, &valve);
        EXPECT_TRUE(valves->Entities[0].IsOpen() && valves->Entities[1].IsOpen());
        EXPECT_TRUE(valve.HasClaim(8));
        // The level lies 2.5 line spacings below the cold-water pipes of the source's storey.
        const double level = p.drawing.GetPipeLevel(0, 0, SG::tPipesPos(1), 8) - 125.0;
        EXPECT_DOUBLE_EQ(valves->Level, level);
        EXPECT_DOUBLE_EQ(SgDraw::InsertPoint(*end).x, c.endX);
        EXPECT_DOUBLE_EQ(SgDraw::InsertPoint(*end).y, level);
        // The valve at the chain's end counts its length behind it through a tiny one in front.
        const SG::tSymbolEntity& v = valves->Entities[1 - endAt];
        ASSERT_TRUE(v.Section.has_value());
        EXPECT_DOUBLE_EQ(v.Section->Length, 0.1 * p.drawing.State().MetresPerUnit);
        // [source, pipe-run end].
        std::vector<SG::tSymbolChain*> feed = p.OthersWith(8, end);
        ASSERT_EQ(feed.size(), 2u);
        const SG::tSymbolChain& pair = *feed[1];
        ASSERT_EQ(pair.GetCount(), 2);
        EXPECT_EQ(pair.Entities[0].Symbol, &hc);
        EXPECT_EQ(pair.Entities[1].Symbol, end);
        EXPECT_EQ(pair.Name, CString(u"Gartenventile_Hausanschluss")) << "drawn by the house connection's branch";
    }
}

// Without the partner edition garden valves are ordinary consumers.
TEST(SanitaryChainPlan, GardenValvesGetNoDistributorOutsideThePartnerEdition)
{
    SanitaryPlan p(2, 1, 8);
    p.Put(0, 0, 0, 0, "HouseConnection");
    SG::tSymbol& valve = p.Put(1, 0, 1, 0, "S_Auslaufventil_5LU");
    p.Build();
    EXPECT_EQ(p.Named("Gartenventilverteiler"), nullptr);
    ASSERT_EQ(p.OthersWith(8, &valve).size(), 1u);
    EXPECT_TRUE(p.OthersWith(8, &valve)[0]->Entities[0].IsStrang());
}

// A connection type behind an instant heater (larger key) loops with the
// heater as parent; in front of it warm water and circulation build nothing
// and only claim the connection type.
TEST(SanitaryChainPlan, AConnectionTypeBehindAnInstantHeaterLoopsInFrontOfItItOnlyClaims)
{
    for (const bool behind : {true, false}) {
        SCOPED_TRACE(behind ? "behind" : "in front");
        SanitaryPlan p(2, 1, 32);
        p.Put(0, 0, 0, 0, "HouseConnection");
        p.Put(0, 0, 0, 1, "WWB_Indirekt");
        p.Put(1, 0, 1, behind ? 0 : 1, "X_DWH_V");
        p.Put(1, 0, 1, behind ? 1 : 0, "ConnType_Reihe");
        p.Put(1, 0, 1, 2, "S_461");
        p.Build();
        SG::tSymbol& heater = *p.At(1, 0, 1, behind ? 0 : 1);
        SG::tSymbol& conn = *p.At(1, 0, 1, behind ? 1 : 0);
        std::vector<SG::tSymbolChain*> warm = p.OthersWith(16, &conn);
        if (!behind) {
            EXPECT_TRUE(conn.HasClaim(16));
            EXPECT_TRUE(conn.HasClaim(32));
            for (const SG::tSymbolChain* c : warm) EXPECT_FALSE(IsOpenIn(*c, &conn));
            for (const SG::tSymbolChain* c : p.OthersWith(32, &conn)) EXPECT_FALSE(IsOpenIn(*c, &conn));
            continue;
        }
        const SG::tSymbolChain* loop = nullptr;
        for (const SG::tSymbolChain* c : warm)
            if (IsOpenIn(*c, &conn)) loop = c;
        ASSERT_NE(loop, nullptr);
        EXPECT_TRUE(IsOpenIn(*loop, &heater)) << "the heater is the loop's parent";
        EXPECT_EQ(loop->PipesPos.Value, 0);
        const INT_PTR riser = loop->FindStrangEntity();
        ASSERT_GE(riser, 0);
        EXPECT_FALSE(loop->Entities[riser].IsOpen()) << "the heater feeds it, not the riser";
        EXPECT_TRUE(heater.HasClaim(16));
    }
}

// A riser record with pipe position value 2: its side chains are named
// "Temperaturoptimiert", cold water at position 0, warm water at 1.
TEST(SanitaryChainPlan, TemperatureOptimisedSideChainsTakePipePositionsZeroAndOne)
{
    SanitaryPlan p(2, 1, 16);
    p.Put(0, 0, 0, 0, "HouseConnection");
    p.Put(0, 0, 0, 1, "WWB_Indirekt");
    p.Put(1, 0, 1, 0, "S_461");
    p.scheme.filer.GetStorey(1).Strangs[0].PipesPos.Set(2);
    p.Put(0, 0, 1, 0, "S_461");
    p.Build();
    SG::tSymbol& consumer = *p.At(1, 0, 1, 0);
    SG::tSymbol& plain = *p.At(0, 0, 1, 0);
    for (const auto& [medium, value] : {std::pair{8, 0}, std::pair{16, 1}}) {
        SCOPED_TRACE(medium);
        std::vector<SG::tSymbolChain*> chains = p.OthersWith(medium, &consumer);
        ASSERT_EQ(chains.size(), 1u);
        EXPECT_EQ(chains[0]->Name, CString("Temperaturoptimiert"));
        EXPECT_EQ(chains[0]->PipesPos.Value, value);
        std::vector<SG::tSymbolChain*> others = p.OthersWith(medium, &plain);
        ASSERT_EQ(others.size(), 1u);
        EXPECT_NE(others[0]->Name, CString("Temperaturoptimiert"));
    }
}

// The circulation counts of the riser sides by the armature that loops its
// warm water.
TEST(SanitaryChainPlan, CirculationCountsOfLoopingArmatures)
{
    struct Symbol {
        int storey, side;
        const char* block;
        int loop;
    };
    struct Case {
        const char* name;
        int maxPipeType;
        std::vector<Symbol> symbols;
        int left[3], right[3]; // expected counts per storey
    } cases[] = {
        {"alone on the top storey", 32, {{2, 1, "ConnType_Reihe", 1}}, {0, 0, 0}, {0, 0, 2}},
        {"both sides of the top storey", 32, {{2, 0, "ConnType_Reihe", 1}, {2, 1, "ConnType_Reihe", 1}}, {0, 0, 2}, {0, 0, 1}},
        {"partner side not looping", 32, {{2, 0, "ConnType_Reihe", 0}, {2, 1, "ConnType_Reihe", 1}}, {0, 0, 0}, {0, 0, 2}},
        {"below the top storey", 32, {{1, 1, "ConnType_Reihe", 1}, {2, 1, "S_461", -1}}, {0, 0, 0}, {0, 1, 0}},
        {"in storey 0 below the top", 32, {{0, 1, "ConnType_Reihe", 1}, {2, 1, "S_461", -1}}, {0, 0, 0}, {0, 0, 0}},
        {"not looping", 32, {{2, 1, "ConnType_Reihe", 0}}, {0, 0, 0}, {0, 0, 0}},
        {"no circulation run", 16, {{2, 1, "ConnType_Reihe", 1}}, {0, 0, 0}, {0, 0, 0}},
        {"water meter alone on the top storey", 32, {{2, 1, "S_WWZ", 1}}, {0, 0, 0}, {0, 0, 2}},
        {"water meters on both sides", 32, {{2, 0, "S_WWZ", 1}, {2, 1, "S_WWZ", 1}}, {0, 0, 2}, {0, 0, 1}},
        {"storey manifold beside a connection type", 32,
         {{2, 0, "ConnType_Reihe", 0}, {2, 1, "S_45_Manifold", 1}}, {0, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SanitaryPlan p(3, 1, c.maxPipeType);
        p.Put(0, 0, 0, 0, "HouseConnection");
        p.Put(0, 0, 0, 1, "WWB_Indirekt");
        for (const Symbol& s : c.symbols) {
            p.Put(s.storey, 0, s.side, 0, s.block).LoopMode[1] = s.loop;
            p.Put(s.storey, 0, s.side, 1, "S_461");
        }
        // Counts of a previous run do not stay.
        p.scheme.Side(1, 0, 0).RunTime.CircCount = 5;
        p.Build();
        for (int storey = 0; storey < 3; ++storey) {
            SCOPED_TRACE(storey);
            EXPECT_EQ(p.scheme.Side(storey, 0, 0).RunTime.CircCount, c.left[storey]);
            EXPECT_EQ(p.scheme.Side(storey, 0, 1).RunTime.CircCount, c.right[storey]);
        }
    }
}

// Partner edition: the water meter of storey 0 waits for the water heater's
// warm-water chain; its consumers move to the first armature of its side,
// which that chain draws.
TEST(SanitaryChainPlan, StoreyZeroArmaturesOfThePartnerEditionHangOnTheWaterHeatersChain)
{
    SanitaryPlan p(2, 1, 16, true);
    p.Put(0, 0, 0, 0, "HouseConnection");
    p.Put(0, 0, 0, 1, "WWB_Indirekt");
    p.Put(0, 0, 1, 0, "S_VALVE");
    p.Put(0, 0, 1, 1, "S_WWZ");
    p.Put(0, 0, 1, 2, "S_461");
    p.Put(1, 0, 1, 0, "S_461");
    p.Build();
    SG::tSymbol& heater = *p.At(0, 0, 0, 1);
    SG::tSymbol& valve = *p.At(0, 0, 1, 0);
    SG::tSymbol& meter = *p.At(0, 0, 1, 1);
    SG::tSymbol& consumer = *p.At(0, 0, 1, 2);
    const SG::tSymbolChain* warm = nullptr;
    for (const auto& c : p.Run(1))
        if (c->Anchor == &heater && c->Medium == 16) warm = c.get();
    ASSERT_NE(warm, nullptr);
    EXPECT_EQ(warm->Name, CString("Wassererwärmer"));
    EXPECT_TRUE(IsOpenIn(*warm, &valve)) << "the first armature is drawn by the heater's chain";
    // No chain of its own for either armature in warm water.
    for (const SG::tSymbolChain* c : p.OthersWith(16, &meter)) EXPECT_FALSE(IsOpenIn(*c, &meter));
    SgDraw::tArmature* first = valve.GetArmature(FALSE);
    ASSERT_NE(first, nullptr);
    SgDraw::tArmature::tMedium* record = first->GetMedium(16, FALSE);
    ASSERT_TRUE(record && record->SubChain);
    EXPECT_TRUE(IsOpenIn(*record->SubChain, &consumer));
    EXPECT_TRUE(IsOpenIn(*record->SubChain, &valve));
    SgDraw::tArmature::tMedium* moved = meter.GetArmature(FALSE)->GetMedium(16, FALSE);
    EXPECT_TRUE(!moved || !moved->SubChain) << "taken over by the valve";
}

namespace {
// Four risers, outlets 0, 0, 1, 1: sections [0, 1] and [2, 3]. The house
// connection outermost left of riser 0, the manifold where the case puts it.
struct ManifoldPlan : SanitaryPlan {
    SG::tSymbolPos at;

    explicit ManifoldPlan(const SG::tSymbolPos& manifoldAt) : SanitaryPlan(2, 4, 8), at(manifoldAt)
    {
        Put(0, 0, 0, 2, "HouseConnection");
        Put(at.Storey, at.Strang, at.Side, at.Key, "S_MainManifold");
        for (int r = 0; r < 4; ++r) {
            Put(1, r, 1, 0, "S_461");
            SG::tStrangData& data = scheme.filer.GetStrangData(r);
            data.TW.OutletNr = r / 2;
            data.ManifoldSection.Length = 10.0 + r;
            data.Section.Length = 20.0 + r;
        }
    }
    SG::tSymbol* Manifold() { return scheme.filer.FindSymbol(at); }
    // The supply chain of the section whose first riser is `riser`.
    SG::tSymbolChain* Section(int riser)
    {
        for (const auto& c : Run(0)) {
            const INT_PTR i = c->FindStrangEntity();
            if (c->FindEntityOfSymbol(Manifold()) >= 0 && i >= 0 && c->Entities[i].GetStrangPos().Strang == riser)
                return c.get();
        }
        return nullptr;
    }
};
} // namespace

// Each section chain holds the manifold and the section's risers of the
// manifold's storey: the manifold first when it stands left of them, last
// when it stands right of all of them, with the section's lengths.
TEST(SanitaryChainPlan, EachManifoldSectionChainHoldsTheManifoldOnTheSideItStandsOn)
{
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right of its risers" : "left of its risers");
        ManifoldPlan p(right ? SG::tSymbolPos(0, 3, SG::eSideRight, 0) : SG::tSymbolPos(0, 0, SG::eSideLeft, 0));
        p.Build();
        SG::tSymbol* manifold = p.Manifold();
        SG::tSymbol* hc = p.At(0, 0, 0, 2);
        for (const int first : {0, 2}) {
            SCOPED_TRACE(first);
            SG::tSymbolChain* c = p.Section(first);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->Supply, 1);
            EXPECT_EQ(c->PipesPos.Value, 1);
            ASSERT_EQ(c->GetCount(), 3);
            const int m = right ? 2 : 0;
            EXPECT_EQ(c->Entities[m].Symbol, manifold);
            EXPECT_TRUE(c->Entities[m].IsOpen());
            ASSERT_TRUE(c->Entities[m].Section.has_value());
            EXPECT_DOUBLE_EQ(c->Entities[m].Section->Length, 10.0 + first) << "the first riser's manifold section";
            const int r0 = right ? 0 : 1;
            ASSERT_TRUE(c->Entities[r0].IsStrang());
            ASSERT_TRUE(c->Entities[r0 + 1].IsStrang());
            EXPECT_EQ(c->Entities[r0].GetStrangPos(), SG::tStrangPos(0, first));
            EXPECT_EQ(c->Entities[r0 + 1].GetStrangPos(), SG::tStrangPos(0, first + 1));
            if (right) {
                // The last riser before the manifold counts the manifold section too.
                ASSERT_TRUE(c->Entities[1].Section.has_value());
                EXPECT_DOUBLE_EQ(c->Entities[1].Section->Length, 10.0 + first);
            }
        }
        EXPECT_EQ(p.Section(1), nullptr);
        EXPECT_EQ(p.Section(3), nullptr);
        // [manifold, house connection] and no supply chain of the house connection.
        std::vector<SG::tSymbolChain*> join = p.OthersWith(8, hc);
        ASSERT_EQ(join.size(), 1u);
        ASSERT_EQ(join[0]->GetCount(), 2);
        EXPECT_EQ(join[0]->Entities[0].Symbol, manifold);
        EXPECT_EQ(join[0]->Entities[1].Symbol, hc);
        for (const auto& c : p.Run(0)) EXPECT_NE(c->Anchor, hc);
        EXPECT_TRUE(manifold->HasClaim(8) && hc->HasClaim(8));
    }
}

// A manifold standing on riser 0 whose section holds risers 2 and 3 only
// starts that chain and takes the second riser's own section behind it.
TEST(SanitaryChainPlan, AManifoldSectionAwayFromTheManifoldsRiser)
{
    ManifoldPlan p(SG::tSymbolPos(0, 0, SG::eSideLeft, 0));
    // Risers 0 and 1 each on an outlet of their own, 2 and 3 together.
    p.scheme.filer.GetStrangData(1).TW.OutletNr = 2;
    p.Put(0, 2, 1, 0, "S_PipeRunManifold");
    p.Build();
    SG::tSymbolChain* c = p.Section(2);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->GetCount(), 4);
    EXPECT_EQ(c->Entities[0].Symbol, p.Manifold());
    ASSERT_TRUE(c->Entities[0].Section.has_value());
    EXPECT_DOUBLE_EQ(c->Entities[0].Section->Length, 12.0);
    EXPECT_EQ(c->Entities[1].GetStrangPos(), SG::tStrangPos(0, 2));
    // The pipe-run manifold of riser 2 stands right of that riser, before riser 3.
    SG::tSymbol* run = p.At(0, 2, 1, 0);
    EXPECT_EQ(c->Entities[2].Symbol, run);
    EXPECT_TRUE(run->HasClaim(8));
    // Its sub-chain holds the riser's consumer, so the section chain draws it.
    EXPECT_TRUE(c->Entities[2].IsOpen());
    SgDraw::tArmature::tMedium* cold = run->GetPipeRunManifold(FALSE)->GetMedium(8, FALSE);
    ASSERT_TRUE(cold && cold->SubChain);
    EXPECT_TRUE(IsOpenIn(*cold->SubChain, p.At(1, 2, 1, 0)));
    EXPECT_EQ(c->Entities[3].GetStrangPos(), SG::tStrangPos(0, 3));
    ASSERT_NE(p.Section(0), nullptr);
    ASSERT_NE(p.Section(1), nullptr);
    EXPECT_EQ(p.Section(1)->GetCount(), 2) << "[manifold, riser 1]";
}

// The water heater the manifold feeds: with ConnectToSupplyChain cleared
// the pair [manifold, heater]; set, the heater's own cold-water supply
// chain with the garden valves skipped.
TEST(SanitaryChainPlan, TheWaterHeaterFedFromTheManifoldByConnectToSupplyChain)
{
    for (const int toSupply : {0, 1}) {
        SCOPED_TRACE(toSupply);
        SanitaryPlan p(2, 1, 16);
        p.scheme.filer.Settings.ConnectToSupplyChain = toSupply;
        p.Put(0, 0, 0, 2, "HouseConnection");
        p.Put(0, 0, 0, 1, "WWB_Indirekt");
        p.Put(0, 0, 0, 0, "S_MainManifold");
        p.Put(0, 0, 1, 0, "S_Auslaufventil_5LU");
        p.Put(0, 0, 1, 1, "S_461");
        p.Put(1, 0, 1, 0, "S_461");
        p.Build();
        SG::tSymbol* heater = p.At(0, 0, 0, 1);
        SG::tSymbol* manifold = p.At(0, 0, 0, 0);
        SG::tSymbol* valve = p.At(0, 0, 1, 0);
        const SG::tSymbolChain* pair = nullptr;
        const SG::tSymbolChain* own = nullptr;
        for (SG::tSymbolChain* c : p.OthersWith(8, heater)) {
            if (c->GetCount() == 2 && c->Entities[0].Symbol == manifold) pair = c;
            if (c->Anchor == heater) own = c;
        }
        if (toSupply == 0) {
            ASSERT_NE(pair, nullptr);
            EXPECT_EQ(pair->PipesPos.Value, 1);
            EXPECT_TRUE(IsOpenIn(*pair, heater) && IsOpenIn(*pair, manifold));
            EXPECT_EQ(own, nullptr);
            EXPECT_TRUE(heater->HasClaim(8));
            continue;
        }
        EXPECT_EQ(pair, nullptr);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->PipesPos.Value, 1);
        EXPECT_TRUE(IsOpenIn(*own, heater));
        ASSERT_GE(own->FindEntityOfSymbol(valve), 0);
        EXPECT_FALSE(IsOpenIn(*own, valve)) << "garden valves are skipped";
    }
}

namespace {
class SanitaryChainPlanDrawing : public LibraryDrawingFixture {
protected:
    // Three storeys, two risers, the partner edition.
    void PartnerScheme(int maxPipeType)
    {
        Scheme(SG::eNetDrinkingWater, 3, 2);
        doc.filer.EditionName = u"MorvanaSmart";
        for (SG::tStrangData& data : doc.zeq.Strangs) data.TW.MaxPipeType = maxPipeType;
    }
    // The partner edition's garden-valve branch up to its feed chain's end
    // (the distributor's pipe-run end or the connection type the valves hang
    // on): its drain valve, and every pipe end between the branch, that
    // end and the garden valves on a connection point or another pipe; at a
    // pipe-run end the branch and the distributor meet.
    void ExpectGardenBranchJoined(const std::vector<const SG::tSymbol*>& valves)
    {
        const SG::tSymbolChain* feed = nullptr;
        for (const auto& c : State().OtherChains)
            if (c->Name == CString(u"Gartenventile_Hausanschluss")) feed = c.get();
        ASSERT_TRUE(feed && feed->GetCount() == 2) << "the branch's feed chain";
        const CSgHouseConnection* row = feed->Entities[0].Symbol->GetHouseConnection();
        ASSERT_TRUE(row && row->GardenValveBranch);
        EXPECT_FALSE(row->GardenValveBranch->id.isNull()) << "the branch is drawn";
        const AcGePoint3d drainAt =
            row->GardenValveBranch->start + AcGeVector3d(0.0, 200.0 * State().DrawingUnit, 0.0);
        std::vector<AcDbObjectId> drains;
        for (const auto& [id, at] : drawn::References(u"S_VALVE_W_DRAIN"))
            if (at.distanceTo(drainAt) <= 0.1) drains.push_back(id);
        ASSERT_EQ(drains.size(), 1u) << "the branch's drain valve";
        AcDbExtents box;
        box.addPoint(row->GardenValveBranch->start);
        box.addPoint(row->GardenValveBranch->end);
        const SG::tSymbol& endSymbol = *feed->Entities[1].Symbol;
        const AcGePoint3d end = SgDraw::InsertPoint(endSymbol);
        box.addPoint(end);
        for (const SG::tSymbol* v : valves) box.addPoint(SgDraw::InsertPoint(*v));
        const AcGePoint3d lo = box.minPoint() - AcGeVector3d(1, 1, 0), hi = box.maxPoint() + AcGeVector3d(1, 1, 0);
        auto inside = [&](const AcGePoint3d& p) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; };
        const std::vector<drawn::Piece> pipes = drawn::Pipes();
        const std::vector<AcGePoint3d> points = drawn::ConnectionPointsOfAllBlocks();
        int checked = 0, atEnd = 0;
        for (size_t i = 0; i < pipes.size(); ++i) {
            if (!pipes[i].layer.ToQString().contains(QStringLiteral("_ZEICHNEN_"), Qt::CaseInsensitive)) continue;
            // Up to a fitting's leg: the fittings pass bends the corners.
            if (std::min(pipes[i].a.distanceTo(end), pipes[i].b.distanceTo(end)) <= 20.1) ++atEnd;
            for (const AcGePoint3d& p : {pipes[i].a, pipes[i].b}) {
                if (!inside(p)) continue;
                ++checked;
                bool met = std::any_of(points.begin(), points.end(), [&](const AcGePoint3d& q) { return q.distanceTo(p) <= 0.1; });
                for (size_t j = 0; !met && j < pipes.size(); ++j) met = j != i && drawn::OnSegment(p, pipes[j], 0.1);
                EXPECT_TRUE(met) << "open end at " << p.x << ", " << p.y;
            }
        }
        // The drain valve sits on the branch: a pipe at each of its points.
        for (const AcDbObjectId& valve : drains) {
            CArrayEx<ConnTypes::tAttrData> own;
            ASSERT_EQ(CPipeConnector::GetInstance()->GetConnectionPoints(valve, 0xFFFFFFFF, TRUE, own), 2);
            for (const ConnTypes::tAttrData& q : own)
                EXPECT_TRUE(std::any_of(pipes.begin(), pipes.end(), [&](const drawn::Piece& piece) {
                    return piece.a.distanceTo(q.Position) <= 0.1 || piece.b.distanceTo(q.Position) <= 0.1;
                })) << "the drain valve off the branch at " << q.Position.x << ", " << q.Position.y;
        }
        EXPECT_GE(checked, 8) << "branch pieces, across, down, distributor";
        if (endSymbol.Is(SG::eSymPipeRunEnd)) { EXPECT_GE(atEnd, 2) << "the branch and the distributor meet at the end"; }
    }
};
} // namespace

// A whole partner-edition run through the plan's made-up symbols and
// deferred chains, twice: the second run finds nothing of the first.
TEST_F(SanitaryChainPlanDrawing, APartnerSchemeWithGardenValveAndStoreyZeroArmaturesDrawsTwiceAlike)
{
    PartnerScheme(32);
    Put(0, 0, 0, 1, u"HouseConnection");
    Put(0, 0, 0, 0, u"WWB_Indirekt");
    Put(0, 0, 1, 0, u"S_VALVE");
    Put(0, 0, 1, 1, u"S_WWZ");
    Put(0, 0, 1, 2, u"S_461");
    Put(1, 0, 1, 0, u"S_Auslaufventil_5LU");
    Put(2, 0, 1, 0, u"S_461");
    for (int storey = 1; storey < 3; ++storey) {
        Put(storey, 1, 1, 0, u"X_DWH_V");
        Put(storey, 1, 1, 1, u"ConnType_Reihe").LoopMode[1] = 1;
        Put(storey, 1, 1, 2, u"S_461");
    }
    auto distributors = [this] {
        int n = 0;
        for (const auto& c : State().OtherChains)
            if (c->Name == CString(u"Gartenventilverteiler")) {
                ++n;
                EXPECT_EQ(c->FindSymbolEntity(SG::eSymPipeRunEnd, FALSE), 0);
            }
        return n;
    };
    ASSERT_TRUE(Drawing().Draw(SG::tSchemeDrawParams(1)));
    EXPECT_EQ(distributors(), 1);
    EXPECT_EQ(drawn::CountOnLayer(u"Report"), 0) << "no open ends";
    ExpectGardenBranchJoined({&At(1, 0, 1, 0)});
    const int first = ModelSpaceCount();
    const size_t chains = State().OtherChains.size();
    EXPECT_GT(first, 0);
    ASSERT_TRUE(Drawing().Draw(SG::tSchemeDrawParams(1)));
    EXPECT_EQ(ModelSpaceCount(), first);
    EXPECT_EQ(State().OtherChains.size(), chains);
    EXPECT_EQ(distributors(), 1);
    EXPECT_EQ(drawn::CountOnLayer(u"Report"), 0) << "no open ends";
    ExpectGardenBranchJoined({&At(1, 0, 1, 0)});
    ASSERT_EQ(db->dxfOut(auditPath("chainplan_partner_garden.dxf").GetString()), Acad::eOk);
}

// The partner edition with a main manifold and a connection type between it
// and the house connection: the garden valve hangs on the connection type,
// which the house connection's branch feeds; the row stands close under the
// connection type, and everything is joined.
TEST_F(SanitaryChainPlanDrawing, APartnerSchemeWithGardenValveOnAConnectionTypeDrawsJoined)
{
    PartnerScheme(8);
    Put(0, 0, 0, 2, u"HouseConnection");
    Put(0, 0, 0, 1, u"ConnType_Reihe");
    Put(0, 0, 0, 0, u"S_MainManifold");
    Put(1, 0, 1, 0, u"S_Auslaufventil_5LU");
    Put(1, 0, 1, 1, u"S_461");
    Put(2, 1, 1, 0, u"S_461");
    ASSERT_TRUE(Drawing().Draw(SG::tSchemeDrawParams(1)));
    EXPECT_EQ(drawn::CountOnLayer(u"Report"), 0) << "no open ends";
    ExpectGardenBranchJoined({&At(1, 0, 1, 0)});
    ASSERT_EQ(db->dxfOut(auditPath("chainplan_partner_conntype.dxf").GetString()), Acad::eOk);
}

// A water-meter board on the house connection's riser: the plan gives the
// board a socket per storey riser its chains reach, so the whole run draws
// the board's chains to the house connection and to every riser.
TEST_F(SanitaryChainPlanDrawing, AWaterMeterBoardGetsItsSocketsFromThePlanAndIsJoinedToEveryRiser)
{
    Scheme(SG::eNetDrinkingWater, 3, 2);
    for (SG::tStrangData& data : doc.zeq.Strangs) data.TW.MaxPipeType = 8;
    Put(0, 0, 0, 1, u"HouseConnection");
    Put(0, 0, 0, 0, u"MultiWaterCounter");
    for (int storey = 1; storey < 3; ++storey)
        for (int r = 0; r < 2; ++r) Put(storey, r, 1, 0, u"S_461");
    ASSERT_TRUE(Drawing().Draw(SG::tSchemeDrawParams(1)));
    SG::tSymbol& board = At(0, 0, 0, 0);
    CSgMultiWaterCounter* data = board.GetMultiWaterCounter(FALSE);
    ASSERT_NE(data, nullptr);
    std::vector<SG::tStrangPos> sockets;
    for (const auto& s : data->Sockets) sockets.push_back(s->Position);
    EXPECT_EQ(sockets, (std::vector<SG::tStrangPos>{{2, 0}, {1, 0}, {2, 1}, {1, 1}}));
    EXPECT_EQ(drawn::CountOnLayer(u"Report"), 0) << "no open ends";
}

// A fresh-water station on a riser side: its warm-water chain and, when it
// carries circulation, its circulation chain, each fed from the station
// rather than the riser; on a temperature-optimised riser both are named so
// and lie at pipe position 1. Without circulation it only claims it.
TEST(SanitaryChainPlan, AFreshWaterStationTakesItsWarmWaterAndCirculationChains)
{
    struct Case {
        const char* name;
        int media;
        bool optimised;
    } cases[] = {{"with circulation", 8 | 16 | 32, false},
                 {"temperature-optimised", 8 | 16 | 32, true},
                 {"without circulation", 8 | 16, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SanitaryPlan p(2, 1, 32);
        p.drawing.State().SymbolProps[CString(u"X_TEZ_FWS_HS_V")].Media = c.media;
        p.Put(0, 0, 0, 0, "HouseConnection");
        p.Put(0, 0, 0, 1, "WWB_Indirekt");
        p.Put(1, 0, 1, 0, "X_TEZ_FWS_HS_V");
        p.Put(1, 0, 1, 1, "S_461");
        if (c.optimised) p.scheme.filer.GetStorey(1).Strangs[0].PipesPos.Set(2);
        p.Build();
        SG::tSymbol* station = p.At(1, 0, 1, 0);
        for (const int medium : {16, 32}) {
            SCOPED_TRACE(medium);
            const SG::tSymbolChain* chain = nullptr;
            for (SG::tSymbolChain* k : p.OthersWith(medium, station))
                if (IsOpenIn(*k, station)) chain = k;
            if (medium == 32 && !(c.media & 32)) {
                EXPECT_EQ(chain, nullptr);
                EXPECT_TRUE(station->HasClaim(32));
                continue;
            }
            ASSERT_NE(chain, nullptr);
            const INT_PTR riser = chain->FindStrangEntity();
            ASSERT_GE(riser, 0);
            EXPECT_FALSE(chain->Entities[riser].IsOpen()) << "fed by the station";
            EXPECT_EQ(chain->Name == CString("Temperaturoptimiert"), c.optimised);
            if (c.optimised) { EXPECT_EQ(chain->PipesPos.Value, 1); }
        }
    }
}

// A control valve takes the circulation of its side; a side without one
// (and without a pipe-run end) gets no circulation side chain.
TEST(SanitaryChainPlan, OnlyAControlValveGivesASideItsCirculationChain)
{
    for (const bool valve : {true, false}) {
        SCOPED_TRACE(valve ? "control valve" : "consumer only");
        SanitaryPlan p(2, 1, 32);
        p.Put(0, 0, 0, 0, "HouseConnection");
        p.Put(0, 0, 0, 1, "WWB_Indirekt");
        if (valve) p.Put(1, 0, 1, 0, "S_CONTROLVALVE_THST");
        p.Put(1, 0, 1, valve ? 1 : 0, "S_461");
        p.Build();
        SG::tSymbol* consumer = p.At(1, 0, 1, valve ? 1 : 0);
        if (!valve) {
            EXPECT_TRUE(p.OthersWith(32, consumer).empty());
            continue;
        }
        SG::tSymbol* control = p.At(1, 0, 1, 0);
        std::vector<SG::tSymbolChain*> chains = p.OthersWith(32, control);
        ASSERT_EQ(chains.size(), 1u);
        EXPECT_TRUE(IsOpenIn(*chains[0], control));
        SgDraw::tArmature* armature = control->GetArmature(FALSE);
        ASSERT_NE(armature, nullptr);
        SgDraw::tArmature::tMedium* record = armature->GetMedium(32, FALSE);
        ASSERT_TRUE(record && record->SubChain);
        EXPECT_TRUE(IsOpenIn(*record->SubChain, consumer));
    }
}

// A pipe-run manifold at the riser's foot collects the consumers of the
// riser's sides, side by side, as its sub-chain.
TEST(SanitaryChainPlan, APipeRunManifoldCollectsTheRisersConsumersAsItsSubChain)
{
    SanitaryPlan p(3, 1, 8);
    p.Put(0, 0, 0, 0, "HouseConnection");
    p.Put(0, 0, 1, 0, "S_PipeRunManifold");
    p.Put(1, 0, 1, 0, "S_461");
    p.Put(2, 0, 0, 0, "S_461");
    p.Build();
    SG::tSymbol* run = p.At(0, 0, 1, 0);
    CSgPipeRunManifold* data = run->GetPipeRunManifold(FALSE);
    ASSERT_NE(data, nullptr);
    SgDraw::tArmature::tMedium* cold = data->GetMedium(8, FALSE);
    ASSERT_TRUE(cold && cold->SubChain);
    const SG::tSymbolChain& sub = *cold->SubChain;
    EXPECT_LT(sub.FindStrangEntity(), 0) << "no riser entry";
    ASSERT_EQ(sub.GetCount(), 2);
    EXPECT_EQ(sub.Entities[0].Symbol, p.At(1, 0, 1, 0));
    EXPECT_EQ(sub.Entities[1].Symbol, p.At(2, 0, 0, 0));
    EXPECT_TRUE(sub.Entities[0].IsOpen() && sub.Entities[1].IsOpen());
    EXPECT_TRUE(p.OthersWith(8, p.At(1, 0, 1, 0)).empty()) << "no side chain of their own";
}

// Partner edition with a main manifold: the garden valves hang on the
// connection type between the house connection and the manifold, above the
// source's storey top, and the house connection feeds that connection type.
// A connection type beyond the manifold leaves them to their distributor.
TEST(SanitaryChainPlan, WithAMainManifoldTheGardenValvesHangOnTheConnectionTypeBeforeIt)
{
    for (const bool between : {true, false}) {
        SCOPED_TRACE(between ? "between" : "beyond the manifold");
        const int connKey = between ? 1 : 0;
        SanitaryPlan p(2, 1, 8, true);
        p.Put(0, 0, 0, 2, "HouseConnection");
        p.Put(0, 0, 0, connKey, "ConnType_Reihe");
        p.Put(0, 0, 0, 1 - connKey, "S_MainManifold");
        p.Put(1, 0, 1, 0, "S_Auslaufventil_5LU");
        p.Put(1, 0, 1, 1, "S_461");
        p.Build([&] { p.scheme.filer.GetStorey(0).RunTime.TopLevel = 2000.0; });
        SG::tSymbol* hc = p.At(0, 0, 0, 2);
        SG::tSymbol* conn = p.At(0, 0, 0, connKey);
        SG::tSymbol* valve = p.At(1, 0, 1, 0);
        SgDraw::tArmature* armature = conn->GetArmature(FALSE);
        SgDraw::tArmature::tMedium* cold = armature ? armature->GetMedium(8, FALSE) : nullptr;
        if (!between) {
            EXPECT_TRUE(!cold || !cold->SubChain || cold->SubChain->FindEntityOfSymbol(valve) < 0);
            SG::tSymbolChain* distributor = p.Named("Gartenventilverteiler");
            ASSERT_NE(distributor, nullptr);
            EXPECT_GE(distributor->FindEntityOfSymbol(valve), 0);
            continue;
        }
        EXPECT_EQ(p.Named("Gartenventilverteiler"), nullptr);
        EXPECT_TRUE(conn->HasClaim(8) && conn->HasClaim(16));
        EXPECT_TRUE(valve->HasClaim(8));
        ASSERT_TRUE(cold && cold->SubChain);
        const SG::tSymbolChain& valves = *cold->SubChain;
        ASSERT_EQ(valves.GetCount(), 2);
        EXPECT_EQ(valves.Entities[0].Symbol, conn);
        EXPECT_EQ(valves.Entities[1].Symbol, valve);
        EXPECT_TRUE(valves.Entities[0].IsOpen() && valves.Entities[1].IsOpen());
        EXPECT_DOUBLE_EQ(valves.Level, 2000.0 + 33.0 + 7.0);
        EXPECT_DOUBLE_EQ(SgDraw::InsertPoint(*conn).y, 2000.0 - 210.0) << "a connection type without height";
        const SG::tSymbolChain* feed = nullptr;
        for (SG::tSymbolChain* c : p.OthersWith(8, conn))
            if (c->GetCount() == 2 && c->Entities[0].Symbol == hc && c->Entities[1].Symbol == conn) feed = c;
        ASSERT_NE(feed, nullptr);
        EXPECT_EQ(feed->Name, CString(u"Gartenventile_Hausanschluss")) << "drawn by the house connection's branch";
    }
}

// A decentral heater behind a connection type names the connection type's
// chains "Wassererwärmer dezentral" and is drawn by them; its warm water
// starts at the heater, not at the riser.
TEST(SanitaryChainPlan, ADecentralHeaterBehindAConnectionTypeIsDrawnByItsChains)
{
    SanitaryPlan p(2, 1, 16);
    p.Put(0, 0, 0, 0, "HouseConnection");
    p.Put(1, 0, 1, 0, "ConnType_Reihe");
    p.Put(1, 0, 1, 1, "SVGW_TEKomponente_dezentral");
    p.Put(1, 0, 1, 2, "S_461");
    p.Build();
    SG::tSymbol* conn = p.At(1, 0, 1, 0);
    SG::tSymbol* heater = p.At(1, 0, 1, 1);
    for (const int medium : {8, 16}) {
        SCOPED_TRACE(medium);
        const SG::tSymbolChain* chain = nullptr;
        for (SG::tSymbolChain* c : p.OthersWith(medium, conn))
            if (c->Name == CString("Wassererwärmer dezentral")) chain = c;
        ASSERT_NE(chain, nullptr);
        EXPECT_TRUE(IsOpenIn(*chain, heater));
        EXPECT_TRUE(heater->HasClaim(static_cast<unsigned int>(medium)));
        EXPECT_EQ(chain->PipesPos.Value, 0);
        const INT_PTR riser = chain->FindStrangEntity();
        ASSERT_GE(riser, 0);
        EXPECT_EQ(chain->Entities[riser].IsOpen(), medium == 8);
    }
}
