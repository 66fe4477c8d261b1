/*
 * Looks up a module id in a fixed table that holds a rank for each of two orders, and lets a beta
 * code choose between them. Id 64 gives 140, or 30 with the code set.
 */
#include "workbench/ModuleSortRank.h"

#include "platform/basekit/BetaCode.h"

namespace {
struct Rank {
    UINT moduleId;
    int rank;
    int oldRank;
};

constexpr Rank kRanks[] = {
    {16, 0, 0},        {32, 700, 10},     {48, 130, 20},     {64, 140, 30},      {80, 210, 40},
    {96, 150, 50},     {97, 230, 60},     {128, 160, 70},    {129, 240, 80},     {160, 330, 90},
    {176, 340, 100},   {192, 350, 110},   {208, 360, 120},   {224, 370, 130},    {240, 110, 14},
    {256, 610, 150},   {512, 310, 160},   {592, 320, 170},   {768, 220, 45},     {800, 410, 190},
    {816, 420, 200},   {832, 430, 210},   {848, 440, 220},   {864, 510, 230},    {880, 520, 24},
    {1024, 530, 250},  {0x100A0, 800, 280}, {0x100B0, 620, 260},
};
// Higher than every rank in the table in either order, so unlisted modules sort last, all with the
// same rank.
constexpr int kOtherRank = 9990;
} // namespace

int GetModuleSortRank(UINT moduleId)
{
    const bool old = BetaCode::Check(CString("OLD_MODULE_SORT")) != FALSE;
    for (const Rank& r : kRanks)
        if (r.moduleId == moduleId) return old ? r.oldRank : r.rank;
    return kOtherRank;
}
