// The module sort rank: both tables, and the old order's neighbours.
#include "workbench/ModuleSortRank.h"
#include "platform/basekit/BetaCode.h"

#include <gtest/gtest.h>

namespace {

// Compares GetModuleSortRank with expected ranks, first without a beta code and then with
// OLD_MODULE_SORT added. Beta codes outlive a single test, so the tests reset them before they
// start and again afterwards; otherwise the old order would leak into the next test.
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

// Ids 17 and 0 stand for modules in neither table: they get 9990 and so sort behind the listed
// ones.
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
    // The old ranks rise 10, 14, 20, 24. In the new table 32 has 700 and 240 has 110, so this
    // comparison would fail without the beta code.
    EXPECT_LT(GetModuleSortRank(32), GetModuleSortRank(240));
    EXPECT_LT(GetModuleSortRank(240), GetModuleSortRank(48));
    EXPECT_LT(GetModuleSortRank(48), GetModuleSortRank(880));
    EXPECT_LT(GetModuleSortRank(880), GetModuleSortRank(64));
    BetaCode::Reset();
}

} // namespace
