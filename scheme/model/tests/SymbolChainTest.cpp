// The chain record's finders and iteration: which entity counts as open, the
// order of position inserts and the direction of a chain.
#include "scheme/model/SgSymbolChain.h"
#include "scheme/model/SgSymbol.h"

#include <gtest/gtest.h>

namespace {

struct ChainFixture : ::testing::Test {
    SG::tSymbol symbols[4];
    SG::tStrang strang;

    void SetUp() override
    {
        // Right side of riser 2: keys 0..2 outwards; symbols[3] on the left.
        for (int i = 0; i < 3; ++i) {
            symbols[i].RunTime.Pos.Set(0, 2, SG::eSideRight, i);
            symbols[i].Type = static_cast<SG::ESymbolType>(i == 1 ? 12 : 0);
            symbols[i].BlockName = "S_461";
        }
        symbols[3].RunTime.Pos.Set(0, 2, SG::eSideLeft, 0);
        symbols[3].BlockName = "S_461";
    }
};

TEST_F(ChainFixture, InsertSymbolKeepsPositionOrderAroundTheRiser)
{
    SG::tSymbolChain chain(8);
    // The riser entity has no back-links: it reads as riser -1, so give it
    // none and check pure symbol ordering first.
    chain.InsertSymbol(&symbols[2]);
    chain.InsertSymbol(&symbols[0]);
    chain.InsertSymbol(&symbols[3]);
    chain.InsertSymbol(&symbols[1]);
    ASSERT_EQ(chain.GetCount(), 4);
    EXPECT_EQ(chain.Entities[0].Symbol, &symbols[3]); // left side first
    EXPECT_EQ(chain.Entities[1].Symbol, &symbols[0]);
    EXPECT_EQ(chain.Entities[2].Symbol, &symbols[1]);
    EXPECT_EQ(chain.Entities[3].Symbol, &symbols[2]);
    EXPECT_EQ(chain.GetDirection(), 1);
}

TEST_F(ChainFixture, SkippedEntitiesAreLeftOutOfIterationAndDirection)
{
    SG::tSymbolChain chain(8);
    chain.AddStrang(&strang);
    for (int i = 2; i >= 0; --i) chain.AddSymbol(&symbols[i]);
    EXPECT_EQ(chain.GetDirection(), -1);
    chain.SetDrawnBySymbol(&symbols[1], FALSE);
    chain.SetDrawnBySymbol(&symbols[0], FALSE);
    // One open symbol left: no direction.
    EXPECT_EQ(chain.GetDirection(), 0);
    EXPECT_EQ(chain.FindSymbolIndex(0), 1);
    EXPECT_EQ(chain.NextSymbolIndex(1), -1);
    INT_PTR i = 3;
    EXPECT_TRUE(chain.StepSymbolIndex(i, TRUE));
    EXPECT_EQ(i, 1);
    EXPECT_FALSE(chain.StepSymbolIndex(i, TRUE));
    EXPECT_EQ(i, -1);
    EXPECT_EQ(chain.FindSymbolOfType(12, 1), nullptr);
    EXPECT_EQ(chain.FindSymbolOfType(12, 0), &symbols[1]);
    EXPECT_EQ(chain.FindSymbolOfType(12, -1), &symbols[1]);
    EXPECT_EQ(chain.FindEntity(0, SG::tSymbolEntity::eStrang), 0);
    EXPECT_EQ(chain.FindEntity(1, 0, -1, TRUE), 3);
}

TEST_F(ChainFixture, AnEntityWithoutSymbolOrRiserIsNeverOpen)
{
    SG::tSymbolEntity empty;
    empty.Kind = SG::tSymbolEntity::eSymbol;
    EXPECT_FALSE(empty.IsOpen());
    EXPECT_FALSE(empty.GetStrangPos().Storey >= 0);
}

TEST_F(ChainFixture, MarkStrangEntityFlipsOnlyTheFirstMatchingRiser)
{
    SG::tStrang second;
    SG::tSymbolChain chain(16);
    chain.AddStrang(&strang);
    chain.AddStrang(&second);
    chain.MarkStrangEntity(TRUE); // the first open riser gets skipped
    EXPECT_EQ(chain.Entities[0].Skip, 1);
    EXPECT_EQ(chain.Entities[1].Skip, 0);
    chain.MarkStrangEntity(FALSE); // the first skipped one opens again
    EXPECT_EQ(chain.Entities[0].Skip, 0);
}

TEST_F(ChainFixture, AppendMovesTheEntitiesAndHandsBackTheOtherWithoutTarget)
{
    auto* a = new SG::tSymbolChain(8);
    a->AddSymbol(&symbols[0]);
    auto* b = new SG::tSymbolChain(8);
    b->AddSymbol(&symbols[1]);
    EXPECT_EQ(SG::tSymbolChain::Append(nullptr, b), b);
    SG::tSymbolChain* r = SG::tSymbolChain::Append(a, b); // b is deleted
    ASSERT_EQ(r, a);
    ASSERT_EQ(a->GetCount(), 2);
    EXPECT_EQ(a->Entities[1].Symbol, &symbols[1]);
    delete a;
}

TEST_F(ChainFixture, ClaimBitsAreClearedWithTheSymbolsRunTime)
{
    symbols[0].SetClaim(16, TRUE);
    symbols[0].SetClaim(0x8000, TRUE);
    EXPECT_TRUE(symbols[0].HasClaim(16));
    EXPECT_FALSE(symbols[0].HasClaim(8));
    symbols[0].SetClaim(16, FALSE);
    EXPECT_FALSE(symbols[0].HasClaim(16));
    EXPECT_TRUE(symbols[0].HasClaim(0x8000));
    symbols[0].Reset();
    EXPECT_FALSE(symbols[0].HasClaim(0x8000));
}

} // namespace
