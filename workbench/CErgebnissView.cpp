/*
 * Draws text rows, a two-sided table or rendered pages into a buffered client area. The Show calls
 * and SetPrintEngine() set the content pointers, and DisplayMode() derives the mode from them
 * whenever it is asked. UpdateScrollBars() fits ranges and position to that mode, and Draw() reads
 * the position and the column fractions. The row height is known only once Draw() has measured it,
 * after which Draw() calls UpdateScrollBars() itself. A column drag moves an inverted strip and
 * changes the fractions only when it ends.
 */
#include "workbench/CErgebnissView.h"

#include "workbench/CProtokollView.h"
#include "workbench/ScrollBars.h"

#include "platform/mfc/win/AfxIds.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CWinApp.h"
#include "platform/mfc/win/Cursors.h"
#include "platform/mfc/win/SysColors.h"
#include "platform/projectcore/CAusgabePage.h"


#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CErgebnissView, CWnd)

BEGIN_MESSAGE_MAP(CErgebnissView, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_CLEAR, OnClear)
    ON_MESSAGE(WM_KIV_OUTPUT_ADD_TEXT, OnAddText)
    ON_MESSAGE(WM_KIV_OUTPUT_ADD_ENTRY, OnAddEntry)
    ON_MESSAGE(WM_KIV_OUTPUT_SET_MODE, OnSetMode)
END_MESSAGE_MAP()

namespace {
constexpr int kHRange = 128;
// Widest a page is drawn, in pixels; its height is then 900 * 297 / 210 = 1272.
constexpr int kPageMaxWidth = 900;

// The light colour of the bars' gradient, in which the separators are drawn.
COLORREF barGradientLight() { return RGB(196, 210, 230); }

// Copies the list for access by index. A null list gives an empty vector, which drawRows() turns
// into blank cells when a table has no right side.
std::vector<CString> toVector(const CStringList* list)
{
    std::vector<CString> out;
    if (!list) return out;
    out.reserve(static_cast<size_t>(list->GetCount()));
    POSITION pos = list->GetHeadPosition();
    while (pos) out.push_back(list->GetNext(pos));
    return out;
}

} // namespace

CErgebnissView::CErgebnissView() = default;
CErgebnissView::~CErgebnissView() = default;

// The window deletes its own object, so it must live on the heap and not be used after it is
// destroyed.
void CErgebnissView::PostNcDestroy() { delete this; }

int CErgebnissView::barWidth() const { return OutputScrollBarExtent(); }

// The horizontal bar takes room only while it shows; UpdateScrollBars() shows it for text rows and
// hides it for tables and pages.
int CErgebnissView::barHeight() const
{
    return m_wndHScroll.m_hWnd && m_wndHScroll.IsWindowVisible() ? OutputScrollBarExtent() : 0;
}

CScrollBar* CErgebnissView::GetScrollBarCtrl(int nBar) const
{
    return const_cast<CScrollBar*>(nBar == SB_VERT ? &m_wndVScroll : &m_wndHScroll);
}

// The order is the precedence: an engine covers lists that are still set, and text rows come
// before a table. A right list without a left one counts as empty. SetPrintEngine() changes the
// mode without repainting or updating the bars.
char CErgebnissView::DisplayMode() const
{
    if (m_pEngine) return 'p';
    if (m_pStrings) return 'l';
    if (m_pLeft) return 't';
    return 'e';
}

int CErgebnissView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) < 0) return -1;
    m_hSeparatorCursor = AfxLoadCursorResource(IDC_SEPARATOR_CURSOR);
    if (!m_hSeparatorCursor) m_hSeparatorCursor = AfxLoadStandardCursor(IDC_SIZEWE);
    const CRect none(0, 0, 0, 0);
    if (!m_wndVScroll.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, none, this, AFX_IDW_VSCROLL_FIRST)) return -1;
    // Created without WS_VISIBLE: it stays hidden until UpdateScrollBars() finds text rows to
    // show.
    if (!m_wndHScroll.Create(WS_CHILD | SBS_HORZ, none, this, AFX_IDW_HSCROLL_FIRST)) return -1;
    SetOutputScrollInfo(m_wndVScroll, kHRange, 8, 0, SIF_RANGE | SIF_PAGE | SIF_POS);
    SetOutputScrollInfo(m_wndHScroll, kHRange, 8, 0, SIF_RANGE | SIF_PAGE | SIF_POS);
    LOGFONT lf;
    CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))->GetLogFont(&lf);
    lf.lfHeight = -13;
    m_font.CreateFontIndirect(&lf);
    return 0;
}

