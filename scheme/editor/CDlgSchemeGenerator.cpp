/*
 * Runs the generator window: a grid of symbol buttons around one selected strang, with the storeys
 * as rows. `m_grid` holds the geometry, cell ids and scroll state, while `m_buttons` owns the
 * windows under the same ids. A change goes through the grid first, then LayoutRow creates, moves
 * or destroys buttons, and RefreshGrid fills them from the scheme. Painting a row also records the
 * hits that the radiator cells evaluate, so it comes before filling. The selected strang is
 * written back to the scheme's settings.
 */
#include "scheme/editor/CDlgSchemeGenerator.h"

#include "platform/basekit/BetaCode.h"
#include "platform/basekit/CFilePath.h"
#include "platform/designui/CSymbolFileManager.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/CScrollBar.h"
#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/MessageMap.h"
#include "platform/model3d/TvkAppDbx.h"
#include "platform/netobjects/CJozNetDrinkwater.h"
#include "scheme/editor/CDlgSgSymbols.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/GeneratorTexts.h"
#include "scheme/model/CSgDrawing.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/CSgFilerZeq.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqNetHeating.h"
#include "scheme/model/module/ReportExceptionError.h"
#include "scheme/model/module/ModuleTexts.h"
#include "scheme/model/module/SchemeModuleRegistration.h"
#include "scheme/model/module/SchemeUiApp.h"
#include "scheme/model/module/SgMessages.h"

#include <QFileInfo>

#include <algorithm>

using namespace GeneratorRes;

IMPLEMENT_DYNAMIC(CDlgSchemeGenerator, CModelessDialog)

BEGIN_MESSAGE_MAP(CDlgSchemeGenerator, CModelessDialog)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_EN_KILLFOCUS(IDC_STRANG_NAME, OnStrangNameKillFocus)
    ON_COMMAND(IDC_CMD_NEW, OnNew)
    ON_COMMAND(IDC_CMD_LOAD, OnLoad)
    ON_COMMAND(IDC_CMD_SAVE, SaveSchemeFile)
    ON_COMMAND(IDC_CMD_DRAW, OnDraw)
    ON_COMMAND(IDC_CMD_IMPORT, OnImport)
    ON_COMMAND(IDC_CMD_OPTIONS, OnOptions)
    ON_COMMAND(IDC_NEW_STRANG_LEFT, OnAddStrang)
    ON_COMMAND(IDC_NEW_STRANG_RIGHT, OnAddStrang)
    ON_COMMAND(IDC_UNDO, OnUndoRedo)
    ON_COMMAND(IDC_REDO, OnUndoRedo)
END_MESSAGE_MAP()

namespace {

// Help context of the dialog by net type (high word), as the help map knows it.
DWORD helpContext(int netType)
{
    switch (netType) {
    case SG::eNetDrinkingWater: return 0x0C1Bu << 16;
    case SG::eNetHeating: return 0x0C49u << 16;
    case SG::eNetGas: return 0x0C4Au << 16;
    case SG::eNetWasteWater: return 0x0C48u << 16;
    default: return 0;
    }
}

// A name that reaches a path must stay a plain file name.
bool isPlainFileName(const CString& name)
{
    // Refuses an empty name, either kind of slash and two dots in a row anywhere. "S_461" passes,
    // while "a/b" and "a..b" do not.
    return !name.IsEmpty() && name.Find('/') < 0 && name.Find('\\') < 0 && name.Find(CString("..")) < 0;
}

CRect toRect(const tGridRect& r) { return CRect(r.left, r.top, r.right, r.bottom); }

// The source path under which the grid's caught exceptions are reported.
const char* reportPath() { return "SchemeGenerator\\DlgSchemeGenerator.cpp"; }

} // namespace

CDlgSchemeGenerator::CDlgSchemeGenerator(CSgFiler* scheme, CWnd* parent)
    : CModelessDialog(IDD_SCHEME_GENERATOR, parent, ResourceModule()), m_scheme(scheme), m_history(scheme)
{
    EnableResizing(TRUE);
    // The fonts are members because a control uses the font it is given without copying it. The
    // positive height counts the whole character cell, the negative one below the characters
    // alone.
    m_buttonFont.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"MS Shell Dlg");
    m_textFont.CreateFont(-9, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
}

CDlgSchemeGenerator::~CDlgSchemeGenerator()
{
    // The buttons and the palette go before the window that holds them.
    m_palette.reset();
    m_buttons.clear();
}

void CDlgSchemeGenerator::PostNcDestroy()
{
    // PostNcDestroy is the window's last call, so deleting here is possible, but no member may be
    // touched afterwards. A dialog held by other code leaves the flag unset.
    if (m_ownedByWindow) delete this;
}

