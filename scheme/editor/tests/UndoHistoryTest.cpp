// Undo and redo of the scheme generator: real snapshots restored by index,
// structural edits reversed through the callback object, radiators reported
// placed and not placed, at most 30 checkpoints, rollback of refused edits.

#include "scheme/editor/CSgUndoHistory.h"
#include "scheme/editor/tests/EditorFixture.h"
#include "scheme/editor/tests/RecordingHeatingExports.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Reports = std::vector<std::pair<int, int>>;

// One edit with the side effects its undo and redo must have. A report pairs a radiator's number
// with 1 for placed or 0 for not placed, so a dropped radiator 21 gives {21, 0} on undo and {21,
// 1} on redo.
struct EditCase {
    const char* name;
    // The history is passed along because an edit that inserts a strang or storey must note it
    // there itself.
    std::function<void(EditorScheme&, CSgUndoHistory&)> edit;
    Reports onUndo;  // placed reports of the undo
    Reports onRedo;  // and of the redo
    // An empty list means that the calls are not checked, not that none are expected.
    std::vector<std::string> structuralUndo; // calls the undo makes
};

// The load case reads this text over the fixture's scheme. Radiators 11 and 12 are not in it, so
// redoing the load reports both as not placed and undoing it reports them as placed.
CString OtherSchemeText()
{
    EditorScheme other(1, 4, 1);
    other.Put(SG::tSymbolPos(3, 0, SG::eSideRight, 0), "H_Pumpe");
    return other.Text();
}

const std::vector<EditCase>& EditCases()
{
    static const std::vector<EditCase> cases = {
        {"palette drop of a radiator",
         [](EditorScheme& s, CSgUndoHistory&) { s.Radiator(SG::tSymbolPos(2, 0, SG::eSideRight, 1), 21); },
         {{21, 0}}, {{21, 1}}, {}},
        {"move from key 0 to key 3",
         [](EditorScheme& s, CSgUndoHistory&) {
             // Key 0 of this side holds a radiator, so the empty report lists show that a radiator
             // moved within the scheme is not reported. The symbol is copied by value because its
             // old place is cleared before the new one is filled.
             SG::tStrangSide& side = s.Side(1, 0, SG::eSideRight);
             const SG::tSymbol moved = side.GetSymbol(0);
             side.RemoveSymbol(0, false);
             side.GetSymbol(3).AssignKeepKey(moved);
         },
         {}, {}, {}},
        {"Delete key on a radiator",
         [](EditorScheme& s, CSgUndoHistory&) { s.Side(2, 1, SG::eSideLeft).RemoveSymbol(0, false); },
         {{12, 1}}, {{12, 0}}, {}},
        {"new strang on the left",
         [](EditorScheme& s, CSgUndoHistory& h) {
             // The strang is inserted first and its index noted afterwards. The undo turns the
             // note into the opposite call with the same index.
             s.filer.AddStrang(0);
             h.NoteStrangInserted(0);
         },
         {}, {}, {"RemoveStrang 0"}},
        {"strang cell onto the vent row",
         [](EditorScheme& s, CSgUndoHistory& h) {
             // The count is one past the last index, and asking for that storey creates it. With
             // the fixture's three storeys top is 3, which gives "RemoveStorey 3" on undo.
             const int top = s.filer.GetStoreyCount();
             s.filer.GetStorey(top);
             h.NoteStoreyInserted(top);
             s.filer.CopyStrangContent(1, 0, top, 0);
         },
         {}, {}, {"RemoveStorey 3"}},
        {"load of a scheme file",
         [](EditorScheme& s, CSgUndoHistory&) { ASSERT_TRUE(s.filer.ReadFromString(OtherSchemeText(), 1)); },
         {{11, 1}, {12, 1}}, {{11, 0}, {12, 0}}, {}},
    };
    return cases;
}

