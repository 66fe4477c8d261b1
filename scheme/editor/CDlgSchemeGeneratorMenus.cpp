// The generator's three context menus and their commands: the storey menu
// of a row, the strang menu of a strang button and the symbol menu of a
// cell. Every command takes one undo checkpoint (but "CopySymbol"); one that
// ends with the scheme as it was drops it, so a dismissed menu, a No or a
// cancelled dialog leaves no undo step and no modified flag.

#include "scheme/editor/CDlgSchemeGenerator.h"

#include "platform/arx/ResBuf.h"
#include "platform/basekit/LKWM.h"
#include "platform/basekit/Node.h"
#include "platform/basekit/win/CDynContextMenu.h"
#include "platform/cadkit/XData.h"
#include "platform/designui/CSymbolFileManager.h"
#include "platform/designui/win/CDlgWohnungsstation.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/WaitCursor.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "scheme/editor/CDlgSgSymbols.h"
#include "scheme/editor/GeneratorDialogs.h"
#include "scheme/editor/GeneratorMenuEntries.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/SchemeRecordsEqual.h"
#include "scheme/editor/SymbolClipboard.h"
#include "scheme/editor/SymbolCommands.h"
#include "scheme/model/CSgDrawing.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgFHManifoldData.h"
#include "scheme/model/SgPropertyBlocks.h"
#include "scheme/model/SgStorey.h"
#include "scheme/model/SgStrangSide.h"
#include "scheme/model/SgSymbolProps.h"
#include "scheme/model/SgTranslate.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqNetHeating.h"
#include "scheme/model/module/ObjectHandles.h"

#include <algorithm>
#include <cmath>
#include <memory>

using SG::Translate;

namespace {

// Null for a scheme of another net type, and also when the heating module is absent or of another
// class, since the cast then fails. Callers therefore test the pointer before they use it.
CZeqNetHeating* heatingOf(const CSgFiler& scheme)
{
    if (!scheme.Is(SG::eNetHeating)) return nullptr;
    return dynamic_cast<CZeqNetHeating*>(CJozUiModule::GetImplPtr()->GetZeqModule(SG::eNetHeating));
}

// Clears the placed mark of the project element that a radiator's Pin refers to. It must run
// before the symbol is removed, because afterwards there is no Pin left to read. A Pin of 0 or
// less means no linked element; pasteSymbol sets the mark again for a cut radiator.
void reportRemoved(CZeqNetHeating* heating, const SG::tSymbol& symbol)
{
    if (heating && symbol.Is(SG::eSymRadiator) && symbol.Pin > 0) heating->SetPlacedInScheme(symbol.Pin, 0);
}

// The dynamic menu of the entries.
void fillMenu(CDynContextMenu& menu, const tMenuEntries& entries)
{
    for (const tMenuEntry& e : entries.Entries()) {
        if (e.Separator) menu.AddSeparator(1);
        else menu.AddMenuItem(e.Key, e.Text, e.Bitmap, e.Flag, nullptr);
    }
}

void setStates(CDynContextMenu& menu, const tMenuEntries& entries)
{
    for (const tMenuEntry& e : entries.Entries()) {
        if (e.Separator) continue;
        if (e.Checked) menu.setMenuItemState(e.Key, 8, 0);
        if (e.Disabled) menu.setMenuItemState(e.Key, 0, 3);
    }
}

// The next state of a loop-mode value under the scheme's loop setting: the
// effective state flips, and -1 stands for "as the setting".
int nextLoopMode(int value, int setting)
{
    // With setting 0 the value goes -1, 1, -1; with setting 1 it goes -1, 0, -1. An explicit value
    // that merely repeats the setting is left at the first click: 0 under setting 0 becomes 1. A
    // value outside the three falls back to -1.
    switch (value) {
    case -1: return setting == 0 ? 1 : 0;
    case 1: return setting != 0 ? 0 : -1;
    case 0: return setting != 0 ? -1 : 1;
    default: return -1;
    }
}

// The highest medium of a strang after its medium entry was chosen: more
// media are added, fewer take the one below; cold water always stays.
int nextMaxPipeType(int bit, int current)
{
    // From 8, choosing 32 gives 32. From 32, choosing 32 again gives 16, and choosing 16 gives 8.
    // Choosing 8 at 8 stays 8, which finishCommand then sees as no change.
    if (bit > current) return bit;
    return bit == 32 ? 16 : 8;
}

} // namespace