BOOL CDlgSchemeGenerator::OnInitDialog()
{
    if (CApp* app = SchemeModuleApp())
        SetRegistryPath(app->GetRegistryPath() + "Dialogs", CString("DlgSchemeGenerator_WndPos"));
    // The base call runs DoDataExchange, which attaches the two new-strang buttons. Their bitmaps
    // can be set after it, not before.
    CModelessDialog::OnInitDialog();
    const int netType = CJozUiModule::GetGeneratorNetType();
    DialogEx::OnInitDialog(this, helpContext(netType), nullptr);
    SetAligning(IDC_PALETTE_PLACE, 13);
    SetAligning(IDC_HSCROLL, 11);
    SetAligning(IDC_VSCROLL, 14);
    SetAligning(IDC_GRID_FRAME, 16);
    SetAligning(IDC_STRANG_NAME, 0);
    SetAligning(IDC_NEW_STRANG_LEFT, 0);
    SetAligning(IDC_NEW_STRANG_RIGHT, 0);
    if (CWnd* place = GetDlgItem(IDC_PALETTE_PLACE)) place->ShowWindow(SW_HIDE);
    // Read before RebuildGrid, because the medium colours of the cells depend on this mode. For
    // other nets the member keeps its initial value.
    if (m_scheme && m_scheme->NetType == SG::eNetDrinkingWater)
        if (auto* water = dynamic_cast<CJozNetDrinkwater*>(CJozUiModule::GetImplPtr()->GetJozModule(SG::eNetDrinkingWater)))
            m_waterHeaterMode = water->GetWaterHeaterMode();

    RebuildGrid();
    PlacePalette();
    SelectPalettePage();
    AddTooltip(IDC_NEW_STRANG_LEFT, TranslateModuleText(CString("neuen Strang links anlegen")));
    AddTooltip(IDC_NEW_STRANG_RIGHT, TranslateModuleText(CString("neuen Strang rechts anlegen")));
    m_newStrangLeft.SetBitmapId(IDB_NEW_STRANG);
    m_newStrangRight.SetBitmapId(IDB_NEW_STRANG);
    // Set once the grid and the palette exist. OnSize returns early until then, since size
    // messages already arrive while the window is being created.
    m_initialised = true;
    CJozUiModule::GetImplPtr()->NotifyJozModule(netType, 0);
    return FALSE; // the focus stays where it is
}

void CDlgSchemeGenerator::OnCancel()
{
    // Escape never closes the embedded generator; it ends a running drag of
    // a cell or palette button without a drop.
    if (auto* button = dynamic_cast<CSgSymbolButton*>(CWnd::GetCapture())) button->CancelDrag();
}

void CDlgSchemeGenerator::DoDataExchange(CDataExchange* pDX)
{
    CModelessDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NEW_STRANG_LEFT, m_newStrangLeft);
    DDX_Control(pDX, IDC_NEW_STRANG_RIGHT, m_newStrangRight);
    const int strang = GetSelectedStrang();
    // Without a valid strang the name field belongs to nothing, so it is neither filled nor read.
    if (!m_scheme || !m_scheme->IsValidStrang(strang)) return;
    SG::tStrangData& data = m_scheme->GetStrangData(strang);
    // The transfer works on a copy. The scheme's name changes further down, after the modify flag
    // has shown that the text was edited.
    CString name = data.Name;
    DDX_Text(pDX, IDC_STRANG_NAME, name);
    if (!pDX->m_bSaveAndValidate) return;
    auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_STRANG_NAME));
    // Both a lost focus and DrawScheme come through here. Without the flag each of them would mark
    // the scheme as modified, even with the name unchanged.
    if (!edit || !edit->GetModify()) return;
    edit->SetModify(FALSE);
    data.Name = name;
    if (CSgSymbolButton* button = GetStrangButton(strang)) setButtonTooltip(*button, name);
    // The name is held a second time in the Zeq filer when there is one, and the two must stay
    // equal.
    if (CSgFilerZeq* zeq = m_scheme->GetZeqImplPtr()) zeq->SetStrangName(strang, name);
    m_scheme->SetModified(1);
}

void CDlgSchemeGenerator::OnStrangNameKillFocus() { UpdateData(TRUE); }

BOOL CDlgSchemeGenerator::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Code 0 is a plain command, and a null `pHandlerInfo` means that it is being carried out, not
    // merely looked up. Ids from 6000 are offered to the selection first. If that does not consume
    // the click, the id is kept, so a handler shared by several buttons can tell which one was
    // pressed.
    if (nCode == 0 && nID > 5999 && !pHandlerInfo) {
        // Ctrl and Shift clicks end with the selection.
        if (onButtonClick(nID)) return TRUE;
        m_nLastCommandId = nID;
    }
    return CModelessDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// --- grid ---------------------------------------------------------------------------------------

tGridRect CDlgSchemeGenerator::controlRect(UINT id) const
{
    // Gives the control's rectangle in the dialog's client coordinates, which the grid works in. A
    // missing control gives a default rectangle, not an error.
    CWnd* control = GetDlgItem(static_cast<int>(id));
    if (!control) return tGridRect{};
    CRect r;
    control->GetWindowRect(&r);
    ScreenToClient(&r);
    return tGridRect{r.left, r.top, r.right, r.bottom};
}

tGridRect CDlgSchemeGenerator::frameRect() const { return controlRect(IDC_GRID_FRAME); }

CSgSymbolButton* CDlgSchemeGenerator::buttonOfId(int id) const
{
    // The returned pointer is borrowed: it ends when applyLayoutChange erases the button or the
    // dialog clears the map. Null means that the id has no window, which can also happen for a
    // cell the grid knows.
    const auto it = m_buttons.find(id);
    return it == m_buttons.end() ? nullptr : it->second.get();
}

