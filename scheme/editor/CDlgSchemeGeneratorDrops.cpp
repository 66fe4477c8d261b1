// The generator's drops: palette symbols placed, cells moved, copied,
// swapped or deleted, selections carried to another place or strang,
// storey contents moved between storeys, and radiators of the project
// placed. Each drop takes one undo checkpoint; a refused or cancelled drop
// goes back to it, so the scheme and the history stay as they were.

#include "scheme/editor/CDlgSchemeGenerator.h"

#include "platform/basekit/Node.h"
#include "platform/basekit/win/AdvMessageBox.h"
#include "platform/designui/win/CDlgWohnungsstation.h"
#include "platform/mfc/CArray.h"
#include "platform/mfc/Exceptions.h"
#include "platform/mfc/win/MessageBox.h"
#include "scheme/editor/GeneratorDialogs.h"
#include "scheme/editor/GeneratorSelection.h"
#include "scheme/editor/StrangTempWarning.h"
#include "scheme/editor/SymbolCommands.h"
#include "scheme/model/CFBHVerteiler.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgConnMode.h"
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqNetHeating.h"
#include "scheme/model/module/ModuleTexts.h"
#include "scheme/model/module/ReportExceptionError.h"
#include "scheme/model/module/SgMessages.h"

#include <cstdlib>

using SgMessages::DropSource;
using SgMessages::DropTarget;

namespace {

// The cast gives null when the net's module is not a heating one, so callers test the result
// before they touch project elements.
CZeqNetHeating* heatingExports(int netType)
{
    return dynamic_cast<CZeqNetHeating*>(CJozUiModule::GetImplPtr()->GetZeqModule(netType));
}

// Takes the key after the side's last entry, which relies on the symbols lying in ascending key
// order. Gaps are not filled: keys 0, 1 and 4 give 5, and an empty side gives 0.
int nextKey(const SG::tStrangSide& side)
{
    return side.IsEmpty() ? 0 : side.Symbols[side.Symbols.GetSize() - 1].Key + 1;
}

// A symbol linked to a project element follows it to the new strang.
void relinkToStrang(CZeqNetHeating* heating, const SG::tSymbol& symbol, int strang)
{
    if (!heating || symbol.Pin <= 0) return;
    if (symbol.Type == SG::eSymFHManifold) heating->SetElementStrang(symbol.Pin, strang);
    else if (symbol.Type == SG::eSymRadiator) heating->LinkConsumerToStrang(symbol.Pin, strang);
}

// A radiator's block name carries its mode ("Radiator0" to "Radiator5"), so
// it follows; the T-pieces' block stays "TPeace" whatever their mode.
void setConnMode(SG::tSymbol& symbol, int mode)
{
    if (symbol.Type == SG::eSymRadiator) symbol.SetConnMode(mode);
    else symbol.ConnMode = mode;
}

// Tells the project that a linked radiator has left the scheme. The drops call it for deletions,
// not for moves, where the radiator stays placed and merely changes its cell.
void reportNotPlaced(CZeqNetHeating* heating, const SG::tSymbol& symbol)
{
    if (heating && symbol.Type == SG::eSymRadiator && symbol.Pin > 0) heating->SetPlacedInScheme(symbol.Pin, 0);
}

// Answers the temperature warning through a message box. The result is the state of the check box,
// not the button that closed the box, so an untouched box answers false.
class CBoxStrangTempQuestion : public CStrangTempQuestion {
public:
    explicit CBoxStrangTempQuestion(CWnd* owner) : m_owner(owner) {}
    bool ShowInformation(const CString& text, const CString& checkBoxText) override
    {
        BOOL checked = FALSE;
        advMessageBox(m_owner, text, CString(), MB_OK | MB_ICONINFORMATION, CString(), checkBoxText, &checked);
        return checked != FALSE;
    }

private:
    CWnd* m_owner;
};

const char* reportPath() { return "SchemeGenerator\\DlgSchemeGenerator.cpp"; }

} // namespace

