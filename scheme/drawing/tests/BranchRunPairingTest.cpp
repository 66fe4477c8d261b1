// Pairing pipe-run starts with their ends: the nearest free end below first,
// the consumers behind the end moved into a chain of their own, a
// "Nebenstrang" connector filed for the pair, and a lone branch run of the
// first pipe run moved to hang straight below its start.
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/ChainTestDrawing.h"
#include "scheme/drawing/tests/RefusedBranchRun.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

constexpr int kGas = 8192;

// The symbols indexed and the pipe-run starts listed, as the scheme check
// leaves them.
template <class Net>
void ListStarts(ChainTestDrawing<Net>& drawing)
{
    drawing.Index();
    for (const SG::tSymbol* s : drawing.GetAllSymbols(FALSE))
        if (s->Is(SG::eSymPipeRunStart)) drawing.State().PipeRunStarts.Add(s);
}

// Each listed storey's chain of a side of riser 0, with its riser, filed.
template <class Net>
void FileSideChains(ChainScheme& scheme, ChainTestDrawing<Net>& drawing, int medium, std::initializer_list<int> storeys,
                    std::initializer_list<int> sides = {0})
{
    for (int storey : storeys)
        for (int side : sides)
            drawing.AddCheckedChain(
                drawing.BuildSideChain(scheme.Side(storey, 0, side), medium, TRUE, FALSE, FALSE, FALSE), 7);
}

struct BranchRunPairing : ::testing::Test {
    ChainScheme scheme{SG::eNetGas, 5, 1};
    ChainTestDrawing<CSgDrawingGas> drawing{&scheme.filer};

    SG::tSymbol& Put(int storey, int side, int key, const char* block, double x)
    {
        SG::tSymbol& s = scheme.Put(storey, 0, side, key, block);
        SgDraw::SetInsertPoint(s, AcGePoint3d(x, 1500.0 + 2750.0 * storey + 1000.0, 0.0));
        return s;
    }
    // The symbols as the scheme holds them once every symbol is placed.
    SG::tSymbol& At(int storey, int side, int key)
    {
        return *scheme.filer.FindSymbol(SG::tSymbolPos(storey, 0, static_cast<SG::ESide>(side), key));
    }
    // Every side's chain with its riser filed, the starts listed, and the pass run.
    void Pair()
    {
        ListStarts(drawing);
        FileSideChains(scheme, drawing, kGas, {0, 1, 2, 3, 4}, {0, 1});
        sideChains = drawing.State().OtherChains.size();
        drawing.BuildBranchRuns();
    }
    // The chain of the listed ones that holds the symbol open; null when none.
    SG::tSymbolChain* OpenIn(const SG::tSymbol& s, size_t from, size_t to)
    {
        auto& chains = drawing.State().OtherChains;
        for (size_t i = from; i < to && i < chains.size(); ++i) {
            const INT_PTR at = chains[i]->FindEntityOfSymbol(&s);
            if (at >= 0 && chains[i]->Entities[at].IsOpen()) return chains[i].get();
        }
        return nullptr;
    }
    std::vector<SG::tSymbolChain*> Connectors()
    {
        std::vector<SG::tSymbolChain*> out;
        for (const auto& c : drawing.State().OtherChains)
            if (c->Name == u"Nebenstrang") out.push_back(c.get());
        return out;
    }
    size_t sideChains = 0;
};

} // namespace

