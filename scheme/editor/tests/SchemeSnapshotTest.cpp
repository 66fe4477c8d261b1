// Snapshots share the records that did not change since an earlier one and
// copy every record in which anything a copy carries changed.

#include "scheme/editor/SchemeSnapshot.h"
#include "scheme/editor/tests/EditorFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The storeys and strangs of a snapshot are held by pointer, so the EQ and NE checks on them
// compare identity: equal means both snapshots hold the very same record, not merely one with the
// same content.
TEST(SchemeSnapshot, UnchangedRecordsAreShared)
{
    EditorScheme s;
    const tSchemeSnapshot first = tSchemeSnapshot::Take(s.filer);
    s.filer.GetStorey(1).Name = "Hochparterre";
    // The braces name the earlier snapshots to share with. The null in the first place must be
    // tolerated and must not keep the second entry from being used.
    const tSchemeSnapshot second = tSchemeSnapshot::Take(s.filer, {nullptr, &first});
    EXPECT_EQ(second.Storeys[0], first.Storeys[0]);
    EXPECT_NE(second.Storeys[1], first.Storeys[1]);
    EXPECT_EQ(second.Storeys[2], first.Storeys[2]);
    EXPECT_EQ(second.Strangs[0], first.Strangs[0]);
    EXPECT_EQ(second.Storeys[1]->Name, CString("Hochparterre"));
    // The older snapshot still has the old name, so an edit of the live document does not reach a
    // record that was already taken.
    EXPECT_NE(first.Storeys[1]->Name, CString("Hochparterre"));
}

// Each row makes a single edit between two snapshots. The edited record must then be a new one and
// its neighbours must still be shared, which catches both an overlooked field and a copy made too
// widely.
TEST(SchemeSnapshot, EveryChangeIsSeen)
{
    using Edit = std::function<void(EditorScheme&)>;
    const SG::tSymbolPos radiator(1, 0, SG::eSideRight, 0);
    const struct {
        const char* name;
        Edit edit;
        // GetStrang(1, 0) edits the part of a strang that lies in storey 1 and so counts as a
        // storey change, while GetStrangData(0) edits what belongs to the strang as a whole.
        bool storey; // a storey record changes, else strang 0's data
    } cases[] = {
        {"radiator output", [&](EditorScheme& s) { s.filer.GetSymbol(radiator).GetRadiatorData().HeatOutput += 1; }, true},
        {"connection mode", [&](EditorScheme& s) { s.filer.GetSymbol(radiator).ConnMode = 2; }, true},
        {"pin", [&](EditorScheme& s) { s.filer.GetSymbol(radiator).Pin = 99; }, true},
        {"section bends", [&](EditorScheme& s) { s.filer.GetSymbol(radiator).Section1.AddBend90Count = 1; }, true},
        {"catalogue height", [&](EditorScheme& s) { s.filer.GetSymbol(radiator).GetOrCreateProps().Height = 1; }, true},
        {"sub-element", [&](EditorScheme& s) { s.filer.GetSymbol(radiator).AddSubElement(SG::tSymbol()); }, true},
        {"text block", [&](EditorScheme& s) { s.filer.GetSymbol(SG::tSymbolPos(1, 0, SG::eSideRight, 2)).GetTextData() = "a"; }, true},
        {"key", [&](EditorScheme& s) { s.Side(1, 0, SG::eSideRight).Symbols[1].Key = 5; }, true},
        {"group", [&](EditorScheme& s) { s.Side(1, 0, SG::eSideRight).Groups.Add(SG::tSymbolGroup()); }, true},
        {"strang section", [&](EditorScheme& s) { s.filer.GetStrang(1, 0).Section.Length = 2.5; }, true},
        {"pipes position", [&](EditorScheme& s) { s.filer.GetStrang(1, 0).PipesPos.Set(1); }, true},
        {"storey height", [&](EditorScheme& s) { s.filer.GetStorey(1).Height = 3100; }, true},
        {"new symbol", [&](EditorScheme& s) { s.Put(SG::tSymbolPos(1, 1, SG::eSideLeft, 0), "H_Pumpe"); }, true},
        {"strang name", [&](EditorScheme& s) { s.filer.GetStrangData(0).Name = "Ost"; }, false},
        {"flow temperature", [&](EditorScheme& s) { s.filer.GetStrangData(0).HZ.VLTemp = 65; }, false},
        {"vent", [&](EditorScheme& s) { s.filer.GetStrangData(0).TW.VentBlockName = "S_Vent"; }, false},
        {"manifold section", [&](EditorScheme& s) { s.filer.GetStrangData(0).ManifoldSection.Dim[2] = 20; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scheme per row keeps the edits from adding up.
        EditorScheme s;
        const tSchemeSnapshot before = tSchemeSnapshot::Take(s.filer);
        c.edit(s);
        const tSchemeSnapshot after = tSchemeSnapshot::Take(s.filer, {&before});
        // For "strang name" the flag is false: Storeys[1] has to be the same pointer in both
        // snapshots and Strangs[0] a different one. For "pin" it is the other way round.
        EXPECT_EQ(after.Storeys[1] == before.Storeys[1], !c.storey);
        EXPECT_EQ(after.Strangs[0] == before.Strangs[0], c.storey);
        // No row touches storey 0, so its record is shared in every case.
        EXPECT_EQ(after.Storeys[0], before.Storeys[0]);
    }
}

} // namespace

namespace {

// Covers what lies outside the storey and strang records: net type, usage units, settings and the
// modified flag. Each is changed after the snapshot and must come back with RestoreInto.
TEST(SchemeSnapshot, RestoreBringsBackTheDocumentsOwnFields)
{
    EditorScheme s;
    s.filer.AddUsageUnit(CString("WE 1"));
    s.filer.Settings.SymbolDist = 0.9;
    const tSchemeSnapshot saved = tSchemeSnapshot::Take(s.filer);
    const CString before = s.Text();
    s.filer.SetNetType(SG::eNetDrinkingWater);
    s.filer.UsageUnits.RemoveAll();
    s.filer.Settings.SymbolDist = 0.6;
    // The flag is part of what is restored, so a document changed since the snapshot counts as
    // unmodified again afterwards.
    s.filer.Modified = 1;
    saved.RestoreInto(s.filer);
    EXPECT_EQ(s.filer.NetType, SG::eNetHeating);
    EXPECT_EQ(s.filer.UsageUnits.GetSize(), 1);
    EXPECT_EQ(s.filer.Settings.SymbolDist, 0.9);
    EXPECT_EQ(s.filer.Modified, 0);
    EXPECT_EQ(s.Text(), before);
    EXPECT_TRUE(saved.Matches(s.filer));
}

} // namespace