CSgSymbolButton* CDlgSchemeGenerator::GetButton(int row, int column) const
{
    const CGeneratorGrid::tCell* cell = m_grid.GetCell(row, column);
    return cell ? buttonOfId(cell->Id) : nullptr;
}

CSgSymbolButton* CDlgSchemeGenerator::GetButtonOfPos(const SG::tSymbolPos& pos) const
{
    const CGeneratorGrid::tCell* cell = m_grid.GetCellOfPos(pos);
    return cell ? buttonOfId(cell->Id) : nullptr;
}

CSgSymbolButton* CDlgSchemeGenerator::GetStrangButton(int strang) const
{
    const auto& buttons = m_grid.GetStrangButtons();
    if (strang < 0 || strang >= static_cast<int>(buttons.size())) return nullptr;
    return buttonOfId(buttons[static_cast<size_t>(strang)].Id);
}

BOOL CDlgSchemeGenerator::ButtonToSymbolPos(int id, SG::tSymbolPos& pos) const
{
    int row = 0, column = 0;
    return FindCell(id, row, column) && CellToSymbolPos(row, column, pos);
}

BOOL CDlgSchemeGenerator::IsRowValid(int row) const
{
    if (row < 0 || row >= GetRowCount() || row >= m_grid.GetLaidOutRows()) return FALSE;
    // The grid may list a row whose windows could not be created, so the button in the first
    // column has to exist as a real window as well.
    const CSgSymbolButton* first = GetButton(row, 0);
    return first && first->GetSafeHwnd() ? TRUE : FALSE;
}

void CDlgSchemeGenerator::applyLayoutChange(const CGeneratorGrid::tLayoutChange& change)
{
    for (int id : change.Destroyed) {
        const auto it = m_buttons.find(id);
        if (it == m_buttons.end()) continue;
        // The window is destroyed while its object still exists, and after that the map entry
        // frees the object.
        it->second->DestroyWindow();
        m_buttons.erase(it);
    }
    for (int row : change.HiddenRows)
        for (int c = 0; c < m_grid.GetColumnCount(); ++c)
            if (CSgSymbolButton* button = GetButton(row, c)) button->ShowWindow(SW_HIDE);
    // A value from 0 up says that the strang column has moved. The column that showed it before
    // still carries pipes and a drag group, which are removed here.
    if (change.OldHomeColumn >= 0) ClearColumn(change.OldHomeColumn);
}

// Wraps layoutRow so that a CException is reported and does not reach the message handler that
// asked for the layout.
void CDlgSchemeGenerator::LayoutRow(int row)
{
    try {
        layoutRow(row);
    } catch (const CException& e) {
        // The grid keeps what it had; the next layout tries again.
        ReportExceptionError(e, reportPath(), __LINE__);
    }
}

void CDlgSchemeGenerator::layoutRow(int row)
{
    m_grid.SetFrame(frameRect());
    // The grid decides first and the windows follow: buttons it gave up are gone before the loop
    // below moves the remaining ones and creates those that are missing.
    const CGeneratorGrid::tLayoutChange change = m_grid.LayoutRow(row);
    applyLayoutChange(change);
    if (row < 0 || row >= GetRowCount() || row >= m_grid.GetLaidOutRows()) return;
    for (int c = 0; c < m_grid.GetColumnCount(); ++c) {
        const CGeneratorGrid::tCell* cell = m_grid.GetCell(row, c);
        if (!cell) continue;
        const CRect rect = toRect(cell->Rect);
        if (CSgSymbolButton* button = buttonOfId(cell->Id)) {
            // An existing button is moved and keeps its content. New ones are created without the
            // visible style and appear when ShowRow shows them.
            button->MoveWindow(&rect, TRUE);
            continue;
        }
        auto button = std::make_unique<CSgSymbolButton>();
        // A failed creation leaves the cell without a window. The next layout finds no button for
        // this id and tries again.
        if (!button->Create(u"", WS_CHILD | BS_PUSHBUTTON, rect, this, static_cast<UINT>(cell->Id))) continue;
        button->SetNoDefaultButton(TRUE);
        button->SetDrawRoundCorners(FALSE);
        button->SetFont(&m_buttonFont);
        m_buttons[cell->Id] = std::move(button);
    }
}

void CDlgSchemeGenerator::ShowRow(int row, BOOL show)
{
    if (show) LayoutRow(row);
    // Rows count from the lower end of the scrolled view, so the offset gives the storey: row 2
    // with offset 3 shows storey 5. A negative marked storey means that none is marked.
    const bool marked = m_markedStorey >= 0 && row + m_grid.GetStoreyOffset() == m_markedStorey;
    for (int c = 0; c < m_grid.GetColumnCount(); ++c) {
        CSgSymbolButton* button = GetButton(row, c);
        if (!button) continue;
        button->ShowWindow(show ? SW_SHOW : SW_HIDE);
        // An unmarked row gets colour 0, which also removes a usage-unit or wrong-connection
        // colour left by fillSymbolCell. ShowRow therefore has to run before the cells are filled.
        button->SetColor(0, marked ? StoreyRowColour : 0);
        button->Invalidate();
    }
}

