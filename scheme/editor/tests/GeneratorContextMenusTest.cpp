// The generator's storey, strang and symbol menus: their entries as one
// table, and their commands as another, each with the scheme, the modified
// flag, the undo depth and the placed flags after it, undone and redone.

#include "platform/mfc/win/UiScript.h"
#include "scheme/drawing/SchemeDrawingRegistration.h"
#include "scheme/editor/CDlgSgCopyStorey.h"
#include "scheme/editor/CDlgSgCopyStrang.h"
#include "platform/mfc/win/WaitCursor.h"
#include "scheme/editor/GeneratorDialogs.h"
#include "scheme/editor/GeneratorMenuEntries.h"
#include "scheme/editor/SymbolClipboard.h"
#include "platform/netobjects/CJozNetDrinkwater.h"
#include "scheme/editor/tests/DrinkingWaterExports.h"
#include "scheme/editor/tests/GeneratorWindowFixture.h"
#include "scheme/model/SgPropertyBlocks.h"
#include "scheme/model/SgStorey.h"
#include "scheme/model/SgStrangSide.h"
#include "scheme/model/SgSymbolProps.h"

#include <functional>
#include <string>

namespace {

using SG::tSymbolPos;
// A position is written as storey, strang, side and key, all counted from 0, so tSymbolPos(1, 0,
// R, 2) is key 2 on the right side of strang 0 in storey 1.
constexpr SG::ESide L = SG::eSideLeft;
constexpr SG::ESide R = SG::eSideRight;

// A menu reduced to what the table compares. The keys stand in one string, each followed by a
// semicolon, so a missing, extra or moved entry shows up in a single comparison.
struct tShownMenu {
    CString keys;
    std::vector<CString> checked;
    std::vector<CString> disabled;
};

// Walks the entries in menu order, so the expected lists of checked and disabled keys must be
// given in that order too: 8 before 16, not the other way round.
tShownMenu shown(const tMenuEntries& menu)
{
    tShownMenu s;
    s.keys = menu.KeyList();
    for (const tMenuEntry& e : menu.Entries()) {
        if (e.Checked) s.checked.push_back(e.Key);
        if (e.Disabled) s.disabled.push_back(e.Key);
    }
    return s;
}

// A command that edits: the facts after it, the structural calls and placed
// flags it gives, and the undo steps it takes.
struct tEditRow {
    // Goes into the trace of each failure, which is the only hint at the row, since all rows fail
    // on the same lines of the helper.
    const char* name;
    // Does the whole user action, including setting the dialog hooks and queueing the menu picks
    // it needs. It runs inside the helper's script scope, so nothing may be queued before the row
    // starts.
    std::function<void()> run;
    // Runs straight after the command and before the first undo, so it sees the edited scheme. An
    // ASSERT in it leaves only this function; the helper still goes on to undo the row.
    std::function<void()> check;
    // Compared as a whole and in order, so an empty list is a claim as well: the command must make
    // no structural call. The number in an entry is the storey or strang index, as in
    // "InsertStorey 3".
    std::vector<std::string> structural;
    // Pairs of a project link (the symbol's Pin) and its placed flag, in the order reported: {11,
    // 0} says that radiator 11 is no longer placed, {11, 1} that it is placed again.
    std::vector<std::pair<int, int>> placed;
    // Counts undo steps, not commands. Copy and paste run two commands but take one step, because
    // copying records nothing; cut and paste take two.
    int steps = 1;
};

// A command answered No, cancelled or left unchanged.
struct tQuietRow {
    // There is no check function here, because the helper compares everything with the state
    // before the row. A row that has more to verify puts its expectations into run.
    const char* name;
    std::function<void()> run;
};

} // namespace

class GeneratorContextMenusTest : public GeneratorWindowTest {
protected:
    void SetUp() override
    {
        GeneratorWindowTest::SetUp();
        // The clipboard is reached through a function and outlives a test, so a symbol copied by
        // an earlier test could otherwise be pasted in this one. Symbol and state are reset as a
        // pair.
        SymbolClipboard() = SG::tSymbol();
        SymbolClipboardState() = tSymbolClipboardState();
    }
    void TearDown() override
    {
        // The hooks go before the base fixture is torn down. One test installs an InputText hook
        // that captures a local by reference, and that local is already gone by now, so the hook
        // must not stay callable.
        GeneratorDialogs().InputText = nullptr;
        GeneratorDialogs().InputNumber = nullptr;
        SymbolClipboard() = SG::tSymbol();
        SymbolClipboardState() = tSymbolClipboardState();
        GeneratorWindowTest::TearDown();
    }
    // Each row edits once: the scheme changes, is marked modified and takes
    // its undo steps; undo, redo and undo again give both texts back byte
    // for byte.
    void expectEachEditsOnce(const std::vector<tEditRow>& rows)
    {
        // The rows share one scheme and one window. Each ends on the text it began with, so every
        // row can count on the starting scheme: radiator 11 at key 0 and the valve at key 2 of
        // storey 1, strang 0, right side.
        for (const tEditRow& row : rows) {
            SCOPED_TRACE(row.name);
            CUiScriptScope script;
            // Both logs are emptied at the start of a row, not at its end, because the undo and
            // redo calls below may add to them. They are compared before the first undo, so only
            // the command's own calls count.
            scheme.zeq.Structural.clear();
            heating.PlacedReports.clear();
            const CString before = scheme.Text();
            // The depth is taken before the command and compared as a difference, so the first row
            // need not begin with an empty history. Later rows do, because the history is cleared
            // at the end of each.
            const int depth = generator->GetHistory().GetUndoCount();
            row.run();
            // Catches a menu or question that came up without the row having scripted it, such as
            // a confirmation added to a command that used to run without one.
            EXPECT_EQ(script->UnscriptedCount(), 0);
            row.check();
            EXPECT_EQ(scheme.filer.Modified, 1);
            EXPECT_EQ(generator->GetHistory().GetUndoCount(), depth + row.steps);
            EXPECT_EQ(scheme.zeq.Structural, row.structural);
            EXPECT_EQ(heating.PlacedReports, row.placed);
            const CString after = scheme.Text();
            // Without this the undo checks below would prove nothing: a command that changed no
            // text would pass them all.
            EXPECT_NE(after, before);
            // With steps at 2, as for cut and paste, this undoes twice, redoes twice and undoes
            // twice again. These are ASSERTs because once a step is missing the scheme no longer
            // matches, and every later row would fail for the wrong reason; they leave the helper,
            // not the calling test.
            for (int i = 0; i < row.steps; ++i) ASSERT_EQ(generator->GetHistory().Undo(TRUE), 1);
            EXPECT_EQ(scheme.Text(), before);
            for (int i = 0; i < row.steps; ++i) ASSERT_EQ(generator->GetHistory().Redo(), 1);
            EXPECT_EQ(scheme.Text(), after);
            // The last round passes FALSE where the first passed TRUE. Only the first is followed
            // by a redo; after this one the history is cleared.
            for (int i = 0; i < row.steps; ++i) ASSERT_EQ(generator->GetHistory().Undo(FALSE), 1);
            EXPECT_EQ(scheme.Text(), before);
            generator->GetHistory().Clear();
            // The flag goes back to 0 by hand, so that finding 1 in the next row proves that row's
            // own command set it.
            scheme.filer.Modified = 0;
            // The rows reach the scheme through the window's cells, so the grid is brought in line
            // with the restored scheme before the next row looks one up.
            generator->RefreshGrid();
            GeneratorDialogs().InputNumber = nullptr;
            GeneratorDialogs().InputText = nullptr;
        }
    }
    // Each row leaves no trace: the text byte-equal, the flag and the
    // history as they were, no structural call and no placed flag.
    void expectNoTrace(const std::vector<tQuietRow>& rows)
    {
        // The caller must come with Modified at 0, an empty history and both logs empty: these are
        // compared with fixed values, not with a state taken before the row, and the logs are not
        // cleared here.
        for (const tQuietRow& row : rows) {
            SCOPED_TRACE(row.name);
            CUiScriptScope script;
            const CString before = scheme.Text();
            // A row may run several commands, as the one that moves the first strang left and the
            // last one right. They are judged together, so two edits that cancel each other in the
            // text would still show in the undo count.
            row.run();
            EXPECT_EQ(script->UnscriptedCount(), 0);
            EXPECT_EQ(scheme.Text(), before);
            EXPECT_EQ(scheme.filer.Modified, 0);
            EXPECT_EQ(generator->GetHistory().GetUndoCount(), 0);
            EXPECT_TRUE(scheme.zeq.Structural.empty());
            EXPECT_TRUE(heating.PlacedReports.empty());
            // A failing row does not carry its trace into the next.
            generator->GetHistory().Clear();
            scheme.filer.Modified = 0;
            GeneratorDialogs().InputNumber = nullptr;
            GeneratorDialogs().InputText = nullptr;
        }
    }
    // The next menu picks the entry of that text and the question after it
    // is answered so.
    static void confirmEntry(const char* text, int answer)
    {
        // Both answers are queued before the menu is opened, so this must be called ahead of
        // ShowStoreyMenu or ShowStrangMenu. If the command asks nothing, the message box answer is
        // simply not used by it.
        CUiScript::Instance().ChooseMenuItemByText(CString(text));
        CUiScript::Instance().AnswerMessageBox(answer);
    }
    // Opens the symbol menu of the cell and picks the entry of that text.
    BOOL pickOnSymbol(const tSymbolPos& pos, const char* text, bool onText = true)
    {
        // ShowSymbolMenu wants grid coordinates, so the position is translated through the control
        // ID of its cell. The check is an EXPECT because ASSERT cannot be used in a function that
        // returns a value; after a failed lookup the call still goes on.
        int row = 0, column = 0;
        EXPECT_TRUE(generator->FindCell(Cell(pos)->GetDlgCtrlID(), row, column));
        CUiScript::Instance().ChooseMenuItemByText(CString(text), onText);
        return generator->ShowSymbolMenu(row, column);
    }
};

