// The generator's message table: what the plug-in views, the project, the
// section dialog, the palette and the dragging buttons send, the timers,
// the Delete key and the reporter of a scripted run.

#include "scheme/editor/CDlgSchemeGenerator.h"

#include "platform/mfc/win/UiScript.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"
#include "platform/netobjects/CJozNetDrinkwater.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/editor/GeneratorDialogs.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/GeneratorSelection.h"
#include "scheme/model/CSgDrawing.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqNetHeating.h"
#include "scheme/model/module/SgMessages.h"

#include <cmath>

using namespace GeneratorRes;

namespace {

// OnTimer kills each of these timers before acting on it, so one SetTimer call leads to one run.
constexpr UINT_PTR kStoreysTimer = 1493;
constexpr UINT_PTR kScrollLeftTimer = 1494;
constexpr UINT_PTR kScrollRightTimer = 1495;

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, where a plain cast would cut
// both down to 2 and -2.
int roundToInt(double value) { return static_cast<int>(std::lround(value)); }

} // namespace

// A case that returns keeps its message from the base class, while one that breaks lets the base
// class handle it afterwards.
LRESULT CDlgSchemeGenerator::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    using namespace SgMessages;
    if (message == WM_COMMAND) return CModelessDialog::WindowProc(message, wParam, lParam);
    // The two ids are known only at run time and so cannot be case labels. The test for a nonzero
    // id matters because WM_NULL has the value 0 and would otherwise match an id of 0.
    const CJozUiModule* module = CJozUiModule::GetImplPtr();
    // The project asks whether a drag may go on (first) and drops a
    // building (third).
    if (const UINT first = module->GetMessageId(0); first && message == first) return lParam == 0 ? TRUE : FALSE;
    if (const UINT third = module->GetMessageId(2); third && message == third)
        return OnBuildingDropped(wParam, reinterpret_cast<CProElement*>(lParam));

    switch (message) {
    case WM_SG_RELOAD: OnReload(); return 0;
    case WM_SG_REFRESH: RefreshGrid(); return 0;
    case WM_SG_SELECT_STOREY: OnSelectStorey(static_cast<int>(wParam)); return 0;
    case WM_SG_SELECT_SYMBOLS:
        OnSelectSymbols(static_cast<int>(wParam), reinterpret_cast<const SG::tSymbolPos*>(lParam));
        return 0;
    case WM_SG_SAVE_SCHEME: return OnSaveSchemeMessage(wParam, lParam);
    case WM_SG_SHOW_DRAW_ERRORS: ShowDrawError(); return 0;
    case WM_SG_IMPORT_SCHEME: return OnImportScheme(wParam, lParam);
    // The message carries no position. It is read from the state shared with the section dialog,
    // which ShowSectionDialog fills before the dialog runs.
    case WM_SG_SECTION_MARK:
        HighlightSymbol(SectionDialogState().Pos, SectionDialogState().Part, TRUE);
        return 1;
    case WM_SG_SECTION_UNMARK: return OnSectionUnmark();
    case WM_SG_PALETTE_PAGE:
        if (m_scheme) m_scheme->Settings.PageInd = static_cast<int>(wParam);
        return 0;
    case WM_SG_DROP_QUERY: return OnDropQuery();
    case WM_SG_DROP_RISER_CELL: return OnRiserCellDrop(wParam, lParam);
    case WM_SG_DROP_SYMBOL: return OnSymbolDrop(wParam, lParam);
    case WM_SG_DROP_ELEMENT: return OnElementDrop(wParam, reinterpret_cast<CProElement*>(lParam));
    case WM_SG_ELEMENT_DROP_QUERY: return OnElementDropQuery(wParam, reinterpret_cast<CProElement*>(lParam));
    case WM_TIMER: OnTimer(static_cast<UINT_PTR>(wParam)); break;
    case WM_CONTEXTMENU: {
        // The coordinates are signed, hence the casts to short: on a monitor left of the primary
        // one a low word of 0xFFF6 means x = -10, not 65526.
        const CPoint at(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), at);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
        // The base class sees the mouse message first and its result is what the caller gets; the
        // handlers below only add to it.
        const LRESULT result = CModelessDialog::WindowProc(message, wParam, lParam);
        const CPoint at(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        const UINT flags = static_cast<UINT>(wParam);
        if (message == WM_LBUTTONDOWN) OnLButtonDown(flags, at);
        else if (message == WM_MOUSEMOVE) OnMouseMove(flags, at);
        else OnLButtonUp(flags, at);
        return result;
    }
    case WM_INITDIALOG: {
        const LRESULT result = CModelessDialog::WindowProc(message, wParam, lParam);
        // The base class result is kept and returned, since for WM_INITDIALOG it decides whether
        // Windows sets the default focus.
        addReporter();
        return result;
    }
    case WM_DESTROY:
        // The reporter's lambda holds this dialog's pointer, so it has to go before the dialog
        // does. Setting the id to 0 afterwards lets addReporter register again if the window is
        // created anew.
        if (m_mouse.ReporterId) CUiScript::Instance().RemoveReporter(m_mouse.ReporterId);
        m_mouse.ReporterId = 0;
        break;
    default: break;
    }
    return CModelessDialog::WindowProc(message, wParam, lParam);
}