// Closes a finished edit, so the caller must have taken its checkpoint before changing the scheme.
// The selection is dropped because it holds positions, and the keys in them may now name other
// symbols or none. DropSelection does these steps itself, as it has to keep a selection.
void CDlgSchemeGenerator::editTail()
{
    // An edit that changed nothing leaves no undo step.
    if (!m_history.DiscardIfUnchanged()) MarkModified();
    ClearSelection();
    UpdateHScrollBar();
    RefreshGrid();
}

// Call it only after CheckpointUndo, since it rolls back to the latest checkpoint. A drop that
// fails before its checkpoint must return directly, or an earlier edit would be undone. The 0
// reports the drop as not carried out.
LRESULT CDlgSchemeGenerator::refuseDrop()
{
    m_history.Rollback();
    RefreshGrid();
    return 0;
}

// Returns the node a palette button stands for, or null for a grid button, a direct child of the
// generator or an unknown id. These tests matter because the user data is cast unchecked. The
// caller reads the node and does not delete it.
const CNode* CDlgSchemeGenerator::paletteSymbolNode(int id) const
{
    // Palette buttons are grandchildren of the generator (inside the
    // palette window) that carry their symbol node as user data.
    if (id <= 0 || buttonOfId(id)) return nullptr;
    CWnd* button = GetDescendantWindow(id);
    if (!button || button->GetParent() == this) return nullptr;
    return reinterpret_cast<const CNode*>(button->GetWindowLongPtr(GWLP_USERDATA));
}

// Answers TRUE while the cursor is outside the area of the cells and FALSE inside it or when there
// is no grid to measure.
BOOL CDlgSchemeGenerator::OnDropQuery()
{
    if (!m_scheme || GetRowCount() <= 0) return FALSE;
    const int columns = m_grid.GetColumnCount();
    const CGeneratorGrid::tCell* first = m_grid.GetCell(0, 0);
    const CGeneratorGrid::tCell* last = m_grid.GetCell(0, columns - 1);
    // The row index is capped by both the visible rows and the storey count: 5 rows with 3 storeys
    // use row 3, while 3 rows with 8 storeys use row 2, the last one there is.
    const CGeneratorGrid::tCell* top = m_grid.GetCell(std::min(GetRowCount() - 1, m_scheme->GetStoreyCount()), 0);
    if (!first || !last || !top) return FALSE;
    const CRect grid(first->Rect.left, top->Rect.bottom, last->Rect.right, frameRect().bottom);
    // GetCursorPos delivers screen coordinates, whereas the rectangle is compared in the
    // generator's client coordinates, hence the conversion before the test.
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    return grid.PtInRect(cursor) ? FALSE : TRUE;
}