// Each bar stops short of the other, which leaves the corner free. The lower limit of 0 keeps
// lengths from going negative in a very small window.
void CErgebnissView::layoutBars(int cx, int cy)
{
    const int vw = barWidth();
    const int hh = barHeight();
    if (m_wndHScroll.m_hWnd) m_wndHScroll.MoveWindow(0, cy - hh, std::max(0, cx - vw), hh);
    if (m_wndVScroll.m_hWnd) m_wndVScroll.MoveWindow(cx - vw, 0, vw, std::max(0, cy - hh));
}

void CErgebnissView::OnSize(UINT, int cx, int cy)
{
    // With no area there is nothing to lay out; the bars, the scroll position and the caller's
    // height keep their last values.
    if (cx <= 0 || cy <= 0) return;
    layoutBars(cx, cy);
    UpdateScrollBars();
    if (m_pLayout) m_pLayout->height = cy + 7;
}

void CErgebnissView::UpdateScrollBars()
{
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    const char mode = DisplayMode();
    if (m_wndHScroll.m_hWnd) m_wndHScroll.ShowWindow(mode == 'l' ? SW_SHOW : SW_HIDE);
    if (m_wndVScroll.m_hWnd) m_wndVScroll.ShowWindow(SW_SHOW);
    // Laid out again because showing the horizontal bar changes barHeight(), and the vertical bar
    // has to end above it.
    if (mode == 'l') layoutBars(client.Width(), client.Height());
    if (mode == 'p') {
        const int height = m_pEngine->GetPageHeight();
        // The position counts pixels in page mode and rows in the other modes.
        m_nVPos = std::clamp(m_nVPos, 0, std::max(0, height));
        SetOutputScrollInfo(m_wndVScroll, height, client.Height(), m_nVPos, SIF_RANGE | SIF_PAGE | SIF_POS);
        SetOutputScrollInfo(m_wndHScroll, 0, 0, 0, SIF_RANGE | SIF_POS);
        return;
    }
    // Until the first Draw() the height is still 1 and no row count can be worked out; Draw()
    // measures it and calls back here.
    if (m_nRowHeight < 2) return;
    const int hh = barHeight();
    const int visible = std::max(0, client.Height() - hh) / m_nRowHeight;
    int rows = 0;
    if (mode == 'l') rows = static_cast<int>(m_pStrings->GetCount());
    else if (mode == 't') rows = static_cast<int>(std::max(m_pLeft->GetCount(), m_pRight ? m_pRight->GetCount() : 0));
    // The number of rows that do not fit: 10 rows of 16 pixels in 100 pixels show 6, so the range
    // is 4. When all rows fit it is 0, and the clamp takes the position back to the top.
    const int range = std::max(0, rows - visible);
    m_nVPos = std::clamp(m_nVPos, 0, range);
    SetOutputScrollInfo(m_wndVScroll, range, 1, m_nVPos, SIF_RANGE | SIF_PAGE | SIF_POS);
    CRect above = client;
    above.bottom = std::max(above.top, above.bottom - hh);
    InvalidateRect(&above, FALSE);
}

// Keeps the pointer, not a copy: the list has to stay alive until another call replaces it. The
// engine must go, since DisplayMode() would prefer it.
void CErgebnissView::ShowStringList(const CStringList* list)
{
    m_pStrings = list;
    m_pLeft = m_pRight = nullptr;
    m_pEngine.reset();
    UpdateScrollBars();
    if (m_hWnd) Invalidate(FALSE);
}

// Both lists are kept by pointer as well. `right` may be null, and the longer list sets the number
// of rows.
void CErgebnissView::ShowTable(const CStringList* left, const CStringList* right)
{
    m_pStrings = nullptr;
    m_pLeft = left;
    m_pRight = right;
    m_pEngine.reset();
    UpdateScrollBars();
    if (m_hWnd) Invalidate(FALSE);
}

void CErgebnissView::ClearTable() { m_pLeft = m_pRight = nullptr; }

