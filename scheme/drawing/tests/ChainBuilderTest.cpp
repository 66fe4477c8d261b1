// Which symbol lands open in which chain: side and cross chains, claim bits
// per medium, T-piece branches, armature chains and the chain trimming.
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/tests/ChainTestDrawing.h"

#include <gtest/gtest.h>

namespace {

using Drawing = ChainTestDrawing<CSgDrawingSanitary>;

// Common set-up of two storeys with two risers. The drawing works on the scheme's filer, so scheme
// must be declared first: it is then built before the drawing and destroyed after it. Tests place
// their symbols with Put, then call Index, and build chains after that.
struct ChainBuilderTest : ::testing::Test {
    ChainScheme scheme{SG::eNetDrinkingWater, 2, 2};
    Drawing drawing{&scheme.filer};

    // Gives the scheme's own symbol, so tests can compare its address with the Symbol pointer of a
    // chain entity.
    SG::tSymbol* At(int storey, int strang, int side, int key)
    {
        return scheme.filer.FindSymbol(SG::tSymbolPos(storey, strang, static_cast<SG::ESide>(side), key));
    }
    // The skip flags in chain order, with the riser's entity included: 0 is open, 1 is skipped.
    static std::vector<int> Skips(const SG::tSymbolChain& chain)
    {
        std::vector<int> skips;
        for (const SG::tSymbolEntity& e : chain.Entities) skips.push_back(e.Skip);
        return skips;
    }
};

TEST_F(ChainBuilderTest, AnEmptySideGivesNoChainUnlessAllowedAndTheEmptyCrossChainIsItsSkippedRiser)
{
    // This symbol stands on riser 1, so riser 0, which is asked for below, has nothing on either
    // side.
    scheme.Put(0, 1, 1, 0, "S_461");
    drawing.Index();
    // The four flags after the medium ask, in order, for the riser in the chain, for reversed
    // order, for a chain even when nothing is open, and for armatures alone. The riser is wanted
    // here, but it does not make a chain by itself, so the result is null.
    EXPECT_EQ(drawing.BuildSideChain(scheme.Side(0, 0, 1), 8, TRUE, FALSE, FALSE, FALSE), nullptr);
    std::unique_ptr<SG::tSymbolChain> cross(drawing.BuildCrossChain(SG::tStrangPos(0, 0), 8));
    ASSERT_TRUE(cross);
    ASSERT_EQ(cross->GetCount(), 1);
    EXPECT_EQ(cross->Entities[0].Kind, SG::tSymbolEntity::eStrang);
    EXPECT_EQ(cross->Entities[0].Skip, 1);
}

TEST_F(ChainBuilderTest, CrossChainRunsFromTheLeftOuterEndOverTheRiserOutwardsToTheRight)
{
    scheme.Put(0, 0, 0, 0, "S_461");
    scheme.Put(0, 0, 0, 1, "S_479");
    scheme.Put(0, 0, 1, 0, "EN806_461");
    drawing.Index();
    std::unique_ptr<SG::tSymbolChain> cross(drawing.BuildCrossChain(SG::tStrangPos(0, 0), 8));
    ASSERT_TRUE(cross);
    ASSERT_EQ(cross->GetCount(), 4);
    // Keys count outwards from the riser, so the left side enters the chain from its highest key
    // down and the right side from key 0 up.
    EXPECT_EQ(cross->Entities[0].Symbol, At(0, 0, 0, 1));
    EXPECT_EQ(cross->Entities[1].Symbol, At(0, 0, 0, 0));
    EXPECT_EQ(cross->Entities[2].Kind, SG::tSymbolEntity::eStrang);
    EXPECT_EQ(cross->Entities[3].Symbol, At(0, 0, 1, 0));
    EXPECT_EQ(Skips(*cross), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(cross->GetDirection(), 1);
}

TEST_F(ChainBuilderTest, AClaimForWarmWaterSkipsTheSymbolInTheNextWarmWaterChainOnly)
{
    scheme.Put(0, 0, 1, 0, "S_461");
    drawing.Index();
    SG::tStrangSide& side = scheme.Side(0, 0, 1);
    // Building the chain already claims the symbols it holds open; no drawing step is needed. The
    // claim on medium 16 is what the next two calls for the same medium run into.
    std::unique_ptr<SG::tSymbolChain> first(drawing.BuildSideChain(side, 16, TRUE, FALSE, FALSE, FALSE));
    ASSERT_TRUE(first);
    EXPECT_EQ(Skips(*first), (std::vector<int>{0, 0})); // riser, symbol
    EXPECT_TRUE(At(0, 0, 1, 0)->HasClaim(16));
    // The same medium again: nothing open left, no chain; allowed empty, the symbol stands skipped.
    EXPECT_EQ(drawing.BuildSideChain(side, 16, TRUE, FALSE, FALSE, FALSE), nullptr);
    std::unique_ptr<SG::tSymbolChain> again(drawing.BuildSideChain(side, 16, FALSE, FALSE, TRUE, FALSE));
    EXPECT_EQ(Skips(*again), (std::vector<int>{1}));
    // Medium 32 has its own claim bit, so the claim for 16 does not close the symbol here.
    std::unique_ptr<SG::tSymbolChain> circulation(drawing.BuildSideChain(side, 32, TRUE, FALSE, FALSE, FALSE));
    ASSERT_TRUE(circulation);
    EXPECT_EQ(Skips(*circulation), (std::vector<int>{0, 0}));
}

TEST_F(ChainBuilderTest, SideChainOptionsDecideWhatStaysOpen)
{
    scheme.Put(0, 0, 1, 0, "S_461");      // consumer
    scheme.Put(0, 0, 1, 1, "WZ");         // water meter, an armature
    scheme.Put(0, 0, 1, 2, "S_VALVE");    // shut-off valve, an armature
    drawing.Index();
    SG::tStrangSide& side = scheme.Side(0, 0, 1);
    // With the armature flag set the consumer at key 0 is skipped, while meter and valve stay
    // open. No riser was asked for, so there are three entries.
    std::unique_ptr<SG::tSymbolChain> armatures(drawing.BuildSideChain(side, 8, FALSE, FALSE, FALSE, TRUE));
    EXPECT_EQ(Skips(*armatures), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(armatures->ArmatureChain, 1);
    const CSgDrawing::tTypeList excluded{SG::eSymWaterMeter};
    // Medium 16 is used because the armature chain above was built for medium 8 and its claims
    // would close the meter and the valve. Reversed, the order is valve, meter, consumer, riser,
    // and the excluded type closes the meter alone.
    std::unique_ptr<SG::tSymbolChain> reversed(
        drawing.BuildSideChain(side, 16, TRUE, TRUE, FALSE, FALSE, nullptr, &excluded));
    ASSERT_EQ(reversed->GetCount(), 4);
    EXPECT_EQ(reversed->Entities[0].Symbol, At(0, 0, 1, 2));
    EXPECT_EQ(reversed->Entities[3].Kind, SG::tSymbolEntity::eStrang); // the riser next to key 0
    EXPECT_EQ(Skips(*reversed), (std::vector<int>{0, 1, 0, 0}));
    // Medium 0 makes a filter: every entity skipped.
    std::unique_ptr<SG::tSymbolChain> filter(drawing.BuildSideChain(side, 0, FALSE, FALSE, TRUE, FALSE));
    EXPECT_EQ(Skips(*filter), (std::vector<int>{1, 1, 1}));
}

TEST_F(ChainBuilderTest, ATeeInModeFourCutsOneBranchToEachSide)
{
    scheme.Put(0, 0, 1, 0, "S_461");
    scheme.Put(0, 0, 1, 1, "TPeace_4", 4);
    scheme.Put(0, 0, 1, 2, "S_479");
    drawing.Index();
    SG::tSymbolChain* chain = drawing.BuildSideChain(scheme.Side(0, 0, 1), 8, TRUE, FALSE, FALSE, FALSE);
    ASSERT_TRUE(chain);
    SG::tSymbol* tee = At(0, 0, 1, 1);
    // Shortens the chain in place. It was riser, S_461, T-piece, S_479; what lies on either side
    // of the T-piece moves into branches kept in the T-piece's data for the medium, and the
    // T-piece stays as the chain's last entry.
    drawing.BuildTeeBranches(*chain);
    ASSERT_EQ(chain->GetCount(), 2); // riser and T-piece
    EXPECT_EQ(chain->Entities[1].Symbol, tee);
    auto* data = tee->GetTPeace(FALSE);
    ASSERT_TRUE(data);
    SgDraw::tTPeace::tMedium* branches = data->GetMedium(8);
    // Index 0 leads towards the riser and index 1 outwards. Both branches begin with the T-piece
    // itself, so their consumers stand at entry 1.
    ASSERT_TRUE(branches->Branches[0] && branches->Branches[1]);
    const SG::tSymbolChain& toRiser = *branches->Branches[0];
    const SG::tSymbolChain& outwards = *branches->Branches[1];
    ASSERT_EQ(toRiser.GetCount(), 2);
    EXPECT_EQ(toRiser.Entities[0].Symbol, tee);
    EXPECT_EQ(toRiser.Entities[1].Symbol, At(0, 0, 1, 0));
    EXPECT_EQ(outwards.Entities[1].Symbol, At(0, 0, 1, 2));
    EXPECT_EQ(toRiser.Branch, 1);
    EXPECT_EQ(toRiser.BranchDepth, 1);
    EXPECT_EQ(toRiser.Name, CString("Abzweig"));
    delete chain;
}

TEST_F(ChainBuilderTest, ABranchThatMeetsTheRiserAtOnceIsNoneAndTheTeeLosesItsClaim)
{
    // At key 0 the T-piece is the riser's direct neighbour, so there is no consumer between them
    // to form the branch towards the riser.
    scheme.Put(0, 0, 1, 0, "TPeace_3", 3);
    scheme.Put(0, 0, 1, 1, "S_461");
    drawing.Index();
    std::unique_ptr<SG::tSymbolChain> chain(drawing.BuildSideChain(scheme.Side(0, 0, 1), 8, TRUE, FALSE, FALSE, FALSE));
    SG::tSymbol* tee = At(0, 0, 1, 0);
    ASSERT_TRUE(tee->HasClaim(8));
    drawing.BuildTeeBranches(*chain);
    // In contrast to mode four the chain is not cut: riser, T-piece and consumer all remain. The
    // T-piece is closed and its claim from building the chain is taken back, which leaves it
    // unclaimed for medium 8.
    EXPECT_EQ(chain->GetCount(), 3);
    EXPECT_EQ(chain->Entities[1].Skip, 1);
    EXPECT_FALSE(tee->HasClaim(8));
    EXPECT_FALSE(tee->GetTPeace(FALSE)->GetMedium(8)->Branches[0]);
}

TEST_F(ChainBuilderTest, ACirculationConnectionTypeWithoutControlValveGivesNoArmatureChain)
{
    scheme.Put(0, 0, 1, 0, "ConnType_Einzel");
    scheme.Put(0, 0, 1, 1, "S_461");
    drawing.Index();
    // The consumer at key 1 does not help: the side has no control valve, so there is no armature
    // for a circulation chain and the result is null.
    EXPECT_EQ(drawing.BuildArmatureChains(scheme.Side(0, 0, 1), 32, *At(0, 0, 1, 0)), nullptr);
}

TEST_F(ChainBuilderTest, AWaterMeterKeepsItsConsumersAsSubChainAndTheArmatureChain)
{
    scheme.Put(0, 0, 1, 0, "WZ");
    scheme.Put(0, 0, 1, 1, "S_461");
    scheme.Put(0, 0, 1, 2, "S_479");
    drawing.Index();
    SG::tSymbol* meter = At(0, 0, 1, 0);
    // The returned chain holds the meter. The consumers behind it go into a second chain stored in
    // the meter's data under the same medium, and the last argument, 7, comes back as that chain's
    // Tag.
    std::unique_ptr<SG::tSymbolChain> chain(drawing.BuildArmatureChains(scheme.Side(0, 0, 1), 8, *meter, 7));
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->FindSymbolOfType(SG::eSymWaterMeter, 1), meter);
    auto* armature = meter->GetArmature(FALSE);
    ASSERT_TRUE(armature);
    SgDraw::tArmature::tMedium* cold = armature->GetMedium(8, FALSE);
    ASSERT_TRUE(cold && cold->SubChain);
    const SG::tSymbolChain& sub = *cold->SubChain;
    EXPECT_EQ(sub.Tag, 7);
    // The consumers hang behind the meter; the riser is not drawn again.
    EXPECT_GE(sub.FindEntityOfSymbol(meter), 0);
    EXPECT_EQ(sub.Entities[sub.FindStrangEntity()].Skip, 1);
    EXPECT_TRUE(sub.Entities[sub.FindEntityOfSymbol(At(0, 0, 1, 2))].IsOpen());
}

TEST_F(ChainBuilderTest, TrimmingDropsSkippedEndsAndARefusedChainIsEmpty)
{
    scheme.Put(0, 0, 1, 0, "S_461");
    scheme.Put(0, 0, 1, 1, "S_479");
    drawing.Index();
    SG::tStrangSide& side = scheme.Side(0, 0, 1);
    // Everything claimed already: the chain holds skipped symbols only.
    side.Symbols[0].SetClaim(8, TRUE);
    side.Symbols[1].SetClaim(8, TRUE);
    SG::tSymbolChain* chain = drawing.BuildSideChain(side, 8, FALSE, FALSE, TRUE, FALSE);
    ASSERT_EQ(chain->GetCount(), 2);
    // The qualified call runs the base class check without virtual dispatch. Refusal here empties
    // the chain but leaves the pointer set, so the caller must still delete it.
    EXPECT_FALSE(drawing.CSgDrawing::CheckChain(chain));
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->GetCount(), 0);
    delete chain;

    // A skipped riser at the end stops the scan; trimming all removes it.
    SG::tSymbolChain mixed(8);
    // The entries are open, skipped riser, skipped symbol. Skip belongs to the entry, so the first
    // one is open although its symbol carries a claim from above.
    mixed.AddSymbol(&side.Symbols[0]);
    mixed.AddStrang(side.RunTime.Strang).Skip = 1;
    mixed.AddSymbol(&side.Symbols[1]).Skip = 1;
    // With FALSE the last symbol is dropped and the scan halts at the riser, leaving two entries.
    // With TRUE the riser goes too, and the open symbol remains.
    CSgDrawing::TrimChain(mixed, FALSE);
    EXPECT_EQ(mixed.GetCount(), 2);
    CSgDrawing::TrimChain(mixed, TRUE);
    EXPECT_EQ(mixed.GetCount(), 1);
}

} // namespace