// Gives back the key of the chosen entry. An empty key means there is nothing to run, and that
// includes an empty entry list and a menu that could not be initialised. leftColumn is set to 0
// first, so it has a defined value on those early returns too.
CString CDlgSchemeGenerator::runMenu(const tMenuEntries& entries, int& leftColumn)
{
    leftColumn = 0;
    if (entries.Empty()) return CString();
    CDynContextMenu menu(true);
    {
        // The inner block limits the resource switch to filling, initialising and marking the
        // menu. It ends before the menu is shown, and the early return leaves it as well.
        CModuleResourceScope resources(GeneratorRes::ResourceModule());
        fillMenu(menu, entries);
        if (!menu.InitMenu(this, FALSE)) return CString();
        setStates(menu, entries);
    }
    return ShowContextMenu(menu, 1, leftColumn);
}

// Closes the step that CheckpointUndo opened. A command path has to reach it once, after its last
// change to the scheme, because the comparison decides there whether the step stays. Paths that
// took no checkpoint, or dropped it themselves, must not come here.
void CDlgSchemeGenerator::finishCommand()
{
    // An edit that left the scheme as it was takes no undo step.
    if (!m_history.DiscardIfUnchanged()) MarkModified();
}

void CDlgSchemeGenerator::OnOptions()
{
    if (!m_scheme) return;
    CheckpointUndo();
    // The answer does not matter: an unchanged scheme leaves no step, and
    // the grid shows nothing of the options.
    RunSchemeOptionsDialog(*m_scheme, this);
    finishCommand();
}

// Runs a storey command by its key without showing the menu. A row names no strang, so the
// selected one is used, and without a valid selection nothing happens. The storey may equal the
// storey count, which means the row above the last storey.
void CDlgSchemeGenerator::RunStoreyMenuCommand(const CString& key, int storey)
{
    if (!m_scheme || !m_scheme->IsValidStrang(GetSelectedStrang())) return;
    CheckpointUndo();
    runStoreyCommand(key, storey, GetSelectedStrang());
}

void CDlgSchemeGenerator::RunStrangMenuCommand(const CString& key, int strang)
{
    if (!m_scheme || !m_scheme->IsValidStrang(strang)) return;
    CheckpointUndo();
    runStrangCommand(key, strang);
}

// Does by key what ShowSymbolMenu does after a choice. The position is checked in full here
// because runSymbolCommand takes the storey, strang and side from it without testing them. The
// wish to reopen the menu is ignored, as no menu was shown.
void CDlgSchemeGenerator::RunSymbolMenuCommand(const CString& key, const SG::tSymbolPos& pos, bool checkColumn)
{
    if (!m_scheme || !m_scheme->IsValidStorey(pos.Storey) || !m_scheme->IsValidStrang(pos.Strang) ||
        (pos.Side != SG::eSideLeft && pos.Side != SG::eSideRight) || pos.Key < 0)
        return;
    // "CopySymbol" touches the clipboard alone, and its branch returns without finishCommand, so a
    // checkpoint taken here would stay open.
    if (key != CString("CopySymbol")) CheckpointUndo();
    runSymbolCommand(key, pos, checkColumn);
}

// --- storey menu -------------------------------------------------------------------------

BOOL CDlgSchemeGenerator::ShowStoreyMenu(int row)
{
    if (!m_scheme) return FALSE;
    const int strang = GetSelectedStrang();
    // Rows count from the visible part of the grid: with an offset of 3, row 2 is storey 5.
    const int storey = m_grid.GetStoreyOffset() + row;
    const tMenuEntries entries = BuildStoreyMenu(*m_scheme, storey, strang);
    int leftColumn = 0;
    const CString key = runMenu(entries, leftColumn);
    if (key.IsEmpty()) return FALSE;
    CheckpointUndo();
    runStoreyCommand(key, storey, strang);
    return TRUE;
}

