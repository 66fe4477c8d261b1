// Symbols, sections, property blocks, symbol references and risers.
#include "scheme/model/SgSchemeDrawParams.h"
#include "scheme/model/SgSchemeSettings.h"
#include "scheme/model/SgStorey.h"
#include "scheme/model/SgStrangData.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace SG;

namespace {
// Builds a symbol of any block name, not only radiators. The mode is written straight to the
// field, because SetConnMode could also change the name.
tSymbol Radiator(const char* name, int mode)
{
    tSymbol s;
    s.SetBlockName(CString(name));
    s.ConnMode = mode;
    return s;
}
} // namespace

TEST(Symbol, SetConnModeReplacesOnlyTheOldModeNumber)
{
    struct Case {
        const char* type; // block name that sets the type
        const char* name; // block name before
        int oldMode, newMode;
        const char* expected;
    } cases[] = {
        {"Radiator", "Radiator5", 5, 3, "Radiator3"},
        {"Radiator", "Radiator", -1, 2, "Radiator2"},
        {"Radiator", "Radiator11", 1, 4, "Radiator14"},  // the first '1' stays
        {"TPeace", "TPeace1", -1, 3, "TPeace13"},        // no "-1" at the end: nothing cut
        {"TPeace", "TPeace3", 3, 5, "TPeace5"},
        {"Radiator", "Radiator-1", -1, 0, "Radiator0"},
        {"S_461", "S_461", 1, 2, "S_461"},               // other types keep their name
    };
    for (const Case& c : cases) {
        // SetBlockName settles the type from the first name. The plain assignment after it changes
        // the text only, so a name can be tested that does not go through SetBlockName.
        tSymbol s = Radiator(c.type, c.oldMode);
        s.BlockName = c.name;
        // The old mode is cut only where the name ends in it, then the new one is appended.
        // "Radiator11" from 1 to 4 loses its last '1' and becomes "Radiator14"; "TPeace1" from -1
        // to 3 does not end in "-1" and becomes "TPeace13".
        s.SetConnMode(c.newMode);
        EXPECT_EQ(s.BlockName, CString(c.expected)) << c.name;
        EXPECT_EQ(s.ConnMode, c.newMode);
    }
}

TEST(Symbol, AssignmentKeepsBlockAndSubElementsOnlyWhenSourceHasNone)
{
    tSymbol target = Radiator("Radiator1", 1);
    target.GetRadiatorData().HeatOutput = 900;
    target.AddSubElement(Radiator("H_701", -1));
    target.GetOrCreateProps().Height = 12;

    tSymbol plain;
    plain.SetBlockName(CString("H_701"));
    plain.Key = 4;
    // The source has neither block nor sub-elements, so the target keeps its own, although it now
    // bears the name "H_701" and still carries radiator data. Code that wants a clean copy cannot
    // rely on assignment alone.
    target = plain;
    EXPECT_EQ(target.BlockName, CString("H_701"));
    EXPECT_EQ(target.Key, 4);
    ASSERT_NE(target.FindRadiatorData(), nullptr);
    EXPECT_EQ(target.FindRadiatorData()->HeatOutput, 900);
    EXPECT_TRUE(target.HasSubElements());
    EXPECT_FALSE(target.HasProps()); // catalogue properties follow the source

    tSymbol source = Radiator("Radiator2", 2);
    source.GetRadiatorData().HeatOutput = 1200;
    // A source with a block does replace the one in the target: 900 becomes 1200.
    target = source;
    source.GetRadiatorData().HeatOutput = 1; // deep copy: the target keeps its own
    EXPECT_EQ(target.FindRadiatorData()->HeatOutput, 1200);
}

TEST(Symbol, CopiesAreDeepAndMovesLeaveNothingBehind)
{
    tSymbol a = Radiator("HouseConnection", -1);
    a.GetHouseConnectionData().MinPressure = 1.0;
    a.AddSubElement(Radiator("S_461", -1));
    tSymbol b(a);
    b.GetHouseConnectionData().MinPressure = 2.0;
    // Changes a nested symbol in the copy, so sub-elements shared between the two would show up in
    // `a`.
    b.SubElements->Symbols[0].BlockName = "changed";
    EXPECT_EQ(a.FindHouseConnectionData()->MinPressure, 1.0);
    EXPECT_EQ(a.SubElements->Symbols[0].BlockName, CString("S_461"));

    tSymbol moved(std::move(b));
    // Pointer and kind must be cleared together: the kind says what the pointer refers to, and the
    // block now belongs to `moved` alone.
    EXPECT_EQ(b.GetPropertyBlock(), nullptr);
    EXPECT_EQ(b.GetPropertyBlockKind(), tPropertyBlock::eNone);
    EXPECT_EQ(moved.FindHouseConnectionData()->MinPressure, 2.0);
}

