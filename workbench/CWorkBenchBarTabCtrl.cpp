/*
 * Draws and runs a tab control whose tabs are stacked buttons, with a draggable strip that sets
 * how many of them show in full and a small icon toolbar for the overflow. Tab indices are the
 * common key: RecalcLayout passes the visibility flags to LayoutTabStrip, stores the rectangles it
 * returns, and rebuilds the toolbar from the overflow indices. Painting and hit tests then read
 * only those stored rectangles, so a change to tabs, images or button count shows up after the
 * next RecalcLayout. Clicks pass through activateByUser, which switches the tab and then tells the
 * parent. Create must run before layout can work, because it measures the tab height.
 */
#include "workbench/CWorkBenchBarTabCtrl.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/CMFCTabCtrl.h"
#include "platform/mfc/win/Cursors.h"
#include "platform/mfc/win/MessageMap.h"
#include "platform/mfc/win/SysColors.h"
#include "workbench/CWorkBenchBar.h"
#include "workbench/CWorkbenchFrame.h"

IMPLEMENT_DYNAMIC(CWorkBenchBarTabCtrl, CWnd)

BEGIN_MESSAGE_MAP(CWorkBenchBarTabCtrl, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

// --- overflow toolbar ------------------------------------------------------------------------------

void CWorkBenchBarToolBar::Rebuild(const std::vector<int>& tabs, const std::vector<CString>& labels, int activeTab,
                                   const CRect& area, int imageWidth, int imageHeight)
{
    // Built anew on each layout, so a button's position and command are valid only until the next
    // Rebuild. The tab index kept in each button leads back to the control's tabs. labels must run
    // parallel to tabs.
    m_buttons.clear();
    m_area = area;
    const std::vector<CRect> rects = LayoutOverflowButtons(static_cast<int>(tabs.size()), imageWidth, imageHeight, area.Width());
    for (size_t k = 0; k < tabs.size(); ++k) {
        Button b;
        b.command = FirstCommand + static_cast<UINT>(k);
        b.image = static_cast<int>(k);
        b.text = labels[k];
        b.tab = tabs[k];
        b.rect = rects[k];
        // The layout works from the toolbar's own origin; the shift turns its rectangles into
        // client coordinates of the control, which TabAt and OnPaint expect.
        b.rect.OffsetRect(area.left, area.top);
        b.checked = tabs[k] == activeTab;
        m_buttons.push_back(b);
    }
}

// Returns the tab index, not the button's position, or -1. The point must also lie in the toolbar
// area, so a part of a button that reaches beyond it does not react.
int CWorkBenchBarToolBar::TabAt(CPoint point) const
{
    for (const Button& b : m_buttons)
        if (b.rect.PtInRect(point) && m_area.PtInRect(point)) return b.tab;
    return -1;
}

// --- control -----------------------------------------------------------------------------------------

CWorkBenchBarTabCtrl::CWorkBenchBarTabCtrl() = default;
CWorkBenchBarTabCtrl::~CWorkBenchBarTabCtrl() = default;

BOOL CWorkBenchBarTabCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd, nID))
        return FALSE;
    // Measuring needs a device context, hence an existing window. RecalcLayout does nothing while
    // the height is 0.
    computeTabHeight();
    return TRUE;
}

int CWorkBenchBarTabCtrl::OnCreate(LPCREATESTRUCT) { return 0; }

void CWorkBenchBarTabCtrl::computeTabHeight()
{
    // A button holds a 24-pixel icon or a line of text, whichever is taller.
    CClientDC dc(this);
    if (CFont* font = GetFont()) dc.SelectObject(font);
    const int text = dc.GetTextExtent(CString("Ag")).cy;
    // With text 16 pixels high the result is max(30, 26) = 30; with 28 it is max(30, 38) = 38.
    m_nTabHeight = std::max(24 + 6, text + 10);
}

// Makes the window a child of this control and keeps only its handle. An index outside the range
// is clamped, so a too large one appends. The first tab becomes active without a message to the
// parent.
void CWorkBenchBarTabCtrl::InsertTab(CWnd* pWnd, LPCTSTR label, int index, int image)
{
    if (!pWnd || !pWnd->m_hWnd) return;
    if (pWnd->GetParent() != this) pWnd->SetParent(this);
    Tab tab;
    tab.hwnd = pWnd->m_hWnd;
    tab.label = CString(label);
    tab.image = image;
    const int at = std::clamp(index, 0, GetTabsNum());
    m_tabs.insert(m_tabs.begin() + at, tab);
    // Keeps the same tab active when one is put at or before it: with tab 2 active, an insertion
    // at 1 makes it tab 3.
    if (m_nActive >= at && m_nActive >= 0) ++m_nActive;
    if (m_nActive < 0) m_nActive = at;
    else pWnd->ShowWindow(SW_HIDE);
    RecalcLayout();
}