// Expects a non-null scheme and a checkpoint taken by the caller. Each branch closes that
// checkpoint before it refreshes the window, also after a No or a cancelled dialog.
void CDlgSchemeGenerator::runStoreyCommand(const CString& key, int storey, int strang)
{
    CSgFiler& scheme = *m_scheme;
    if (key == CString("CloseMenu")) {
        finishCommand();
        return;
    }
    // The row just past the last storey has a short menu of its own. Inserting there appends a
    // storey; other keys choose the vent block at the strang's end.
    if (storey == scheme.GetStoreyCount()) {
        if (key == CString("InsertStorey")) {
            scheme.InitStorey(storey);
            // The history is told the index while the step is still open, so this call belongs
            // between the change and finishCommand. The same holds for the other Note calls.
            m_history.NoteStoreyInserted(storey);
            finishCommand();
            UpdateVScrollBar();
            RefreshGrid();
            RefreshProjectTree();
        } else {
            // The key is itself the block name and is stored as it is, except for "NoVent", which
            // stores an empty name.
            scheme.GetStrangData(strang).TW.VentBlockName = key == CString("NoVent") ? CString() : key;
            finishCommand();
            UpdateStrangColumn();
        }
        return;
    }
    if (key == CString("InsertStorey")) {
        scheme.InitStorey(storey);
        m_history.NoteStoreyInserted(storey);
        finishCommand();
        UpdateVScrollBar();
        RefreshGrid();
        RefreshProjectTree();
    } else if (key == CString("CopyStorey")) {
        // The dialog gets the history as an argument, so no Note call follows here as it does
        // after a plain insert. The step is closed whatever the answer, while the refresh is
        // needed after OK alone.
        const BOOL ok = RunCopyStoreyDialog(scheme, storey, strang, m_history, this);
        finishCommand();
        if (ok) {
            UpdateVScrollBar();
            RefreshGrid();
            RefreshProjectTree();
        }
    } else if (key == CString("RemoveStorey")) {
        if (AfxMessageBox(Translate("Wollen Sie das Geschoss wirklich löschen?\nEventuell vorhandene Daten aus anderen "
                                    "Gewerken\nwerden dabei auch gelöscht."),
                          MB_YESNO | MB_ICONQUESTION) != IDYES) {
            finishCommand();
            return;
        }
        // The selection holds positions with storey numbers. After the removal the storeys above
        // have moved down, and an old position would point at another cell.
        ClearSelection();
        scheme.RemoveStorey(storey);
        m_history.NoteStoreyRemoved(storey);
        finishCommand();
        UpdateVScrollBar();
        RefreshGrid();
    } else if (key == CString("RemoveSymbols")) {
        scheme.ClearStrang(storey, strang);
        finishCommand();
        RefreshGrid();
    } else if (key == CString("MirrorLeftSide") || key == CString("MirrorRightSide")) {
        scheme.MirrorSide(storey, strang, key == CString("MirrorLeftSide") ? 0 : 1);
        finishCommand();
        RefreshGrid();
    } else if (key == CString("StoreyOptions")) {
        // Side "none" and key -1 make the position address the storey and strang as a whole, not a
        // single cell.
        const BOOL ok = RunStoreyOptionsDialog(scheme, SG::tSymbolPos(storey, strang, SG::eSideNone, -1), this);
        (void)ok; // a transfer the dialog wrote stays even after Cancel
        finishCommand();
        RefreshGrid();
    } else if (key == CString("StrangMaterial")) {
        tSectionRequest request;
        request.Storey = storey;
        request.Strang = strang;
        RunSectionDialog(scheme, request, this);
        finishCommand();
        RefreshGrid();
    } else if (key.GetLength() <= 3 && key.ToQString().toInt() > 0) {
        // Numeric keys are the media entries. Text that is no number converts to 0 and so does not
        // get here. Key "16" with a highest medium of 32 gives 8, key "32" with 16 gives 32.
        SG::tStrangData& data = scheme.GetStrangData(strang);
        data.TW.MaxPipeType = nextMaxPipeType(key.ToQString().toInt(), data.TW.MaxPipeType);
        finishCommand();
        RefreshGrid();
    } else {
        // Keys unknown to this method go to the strang commands, so the storey menu can offer
        // those too. The open checkpoint is closed there.
        runStrangCommand(key, strang);
    }
}

// --- strang menu -----------------------------------------------------------------------------

BOOL CDlgSchemeGenerator::ShowStrangMenu(int strang)
{
    if (!m_scheme) return FALSE;
    const tMenuEntries entries = BuildStrangMenu(*m_scheme, strang);
    int leftColumn = 0;
    const CString key = runMenu(entries, leftColumn);
    if (key.IsEmpty()) return FALSE;
    CheckpointUndo();
    runStrangCommand(key, strang);
    return TRUE;
}