TEST_F(BranchRunPairing, TheNearestEndBelowIsTakenAndTheOneAboveStaysForTheNextStart)
{
    Put(2, 0, 0, "PipeRunStart", 2500);
    Put(1, 0, 0, "PipeRunEnd", 2400);
    Put(1, 0, 1, "X_KWH_V", 2000);
    Put(3, 0, 0, "PipeRunEnd", 2300);
    Put(3, 0, 1, "X_KWH_V", 1900);
    Put(4, 0, 0, "PipeRunStart", 2600);
    Pair();

    const std::vector<SG::tSymbolChain*> pairs = Connectors();
    ASSERT_EQ(pairs.size(), 2u);
    // The start of storey 2 takes the end of storey 1 below it, not the one
    // of storey 3 above; that one is left for the start of storey 4.
    EXPECT_EQ(pairs[0]->Entities[0].Symbol, &At(2, 0, 0));
    EXPECT_EQ(pairs[0]->Entities[1].Symbol, &At(1, 0, 0));
    EXPECT_EQ(pairs[1]->Entities[0].Symbol, &At(4, 0, 0));
    EXPECT_EQ(pairs[1]->Entities[1].Symbol, &At(3, 0, 0));
    for (const SG::tSymbolChain* c : pairs) EXPECT_EQ(c->Medium, kGas);

    // Each end's consumer left its side chain for a branch-run chain of its own.
    for (int storey : {1, 3}) {
        SG::tSymbol& consumer = At(storey, 0, 1);
        EXPECT_EQ(OpenIn(consumer, 0, sideChains), nullptr) << storey;
        SG::tSymbolChain* branch = OpenIn(consumer, sideChains, drawing.State().OtherChains.size());
        ASSERT_NE(branch, nullptr) << storey;
        EXPECT_NE(branch->Name, CString(u"Nebenstrang"));
        EXPECT_EQ(branch->Medium, kGas);
        EXPECT_EQ(OpenIn(At(storey, 0, 0), 0, sideChains), nullptr) << storey;
    }
    // The starts stay in their own storeys' chains.
    EXPECT_NE(OpenIn(At(2, 0, 0), 0, sideChains), nullptr);
    EXPECT_NE(OpenIn(At(4, 0, 0), 0, sideChains), nullptr);

    // Alone on their sides, the branch runs of gas hang straight below (or
    // above) their starts: end and consumer moved by the start's x less the end's.
    EXPECT_DOUBLE_EQ(SgDraw::InsertPoint(At(1, 0, 0)).x, 2500.0);
    EXPECT_DOUBLE_EQ(SgDraw::InsertPoint(At(1, 0, 1)).x, 2100.0);
    EXPECT_DOUBLE_EQ(SgDraw::InsertPoint(At(3, 0, 0)).x, 2600.0);
    EXPECT_DOUBLE_EQ(SgDraw::InsertPoint(At(3, 0, 1)).x, 2200.0);
}

TEST_F(BranchRunPairing, AStartWithoutEndIsSkippedEverywhereAndGetsNoConnector)
{
    Put(2, 0, 0, "PipeRunStart", 2500);
    Put(2, 1, 0, "X_KWH_V", 3500);
    Put(1, 1, 0, "PipeRunEnd", 3400);   // the other side: not its end
    Pair();
    EXPECT_TRUE(Connectors().empty());
    for (const auto& c : drawing.State().OtherChains) {
        const INT_PTR i = c->FindEntityOfSymbol(&At(2, 0, 0));
        if (i >= 0) { EXPECT_FALSE(c->Entities[i].IsOpen()); }
    }
    EXPECT_EQ(drawing.State().OtherChains.size(), sideChains);
}

TEST_F(BranchRunPairing, AnEndAloneOnItsSideLeavesThePairUnconnected)
{
    Put(2, 0, 0, "PipeRunStart", 2500);
    Put(1, 0, 0, "PipeRunEnd", 2400);
    Pair();
    EXPECT_TRUE(Connectors().empty());
    EXPECT_EQ(drawing.State().OtherChains.size(), sideChains);
    EXPECT_EQ(OpenIn(At(2, 0, 0), 0, sideChains), nullptr);
    EXPECT_EQ(OpenIn(At(1, 0, 0), 0, sideChains), nullptr);
    EXPECT_DOUBLE_EQ(SgDraw::InsertPoint(At(1, 0, 0)).x, 2400.0);   // nothing moved
}