// Builds the menus straight from scheme data and compares keys, check marks and disabled entries,
// without opening a menu. The commands behind the entries are covered by the other tests.
TEST_F(GeneratorContextMenusTest, TheEntriesOfEachMenu)
{
    ASSERT_NE(Create(), nullptr);
    EditorScheme water(SG::eNetDrinkingWater);
    // The check marks are cumulative: with a maximum of 16 the entries 8 and 16 are checked and 32
    // is not.
    water.filer.GetStrangData(0).TW.MaxPipeType = 16;
    EditorScheme waste(SG::eNetWasteWater);
    // A default symbol stands for the empty cell in the row that expects no entries at all.
    SG::tSymbol none;
    const struct {
        const char* name;
        // The menu is built by a function and not stored in the row, so that building happens
        // inside the loop, where the trace already names the row.
        std::function<tMenuEntries()> build;
        const char* keys;
        std::vector<CString> checked;
        std::vector<CString> disabled;
    } rows[] = {
        {"heating storey row: a linked radiator keeps the strang",
         [&] { return BuildStoreyMenu(scheme.filer, 1, 0); },
         "InsertStorey;RemoveStorey;CopyStorey;RemoveSymbols;StoreyOptions;StrangOptions;StrangMaterial;CopyStrang;"
         "RemoveStrang;",
         {},
         {CString("RemoveStrang")}},
        {"the row above the top storey", [&] { return BuildStoreyMenu(scheme.filer, 3, 0); }, "InsertStorey;", {}, {}},
        {"no menu for a strang outside the scheme", [&] { return BuildStoreyMenu(scheme.filer, 1, 5); }, "", {}, {}},
        {"drinking water up to warm water, mirror only the side with symbols",
         [&] { return BuildStoreyMenu(water.filer, 1, 0); },
         "8;16;32;InsertStorey;RemoveStorey;CopyStorey;RemoveSymbols;MirrorRightSide;StoreyOptions;StrangOptions;"
         "StrangMaterial;CopyStrang;RemoveStrang;",
         {CString("8"), CString("16")},
         {}},
        {"waste water has no storey options", [&] { return BuildStoreyMenu(waste.filer, 0, 0); },
         "InsertStorey;RemoveStorey;CopyStorey;RemoveSymbols;MirrorLeftSide;StrangOptions;StrangMaterial;CopyStrang;"
         "RemoveStrang;",
         {},
         {}},
        {"heating strang button", [&] { return BuildStrangMenu(scheme.filer, 1); },
         "StrangOptions;CopyStrang;InsertStrang;RemoveStrang;", {}, {CString("RemoveStrang")}},
        {"heating radiator cell", [&] {
             // The radiator has connection mode 1, so ConnMode1 is the checked one of the three
             // modes.
             return BuildSymbolMenu(scheme.filer, tSymbolPos(1, 0, R, 0), scheme.filer.GetSymbol(tSymbolPos(1, 0, R, 0)),
                                    0, 1);
         },
         "RadiatorProps;ConnMode0;ConnMode1;ConnMode2;", {CString("ConnMode1")}, {}},
        {"an empty cell offers nothing", [&] { return BuildSymbolMenu(scheme.filer, tSymbolPos(1, 0, R, 1), none, 0, 1); },
         "", {}, {}},
        {"two cells selected in drinking water: only a new usage unit", [&] {
             // The same kind of call as for a single cell, but with 2 selected cells in place of
             // 0. The entries of the clicked symbol give way to the one that makes sense for a
             // group.
             return BuildSymbolMenu(water.filer, tSymbolPos(1, 0, R, 0), water.filer.GetSymbol(tSymbolPos(1, 0, R, 0)), 2,
                                    8);
         },
         "CreateUsageUnit;", {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const tShownMenu menu = shown(row.build());
        EXPECT_EQ(menu.keys, CString(row.keys));
        EXPECT_EQ(menu.checked, row.checked);
        EXPECT_EQ(menu.disabled, row.disabled);
    }
    // The pictures of the storey menu's remove and copy entries.
    const tMenuEntries storeyMenu = BuildStoreyMenu(scheme.filer, 1, 0);
    // Find gives a null pointer for a key that is not in the menu. These two lines rely on the
    // first row of the table, which expects both keys in the same menu.
    EXPECT_EQ(storeyMenu.Find(CString("RemoveStorey"))->Bitmap, GeneratorMenuIcons::Remove);
    EXPECT_EQ(storeyMenu.Find(CString("CopyStorey"))->Bitmap, GeneratorMenuIcons::Copy);
}

// Runs the editing commands of a heating scheme that starts with 3 storeys and 2 strangs. Some
// rows go through the opened menu and so cover the entry's text as well; others call the command
// by its key.
TEST_F(GeneratorContextMenusTest, EachCommandEditsOnceAndUndoAndRedoRestoreBothStates)
{
    const tSymbolPos tank(0, 1, R, 0);
    // The tank gets its record before the window exists, so this preparation is no step in the
    // window's history. The quiet test below uses the same tank without a record.
    scheme.Put(tank, "X_TE_SIB_V").GetHotWaterTankData().TankValve = 1;
    // Putting symbols in is preparation, not an edit. With the flag left at 1 the first row could
    // not tell whether its command had set it.
    scheme.filer.Modified = 0;
    ASSERT_NE(Create(), nullptr);
    // A pasted valve with nothing of a radiator's.
    const auto expectABareValve = [&](const tSymbolPos& pos) {
        // Three things must hold for a pasted valve: its own block, no property block at all, and
        // a Pin of 0, which means no link to the project. A record left over from a radiator would
        // show in the second.
        const SG::tSymbol& pasted = scheme.filer.GetSymbol(pos);
        EXPECT_EQ(pasted.BlockName, CString("H_Ventil"));
        EXPECT_EQ(pasted.GetPropertyBlock(), nullptr);
        EXPECT_EQ(pasted.Pin, 0);
    };
    expectEachEditsOnce({
        {"insert a storey",
         [&] {
             CUiScript::Instance().ChooseMenuItemByText(CString("Geschoss einfügen"));
             generator->ShowStoreyMenu(1);
         },
         [&] { EXPECT_EQ(scheme.filer.GetStoreyCount(), 4); },
         {"InsertStorey 1"},
         {}},
        {"remove a storey, Yes",
         [&] {
             confirmEntry("Geschoss entfernen", IDYES);
             generator->ShowStoreyMenu(0);
         },
         [&] { EXPECT_EQ(scheme.filer.GetStoreyCount(), 2); },
         {"RemoveStorey 0"},
         {}},
        {"copy a storey's strang into the two storeys above, one of them new",
         [&] {
             // The hook uses the real dialog class without showing it: the fields are filled in as
             // a user would, then Copy runs. With source storey 1 the target is 2 and the count 2,
             // so storeys 2 and 3 are written. The scheme ends at storey 2, so storey 3 is
             // inserted first, which gives "InsertStorey 3".
             GeneratorDialogs().CopyStorey = [](CSgFiler& s, int storey, int strang, CSgUndoHistory& h, CWnd*) {
                 CDlgSgCopyStorey dialog(&s, nullptr, &h);
                 dialog.m_source = storey;
                 dialog.m_strang = strang;
                 dialog.m_target = storey + 1;
                 dialog.m_count = 2;
                 return dialog.Copy();
             };
             CUiScript::Instance().ChooseMenuItemByText(CString("Geschossinhalt kopieren..."));
             generator->ShowStoreyMenu(1);
         },
         [&] {
             EXPECT_EQ(scheme.filer.GetStoreyCount(), 4);
             EXPECT_EQ(scheme.filer.GetSymbol(tSymbolPos(3, 0, R, 0)).BlockName, CString("Radiator1"));
         },
         {"InsertStorey 3"},
         {}},
        {"clear a storey's content", [&] { generator->RunStoreyMenuCommand(CString("RemoveSymbols"), 1); },
         [&] { EXPECT_EQ(scheme.Side(1, 0, R).Symbols.GetSize(), 0); }, {}, {}},
        {"insert a strang",
         [&] {
             // Inserting at the second of two strangs puts the new one at index 1, so the old
             // strang 1 becomes strang 2 and the count goes from 2 to 3.
             CUiScript::Instance().ChooseMenuItemByText(CString("Strang einfügen"));
             generator->ShowStrangMenu(1);
         },
         [&] { EXPECT_EQ(scheme.filer.GetStrangCount(), 3); },
         {"InsertStrang 1"},
         {}},
        {"the last radiator on the left", [&] { pickOnSymbol(tSymbolPos(1, 0, R, 0), "Letzter Heizkörper (links)"); },
         [&] { EXPECT_EQ(scheme.filer.GetSymbol(tSymbolPos(1, 0, R, 0)).ConnMode, 0); }, {}, {}},
        {"remove a radiator: the keys behind move down, the radiator is reported not placed",
         [&] { generator->RunSymbolMenuCommand(CString("RemoveSymbol"), tSymbolPos(1, 0, R, 0)); },
         [&] {
             // Removing a single symbol closes the gap. The radiator leaves key 0, so the valve
             // moves from key 2 to key 1, and the formerly empty key 1 becomes key 0. Removing a
             // selection, further down, behaves differently.
             EXPECT_EQ(scheme.filer.GetSymbol(tSymbolPos(1, 0, R, 1)).BlockName, CString("H_Ventil"));
             EXPECT_FALSE(scheme.filer.GetSymbol(tSymbolPos(1, 0, R, 0)).Is(SG::eSymRadiator));
         },
         {},
         {{11, 0}}},
        {"insert an empty slot", [&] { generator->RunSymbolMenuCommand(CString("InsertSymbol"), tSymbolPos(1, 0, R, 0)); },
         [&] { EXPECT_EQ(scheme.filer.GetSymbol(tSymbolPos(1, 0, R, 1)).Pin, 11); }, {}, {}},
        {"copy and paste: the copy loses its project link",
         [&] {
             // Copying must record nothing, or this row would take two undo steps instead of one.
             // The link stays with the source: two symbols with Pin 11 would both claim the same
             // project radiator.
             generator->RunSymbolMenuCommand(CString("CopySymbol"), tSymbolPos(1, 0, R, 0));
             generator->RunSymbolMenuCommand(CString("PasteSymbol"), tSymbolPos(2, 0, R, 0));
         },
         [&] {
             const SG::tSymbol& pasted = scheme.filer.GetSymbol(tSymbolPos(2, 0, R, 0));
             EXPECT_TRUE(pasted.Is(SG::eSymRadiator));
             EXPECT_EQ(pasted.Pin, 0);
             EXPECT_EQ(scheme.filer.GetSymbol(tSymbolPos(1, 0, R, 0)).Pin, 11);
         },
         {},
         {}},
        {"cut and paste: the radiator keeps its link and is placed again",
         [&] {
             // The counterpart to copying. The cut takes the symbol away and reports {11, 0}, the
             // paste puts it in with its link and reports {11, 1}. Each is an undo step of its
             // own, hence the 2 at the end of the row.
             generator->RunSymbolMenuCommand(CString("CutSymbol"), tSymbolPos(1, 0, R, 0));
             generator->RunSymbolMenuCommand(CString("PasteSymbol"), tSymbolPos(2, 0, R, 0));
         },
         [&] {
             EXPECT_EQ(scheme.filer.GetSymbol(tSymbolPos(2, 0, R, 0)).Pin, 11);
             EXPECT_EQ(scheme.filer.GetSymbol(tSymbolPos(1, 0, R, 1)).BlockName, CString("H_Ventil"));
         },
         {},
         {{11, 0}, {11, 1}},
         2},
        {"a height of 1200.7 stores 1200",
         [&] {
             GeneratorDialogs().InputNumber = [](const CString&, const CString&, const CString& unit, double& value, CWnd*) {
                 EXPECT_EQ(unit, CString("mm"));
                 // A value with a large fraction tells cutting off from rounding: 1200.7 must
                 // become 1200, while rounding would give 1201.
                 value = 1200.7;
                 return TRUE;
             };
             generator->RunSymbolMenuCommand(CString("Height"), tSymbolPos(1, 0, R, 2));
         },
         [&] {
             const SG::tSymbol& valve = scheme.filer.GetSymbol(tSymbolPos(1, 0, R, 2));
             // The properties are optional on a symbol, so their presence is asserted before the
             // pointer is followed.
             ASSERT_TRUE(valve.HasProps());
             EXPECT_EQ(valve.GetProps()->Height, 1200);
         },
         {},
         {}},
        {"remove two selected symbols: the keys stay, the radiator is reported not placed",
         [&] {
             // The command is called for key 0 only, yet must act on both selected symbols. Key 1
             // between them is empty and stays so.
             const std::vector<tSymbolPos> selected{tSymbolPos(1, 0, R, 0), tSymbolPos(1, 0, R, 2)};
             generator->OnSelectSymbols(2, selected.data());
             generator->RunSymbolMenuCommand(CString("RemoveSymbol"), tSymbolPos(1, 0, R, 0));
         },
         [&] {
             // Unlike the removal of a single symbol, nothing moves up here. If the keys closed up
             // after the first removal, the position held for key 2 would no longer point at the
             // valve.
             EXPECT_LT(scheme.Side(1, 0, R).FindSymbolIndexByKey(2), 0);
             EXPECT_LT(scheme.Side(1, 0, R).FindSymbolIndexByKey(0), 0);
             EXPECT_FALSE(scheme.filer.GetSymbol(tSymbolPos(1, 0, R, 1)).IsValid());
             EXPECT_TRUE(generator->GetSelection().empty());
         },
         {},
         {{11, 0}}},
        {"a copied valve pasted into an empty slot brings no record of the radiator copied before",
         [&] {
             // The second copy must replace the clipboard completely. If it only overwrote the
             // symbol, the radiator's record from the first copy would come along with the valve.
             generator->RunSymbolMenuCommand(CString("CopySymbol"), tSymbolPos(1, 0, R, 0));
             generator->RunSymbolMenuCommand(CString("CopySymbol"), tSymbolPos(1, 0, R, 2));
             generator->RunSymbolMenuCommand(CString("PasteSymbol"), tSymbolPos(2, 0, R, 0));
         },
         [&] {
             expectABareValve(tSymbolPos(2, 0, R, 0));
         },
         {},
         {}},
        {"a valve pasted onto the radiator goes in front of it and takes none of its record",
         [&] {
             generator->RunSymbolMenuCommand(CString("CopySymbol"), tSymbolPos(1, 0, R, 2));
             generator->RunSymbolMenuCommand(CString("PasteSymbol"), tSymbolPos(1, 0, R, 0));
         },
         [&] {
             // Pasting onto a taken slot inserts instead of overwriting. The valve takes key 0 and
             // the radiator moves to key 1, still with its Pin 11 and its heat output of 811.
             expectABareValve(tSymbolPos(1, 0, R, 0));
             SG::tSymbol& radiator = scheme.filer.GetSymbol(tSymbolPos(1, 0, R, 1));
             EXPECT_EQ(radiator.Pin, 11);
             EXPECT_EQ(radiator.GetRadiatorData().HeatOutput, 811);
         },
         {},
         {}},
        {"storey options through the menu: a transfer then Cancel keeps its one undo step",
         [&] {
             // The hook writes to the scheme and then returns FALSE, like a user who transfers the
             // values and leaves with Cancel. The command must therefore not take FALSE to mean
             // that nothing changed. The quiet test holds the other half: FALSE without a transfer
             // leaves no step.
             GeneratorDialogs().StoreyOptions = [](CSgFiler& s, const SG::tSymbolPos& pos, CWnd*) {
                 EXPECT_EQ(pos.Storey, 1);
                 EXPECT_EQ(pos.Strang, 0);
                 // The storey menu belongs to no symbol, so the position it hands on carries the
                 // key -1.
                 EXPECT_EQ(pos.Key, -1);
                 for (int strang = 0; strang < s.GetStrangCount(); ++strang) s.GetStrang(pos.Storey, strang).PipesPos.Set(1);
                 s.SetModified(1);
                 return FALSE;
             };
             CUiScript::Instance().ChooseMenuItemByText(CString("Geschossoptionen..."));
             generator->ShowStoreyMenu(1);
         },
         [&] {
             EXPECT_EQ(scheme.filer.GetStrang(1, 0).PipesPos.Value, 1);
             EXPECT_EQ(scheme.filer.GetStrang(1, 1).PipesPos.Value, 1);
         },
         {},
         {}},
        {"copy a strang onto a new strang through the strang menu",
         [&] {
             GeneratorDialogs().CopyStrang = [](CSgFiler& s, int strang, CSgUndoHistory& h, CWnd*) {
                 CDlgSgCopyStrang dialog(&s, nullptr, &h);
                 dialog.m_source = strang;
                 // The strang count as target is one past the last index: with strangs 0 and 1 it
                 // is 2, so a new strang is inserted there before the content is copied, which
                 // gives "InsertStrang 2".
                 dialog.m_target = s.GetStrangCount();
                 return dialog.Copy();
             };
             CUiScript::Instance().ChooseMenuItemByText(CString("Strang kopieren..."));
             generator->ShowStrangMenu(0);
         },
         [&] {
             // Asserted because the two lines below read strang 2, which exists only if the
             // insertion worked.
             ASSERT_EQ(scheme.filer.GetStrangCount(), 3);
             EXPECT_EQ(scheme.filer.GetSymbol(tSymbolPos(1, 2, R, 0)).BlockName, CString("Radiator1"));
             EXPECT_EQ(scheme.filer.GetSymbol(tSymbolPos(1, 2, R, 2)).BlockName, CString("H_Ventil"));
         },
         {"InsertStrang 2"},
         {}},
        {"move the first strang right: the strangs change places and the view follows",
         [&] { generator->RunStrangMenuCommand(CString("MoveRight"), 0); },
         [&] {
             // The contents change places: Pin 11 goes from strang 0 to strang 1, and Pin 12 from
             // strang 1 to strang 0. The selection goes to 1 with the moved strang. No structural
             // call is expected, since the number of strangs stays the same.
             EXPECT_EQ(scheme.filer.GetSymbol(tSymbolPos(1, 1, R, 0)).Pin, 11);
             EXPECT_EQ(scheme.filer.GetSymbol(tSymbolPos(2, 0, L, 0)).Pin, 12);
             EXPECT_EQ(generator->GetSelectedStrang(), 1);
         },
         {},
         {}},
        {"the hot-water tank's valve",
         [&] {
             // The dialog hook works on a record passed by reference, and its return value decides
             // whether the change counts. That the record arrives with 1 shows the command passes
             // the tank's own data.
             GeneratorDialogs().HotWaterTank = [](SG::tHotWaterTankData& record, CWnd*) {
                 EXPECT_EQ(record.TankValve, 1);
                 record.TankValve = 2;
                 return TRUE;
             };
             generator->RunSymbolMenuCommand(CString("HotWaterTankProps"), tank);
         },
         [&] {
             const SG::tHotWaterTankData* record = scheme.filer.GetSymbol(tank).FindHotWaterTankData();
             ASSERT_NE(record, nullptr);
             EXPECT_EQ(record->TankValve, 2);
         },
         {},
         {}},
        {"the consumer valve changed",
         [&] {
             // This dialog answers twice: the return value says it was confirmed, and changed says
             // whether there is anything to record. The quiet test confirms with changed at FALSE
             // and expects no step.
             GeneratorDialogs().ConsumerArmatures = [](CSgFiler&, SG::tSymbol& symbol, BOOL& changed, CWnd*) {
                 symbol.ValveType = 3;
                 changed = TRUE;
                 return TRUE;
             };
             generator->RunSymbolMenuCommand(CString("ConsumerArmatures"), tSymbolPos(1, 0, R, 0));
         },
         [&] { EXPECT_EQ(scheme.filer.GetSymbol(tSymbolPos(1, 0, R, 0)).ValveType, 3); }, {}, {}},
        {"and back left", [&] { generator->RunStrangMenuCommand(CString("MoveLeft"), 1); },
         [&] {
             // The row before was undone, so this one starts from the original order. Moving
             // strang 1 left is then the same swap as moving strang 0 right; only the selection
             // differs, 0 instead of 1.
             EXPECT_EQ(scheme.filer.GetSymbol(tSymbolPos(1, 1, R, 0)).Pin, 11);
             EXPECT_EQ(generator->GetSelectedStrang(), 0);
         },
         {},
         {}},
        {"the strang's material in one storey, from the storey menu",
         [&] {
             // One section dialog serves both kinds of pipe. With Manifold off, the request means
             // the strang's section in one storey, stored with that storey's strang; the next two
             // rows have it on and reach the section stored once per strang.
             GeneratorDialogs().Section = [](CSgFiler& s, const tSectionRequest& request, CWnd*) {
                 EXPECT_EQ(request.Storey, 1);
                 EXPECT_EQ(request.Strang, 0);
                 EXPECT_FALSE(request.Manifold);
                 s.GetStrang(request.Storey, request.Strang).Section.Length = 3.5;
                 return TRUE;
             };
             CUiScript::Instance().ChooseMenuItemByText(CString("Strangmaterial..."));
             generator->ShowStoreyMenu(1);
         },
         [&] { EXPECT_DOUBLE_EQ(scheme.filer.GetStrang(1, 0).Section.Length, 3.5); },
         {},
         {}},
        {"a strang's manifold section by the strang menu's key",
         [&] {
             GeneratorDialogs().Section = [](CSgFiler& s, const tSectionRequest& request, CWnd*) {
                 EXPECT_EQ(request.Strang, 1);
                 EXPECT_TRUE(request.Manifold);
                 s.GetStrangData(request.Strang).ManifoldSection.Length = 2.5;
                 return TRUE;
             };
             generator->RunStrangMenuCommand(CString("ManifoldSection"), 1);
         },
         [&] { EXPECT_DOUBLE_EQ(scheme.filer.GetStrangData(1).ManifoldSection.Length, 2.5); },
         {},
         {}},
        {"the manifold section of the second strang from a symbol's outlet entry",
         [&] {
             // The number at the end of the key picks the strang, not the symbol's position: the
             // symbol sits on strang 0, the key ends in _1, and the request must name strang 1
             // while still carrying the symbol's position.
             GeneratorDialogs().Section = [](CSgFiler& s, const tSectionRequest& request, CWnd*) {
                 EXPECT_EQ(request.Pos, tSymbolPos(1, 0, R, 2));
                 EXPECT_EQ(request.Strang, 1);
                 EXPECT_TRUE(request.Manifold);
                 s.GetStrangData(request.Strang).ManifoldSection.Length = 1.5;
                 return TRUE;
             };
             generator->RunSymbolMenuCommand(CString("ManifoldSection_1"), tSymbolPos(1, 0, R, 2));
         },
         [&] { EXPECT_DOUBLE_EQ(scheme.filer.GetStrangData(1).ManifoldSection.Length, 1.5); },
         {},
         {}},
    });
}

// The counterpart to the editing test: the same commands answered No, cancelled, or confirmed
// without a change. A command that records its undo step too early or marks the scheme too soon
// fails here.
TEST_F(GeneratorContextMenusTest, NoCancelAndUnchangedValuesLeaveNoTrace)
{
    const tSymbolPos tank(0, 1, R, 0);
    // Since the tank has no record, merely opening its dialog must not add one; that would change
    // the scheme's text even after Cancel.
    scheme.Put(tank, "X_TE_SIB_V"); // read without its record
    scheme.filer.Modified = 0;
    ASSERT_NE(Create(), nullptr);
    expectNoTrace({
        {"remove a storey, No",
         [&] {
             confirmEntry("Geschoss entfernen", IDNO);
             generator->ShowStoreyMenu(1);
         }},
        {"a dismissed menu",
         [&] {
             // An answer of 0 is what a popup menu returns when it is closed without a choice.
             CUiScript::Instance().ChooseMenuItem(0);
             generator->ShowStoreyMenu(1);
         }},
        {"a disabled entry cannot be chosen",
         [&] {
             // The heating scheme's strangs carry linked radiators, so the entry is greyed. No
             // message box answer is scripted: if the command ran after all, its question would be
             // counted as unscripted.
             CUiScript::Instance().ChooseMenuItemByText(CString("Strang entfernen"));
             generator->ShowStrangMenu(0);
         }},
        {"copy only fills the clipboard",
         [&] { generator->RunSymbolMenuCommand(CString("CopySymbol"), tSymbolPos(1, 0, R, 0)); }},
        {"strang options cancelled",
         [&] {
             GeneratorDialogs().StrangOptions = [](CSgFiler&, int, CWnd*) { return FALSE; };
             CUiScript::Instance().ChooseMenuItemByText(CString("Strangoptionen..."));
             generator->ShowStrangMenu(0);
         }},
        {"strang options confirmed unchanged",
         [&] {
             // Confirmed, but nothing altered. The command has to find out for itself that the
             // scheme is the same, as the return value alone would call for an undo step.
             GeneratorDialogs().StrangOptions = [](CSgFiler&, int, CWnd*) { return TRUE; };
             generator->RunStrangMenuCommand(CString("StrangOptions"), 0);
         }},
        {"the consumer valve confirmed unchanged",
         [&] {
             GeneratorDialogs().ConsumerArmatures = [](CSgFiler&, SG::tSymbol&, BOOL& changed, CWnd*) {
                 changed = FALSE;
                 return TRUE;
             };
             generator->RunSymbolMenuCommand(CString("ConsumerArmatures"), tSymbolPos(1, 0, R, 0));
         }},
        {"storey copy closed without copying",
         [&] {
             GeneratorDialogs().CopyStorey = [](CSgFiler&, int, int, CSgUndoHistory&, CWnd*) { return FALSE; };
             generator->RunStoreyMenuCommand(CString("CopyStorey"), 1);
         }},
        {"the height cancelled",
         [&] {
             GeneratorDialogs().InputNumber = [](const CString&, const CString&, const CString&, double&, CWnd*) {
                 return FALSE;
             };
             generator->RunSymbolMenuCommand(CString("Height"), tSymbolPos(1, 0, R, 2));
         }},
        {"the height confirmed unchanged",
         [&] {
             GeneratorDialogs().InputNumber = [](const CString&, const CString&, const CString&, double&, CWnd*) {
                 // Returning TRUE without touching the value sends back the height the dialog was
                 // opened with. It must not be stored on the valve as a height of its own, since
                 // that would change the text.
                 return TRUE;
             };
             generator->RunSymbolMenuCommand(CString("Height"), tSymbolPos(1, 0, R, 2));
         }},
        {"storey options cancelled without a transfer",
         [&] {
             GeneratorDialogs().StoreyOptions = [](CSgFiler&, const SG::tSymbolPos&, CWnd*) { return FALSE; };
             CUiScript::Instance().ChooseMenuItemByText(CString("Geschossoptionen..."));
             generator->ShowStoreyMenu(1);
         }},
        {"strang copy closed without copying",
         [&] {
             GeneratorDialogs().CopyStrang = [](CSgFiler&, int, CSgUndoHistory&, CWnd*) { return FALSE; };
             CUiScript::Instance().ChooseMenuItemByText(CString("Strang kopieren..."));
             generator->ShowStrangMenu(0);
         }},
        {"the first strang cannot move left, the last not right",
         [&] {
             // With two strangs, 0 has no left neighbour and 1 no right one. Both commands must do
             // nothing and leave the selection on strang 0.
             generator->RunStrangMenuCommand(CString("MoveLeft"), 0);
             generator->RunStrangMenuCommand(CString("MoveRight"), 1);
             EXPECT_EQ(generator->GetSelectedStrang(), 0);
         }},
        {"the radiator's data shows the project element and leaves the scheme",
         [&] {
             // The runner does not clear this list, so the row does it itself. The 11 it then
             // expects is the radiator's Pin, which links it to the project element.
             heating.ShownProperties.clear();
             generator->RunSymbolMenuCommand(CString("RadiatorProps"), tSymbolPos(1, 0, R, 0));
             EXPECT_EQ(heating.ShownProperties, std::vector<int>{11});
         }},
        {"the hot-water tank's dialog cancelled on a tank without its record",
         [&] {
             GeneratorDialogs().HotWaterTank = [](SG::tHotWaterTankData&, CWnd*) { return FALSE; };
             generator->RunSymbolMenuCommand(CString("HotWaterTankProps"), tank);
             // The dialog needs a record to work on, but after Cancel the tank must still have
             // none, so the command may not create it on the symbol beforehand.
             EXPECT_EQ(scheme.filer.GetSymbol(tank).FindHotWaterTankData(), nullptr);
         }},
        {"the strang's material cancelled",
         [&] {
             GeneratorDialogs().Section = [](CSgFiler&, const tSectionRequest&, CWnd*) { return FALSE; };
             CUiScript::Instance().ChooseMenuItemByText(CString("Strangmaterial..."));
             generator->ShowStoreyMenu(1);
         }},
        {"the menu closed by its own entry", [&] { generator->RunStoreyMenuCommand(CString("CloseMenu"), 1); }},
        {"the symbol's properties only show",
         [&] { generator->RunSymbolMenuCommand(CString("SymbolProps"), tSymbolPos(1, 0, R, 2)); }},
        {"component data of a heat generator without extended data and not drawn",
         [&] {
             // The command finds nothing to show for this symbol. It must neither attach extended
             // data while looking nor leave the wait cursor switched on when it returns early.
             generator->RunSymbolMenuCommand(CString("NetCalcProps"), tSymbolPos(0, 0, L, 0));
             EXPECT_FALSE(scheme.filer.GetSymbol(tSymbolPos(0, 0, L, 0)).xData);
             EXPECT_EQ(AfxWaitCursorDepth(), 0);
         }},
    });
}

// The commands that only a drinking-water scheme offers or allows, on a
// storey of their symbols: a T-piece, a connection type, two house
// connections (the second with its water softener), a consumer of a usage
// unit with a height of its own and two flat stations, one with a text that
// does not parse.
TEST_F(GeneratorContextMenusTest, DrinkingWaterCommandsEditOnceOrLeaveNoTrace)
{
    // The base fixture's scheme is turned into a drinking-water one before the window is created.
    // With the loop setting at 0, switching a symbol's loop on goes against the scheme.
    scheme.filer.NetType = SG::eNetDrinkingWater;
    scheme.filer.Settings.TW.LoopConnection = 0;
    // These two are locals, so they are destroyed before the fixture's TearDown runs. That is why
    // the window must be destroyed at the end of the test body.
    CJozNetDrinkwater waterNet;
    DrinkingWaterExports waterExports;
    waterExports.m_pJozModule = &waterNet;
    const int unit = scheme.filer.AddUsageUnit(CString("Wohnung 1"));
    // The symbols fill keys 0 to 8 of a side that is empty in the starting scheme, so no row meets
    // a linked radiator there.
    const tSymbolPos tee(2, 0, R, 0), connType(2, 0, R, 1), house(2, 0, R, 2), softened(2, 0, R, 3),
        consumer(2, 0, R, 4), badStation(2, 0, R, 5), station(2, 0, R, 6);
    scheme.Put(tee, "TPeace1");
    scheme.Put(connType, "ConnType_Einzel");
    scheme.Put(house, "HouseConnection");
    scheme.Put(softened, "HouseConnection").GetHouseConnectionData().WaterSoftener = 1;
    const tSymbolPos heater(2, 0, R, 7), bareHeater(2, 0, R, 8);
    // Each symbol's data is written through the reference from its own Put, before the next Put,
    // which may move the stored symbols.
    scheme.Put(heater, "WWB_Direkt").GetTextData() = CString("Speicher");
    scheme.Put(bareHeater, "WWB_Direkt");
    // An opening brace without a closing one, so the text cannot be read as a tree. The quiet row
    // expects it to survive unchanged, not to be replaced by an empty one.
    scheme.Put(badStation, "WoSt").GetTextData() = CString("kein Baum {");
    scheme.Put(station, "WoSt");
    SG::tSymbol& user = scheme.Put(consumer, "S_PotableWaterConsumer");
    user.ConsumUnitId = unit;
    // Index 0 is what LoopModeKw changes and index 1 what LoopModeWw changes. The two start with
    // different values, so a command that hits the wrong one is noticed.
    user.LoopMode[0] = 0;
    user.LoopMode[1] = -1;
    // The height is the only property set here. That matters for the row that enters 0: once the
    // height goes, the whole property block should go with it.
    user.GetOrCreateProps().Height = 900;
    scheme.filer.Modified = 0;
    ASSERT_NE(Create(), nullptr);
    // Looks the symbol up at each use. A reference held across the rows would have to survive undo
    // and redo, which restore the scheme's state.
    const auto symbolAt = [&](const tSymbolPos& pos) -> SG::tSymbol& { return scheme.filer.GetSymbol(pos); };

    expectEachEditsOnce({
        {"remove a strang, Yes: any strang may go in drinking water",
         [&] {
             // In the heating scheme this entry is disabled for the same strang, because of its
             // linked radiator. Here it can be picked, so the question comes up and needs its
             // answer.
             confirmEntry("Strang entfernen", IDYES);
             generator->ShowStrangMenu(1);
         },
         [&] { EXPECT_EQ(scheme.filer.GetStrangCount(), 1); },
         {"RemoveStrang 1"},
         {}},
        {"mirror the right side onto the left",
         [&] {
             CUiScript::Instance().ChooseMenuItemByText(CString("Rechte Geschossseite spiegeln"));
             generator->ShowStoreyMenu(2);
         },
         [&] {
             // Equal numbers alone could hide a wrong order, so one symbol is checked by name as
             // well: the connection type must be at key 1 on the left, as it is on the right.
             EXPECT_EQ(scheme.Side(2, 0, L).Symbols.GetSize(), scheme.Side(2, 0, R).Symbols.GetSize());
             EXPECT_EQ(scheme.filer.GetSymbol(tSymbolPos(2, 0, L, 1)).BlockName, CString("ConnType_Einzel"));
         },
         {},
         {}},
        {"a vent block over the strang, from the row above the top storey",
         [&] { generator->RunStoreyMenuCommand(CString("S_BV"), scheme.filer.GetStoreyCount()); },
         [&] { EXPECT_EQ(scheme.filer.GetStrangData(0).TW.VentBlockName, CString("S_BV")); }, {}, {}},
        {"a T-piece's branch against the flow, chosen in the menu",
         [&] { pickOnSymbol(tee, "Abzweig (gegenstrom)"); }, [&] { EXPECT_EQ(symbolAt(tee).ConnMode, 4); }, {}, {}},
        {"a T-piece's branch to the left", [&] { generator->RunSymbolMenuCommand(CString("ConnMode3"), tee); },
         [&] { EXPECT_EQ(symbolAt(tee).ConnMode, 3); }, {}, {}},
        {"a T-piece's branch to the right", [&] { generator->RunSymbolMenuCommand(CString("ConnMode5"), tee); },
         [&] { EXPECT_EQ(symbolAt(tee).ConnMode, 5); }, {}, {}},
        {"a single connection becomes a ring",
         [&] { generator->RunSymbolMenuCommand(CString("ConnType_Ring"), connType); },
         [&] {
             // The type is changed by exchanging the block name, so the symbol must afterwards
             // still be recognised as a connection type.
             EXPECT_EQ(symbolAt(connType).BlockName, CString("ConnType_Ring"));
             EXPECT_TRUE(symbolAt(connType).Is(SG::eSymConnType));
         },
         {},
         {}},
        {"warm-water loop on against the scheme setting",
         [&] { generator->RunSymbolMenuCommand(CString("LoopModeWw"), consumer); },
         [&] {
             // From -1 and a scheme setting of 0, the command goes to 1, the opposite of the
             // setting. The cold-water entry at index 0 keeps its 0.
             EXPECT_EQ(symbolAt(consumer).LoopMode[1], 1);
             EXPECT_EQ(symbolAt(consumer).LoopMode[0], 0);
         },
         {},
         {}},
        {"a water softener after the house connection",
         [&] { generator->RunSymbolMenuCommand(CString("WaterSoftenerActivate"), house); },
         [&] { EXPECT_EQ(symbolAt(house).GetHouseConnectionData().WaterSoftener, 1); }, {}, {}},
        {"the water softener taken off in the check-mark column",
         [&] { generator->RunSymbolMenuCommand(CString("WaterSoftenerProps"), softened, true); },
         [&] { EXPECT_EQ(symbolAt(softened).GetHouseConnectionData().WaterSoftener, 0); }, {}, {}},
        {"the water heater's label",
         [&] {
             GeneratorDialogs().WaterHeater = [](CString& text, CWnd*) {
                 EXPECT_EQ(text, CString("Speicher"));
                 // A label with a line break, so the comparison of the texts after undo and redo
                 // also covers line ends inside a symbol's data.
                 text = CString("Speicher 300 l\r\nindirekt");
                 return TRUE;
             };
             generator->RunSymbolMenuCommand(CString("WaterHeaterProps"), heater);
         },
         [&] { EXPECT_EQ(symbolAt(heater).GetTextData(), CString("Speicher 300 l\r\nindirekt")); }, {}, {}},
        {"the house connection's supply pressure",
         [&] {
             // This dialog gets the symbol itself and has no separate flag for a change. The quiet
             // row that returns TRUE without a change expects the command to notice the
             // difference.
             GeneratorDialogs().HouseConnection = [](CSgFiler&, SG::tSymbol& symbol, CWnd*) {
                 symbol.GetHouseConnectionData().MinPressure = 600000.0;
                 return TRUE;
             };
             generator->RunSymbolMenuCommand(CString("HouseConnProps"), house);
         },
         [&] { EXPECT_EQ(symbolAt(house).GetHouseConnectionData().MinPressure, 600000.0); }, {}, {}},
        {"rename the usage unit",
         [&] {
             GeneratorDialogs().InputText = [](const CString&, const CString&, CString& text, CWnd*) {
                 EXPECT_EQ(text, CString("Wohnung 1"));
                 text = CString("Wohnung 2");
                 return TRUE;
             };
             generator->RunSymbolMenuCommand(CString("RenameUsageUnit"), consumer);
         },
         [&] {
             ASSERT_EQ(scheme.filer.UsageUnits.GetSize(), 1);
             EXPECT_EQ(scheme.filer.UsageUnits[0].Name, CString("Wohnung 2"));
         },
         {},
         {}},
        {"remove the usage unit", [&] { generator->RunSymbolMenuCommand(CString("RemoveUsageUnit"), consumer); },
         [&] { EXPECT_EQ(scheme.filer.FindUsageUnit(unit), -1); }, {}, {}},
        {"a height of 0 gives the catalogue's height back",
         [&] {
             GeneratorDialogs().InputNumber = [](const CString& prompt, const CString&, const CString&, double& value,
                                                 CWnd*) {
                 EXPECT_EQ(prompt, CString("Höhe des Anschlusses über Fußboden"));
                 // The dialog must open with the height in force, here the 900 set on the symbol.
                 // Entering 0 then removes the symbol's own value instead of storing a height of
                 // zero.
                 EXPECT_EQ(value, 900);
                 value = 0;
                 return TRUE;
             };
             generator->RunSymbolMenuCommand(CString("Height"), consumer);
         },
         [&] { EXPECT_FALSE(symbolAt(consumer).HasProps()); },
         {},
         {}},
    });

    // The logs are still those of the last editing row, the height, which makes no structural call
    // and reports nothing. A row that does either must not be put last in the table above, or the
    // first row here would fail.
    expectNoTrace({
        {"remove a strang, No",
         [&] {
             confirmEntry("Strang entfernen", IDNO);
             generator->ShowStrangMenu(1);
         }},
        {"no vent for a strang that has none",
         [&] { generator->RunStoreyMenuCommand(CString("NoVent"), scheme.filer.GetStoreyCount()); }},
        {"the flat station's dialog gives nothing back",
         [&] { generator->RunSymbolMenuCommand(CString("WoStProps"), station); }},
        {"a flat station whose text does not parse keeps it",
         [&] {
             // The dialog cannot start from this text, so the command has to give up without
             // writing anything back.
             generator->RunSymbolMenuCommand(CString("WoStProps"), badStation);
             EXPECT_EQ(symbolAt(badStation).GetTextData(), CString("kein Baum {"));
         }},
        {"the water heater's label cancelled",
         [&] {
             GeneratorDialogs().WaterHeater = [](CString&, CWnd*) { return FALSE; };
             generator->RunSymbolMenuCommand(CString("WaterHeaterProps"), heater);
         }},
        {"the label of a water heater without one, cancelled",
         [&] {
             GeneratorDialogs().WaterHeater = [](CString& text, CWnd*) {
                 // A heater without a label opens the dialog with an empty text. After Cancel it
                 // must still have no text at all, which is not the same as having an empty one.
                 EXPECT_TRUE(text.IsEmpty());
                 return FALSE;
             };
             generator->RunSymbolMenuCommand(CString("WaterHeaterProps"), bareHeater);
             EXPECT_EQ(symbolAt(bareHeater).FindTextData(), nullptr);
         }},
        {"the house connection confirmed unchanged",
         [&] {
             GeneratorDialogs().HouseConnection = [](CSgFiler&, SG::tSymbol&, CWnd*) { return TRUE; };
             generator->RunSymbolMenuCommand(CString("HouseConnProps"), house);
         }},
        {"renaming the usage unit cancelled",
         [&] {
             GeneratorDialogs().InputText = [](const CString&, const CString&, CString&, CWnd*) { return FALSE; };
             generator->RunSymbolMenuCommand(CString("RenameUsageUnit"), consumer);
         }},
        {"the water softener's data asked on its text, the house connection not drawn",
         [&] { generator->RunSymbolMenuCommand(CString("WaterSoftenerProps"), softened); }},
    });
    Destroy(); // before the drinking-water objects go
}

TEST_F(GeneratorContextMenusTest, TheLoopModeCyclesUnderTheSchemeSettingAndTheMenuOpensAgain)
{
    scheme.filer.NetType = SG::eNetDrinkingWater;
    // The setting is on here and off in the test before. From -1, where the symbol has no mode of
    // its own, the first command must therefore give 0 and not 1.
    scheme.filer.Settings.TW.LoopConnection = 1;
    CJozNetDrinkwater waterNet;
    DrinkingWaterExports waterExports;
    waterExports.m_pJozModule = &waterNet;
    ASSERT_NE(Create(), nullptr);
    const tSymbolPos pos(1, 0, R, 2);
    SG::tSymbol& symbol = scheme.filer.GetSymbol(pos);
    symbol.LoopMode[0] = -1;
    CUiScriptScope script;
    generator->RunSymbolMenuCommand(CString("LoopModeKw"), pos);
    EXPECT_EQ(symbol.LoopMode[0], 0);
    // The second call goes back to -1, not on to 1: the mode only switches between following the
    // scheme and opposing it.
    generator->RunSymbolMenuCommand(CString("LoopModeKw"), pos);
    EXPECT_EQ(symbol.LoopMode[0], -1);
    // Going back to the first value is an edit like any other, so both calls leave an undo step.
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 2);
    Destroy(); // before the drinking-water objects go
}

TEST_F(GeneratorContextMenusTest, ANewUsageUnitReachesEverySelectedSymbol)
{
    scheme.filer.NetType = SG::eNetDrinkingWater;
    // Only another name for the fixture's scheme, not a second one.
    EditorScheme& water = scheme;
    CJozNetDrinkwater waterNet;
    DrinkingWaterExports waterExports;
    waterExports.m_pJozModule = &waterNet;
    ASSERT_NE(Create(), nullptr);
    const std::vector<tSymbolPos> selected{tSymbolPos(1, 0, R, 0), tSymbolPos(1, 0, R, 2)};
    // The command below is called for key 0 alone; that the valve at key 2 gets the unit too can
    // only come from this selection.
    generator->OnSelectSymbols(2, selected.data());
    CString proposed;
    GeneratorDialogs().InputText = [&](const CString& caption, const CString& prompt, CString& text, CWnd*) {
        EXPECT_EQ(caption, CString("Nutzungseinheit"));
        EXPECT_EQ(prompt, CString("Bezeichnung"));
        // Keeps the name the dialog was opened with before overwriting it. The scheme has no unit
        // yet, so the proposal must carry the number 1.
        proposed = text;
        text = CString("Wohnung 1");
        return TRUE;
    };
    CUiScriptScope script;
    generator->RunSymbolMenuCommand(CString("CreateUsageUnit"), tSymbolPos(1, 0, R, 0));
    EXPECT_EQ(proposed, CString("Nutzungseinheit 1"));
    // One unit for the whole selection, not one per symbol. Asserted because the lines below read
    // element 0.
    ASSERT_EQ(water.filer.UsageUnits.GetSize(), 1);
    const int id = water.filer.UsageUnits[0].Id;
    EXPECT_EQ(water.filer.UsageUnits[0].Name, CString("Wohnung 1"));
    for (const tSymbolPos& pos : selected) EXPECT_EQ(water.filer.GetSymbol(pos).ConsumUnitId, id);
    EXPECT_TRUE(generator->GetSelection().empty());
    EXPECT_EQ(water.filer.Modified, 1);
    Destroy(); // before the drinking-water objects go
}

// Picking an entry other than the current maximum makes it the maximum: 32 with "8" gives 8, and 8
// with "32" gives 32. Picking the maximum itself takes it off and falls back one step: 32 to 16,
// and 16 to 8.
TEST_F(GeneratorContextMenusTest, TheMediaOfADrinkingWaterStrangKeepColdWater)
{
    scheme.filer.NetType = SG::eNetDrinkingWater;
    CJozNetDrinkwater waterNet;
    DrinkingWaterExports waterExports;
    waterExports.m_pJozModule = &waterNet;
    ASSERT_NE(Create(), nullptr);
    const struct {
        int before;
        const char* key;
        int after;
    } rows[] = {
        {32, "8", 8}, {32, "32", 16}, {8, "32", 32}, {16, "16", 8}, {8, "16", 16},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        // The value is set directly before each command, so no row depends on the result of the
        // one before.
        scheme.filer.GetStrangData(0).TW.MaxPipeType = row.before;
        generator->RunStoreyMenuCommand(CString(row.key), 1);
        EXPECT_EQ(scheme.filer.GetStrangData(0).TW.MaxPipeType, row.after);
    }
    Destroy(); // before the drinking-water objects go
}

TEST_F(GeneratorContextMenusTest, ALastRadiatorWithoutBranchSymbolIsSetAndTheUserTold)
{
    // A second radiator on the same side, and no branch symbol between or beside the two. This is
    // the case in which marking one as the last is not enough.
    scheme.Radiator(tSymbolPos(1, 0, R, 1), 13).ConnMode = 0;
    ASSERT_NE(Create(), nullptr);
    {
        CUiScriptScope script;
        // The box only informs, but it still needs a scripted answer, since it is shown through
        // the same script as the questions.
        script->AnswerMessageBox(IDOK);
        generator->RunSymbolMenuCommand(CString("ConnMode0"), tSymbolPos(1, 0, R, 0));
        // The mode is set in spite of the message: it tells the user what is still needed and does
        // not refuse the command.
        EXPECT_EQ(scheme.filer.GetSymbol(tSymbolPos(1, 0, R, 0)).ConnMode, 0);
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_EQ(script->Boxes()[0].text,
                  CString("Für die Option 'Letzter' ist zusätzlich ein Abzweig-Symbol notwendig."));
        // The type of a message box holds buttons and icon in one number; the mask leaves only the
        // icon bits, so the buttons do not matter here.
        EXPECT_EQ(script->Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    }
    // A single one needs no branch symbol.
    CUiScriptScope quiet;
    generator->RunSymbolMenuCommand(CString("ConnMode2"), tSymbolPos(1, 0, R, 0));
    EXPECT_TRUE(quiet->Boxes().empty());
}

// Turned round on purpose: the drinking-water main manifold had no outlet
// entries before its sections were built; now it offers one entry per
// outlet section, keyed and named by the section's first strang. The
// heating manifold offers one entry per strang.
TEST_F(GeneratorContextMenusTest, TheDrinkingWaterMainManifoldOffersOneEntryPerOutletSection)
{
    // The sizes are 3 storeys and 4 strangs. Four strangs are needed so that some can share an
    // outlet while another has its own.
    EditorScheme water(SG::eNetDrinkingWater, 3, 4);
    SG::tSymbol& manifold = water.Put(tSymbolPos(0, 0, R, 3), "S_MainManifold");
    ASSERT_TRUE(manifold.Is(SG::eSymMainManifold));
    water.Put(tSymbolPos(1, 2, R, 0), "S_461");
    water.Put(tSymbolPos(1, 3, R, 0), "S_461");
    // Strangs 1 and 2 share the outlet of strang 0, and strang 3 has its own. That makes two
    // sections, which begin at strangs 0 and 3.
    const int outlets[4] = {-1, 0, 0, -1};
    for (int i = 0; i < 4; ++i) {
        water.filer.GetStrangData(i).TW.OutletNr = outlets[i];
        // The entry texts are built from these names: S1 for strang 0 up to S4 for strang 3.
        water.filer.GetStrangData(i).Name = CString::Formatted("S%i", i + 1);
    }
    RegisterSchemeDrawing(); // the sections come from the drinking-water drawing
    ASSERT_NE(water.filer.GetDrawing(), nullptr);
    // Taken again: the later symbols may have moved the manifold's record.
    const SG::tSymbol& placed = water.filer.GetSymbol(tSymbolPos(0, 0, R, 3));
    const tMenuEntries waterMenu = BuildSymbolMenu(water.filer, tSymbolPos(0, 0, R, 3), placed, 0, 8);
    const tMenuEntry* section0 = waterMenu.Find(CString("ManifoldSection_0"));
    ASSERT_NE(section0, nullptr) << waterMenu.KeyList().ToUtf8();
    EXPECT_EQ(section0->Text, CString("1. Abgang am Verteiler: S1..."));
    const tMenuEntry* section3 = waterMenu.Find(CString("ManifoldSection_3"));
    ASSERT_NE(section3, nullptr) << waterMenu.KeyList().ToUtf8();
    // The number in the text counts the sections, while the key carries the strang index: the
    // second section begins at strang 3, so it reads "2." but ends in _3.
    EXPECT_EQ(section3->Text, CString("2. Abgang am Verteiler: S4..."));
    for (const char* inSection : {"ManifoldSection_1", "ManifoldSection_2"})
        EXPECT_EQ(waterMenu.Find(CString(inSection)), nullptr) << inSection << " shares the first section's outlet";

    SG::tSymbol& heatingManifold = scheme.Put(tSymbolPos(0, 0, R, 3), "H_MainManifold");
    scheme.filer.GetStrangData(0).Name = "Nord";
    // Only strang 1 gets a length, so the check mark can be tested both ways: set on its entry and
    // absent on that of strang 0.
    scheme.filer.GetStrangData(1).ManifoldSection.Length = 2.5;
    const tMenuEntries heatingMenu = BuildSymbolMenu(scheme.filer, tSymbolPos(0, 0, R, 3), heatingManifold, 0, 1);
    const tMenuEntry* first = heatingMenu.Find(CString("ManifoldSection_0"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Text, CString("1. Abgang am Verteiler: Nord..."));
    ASSERT_NE(heatingMenu.Find(CString("ManifoldSection_1")), nullptr);
    // The strang whose manifold section has a length is checked.
    EXPECT_TRUE(heatingMenu.Find(CString("ManifoldSection_1"))->Checked);
    EXPECT_FALSE(first->Checked);
}