// Copies the fractions once; later changes by the caller need another call. Null detaches the
// layout and keeps the current columns.
void CErgebnissView::SetColumnLayout(ColumnLayout* layout)
{
    m_pLayout = layout;
    if (!layout) return;
    for (int k = 0; k < 4; ++k) m_columns.f[k] = layout->fractions[k];
    if (m_hWnd) Invalidate(FALSE);
}

BOOL CErgebnissView::PrintResultsPage()
{
    CWinApp* app = AfxGetApp();
    if (!m_pEngine || m_pEngine->GetPageCount() <= 0 || !app) return FALSE;
    CDC dc;
    if (!app->CreatePrinterDC(dc)) return FALSE;
    const BOOL ok = m_pEngine->PrintPages(dc, CString("Ergebnisse"));
    // Reached after failed printing too: the DC from CreatePrinterDC() is handed back together
    // with the outcome.
    return app->EndPrinterDC(dc, ok);
}

// --- own lines ----------------------------------------------------------------------------------------------

LRESULT CErgebnissView::OnAddText(WPARAM wParam, LPARAM lParam)
{
    if (lParam) m_ownLines.AddKindText(CString(reinterpret_cast<LPCTSTR>(lParam)), wParam);
    return 0;
}

LRESULT CErgebnissView::OnAddEntry(WPARAM, LPARAM lParam)
{
    // The entry changes hands with the message: the unique_ptr takes it over, so the sender must
    // have allocated it with new and must not delete it.
    if (lParam) m_ownLines.AddEntry(std::unique_ptr<CAusgabePageHelper>(reinterpret_cast<CAusgabePageHelper*>(lParam)));
    return 0;
}

void CErgebnissView::OnClear()
{
    m_ownLines.Clear();
    Invalidate(FALSE);
}

// --- scrolling ------------------------------------------------------------------------------------------------

void CErgebnissView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    const int pos = ScrolledPosition(m_wndHScroll, nSBCode, nPos, m_nHOffset);
    if (pos == m_nHOffset) return;
    m_nHOffset = pos;
    m_wndHScroll.SetScrollPos(pos);
    Invalidate(FALSE);
}

void CErgebnissView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    const int pos = ScrolledPosition(m_wndVScroll, nSBCode, nPos, m_nVPos);
    // An unchanged position ends here, which spares a full repaint.
    if (pos == m_nVPos) return;
    m_nVPos = pos;
    m_wndVScroll.SetScrollPos(pos);
    Invalidate(FALSE);
}

// --- column separators ------------------------------------------------------------------------------------------

int CErgebnissView::HitTestColumnSeparator(int x)
{
    CRect client;
    GetClientRect(&client);
    // Only a table is hit-tested with the scroll offset, because its columns are drawn shifted by
    // it.
    return m_columns.HitTest(x, client.Width(), DisplayMode() == 't' ? m_nHOffset : 0, DisplayMode() == 't');
}

// Inverting the same strip twice restores the pixels, so each call either draws the tracker or
// removes it. Calls must stay paired with an unchanged m_tracker between them.
void CErgebnissView::invertTracker()
{
    CClientDC dc(this);
    dc.PatBlt(m_tracker.left, m_tracker.top, m_tracker.Width(), m_tracker.Height(), PATINVERT);
}

void CErgebnissView::OnLButtonDown(UINT, CPoint point)
{
    // Only separators 1 to 3 can be dragged; a press during a drag counts as no hit.
    const int hit = m_bDragging ? 0 : HitTestColumnSeparator(point.x);
    if (hit < 1 || hit > 3) {
        Default();
        return;
    }
    m_nDragged = hit;
    CRect client;
    GetClientRect(&client);
    m_tracker = CRect(point.x - 2, client.top, point.x + 2, client.bottom);
    m_bDragging = true;
    SetCapture();
    SetFocus();
    // Pending painting is finished first; done later, it would wipe the strip, and the next
    // inversion would draw it instead of removing it.
    UpdateWindow();
    invertTracker();
    SetCursor(m_hSeparatorCursor);
}