// Serves the strang menu and the keys passed on by runStoreyCommand. Like there, the caller has
// taken the checkpoint, and an unknown key still closes it in the last branch.
void CDlgSchemeGenerator::runStrangCommand(const CString& key, int strang)
{
    CSgFiler& scheme = *m_scheme;
    if (key == CString("StrangOptions")) {
        EditStrangOptions(strang);
        finishCommand();
    } else if (key == CString("CopyStrang")) {
        const BOOL ok = RunCopyStrangDialog(scheme, strang, m_history, this);
        finishCommand();
        if (ok) {
            RefreshGrid();
            RebuildStrangButtons();
            RefreshProjectTree();
        }
    } else if (key == CString("InsertStrang")) {
        scheme.AddStrang(strang);
        m_history.NoteStrangInserted(strang);
        finishCommand();
        ResetHScroll();
        RebuildStrangButtons();
        RefreshProjectTree();
    } else if (key == CString("RemoveStrang")) {
        // The order of the two tests matters: when the strang cannot be removed, the question is
        // not asked at all.
        if (!CanRemoveStrang(scheme, strang) ||
            AfxMessageBox(Translate("Wollen Sie den Strang wirklich löschen?"), MB_YESNO | MB_ICONQUESTION) != IDYES) {
            finishCommand();
            return;
        }
        // Selected positions carry strang numbers, which no longer fit once a strang is gone.
        ClearSelection();
        scheme.RemoveStrang(strang);
        m_history.NoteStrangRemoved(strang);
        finishCommand();
        // Keeps the selected number inside the range. With four strangs and number 3 selected, a
        // removal leaves three, and the selection becomes 2. When the last strang goes it becomes
        // -1, and the grid is then rebuilt instead of scrolled back.
        if (GetSelectedStrang() >= scheme.GetStrangCount()) m_grid.SetSelectedStrang(scheme.GetStrangCount() - 1);
        if (scheme.GetStrangCount() > 0) ResetHScroll();
        else RebuildGrid();
        RebuildStrangButtons();
        RefreshProjectTree();
    } else if (key == CString("MoveLeft") || key == CString("MoveRight")) {
        const int step = key == CString("MoveLeft") ? -1 : 1;
        // The selection follows the moved strang, but just when the swap took place. A refused
        // swap, for instance past either end, leaves the scheme equal and the checkpoint is
        // dropped.
        if (scheme.SwapStrangs(strang, strang + step)) m_grid.SetSelectedStrang(GetSelectedStrang() + step);
        finishCommand();
        RefreshGrid();
        RebuildStrangButtons();
        RefreshProjectTree();
    } else if (key == CString("ManifoldSection")) {
        tSectionRequest request;
        request.Strang = strang;
        request.Manifold = true;
        RunSectionDialog(scheme, request, this);
        finishCommand();
        RefreshGrid();
    } else {
        finishCommand();
    }
}

// Can be called without the menu, so it sets the modified flag itself and takes no undo
// checkpoint. A caller that wants an undo step has to take one first, as the menu commands do.
BOOL CDlgSchemeGenerator::EditStrangOptions(int strang)
{
    if (!m_scheme || !m_scheme->IsValidStrang(strang)) return FALSE;
    // A copy, not a reference: the dialog works on the scheme itself, and the comparison below
    // needs the earlier values.
    const SG::tStrangData before = m_scheme->GetStrangData(strang);
    if (!RunStrangOptionsDialog(*m_scheme, strang, this)) return FALSE;
    RefreshGrid();
    RebuildStrangButtons();
    // OK without a change leaves the flag as it was.
    if (!SameStrangData(before, m_scheme->GetStrangData(strang))) MarkModified();
    return TRUE;
}

// --- symbol menu -------------------------------------------------------------------------------

BOOL CDlgSchemeGenerator::ShowSymbolMenu(int row, int column)
{
    if (!m_scheme) return FALSE;
    // The centre column belongs to the storey and not to either side, so a click there opens the
    // storey menu.
    if (column == m_grid.GetCentreColumn()) return ShowStoreyMenu(row);
    SG::tSymbolPos pos;
    if (!CellToSymbolPos(row, column, pos)) return FALSE;
    SG::tStrangSide* side = m_scheme->IsValidStorey(pos.Storey) && m_scheme->IsValidStrang(pos.Strang)
                                ? &m_scheme->GetStrang(pos.Storey, pos.Strang).GetSide(pos.Side)
                                : nullptr;
    if (!side) return FALSE;
    // Symbols are found by their key, which is not their index in the array. An empty cell has no
    // entry; a local blank symbol then stands in while the menu is built, so that looking at the
    // menu adds nothing to the scheme.
    const INT_PTR index = side->FindSymbolIndexByKey(pos.Key);
    SG::tSymbol empty;
    SG::tSymbol& symbol = index >= 0 ? side->Symbols[index] : empty;
    symbol.RunTime.Pos = pos;
    // A linked radiator is also selected in the heating module. This happens as the menu opens,
    // whether or not a command is chosen.
    if (symbol.Is(SG::eSymRadiator) && symbol.Pin > 0)
        if (CZeqNetHeating* heating = heatingOf(*m_scheme)) heating->SelectProjectElement(symbol.Pin);

    const int selected = static_cast<int>(m_selection.size());
    const tMenuEntries entries = BuildSymbolMenu(*m_scheme, pos, symbol, selected, m_currentMedium);
    int leftColumn = 0;
    const CString key = runMenu(entries, leftColumn);
    if (key.IsEmpty()) return FALSE;
    if (key != CString("CopySymbol")) CheckpointUndo();
    // A click in the menu's left column reaches the command as checkColumn, which turns
    // "WaterSoftenerProps" into a switch-off.
    const BOOL reopen = runSymbolCommand(key, pos, leftColumn != 0);
    // Toggle commands ask for the menu again, and it is rebuilt from the changed symbol so that
    // the new check marks show. The result is TRUE in any case, since one command has already run.
    if (reopen) ShowSymbolMenu(row, column);
    return TRUE;
}