void CDlgSchemeGenerator::addReporter()
{
    if (m_mouse.ReporterId) return;
    m_mouse.ReporterId = CUiScript::Instance().AddReporter([this](std::vector<CString>& lines) {
        // The selection is reported before the scheme is tested, so these lines appear even
        // without a scheme.
        for (const SG::tSymbolPos& pos : m_selection) lines.push_back(FormatSelectionLine(pos));
        // The storey rows as shown, the top row first (row 0 is the bottom one).
        if (!m_scheme) return;
        const int storeys = m_scheme->GetStoreyCount();
        for (int row = m_grid.GetRowCount() - 1; row >= 0; --row) {
            if (m_grid.GetRowKind(row, storeys) != CGeneratorGrid::eStoreyRow) continue;
            // Grid rows count from the lowest visible storey: with an offset of 2, row 3 shows
            // storey 5.
            const int storey = m_grid.GetStoreyOffset() + row;
            lines.push_back(CString::Formatted("Geschosszeile: %i %s", storey, m_scheme->GetStorey(storey).NumberText));
        }
    });
}

// Fetches the water heater mode before the grid is rebuilt, because the medium colours are chosen
// with it. If the net is another one or its module is not found, the mode stays as it was.
void CDlgSchemeGenerator::OnReload()
{
    if (!m_scheme) return;
    if (m_scheme->NetType == SG::eNetDrinkingWater)
        if (auto* water = dynamic_cast<CJozNetDrinkwater*>(CJozUiModule::GetImplPtr()->GetJozModule(SG::eNetDrinkingWater)))
            m_waterHeaterMode = water->GetWaterHeaterMode();
    RebuildGrid();
    SelectPalettePage();
}

void CDlgSchemeGenerator::OnSelectStorey(int storey)
{
    ClearSelection();
    if (!m_scheme) return;
    const int old = m_markedStorey;
    // An invalid storey marks nothing.
    m_markedStorey = m_scheme->IsValidStorey(storey) ? storey : -1;
    // Without a valid strang the new mark is only remembered and no row is shown again.
    if (!m_scheme->IsValidStrang(GetSelectedStrang())) return;
    // With an offset of 2, an old mark on storey 1 gives row -1 and is skipped, while a new mark
    // on storey 4 shows row 2 again. The test s >= 0 leaves out -1, which stands for no mark.
    const int offset = m_grid.GetStoreyOffset();
    // Showing the rows again gives the new one the storey-row colour and
    // takes it from the old one.
    for (int s : {old, m_markedStorey}) {
        const int row = s - offset;
        if (s >= 0 && row >= 0 && row < GetRowCount()) ShowRow(row, TRUE);
    }
}

// Replaces both the storey mark and the old selection. A null list or a count of 0 therefore just
// clears them.
void CDlgSchemeGenerator::OnSelectSymbols(int count, const SG::tSymbolPos* positions)
{
    if (m_markedStorey >= 0) {
        const int row = m_markedStorey - m_grid.GetStoreyOffset();
        // Reset before ShowRow, so that the row is shown as an unmarked one.
        m_markedStorey = -1;
        if (row >= 0 && row < GetRowCount()) ShowRow(row, TRUE);
    }
    ClearSelection();
    for (int i = 0; positions && m_scheme && i < count; ++i) {
        const SG::tSymbolPos& pos = positions[i];
        if (!pos.IsValid() || !m_scheme->IsValidStorey(pos.Storey) || !m_scheme->IsValidStrang(pos.Strang)) continue;
        // Only the first accepted position can switch the strang, while the selection is still
        // empty. Later positions on other strangs join the selection too, but ColourSelection
        // passes over them until their strang is the selected one.
        if (m_selection.empty() && pos.Strang != GetSelectedStrang()) SelectStrang(pos.Strang);
        m_selection.push_back(pos);
    }
    ColourSelection(TRUE);
}

void CDlgSchemeGenerator::ShowDrawError()
{
    if (!m_scheme) return;
    if (CSgDrawing* drawing = m_scheme->GetDrawing()) ShowPosition(drawing->State().ErrorPos, 5000);
}