TEST(Symbol, ArraysShiftSymbolsWithoutMixingBlocks)
{
    // Removing and inserting in an array moves the elements; a symbol without
    // a block must not pick up its neighbour's block on the way.
    tStrangSide side;
    tSymbol withBlock = Radiator("Radiator1", 1);
    withBlock.GetRadiatorData().HeatOutput = 700;
    side.AddSymbol(withBlock);
    side.AddSymbol(Radiator("H_701", -1));
    // Closing the gap moves "H_701" into the place of "Radiator1". Ordinary assignment keeps the
    // block of the target when the source has none, so shifting that way would leave "H_701" with
    // the 700 of its old neighbour.
    side.RemoveSymbol(0, true);
    ASSERT_EQ(side.Symbols.GetSize(), 1);
    EXPECT_EQ(side.Symbols[0].FindRadiatorData(), nullptr);
    // The same holds in the other direction: the new place at 0 must be empty and "H_701" must
    // arrive at 1 without a block.
    side.InsertSymbol(0);
    EXPECT_EQ(side.Symbols[0].GetPropertyBlock(), nullptr);
    EXPECT_EQ(side.Symbols[1].GetPropertyBlock(), nullptr);
}

TEST(Symbol, ResetEmptiesTheNameOnlyOfASlottedSymbol)
{
    tSymbol slotted = Radiator("Radiator1", 1);
    slotted.Key = 3;
    slotted.Pin = 5;
    // Called for its effect: asking for the data creates the block, which Reset then has to
    // remove.
    slotted.GetRadiatorData();
    slotted.Reset();
    // Validity hangs on the block name, which Reset empties here because the key was set.
    EXPECT_FALSE(slotted.IsValid());
    EXPECT_EQ(slotted.Key, -1);
    EXPECT_EQ(slotted.Pin, 0);
    EXPECT_EQ(slotted.ConnMode, -1);
    EXPECT_EQ(slotted.GetPropertyBlock(), nullptr);

    tSymbol keyless = Radiator("Radiator1", 1);
    keyless.Reset();
    EXPECT_TRUE(keyless.IsValid()); // as specified: a keyless symbol keeps its block name
    EXPECT_EQ(keyless.ConnMode, -1);
}

TEST(Symbol, PropertyBlocksStartWithTheirDefaults)
{
    tSymbol s;
    // The reference points into the block of the symbol, so it may be used only until another kind
    // is asked for. `m` is not read after GetRadiatorData, nor `r` after GetHotWaterTankData.
    const tFHManifoldData& m = s.GetFHManifoldData();
    EXPECT_EQ(m.Valid, 1);
    EXPECT_EQ(m.HeatOutput, 0.0);
    // The size depends on the kind held at the moment, 224 for a manifold and 1106 for a radiator.
    EXPECT_EQ(s.GetPropertyBlockSize(), 224);
    const tRadiatorData& r = s.GetRadiatorData(); // another kind replaces the block
    EXPECT_EQ(s.GetPropertyBlockSize(), 1106);
    EXPECT_EQ(s.FindFHManifoldData(), nullptr);
    EXPECT_EQ(r.HeatOutput, 0);
    const tHotWaterTankData& t = s.GetHotWaterTankData();
    EXPECT_EQ(t.TankValve, 0);
    EXPECT_EQ(t.TankPump, 1);
    s.GetTextData() = "Speicher";
    EXPECT_EQ(*s.FindTextData(), CString("Speicher"));
    // GetPropertyBlock returns an untyped pointer. The cast is right only because the text was the
    // last kind asked for and the block is then a CString itself.
    EXPECT_EQ(*static_cast<const CString*>(s.GetPropertyBlock()), CString("Speicher"));
}

TEST(Symbol, MainSubElementByDrawnId)
{
    tSymbol s = Radiator("S_461", -1);
    EXPECT_EQ(s.GetMainSubElem(), nullptr); // not drawn
    s.RunTime.DrawnId = 42;
    // A drawn symbol without sub-elements is its own main element.
    EXPECT_EQ(s.GetMainSubElem(), &s);
    s.AddSubElement(Radiator("S_460", -1));
    s.AddSubElement(Radiator("S_479", -1));
    // Once there are sub-elements, the drawn id of the symbol itself no longer suffices: one of
    // them has to carry it.
    EXPECT_EQ(s.GetMainSubElem(), nullptr);
    s.SubElements->Symbols[1].RunTime.DrawnId = 42;
    EXPECT_EQ(s.GetMainSubElem(), &s.SubElements->Symbols[1]);
    // AddSubElement numbers the keys by position, so the second one gets 1.
    EXPECT_EQ(s.SubElements->Symbols[1].Key, 1);
}