// Returns TRUE when the menu should open again. The position must be valid, and a checkpoint must
// be open except for "CopySymbol". Commands placed before the test for a missing symbol work on an
// empty cell too; those after it may use the symbol freely.
BOOL CDlgSchemeGenerator::runSymbolCommand(const CString& key, const SG::tSymbolPos& pos, bool checkColumn)
{
    CSgFiler& scheme = *m_scheme;
    SG::tStrangSide& side = scheme.GetStrang(pos.Storey, pos.Strang).GetSide(pos.Side);
    const auto symbolHere = [&]() -> SG::tSymbol* {
        const INT_PTR index = side.FindSymbolIndexByKey(pos.Key);
        return index >= 0 ? &side.Symbols[index] : nullptr;
    };
    // This points into the side's symbol array. Inserting or removing a symbol may move the
    // elements, so the branches that do so read the symbol beforehand and not afterwards.
    SG::tSymbol* symbol = symbolHere();
    const auto done = [this]() {
        finishCommand();
        UpdateHScrollBar();
        RefreshGrid();
    };

    if (key == CString("CopySymbol")) {
        // The clipboard holds either one symbol or a list of positions. Both are emptied first, so
        // that the old content of the one cannot survive next to the new content of the other. For
        // a selection just the positions are kept, and the symbols are read at paste time.
        SymbolClipboard() = SG::tSymbol();
        SymbolClipboardState().CopiedPositions.clear();
        SymbolClipboardState().FromCut = false;
        if (m_selection.empty()) {
            if (symbol) SymbolClipboard() = *symbol;
        } else {
            SymbolClipboardState().CopiedPositions = m_selection;
        }
        return FALSE;
    }
    if (key == CString("InsertSymbol")) {
        side.InsertSymbol(pos.Key);
        done();
        return FALSE;
    }
    if (key == CString("RemoveSymbol")) {
        CZeqNetHeating* heating = heatingOf(scheme);
        // From two selected cells on, the selection is removed; with fewer, the clicked cell is,
        // even if the one selected cell is another. Positions without a side or symbol are
        // skipped.
        if (m_selection.size() >= 2) {
            for (auto it = m_selection.rbegin(); it != m_selection.rend(); ++it) {
                SG::tStrangSide* selectedSide = scheme.GetStrangSide(it->GetSidePos());
                const INT_PTR i = selectedSide ? selectedSide->FindSymbolIndexByKey(it->Key) : -1;
                if (i < 0) continue;
                reportRemoved(heating, selectedSide->Symbols[i]);
                selectedSide->RemoveSymbol(it->Key, false);
            }
        } else {
            if (symbol) reportRemoved(heating, *symbol);
            side.RemoveSymbol(pos.Key, true);
        }
        ClearSelection();
        done();
        return FALSE;
    }
    if (key == CString("CutSymbol")) {
        // Cutting takes the clicked symbol alone, whatever is selected. FromCut lets the later
        // paste keep the link to the project element and mark the element as placed again.
        SymbolClipboard() = SG::tSymbol();
        SymbolClipboardState().CopiedPositions.clear();
        if (symbol) {
            SymbolClipboard() = *symbol;
            SymbolClipboardState().FromCut = true;
            reportRemoved(heatingOf(scheme), *symbol);
        }
        side.RemoveSymbol(pos.Key, true);
        done();
        return FALSE;
    }
    if (key == CString("PasteSymbol")) {
        // The paste closes or discards the checkpoint itself, so finishCommand must not follow
        // here.
        pasteSymbol(pos);
        return FALSE;
    }
    if (!symbol) {
        // The remaining commands need a symbol in the slot; an empty cell
        // offers none of them.
        finishCommand();
        return FALSE;
    }
    if (key == CString("RadiatorProps")) {
        if (CZeqNetHeating* heating = heatingOf(scheme)) heating->ShowElementProperties(symbol->Pin);
        finishCommand();
        return FALSE;
    }
    if (key.Left(8) == CString("ConnMode")) {
        // The mode is the number behind the prefix: "ConnMode2" gives 2.
        const int mode = key.Mid(8).ToQString().toInt();
        symbol->SetConnMode(mode);
        // The mode is already set, so the count includes this symbol, and more than 1 means that
        // another symbol on the side has the same mode. The message is a hint: the new mode stays.
        if ((mode == 0 || mode == 2) && !side.HasSymbolOfType(SG::eSymOther)) {
            int same = 0;
            for (INT_PTR i = 0; i < side.Symbols.GetSize(); ++i) same += side.Symbols[i].ConnMode == mode ? 1 : 0;
            if (same > 1) {
                AfxMessageBox(Translate("Für die Option 'Letzter' ist zusätzlich ein Abzweig-Symbol notwendig."),
                              MB_OK | MB_ICONINFORMATION);
                ShowPosition(pos, 2000);
            }
        }
        done();
        return FALSE;
    }
    if (key.Left(9) == CString("ConnType_")) {
        // The whole key, prefix included, is the name of the block.
        symbol->SetBlockName(key);
        done();
        return FALSE;
    }
    if (key == CString("LoopModeKw") || key == CString("LoopModeWw")) {
        int& value = symbol->LoopMode[key == CString("LoopModeKw") ? 0 : 1];
        value = nextLoopMode(value, scheme.Settings.TW.LoopConnection);
        done();
        return TRUE;
    }
    if (key == CString("WaterSoftenerActivate")) {
        symbol->GetHouseConnectionData().WaterSoftener = 1;
        finishCommand();
        return TRUE;
    }
    // Has to stand before the next test for the same key. A click in the check column switches the
    // softener off, while a click on the entry's text goes on to the properties.
    if (key == CString("WaterSoftenerProps") && checkColumn) {
        symbol->GetHouseConnectionData().WaterSoftener = 0;
        finishCommand();
        return TRUE;
    }
    if (key == CString("NetCalcProps") || key == CString("WaterSoftenerProps")) {
        editNetCalcProps(*symbol, pos);
        done();
        return FALSE;
    }
    if (key == CString("HouseConnProps")) {
        RunHouseConnectionDialog(scheme, *symbol, this);
        done();
        return FALSE;
    }
    // The tank's record and the heater's label are edited on copies: a
    // cancelled dialog leaves a symbol without them as it was.
    if (key == CString("HotWaterTankProps")) {
        const SG::tHotWaterTankData* stored = symbol->FindHotWaterTankData();
        SG::tHotWaterTankData record = stored ? *stored : SG::tHotWaterTankData();
        if (RunHotWaterTankDialog(record, this)) symbol->GetHotWaterTankData() = record;
        done();
        return FALSE;
    }
    if (key == CString("WaterHeaterProps")) {
        const CString* stored = symbol->FindTextData();
        CString text = stored ? *stored : CString();
        if (RunWaterHeaterDialog(text, this)) symbol->GetTextData() = text;
        done();
        return FALSE;
    }
    if (key == CString("GasMeterProps")) {
        RunGasMeterDialog(*symbol, this);
        done();
        return FALSE;
    }
    if (key == CString("WoStProps")) {
        editFlatStation(*symbol);
        done();
        return FALSE;
    }
    if (key == CString("CreateUsageUnit")) {
        // The suggested number follows the highest Id and not the count: Ids 1, 2 and 5 suggest 6.
        // It appears in the name alone; the Id that is stored comes from AddUsageUnit.
        int last = 0;
        for (INT_PTR i = 0; i < scheme.UsageUnits.GetSize(); ++i) last = std::max(last, scheme.UsageUnits[i].Id);
        CString name = CString::Formatted("%s %i", Translate("Nutzungseinheit"), last + 1);
        if (RunInputTextDialog(Translate("Nutzungseinheit"), Translate("Bezeichnung"), name, this)) {
            const int id = scheme.AddUsageUnit(name);
            symbol->ConsumUnitId = id;
            // The clicked symbol gets the unit even when it is not part of the selection. Selected
            // cells without a symbol are passed over.
            for (const SG::tSymbolPos& selected : m_selection)
                if (SG::tSymbol* other = scheme.FindSymbol(selected)) other->ConsumUnitId = id;
            ClearSelection();
        }
        done();
        return FALSE;
    }
    if (key == CString("RemoveUsageUnit")) {
        scheme.RemoveUsageUnit(symbol->ConsumUnitId);
        done();
        return FALSE;
    }
    if (key == CString("RenameUsageUnit")) {
        // Units are found by Id, and an unknown Id ends the command without a dialog. The name is
        // edited on a copy, so a cancelled dialog keeps the old one.
        const int index = scheme.FindUsageUnit(symbol->ConsumUnitId);
        if (index >= 0) {
            CString name = scheme.UsageUnits[index].Name;
            if (RunInputTextDialog(Translate("Nutzungseinheit"), Translate("Bezeichnung"), name, this))
                scheme.UsageUnits[index].Name = name;
        }
        done();
        return FALSE;
    }
    if (key == CString("Height")) {
        editHeight(*symbol);
        done();
        return FALSE;
    }
    if (key == CString("SymbolProps")) {
        if (GetPalette())
            if (CNode* node = CSymbolFileManager::GetInstance()->LookupSymbol(symbol->BlockName))
                GetPalette()->ShowSymbolProperties(node);
        done();
        return FALSE;
    }
    if (key.Left(16) == CString("ManifoldSection_")) {
        tSectionRequest request;
        request.Pos = pos;
        // The strang number is the text behind the prefix: "ManifoldSection_3" asks for strang 3,
        // whichever strang the clicked cell is in.
        request.Strang = key.Mid(16).ToQString().toInt();
        request.Manifold = true;
        RunSectionDialog(scheme, request, this);
        done();
        return FALSE;
    }
    if (key == CString("ConsumerArmatures")) {
        BOOL changed = FALSE;
        RunConsumerArmaturesDialog(scheme, *symbol, changed, this);
        done();
        return FALSE;
    }
    finishCommand();
    return FALSE;
}

