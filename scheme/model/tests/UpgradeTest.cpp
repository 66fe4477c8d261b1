// Upgrading version-0, -1 and -2 schemes, once per content read.
#include "scheme/model/CSgFiler.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace SG;

namespace {

using Document = MemoryDocument;

// Creates the symbol if the key is new and returns it for further settings. Use the reference at
// once, because a later Put on the same side may insert and move the symbols.
tSymbol& Put(CSgFiler& f, int storey, int strang, ESide side, int key, const char* block, int mode = -1)
{
    tSymbol& s = f.GetSymbol(tSymbolPos(storey, strang, side, key));
    s.SetBlockName(CString(block));
    s.ConnMode = mode;
    return s;
}

// The scheme as a text of another version.
CString AsVersion(const CSgFiler& f, int version)
{
    // The tree belongs to the caller, hence the unique_ptr.
    std::unique_ptr<CNode> root(f.BuildSchemeTree());
    // Only the version number is replaced; the nodes keep the layout written today. The tests
    // therefore exercise the upgrade of the content, not the reading of older layouts.
    root->FindLeaf(CString("Version"))->SetValue(version);
    CString text;
    root->WriteToString(text, false, false, true, 0, u':');
    return text;
}

// Gives each symbol as "key:block", so one comparison covers order, keys and gaps.
std::vector<CString> Blocks(const tStrangSide& side)
{
    std::vector<CString> blocks;
    for (const tSymbol& s : side.Symbols) blocks.push_back(CString::Formatted("%i:%s", s.Key, s.BlockName));
    return blocks;
}

} // namespace

TEST(Upgrade, DrinkingWaterVersion0GetsHouseConnectionsAndMetres)
{
    Document old;
    old.filer.New(eNetDrinkingWater);
    old.filer.GetStrangData(0).Section.Length = 2000.0;
    Put(old.filer, 0, 0, eSideLeft, 0, "S_461").Section0.Length = 1500.0;
    // Key 1 is left free on purpose: the insert behind the heater must move the later symbols and
    // still leave this gap.
    Put(old.filer, 0, 0, eSideLeft, 2, "WWB_Direkt");
    Put(old.filer, 0, 0, eSideLeft, 3, "S_479");
    Put(old.filer, 1, 0, eSideRight, 0, "S_461").Section0.Length = 250.0;

    Document d;
    ASSERT_TRUE(d.filer.ReadFromString(AsVersion(old.filer, 0), eNetDrinkingWater));
    // FileVersion keeps the number that was read, even though the content has been upgraded by
    // now. It therefore does not tell whether an upgrade is still due.
    EXPECT_EQ(d.filer.FileVersion, 0);
    const tStrangSide& side = d.filer.GetStorey(0).Strangs[0].Sides[0];
    // The house connection goes directly behind the heater at key 2, takes key 3 and pushes S_479
    // to 4.
    EXPECT_EQ(Blocks(side), (std::vector<CString>{"0:S_461", "2:WWB_Direkt", "3:HouseConnection", "4:S_479"}));
    EXPECT_EQ(side.Symbols[2].Type, eSymHouseConnection);
    // Lengths are divided by 1000: 1500 becomes 1.5, 250 becomes 0.25, and the 2000 of the riser
    // data becomes 2.
    EXPECT_DOUBLE_EQ(side.Symbols[0].Section0.Length, 1.5);
    EXPECT_DOUBLE_EQ(d.filer.GetStorey(1).Strangs[0].Sides[1].Symbols[0].Section0.Length, 0.25);
    EXPECT_DOUBLE_EQ(d.filer.GetStrangData(0).Section.Length, 2.0);

    // A second upgrade of the same content changes nothing.
    const CString once = d.Text();
    // Repeating the upgrade would divide again, turning 1.5 into 0.0015, so the text must stay the
    // same to the letter.
    d.filer.UpdateScheme();
    EXPECT_EQ(d.Text(), once);
    EXPECT_EQ(d.filer.FileVersion, 0);
}

TEST(Upgrade, DrinkingWaterVersion0WithoutHeaterStartsWithHouseConnection)
{
    Document old;
    old.filer.New(eNetDrinkingWater);
    old.filer.GetStrangData(0);
    Put(old.filer, 0, 0, eSideLeft, 0, "S_461");
    // A heater in another storey does not count. Storey 0 therefore gets its house connection at
    // key 0, S_461 moves to 1, and storey 1 stays as it is.
    Put(old.filer, 1, 0, eSideLeft, 0, "WWB_Direkt"); // not in storey 0
    Document d;
    ASSERT_TRUE(d.filer.ReadFromString(AsVersion(old.filer, 0), eNetDrinkingWater));
    EXPECT_EQ(Blocks(d.filer.GetStorey(0).Strangs[0].Sides[0]),
              (std::vector<CString>{"0:HouseConnection", "1:S_461"}));
    EXPECT_EQ(Blocks(d.filer.GetStorey(1).Strangs[0].Sides[0]), (std::vector<CString>{"0:WWB_Direkt"}));
}

