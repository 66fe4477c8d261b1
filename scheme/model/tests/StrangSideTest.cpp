// Key discipline of a riser side: add, insert, remove, swap and searches.
#include "scheme/model/SgStrang.h"

#include <gtest/gtest.h>

#include <vector>

using namespace SG;

namespace {

// Fills the array directly, because AddSymbol would number the symbols itself and gaps such as 0,
// 1, 5 could not be made. Keys must be given in ascending order. The block name records the first
// key, so "S_5" can still be recognised after its key has become 6.
tStrangSide SideWithKeys(std::vector<int> keys)
{
    tStrangSide side;
    for (int key : keys) {
        tSymbol s;
        s.SetBlockName(CString::Formatted("S_%i", key));
        s.Key = key;
        side.Symbols.Add(s);
    }
    return side;
}

// The keys come in storage order, so comparing the list checks the sorting as well as the values.
std::vector<int> Keys(const tStrangSide& side)
{
    std::vector<int> keys;
    for (const tSymbol& s : side.Symbols) keys.push_back(s.Key);
    return keys;
}

} // namespace

TEST(StrangSide, AddContinuesAfterTheLastKey)
{
    tStrangSide empty;
    EXPECT_EQ(empty.AddSymbol(tSymbol()), 0);
    EXPECT_EQ(empty.Symbols[0].Key, 0);
    tStrangSide side = SideWithKeys({0, 1, 5});
    tSymbol s;
    s.Key = 99; // the side gives the key
    // The result is the index, not the key: the fourth symbol lands at index 3, while its key is
    // the last one plus one, 5 + 1 = 6.
    EXPECT_EQ(side.AddSymbol(s), 3);
    EXPECT_EQ(Keys(side), (std::vector<int>{0, 1, 5, 6}));
}

// The key asked for, the keys of the side afterwards, and the index at which the new symbol must
// stand.
struct InsertCase {
    int key;
    std::vector<int> expected;
    INT_PTR index;
};

class StrangSideInsert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(StrangSideInsert, OpensTheKeyShiftingOnlyWhenTaken)
{
    const InsertCase& c = GetParam();
    tStrangSide side = SideWithKeys({0, 1, 5});
    EXPECT_EQ(side.InsertSymbol(c.key), c.index);
    EXPECT_EQ(Keys(side), c.expected);
    EXPECT_FALSE(side.Symbols[c.index].IsValid()); // the new one is empty
    EXPECT_EQ(side.Symbols[c.index].Key, c.key);
}

// Starting from 0, 1, 5: key 1 is taken, so 1 and 5 become 2 and 6, the gap between them kept. Key
// 3 is free and 9 lies past the end, so neither moves anything. Key 0 pushes all three up by one.
INSTANTIATE_TEST_SUITE_P(Keys, StrangSideInsert,
                         ::testing::Values(InsertCase{1, {0, 1, 2, 6}, 1}, InsertCase{3, {0, 1, 3, 5}, 2},
                                           InsertCase{0, {0, 1, 2, 6}, 0}, InsertCase{9, {0, 1, 5, 9}, 3}));

TEST(StrangSide, InsertedSymbolTakesTheOldSymbolsPlaceAndTheOldMovesOn)
{
    tStrangSide side = SideWithKeys({0, 1, 5});
    side.InsertSymbol(1);
    EXPECT_EQ(side.Symbols[2].BlockName, CString("S_1"));
    EXPECT_EQ(side.Symbols[3].BlockName, CString("S_5"));
    // A negative key is refused with -1, and the side keeps the four symbols it has had since the
    // first insert.
    EXPECT_EQ(side.InsertSymbol(-1), -1);
    EXPECT_EQ(side.Symbols.GetSize(), 4);
}

// With shift, every key above the given one drops by one, even if the key itself is absent:
// removing 2 from 0, 1, 5 takes nothing away but still turns 5 into 4. Removing 7 changes nothing,
// as no key lies above it.
TEST(StrangSide, RemoveWithAndWithoutShift)
{
    struct Case {
        int key;
        bool shift;
        std::vector<int> expected;
    } cases[] = {
        {1, true, {0, 4}},
        {2, true, {0, 1, 4}},
        {1, false, {0, 5}},
        {7, true, {0, 1, 5}},
        {0, true, {0, 4}},
    };
    for (const Case& c : cases) {
        tStrangSide side = SideWithKeys({0, 1, 5});
        side.RemoveSymbol(c.key, c.shift);
        EXPECT_EQ(Keys(side), c.expected) << c.key << " " << c.shift;
    }
}