// Pastes either the copied positions or the single symbol of the clipboard. A valid symbol wins
// and clears the positions. The caller's checkpoint is open on entry and is settled on each way
// out.
void CDlgSchemeGenerator::pasteSymbol(const SG::tSymbolPos& pos)
{
    CSgFiler& scheme = *m_scheme;
    SG::tSymbol& clip = SymbolClipboard();
    tSymbolClipboardState& state = SymbolClipboardState();
    if (clip.IsValid()) state.CopiedPositions.clear();
    if (!state.CopiedPositions.empty()) {
        // The copied cells go as a copying drop onto the clicked cell.
        const std::vector<SG::tSymbolPos> copied = state.CopiedPositions;
        // It must go before DropSelection, or one paste would leave two checkpoints. From here on
        // the returns do without finishCommand.
        m_history.DiscardCheckpoint(); // the drop takes its own
        ClearSelection();
        m_selection = copied;
        const CSgSymbolButton* target = GetButtonOfPos(pos);
        const CSgSymbolButton* first = GetButtonOfPos(copied.front());
        if (!target || !first) {
            ClearSelection();
            return;
        }
        // The drop is described by control ids, the first copied cell in the low word and the
        // target in the high word. That is why both cells need a button; without one, nothing is
        // pasted.
        DropSelection(MAKEWPARAM(first->GetDlgCtrlID(), target->GetDlgCtrlID()), 1);
        return;
    }
    if (!clip.IsValid()) {
        finishCommand();
        return;
    }
    SG::tStrangSide& side = scheme.GetStrang(pos.Storey, pos.Strang).GetSide(pos.Side);
    // An occupied slot is opened up first, so the symbol there moves on instead of being
    // overwritten.
    if (side.FindSymbolIndexByKey(pos.Key) >= 0) side.InsertSymbol(pos.Key);
    SG::tSymbol placed;
    placed = clip;
    // A copy gives up its link, because the original still stands for the project element. A cut
    // symbol keeps it.
    if (!state.FromCut) placed.ClearLink();
    if (!placed.GetPropertyBlock()) {
        if (placed.Is(SG::eSymRadiator)) InitRadiatorDefaults(placed);
        else if (placed.Is(SG::eSymHotWaterTank)) placed.GetHotWaterTankData();
        else if (placed.Is(SG::eSymFHManifold)) InitManifoldDefaults(placed);
    }
    // Fetched after the insertion, which may have moved the array elements and made an earlier
    // reference useless.
    SG::tSymbol& slot = side.GetSymbol(pos.Key);
    PlaceSymbol(placed, slot);
    if (state.FromCut && slot.Is(SG::eSymRadiator) && slot.Pin > 0)
        if (CZeqNetHeating* heating = heatingOf(scheme)) heating->SetPlacedInScheme(slot.Pin, 1);
    finishCommand();
    UpdateHScrollBar();
    RefreshGrid();
}

