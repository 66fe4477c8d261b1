/*
 * Draws, filters, scrolls and saves the lines of the check log, which live in m_lines. Text
 * arrives by message or direct call; m_lines decides whether it is taken, and UpdateScrollRange
 * then moves the view to the end. BeginCheck and EndCheck enclose one check run and report the
 * error and warning counts that m_lines gathers between them. Vertical positions count rows and
 * become pixels only through m_nRowHeight, which the first painting measures. DrawLines and
 * OnLButtonDown walk the lines with the same arithmetic, so what is clicked is what was drawn.
 */
#include "workbench/CProtokollView.h"

#include "workbench/CheckLogHighlight.h"
#include "workbench/ScrollBars.h"
#include "workbench/CWorkbenchFrame.h"
#include "workbench/WorkbenchText.h"

#include "platform/basekit/tvkStrUtil.h"
#include "platform/mfc/win/AfxIds.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CFileDialog.h"
#include "platform/mfc/win/CMenu.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/SysColors.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/KivNavigation.h"

#include <QWidget>

#include <algorithm>

IMPLEMENT_DYNCREATE(CProtokollView, CWnd)

BEGIN_MESSAGE_MAP(CProtokollView, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEACTIVATE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_CLEAR, OnClear)
    ON_COMMAND(ID_SAVE_AS, OnSaveAs)
    ON_COMMAND_RANGE(IDC_FILTER_ERRORS, IDC_FILTER_HINTS, OnFilter)
    ON_MESSAGE(WM_KIV_OUTPUT_ADD_TEXT, OnAddText)
    ON_MESSAGE(WM_KIV_OUTPUT_ADD_ENTRY, OnAddEntry)
    ON_MESSAGE(WM_KIV_OUTPUT_SET_MODE, OnSetMode)
END_MESSAGE_MAP()

namespace {
bool g_errorSound = false;
// The horizontal range is fixed and does not follow the length of the lines; one unit is one
// character.
constexpr int kHRange = 128;

void registerContextMenu()
{
    if (AfxFindMenuTemplate(CProtokollView::IDM_CONTEXT)) return;
    CMenuTemplate popup;
    popup.Command(WbTranslate(CString("Löschen")), CProtokollView::ID_CLEAR)
        .Command(WbTranslate(CString("Protokoll speichern &unter...")), CProtokollView::ID_SAVE_AS);
    CMenuTemplate menu;
    menu.Popup(CString("AVMenu"), popup);
    AfxRegisterMenuTemplate(AfxGetInstanceHandle(), CProtokollView::IDM_CONTEXT, menu);
}
} // namespace

void CProtokollView::SetErrorSound(bool on) { g_errorSound = on; }
bool CProtokollView::IsErrorSoundOn() { return g_errorSound; }

CProtokollView::CProtokollView() = default;
CProtokollView::~CProtokollView() = default;

// The window owns its object, so a view must be made with new and never be deleted by its holder.
void CProtokollView::PostNcDestroy() { delete this; }

int CProtokollView::barHeight() const { return OutputScrollBarExtent(); }
int CProtokollView::barWidth() const { return OutputScrollBarExtent(); }

CScrollBar* CProtokollView::GetScrollBarCtrl(int nBar) const
{
    return const_cast<CScrollBar*>(nBar == SB_VERT ? &m_wndVScroll : &m_wndHScroll);
}

int CProtokollView::GetVerticalPosition() const
{
    return m_wndVScroll.m_hWnd ? m_wndVScroll.GetScrollPos() : 0;
}