TEST(StrangSide, GetSymbolInsertsButTheReadOnlyFormDoesNot)
{
    tStrangSide side = SideWithKeys({0, 2});
    // The const reference selects the read-only overload, which answers a missing key with an
    // invalid symbol and leaves the side alone.
    const tStrangSide& readOnly = side;
    EXPECT_FALSE(readOnly.GetSymbol(1).IsValid());
    EXPECT_EQ(side.Symbols.GetSize(), 2);
    side.GetSymbol(1).SetBlockName(CString("H_701"));
    EXPECT_EQ(Keys(side), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(readOnly.GetSymbol(1).BlockName, CString("H_701"));
    // A negative key never lands on the side.
    side.GetSymbol(-1).SetBlockName(CString("Fremd"));
    EXPECT_EQ(side.Symbols.GetSize(), 3);
    // The name written just before must not show up here: each request for a negative key has to
    // start from an empty symbol.
    EXPECT_FALSE(side.GetSymbol(-1).IsValid());
}

TEST(StrangSide, SwapKeysKeepsTheSideSorted)
{
    tStrangSide side = SideWithKeys({0, 3, 4});
    // The symbols trade places along with their keys, so the array stays ascending: S_4 now stands
    // first under key 0 and S_0 last under key 4.
    side.SwapKeys(0, 4);
    EXPECT_EQ(Keys(side), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(side.Symbols[0].BlockName, CString("S_4"));
    EXPECT_EQ(side.Symbols[2].BlockName, CString("S_0"));
    side.SwapKeys(0, 8); // a missing key: nothing changes
    EXPECT_EQ(side.Symbols[0].BlockName, CString("S_4"));
}

TEST(StrangSide, Searches)
{
    tStrangSide side;
    for (const char* name : {"S_461", "Radiator1", "H_701", "Radiator2"}) {
        tSymbol s;
        s.SetBlockName(CString(name));
        s.ConnMode = 1;
        side.AddSymbol(s);
    }
    EXPECT_EQ(side.FindSymbolIndexByBlock(CString("H_701")), 2);
    EXPECT_EQ(side.FindSymbolIndexByBlock(CString("h_701")), -1);
    EXPECT_EQ(side.FindSymbolIndexOfType(eSymRadiator), 1);
    // The search begins behind the symbol passed in, so handing back each hit walks through all of
    // them: 1, then 3, then -1.
    EXPECT_EQ(side.FindSymbolIndexOfType(eSymRadiator, &side.Symbols[1]), 3);
    EXPECT_EQ(side.FindSymbolIndexOfType(eSymRadiator, &side.Symbols[3]), -1);
    EXPECT_EQ(side.CountSymbolsOfType(eSymRadiator), 2);
    EXPECT_EQ(side.CountConnMode(1), 4);
    // The order of the list decides, not the order on the side: H_701 at index 2 is the shut-off
    // valve and wins, although a radiator already stands at index 1. The list has to end with -1.
    EXPECT_EQ(side.FindFirstOfTypes({eSymShutOffValve, eSymRadiator, -1}), &side.Symbols[2]);
    EXPECT_EQ(side.FindLastOfTypes({eSymRadiator, -1}), &side.Symbols[3]);
    // The -1 ends the list at once, so the radiator type behind it is not looked at.
    EXPECT_EQ(side.FindFirstOfTypes({-1, eSymRadiator}), nullptr);
    EXPECT_TRUE(side.HasSymbolOfType(eSymOutletOrTee));
    side.Groups.Add(tSymbolGroup());
    // Emptying the side drops its groups as well as its symbols.
    side.RemoveSymbols();
    EXPECT_TRUE(side.Symbols.IsEmpty());
    EXPECT_TRUE(side.Groups.IsEmpty());
}