TEST(UndoHistory, EveryEditKindRoundTrips)
{
    for (const EditCase& c : EditCases()) {
        SCOPED_TRACE(c.name);
        RecordingHeatingExports heating;
        EditorScheme s;
        CSgUndoHistory history(&s.filer);
        const CString before = s.Text();
        const int storeys = s.filer.GetStoreyCount();
        const int strangs = s.filer.GetStrangCount();

        // The checkpoint has to be taken before the edit, since it holds the state that the undo
        // returns to.
        history.Record();
        c.edit(s, history);
        // The modified flag is part of the snapshot: the undo must bring back 0 and the redo 1.
        s.filer.SetModified(1);
        const CString after = s.Text();
        const int storeysAfter = s.filer.GetStoreyCount();
        const int strangsAfter = s.filer.GetStrangCount();
        // An edit without effect would let the round trip pass without proving anything.
        ASSERT_NE(before, after);
        // Both recorders are emptied so that calls made by the edit itself are not counted as
        // calls of the undo.
        heating.PlacedReports.clear();
        s.zeq.Structural.clear();

        ASSERT_EQ(history.Undo(TRUE), 1);
        EXPECT_EQ(s.Text(), before);
        EXPECT_EQ(s.filer.GetStoreyCount(), storeys);
        EXPECT_EQ(s.filer.GetStrangCount(), strangs);
        EXPECT_EQ(s.filer.Modified, 0);
        EXPECT_EQ(heating.PlacedReports, c.onUndo);
        if (!c.structuralUndo.empty()) {
            EXPECT_EQ(s.zeq.Structural, c.structuralUndo);
        }
        EXPECT_EQ(history.GetUndoCount(), 0);
        EXPECT_EQ(history.GetRedoCount(), 1);
        heating.PlacedReports.clear();

        ASSERT_EQ(history.Redo(), 1);
        EXPECT_EQ(s.Text(), after);
        EXPECT_EQ(s.filer.GetStoreyCount(), storeysAfter);
        EXPECT_EQ(s.filer.GetStrangCount(), strangsAfter);
        EXPECT_EQ(s.filer.Modified, 1);
        EXPECT_EQ(heating.PlacedReports, c.onRedo);
        EXPECT_EQ(history.GetUndoCount(), 1);
        EXPECT_EQ(history.GetRedoCount(), 0);
    }
}

TEST(UndoHistory, StructuralUndoKeepsTheOtherElementsInPlace)
{
    // The new first strang goes again, not the last one: strang 1's own
    // record (its name) stays where it was.
    EditorScheme s;
    s.filer.GetStrangData(1).Name = "Nordstrang";
    CSgUndoHistory history(&s.filer);
    history.Record();
    s.filer.AddStrang(0);
    history.NoteStrangInserted(0);
    // The insertion at 0 moves strang 1 to index 2, and the name has to move with it. The undo
    // must bring it back to index 1.
    ASSERT_EQ(s.zeq.Strangs[2].Name, CString("Nordstrang"));
    s.zeq.Structural.clear();
    ASSERT_EQ(history.Undo(TRUE), 1);
    EXPECT_EQ(s.zeq.Structural, std::vector<std::string>{"RemoveStrang 0"});
    EXPECT_EQ(s.zeq.Strangs.size(), 2u);
    EXPECT_EQ(s.zeq.Strangs[1].Name, CString("Nordstrang"));
    s.zeq.Structural.clear();
    ASSERT_EQ(history.Redo(), 1);
    // The redo has to insert at 0 again. A strang appended at the end would leave the name at
    // index 1.
    EXPECT_EQ(s.zeq.Structural, std::vector<std::string>{"InsertStrang 0"});
    EXPECT_EQ(s.zeq.Strangs[2].Name, CString("Nordstrang"));
}