int CProtokollView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) < 0) return -1;
    const CRect none(0, 0, 0, 0);
    if (!m_wndVScroll.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, none, this, AFX_IDW_VSCROLL_FIRST)) return -1;
    if (!m_wndHScroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, none, this, AFX_IDW_HSCROLL_FIRST)) return -1;
    struct Box {
        CButton* button;
        const char* label;
        const char* tip;
        UINT id;
    };
    const Box boxes[] = {{&m_wndErrors, "@Checkbox Fehler@F", "Fehler anzeigen", IDC_FILTER_ERRORS},
                         {&m_wndWarnings, "@Checkbox Warnungen@W", "Warnungen anzeigen", IDC_FILTER_WARNINGS},
                         {&m_wndHints, "@Checkbox Hinweise@H", "Hinweise anzeigen", IDC_FILTER_HINTS}};
    LOGFONT lf;
    CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))->GetLogFont(&lf);
    // A negative height asks for the character height without internal leading. The font must
    // exist before the buttons take it, and DrawLines uses the same one.
    lf.lfHeight = -13;
    m_font.CreateFontIndirect(&lf);
    for (const Box& box : boxes) {
        if (!box.button->Create(WbTranslate(box.label).GetString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, none, this,
                                box.id))
            return -1;
        box.button->SetCheck(BST_CHECKED);
        box.button->SetFont(&m_font);
        if (QWidget* w = box.button->GetQWidget()) w->setToolTip(WbTranslate(box.tip).ToQString());
    }
    SetOutputScrollInfo(m_wndVScroll, kHRange, 8, 0, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL);
    SetOutputScrollInfo(m_wndHScroll, kHRange, 8, 0, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL);
    return 0;
}

void CProtokollView::OnSize(UINT, int cx, int cy)
{
    if (cx <= 0 || cy <= 0) return;
    const int vw = barWidth();
    const int hh = barHeight();
    // The bottom strip holds three boxes 35 wide, then the horizontal bar. With cx = 400 and bars
    // of 17 it gets 400 - 17 - 105 = 278; in a window narrower than 122 the max gives 0. The
    // corner of vw by hh stays free, and DrawLines fills it.
    m_wndErrors.MoveWindow(0, cy - hh, 35, hh);
    m_wndWarnings.MoveWindow(35, cy - hh, 35, hh);
    m_wndHints.MoveWindow(70, cy - hh, 35, hh);
    m_wndHScroll.MoveWindow(105, cy - hh, std::max(0, cx - vw - 105), hh);
    m_wndVScroll.MoveWindow(cx - vw, 0, vw, std::max(0, cy - hh));
    UpdateScrollRange();
}

void CProtokollView::repaintLines()
{
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    client.bottom = std::max(client.top, client.bottom - barHeight());
    InvalidateRect(&client, FALSE);
}

void CProtokollView::UpdateScrollRange()
{
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    // With a client height of 217, a bar of 17 and rows of 20, 10 rows fit; 35 shown rows then
    // give a range of 25. Before the first painting the row height may still be unset, and max(1,
    // ...) keeps the division valid.
    const int visible = std::max(0, client.Height() - barHeight()) / std::max(1, m_nRowHeight);
    const int range = std::max(0, m_lines.ShownRows() - visible);
    if (m_wndVScroll.m_hWnd) {
        m_wndVScroll.SetScrollRange(0, range, FALSE);
        // Every call jumps to the end so that the newest lines are in view; a caller that wants
        // another position sets it afterwards, as EndCheck does.
        m_wndVScroll.SetScrollPos(range);
    }
    repaintLines();
}

CAusgabePageHelper* CProtokollView::addTextLine(const CString& text)
{
    CAusgabePageHelper* line = m_lines.AddText(text);
    if (line) UpdateScrollRange();
    return line;
}

BOOL CProtokollView::AddTextLine(const CString& text) { return addTextLine(text) != nullptr; }

void CProtokollView::AddEntry(CAusgabePageHelper* entry)
{
    // The entry belongs to the log from here on: the unique_ptr frees it if it is refused, so the
    // sender must not touch it again.
    if (!m_lines.AddEntry(std::unique_ptr<CAusgabePageHelper>(entry))) return;
    repaintLines();
}

void CProtokollView::BeginCheck(LPCTSTR text)
{
    // A new check: its lines are compared only with each other.
    m_lines.StartCheck();
    addTextLine(text ? CString(text) : WbTranslate(CString("Projekt wird geprüft...")));
    // Reset after the opening line, so the counts that EndCheck reports start from zero with the
    // messages that follow.
    m_lines.ResetCounts();
}