// The height shown is the symbol's own if it has properties, else the one from the drawing, else
// 0.
void CDlgSchemeGenerator::editHeight(SG::tSymbol& symbol)
{
    CSgDrawing* drawing = m_scheme->GetDrawing();
    const double current = symbol.HasProps() ? symbol.GetProps()->Height
                                             : (drawing ? drawing->GetSymbolProps(symbol).Height : 0);
    double value = current;
    const CString prompt = Translate(symbol.Is(SG::eSymPotableConsumer) ? "Höhe des Anschlusses über Fußboden"
                                                                        : "Höhe über Fußboden");
    if (!RunInputNumberDialog(prompt, Translate("Einbauhöhe"), CString("mm"), value, this)) return;
    // Leaving here keeps a symbol without own properties as it was, so its height still comes from
    // the drawing.
    if (value == current) return;
    if (value <= 0) {
        // Zero or less drops the symbol's own properties, and the drawing's height counts again.
        symbol.Props.reset();
        return;
    }
    // Decimals are cut off, not rounded: 850.7 is stored as 850.
    symbol.GetOrCreateProps().Height = static_cast<int>(std::trunc(value));
}

void CDlgSchemeGenerator::editFlatStation(SG::tSymbol& symbol)
{
    CNode param(CString("Param"));
    param.AddLeaf(CString("SchemeNetType"), CString::Formatted("%i", static_cast<int>(m_scheme->NetType)));
    // Read without making a text block: a station the dialog leaves as it
    // was stays byte for byte what it was.
    const CString* found = symbol.FindTextData();
    const CString stored = found ? *found : CString();
    if (!stored.IsEmpty()) {
        auto child = std::make_unique<CNode>();
        // A text that does not parse goes without the child.
        if (TreeItems::ReadFromString(stored, *child)) param.AddChild(child.release());
    }
    // The answer belongs to this method and is freed on every return. Null means that the dialog
    // gave no result, and the symbol stays untouched.
    std::unique_ptr<CNode> answer(CDlgWohnungsstation::ShowDialog(&param, this));
    if (!answer) return;
    CString text;
    answer->WriteToString(text);
    if (text == stored) return;
    symbol.GetTextData() = text;
    // The extended data went with the former text, so it is dropped when the text changes.
    symbol.xData.reset();
}