// Handles a single dragged symbol. The source id decides between a symbol already in the grid and
// a new one from the palette; for a grid symbol, the target id then decides between deletion,
// appending to another strang and placing at an exact cell. Returns 1 when the drop was carried
// out and 0 when it was refused.
LRESULT CDlgSchemeGenerator::OnSymbolDrop(WPARAM ids, LPARAM copyFlag)
{
    if (!m_scheme) return 0;
    const int sourceId = static_cast<int>(DropSource(static_cast<unsigned>(ids)));
    const int targetId = static_cast<int>(DropTarget(static_cast<unsigned>(ids)));
    CZeqNetHeating* heating = heatingExports(m_scheme->NetType);
    SG::tSymbolPos source;
    SG::tSymbolPos target;

    if (ButtonToSymbolPos(sourceId, source)) {
        // A symbol inside the selection takes the whole selection along. This has to come before
        // the checkpoint, because DropSelection takes its own and one drop must make one undo
        // step.
        if (IsSelected(m_selection, source)) return DropSelection(ids, copyFlag);
        CheckpointUndo();
        const SG::tSymbol* found = m_scheme->FindSymbol(source);
        // Held by value, because inserting or removing symbols below can shift the entries that
        // the found pointer refers to.
        SG::tSymbol symbol = found ? *found : SG::tSymbol();
        // A linked symbol exists once: its copy is a move.
        const bool copy = copyFlag != 0 && symbol.Pin == 0;

        if (!ButtonToSymbolPos(targetId, target)) {
            if (!buttonOfId(targetId)) {
                // Dropped outside the grid: deleted, the gap closed.
                if (!found) return refuseDrop();
                reportNotPlaced(heating, symbol);
                m_scheme->GetStrangSide(source.GetSidePos())->RemoveSymbol(source.Key, true);
                if (CSgSymbolButton* button = buttonOfId(sourceId)) button->WaitForModalDialog(100);
                editTail();
                return 1;
            }
            const int strang = GetStrangOfButton(targetId);
            if (strang < 0 || !symbol.IsValid()) return refuseDrop();
            // The symbol keeps its storey and side and changes only the strang: one from storey 2,
            // left, dropped on strang 3 goes to the end of storey 2, left, of strang 3.
            SG::tStrangSide& side = m_scheme->GetStrang(source.Storey, strang).GetSide(source.Side);
            SG::tSymbol& placed = side.GetSymbol(nextKey(side));
            PlaceSymbol(symbol, placed);
            setConnMode(placed, 1);
            if (copy) {
                placed.ClearLink();
            } else {
                // Passing false leaves the other keys alone, so the old cell stays empty and the
                // symbols beyond it do not move. The reference to the placed symbol must not be
                // used after this.
                m_scheme->GetStrangSide(source.GetSidePos())->RemoveSymbol(source.Key, false);
                // Dropping on the symbol's own strang just moves it to the end of its side, so
                // neither the link nor the temperatures need a look.
                if (symbol.Pin > 0 && heating && strang != source.Strang) {
                    relinkToStrang(heating, symbol, strang);
                    CBoxStrangTempQuestion question(this);
                    WarnStrangTemperatures(*m_scheme, source.Strang, strang, question);
                }
            }
            editTail();
            return 1;
        }

        // A radiator may change strang or side here but not its storey, whether it is moved or
        // copied.
        if (!symbol.IsValid() || (symbol.Type == SG::eSymRadiator && target.Storey != source.Storey))
            return refuseDrop();
        SG::tStrangSide* side = m_scheme->GetStrangSide(target.GetSidePos());
        if (!side || target == source) return refuseDrop();
        const bool sameSide = target.GetSidePos() == source.GetSidePos();
        int sourceKey = source.Key;
        bool swapped = false;
        // A free cell simply takes the symbol. Moving onto a direct neighbour on the same side
        // swaps the two. In the remaining cases the occupied cell is opened by pushing its symbol
        // and those after it up, and that includes a copy onto a neighbour, since its source has
        // to stay.
        if (side->FindSymbolIndexByKey(target.Key) < 0) {
            PlaceSymbol(symbol, side->GetSymbol(target.Key));
        } else if (!copy && sameSide && std::abs(source.Key - target.Key) == 1) {
            // The neighbour is copied first, as the next line overwrites it. Both assignments keep
            // the key of the cell, so just the contents change places and the source must not be
            // removed afterwards.
            SG::tSymbol other = side->GetSymbol(target.Key);
            side->GetSymbol(target.Key).AssignKeepKey(symbol);
            side->GetSymbol(source.Key).AssignKeepKey(other);
            swapped = true;
        } else {
            side->InsertSymbol(target.Key);
            // Opening the target also shifts a source lying at or after it. Moving key 3 to key 1
            // pushes 3 up to 4, so 4 has to be removed; moving key 0 to key 2 leaves the source at
            // 0.
            if (sameSide && sourceKey >= target.Key) ++sourceKey;
            PlaceSymbol(symbol, side->GetSymbol(target.Key));
        }
        SG::tSymbol& placed = side->GetSymbol(target.Key);
        // On the opposite side the connection has to point the other way. A swap never gets here
        // with different sides, as it needs both cells on one side.
        if (source.Side != target.Side) setConnMode(placed, SG::MirrorConnMode(placed.ConnMode));
        if (copy) placed.ClearLink();
        else if (!swapped) m_scheme->GetStrangSide(source.GetSidePos())->RemoveSymbol(sourceKey, false);
        editTail();
        return 1;
    }

    // From the palette.
    const CNode* node = paletteSymbolNode(sourceId);
    // Nothing has been checkpointed yet, so an unknown source returns plainly instead of through
    // refuseDrop.
    if (!node) return 0;
    CheckpointUndo();
    if (!ButtonToSymbolPos(targetId, target)) return refuseDrop();
    SG::tStrangSide* side = m_scheme->GetStrangSide(target.GetSidePos());
    if (!side) return refuseDrop();
    SG::tSymbol fresh;
    SgFilerIO::ReadSymbolNode(*node, fresh);
    fresh.Props.reset();
    if (!fresh.IsValid()) return refuseDrop();
    // An occupied cell is opened first, so the symbol already there moves up instead of being
    // overwritten.
    if (side->FindSymbolIndexByKey(target.Key) >= 0) side->InsertSymbol(target.Key);
    PlaceSymbol(fresh, side->GetSymbol(target.Key));

    // A second branch leaving the riser the same way needs a T-piece first.
    const int mode = side->GetSymbol(target.Key).ConnMode;
    // The count includes the symbol just placed, so more than 1 means that another one already
    // uses this mode. The T-piece goes to key 0, with mode 3 for branches of mode 0 and mode 5 for
    // those of mode 2. Nothing is added when the side already holds a symbol of type eSymOther.
    if ((mode == 0 || mode == 2) && SG::GetSideSign(target.Side) == SG::GetConnModeSign(mode) &&
        !side->HasSymbolOfType(SG::eSymOther) && side->CountConnMode(mode) > 1) {
        const bool keyZeroTaken = side->FindSymbolIndexByKey(0) >= 0;
        side->InsertSymbol(0);
        SG::tSymbol& tee = side->GetSymbol(0);
        tee.SetBlockName(CString("TPeace"));
        tee.ConnMode = mode == 0 ? 3 : 5;
        // The new symbol moves up with the others only if key 0 was occupied: with keys 0 and 1 in
        // use, a target key of 1 becomes 2. With key 0 free, the T-piece fills the gap and the
        // keys stay.
        if (keyZeroTaken) ++target.Key;
    }

    // Fetched again by the corrected key, because the T-piece may have shifted the entries.
    SG::tSymbol& placed = side->GetSymbol(target.Key);
    switch (placed.Type) {
    case SG::eSymRadiator: {
        // The preset lives in the module and outlasts this drop, so the dialog opens with the
        // record used last. Data the symbol brings along goes first, then the loaded preset;
        // defaults for the symbol's connection set are worked out only while nothing has been
        // loaded.
        tModuleRadiator& preset = ModuleRadiator();
        if (const SG::tRadiatorData* own = placed.FindRadiatorData()) {
            preset.Record = *own;
        } else if (!preset.Loaded) {
            SG::tSymbol defaults;
            defaults.ConnSetName = placed.ConnSetName;
            InitRadiatorDefaults(defaults);
            preset.Record = defaults.GetRadiatorData();
        }
        preset.Loaded = true;
        const SG::tStrangDataHZ& temps = m_scheme->GetStrangData(target.Strang).HZ;
        // Cancelling refuses the whole drop, and the rollback also takes back the opened cell and
        // a T-piece added above.
        if (!RunRadiatorDialog(preset.Record, temps.VLTemp, temps.RLTemp, this)) return refuseDrop();
        SG::tSymbol& radiator = side->GetSymbol(target.Key);
        // Copies the record into the symbol and lets r refer to that copy, from which the project
        // element is then built.
        const SG::tRadiatorData& r = radiator.GetRadiatorData() = preset.Record;
        if (heating) {
            // The project's radiator is created only once the dialog has been accepted, so a
            // cancelled drop leaves no element behind. A pin of 0 or less means no link, and
            // nothing is then reported as placed.
            const int pin = heating->CreateDefaultRadiator(target.Storey, target.Strang, r.Height, r.Length, r.Depth,
                                                           r.HeatOutput, r.WaterContent);
            radiator.Pin = pin;
            if (pin > 0) heating->SetPlacedInScheme(pin, 1);
        }
        break;
    }
    case SG::eSymFHManifold: {
        if (!heating) break;
        CArray<CNode*, CNode*> nodes;
        heating->GetStrangDistributors(GetSelectedStrang(), nodes);
        std::vector<CFBHVerteiler> distributors(static_cast<size_t>(nodes.GetSize()));
        std::vector<CString> names;
        // The nodes belong to this method and are deleted once read. A null entry still yields a
        // default distributor and its name, so the index chosen from the names also fits the
        // distributors.
        for (INT_PTR i = 0; i < nodes.GetSize(); ++i) {
            if (nodes[i]) ReadFHManifoldData(*nodes[i], distributors[static_cast<size_t>(i)]);
            names.push_back(distributors[static_cast<size_t>(i)].Name);
            delete nodes[i];
        }
        // Without a distributor in the project, the manifold gets default data and no link.
        if (distributors.empty()) {
            InitManifoldDefaults(placed);
            break;
        }
        // A single distributor is taken without asking. With several, a negative index means the
        // choice was cancelled, which refuses the drop.
        const int chosen = distributors.size() == 1
                               ? 0
                               : ChooseByName(TranslateModuleText(CString("Verteiler wählen")), names, this);
        if (chosen < 0) return refuseDrop();
        CopyFBHVerteilerToManifoldData(distributors[static_cast<size_t>(chosen)], placed.GetFHManifoldData());
        placed.Pin = distributors[static_cast<size_t>(chosen)].Pin;
        break;
    }
    case SG::eSymHotWaterTank: placed.GetHotWaterTankData(); break;
    case SG::eSymGasMeter:
    case SG::eSymMultiGasMeter:
        // A block whose name merely contains GasMeter asks for its data in the dialog. The other
        // block is matched by its exact name and gets fixed data without a question; further gas
        // meter blocks stay as they were read.
        if (placed.BlockName.Find(CString("GasMeter")) >= 0) {
            if (!RunGasMeterDialog(placed, this)) return refuseDrop();
        } else if (placed.BlockName == CString("X_GZZ_AEHDRGGS")) {
            SG::tGasMeterData& meter = placed.GetGasMeterData();
            meter.MeterPipes = 1;
            meter.ShutOff = 1;
            meter.Form = 0;
            meter.OutletShutOff = 0;
        }
        break;
    case SG::eSymBV:
        placed.Section0.Sewerage[0] = 8;
        placed.Section0.Sewerage[1] = 0;
        placed.Section0.Sewerage[2] = 1;
        placed.Section0.Sewerage[3] = 10;
        break;
    case SG::eSymFlatStation: {
        // The dialog's library is linked into this module: nothing to load.
        CNode param(CString("Param"));
        CString netType;
        netType.Format("%i", m_scheme->NetType);
        param.AddLeaf(CString("SchemeNetType"), netType);
        // The answer node belongs to the caller: it is written out as text for the symbol and then
        // deleted. Null means the dialog gave no answer, and the drop is refused.
        CNode* answer = CDlgWohnungsstation::ShowDialog(&param, this);
        if (!answer) return refuseDrop();
        CString text;
        answer->WriteToString(text);
        delete answer;
        side->GetSymbol(target.Key).GetTextData() = text;
        break;
    }
    default: break;
    }
    const SG::tSymbol& now = side->GetSymbol(target.Key);
    // A heat generator counts here except in a gas net. The pipe position is then set for all
    // strangs of the target storey, not just for the one dropped on.
    if ((now.Type == SG::eSymHouseConnection || now.Type == SG::eSymWaterHeater ||
         (now.Type == SG::eSymHeatGenerator && m_scheme->NetType != SG::eNetGas)) &&
        m_scheme->IsMorvanaSmart()) {
        SG::tStorey& storey = m_scheme->GetStorey(target.Storey);
        for (INT_PTR i = 0; i < storey.Strangs.GetSize(); ++i) storey.Strangs[i].PipesPos.Set(1);
    }

    // A drop at the edge scrolls one column there, once the drop is shown.
    const int column = GetColumnOfPos(target);
    if (column == 0) SetTimer(1494, 500);
    else if (column == m_grid.GetColumnCount() - 1) SetTimer(1495, 500);
    editTail();
    return 1;
}

