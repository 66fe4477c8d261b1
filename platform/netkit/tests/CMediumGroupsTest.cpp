#include "platform/netkit/CMediumGroups.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<CString> toVector(const CStringArray& a)
{
    return std::vector<CString>(a.begin(), a.end());
}

// The groups as the adapter registers them for heating and drinking water,
// plus waste water for its "RW" code that differs from drinking water's "RW".
class MediumGroups : public ::testing::Test {
protected:
    void SetUp() override
    {
        CMediumGroups& g = CMediumGroups::GetInstance();
        g.AddGroup("MG_HE", "Heizung", "H");
        g.AddAttribute("MG_HE", "VL", "Vorlauf", "VL;VLHK");
        g.AddAttribute("MG_HE", "RL", "Rücklauf", "RL;RLHK");
        g.AddGroup("MG_KA", "Kälte", "K");
        g.AddAttribute("MG_KA", "VK", "Kälte Vorlauf", "VLK;VLHK");
        g.AddGroup("MG_TW", "Trinkwasser", "S");
        g.AddAttribute("MG_TW", "KW", "Kaltwasser", ";TWK;;TWKE;FEL;");
        g.AddAttribute("MG_TW", "RW", "Ringleitung", "TWR");
        g.AddGroup("MG_AW", "Abwasser", "S");
        g.AddAttribute("MG_AW", "SW", "Ab-/Regenwasser", "SW;RW");
        g.AddGroup("MG_SPR", "Sprinkler", "B");
        g.AddAttribute("MG_SPR", "B", "Sprinklerleitung", "SPR;FEL");
    }
    void TearDown() override
    {
        for (const char* key : {"MG_HE", "MG_KA", "MG_TW", "MG_AW", "MG_SPR"}) CMediumGroups::GetInstance().RemoveGroup(key);
    }
};

} // namespace

TEST_F(MediumGroups, FindGroupByEveryPartInRegistrationOrder)
{
    struct Case {
        const char* key;
        const char* attribute;
        const char* code;
        int found;
        const char* keyAfter;
    };
    const Case cases[] = {
        {"MG_TW", "", "", 1, "MG_TW"},        // existence
        {"MG_XX", "", "", 0, "MG_XX"},        // unknown key stays
        {"", "", "VLHK", 1, "MG_HE"},         // code of two groups: the first registered
        {"", "", "FEL", 1, "MG_TW"},
        {"", "", "RW", 1, "MG_AW"},           // a code, not drinking water's attribute "RW"
        {"", "RW", "", 1, "MG_TW"},           // the attribute
        {"MG_KA", "", "VLHK", 1, "MG_KA"},    // key and code together
        {"MG_KA", "", "VL", 0, "MG_KA"},
        {"", "VK", "VLHK", 1, "MG_KA"},
        {"", "", "TWKR", 0, ""},
        {"", "", "twk", 0, ""},               // exact comparison
    };
    for (const Case& c : cases) {
        CString key = c.key;
        EXPECT_EQ(CMediumGroups::GetInstance().FindGroup(key, c.attribute, c.code), c.found)
            << c.key << "/" << c.attribute << "/" << c.code;
        EXPECT_EQ(key, CString(c.keyAfter)) << c.key << "/" << c.attribute << "/" << c.code;
    }
}

TEST_F(MediumGroups, MediumsByAbbreviationThenByLineCode)
{
    struct Case {
        const char* group;
        const char* key;
        int found;
        std::vector<CString> codes;
    };
    const Case cases[] = {
        {"MG_HE", "VL", 1, {"VL", "VLHK"}},
        {"MG_TW", "KW", 1, {"TWK", "TWKE", "FEL"}}, // empty items of ";TWK;;TWKE;FEL;" dropped
        {"MG_KA", "VLHK", 1, {"VLHK"}},             // a line code asked as if an abbreviation
        {"MG_TW", "RW", 1, {"TWR"}},                // the abbreviation wins over nothing else
        {"MG_HE", "VLK", 0, {}},                    // a code of another group
        {"MG_XX", "VL", 0, {}},
        {"MG_HE", "", 0, {}},
    };
    for (const Case& c : cases) {
        CStringArray codes;
        codes.Add("stale");
        EXPECT_EQ(CMediumGroups::GetInstance().GetMediums(c.group, c.key, codes), c.found) << c.group << "/" << c.key;
        EXPECT_EQ(toVector(codes), c.codes) << c.group << "/" << c.key;
    }
}

TEST_F(MediumGroups, TradeRemovalAndNoDuplicates)
{
    CMediumGroups& g = CMediumGroups::GetInstance();
    CString trade = "x";
    EXPECT_EQ(g.GetTrade("MG_AW", trade), 1);
    EXPECT_EQ(trade, CString("S"));

    // A second registration keeps the first group and its attributes.
    g.AddGroup("MG_HE", "Anders", "Z");
    g.AddAttribute("MG_HE", "VL", "Anders", "XX");
    EXPECT_EQ(g.GetTrade("MG_HE", trade), 1);
    EXPECT_EQ(trade, CString("H"));
    CStringArray codes;
    g.GetMediums("MG_HE", "VL", codes);
    EXPECT_EQ(toVector(codes), (std::vector<CString>{"VL", "VLHK"}));

    // Removing the first group of a shared code hands the code to the next.
    g.RemoveGroup("MG_HE");
    CString key = "MG_HE";
    EXPECT_EQ(g.FindGroup(key, "", ""), 0);
    EXPECT_EQ(g.GetTrade("MG_HE", trade), 0);
    EXPECT_TRUE(trade.IsEmpty());
    key = "";
    EXPECT_EQ(g.FindGroup(key, "", "VLHK"), 1);
    EXPECT_EQ(key, CString("MG_KA"));
    g.RemoveGroup("MG_HE"); // removing twice is harmless
    key = "MG_KA";
    EXPECT_EQ(g.FindGroup(key, "", ""), 1);
}