namespace {

TEST(SupplyChain, FromASourceOverEveryRiserOfItsRangeWithoutTheSkippedEntriesBetweenRisers)
{
    ChainScheme scheme(SG::eNetWasteWater, 1, 2);
    scheme.Put(0, 0, 0, 0, "S_98");
    scheme.Put(0, 0, 1, 0, "S_461");
    scheme.Put(0, 1, 0, 0, "S_461");
    scheme.Put(0, 1, 1, 0, "S_479");
    ChainTestDrawing<CSgDrawingSewerage> drawing(&scheme.filer);
    drawing.Index();
    SG::tSymbol* source = scheme.filer.FindSymbol(SG::tSymbolPos(0, 0, SG::eSideLeft, 0));
    // The source is entered as a house connection by hand before the supply chain is built from
    // it.
    drawing.m_houseConnections.Add(source);
    // Across both risers the full order would be source, riser 0, S_461, S_461, riser 1, S_479.
    // The two consumers between the risers drop out, so six entries become four.
    std::unique_ptr<SG::tSymbolChain> supply(drawing.BuildSupplyChain(*source, 128));
    ASSERT_TRUE(supply);
    // [source, riser 0, riser 1, outer consumer of riser 1]: what stood between the risers is gone.
    ASSERT_EQ(supply->GetCount(), 4);
    EXPECT_EQ(supply->Entities[0].Symbol, source);
    EXPECT_TRUE(supply->Entities[1].IsStrang());
    EXPECT_TRUE(supply->Entities[2].IsStrang());
    // S_479 is placed just once, right of riser 1, so its block name proves which consumer was
    // kept.
    EXPECT_EQ(supply->Entities[3].Symbol->BlockName, CString("S_479"));
    EXPECT_EQ(supply->Anchor, source);
    EXPECT_EQ(supply->Medium, 128);
}

TEST(SupplyChain, FilingSetsThePipePositionOfSourcesThatSitInTheSupply)
{
    struct Case {
        int connectToSupply;
        int strangs; // used risers
        // The value turns to -1 when sources connect to the supply chain and a single riser is in
        // use. A second used riser, or the setting switched off, gives 1.
        int value;   // expected pipe position value
    } cases[] = {{0, 1, 1}, {1, 1, -1}, {1, 2, 1}};
    for (const Case& c : cases) {
        ChainScheme scheme(SG::eNetGas, 1, 2);
        scheme.filer.Settings.ConnectToSupplyChain = c.connectToSupply;
        scheme.Put(0, 0, 0, 0, "G_HAE");
        // The scheme has two risers in each case; the second counts as used once a consumer stands
        // on it.
        if (c.strangs == 2) scheme.Put(0, 1, 1, 0, "G_Verbraucher");
        ChainTestDrawing<CSgDrawingGas> drawing(&scheme.filer);
        drawing.Index();
        // The chain is handed to AddSupplyChain and not deleted here; the checks read the filed
        // chain from RunChains.
        auto* chain = new SG::tSymbolChain(8192);
        chain->AddSymbol(scheme.filer.FindSymbol(SG::tSymbolPos(0, 0, SG::eSideLeft, 0)));
        drawing.AddSupplyChain(chain, 1, CString("Gas"));
        ASSERT_EQ(drawing.State().RunChains[0].size(), 1u);
        const SG::tSymbolChain& filed = *drawing.State().RunChains[0][0];
        EXPECT_EQ(filed.Supply, 1);
        EXPECT_EQ(filed.Name, CString("Gas"));
        EXPECT_EQ(filed.PipesPos.Value, c.value) << c.connectToSupply << " " << c.strangs;
    }
}

TEST(SupplyChain, ACirculationSupplyWithAWaterHeaterKeepsOnlyTheHeaterOpen)
{
    ChainScheme scheme(SG::eNetDrinkingWater, 1, 1);
    scheme.Put(0, 0, 0, 0, "WWB_Direkt");
    scheme.Put(0, 0, 1, 0, "S_461");
    ChainTestDrawing<CSgDrawingSanitary> drawing(&scheme.filer);
    drawing.Index();
    // The entries are heater, riser, consumer. Both symbols are unclaimed for medium 32, so it is
    // the filing that closes the consumer at index 2.
    SG::tSymbolChain* chain = drawing.BuildCrossChain(SG::tStrangPos(0, 0), 32);
    drawing.AddSupplyChain(chain, 1);
    ASSERT_EQ(drawing.State().RunChains[2].size(), 1u);
    const SG::tSymbolChain& filed = *drawing.State().RunChains[2][0];
    EXPECT_TRUE(filed.Entities[0].IsOpen());  // the heater
    EXPECT_FALSE(filed.Entities[2].IsOpen()); // the consumer
}

} // namespace