// Carries the whole selection in one undo step. Outside the grid it is deleted; on a strang cell
// each symbol goes to the end of its own storey and side in that strang; on a symbol cell the
// symbols form an unbroken run from the target key. Only that run remains selected afterwards.
LRESULT CDlgSchemeGenerator::DropSelection(WPARAM ids, LPARAM copyFlag)
{
    if (!m_scheme) return 0;
    const int sourceId = static_cast<int>(DropSource(static_cast<unsigned>(ids)));
    const int targetId = static_cast<int>(DropTarget(static_cast<unsigned>(ids)));
    CheckpointUndo();
    SG::tSymbolPos source;
    if (!ButtonToSymbolPos(sourceId, source)) return refuseDrop();
    CZeqNetHeating* heating = heatingExports(m_scheme->NetType);
    // Heating elements exist once: a copy of them is a move.
    const bool move = copyFlag == 0 || m_scheme->NetType == SG::eNetHeating;
    SortSelection(m_selection);

    auto removeSelected = [&](bool closeGaps) {
        // Runs backwards through the sorted selection so that closing a gap cannot shift keys
        // still to be removed. With keys 1 and 3 selected, removing 1 first would turn 3 into 2,
        // and the next step would hit the wrong symbol.
        for (auto it = m_selection.rbegin(); it != m_selection.rend(); ++it)
            if (SG::tStrangSide* side = m_scheme->GetStrangSide(it->GetSidePos())) {
                // Closing gaps marks a deletion, so only then are radiators reported as gone. This
                // has to happen before the removal, while the symbol can still be found.
                if (closeGaps)
                    if (const SG::tSymbol* symbol = m_scheme->FindSymbol(*it)) reportNotPlaced(heating, *symbol);
                // A deletion also closes selected cells that are empty; a move touches only cells
                // that still hold a symbol.
                if (closeGaps || side->FindSymbolIndexByKey(it->Key) >= 0) side->RemoveSymbol(it->Key, closeGaps);
            }
    };

    SG::tSymbolPos target;
    if (!ButtonToSymbolPos(targetId, target)) {
        if (!buttonOfId(targetId)) {
            removeSelected(true);
            ClearSelection();
        } else {
            const int strang = GetStrangOfButton(targetId);
            if (strang < 0) return refuseDrop();
            for (const SG::tSymbolPos& pos : m_selection) {
                const SG::tSymbol* found = m_scheme->FindSymbol(pos);
                if (!found || !found->IsValid()) continue;
                // Copied before the target side is extended, because that may be the very side the
                // symbol comes from.
                const SG::tSymbol symbol = *found;
                SG::tStrangSide& side = m_scheme->GetStrang(pos.Storey, strang).GetSide(pos.Side);
                SG::tSymbol& placed = side.GetSymbol(nextKey(side));
                PlaceSymbol(symbol, placed);
                // Each symbol keeps its side, so its connection stays as it is.
                if (!move) placed.ClearLink();
                else if (strang != pos.Strang) relinkToStrang(heating, symbol, strang);
            }
            // The originals go last. Even on the same strang this is unambiguous: keys 1 and 2 of
            // a side ending at 4 are appended as 5 and 6, and then the old keys 2 and 1 are
            // removed.
            if (move) removeSelected(false);
            ClearSelection();
        }
    } else {
        SG::tStrangSide* targetSide = m_scheme->GetStrangSide(target.GetSidePos());
        if (!targetSide) return refuseDrop();
        // In a heating net one position from another storey refuses the drop for the entire
        // selection.
        if (m_scheme->NetType == SG::eNetHeating)
            for (const SG::tSymbolPos& pos : m_selection)
                if (pos.Storey != target.Storey) return refuseDrop();
        // Copies the symbols together with where they came from, since the originals are removed
        // next and the old side and strang are still needed for mirroring and relinking. Empty
        // positions are left out, so they make no holes in the run.
        std::vector<std::pair<SG::tSymbolPos, SG::tSymbol>> carried;
        for (const SG::tSymbolPos& pos : m_selection)
            if (const SG::tSymbol* found = m_scheme->FindSymbol(pos); found && found->IsValid())
                carried.emplace_back(pos, *found);
        // Removing before placing frees cells the run may need itself, as when keys 2 and 3 are
        // dropped on key 3.
        if (move) removeSelected(false);
        // The old cells lose their colour while the list still names them; clearing it first would
        // leave nothing to uncolour.
        ColourSelection(FALSE);
        m_selection.clear();
        targetSide = m_scheme->GetStrangSide(target.GetSidePos());
        const int count = static_cast<int>(carried.size());
        // Opens a cell just where one is occupied. For two symbols dropped on key 2 with 2 and 3
        // in use, the first pass moves these to 3 and 4, the second moves them to 4 and 5, and
        // keys 2 and 3 are free.
        for (int i = 0; i < count; ++i)
            if (targetSide->FindSymbolIndexByKey(target.Key + i) >= 0) targetSide->InsertSymbol(target.Key + i);
        for (int i = 0; i < count; ++i) {
            const auto& [from, symbol] = carried[static_cast<size_t>(i)];
            SG::tSymbol& placed = targetSide->GetSymbol(target.Key + i);
            PlaceSymbol(symbol, placed);
            if (from.Side != target.Side) setConnMode(placed, SG::MirrorConnMode(placed.ConnMode));
            if (!move) placed.ClearLink();
            else if (from.Strang != target.Strang) relinkToStrang(heating, symbol, target.Strang);
            m_selection.emplace_back(target.Storey, target.Strang, target.Side, target.Key + i);
        }
    }
    if (!m_history.DiscardIfUnchanged()) MarkModified();
    UpdateHScrollBar();
    RefreshGrid();
    // Coloured after the refresh, so that the cells redrawn at their new place show the selection.
    ColourSelection(TRUE);
    return 1;
}