TEST_F(BranchRunPairing, ABranchRunWithSymbolsAcrossItsRiserStaysWhereItIs)
{
    // Table: what keeps the branch run from moving under its start.
    struct Case {
        const char* what;
        bool across;    // a symbol on the other side of the end's riser
        bool gap;       // the end beyond a gap of its side's keys
        bool twoEnds;   // a second end on the end's side
    };
    for (const Case& c : {Case{"across", true, false, false}, Case{"gap", false, true, false},
                          Case{"two ends", false, false, true}}) {
        ChainScheme fresh(SG::eNetGas, 4, 1);
        ChainTestDrawing<CSgDrawingGas> d(&fresh.filer);
        auto put = [&](int storey, int side, int key, const char* block, double x) {
            SG::tSymbol& s = fresh.Put(storey, 0, side, key, block);
            SgDraw::SetInsertPoint(s, AcGePoint3d(x, 1500.0 + 2750.0 * storey + 1000.0, 0.0));
        };
        put(3, 0, 0, "PipeRunStart", 2500);
        const int endKey = c.gap ? 2 : 0;
        if (c.gap) put(1, 0, 0, "X_KWH_V", 2700);
        put(1, 0, endKey, "PipeRunEnd", 2400);
        put(1, 0, endKey + 1, "X_KWH_V", 2000);
        if (c.twoEnds) put(1, 0, endKey + 2, "PipeRunEnd", 1800);
        if (c.across) put(1, 1, 0, "X_KWH_V", 3500);
        ListStarts(d);
        FileSideChains(fresh, d, kGas, {0, 1, 2, 3}, {0, 1});
        d.BuildBranchRuns();
        int pairs = 0;
        for (const auto& chain : d.State().OtherChains) pairs += chain->Name == u"Nebenstrang";
        EXPECT_EQ(pairs, 1) << c.what;
        const SG::tSymbol* end = fresh.filer.FindSymbol(SG::tSymbolPos(1, 0, SG::eSideLeft, endKey));
        ASSERT_NE(end, nullptr) << c.what;
        EXPECT_DOUBLE_EQ(SgDraw::InsertPoint(*end).x, 2400.0) << c.what;
    }
}

TEST(BranchRunRefused, TheEndsChainGetsBackWhatTheMoveTookAndLosesOnlyTheEnd)
{
    // The gas chain check refusing every branch run.
    struct Refusing : ChainTestDrawing<CSgDrawingGas> {
        using ChainTestDrawing<CSgDrawingGas>::ChainTestDrawing;
        BOOL CheckChain(SG::tSymbolChain*& chain) override
        {
            if (chain && IsRefusedBranchRun(*chain)) return FALSE;
            return CSgDrawingGas::CheckChain(chain);
        }
    };
    ChainScheme scheme(SG::eNetGas, 4, 1);
    Refusing drawing(&scheme.filer);
    scheme.Put(3, 0, 0, 0, "PipeRunStart");
    scheme.Put(1, 0, 0, 0, "PipeRunEnd");
    scheme.Put(1, 0, 0, 1, "X_KWH_V");
    scheme.Put(1, 0, 0, 2, "X_KWH_V");
    ListStarts(drawing);
    FileSideChains(scheme, drawing, kGas, {1, 3});
    auto& chains = drawing.State().OtherChains;
    ASSERT_EQ(chains.size(), 2u);
    SG::tSymbolChain& endChain = *chains[0];
    SG::tSymbolChain& startChain = *chains[1];
    const auto entry = [](SG::tSymbolChain& chain, const SG::tSymbolPos& at, CSgFiler& filer) -> SG::tSymbolEntity& {
        const INT_PTR i = chain.FindEntityOfSymbol(filer.FindSymbol(at));
        EXPECT_GE(i, 0);
        return chain.Entities[i < 0 ? 0 : i];
    };
    const SG::tSymbolPos end(1, 0, SG::eSideLeft, 0), near(1, 0, SG::eSideLeft, 1), far(1, 0, SG::eSideLeft, 2);
    // The outer cooker is out of the end's chain before the pass (claimed
    // elsewhere): the move takes it closed and must leave it closed.
    entry(endChain, far, scheme.filer).Skip = 1;
    drawing.BuildBranchRuns();

    EXPECT_EQ(chains.size(), 2u) << "neither the branch run nor its connector is filed";
    EXPECT_FALSE(entry(endChain, end, scheme.filer).IsOpen()) << "the end";
    EXPECT_TRUE(entry(endChain, near, scheme.filer).IsOpen()) << "the cooker the move took is back";
    EXPECT_FALSE(entry(endChain, far, scheme.filer).IsOpen()) << "the one that was closed stays so";
    EXPECT_TRUE(endChain.Entities[0].IsStrang() && endChain.Entities[0].IsOpen()) << "the end's riser";
    EXPECT_FALSE(entry(startChain, SG::tSymbolPos(3, 0, SG::eSideLeft, 0), scheme.filer).IsOpen()) << "the start";
}