namespace {

TEST(ChainCheck, ATwoEntityChainWithAMeterBoardIsATwoSymbolChain)
{
    ChainScheme scheme(SG::eNetDrinkingWater, 1, 1);
    scheme.Put(0, 0, 1, 0, "MultiWaterCounter");
    scheme.Put(0, 0, 1, 1, "HouseConnection");
    ChainTestDrawing<CSgDrawingSanitary> drawing(&scheme.filer);
    drawing.Index();
    SG::tStrangSide& side = scheme.Side(0, 0, 1);
    SG::tSymbolChain* chain = new SG::tSymbolChain(8);
    chain->AddSymbol(&side.Symbols[0]);
    chain->AddSymbol(&side.Symbols[1]);
    // Two entries would also be the size of a leftover chain; the check accepts this pair and
    // marks it by setting TwoSymbols itself.
    EXPECT_TRUE(drawing.CSgDrawing::CheckChain(chain));
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->TwoSymbols, 1);
    // A third entry makes it an ordinary chain.
    chain->AddStrang(side.RunTime.Strang, FALSE);
    // The mark is reset because the first check set it; the second check must then leave it at 0.
    chain->TwoSymbols = 0;
    EXPECT_TRUE(drawing.CSgDrawing::CheckChain(chain));
    EXPECT_EQ(chain->TwoSymbols, 0);
    delete chain;
}