TEST(HouseConnection, DerivedPressures)
{
    tHouseConnData d;
    EXPECT_DOUBLE_EQ(d.GetPressureAfterMeter(), 715000.0);
    EXPECT_DOUBLE_EQ(d.GetBoosterGain(), 0.0);
    EXPECT_DOUBLE_EQ(d.GetReducerDrop(), 355000.0);
    // The checks build on each other: the booster stays on for all that follows, so their order
    // matters. Here it brings the drop at the reducer from 355000 down to 40000.
    d.HasBooster = 1;
    EXPECT_DOUBLE_EQ(d.GetReducerDrop(), 40000.0);
    d.PressureMode = 1;
    EXPECT_DOUBLE_EQ(d.GetPressureAfterMeter(), 800000.0);
    d.PressureMode = 2;
    EXPECT_DOUBLE_EQ(d.GetPressureAfterMeter(), 0.0);
    EXPECT_DOUBLE_EQ(d.GetBoosterGain(), 400000.0);
    // Back in mode 0 the minimum pressure counts again: its default gave 715000 above, while 10.0
    // takes up more than there is.
    d.MinPressure = 10.0;
    d.PressureMode = 0;
    EXPECT_DOUBLE_EQ(d.GetPressureAfterMeter(), 0.0); // never below zero
}

TEST(Section, DefinedAndReset)
{
    tSection s;
    for (unsigned int medium : {0u, 8u, 16u, 4096u}) EXPECT_FALSE(s.IsDefined(medium)) << medium;
    s.Dim[1] = 40;
    // Medium 16 uses dimension index 1 and medium 8 index 0, so the 40 in Dim[1] defines the
    // section for 16 but not for 8.
    EXPECT_TRUE(s.IsDefined(16));
    EXPECT_TRUE(s.IsDefined(4096)); // outside the dimension table: any dimension counts
    EXPECT_FALSE(s.IsDefined(8));
    s.Dim[1] = 0;
    s.MatInd = 3;
    EXPECT_FALSE(s.IsDefined(8)); // a material counts only without the default
    s.UseDefaultMat = 0;
    EXPECT_TRUE(s.IsDefined(8));

    tSection sewer;
    const int values[] = {1, 2, 3, 4};
    std::memcpy(sewer.Sewerage, values, sizeof values);
    sewer.Length = 2.5;
    // Reset clears the length but spares the sewerage values, so the section still counts as
    // defined afterwards, even for medium 0.
    sewer.Reset();
    EXPECT_EQ(sewer.Length, 0.0);
    EXPECT_EQ(sewer.Sewerage[0], 1);
    EXPECT_EQ(sewer.Sewerage[3], 4);
    EXPECT_TRUE(sewer.IsDefined(0));
}

TEST(Section, AddMergeAndCopyMaterial)
{
    tSection a;
    a.Length = 1.0;
    a.AddBend90Count = 1;
    a.Dim[0] = 20;
    tSection b;
    b.Length = 2.0;
    b.AddBend90Count = 2;
    b.UseDefaultMat = 0;
    b.MatInd = 7;
    b.Dim[0] = 15;
    b.Dim[2] = 25;
    b.Sewerage[0] = 3;
    // Lengths and bends are summed. The rest only fills gaps: Dim[0] keeps its 20 against 15, the
    // empty Dim[2] takes 25, and the material comes from `b` because `a` still used the default.
    a.Add(b);
    EXPECT_DOUBLE_EQ(a.Length, 3.0);
    EXPECT_EQ(a.AddBend90Count, 3);
    EXPECT_EQ(a.MatInd, 7);
    EXPECT_EQ(a.UseDefaultMat, 0);
    EXPECT_EQ(a.Dim[0], 20);
    EXPECT_EQ(a.Dim[2], 25);
    EXPECT_EQ(a.Sewerage[0], 3);

    tSection c;
    // With false the bends are left out: `b` has two and `c` stays at 0.
    c.Merge(b, false);
    EXPECT_EQ(c.AddBend90Count, 0);
    tSection d;
    // Takes material and dimensions, empty ones included, but not the length.
    d.CopyMaterial(b);
    EXPECT_EQ(d.MatInd, 7);
    EXPECT_EQ(d.Dim[1], 0);
    EXPECT_EQ(d.Dim[2], 25);
    EXPECT_EQ(d.Length, 0.0);
}