// Updates only storeys the scheme already has and adds none; OnTimer inserts the missing ones
// beforehand. The loop ends at the first record that cannot be opened, so that storey and those
// above it keep their old values.
void CDlgSchemeGenerator::ReadStoreysFromCad()
{
    if (!m_scheme) return;
    tvkGeschossManager* manager = tvkGeschossManager::instance();
    for (int i = 0; i < m_scheme->GetStoreyCount(); ++i) {
        tvkGeschossRecord record;
        if (record.open(manager->getAtNummer(i), AcDb::kForRead) != Acad::eOk) break;
        SG::tStorey& storey = m_scheme->GetStorey(i);
        storey.Name = record.getBezeichnung();
        storey.LayerKey = record.getLayerkuerzel();
        storey.Height = roundToInt(record.Height);
        storey.Bodenaufbau = roundToInt(record.Bodenaufbau);
        storey.Abhangdecke = roundToInt(record.Abhangdecke);
        record.close();
    }
}

void CDlgSchemeGenerator::RefreshProjectTree()
{
    if (!m_scheme) return;
    if (CZeqRnModuleExports* exports = CJozUiModule::GetImplPtr()->GetZeqModule(m_scheme->NetType))
        exports->RefreshBuildingTree();
}

LRESULT CDlgSchemeGenerator::OnSectionUnmark()
{
    // Repainting the row takes the highlight away.
    PaintRow(SectionDialogState().Pos.Storey - m_grid.GetStoreyOffset());
    return 1;
}

void CDlgSchemeGenerator::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kStoreysTimer: {
        // A Windows timer repeats until it is killed, so this comes before the work.
        KillTimer(id);
        if (!m_scheme) return;
        const int cadStoreys = tvkGeschossManager::instance()->getCount();
        // With 3 storeys in the scheme and 5 in the CAD project, storeys 3 and 4 are inserted and
        // each is noted in the undo history. A count of 0 or 1 inserts nothing, and surplus scheme
        // storeys are not removed.
        if (cadStoreys > 1)
            for (int s = m_scheme->GetStoreyCount(); s < cadStoreys; ++s) {
                m_scheme->InitStorey(s);
                if (!m_scheme->IsValidStorey(s)) break; // the project made no storey
                m_history.NoteStoreyInserted(s);
            }
        // The order counts: the reading covers only storeys that exist by now, and the grid is
        // then built from the values just read.
        ReadStoreysFromCad();
        RebuildGrid();
        break;
    }
    case kScrollLeftTimer:
    case kScrollRightTimer: {
        KillTimer(id);
        CWnd* bar = GetDlgItem(static_cast<int>(IDC_HSCROLL));
        const LPARAM handle = reinterpret_cast<LPARAM>(bar ? bar->GetSafeHwnd() : nullptr);
        // Sends what a click on the bar's arrow would send, one line step and then the end of
        // scrolling, so the normal scroll handling does the work.
        SendMessage(WM_HSCROLL, MAKEWPARAM(id == kScrollLeftTimer ? SB_LINELEFT : SB_LINERIGHT, 0), handle);
        SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), handle);
        break;
    }
    default: break;
    }
}

// Takes the Delete key before the focused control sees it, but only while something is selected.
// With an empty selection the key still reaches that control.
BOOL CDlgSchemeGenerator::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && !m_selection.empty()) {
        onDeleteKey();
        return TRUE;
    }
    return CModelessDialog::PreTranslateMessage(pMsg);
}

// Removes the selected symbols under one undo checkpoint, then clears the selection, because its
// positions would name symbols that are gone, and finally refreshes the grid.
void CDlgSchemeGenerator::onDeleteKey()
{
    if (!m_scheme) return;
    CheckpointUndo();
    // Null for any net that is not a heating net, which turns off the radiator step below.
    auto* heating = dynamic_cast<CZeqNetHeating*>(CJozUiModule::GetImplPtr()->GetZeqModule(m_scheme->NetType));
    for (auto it = m_selection.rbegin(); it != m_selection.rend(); ++it) {
        SG::tStrangSide* side = m_scheme->GetStrangSide(it->GetSidePos());
        if (!side) continue;
        // The index is looked up anew by key for every symbol, since each removal can shift the
        // ones behind it. A position whose symbol no longer exists is skipped.
        const INT_PTR index = side->FindSymbolIndexByKey(it->Key);
        if (index < 0) continue;
        // A reference into the side's own list, so type and pin have to be read before
        // RemoveSymbol runs.
        const SG::tSymbol& symbol = side->Symbols[index];
        // Otherwise the radiator could never be placed again.
        if (heating && symbol.Type == SG::eSymRadiator && symbol.Pin > 0) heating->SetPlacedInScheme(symbol.Pin, 0);
        side->RemoveSymbol(it->Key, false);
    }
    ClearSelection();
    UpdateHScrollBar();
    // If no symbol was really removed, the checkpoint is dropped and the scheme is not marked as
    // modified.
    if (!m_history.DiscardIfUnchanged()) MarkModified();
    RefreshGrid();
}