// The net calculation works on a drawn block. A symbol not yet in the drawing is therefore
// inserted for the time of the dialog and erased at the end. Without a module for the net type
// nothing is inserted and nothing happens.
void CDlgSchemeGenerator::editNetCalcProps(SG::tSymbol& symbol, const SG::tSymbolPos& pos)
{
    CWaitCursor wait;
    CJozUiModule* module = CJozUiModule::GetImplPtr();
    if (!module->GetJozModule(m_scheme->NetType)) return;
    CSgDrawing* drawing = m_scheme->GetDrawing();
    // True just when this call drew the block, so a block that was there before is not erased. A
    // new early return below this line would leave the temporary block in the drawing.
    const bool inserted = drawing && !FromRecordId(symbol.RunTime.DrawnId).isValid() &&
                          drawing->InsertSymbolBlock(symbol, pos);
    if (symbol.IsAnyOf({SG::eSymHeatGenerator, SG::eSymSmallHeater}) && !symbol.xData) {
        if (auto* heating = dynamic_cast<CJozNetHeating2*>(module->GetJozModule(SG::eNetHeating))) {
            // Flow and return are each the highest over the strangs and may come from different
            // ones: 55/45 and 70/40 give 70/45. This is done only while the symbol has no data of
            // its own.
            double flow = 0, back = 0;
            for (int i = 0; i < m_scheme->GetStrangCount(); ++i) {
                flow = std::max(flow, m_scheme->GetStrangData(i).HZ.VLTemp);
                back = std::max(back, m_scheme->GetStrangData(i).HZ.RLTemp);
            }
            heating->SetSupplyTemperatures(ToHandle(FromRecordId(symbol.RunTime.DrawnId)), flow, back);
        }
    }
    SG::tSymbol* element = ChooseSubElement(symbol);
    if (element) {
        if (element->xData) {
            // The stored data is written to the drawn element before the module edits it. The
            // chain is a separate list that must be released here.
            if (resbuf* chain = XData::NodeToChain(*element->xData)) {
                XData::SetXData(FromRecordId(element->RunTime.DrawnId), chain);
                acutRelRb(chain);
            }
        }
        if (module->UpdateSymbolXData(m_scheme, element, this) && element->Is(SG::eSymFHManifold) && element->Pin > 0)
            renameManifoldElement(*element);
    }
    // Has to come last, because renaming a manifold still reads its data from the drawn block.
    if (inserted) drawing->EraseSymbol(symbol);
}

// Carries the manifold's name from its drawn block over to the linked project element. The caller
// has checked that the Pin is above 0; a missing module or unreadable data ends it without a
// change.
void CDlgSchemeGenerator::renameManifoldElement(const SG::tSymbol& manifold)
{
    auto* net = dynamic_cast<CJozNetHeating2*>(CJozUiModule::GetImplPtr()->GetJozModule(SG::eNetHeating));
    CZeqNetHeating* heating = heatingOf(*m_scheme);
    if (!net || !heating) return;
    SG::tFHManifoldData data{};
    if (!net->GetManifoldData(ToHandle(FromRecordId(manifold.RunTime.DrawnId)), data)) return;
    // A record without a name leaves the project element its own.
    const CString name = SG::GetManifoldDataName(data);
    if (!name.IsEmpty()) heating->SetElementName(manifold.Pin, name);
}
