// Presets of new radiators and manifolds, placing a symbol, and when a
// heating strang may be removed.

#include "scheme/editor/SymbolCommands.h"
#include "scheme/editor/tests/EditorFixture.h"
#include "scheme/editor/tests/RecordingHeatingExports.h"

#include <gtest/gtest.h>

namespace {

// The defaults are for a symbol that has no data block yet; existing radiator or text data must be
// left alone.
TEST(SymbolCommands, RadiatorDefaultsOnlyWithoutBlock)
{
    SG::tSymbol fresh;
    fresh.SetBlockName(CString("Radiator1"));
    fresh.ConnSetName = "MNU";
    InitRadiatorDefaults(fresh);
    ASSERT_NE(fresh.FindRadiatorData(), nullptr);
    EXPECT_EQ(fresh.FindRadiatorData()->HeatOutput, 1000); // an output below 1 becomes 1000 W
    EXPECT_EQ(fresh.ConnSetName, CString("MNU"));

    SG::tSymbol kept;
    // GetRadiatorData creates the block when it is missing, while FindRadiatorData just looks and
    // may answer null. The checks use Find so that they do not create what they test for.
    kept.GetRadiatorData().HeatOutput = 640;
    InitRadiatorDefaults(kept);
    EXPECT_EQ(kept.FindRadiatorData()->HeatOutput, 640);

    SG::tSymbol text;
    // Text data marks the symbol as something other than a radiator, so no radiator block may be
    // added to it.
    text.GetTextData() = "x";
    InitRadiatorDefaults(text);
    EXPECT_EQ(text.FindRadiatorData(), nullptr);
}

TEST(SymbolCommands, ManifoldDefaultsAsFromEightCircuits)
{
    SG::tSymbol manifold;
    InitManifoldDefaults(manifold);
    const SG::tFHManifoldData* data = manifold.FindFHManifoldData();
    ASSERT_NE(data, nullptr);
    // A new manifold gets 8 circuits and twice as many connections, 16.
    EXPECT_EQ(data->CircuitCount, 8);
    EXPECT_EQ(data->Value212, 0);
    EXPECT_EQ(data->ConnectionCount, 16);
    EXPECT_EQ(data->Valid, 1);

    SG::tSymbol kept;
    // A block with 3 circuits already exists and must not be raised to 8.
    kept.GetFHManifoldData().CircuitCount = 3;
    InitManifoldDefaults(kept);
    EXPECT_EQ(kept.FindFHManifoldData()->CircuitCount, 3);
}

// The keys differ, 4 and 1, so a plain copy of the source would show: block name and mode come
// over, the target's key stays.
TEST(SymbolCommands, PlaceSymbolKeepsTheTargetKey)
{
    SG::tSymbol source;
    source.Key = 4;
    source.SetBlockName(CString("H_Pumpe"));
    source.ConnMode = 2;
    SG::tSymbol target;
    target.Key = 1;
    EXPECT_TRUE(PlaceSymbol(source, target));
    EXPECT_EQ(target.Key, 1);
    EXPECT_EQ(target.BlockName, CString("H_Pumpe"));
    EXPECT_EQ(target.ConnMode, 2);
}

TEST(SymbolCommands, CanRemoveStrang)
{
    // Supplies the number of distributors per strang that CanRemoveStrang asks for, so it has to
    // be in place before the first call.
    RecordingHeatingExports heating;
    EditorScheme s; // strang 0 and strang 1 each hold a linked radiator
    EXPECT_FALSE(CanRemoveStrang(s.filer, 0));
    EXPECT_FALSE(CanRemoveStrang(s.filer, 1));
    // Takes the linked radiator off strang 1, which was all that kept it.
    s.Side(2, 1, SG::eSideLeft).RemoveSymbol(0, false);
    EXPECT_TRUE(CanRemoveStrang(s.filer, 1));
    // The strang holds no linked radiator any more, so the distributors alone cause the refusal.
    heating.DistributorsOfStrang[1] = 2;
    EXPECT_FALSE(CanRemoveStrang(s.filer, 1));

    EditorScheme water(0);
    // Outside heating a symbol with a Pin does not hold the strang.
    water.Put(SG::tSymbolPos(0, 0, SG::eSideLeft, 0), "S_98").Pin = 5;
    EXPECT_TRUE(CanRemoveStrang(water.filer, 0));
}

} // namespace