void CProtokollView::EndCheck(LPCTSTR text)
{
    CString result;
    if (text) {
        result = CString(text);
    } else {
        // The default text loses its leading dots: "...Prüfung beendet" becomes "Prüfung beendet".
        // A text passed in is used as it is.
        QString words = WbTranslate(CString("...Prüfung beendet")).ToQString();
        while (words.startsWith(u'.')) words.remove(0, 1);
        result = CString(words);
    }
    const UINT errors = m_lines.m_nErrors;
    const UINT warnings = m_lines.m_nWarnings;
    if (errors || warnings) {
        // With 2 errors and 1 warning the line ends in ", 2 Fehler und 1 Warnungen." once the
        // parentheses are gone; with neither, no counts are added.
        QString format = WbTranslate(CString(", (%d) Fehler und (%d) Warnungen")).ToQString() + u'.';
        format.remove(u'(').remove(u')');
        result += CString::Formatted(CString(format), static_cast<int>(errors), static_cast<int>(warnings));
        if (g_errorSound) MessageBeep(MB_ICONASTERISK);
    }
    if (CAusgabePageHelper* line = addTextLine(result)) m_lines.SetKind(*line, CAusgabePageHelper::KIND_SUMMARY);
    m_lines.ResetCounts();
    // The compared prefix is 19 characters long with its blank. A result that begins so shows the
    // log from its top, undoing the jump to the end made by addTextLine.
    if (result.Left(19) == CString("Rohrnetzberechnung ") && m_wndVScroll.m_hWnd) {
        m_wndVScroll.SetScrollPos(0);
        repaintLines();
    }
}

void CProtokollView::ClearLines()
{
    m_lines.Clear();
    UpdateScrollRange();
    if (m_hWnd) Invalidate(FALSE);
}

std::vector<CString> CProtokollView::ShownTexts() const
{
    std::vector<CString> texts;
    // Hidden kinds are left out, and SaveAs builds the file from this list, so the file holds what
    // the filters let through.
    for (int i = 0; i < m_lines.Count(); ++i)
        if (m_lines.IsShown(m_lines.Line(i))) texts.push_back(m_lines.Line(i).m_strText);
    return texts;
}

BOOL CProtokollView::SaveAs()
{
    CString filter = WbTranslate(CString("Textdatei (*.txt)")) + CString("|*.txt|") + WbTranslate(CString("Alle Dateien (*.*)")) +
                     CString("|*.*||");
    CFileDialog dlg(FALSE, u"txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                    filter.GetString(), this);
    // The dialog keeps only a pointer to the title, so the string has to live until DoModal
    // returns.
    const CString title = WbTranslate(CString("Speichern unter"));
    dlg.m_ofn.lpstrTitle = title.GetString();
    if (dlg.DoModal() != IDOK) return FALSE;
    CStringList list;
    for (const CString& text : ShownTexts()) list.AddTail(text);
    const CString path = dlg.GetPathName();
    CString error;
    if (tvkStrUtil::writeStringlistToFile(list, path, 65001, &error)) return TRUE;
    CString message = WbTranslate(CString("Die Datei %s konnte nicht gespeichert werden."));
    message.Replace(CString("%s"), path);
    if (!error.IsEmpty()) message += CString("\n") + error;
    AfxMessageBox(message, MB_OK | MB_ICONERROR);
    return FALSE;
}

void CProtokollView::OnFilter(UINT nID)
{
    CButton* box = nID == IDC_FILTER_ERRORS ? &m_wndErrors : nID == IDC_FILTER_WARNINGS ? &m_wndWarnings : &m_wndHints;
    // A BS_CHECKBOX button does not toggle by itself, so its state is inverted here. The id's
    // distance from IDC_FILTER_ERRORS is the kind passed on: 0 for errors.
    const bool checked = box->GetCheck() != BST_CHECKED;
    box->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
    m_lines.SetShown(static_cast<int>(nID - IDC_FILTER_ERRORS), checked);
    UpdateScrollRange();
    Invalidate(FALSE);
}

LRESULT CProtokollView::OnAddText(WPARAM wParam, LPARAM lParam)
{
    if (lParam && m_lines.AddKindText(CString(reinterpret_cast<LPCTSTR>(lParam)), wParam)) UpdateScrollRange();
    return 0;
}

LRESULT CProtokollView::OnAddEntry(WPARAM, LPARAM lParam)
{
    if (lParam) AddEntry(reinterpret_cast<CAusgabePageHelper*>(lParam));
    return 0;
}

LRESULT CProtokollView::OnSetMode(WPARAM wParam, LPARAM)
{
    m_nModeLow = LOWORD(wParam);
    m_nModeHigh = HIWORD(wParam);
    return 0;
}

// --- scrolling ----------------------------------------------------------------------------------------------

void CProtokollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    const int pos = ScrolledPosition(m_wndHScroll, nSBCode, nPos, m_nHOffset);
    if (pos == m_nHOffset) return;
    // The offset is kept in a member and in the bar, and painting reads the member; both must
    // change together. The vertical position lives in the bar alone.
    m_nHOffset = pos;
    m_wndHScroll.SetScrollPos(pos);
    repaintLines();
}

void CProtokollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    const int current = GetVerticalPosition();
    const int pos = ScrolledPosition(m_wndVScroll, nSBCode, nPos, current);
    if (pos == current) return;
    m_wndVScroll.SetScrollPos(pos);
    repaintLines();
}

BOOL CProtokollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint)
{
    // A wheel notch is 120: turning up by one gives -360 / 120 = -3 rows, turning down gives 3. A
    // smaller delta such as 30 gives -90 / 120, which is cut to 0.
    const int step = -zDelta * 3 / 120;
    CScrollBar& bar = (nFlags & MK_CONTROL) ? m_wndHScroll : m_wndVScroll;
    int lo = 0, hi = 0;
    bar.GetScrollRange(&lo, &hi);
    const int current = (nFlags & MK_CONTROL) ? m_nHOffset : GetVerticalPosition();
    const int pos = std::clamp(current + step, lo, std::max(lo, hi));
    if (nFlags & MK_CONTROL) m_nHOffset = pos;
    bar.SetScrollPos(pos);
    repaintLines();
    return TRUE;
}

// --- mouse ---------------------------------------------------------------------------------------------------

void CProtokollView::OnMouseMove(UINT, CPoint)
{
    // Leave tracking ends once WM_MOUSELEAVE has been sent, so it is requested at each entry;
    // OnMouseLeave clears the flag for the next one. The repaint is needed because the highlight
    // is drawn with this flag.
    if (!m_bMouseInside) {
        m_bMouseInside = true;
        repaintLines();
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        TrackMouseEvent(&track);
    }
    Default();
}

void CProtokollView::OnMouseLeave()
{
    m_bMouseInside = false;
    repaintLines();
}

void CProtokollView::OnLButtonDown(UINT, CPoint point)
{
    // The module view must give up its data first; a refusal ignores the click.
    if (CWorkbenchFrame* frame = CWorkbenchFrame::Get())
        if (!frame->CommitModuleView(TRUE)) return;
    CRect client;
    GetClientRect(&client);
    // Must follow the same arithmetic as DrawLines, or clicks select the wrong line. At position 3
    // with rows of 20 the walk starts at -60, and after three one-row lines the fourth spans 0 to
    // 20.
    int top = client.top - GetVerticalPosition() * m_nRowHeight;
    bool changed = false;
    CAusgabePageHelper* jump = nullptr;
    for (int i = 0; i < m_lines.Count(); ++i) {
        CAusgabePageHelper& line = m_lines.Line(i);
        if (!m_lines.IsShown(line)) continue;
        const int bottom = top + line.m_nRowCount * m_nRowHeight;
        const bool hit = top < point.y && point.y < bottom;
        if (line.m_bSelected != hit) changed = true;
        line.m_bSelected = hit;
        if (hit && line.m_nModulId != 0) jump = &line;
        top = bottom;
    }
    if (changed) repaintLines();
    // The jump may rebuild the module area; the log is done with its lines first.
    if (jump) kivSelectProElement(*jump);
}