TEST(BranchRunRefused, AHeatMeterAcrossTheEndKeepsTheConsumersBehindTheEnd)
{
    // The heat meter across the riser from the end feeds the end's side as
    // well; the heating check refuses the branch run that took the meter
    // out of its own chain, and the meter's chain keeps what it held.
    ChainScheme scheme(SG::eNetHeating, 3, 1);
    ChainTestDrawing<CSgDrawingHeating> drawing(&scheme.filer);
    scheme.Put(0, 0, 0, 0, "X_KESSELKomponente_V");
    scheme.Put(0, 0, 1, 0, "H_VERBRAUCHER");
    scheme.Put(2, 0, 0, 0, "PipeRunStart");
    scheme.Put(1, 0, 0, 0, "PipeRunEnd");
    scheme.Put(1, 0, 0, 1, "H_VERBRAUCHER");
    scheme.Put(1, 0, 1, 0, "H_WMZ").Type = SG::eSymHeatMeter;
    scheme.Put(1, 0, 1, 1, "H_VERBRAUCHER");
    CString message;
    ASSERT_TRUE(drawing.BuildPlan(message)) << message.ToQString().toStdString();

    auto find = [&](int side, int key) {
        return scheme.filer.FindSymbol(SG::tSymbolPos(1, 0, static_cast<SG::ESide>(side), key));
    };
    const SG::tSymbol* start = scheme.filer.FindSymbol(SG::tSymbolPos(2, 0, SG::eSideLeft, 0));
    const SG::tSymbol* end = find(0, 0);
    const SG::tSymbol* behind = find(0, 1);
    SG::tSymbol* meter = find(1, 0);
    ASSERT_TRUE(start && end && behind && meter);
    const auto openIn = [](const SG::tSymbolChain& chain, const SG::tSymbol* s) {
        const INT_PTR i = chain.FindEntityOfSymbol(s);
        return i >= 0 && chain.Entities[i].IsOpen();
    };
    for (const auto& c : drawing.State().OtherChains) {
        EXPECT_NE(c->Name, CString(u"Nebenstrang")) << "no connector for a refused branch run";
        EXPECT_FALSE(openIn(*c, start));
        EXPECT_FALSE(openIn(*c, end));
    }
    SgDraw::tArmature* armature = meter->GetArmature();
    ASSERT_NE(armature, nullptr);
    for (int medium : {1, 2}) {
        const SgDraw::tArmature::tMedium* m = armature->GetMedium(medium, FALSE);
        ASSERT_TRUE(m && m->SubChain) << medium;
        EXPECT_TRUE(openIn(*m->SubChain, meter)) << "the meter in its own chain, medium " << medium;
        EXPECT_TRUE(openIn(*m->SubChain, behind)) << "the consumer behind the end, medium " << medium;
        EXPECT_TRUE(openIn(*m->SubChain, find(1, 1))) << "the meter's own consumer, medium " << medium;
        EXPECT_FALSE(openIn(*m->SubChain, end)) << medium;
    }
}