// Counts the tabs by their flag, so those that sit in the overflow toolbar are included.
int CWorkBenchBarTabCtrl::GetVisibleTabsNum() const
{
    return static_cast<int>(std::count_if(m_tabs.begin(), m_tabs.end(), [](const Tab& t) { return t.visible; }));
}

CWnd* CWorkBenchBarTabCtrl::GetTabWnd(int index) const
{
    return index >= 0 && index < GetTabsNum() ? CWnd::FromHandle(m_tabs[static_cast<size_t>(index)].hwnd) : nullptr;
}

BOOL CWorkBenchBarTabCtrl::GetTabLabel(int index, CString& label) const
{
    if (index < 0 || index >= GetTabsNum()) return FALSE;
    label = m_tabs[static_cast<size_t>(index)].label;
    return TRUE;
}

int CWorkBenchBarTabCtrl::GetTabIcon(int index) const
{
    return index >= 0 && index < GetTabsNum() ? m_tabs[static_cast<size_t>(index)].image : -1;
}

// Switches without notifying the parent, so program code can call it freely; activateByUser adds
// the message. Choosing the tab that is already active succeeds and changes nothing, not even the
// caption.
BOOL CWorkBenchBarTabCtrl::SetActiveTab(int index)
{
    if (index < 0 || index >= GetTabsNum()) return FALSE;
    if (index == m_nActive) return TRUE;
    if (CWnd* old = GetActiveWnd()) old->ShowWindow(SW_HIDE);
    m_nActive = index;
    RecalcLayout();
    if (CWnd* wnd = GetActiveWnd()) {
        wnd->ShowWindow(SW_SHOW);
        // One pixel wider and back, so the window lays out its content again.
        wnd->SetWindowPos(nullptr, m_rectWnd.left, m_rectWnd.top, m_rectWnd.Width() + 1, m_rectWnd.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE);
        // RecalcLayout has already given the window this size, and Windows sends WM_SIZE only for
        // a real change, hence the detour over the extra pixel.
        wnd->SetWindowPos(nullptr, m_rectWnd.left, m_rectWnd.top, m_rectWnd.Width(), m_rectWnd.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The active tab's title is the bar's caption, when the bar wants it so.
    if (auto* bar = dynamic_cast<CWorkBenchBar*>(GetParent()); bar && bar->CanSetCaptionTextToTabName()) {
        bar->SetWindowText(m_tabs[static_cast<size_t>(index)].label.GetString());
        bar->Invalidate();
    }
    Invalidate();
    return TRUE;
}

// With recalc FALSE several tabs can be changed and laid out once at the end. Hiding the active
// tab picks no other: its window stays shown until a caller activates another tab.
BOOL CWorkBenchBarTabCtrl::ShowTab(int index, BOOL show, BOOL recalc, BOOL activate)
{
    if (index < 0 || index >= GetTabsNum()) return FALSE;
    m_tabs[static_cast<size_t>(index)].visible = show != FALSE;
    if (show && activate) SetActiveTab(index);
    // Needed even after an activation, since SetActiveTab returns early for the tab that is
    // already active and would leave its button as it was.
    if (recalc) RecalcLayout();
    return TRUE;
}

BOOL CWorkBenchBarTabCtrl::IsTabVisible(int index) const
{
    return index >= 0 && index < GetTabsNum() && m_tabs[static_cast<size_t>(index)].visible;
}

// Only the pointer is kept, so the list must live as long as the control uses it. The image size
// enters the layout, hence the recalculation.
void CWorkBenchBarTabCtrl::SetImageList(CImageList* images)
{
    m_pImages = images;
    RecalcLayout();
}

void CWorkBenchBarTabCtrl::SetFullButtons(int count)
{
    // Every negative count is stored as -1.
    m_nFullButtons = count < 0 ? -1 : count;
    RecalcLayout();
}

int CWorkBenchBarTabCtrl::shownButtons() const { return m_nShownButtons; }

CRect CWorkBenchBarTabCtrl::GetTabRect(int index) const
{
    return index >= 0 && index < GetTabsNum() ? m_tabs[static_cast<size_t>(index)].rect : CRect();
}

int CWorkBenchBarTabCtrl::TabButtonAt(CPoint point) const
{
    for (int i = 0; i < GetTabsNum(); ++i) {
        const CRect& r = m_tabs[static_cast<size_t>(i)].rect;
        if (!r.IsRectEmpty() && r.PtInRect(point)) return i;
    }
    return -1;
}

// Gathers the button rectangles into two screen areas. Buttons that directly adjoin the first
// block extend it; the first one that does not starts rest, and all later ones are joined to rest.
// Buttons at 100-130, 130-160 and 200-230 give first 100-160 and rest 200-230. An area without
// buttons stays empty and so contains no point.
void CWorkBenchBarTabCtrl::GetTabArea(CRect& first, CRect& rest) const
{
    first.SetRectEmpty();
    rest.SetRectEmpty();
    for (const Tab& t : m_tabs) {
        if (t.rect.IsRectEmpty()) continue;
        if (first.IsRectEmpty()) first = t.rect;
        else if (rest.IsRectEmpty() && t.rect.top == first.bottom) first.bottom = t.rect.bottom;
        else if (rest.IsRectEmpty()) rest = t.rect;
        else rest.UnionRect(CRect(rest), t.rect);
    }
    if (!first.IsRectEmpty()) ClientToScreen(&first);
    if (!rest.IsRectEmpty()) ClientToScreen(&rest);
}

BOOL CWorkBenchBarTabCtrl::IsPtInTabArea(CPoint screenPoint) const
{
    CRect first, rest;
    GetTabArea(first, rest);
    return first.PtInRect(screenPoint) || rest.PtInRect(screenPoint);
}

// The one place that turns tab state into geometry. It leaves everything untouched until the
// window exists and its tab height is known.
void CWorkBenchBarTabCtrl::RecalcLayout()
{
    if (!m_hWnd || m_nTabHeight == 0) return;
    TabStripInput in;
    GetClientRect(&in.client);
    in.tabHeight = m_nTabHeight;
    in.imageHeight = m_pImages ? m_pImages->GetImageSize().cy : 0;
    in.border = m_nBorderSize;
    in.fullButtons = m_nFullButtons;
    // One entry per tab, hidden ones too, so that the result's rectangles can be assigned by the
    // same index.
    for (const Tab& t : m_tabs) in.visible.push_back(t.visible);
    const TabStripResult out = LayoutTabStrip(in);
    m_rectWnd = out.windowArea;
    m_rectStrip = out.strip;
    m_nMaxButtons = out.maxButtons;
    m_nShownButtons = out.shownButtons;
    for (int i = 0; i < GetTabsNum(); ++i) m_tabs[static_cast<size_t>(i)].rect = out.tabs[static_cast<size_t>(i)];

    for (int i = 0; i < GetTabsNum(); ++i) {
        CWnd* wnd = GetTabWnd(i);
        if (!wnd) continue;
        // Goes by the active index alone: that window fills the window area and is shown, the
        // others are hidden.
        if (i == m_nActive) {
            wnd->SetWindowPos(nullptr, m_rectWnd.left, m_rectWnd.top, m_rectWnd.Width(), m_rectWnd.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else {
            wnd->ShowWindow(SW_HIDE);
        }
    }
    std::vector<CString> labels;
    for (int tab : out.overflow) labels.push_back(m_tabs[static_cast<size_t>(tab)].label);
    const CSize image = m_pImages ? m_pImages->GetImageSize() : CSize(16, 16);
    m_toolbar.Rebuild(out.overflow, labels, m_nActive, out.toolbar, image.cx, image.cy);
    Invalidate();
}

void CWorkBenchBarTabCtrl::OnSize(UINT, int, int) { RecalcLayout(); }

// --- painting -------------------------------------------------------------------------------------------

void CWorkBenchBarTabCtrl::OnPaint()
{
    CPaintDC paint(this);
    CMemDC mem(paint, this);
    CDC& dc = mem.GetDC();
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    // With a single visible tab there is nothing to choose, so only the background is painted if
    // the control is set to hide it.
    if (GetVisibleTabsNum() < 2 && m_bHideSingleTab) return;
    if (CFont* font = GetFont()) dc.SelectObject(font);
    for (int i = 0; i < GetTabsNum(); ++i) drawTab(dc, i);

    // The overflow toolbar: the tabs' icons, the active one framed as checked.
    const CRect& bar = m_toolbar.Area();
    dc.FillSolidRect(&bar, GetSysColor(COLOR_BTNFACE));
    for (int k = 0; k < m_toolbar.GetCount(); ++k) {
        const CWorkBenchBarToolBar::Button& b = m_toolbar.GetButton(k);
        CRect r = b.rect;
        if (b.checked) {
            dc.FillSolidRect(&r, RGB(255, 226, 148));
            dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        // The icon comes from the tab; the button's own image member is just its position in the
        // toolbar.
        const int icon = GetTabIcon(b.tab);
        if (m_pImages && icon >= 0 && icon < m_pImages->GetImageCount()) {
            const CSize size = m_pImages->GetImageSize();
            m_pImages->Draw(&dc, icon, CPoint(r.left + (r.Width() - size.cx) / 2, r.top + (r.Height() - size.cy) / 2),
                            ILD_TRANSPARENT);
        }
    }
}

void CWorkBenchBarTabCtrl::drawTab(CDC& dc, int index)
{
    const Tab& tab = m_tabs[static_cast<size_t>(index)];
    CRect r = tab.rect;
    if (r.IsRectEmpty()) return;
    // The active tab's colour takes precedence over the highlight under the pointer.
    const bool pressed = index == m_nActive;
    const bool hot = index == m_nHighlighted;
    const COLORREF face = pressed ? RGB(255, 226, 148) : hot ? RGB(255, 244, 204) : GetSysColor(COLOR_BTNFACE);
    dc.FillSolidRect(&r, face);
    dc.Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    int x = r.left + 4;
    if (m_pImages && tab.image >= 0 && tab.image < m_pImages->GetImageCount()) {
        const CSize size = m_pImages->GetImageSize();
        // A button too narrow for the icon shows text only. A 24-pixel icon needs a width of 28;
        // the text then starts 36 pixels from the left edge instead of 4.
        if (r.Width() >= size.cx + 4) {
            m_pImages->Draw(&dc, tab.image, CPoint(x, r.top + (r.Height() - size.cy) / 2), ILD_TRANSPARENT);
            x += size.cx + 8;
        }
    }
    CRect text(x, r.top, r.right - 2, r.bottom);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.DrawText(tab.label, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// --- mouse --------------------------------------------------------------------------------------------------

BOOL CWorkBenchBarTabCtrl::OnSetCursor(CWnd*, UINT, UINT)
{
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    CRect strip = m_rectStrip;
    // The strip can be grabbed 2 pixels above and below its edges; OnLButtonDown uses the same
    // margin so that cursor and click agree.
    strip.InflateRect(0, 2);
    if (m_bStripDrag || strip.PtInRect(point)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
        return TRUE;
    }
    if (TabButtonAt(point) >= 0 || m_toolbar.TabAt(point) >= 0) {
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

void CWorkBenchBarTabCtrl::OnLButtonDown(UINT, CPoint point)
{
    // The shown view must take its data before anything else changes.
    if (CWorkbenchFrame* frame = CWorkbenchFrame::Get())
        if (!frame->CommitModuleView(TRUE)) return;
    CRect strip = m_rectStrip;
    strip.InflateRect(0, 2);
    // Tested before the buttons because the widened strip may overlap their edges; there a click
    // starts a drag.
    if (strip.PtInRect(point)) {
        m_bStripDrag = true;
        // With the capture, moves and the button release still arrive when the pointer leaves the
        // control.
        SetCapture();
        return;
    }
    int tab = TabButtonAt(point);
    if (tab < 0) tab = m_toolbar.TabAt(point);
    if (tab >= 0) activateByUser(tab);
}

// Sends the message after the switch, so the parent's handler already finds the new tab active. A
// click on the active tab sends nothing.
void CWorkBenchBarTabCtrl::activateByUser(int index)
{
    if (index == m_nActive) return;
    if (!SetActiveTab(index)) return;
    if (CWnd* parent = GetParent())
        parent->SendMessage(AFX_WM_CHANGE_ACTIVE_TAB, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(this));
}

void CWorkBenchBarTabCtrl::OnMouseMove(UINT, CPoint point)
{
    if (!m_bStripDrag) {
        const int hot = TabButtonAt(point);
        // Repaints only when the pointer reaches another button, not on each move.
        if (hot != m_nHighlighted) {
            m_nHighlighted = hot;
            Invalidate();
        }
        return;
    }
    // Each tab height the pointer moves up adds a button, down removes one.
    const int steps = (m_rectStrip.top - point.y) / m_nTabHeight;
    if (steps == 0) return;
    const int wanted = std::clamp(m_nShownButtons + steps, 0, GetVisibleTabsNum());
    if (wanted == m_nShownButtons) return;
    m_bLayoutByUser = true;
    SetFullButtons(wanted);
    m_bLayoutByUser = false;
}

void CWorkBenchBarTabCtrl::endDrag()
{
    // Releases the capture only if a strip drag took it, so a plain click or a repeated call has
    // no effect.
    if (!m_bStripDrag) return;
    m_bStripDrag = false;
    ReleaseCapture();
}

void CWorkBenchBarTabCtrl::OnLButtonUp(UINT, CPoint) { endDrag(); }

// Windows cancels such modes when, for example, a dialog opens; without this the strip would go on
// following the pointer.
void CWorkBenchBarTabCtrl::OnCancelMode() { endDrag(); }