void CProtokollView::OnContextMenu(CWnd*, CPoint point)
{
    registerContextMenu();
    CMenu menu;
    if (!menu.LoadMenu(IDM_CONTEXT)) return;
    // Both the message and the menu use screen coordinates, so the point is passed unchanged; the
    // chosen command comes back to this window's OnClear or OnSaveAs.
    if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

// --- painting ----------------------------------------------------------------------------------------------------

CString CProtokollView::ExpandTabs(const CString& text, int maxLength)
{
    const QString in = text.ToQString();
    if (!in.contains(u'\t')) return text; // only an expansion is bounded
    QString out;
    for (QChar c : in) {
        if (out.size() >= maxLength) break;
        // A tab gives at least one blank and fills up to the next multiple of 4: "ab\tc" becomes
        // "ab", two blanks and "c", and a tab at length 4 gives four blanks. maxLength can cut
        // this short.
        if (c == u'\t') {
            do out += u' ';
            while (out.size() % 4 != 0 && out.size() < maxLength);
        } else {
            out += c;
        }
    }
    return CString(out.left(maxLength));
}

void CProtokollView::measure(CDC& dc)
{
    if (m_nRowHeight >= 2) return;
    const CSize k = dc.GetTextExtent(CString("K"));
    m_nRowHeight = std::max(2, static_cast<int>(k.cy));
    m_nCharWidth = std::max(1, static_cast<int>(k.cx));
}

void CProtokollView::DrawLines(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    CFont* oldFont = dc.SelectObject(&m_font);
    const bool hadRows = m_nRowHeight >= 2;
    measure(dc);
    // At the first painting the range was computed with an unmeasured row height and is redone.
    // This moves the scroll position, so y may be computed only afterwards.
    if (!hadRows) UpdateScrollRange();
    const int hh = barHeight();
    const int limit = client.bottom - hh;
    int y = client.top - GetVerticalPosition() * m_nRowHeight;
    for (int i = 0; i < m_lines.Count() && y <= limit; ++i) {
        const CAusgabePageHelper& line = m_lines.Line(i);
        if (!m_lines.IsShown(line)) continue;
        const int height = line.m_nRowCount * m_nRowHeight;
        // Lines fully above the window are not drawn, but their height must still move y.
        if (y + height < 0) {
            y += height;
            continue;
        }
        if (line.m_bSelected) {
            dc.SetBkMode(TRANSPARENT);
            DrawCheckLogHighlight(dc, client.left, client.right, y, height + 2, m_bMouseInside);
        }
        dc.SetBkMode(TRANSPARENT);
        const QStringList rows = ExpandTabs(line.m_strText, MaxExpandedLength).ToQString().split(u'\n');
        for (qsizetype r = 0; r < rows.size(); ++r) {
            // Continuation rows are indented by four blanks. The indent is added before the cut,
            // so it scrolls with the text: an offset of 2 leaves two of the blanks.
            const QString row = r == 0 ? rows[r] : QStringLiteral("    ") + rows[r];
            dc.TextOut(2, y, CString(row.mid(m_nHOffset)));
            y += m_nRowHeight;
        }
    }
    dc.SelectObject(oldFont);
    const int vw = barWidth();
    dc.FillSolidRect(client.right - vw, client.bottom - hh, vw, hh, GetSysColor(COLOR_BTNFACE));
}

void CProtokollView::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Drawing goes to an off-screen buffer that is copied to dc when mem is destroyed; declared
    // after dc, it is destroyed first.
    CMemDC mem(dc, this);
    DrawLines(mem.GetDC(), client);
}