void CDlgSchemeGenerator::EnableRow(int row, BOOL enable)
{
    for (int c = 0; c < m_grid.GetColumnCount(); ++c)
        if (CSgSymbolButton* button = GetButton(row, c)) button->EnableWindow(enable);
    // The centre cell stays usable in a disabled row. The row above the top storey needs this,
    // because a strang cell can be dropped there.
    if (!enable)
        if (CSgSymbolButton* centre = GetButton(row, m_grid.GetCentreColumn())) centre->EnableWindow(TRUE);
}

void CDlgSchemeGenerator::ClearRow(int row)
{
    for (int c = 0; c < m_grid.GetColumnCount(); ++c) {
        CSgSymbolButton* button = GetButton(row, c);
        if (!button) continue;
        button->SetSlideFile(CString());
        button->SetWindowText(u"");
        button->SetDragGroup(0);
        setButtonTooltip(*button, CString());
        // Pipes are drawn in the strang column alone, so the other cells have no pipe state to
        // reset.
        if (c == m_grid.GetCentreColumn()) {
            button->SetPipeColours({});
            button->SetPipeFlag(FALSE);
        }
        button->Invalidate();
    }
}

void CDlgSchemeGenerator::ClearColumn(int column)
{
    const int rows = std::min(m_scheme ? m_scheme->GetStoreyCount() : 0, GetRowCount());
    for (int r = 0; r < rows; ++r) {
        CSgSymbolButton* button = GetButton(r, column);
        if (!button) continue;
        button->SetPipeColours({});
        button->SetPipeFlag(FALSE);
        button->SetDragGroup(0);
        button->Invalidate();
    }
}

// --- scroll bars -----------------------------------------------------------------------------------

tGridScrollInfo CDlgSchemeGenerator::readScrollInfo(UINT barId) const
{
    tGridScrollInfo info;
    auto* bar = static_cast<CScrollBar*>(GetDlgItem(static_cast<int>(barId)));
    // A missing bar gives the default values, so callers need no check of their own.
    if (!bar) return info;
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    bar->GetScrollInfo(&si, SIF_ALL);
    info.nMin = si.nMin;
    info.nMax = si.nMax;
    info.nPage = static_cast<int>(si.nPage);
    info.nPos = si.nPos;
    info.nTrackPos = si.nTrackPos;
    info.Enabled = bar->IsWindowEnabled() ? true : false;
    return info;
}

void CDlgSchemeGenerator::writeScrollInfo(UINT barId, const tGridScrollInfo& info)
{
    auto* bar = static_cast<CScrollBar*>(GetDlgItem(static_cast<int>(barId)));
    if (!bar) return;
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = info.nMin;
    si.nMax = info.nMax;
    // Limited to 0 before the cast, since a negative page such as -1 would turn into a huge
    // unsigned number.
    si.nPage = static_cast<UINT>(std::max(0, info.nPage));
    si.nPos = info.nPos;
    bar->SetScrollInfo(&si, TRUE);
}

void CDlgSchemeGenerator::UpdateHScrollBar()
{
    if (!GetDlgItem(IDC_HSCROLL) || !m_scheme || !m_scheme->IsValidStrang(GetSelectedStrang())) return;
    int left = 0, right = 0;
    CGeneratorGrid::GetSlotNeeds(*m_scheme, GetSelectedStrang(), left, right);
    const tGridScrollInfo wanted = m_grid.ComputeHScrollInfo(left, right);
    const tGridScrollInfo current = readScrollInfo(IDC_HSCROLL);
    // The bar is written when its range differs. Otherwise it is left as it is, together with the
    // position the user has reached.
    if (wanted.nMin != current.nMin || wanted.nMax != current.nMax) writeScrollInfo(IDC_HSCROLL, wanted);
    GetDlgItem(IDC_HSCROLL)->EnableWindow(wanted.nPage != 0);
}

void CDlgSchemeGenerator::UpdateVScrollBar()
{
    CWnd* bar = GetDlgItem(IDC_VSCROLL);
    if (!bar || !m_scheme) return;
    const int storeys = m_scheme->GetStoreyCount();
    const tGridScrollInfo wanted = m_grid.ComputeVScrollInfo(storeys);
    // One row more than the storeys is needed, for the vent above the top one. Five storeys fit
    // into six rows and the bar is disabled, while with five rows it has to scroll.
    if (storeys + 1 > GetRowCount()) {
        const tGridScrollInfo current = readScrollInfo(IDC_VSCROLL);
        if (wanted.nMin != current.nMin || wanted.nMax != current.nMax || wanted.nPage != current.nPage)
            writeScrollInfo(IDC_VSCROLL, wanted);
        bar->EnableWindow(GetRowCount() > 0);
    } else {
        bar->EnableWindow(FALSE);
    }
}

void CDlgSchemeGenerator::ResetHScroll()
{
    // Cleared before the position changes: afterwards the grid names another centre column, and
    // the old one would keep its pipes.
    ClearColumn(m_grid.GetCentreColumn());
    m_grid.ResetHScroll();
    RefreshGrid();
    UpdateHScrollBar();
}

