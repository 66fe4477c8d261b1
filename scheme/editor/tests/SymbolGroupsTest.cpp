// Branch groups of a strang side: T-pieces with their branches, the plain
// side, mirrored modes on the left, T-pieces that reach nothing.

#include "scheme/editor/SymbolGroups.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A side from a compact description: one entry per symbol, "T<mode>" a
// T-piece, "<mode>" a consumer with that ConnMode.
SG::tStrangSide MakeSide(int sideNumber, std::initializer_list<const char*> symbols)
{
    // Ids in the expected texts are positions in this list, counted from 0. "T5" gives the block
    // TPeace5 with mode 5, a bare "2" a consumer with mode 2. Entries must not be empty and need a
    // number, or std::stoi throws.
    SG::tStrangSide side;
    side.Side = sideNumber;
    for (const char* text : symbols) {
        SG::tSymbol symbol;
        const std::string t(text);
        if (t[0] == 'T') {
            symbol.SetBlockName(CString::Formatted("TPeace%s", CString(t.substr(1).c_str())));
            symbol.ConnMode = std::stoi(t.substr(1));
        } else {
            symbol.SetBlockName(CString("H_Verbraucher"));
            symbol.ConnMode = std::stoi(t);
        }
        side.AddSymbol(symbol);
    }
    return side;
}

// The groups as text: "[0 1 2(3 4 5)]" lists ids, a child list in brackets.
std::string Describe(const CArrayEx<SG::tSymbolRef>& refs)
{
    // Calls itself for the children: a T-piece 2 with branch 3, 4, 5 becomes "2(3 4 5)". A
    // reference without a branch has a null child list and is written as its id alone.
    std::string text;
    for (const SG::tSymbolRef& ref : refs) {
        if (!text.empty()) text += ' ';
        text += std::to_string(ref.Id);
        if (ref.Children) text += "(" + Describe(*ref.Children) + ")";
    }
    return text;
}

std::string Describe(const SG::tStrangSide& side)
{
    // A side without groups gives an empty text, while a side with one empty group gives "[]"; the
    // table relies on this difference.
    std::string text;
    for (const SG::tSymbolGroup& group : side.Groups) text += "[" + Describe(group) + "]";
    return text;
}

struct GroupCase {
    const char* name;
    // 1 is the right side and 0 the left, where modes are mirrored: 3 does the work of 5, and a
    // branch ends at 0 instead of 2.
    int side;
    std::initializer_list<const char*> symbols;
    const char* groups;
};

TEST(SymbolGroups, Table)
{
    // In "T5 2 1 2" the T-piece 0 branches outward and takes 1, whose mode 2 ends the branch; 2
    // and 3 then go on in the main list, giving "[0(1) 2 3]". With "T3" at the end of "T5 2 T3",
    // the inward neighbour 1 already belongs to the first T-piece, so the second reaches nothing
    // and is left out.
    const GroupCase cases[] = {
        {"no T-piece: one group of all", 1, {"1", "1", "2"}, "[0 1 2]"},
        {"empty side", 1, {}, "[]"},
        {"branch outward with three consumers, the last terminal", 1, {"1", "1", "T5", "1", "1", "2"},
         "[0 1 2(3 4 5)]"},
        {"left side mode 3 is a right-side 5", 0, {"1", "1", "T3", "1", "1", "0"}, "[0 1 2(3 4 5)]"},
        {"branch outward stops at its terminal, the rest carries on", 1, {"T5", "2", "1", "2"}, "[0(1) 2 3]"},
        {"branch inward, then the rest of the group", 1, {"1", "0", "T3", "1"}, "[0 2(1) 3]"},
        {"a T-piece whose branch meets a visited neighbour is in no group", 1, {"T5", "2", "T3"}, "[0(1)]"},
        {"counter-flow branches both ways", 1, {"0", "T4", "2"}, "[1(0 2)]"},
        {"T-piece in a row reaches nothing", 1, {"T1", "1"}, ""},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        SG::tStrangSide side = MakeSide(c.side, c.symbols);
        BuildSymbolGroups(side, 1, 1, 0);
        EXPECT_EQ(Describe(side), c.groups);
    }
}

TEST(SymbolGroups, NetTypeMediumAndFlagDoNotMatter)
{
    // The groups follow from the modes alone, so one expected text has to fit each combination of
    // net type, medium and flag.
    for (int net : {0, 1, 2, 3}) {
        SG::tStrangSide side = MakeSide(1, {"1", "T5", "1", "2"});
        BuildSymbolGroups(side, net, net == 0 ? 8 : 1, net);
        EXPECT_EQ(Describe(side), "[0 1(2 3)]");
    }
}

TEST(SymbolGroups, RebuildReplacesOldGroups)
{
    SG::tStrangSide side = MakeSide(1, {"1", "2"});
    BuildSymbolGroups(side, 1, 1, 0);
    // If the second run added to the first, the text would be "[0 1][0 1]".
    BuildSymbolGroups(side, 1, 1, 0);
    EXPECT_EQ(Describe(side), "[0 1]");
}

TEST(SymbolGroups, WalkStopsAtTheSidesEnd)
{
    const SG::tStrangSide side = MakeSide(1, {"1", "1"});
    // One entry per symbol of the side; the walk uses it to leave out symbols that are already
    // taken.
    std::vector<bool> visited(2, false);
    CArrayEx<SG::tSymbolRef> list;
    // Not a position on the side, so it is plain that the walk wrote the value checked below.
    int stop = -7;
    // Starts at 0 and steps outward by +1. Neither symbol ends a branch, so the walk takes both
    // and reports the last one, 1, as its stop.
    EXPECT_TRUE(WalkBranch(side, visited, 0, +1, stop, list, false));
    EXPECT_EQ(Describe(list), "0 1");
    EXPECT_EQ(stop, 1);
    CArrayEx<SG::tSymbolRef> none;
    // 5 lies beyond the two symbols: the walk fails, reports the start itself as its stop and adds
    // nothing to the list.
    EXPECT_FALSE(WalkBranch(side, visited, 5, +1, stop, none, false));
    EXPECT_EQ(stop, 5);
    EXPECT_FALSE(BuildTeeGroup(side, visited, 2, none)); // past the side
    // Valid positions are 0 and 1. Positions past either end have to be refused before visited,
    // with its two entries, is indexed.
    EXPECT_FALSE(BuildTeeGroup(side, visited, -1, none));
    EXPECT_TRUE(none.IsEmpty());
}

} // namespace