TEST(UndoHistory, SeveralStructuralChangesReverseInTurn)
{
    // As the new command does: a strang in front, then the storeys.
    EditorScheme s;
    CSgUndoHistory history(&s.filer);
    const CString before = s.Text();
    history.Record();
    s.filer.AddStrang(0);
    history.NoteStrangInserted(0);
    // Storeys 3 and 4 are appended to the fixture's three, and removing storey 0 then moves them
    // down to 2 and 3. The noted indices hold only if the undo runs backwards: once storey 0 is
    // back, the appended storeys are at 3 and 4 again and can be removed by those numbers.
    s.filer.GetStorey(3);
    history.NoteStoreyInserted(3);
    s.filer.GetStorey(4);
    history.NoteStoreyInserted(4);
    s.filer.RemoveStorey(0);
    history.NoteStoreyRemoved(0);
    const CString after = s.Text();
    s.zeq.Structural.clear();
    ASSERT_EQ(history.Undo(TRUE), 1);
    EXPECT_EQ(s.zeq.Structural,
              (std::vector<std::string>{"InsertStorey 0", "RemoveStorey 4", "RemoveStorey 3", "RemoveStrang 0"}));
    EXPECT_EQ(s.Text(), before);
    s.zeq.Structural.clear();
    ASSERT_EQ(history.Redo(), 1);
    EXPECT_EQ(s.zeq.Structural,
              (std::vector<std::string>{"InsertStrang 0", "InsertStorey 3", "InsertStorey 4", "RemoveStorey 0"}));
    EXPECT_EQ(s.Text(), after);
}

TEST(UndoHistory, EmptyStacksChangeNothing)
{
    EditorScheme s;
    CSgUndoHistory history(&s.filer);
    const CString before = s.Text();
    EXPECT_EQ(history.Undo(TRUE), 0);
    EXPECT_EQ(history.Redo(), 0);
    EXPECT_EQ(s.Text(), before);
    EXPECT_TRUE(s.zeq.Structural.empty());
    // Without an open checkpoint there is nothing to roll back or discard, and both calls say so
    // by returning false.
    EXPECT_FALSE(history.Rollback());
    EXPECT_FALSE(history.DiscardCheckpoint());
}

TEST(UndoHistory, UndoRestoresSymbolsWhole)
{
    // A property block or sub-element given after the checkpoint must not
    // survive the undo (copy assignment of a symbol keeps them).
    EditorScheme s;
    CSgUndoHistory history(&s.filer);
    SG::tSymbol& valve = s.filer.GetSymbol(SG::tSymbolPos(1, 0, SG::eSideRight, 2));
    // The symbol must start without a property block, or the check after the undo could not tell a
    // block that was left behind from one that was there before.
    ASSERT_EQ(valve.GetPropertyBlock(), nullptr);
    history.Record();
    valve.GetTextData() = "neu";
    valve.AddSubElement(s.filer.GetSymbol(SG::tSymbolPos(0, 0, SG::eSideLeft, 0)));
    ASSERT_EQ(history.Undo(TRUE), 1);
    // Looked up again so that the check does not rely on the restored symbol keeping its old
    // address.
    const SG::tSymbol& restored = s.filer.GetSymbol(SG::tSymbolPos(1, 0, SG::eSideRight, 2));
    EXPECT_EQ(restored.GetPropertyBlock(), nullptr);
    EXPECT_FALSE(restored.HasSubElements());
    ASSERT_EQ(history.Redo(), 1);
    // FindSymbol and FindTextData return null for what is absent, so the redo is checked without
    // the lookup creating anything.
    const SG::tSymbol* redone = s.filer.FindSymbol(SG::tSymbolPos(1, 0, SG::eSideRight, 2));
    ASSERT_NE(redone, nullptr);
    ASSERT_NE(redone->FindTextData(), nullptr);
    EXPECT_EQ(*redone->FindTextData(), CString("neu"));
}

TEST(UndoHistory, ANewEditEmptiesRedo)
{
    EditorScheme s;
    CSgUndoHistory history(&s.filer);
    history.Record();
    s.Put(SG::tSymbolPos(0, 1, SG::eSideRight, 0), "H_Pumpe");
    ASSERT_EQ(history.Undo(TRUE), 1);
    ASSERT_EQ(history.GetRedoCount(), 1);
    history.Record();
    s.Put(SG::tSymbolPos(0, 1, SG::eSideRight, 1), "H_Ventil");
    // The redo state is out of reach as soon as the new edit is recorded. The rollback test below
    // shows that a refused edit gets it back, so the history must hold it until then.
    EXPECT_EQ(history.GetRedoCount(), 0);
    EXPECT_EQ(history.Redo(), 0);
}