void CDlgSchemeGenerator::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (!pScrollBar || pScrollBar->GetDlgCtrlID() != static_cast<int>(IDC_HSCROLL)) return;
    const tGridScrollInfo bar = readScrollInfo(IDC_HSCROLL);
    const int target = CGeneratorGrid::GetScrollTarget(nSBCode, static_cast<int>(nPos), bar);
    // Tracking the thumb sends many messages with the same target. Leaving here avoids a full
    // refresh for each of them.
    if (target == m_grid.GetHorizontalPos()) return;
    ClearColumn(m_grid.GetCentreColumn());
    m_grid.SetHorizontalPos(target);
    // While the thumb is being dragged the bar follows the mouse itself. Setting the position at
    // that time would interfere with the drag.
    if (nSBCode != SB_THUMBTRACK) pScrollBar->SetScrollPos(target, TRUE);
    RefreshGrid();
}

void CDlgSchemeGenerator::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (!pScrollBar || pScrollBar->GetDlgCtrlID() != static_cast<int>(IDC_VSCROLL)) return;
    const tGridScrollInfo bar = readScrollInfo(IDC_VSCROLL);
    const int target = CGeneratorGrid::GetScrollTarget(nSBCode, static_cast<int>(nPos), bar);
    // If the grid does not take the new position, neither the bar nor the cells are touched.
    if (!m_grid.SetVerticalPos(target, bar)) return;
    if (nSBCode != SB_THUMBTRACK) pScrollBar->SetScrollPos(target, TRUE);
    RefreshGrid();
}

// --- strangs ----------------------------------------------------------------------------------------

void CDlgSchemeGenerator::RebuildStrangButtons()
{
    if (!m_scheme) return;
    m_grid.SetFrame(frameRect());
    const int strangs = m_scheme->GetStrangCount();
    m_grid.RebuildStrangButtons(strangs, controlRect(IDC_STRANG_NAME));
    const auto& buttons = m_grid.GetStrangButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        const CGeneratorGrid::tStrangButton& place = buttons[i];
        // An id of 0 marks a place without a button.
        if (!place.Id) continue;
        CSgSymbolButton* button = buttonOfId(place.Id);
        const CRect rect = toRect(place.Rect);
        if (!button) {
            auto made = std::make_unique<CSgSymbolButton>();
            if (!made->Create(u"", WS_CHILD | BS_PUSHBUTTON, rect, this, static_cast<UINT>(place.Id))) continue;
            made->SetFont(&m_buttonFont);
            made->SetDrawRoundCorners(FALSE);
            made->SetActAsSwitch(TRUE, FALSE);
            button = made.get();
            m_buttons[place.Id] = std::move(made);
        }
        // A button outside the visible range is hidden and kept, so scrolling back needs no new
        // window.
        if (!place.Shown) {
            button->ShowWindow(SW_HIDE);
            continue;
        }
        button->MoveWindow(&rect, TRUE);
        button->SetSwitchOn(place.On);
        button->ShowWindow(SW_SHOW);
        CString caption;
        // Captions count from 1 while strangs count from 0, so strang 0 is shown as "1".
        caption.Format("%i", static_cast<int>(i) + 1);
        button->SetWindowText(caption);
        button->Invalidate();
        setButtonTooltip(*button, GetStrangTooltip(*m_scheme, static_cast<int>(i)));
    }
    // The two buttons have a window after the first data exchange. Both are attached in the same
    // call, so testing one is enough.
    if (m_newStrangLeft.GetSafeHwnd()) {
        const CRect left = toRect(m_grid.GetNewStrangLeftRect());
        const CRect right = toRect(m_grid.GetNewStrangRightRect());
        m_newStrangLeft.MoveWindow(&left, TRUE);
        m_newStrangRight.MoveWindow(&right, TRUE);
    }
}

void CDlgSchemeGenerator::SelectStrang(int strang)
{
    if (!m_scheme || !m_scheme->IsValidStrang(strang)) return;
    // The order matters: the old button is switched off and the centre column cleared while the
    // grid still names the old strang. After SelectStrang both lookups would give the new one.
    // ResetHScroll then refreshes the cells.
    if (CSgSymbolButton* old = GetStrangButton(GetSelectedStrang())) old->SetSwitchOn(FALSE);
    ClearColumn(m_grid.GetCentreColumn());
    m_grid.SelectStrang(strang, m_scheme->GetStrangCount());
    if (CSgSymbolButton* now = GetStrangButton(strang)) now->SetSwitchOn(TRUE);
    ResetHScroll();
}

void CDlgSchemeGenerator::RebuildGrid()
{
    if (!m_scheme) return;
    m_slidesFolder = TvkAppDbx::Get(6) + "Symbol Toolbars/" + m_scheme->GetTradeName() + "/Slides/";
    m_grid.SetFrame(frameRect());
    // The first call finds an empty grid and has to lay it out, because the row count and the
    // cells are used below.
    if (m_grid.GetLaidOutRows() == 0) LayoutRow(0);
    CWnd* edit = GetDlgItem(IDC_STRANG_NAME);
    if (m_scheme->GetStrangCount() == 0) {
        // Without strangs nothing is selected, so the name field, both scroll bars and the rows
        // are switched off here. RefreshGrid could not do this, since it returns at once for an
        // invalid strang.
        m_grid.SetSelectedStrang(-1);
        if (edit) {
            edit->SetWindowText(u"");
            edit->EnableWindow(FALSE);
        }
        if (CWnd* bar = GetDlgItem(IDC_HSCROLL)) bar->EnableWindow(FALSE);
        if (CWnd* bar = GetDlgItem(IDC_VSCROLL)) bar->EnableWindow(FALSE);
        for (int r = 0; r < GetRowCount(); ++r) {
            ShowRow(r, FALSE);
            EnableRow(r, FALSE);
        }
        ClearColumn(m_grid.GetCentreColumn());
        RebuildStrangButtons();
        return;
    }
    // The stored index may no longer fit, for example after strangs were removed. Strang 0 takes
    // its place then.
    const int wanted = m_scheme->Settings.ActualStrangInd;
    m_grid.SetSelectedStrang(m_scheme->IsValidStrang(wanted) ? wanted : 0);
    // Fills the cells for the strang just selected. The strang buttons follow, because their
    // switch state depends on that selection too.
    ResetHScroll();
    RebuildStrangButtons();
    UpdateVScrollBar();
}