// Moves, copies or clears what the selected strang holds in one storey. Only cells of the centre
// column count as a source, and a drop that hits no cell clears the source storey's part. Requests
// turned down before the checkpoint return 1 and change nothing.
LRESULT CDlgSchemeGenerator::OnRiserCellDrop(WPARAM ids, LPARAM copyFlag)
{
    if (!m_scheme) return 1;
    const int offset = m_grid.GetStoreyOffset();
    const int centre = m_grid.GetCentreColumn();
    int sourceRow = -1, sourceColumn = -1, targetRow = -1, targetColumn = -1;
    if (!FindCell(static_cast<int>(DropSource(static_cast<unsigned>(ids))), sourceRow, sourceColumn) ||
        sourceColumn != centre)
        return 1;
    // Rows count from the first visible storey: with an offset of 2, row 1 is storey 3.
    const int sourceStorey = sourceRow + offset;
    if (sourceStorey < 0 || !m_scheme->IsValidStorey(sourceStorey)) return 1;
    const int strang = GetSelectedStrang();
    if (!m_scheme->IsValidStrang(strang)) return 1;
    CheckpointUndo();
    if (FindCell(static_cast<int>(DropTarget(static_cast<unsigned>(ids))), targetRow, targetColumn)) {
        // Strang cells take only strang cells.
        if (targetColumn != centre) return refuseDrop();
        const int targetStorey = targetRow + offset;
        // A drop on the row just past the last storey appends that storey first: with storeys 0 to
        // 2, the target is 3. It is noted in the history so that undo can take it out again.
        if (targetStorey == m_scheme->GetStoreyCount()) {
            m_scheme->InitStorey(targetStorey);
            // The project may refuse the storey; then there is nothing to note.
            if (!m_scheme->IsValidStorey(targetStorey)) return refuseDrop();
            m_history.NoteStoreyInserted(targetStorey);
        }
        // Dropping a cell on its own storey changes nothing, and the checkpoint is discarded
        // below.
        if (targetStorey != sourceStorey) {
            m_scheme->CopyStrangToStorey(sourceStorey, targetStorey, strang);
            if (copyFlag == 0) m_scheme->ClearStrang(sourceStorey, strang);
        }
    } else {
        m_scheme->ClearStrang(sourceStorey, strang);
    }
    if (!m_history.DiscardIfUnchanged()) MarkModified();
    ClearSelection();
    RefreshProjectTree();
    UpdateVScrollBar();
    RefreshGrid();
    return 1;
}