TEST(BranchRunHeaters, AHeaterBeforeTheBranchRunWarmsTheWaterOfTheConsumersBehindIt)
{
    ChainScheme scheme(SG::eNetDrinkingWater, 3, 1);
    ChainTestDrawing<CSgDrawingSanitary> drawing(&scheme.filer);
    scheme.Put(2, 0, 0, 0, "PipeRunStart");
    scheme.Put(2, 0, 0, 1, "S_87");   // an instant heater beside the start
    scheme.Put(0, 0, 0, 0, "PipeRunEnd");
    scheme.Put(0, 0, 0, 1, "S_461");
    ListStarts(drawing);
    FileSideChains(scheme, drawing, 8, {0, 1, 2});
    auto& st = drawing.State();
    const SG::tSymbol* consumer = scheme.filer.FindSymbol(SG::tSymbolPos(0, 0, SG::eSideLeft, 1));
    ASSERT_NE(consumer, nullptr);
    drawing.BuildBranchRuns();

    int pairs = 0;
    const SG::tSymbolChain* warm = nullptr;
    const SG::tSymbolChain* branch = nullptr;
    for (const auto& c : st.OtherChains) {
        pairs += c->Name == u"Nebenstrang";
        if (c->Name == CString(u"Wassererwärmer über Nebenstrang")) warm = c.get();
        const INT_PTR i = c->FindEntityOfSymbol(consumer);
        if (c->Medium == 8 && c->Name.IsEmpty() && i >= 0 && c->Entities[i].IsOpen()) branch = c.get();
    }
    EXPECT_EQ(pairs, 1);
    ASSERT_NE(branch, nullptr) << "the cold water behind the end in its own chain";
    ASSERT_NE(warm, nullptr) << "the warm water of the consumers behind the end";
    EXPECT_EQ(warm->Medium, 16);
    EXPECT_GE(warm->FindEntityOfSymbol(consumer), 0);
    // Without circulation among the heater's media no circulation chain follows.
    int named = 0;
    for (const auto& c : st.OtherChains) named += c->Name == CString(u"Wassererwärmer über Nebenstrang");
    EXPECT_EQ(named, 1);
}

TEST(BranchRunHeaters, AHeaterBehindTheBranchRunFeedsTheWarmWaterOfTheStartsSide)
{
    // With a warm-water chain on the start's side, the riser no longer
    // feeds it and the branch run carries the warm water up; without one, a
    // warm-water chain of the start's side is made.
    for (const bool startWarm : {true, false}) {
        ChainScheme scheme(SG::eNetDrinkingWater, 3, 1);
        ChainTestDrawing<CSgDrawingSanitary> drawing(&scheme.filer);
        scheme.Put(2, 0, 0, 0, "PipeRunStart");
        scheme.Put(2, 0, 0, 1, "S_461");
        scheme.Put(0, 0, 0, 0, "PipeRunEnd");
        scheme.Put(0, 0, 0, 1, "S_87");   // the instant heater behind the end
        scheme.Put(0, 0, 0, 2, "S_461");
        ListStarts(drawing);
        FileSideChains(scheme, drawing, 8, {0, 1, 2});
        if (startWarm) FileSideChains(scheme, drawing, 16, {0, 2});
        else FileSideChains(scheme, drawing, 16, {0});
        auto& st = drawing.State();
        const SG::tSymbol* start = scheme.filer.FindSymbol(SG::tSymbolPos(2, 0, SG::eSideLeft, 0));
        const SG::tSymbol* upper = scheme.filer.FindSymbol(SG::tSymbolPos(2, 0, SG::eSideLeft, 1));
        SG::tSymbolChain* warmAtStart = nullptr;
        for (const auto& c : st.OtherChains)
            if (c->Medium == 16 && c->FindEntityOfSymbol(start) >= 0) warmAtStart = c.get();
        ASSERT_EQ(warmAtStart != nullptr, startWarm);
        drawing.BuildBranchRuns();

        const SG::tSymbolChain* made = nullptr;
        int pairs = 0;
        for (const auto& c : st.OtherChains) {
            if (c->Name == CString(u"Wassererwärmer über Nebenstrang")) made = c.get();
            pairs += c->Name == u"Nebenstrang";
        }
        if (startWarm) {
            ASSERT_TRUE(warmAtStart->Entities[0].IsStrang());
            EXPECT_FALSE(warmAtStart->Entities[0].IsOpen()) << "the riser feeds the start's warm water no more";
            EXPECT_EQ(made, nullptr);
            EXPECT_EQ(pairs, 2);   // cold and warm water through the branch run
        } else {
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->Medium, 16);
            const INT_PTR i = made->FindEntityOfSymbol(upper);
            ASSERT_GE(i, 0);
            EXPECT_TRUE(made->Entities[i].IsOpen());
            EXPECT_EQ(pairs, 1);
        }
    }
}