// --- cell content ---------------------------------------------------------------------------------------

void CDlgSchemeGenerator::setButtonTooltip(CWnd& button, const CString& text)
{
    SetTooltip(button.GetDlgCtrlID(), text);
}

// Finds the slide picture of a block and remembers the path. The default is the block name with
// ".sld" in the slides folder, and the symbol's "SlideName" replaces the file name when it is set.
// An empty result means that no picture exists. It is not remembered, so a file added later is
// still found.
CString CDlgSchemeGenerator::GetSlideFile(const CString& blockName)
{
    const auto cached = m_slideCache.find(blockName);
    if (cached != m_slideCache.end()) return cached->second;
    if (!isPlainFileName(blockName)) return CString();
    CFilePath path(m_slidesFolder + blockName + ".sld");
    if (const CNode* node = CSymbolFileManager::GetInstance()->LookupSymbol(blockName)) {
        const CString slideName = node->GetStrValue(CString("SlideName"));
        if (!slideName.IsEmpty()) {
            // This name comes from the symbol's data and not from the caller, so it is checked in
            // the same way before it enters the path.
            if (!isPlainFileName(slideName)) return CString();
            path.SetShortFileName(slideName);
        }
    }
    if (!QFileInfo(path.GetPath().ToQString()).isFile()) return CString();
    m_slideCache[blockName] = path.GetPath();
    return path.GetPath();
}

// Chooses picture, caption, colour and tooltip of one cell. It expects a button already reset by
// ClearRow and ShowRow, because it sets just what differs from an empty cell.
void CDlgSchemeGenerator::fillSymbolCell(CSgSymbolButton& button, SG::tSymbol& symbol, const SG::tSymbolPos& pos)
{
    CString slide = GetSlideFile(symbol.BlockName);
    CString tooltip = GetDisplayName(symbol.BlockName);
    if (symbol.Type == SG::eSymRadiator) {
        // The hits come from painting the row, so PaintRow must have run for it. A branch that
        // exists but has no length marks a radiator whose connection type does not fit, and the
        // cell gets a warning colour in place of the data.
        const tGeneratorSymbolHit* hit = m_hits.Find(pos.Storey, pos.Strang, pos.Side, pos.Key);
        if (hit && !hit->Branch.IsEmpty() && hit->Branch.IsZeroLength()) {
            button.SetWindowText(u"");
            button.SetColor(0, WrongConnectionColour);
            tooltip = TranslateModuleText(CString("Falscher Anbindetyp"));
        } else {
            button.SetWindowText(FormatRadiatorButtonText(symbol.GetRadiatorData()));
            // A radiator shows its data as text, so the picture is dropped.
            slide.Empty();
            tooltip = FormatRadiatorTooltip(symbol.GetRadiatorData());
        }
    } else if (symbol.Type == SG::eSymFHManifold && symbol.Pin >= 1) {
        if (auto* heating = dynamic_cast<CZeqNetHeating*>(CJozUiModule::GetImplPtr()->GetZeqModule(SG::eNetHeating)))
            heating->GetElementCaption(symbol.Pin, tooltip);
    } else if (symbol.ConsumUnitId > 0) {
        button.SetColor(0, GetUsageUnitColour(symbol));
        const int unit = m_scheme->FindUsageUnit(symbol.ConsumUnitId);
        // A symbol can name a unit that is missing from the list, so the index is checked at both
        // ends. The tooltip then keeps the plain display name.
        if (unit >= 0 && unit < m_scheme->UsageUnits.GetSize() && !m_scheme->UsageUnits[unit].Name.IsEmpty())
            tooltip += CString(", ") + m_scheme->UsageUnits[unit].Name;
    }
    // The gas consumer-armature note needs the drawing's armature test; it
    // joins the tooltip with the drawing layer.
    button.SetSlideFile(slide);
    setButtonTooltip(button, tooltip);
}