void CErgebnissView::OnMouseMove(UINT, CPoint point)
{
    // The capture went to another window, so no button-up may arrive here; the drag ends at the
    // last tracker position.
    if (m_bDragging && GetCapture() != this) {
        EndColumnDrag();
        return;
    }
    if (!m_bDragging) {
        const int hit = HitTestColumnSeparator(point.x);
        if (hit >= 1 && hit <= 4) SetCursor(m_hSeparatorCursor);
        return;
    }
    // Removes the strip at its old place before m_tracker changes, then draws it at the new one.
    invertTracker();
    m_tracker.left = point.x - 2;
    m_tracker.right = point.x + 2;
    invertTracker();
}

void CErgebnissView::OnLButtonUp(UINT, CPoint)
{
    EndColumnDrag();
    Default();
}

void CErgebnissView::EndColumnDrag()
{
    if (!m_bDragging) return;
    if (GetCapture() == this) ReleaseCapture();
    // Removes the strip while m_tracker still holds the place where it was drawn.
    invertTracker();
    m_bDragging = false;
    CRect client;
    GetClientRect(&client);
    // At least 1, so the division below holds in a window no wider than the bar.
    const int width = std::max(1, client.Width() - barWidth());
    const double p = (m_tracker.left + m_tracker.right) / 2.0 / width;
    m_columns.ApplyDrag(m_nDragged, p);
    if (m_pLayout)
        for (int k = 0; k < 4; ++k) m_pLayout->fractions[k] = m_columns.f[k];
    Invalidate(FALSE);
}

// --- painting -----------------------------------------------------------------------------------------------------

CString CErgebnissView::fitName(CDC& dc, const CString& name, int width) const
{
    QString text = name.ToQString().left(MaxRowLength);
    if (dc.GetTextExtent(CString(text)).cx <= width) return CString(text);
    // Drops one character at a time until the rest fits with three dots. If the dots alone are too
    // wide, the result is empty.
    while (!text.isEmpty()) {
        text.chop(1);
        if (dc.GetTextExtent(CString(text + QStringLiteral("..."))).cx <= width) return CString(text + QStringLiteral("..."));
    }
    return CString();
}

void CErgebnissView::drawTableRow(CDC& dc, const CRect& row, const CString& left, const CString& right, int width)
{
    const int hs = m_nHOffset;
    // With a width of 1000, fractions 0.35 and 0.5 and no offset, x1 is 354 and x2 is 504. The
    // left value then ends 4 pixels before the middle at 429, where its unit starts.
    const int x1 = static_cast<int>(width * m_columns.f[0]) - hs + 4;
    const int x2 = static_cast<int>(width * m_columns.f[1]) - hs + 4;
    const int x3 = static_cast<int>(width * m_columns.f[2]) - hs + 4;
    auto value = [&](const ResultsEntry& e, int at, int mid) {
        if (e.value.IsEmpty() && !e.hasUnit) return;
        // Without a unit the value is plain text and starts at the column's left edge.
        if (!e.hasUnit) {
            dc.TextOut(at, row.top, e.value);
            return;
        }
        dc.TextOut(mid - dc.GetTextExtent(e.value).cx - 4, row.top, e.value);
        dc.TextOut(mid, row.top, e.unit);
    };
    const ResultsEntry l = SplitResultsEntry(left);
    const ResultsEntry r = SplitResultsEntry(right);
    // Must come first: ETO_OPAQUE fills the whole row with the background colour and would cover
    // cells drawn earlier.
    dc.ExtTextOut(4 - hs, row.top, ETO_OPAQUE, &row, fitName(dc, l.name, static_cast<int>(width * m_columns.f[0])));
    value(l, x1, x1 + (x2 - x1) / 2);
    if (!r.name.IsEmpty()) dc.TextOut(x2, row.top, fitName(dc, r.name, x3 - x2));
    value(r, x3, x3 + (row.right - x3) / 2);
}