TEST(UndoHistory, TheThirtyFirstCheckpointDropsTheOldest)
{
    EditorScheme s;
    CSgUndoHistory history(&s.filer);
    std::vector<CString> states;
    // With a depth of 30 the loop runs 31 times, and states[i] is the text before edit i. The last
    // Record pushes out the snapshot of states[0], so thirty undos end at states[1], where the
    // strang is still called "Schritt 0".
    for (int i = 0; i < CSgUndoHistory::MaxDepth + 1; ++i) {
        states.push_back(s.Text());
        history.Record();
        s.filer.GetStrangData(0).Name = CString::Formatted("Schritt %d", i);
    }
    EXPECT_EQ(history.GetUndoCount(), CSgUndoHistory::MaxDepth);
    // Undo returns 0 once its stack is empty, which ends the loop.
    while (history.Undo(TRUE)) {}
    // The state before the first edit is gone; the one before the second is
    // the oldest left.
    EXPECT_EQ(s.Text(), states[1]);
    EXPECT_EQ(history.GetRedoCount(), CSgUndoHistory::MaxDepth);
}

TEST(UndoHistory, RollbackLeavesSchemeAndHistoryAsBefore)
{
    RecordingHeatingExports heating;
    EditorScheme s;
    CSgUndoHistory history(&s.filer);
    // One edit is recorded and undone first, so that there is a redo state for the refused edit to
    // endanger.
    history.Record();
    s.Put(SG::tSymbolPos(0, 1, SG::eSideRight, 0), "H_Pumpe");
    ASSERT_EQ(history.Undo(TRUE), 1);
    const CString before = s.Text();
    const int modified = s.filer.Modified;

    // A refused drop: room made, a T-piece inserted, a new storey, a radiator.
    history.Record();
    s.Side(1, 0, SG::eSideRight).InsertSymbol(0);
    s.Put(SG::tSymbolPos(1, 0, SG::eSideRight, 0), "TPeace3", 3);
    s.filer.GetStorey(3);
    history.NoteStoreyInserted(3);
    s.Radiator(SG::tSymbolPos(3, 0, SG::eSideRight, 0), 31);
    s.filer.SetModified(1);
    heating.PlacedReports.clear();
    s.zeq.Structural.clear();

    // The rollback reverses structural changes and reports radiators as an undo does: storey 3 is
    // removed and radiator 31 reported as not placed. Unlike an undo it adds no redo state, so the
    // redo count stays at 1.
    ASSERT_TRUE(history.Rollback());
    EXPECT_EQ(s.Text(), before);
    EXPECT_EQ(s.filer.Modified, modified);
    EXPECT_EQ(s.filer.GetStoreyCount(), 3);
    EXPECT_EQ(s.zeq.Structural, std::vector<std::string>{"RemoveStorey 3"});
    EXPECT_EQ(heating.PlacedReports, (Reports{{31, 0}}));
    EXPECT_EQ(history.GetUndoCount(), 0);
    EXPECT_EQ(history.GetRedoCount(), 1); // the redo state survived the refused edit
    // The checkpoint is used up by the first rollback.
    EXPECT_FALSE(history.Rollback());
}

TEST(UndoHistory, RollbackAtFullDepthGivesTheOldestBack)
{
    EditorScheme s;
    CSgUndoHistory history(&s.filer);
    for (int i = 0; i < CSgUndoHistory::MaxDepth; ++i) {
        history.Record();
        s.filer.GetStrangData(0).Name = CString::Formatted("Schritt %d", i);
    }
    // The stack is full, so this checkpoint pushes out the oldest one. The rollback must put that
    // one back, or the count would be 29.
    history.Record();
    ASSERT_TRUE(history.Rollback());
    EXPECT_EQ(history.GetUndoCount(), CSgUndoHistory::MaxDepth);
    history.Record();
    // Discarding a checkpoint must also give back the one it pushed out, although the scheme
    // itself is left as it is.
    ASSERT_TRUE(history.DiscardCheckpoint());
    EXPECT_EQ(history.GetUndoCount(), CSgUndoHistory::MaxDepth);
    while (history.Undo(TRUE)) {}
    // The default name is the state before "Schritt 0". If the oldest checkpoint had been lost,
    // the undos would stop with "Schritt 0" as the name.
    EXPECT_EQ(s.filer.GetStrangData(0).Name, s.filer.GetDefaultStrangName(0));
}