// Several symbols of one connection mode on a side get a tee in front of them, and the block
// depends on the mode: TPeace3 for mode 0, TPeace5 for mode 2. The four sides cover both modes, a
// tee already present, and a mode with a single symbol.
TEST(Upgrade, HeatingVersion1GetsTeesAndMainManifold)
{
    Document old;
    old.filer.New(eNetHeating);
    old.filer.GetStrangData(0);
    old.filer.GetStrangData(1);
    for (int k = 0; k < 3; ++k) Put(old.filer, 0, 0, eSideLeft, k, "Radiator0", 0);
    Put(old.filer, 0, 0, eSideRight, 0, "Radiator2", 2);
    Put(old.filer, 0, 0, eSideRight, 1, "Radiator2", 2);
    Put(old.filer, 0, 1, eSideLeft, 0, "TPeace3", 3); // already has a tee
    Put(old.filer, 0, 1, eSideLeft, 1, "Radiator0", 0);
    Put(old.filer, 0, 1, eSideLeft, 2, "Radiator0", 0);
    Put(old.filer, 0, 1, eSideRight, 0, "H_701", 2); // only one symbol of the mode
    // This block gets an H_MainManifold in front of it: the manifold takes key 1 and X_TE_SIB_V
    // moves to 2. The lone H_701 before it gets no tee.
    Put(old.filer, 0, 1, eSideRight, 1, "X_TE_SIB_V");

    Document d;
    ASSERT_TRUE(d.filer.ReadFromString(AsVersion(old.filer, 1), eNetHeating));
    const tStorey& storey = d.filer.GetStorey(0);
    EXPECT_EQ(Blocks(storey.Strangs[0].Sides[0]),
              (std::vector<CString>{"0:TPeace3", "1:Radiator0", "2:Radiator0", "3:Radiator0"}));
    // The new tee carries mode 3, not the mode 0 of the radiators it serves, just like the tee
    // placed by hand on the second riser.
    EXPECT_EQ(storey.Strangs[0].Sides[0].Symbols[0].ConnMode, 3);
    EXPECT_EQ(storey.Strangs[0].Sides[0].Symbols[0].Type, eSymOther);
    EXPECT_EQ(Blocks(storey.Strangs[0].Sides[1]),
              (std::vector<CString>{"0:TPeace5", "1:Radiator2", "2:Radiator2"}));
    EXPECT_EQ(Blocks(storey.Strangs[1].Sides[0]),
              (std::vector<CString>{"0:TPeace3", "1:Radiator0", "2:Radiator0"}));
    EXPECT_EQ(Blocks(storey.Strangs[1].Sides[1]),
              (std::vector<CString>{"0:H_701", "1:H_MainManifold", "2:X_TE_SIB_V"}));

    const CString once = d.Text();
    d.filer.UpdateScheme();
    EXPECT_EQ(d.Text(), once);
}

TEST(Upgrade, CurrentAndVersion2SchemesKeepTheirKeys)
{
    Document old;
    old.filer.New(eNetHeating);
    // The same three radiators would get a tee under version 1, so unchanged keys show that the
    // version alone holds the upgrade back.
    for (int k = 0; k < 3; ++k) Put(old.filer, 0, 0, eSideLeft, k, "Radiator0", 0);
    for (int version : {2, 3}) {
        Document d;
        ASSERT_TRUE(d.filer.ReadFromString(AsVersion(old.filer, version), eNetHeating));
        EXPECT_EQ(Blocks(d.filer.GetStorey(0).Strangs[0].Sides[0]),
                  (std::vector<CString>{"0:Radiator0", "1:Radiator0", "2:Radiator0"}))
            << version;
    }
}

// Takes the path without a scheme text: the content is already in the filer, ReadVersion supplies
// the version, and UpdateScheme has to be called explicitly.
TEST(Upgrade, ProjectContentIsUpgradedOncePerVersionRead)
{
    Document d;
    d.filer.New(eNetHeating);
    Put(d.filer, 0, 0, eSideLeft, 0, "Radiator0", 0);
    Put(d.filer, 0, 0, eSideLeft, 1, "Radiator0", 0);
    d.filer.ReadVersion(CString("1"));
    EXPECT_EQ(d.filer.FileVersion, 1);
    d.filer.UpdateScheme();
    d.filer.UpdateScheme();
    // Two radiators and one tee make three; the second call has added nothing.
    EXPECT_EQ(d.filer.GetStorey(0).Strangs[0].Sides[0].Symbols.GetSize(), 3);
    EXPECT_EQ(d.filer.FileVersion, 1);
}
