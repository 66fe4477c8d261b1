// Symbol types and net masks from block names.
#include "scheme/model/SgSymbol.h"
#include "scheme/model/SgSymbolTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace SG;

TEST(SymbolTypes, DictionaryAndPrefixRules)
{
    struct Case {
        const char* name;
        int type;
    } cases[] = {
        {"", 0},
        {"S_461", 0},
        {"HouseConnection", 13},
        {"EN806_HouseConnection", 13},
        {"WWB_Indirekt", 10},
        {"S_98", 26},
        {"X_GZZ_AEHDRGGS", 51},
        {"G_FLUEFLABEH2_TRF", 58},
        {"FHManifold", 36},
        {"TPeace3", 1},
        {"Radiator beliebig", 31},
        {"ConnType_Reihe", 14},
        {"Radiato", 0},           // prefixes are whole
        {"tpeace3", 0},           // and case-sensitive
        {"Irgendein_Block", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSymbolType(CString(c.name)), c.type) << c.name;
    // A second look-up of a classified name answers the same.
    EXPECT_EQ(GetSymbolType(CString("ConnType_Reihe")), 14);
    EXPECT_TRUE(IsCompatibleSymbolType(11, 21));
    EXPECT_TRUE(IsCompatibleSymbolType(21, 11));
    EXPECT_TRUE(IsCompatibleSymbolType(31, 31));
    EXPECT_FALSE(IsCompatibleSymbolType(11, 10));
}

// Names asked for in turn, more of them than the recent ones kept, and
// names that differ only at the end: each keeps its own type.
TEST(SymbolTypes, RepeatedLookUpsKeepEachNamesType)
{
    struct Case {
        const char* name;
        int type;
    } cases[] = {{"Radiator1", eSymRadiator},  {"H_701", eSymShutOffValve}, {"TPeace2", eSymOther},
                 {"ConnType_A", eSymConnType}, {"S_76", eSymS76},           {"Radiator2", eSymRadiator},
                 {"S_77", eSymS76},            {"FHManifold", eSymFHManifold}, {"Irgendwas", eSymOutletOrTee}};
    for (int round = 0; round < 3; ++round)
        for (const Case& c : cases) EXPECT_EQ(GetSymbolType(CString(c.name)), c.type) << c.name;
    for (int i = 0; i < 3; ++i)
        for (const Case& c : {cases[0], cases[1], cases[0], cases[2]})
            EXPECT_EQ(GetSymbolType(CString(c.name)), c.type) << c.name;
}

TEST(SymbolTypes, NetMasks)
{
    struct Case {
        const char* name;
        unsigned int mask;
    } cases[] = {
        {"S_479", 16},         {"WoSt", 48},          {"X_WP_V", 72},    {"H_MainManifold", 0},
        {"H_Unbekannt", 32},   {"G_Unbekannt", 64},   {"EN806_x", 16},   {"Unbekannt", 112},
        {"TPeace1", 0},        {"H_701", 3},          {"H_WMZ", 1},      {"Radiator5", 32},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSymbolNetMask(CString(c.name)), c.mask) << c.name;

    tSymbol s;
    s.SetBlockName(CString("H_701"));
    EXPECT_TRUE(s.IsForNet(2));
    EXPECT_FALSE(s.IsForNet(16));
}

TEST(SymbolTypes, DictionaryNamesAreTheInitialTableInOrder)
{
    // A lookup outside the dictionary enters the name; it must not become
    // a dictionary name, or the library's coverage check would ask a file for it.
    EXPECT_EQ(GetSymbolType(CString("Zz_NurNachgeschlagen")), eSymOutletOrTee);
    const std::vector<CString> names = GetDictionaryNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), CString("S_461"));
    EXPECT_EQ(names.back(), CString("G_FLUEFLABEH2_TRF"));
    EXPECT_EQ(std::count(names.begin(), names.end(), CString("Zz_NurNachgeschlagen")), 0);
    std::set<QString> unique;
    for (const CString& n : names) unique.insert(n.ToQString());
    EXPECT_EQ(unique.size(), names.size()) << "a name is listed twice";
    const auto at = [&](const char* name) { return std::find(names.begin(), names.end(), CString(name)) - names.begin(); };
    EXPECT_LT(at("PipeRunStart"), at("PipeRunEnd"));
    EXPECT_LT(at("X_DWH_V"), at("G_HAE"));
    EXPECT_EQ(names.size(), 121u);
}