TEST(UndoHistory, AnEditThatChangedNothingDropsItsCheckpoint)
{
    EditorScheme s;
    CSgUndoHistory history(&s.filer);
    history.Record();
    s.Put(SG::tSymbolPos(0, 1, SG::eSideRight, 0), "H_Pumpe");
    ASSERT_EQ(history.Undo(TRUE), 1);
    using Edit = std::function<void(EditorScheme&)>;
    // The comparison goes by content, so two swaps that cancel out count as no change. It also
    // covers settings, usage units and the modified flag. The strang is added without a note, so
    // it has to be noticed from the scheme itself.
    const struct {
        const char* name;
        Edit edit;
        bool changed;
    } cases[] = {
        {"nothing", [](EditorScheme&) {}, false},
        {"a symbol moved and back",
         [](EditorScheme& e) {
             e.Side(1, 0, SG::eSideRight).SwapKeys(0, 2);
             e.Side(1, 0, SG::eSideRight).SwapKeys(0, 2);
         },
         false},
        {"a symbol moved", [](EditorScheme& e) { e.Side(1, 0, SG::eSideRight).SwapKeys(0, 2); }, true},
        {"a setting", [](EditorScheme& e) { e.filer.Settings.SymbolDist = 0.8; }, true},
        {"a usage unit", [](EditorScheme& e) { e.filer.AddUsageUnit(CString("WE 1")); }, true},
        {"the modified flag", [](EditorScheme& e) { e.filer.SetModified(1); }, true},
        {"a strang added", [](EditorScheme& e) { e.filer.AddStrang(2); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        history.Record();
        c.edit(s);
        EXPECT_EQ(history.DiscardIfUnchanged() == TRUE, !c.changed);
        // A changed scheme keeps its checkpoint, and rolling back to it gives the next case the
        // same start. Both ways end with no undo state and the one redo state from above.
        if (c.changed) {
            ASSERT_TRUE(history.Rollback());
        }
        EXPECT_EQ(history.GetUndoCount(), 0);
        EXPECT_EQ(history.GetRedoCount(), 1);
    }
}

TEST(UndoHistory, ButtonsFollowTheStacks)
{
    EditorScheme s;
    CSgUndoHistory history(&s.filer);
    std::vector<std::pair<BOOL, BOOL>> seen;
    history.SetButtonObserver([&seen](BOOL u, BOOL r) { seen.emplace_back(u, r); });
    history.Record();
    history.Undo(TRUE);
    history.Redo();
    // The pairs say whether undo and redo are possible. The exact list also shows that setting the
    // observer does not call it, and that each of the three steps calls it once.
    EXPECT_EQ(seen, (std::vector<std::pair<BOOL, BOOL>>{{TRUE, FALSE}, {FALSE, TRUE}, {TRUE, FALSE}}));
}

TEST(SchemeRecords, SelfAssignmentKeepsEverything)
{
    EditorScheme s;
    SG::tStorey& storey = s.filer.GetStorey(1);
    storey.Name = "Dachgeschoss";
    const CString before = s.Text();
    SG::tStorey& alias = storey;
    // An assignment that cleared its target before copying would lose the storey's contents here.
    storey = alias;
    SG::tStrangData& data = s.filer.GetStrangData(0);
    data.Section.Length = 4.5;
    const CString withSection = s.Text();
    SG::tStrangData& dataAlias = data;
    data = dataAlias;
    EXPECT_EQ(s.Text(), withSection);
    // Shows that the section length is written to the text, so the comparison above would notice
    // its loss.
    EXPECT_NE(before, withSection);
    // This radiator is on storey 1, so finding its data intact shows that the storey kept its
    // symbols through the self-assignment.
    const SG::tSymbol* radiator = s.filer.FindSymbol(SG::tSymbolPos(1, 0, SG::eSideRight, 0));
    ASSERT_NE(radiator, nullptr);
    ASSERT_NE(radiator->FindRadiatorData(), nullptr);
    EXPECT_EQ(radiator->FindRadiatorData()->HeatOutput, 811);
}

} // namespace
