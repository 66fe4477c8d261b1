// Which symbol lands open in which chain: side and cross chains, claim bits
// per medium, T-piece branches, armature chains and the chain trimming.
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/tests/ChainTestDrawing.h"

#include <gtest/gtest.h>

namespace {

using Drawing = ChainTestDrawing<CSgDrawingSanitary>;

struct ChainBuilderTest : ::testing::Test {
    ChainScheme scheme{SG::eNetDrinkingWater, 2, 2};
    Drawing drawing{&scheme.filer};

    SG::tSymbol* At(int storey, int strang, int side, int key)
    {
        return scheme.filer.FindSymbol(SG::tSymbolPos(storey, strang, static_cast<SG::ESide>(side), key));
    }
    static std::vector<int> Skips(const SG::tSymbolChain& chain)
    {
        std::vector<int> skips;
        for (const SG::tSymbolEntity& e : chain.Entities) skips.push_back(e.Skip);
        return skips;
    }
};

TEST_F(ChainBuilderTest, AnEmptySideGivesNoChainUnlessAllowedAndTheEmptyCrossChainIsItsSkippedRiser)
{
    scheme.Put(0, 1, 1, 0, "S_461");
    drawing.Index();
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
    std::unique_ptr<SG::tSymbolChain> first(drawing.BuildSideChain(side, 16, TRUE, FALSE, FALSE, FALSE));
    ASSERT_TRUE(first);
    EXPECT_EQ(Skips(*first), (std::vector<int>{0, 0})); // riser, symbol
    EXPECT_TRUE(At(0, 0, 1, 0)->HasClaim(16));
    // The same medium again: nothing open left, no chain; allowed empty, the symbol stands skipped.
    EXPECT_EQ(drawing.BuildSideChain(side, 16, TRUE, FALSE, FALSE, FALSE), nullptr);
    std::unique_ptr<SG::tSymbolChain> again(drawing.BuildSideChain(side, 16, FALSE, FALSE, TRUE, FALSE));
    EXPECT_EQ(Skips(*again), (std::vector<int>{1}));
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
    std::unique_ptr<SG::tSymbolChain> armatures(drawing.BuildSideChain(side, 8, FALSE, FALSE, FALSE, TRUE));
    EXPECT_EQ(Skips(*armatures), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(armatures->ArmatureChain, 1);
    const CSgDrawing::tTypeList excluded{SG::eSymWaterMeter};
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
    drawing.BuildTeeBranches(*chain);
    ASSERT_EQ(chain->GetCount(), 2); // riser and T-piece
    EXPECT_EQ(chain->Entities[1].Symbol, tee);
    auto* data = tee->GetTPeace(FALSE);
    ASSERT_TRUE(data);
    SgDraw::tTPeace::tMedium* branches = data->GetMedium(8);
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
    scheme.Put(0, 0, 1, 0, "TPeace_3", 3);
    scheme.Put(0, 0, 1, 1, "S_461");
    drawing.Index();
    std::unique_ptr<SG::tSymbolChain> chain(drawing.BuildSideChain(scheme.Side(0, 0, 1), 8, TRUE, FALSE, FALSE, FALSE));
    SG::tSymbol* tee = At(0, 0, 1, 0);
    ASSERT_TRUE(tee->HasClaim(8));
    drawing.BuildTeeBranches(*chain);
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
    EXPECT_EQ(drawing.BuildArmatureChains(scheme.Side(0, 0, 1), 32, *At(0, 0, 1, 0)), nullptr);
}

TEST_F(ChainBuilderTest, AWaterMeterKeepsItsConsumersAsSubChainAndTheArmatureChain)
{
    scheme.Put(0, 0, 1, 0, "WZ");
    scheme.Put(0, 0, 1, 1, "S_461");
    scheme.Put(0, 0, 1, 2, "S_479");
    drawing.Index();
    SG::tSymbol* meter = At(0, 0, 1, 0);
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
    EXPECT_FALSE(drawing.CSgDrawing::CheckChain(chain));
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->GetCount(), 0);
    delete chain;

    // A skipped riser at the end stops the scan; trimming all removes it.
    SG::tSymbolChain mixed(8);
    mixed.AddSymbol(&side.Symbols[0]);
    mixed.AddStrang(side.RunTime.Strang).Skip = 1;
    mixed.AddSymbol(&side.Symbols[1]).Skip = 1;
    CSgDrawing::TrimChain(mixed, FALSE);
    EXPECT_EQ(mixed.GetCount(), 2);
    CSgDrawing::TrimChain(mixed, TRUE);
    EXPECT_EQ(mixed.GetCount(), 1);
}

} // namespace