// Decides during the drag whether the cell under the cursor may take the element: it must not be
// placed yet, and the cell must lie in the element's own storey. It changes nothing and shows no
// message.
BOOL CDlgSchemeGenerator::OnElementDropQuery(WPARAM ids, CProElement* element)
{
    // Project elements are placed only in heating schemes.
    CZeqNetHeating* heating = heatingExports(SG::eNetHeating);
    if (!heating || !m_scheme || m_scheme->NetType != SG::eNetHeating || !element) return FALSE;
    if (heating->IsPlacedInScheme(element)) return FALSE;
    SG::tSymbolPos target;
    if (!ButtonToSymbolPos(static_cast<int>(DropTarget(static_cast<unsigned>(ids))), target)) return FALSE;
    int storey = -1;
    return heating->GetConsumerStorey(element, storey) && storey == target.Storey ? TRUE : FALSE;
}

// Places a project radiator at a cell. The two warnings come before the checkpoint, so turning an
// element down leaves the history alone.
LRESULT CDlgSchemeGenerator::OnElementDrop(WPARAM ids, CProElement* element)
{
    CZeqNetHeating* heating = heatingExports(SG::eNetHeating);
    if (!heating || !m_scheme || m_scheme->NetType != SG::eNetHeating || !element) return 0;
    if (heating->IsPlacedInScheme(element)) {
        AfxMessageBox(TranslateModuleText(CString("Dieser Heizkörper ist schon angebunden.")), MB_OK | MB_ICONWARNING);
        return 0;
    }
    if (heating->IsOnDistributor(element)) {
        AfxMessageBox(TranslateModuleText(CString("Dieser Heizkörper ist mit einem Verteiler verbunden.")),
                      MB_OK | MB_ICONWARNING);
        return 0;
    }
    CheckpointUndo();
    SG::tSymbolPos target;
    if (!ButtonToSymbolPos(static_cast<int>(DropTarget(static_cast<unsigned>(ids))), target)) return refuseDrop();
    SG::tStrangSide* side = m_scheme->GetStrangSide(target.GetSidePos());
    if (!side) return refuseDrop();
    CNode* node = heating->GetConsumerData(element);
    if (!node) return refuseDrop();
    try {
        if (side->FindSymbolIndexByKey(target.Key) >= 0) side->InsertSymbol(target.Key);
        SG::tSymbol& symbol = side->GetSymbol(target.Key);
        // Block and connection mode are set before the record is read into the symbol. The pin is
        // used after the read, as it comes with the project's data.
        symbol.SetBlockName(CString("Radiator"));
        symbol.ConnMode = 1;
        CJozUiModule::GetImplPtr()->ReadRadiatorRecord(&symbol, node);
        heating->SetPlacedInScheme(symbol.Pin, 1);
        MarkModified();
    } catch (const CException& e) {
        ReportExceptionError(e, reportPath(), __LINE__);
    }
    // The node belongs to this method. The catch block runs on to this point, so it is released
    // after an exception too.
    delete node;
    ClearSelection();
    UpdateHScrollBar();
    RefreshGrid();
    return 1;
}