TEST(ChainCheck, AConnectionTypeWithNothingToConnectDropsTheChain)
{
    ChainScheme scheme(SG::eNetHeating, 1, 1);
    scheme.Put(0, 0, 1, 0, "ConnType_Einzel");
    ChainTestDrawing<CSgDrawingHeating> drawing(&scheme.filer);
    drawing.Index();
    SG::tSymbolChain* chain = drawing.BuildSideChain(scheme.Side(0, 0, 1), 1, TRUE, FALSE, FALSE, FALSE);
    ASSERT_TRUE(chain);
    // CheckChain takes the pointer by reference. This refusal deletes the chain and clears the
    // holder, so the test must not delete it again, unlike a refusal by the base check, which
    // leaves an emptied chain to its caller.
    EXPECT_FALSE(drawing.CheckChain(chain));
    EXPECT_EQ(chain, nullptr); // deleted, holder cleared
}

} // namespace

namespace {

TEST(ConsumerFilter, AFlatStationCountsAsOneOfSeveralAndStopsAtTheFirstGap)
{
    // Both armatures get the same neighbours, so the difference in the result comes from the
    // armature's type alone.
    for (const char* armature : {"WoSt", "WZ"}) {
        ChainScheme scheme(SG::eNetDrinkingWater, 1, 1);
        scheme.Put(0, 0, 1, 0, armature);
        scheme.Put(0, 0, 1, 1, "S_461");
        scheme.Put(0, 0, 1, 3, "S_479"); // key 2 is free: not a neighbour
        scheme.Put(0, 0, 0, 0, "EN806_461"); // across the riser from key 0
        ChainTestDrawing<CSgDrawingSanitary> drawing(&scheme.filer);
        drawing.Index();
        SG::tStrangSide& side = scheme.Side(0, 0, 1);
        std::unique_ptr<SG::tSymbolChain> filter(drawing.BuildConsumerFilter(side, side.Symbols[0], 8, FALSE));
        ASSERT_TRUE(filter) << armature;
        const bool station = CString(armature) == CString("WoSt");
        EXPECT_GE(filter->FindEntityOfSymbol(&side.Symbols[0]), 0) << armature;
        EXPECT_GE(filter->FindEntityOfSymbol(&side.Symbols[1]), 0) << armature;
        // Symbols is indexed by position, not by key: index 2 is the symbol with key 3. The gap at
        // key 2 ends the flat station's reach, while the water meter also takes what lies beyond
        // it.
        EXPECT_EQ(filter->FindEntityOfSymbol(&side.Symbols[2]) >= 0, !station) << armature;
        // Trimmed to the open entries: every one left is open.
        for (const SG::tSymbolEntity& e : filter->Entities) EXPECT_TRUE(e.IsOpen()) << armature;
    }
}

} // namespace