void CErgebnissView::drawRows(CDC& dc, const CRect& area, int rows, bool table, int clientWidth)
{
    const std::vector<CString> strings = table ? std::vector<CString>() : toVector(m_pStrings);
    const std::vector<CString> left = table ? toVector(m_pLeft) : std::vector<CString>();
    const std::vector<CString> right = table ? toVector(m_pRight) : std::vector<CString>();
    const int rowH = m_nRowHeight;
    const int visible = area.Height() / rowH;
    int y = 0;
    int first = 0;
    if (visible < rows) {
        // More rows than room: they fill the window from its bottom edge.
        y = area.Height() - (visible + (m_nVPos != 0 ? 1 : 0)) * rowH;
        if (y > 0) dc.FillSolidRect(area.left, area.top, area.Width(), y, GetSysColor(COLOR_WINDOW));
        if (m_nVPos > 1) first = m_nVPos - 1;
    }
    for (int i = first; i < rows && y < area.Height(); ++i, y += rowH) {
        const CRect row(area.left, area.top + y, area.right, area.top + y + rowH);
        if (table) {
            drawTableRow(dc, row, i < static_cast<int>(left.size()) ? left[static_cast<size_t>(i)] : CString(),
                         i < static_cast<int>(right.size()) ? right[static_cast<size_t>(i)] : CString(), clientWidth);
        } else {
            // Here the offset counts characters and is applied before tabs are expanded, so a tab
            // counts as one.
            QString text = strings[static_cast<size_t>(i)].ToQString().mid(m_nHOffset);
            const CString shown = CProtokollView::ExpandTabs(CString(text), MaxRowLength);
            dc.ExtTextOut(0, row.top, ETO_OPAQUE, &row, shown);
        }
    }
    for (; y < area.Height(); y += rowH)
        dc.FillSolidRect(area.left, area.top + y, area.Width(), std::min(rowH, area.Height() - y), GetSysColor(COLOR_WINDOW));
}

void CErgebnissView::Draw(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    const int vw = barWidth();
    const int hh = barHeight();
    const char mode = DisplayMode();
    if (mode == 'p') {
        // A results page is shown alone.
        const int w = std::max(1, std::min(static_cast<int>(client.Width()), kPageMaxWidth) - (m_pStrings ? vw : 0));
        m_pEngine->SetCurrentPage(0);
        m_pEngine->SetDC(&dc);
        m_pEngine->SetOutputSize(w, w * 297 / 210);
        m_pEngine->SetScrollSize(0, -m_nVPos);
        const int pageHeight = w * 297 / 210;
        for (int page = 0; page < m_pEngine->GetPageCount(); ++page) {
            const int top = page * pageHeight - m_nVPos;
            // Skips pages wholly outside the window: at height 1272 and position 1300, page 0 ends
            // at -28 and is skipped, while page 1 starts there and is drawn.
            if (top + pageHeight < 0 || top > client.bottom) continue;
            m_pEngine->RenderPage(page, 0, 0);
        }
        // The engine outlives this call but the DC need not, so the engine must not keep it.
        m_pEngine->SetDC(nullptr);
        return;
    }
    CFont* old = dc.SelectObject(&m_font);
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    // True on the first paint of rows; the font has to be selected by now, as the height is
    // measured with it.
    if (m_nRowHeight < 2) {
        m_nRowHeight = std::max(2, static_cast<int>(dc.GetTextExtent(CString("K")).cy));
        UpdateScrollBars();
    }
    const CRect area(client.left, client.top, client.right - vw, client.bottom - hh);
    if (mode == 'l') {
        drawRows(dc, area, static_cast<int>(m_pStrings->GetCount()), false, client.Width());
    } else if (mode == 't') {
        const int rows = static_cast<int>(std::max(m_pLeft->GetCount(), m_pRight ? m_pRight->GetCount() : 0));
        dc.SetBkMode(TRANSPARENT);
        drawRows(dc, area, rows, true, client.Width());
        CPen pen(PS_SOLID, 2, barGradientLight());
        CPen* oldPen = dc.SelectObject(&pen);
        const int W = client.Width();
        const int a = static_cast<int>(W * m_columns.f[0]) - m_nHOffset;
        const int b = static_cast<int>(W * m_columns.f[1]) - m_nHOffset;
        const int c = static_cast<int>(W * m_columns.f[2]) - m_nHOffset;
        // The two lines around b form a double border between the table's left and right halves.
        for (int x : {a, b - 1, b + 1, c}) {
            dc.MoveTo(x, area.top);
            dc.LineTo(x, area.bottom);
        }
        dc.SelectObject(oldPen);
    }
    // Puts the previous font back, so that m_font does not stay selected in a DC that is about to
    // go.
    dc.SelectObject(old);
}

void CErgebnissView::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CMemDC mem(dc, this);
    Draw(mem.GetDC(), client);
}
