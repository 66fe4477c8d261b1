// The main frame's logic without a window: the module sort ranks (both
// tables) and the view history.
#include "app/ModuleSortRank.h"
#include "app/ViewHistory.h"
#include "platform/basekit/BetaCode.h"

#include <gtest/gtest.h>

namespace {

struct RankCase {
    UINT moduleId;
    int rank;
    int oldRank;
};

class ModuleSortRankTest : public ::testing::TestWithParam<RankCase> {
protected:
    void TearDown() override { BetaCode::Reset(); }
};

TEST_P(ModuleSortRankTest, BothTables)
{
    const RankCase& c = GetParam();
    BetaCode::Reset();
    EXPECT_EQ(GetModuleSortRank(c.moduleId), c.rank);
    BetaCode::Add(CString("OLD_MODULE_SORT"));
    EXPECT_EQ(GetModuleSortRank(c.moduleId), c.oldRank);
}

INSTANTIATE_TEST_SUITE_P(Ranks, ModuleSortRankTest,
                         ::testing::Values(RankCase{16, 0, 0}, RankCase{32, 700, 10}, RankCase{48, 130, 20},
                                           RankCase{240, 110, 14}, RankCase{768, 220, 45}, RankCase{880, 520, 24},
                                           RankCase{1024, 530, 250}, RankCase{0x100A0, 800, 280},
                                           RankCase{0x100B0, 620, 260}, RankCase{17, 9990, 9990},
                                           RankCase{0, 9990, 9990}));

TEST(ModuleSortRankOrder, OldSortPutsModules240And880BetweenTheirNeighbours)
{
    BetaCode::Reset();
    BetaCode::Add(CString("OLD_MODULE_SORT"));
    EXPECT_LT(GetModuleSortRank(32), GetModuleSortRank(240));
    EXPECT_LT(GetModuleSortRank(240), GetModuleSortRank(48));
    EXPECT_LT(GetModuleSortRank(48), GetModuleSortRank(880));
    EXPECT_LT(GetModuleSortRank(880), GetModuleSortRank(64));
    BetaCode::Reset();
}

CAusgabePageHelper* step(int pin) { return new CAusgabePageHelper(16, pin); }

TEST(ViewHistoryTest, BackStopsAtTheOldestAndForwardReturns)
{
    ViewHistory history;
    EXPECT_EQ(history.Back(), nullptr);
    EXPECT_EQ(history.Forward(), nullptr);
    for (int pin : {1, 2, 3}) history.AddStep(step(pin)); // A, B, C; at C
    EXPECT_FALSE(history.CanGoForward());
    ASSERT_NE(history.Back(), nullptr);
    EXPECT_EQ(history.At(history.Count() - history.StepsBack() - 1)->m_nPin, 2);
    CAusgabePageHelper* a = history.Back();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_nPin, 1);
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_EQ(history.Back(), nullptr);
    EXPECT_EQ(history.StepsBack(), 2); // still at A
    CAusgabePageHelper* b = history.Forward();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_nPin, 2);
}

TEST(ViewHistoryTest, AStepAfterGoingBackDropsTheStepsAhead)
{
    ViewHistory history;
    for (int pin : {1, 2, 3, 4}) history.AddStep(step(pin));
    history.Back();
    history.Back();
    history.AddStep(step(9));
    ASSERT_EQ(history.Count(), 3);
    EXPECT_EQ(history.At(0)->m_nPin, 1);
    EXPECT_EQ(history.At(1)->m_nPin, 2);
    EXPECT_EQ(history.At(2)->m_nPin, 9);
    EXPECT_EQ(history.StepsBack(), 0);
    history.Clear();
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(history.Back(), nullptr);
}

} // namespace