// Rebuilds the visible content in a fixed order: rows are shown, enabled and emptied, each row is
// painted and then filled, and the vent row and strang column follow. The strang column comes last
// because ClearRow has removed its pipes.
void CDlgSchemeGenerator::RefreshGrid()
{
    if (!m_scheme || !m_scheme->IsValidStrang(GetSelectedStrang())) return;
    const int strang = GetSelectedStrang();
    const int storeys = m_scheme->GetStoreyCount();
    const int offset = m_grid.GetStoreyOffset();
    const int rows = GetRowCount();
    for (int r = 0; r < rows; ++r) {
        // With three storeys and offset 0 the rows 0 to 3 are shown and 0 to 2 are enabled. Row 3
        // is the vent row above the top storey.
        ShowRow(r, r <= storeys - offset);
        EnableRow(r, r < storeys - offset);
        ClearRow(r);
    }
    // Set before the rows are painted and filled, so both members match the scheme's present net
    // type.
    m_currentMedium = GetNetMedium(m_scheme->NetType);
    m_currentColour = GetMediumColour(m_currentMedium, m_waterHeaterMode);

    for (int r = 0; r < rows; ++r) {
        // Painted before the cells are filled, since fillSymbolCell looks up the hits that this
        // call records.
        PaintRow(r);
        const int s = offset + r;
        // Tested after painting, so the vent row is still painted before the loop ends.
        if (!m_scheme->IsValidStorey(s)) break;
        SG::tStorey& storey = m_scheme->GetStorey(s);
        if (strang >= storey.Strangs.GetSize() || !IsRowValid(r)) continue;
        for (int side = 0; side < 2; ++side) {
            SG::tStrangSide& symbols = storey.Strangs[strang].GetSide(side);
            for (INT_PTR i = 0; i < symbols.Symbols.GetSize(); ++i) {
                SG::tSymbol& symbol = symbols.Symbols[i];
                const SG::tSymbolPos pos(s, strang, SG::ESide(side), symbol.Key);
                const int column = GetColumnOfPos(pos);
                // Symbols scrolled out to either side fall on a column outside the grid and are
                // skipped.
                if (column < 0 || column >= m_grid.GetColumnCount() || !symbol.IsValid()) continue;
                if (CSgSymbolButton* button = GetButton(r, column)) fillSymbolCell(*button, symbol, pos);
            }
        }
    }

    const int ventRow = storeys - offset;
    if (ventRow >= 0 && ventRow < rows) {
        ShowRow(ventRow, TRUE);
        EnableRow(ventRow, FALSE);
    }
    UpdateStrangColumn();

    if (CWnd* edit = GetDlgItem(IDC_STRANG_NAME)) {
        edit->EnableWindow(TRUE);
        edit->SetWindowText(m_scheme->GetStrangData(strang).Name);
        // The field is placed under the strang column while the grid is not scrolled sideways. For
        // a centre cell from 200 to 240 and a field 100 wide, the left edge is 220 - 50 = 170.
        if (m_grid.GetHorizontalPos() == 0)
            if (const CGeneratorGrid::tCell* centre = m_grid.GetCell(0, m_grid.GetCentreColumn())) {
                const tGridRect now = controlRect(IDC_STRANG_NAME);
                const tGridRect bar = controlRect(IDC_HSCROLL);
                const int width = now.Width();
                const int left = (centre->Rect.left + centre->Rect.right) / 2 - width / 2;
                edit->MoveWindow(left, bar.bottom + 3, width, now.Height(), TRUE);
            }
    }
    // Kept in the scheme, so the next RebuildGrid selects the same strang again.
    m_scheme->Settings.ActualStrangInd = strang;
}

void CDlgSchemeGenerator::UpdateStrangColumn()
{
    if (!m_scheme) return;
    const int centre = m_grid.GetCentreColumn();
    const int strang = GetSelectedStrang();
    if (centre < 0 || centre >= m_grid.GetColumnCount() || !m_scheme->IsValidStrang(strang)) return;
    // The colours belong to the whole strang, so they are collected once and used for each
    // storey's cell.
    std::vector<COLORREF> colours;
    for (int medium : GetStrangMedia(*m_scheme, strang)) colours.push_back(GetMediumColour(medium, m_waterHeaterMode));

    const int storeys = m_scheme->GetStoreyCount();
    const int offset = m_grid.GetStoreyOffset();
    for (int r = 0; r < GetRowCount(); ++r) {
        const int s = offset + r;
        if (s >= storeys) break;
        SG::tStorey& storey = m_scheme->GetStorey(s);
        CSgSymbolButton* cell = GetButton(r, centre);
        if (!cell || strang >= storey.Strangs.GetSize()) continue;
        const SG::tSection& section = storey.Strangs[strang].Section;
        // A section with a length shows its caption in the text font. Without one the cell shows
        // the coloured pipes, and the button font is put back because the same button may have
        // held a caption before.
        if (section.Length > 0) {
            cell->SetWindowText(FormatSectionCaption(section));
            cell->SetFont(&m_textFont);
        } else {
            cell->SetWindowText(u"");
            cell->SetFont(&m_buttonFont);
            cell->SetPipeColours(colours);
        }
        cell->SetDragGroup(1);
        cell->SetPipeFlag(TRUE);
        cell->Invalidate();
    }

    const SG::tStrangData& data = m_scheme->GetStrangData(strang);
    // The cell above the top storey shows the vent's picture, or the strang's number when no vent
    // block is set. Text and slide are set in both branches, so the one from the previous strang
    // does not remain.
    if (CSgSymbolButton* vent = GetButton(storeys - offset, centre)) {
        vent->SetPipeColours({});
        vent->SetPipeFlag(TRUE);
        // A strang cell dropped here makes the storey above the top one.
        vent->SetDragGroup(1);
        if (data.TW.VentBlockName.IsEmpty()) {
            vent->SetSlideFile(CString());
            CString number;
            number.Format("%i", strang + 1);
            vent->SetWindowText(number);
        } else {
            vent->SetWindowText(u"");
            vent->SetSlideFile(GetSlideFile(data.TW.VentBlockName));
        }
        setButtonTooltip(*vent, GetDisplayName(data.TW.VentBlockName));
    }

    // The valve belongs in the lowest storey, which is in row 0 only while the view is not
    // scrolled up.
    if (m_scheme->NetType == SG::eNetHeating && offset == 0 && storeys > 0)
        if (CSgSymbolButton* bottom = GetButton(0, centre)) {
            const CString valve = data.HZ.ValveType > 0 ? GetStrangValveSlide(data.HZ.ValveType) : CString();
            if (!valve.IsEmpty()) {
                bottom->SetWindowText(u"");
                bottom->SetPipeColours({});
                bottom->SetSlideFile(m_slidesFolder + valve + ".sld");
            } else if (data.HZ.ValveType > 0) {
                bottom->SetWindowText(u"");
                bottom->SetPipeColours({});
            }
            setButtonTooltip(*bottom, GetStrangTooltip(*m_scheme, strang));
        }
}