TEST(SymbolRef, AssignmentAndChildren)
{
    tSymbolRef ref(5);
    ref.AddChild(2, true);
    ref.AddChild(9, true);
    // true appends and false puts in front, so the children end up as 1, 2, 9.
    ref.AddChild(1, false);
    ASSERT_EQ(ref.Children->GetSize(), 3);
    EXPECT_EQ((*ref.Children)[0].Id, 1);

    tSymbolRef copy(-1);
    copy = ref;
    (*ref.Children)[0].Id = 100;
    EXPECT_EQ((*copy.Children)[0].Id, 1); // deep

    tSymbolRef childless(7);
    // The same rule as for symbols: assigning from a reference without children replaces the id
    // but does not empty the list.
    copy = childless; // keeps its children
    EXPECT_EQ(copy.Id, 7);
    EXPECT_EQ(copy.Children->GetSize(), 3);

    CArrayEx<tSymbolRef> lower, upper;
    // Splits around id 2: smaller ones go to `lower`, larger ones to `upper`, and 2 itself to
    // neither.
    copy.SplitChildren(2, lower, upper);
    ASSERT_EQ(lower.GetSize(), 1);
    EXPECT_EQ(lower[0].Id, 1);
    ASSERT_EQ(upper.GetSize(), 1);
    EXPECT_EQ(upper[0].Id, 9);
}

TEST(Records, ConstructedDefaults)
{
    const tStrang strang;
    EXPECT_EQ(strang.PipesPos.Value, 0);
    EXPECT_EQ(strang.PipesPos.Direction, 0);
    EXPECT_EQ(strang.Sides[0].Side, 0);
    // 65535 is -1 in sixteen bits. Compared with or multiplied as an int it is not -1, so it must
    // be turned into a signed 16-bit value first.
    EXPECT_EQ(strang.Sides[0].Sign, 65535);
    EXPECT_EQ(strang.Sides[1].Side, 1);
    EXPECT_EQ(strang.Sides[1].Sign, 1);
    // A side made on its own has no direction yet; the sides of a riser have theirs from
    // construction.
    EXPECT_EQ(tStrangSide().Sign, 0);

    tPipesPos pipes;
    pipes.Set(1);
    pipes.Set(7);
    EXPECT_EQ(pipes.Value, 7);
    EXPECT_EQ(pipes.Direction, 1);

    const tStorey storey;
    EXPECT_EQ(storey.Deckendicke, 200);
    EXPECT_EQ(storey.RunTime.Index, -1);
    const tStrangData data;
    EXPECT_EQ(data.TW.Valves[2], 1);
    EXPECT_EQ(data.TW.OutletNr, -1);
    EXPECT_EQ(data.HZ.ValveType, 3);
    EXPECT_EQ(data.HZ.ControlValveType, 1);

    const tSchemeDrawParams quiet(1);
    EXPECT_EQ(quiet.LabelSymbols, 0);
    EXPECT_EQ(quiet.GeneratorRun, 0);
    EXPECT_EQ(quiet.FitPagesAcross, 1);
    EXPECT_EQ(quiet.FitPageHeight, 1);
    EXPECT_EQ(quiet.Quiet, 1);
    // Looks at every byte, as a setup filled only in part would otherwise go unnoticed.
    for (unsigned char b : quiet.DeviceSetup) EXPECT_EQ(b, 0);
    EXPECT_EQ(quiet.PrintDevice, nullptr);
    EXPECT_EQ(tSchemeDrawParams().Quiet, 0);
}

TEST(Settings, DefaultsCopyAndReset)
{
    tSchemeSettings s;
    EXPECT_EQ(s.HZ.HorTraceDist, 40);
    EXPECT_EQ(s.HZ.DrawDistHZ, 100);
    EXPECT_EQ(s.TW.DrawDistTW, 50);
    EXPECT_EQ(s.AW.SewerBranch, 2);
    EXPECT_DOUBLE_EQ(s.SymbolDist, 0.6);
    s.AW.SewerBranch = 5;
    s.AW.SewerConnPos = 1;
    s.GlobalArmatures.Add(CString("x"));
    s.SheetCount = 3;
    // Taken while the settings differ from their defaults, so a member forgotten in copying would
    // show its default value here.
    const tSchemeSettings copy = s;
    EXPECT_EQ(copy.AW.SewerBranch, 5);
    EXPECT_EQ(copy.AW.SewerConnPos, 1);
    EXPECT_EQ(copy.GlobalArmatures.GetSize(), 1);
    // Goes back to the defaults, not to zero: SewerBranch returns from 5 to 2, while the sheets
    // and the list of armatures become empty.
    s.Reset();
    EXPECT_EQ(s.AW.SewerBranch, 2);
    EXPECT_EQ(s.SheetCount, 0);
    EXPECT_TRUE(s.GlobalArmatures.IsEmpty());
}