namespace {

// A gas armature on the right of the riser feeds the left side through its
// cross chain, unless a pipe-run end stands there: the branch run feeds that
// side. A pipe-run start or a consumer across leaves it crossing.
TEST(CrossStrangArmature, AGasArmatureDoesNotCrossTheRiserToAPipeRunEnd)
{
    struct Case {
        SG::ESymbolType armature;
        SG::ESymbolType across;
        bool crosses;
    };
    // The first four rows change the armature and keep the pipe-run end across, so the refusal
    // must hold for each type. The other rows change what stands across and must let the armature
    // cross.
    const Case cases[] = {
        {SG::eSymGasMeter, SG::eSymPipeRunEnd, false},
        {SG::eSymGasFlowMonitor, SG::eSymPipeRunEnd, false},
        {SG::eSymGasPressureRegulator, SG::eSymPipeRunEnd, false},
        {SG::eSymShutOffValve, SG::eSymPipeRunEnd, false},
        {SG::eSymGasMeter, SG::eSymPipeRunStart, true},
        {SG::eSymGasMeter, SG::eSymSmallHeater, true},
        {SG::eSymGasFlowMonitor, SG::eSymSmallHeater, true},
    };
    for (const Case& c : cases) {
        ChainScheme scheme(SG::eNetGas, 1, 1);
        // Type is set by hand on each symbol, before Index, so the block names in this scheme
        // serve as mere labels.
        scheme.Put(0, 0, 1, 0, "GasArmature").Type = c.armature;
        scheme.Put(0, 0, 1, 1, "X_UWH_V").Type = SG::eSymSmallHeater;
        scheme.Put(0, 0, 0, 0, "Across").Type = c.across;
        // A consumer stands behind the symbol across in each case, so the left side has something
        // to feed even when key 0 holds a pipe-run start or end.
        scheme.Put(0, 0, 0, 1, "X_KWH_V").Type = SG::eSymSmallHeater;
        ChainTestDrawing<CSgDrawingGas> drawing(&scheme.filer);
        drawing.Index();
        SG::tSymbol& armature = scheme.Side(0, 0, 1).Symbols[0];
        // The result is compared with FALSE to turn it into a bool before it is matched with the
        // expected one.
        EXPECT_EQ(drawing.IsCrossStrangArmature(armature, 8192) != FALSE, c.crosses)
            << "armature " << c.armature << ", across " << c.across;
    }
}

} // namespace