// --- edits and drawing -----------------------------------------------------------------------------------------

void CDlgSchemeGenerator::MarkModified()
{
    if (m_scheme) m_scheme->SetModified(1);
}

BOOL CDlgSchemeGenerator::DrawScheme()
{
    if (!m_scheme) return FALSE;
    // Takes over a strang name still being typed, because drawing can start without the name field
    // losing the focus.
    UpdateData(TRUE);
    // The meters are put in order before the drawing reads the scheme.
    CJozUiModule::GetImplPtr()->FixMeterOrder(m_scheme);
    // For heating the label switch comes from the scheme's settings. The other nets take it from
    // the beta code.
    SG::tSchemeDrawParams params(0);
    params.LabelSymbols = m_scheme->NetType == SG::eNetHeating ? m_scheme->Settings.DrawSymbolLabels
                                                                 : BetaCode::Check(CString("LabelSymbols"));
    params.GeneratorRun = 0;
    CSgDrawing* drawing = m_scheme->GetDrawing();
    // A scheme without a drawing object ends quietly. The error display is kept for a drawing that
    // ran and failed.
    if (!drawing) return FALSE;
    if (drawing->Draw(params)) return TRUE;
    ShowDrawError();
    return FALSE;
}

void CDlgSchemeGenerator::ShowPosition(const SG::tSymbolPos& pos, int ms)
{
    if (!m_scheme || !m_scheme->IsValidStrang(pos.Strang)) return;
    // The strang is selected first, because the grid holds cells for the selected strang alone and
    // could not name the right one otherwise.
    if (pos.Strang != GetSelectedStrang()) SelectStrang(pos.Strang);
    bool strangChanged = false;
    const CGeneratorGrid::tCell* cell = m_grid.GetCellToMark(pos, m_scheme->GetStrangCount(), strangChanged);
    if (CSgSymbolButton* button = cell ? buttonOfId(cell->Id) : nullptr) button->WaitForModalDialog(ms);
}

// --- painting ------------------------------------------------------------------------------------------------

void CDlgSchemeGenerator::PaintRow(int row)
{
    // A device context needs a window, and rows can be asked for before it exists or after it is
    // gone.
    if (!GetSafeHwnd()) return;
    CClientDC dc(this);
    PaintRow(row, dc);
}

void CDlgSchemeGenerator::PaintRow(int row, CDC& dc)
{
    if (!m_scheme) return;
    // Gathers what the painter needs for one row. `m_hits` is passed alongside and is filled
    // during painting, for fillSymbolCell to read.
    tRowPaintContext context;
    context.Scheme = m_scheme;
    context.Grid = &m_grid;
    context.NameEdit = controlRect(IDC_STRANG_NAME);
    context.TextFont = &m_textFont;
    context.WaterHeaterMode = m_waterHeaterMode;
    try {
        PaintGeneratorRow(dc, row, context, m_hits);
    } catch (const CException& e) {
        // Ends this row only.
        ReportExceptionError(e, reportPath(), __LINE__);
    }
}

void CDlgSchemeGenerator::OnPaint()
{
    // Made even when there are no rows: it marks the window's invalid area as painted, and without
    // it Windows would keep sending paint messages.
    CPaintDC dc(this);
    for (int r = 0; r < GetRowCount(); ++r) PaintRow(r, dc);
}

void CDlgSchemeGenerator::OnSize(UINT nType, int cx, int cy)
{
    CModelessDialog::OnSize(nType, cx, cy);
    if (!m_initialised || !m_palette) return;
    // Remembered before the layout, which may change the row count. The same value then decides
    // both SetRedraw calls, so redrawing cannot stay switched off.
    const bool rows = GetRowCount() > 0;
    if (rows) SetRedraw(FALSE);
    PlacePalette();
    // The grid is laid out before the bars are updated, since their ranges depend on how many rows
    // and columns now fit.
    LayoutRow(0);
    UpdateHScrollBar();
    UpdateVScrollBar();
    RefreshGrid();
    RebuildStrangButtons();
    if (rows) {
        SetRedraw(TRUE);
        // Drawing suppressed in the meantime is not made up for by itself, so the whole window is
        // invalidated once.
        Invalidate();
    }
}
