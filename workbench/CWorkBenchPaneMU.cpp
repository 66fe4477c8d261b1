/*
 * Paints a scrollable list of modules and turns mouse input into switching or opening them.
 * LayoutModules stores unscrolled rectangles in the bar's entries, and both painting and hit
 * testing pass them through DrawnRect, so scrolling needs a repaint but no new layout. OnMouseMove
 * works out which image and which title are under the pointer; the button handlers act on that
 * stored result. Without a bar set through SetWorkBenchBar, nothing is laid out and only the
 * background is painted.
 */
#include "workbench/CWorkBenchPaneMU.h"

#include "platform/basekit/BetaCode.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/Cursors.h"
#include "platform/mfc/win/MessageMap.h"
#include "platform/mfc/win/SysColors.h"
#include "workbench/CMainView.h"
#include "workbench/PaneBackground.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivNavigation.h"
#include "platform/projectcore/win/CWBTreeCtrl.h"
#include "workbench/CWorkBenchBar.h"
#include "workbench/ModuleSortRank.h"

#include <QPainter>

#include <cmath>

IMPLEMENT_DYNCREATE(CWorkBenchPaneMU, CFormView)

BEGIN_MESSAGE_MAP(CWorkBenchPaneMU, CFormView)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_TIMER()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

namespace {
// A template without controls is enough to satisfy CFormView, since the list is painted and hit
// tested by hand.
CDialogTemplate emptyTemplate() { return CDialogTemplate(CString(), CRect(0, 0, 100, 200), WS_CHILD); }

// The two images of a module's switch: a green disc with a tick (on) and a grey ring (off).
QImage switchImages()
{
    // Two cells side by side, 60 x 48 pixels in all; the image list cuts them apart at x = 30,
    // which is why the grey disc is the green one's rectangle moved by ImageWidth.
    QImage strip(2 * CWorkBenchPaneMU::ImageWidth, CWorkBenchPaneMU::ImageHeight, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(5, 6, 20, 20);
    p.setPen(QPen(QColor(40, 110, 40), 1.5));
    p.setBrush(QColor(90, 170, 70));
    p.drawEllipse(disc);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF tick[] = {{10, 16}, {14, 20}, {20, 11}};
    p.drawPolyline(tick, 3);
    p.setPen(QPen(QColor(140, 140, 140), 2));
    p.setBrush(QColor(235, 235, 235));
    p.drawEllipse(disc.translated(CWorkBenchPaneMU::ImageWidth, 0));
    return strip;
}

// Entries that fail this test get no hover state in OnMouseMove and cannot be opened in
// OnLButtonUp. An entry may have no item at all, so the pointer is tested before the id bits.
bool isListed(const CWbModuleItem& entry)
{
    return entry.m_pItem && !(entry.m_pItem->m_nModulId & ModuleOverviewHiddenBits);
}
} // namespace

CWorkBenchPaneMU::CWorkBenchPaneMU() : CFormView(emptyTemplate())
{
    m_images.Create(ImageWidth, ImageHeight, ILC_COLOR32 | ILC_MASK, 2, 0);
    m_images.Add(switchImages());
}

BOOL CWorkBenchPaneMU::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                              CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    if (!CFormView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) return FALSE;
    // A zero size keeps the scroll bars of the base class away; scrolling is done through m_scroll
    // alone.
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    return TRUE;
}

// Creates both fonts on first use. The title font's handle stands for both, so the two must be
// created together. The negative heights ask for character heights of 16 and 12 units.
void CWorkBenchPaneMU::ensureFonts()
{
    if (m_fontTitle.GetSafeHandle()) return;
    m_fontTitle.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Sans Serif");
    m_fontDescription.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Sans Serif");
}

// Maps a stored rectangle to its place on screen: with an offset of 40, a rectangle with top 100
// is drawn at 60. Mouse tests must use the same mapping, or clicks would miss the drawn areas.
CRect CWorkBenchPaneMU::DrawnRect(const CRect& rect) const
{
    CRect r = rect;
    if (m_scroll.scrollable) r.OffsetRect(0, -m_scroll.offset);
    return r;
}

void CWorkBenchPaneMU::LayoutModules()
{
    // Returning here leaves m_bLayoutNeeded set, so a later OnPaint tries again.
    if (!m_hWnd || !m_pBar) return;
    ensureFonts();
    // Measured once with the title font and kept; the description line uses the same height.
    if (m_nLineHeight == 0) {
        CClientDC dc(this);
        dc.SelectObject(&m_fontTitle);
        m_nLineHeight = dc.GetTextExtent(CString("S")).cy;
    }
    CRect client;
    GetClientRect(&client);
    std::vector<ModuleOverviewEntry> entries;
    // Entries without an item are passed too, with id 0, so that index i in the layout result
    // belongs to button i in the loop below.
    for (int i = 0; i < m_pBar->GetModuleButtonCount(); ++i) {
        const CWbModuleItem* entry = m_pBar->GetModuleEntry(i);
        entries.push_back({entry->m_pItem ? entry->m_pItem->m_nModulId : 0u, m_pBar->GetModuleSortRankOf(*entry)});
    }
    const ModuleOverviewLayout layout =
        LayoutModuleOverview(entries, client, m_nLineHeight, BetaCode::Check(CString("OLD_MODULE_SORT")) != 0, m_scroll.offset);
    for (int i = 0; i < m_pBar->GetModuleButtonCount(); ++i) {
        CWbModuleItem* entry = m_pBar->GetModuleEntry(i);
        entry->SetRect(layout.buttons[static_cast<size_t>(i)]);
        entry->m_rectLink = layout.links[static_cast<size_t>(i)];
    }
    m_scroll = layout.scroll;
    // Must be cleared before the repaint: when OnPaint is the caller, a flag still set would make
    // each paint lay out and invalidate again without end.
    m_bLayoutNeeded = false;
    Invalidate();
}

// --- painting ----------------------------------------------------------------------------------------------

void CWorkBenchPaneMU::OnPaint()
{
    CPaintDC paint(this);
    if (m_bLayoutNeeded) LayoutModules();
    CMemDC mem(paint, this);
    CDC& dc = mem.GetDC();
    CRect client;
    GetClientRect(&client);
    FillPaneBackground(dc, client);
    if (!m_pBar) return;
    ensureFonts();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < m_pBar->GetModuleButtonCount(); ++i) {
        CWbModuleItem* entry = m_pBar->GetModuleEntry(i);
        // An empty link rectangle marks an entry that the layout gave no place.
        if (entry->m_rectLink.IsRectEmpty() || !entry->m_pItem) continue;
        // Chosen afresh at each paint, so the image follows the item's state without being told of
        // a switch.
        entry->m_iImage = entry->m_pItem->getIsAktiv() ? 0 : 1;
        if (entry->IsVisible()) entry->OnDraw(&dc, DrawnRect(entry->Rect()), &m_images, entry == m_pHotEntry);

        const CString text = entry->m_pItem->m_strText;
        // The first line break splits the text: "A\nB" gives title "A" and description "B".
        // Without a break the whole text is the title and the description stays empty.
        const int br = text.Find(u'\n');
        const CString title = br < 0 ? text : text.Left(br);
        const CString description = br < 0 ? CString() : text.Mid(br + 1);
        const CRect link = DrawnRect(entry->m_rectLink);
        // With link.top 100 and a line height of 20, the title takes 101 to 121 and the
        // description 122 to 142. The free pixel row at 121 holds the hover underline.
        CRect line(link.left, link.top + 1, link.right - 2, link.top + 1 + m_nLineHeight);
        dc.SelectObject(&m_fontTitle);
        dc.DrawText(title, &line, DT_LEFT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        line.OffsetRect(0, m_nLineHeight + 1);
        dc.SelectObject(&m_fontDescription);
        dc.DrawText(description, &line, DT_LEFT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        if (entry->m_bHover) {
            // The title of the entry under the pointer is underlined as a link.
            dc.FillSolidRect(line.left, link.top + 1 + m_nLineHeight, std::min(line.Width(), 200), 1,
                             GetSysColor(COLOR_BTNTEXT));
        }
    }
    if (m_scroll.scrollable) drawScrollBar(dc, client);
}

CRect CWorkBenchPaneMU::scrollColumn() const
{
    CRect client;
    GetClientRect(&client);
    return CRect(client.right - ModuleOverviewScrollWidth, client.top, client.right, client.bottom);
}

void CWorkBenchPaneMU::drawScrollBar(CDC& dc, const CRect&)
{
    const CRect column = scrollColumn();
    const COLORREF first = RGB(200, 208, 220);
    const COLORREF second = RGB(150, 165, 190);
    dc.FillSolidRect(&column, first);
    // The 10 pixels left free at each end are the arrow zones; OnLButtonDown tests the same 10
    // pixels, so both must change together.
    const CRect track(column.left + 1, column.top + 10, column.right - 1, column.bottom - 10);
    dc.FillSolidRect(&track, RGB(255, 255, 255));
    const CRect thumb = m_scroll.thumbRect(column);
    dc.FillSolidRect(thumb.left, thumb.top + 2, thumb.Width(), std::max(0, thumb.Height() - 4), second);
    dc.Draw3dRect(&thumb, first, first);
    // Arrows: rows of 7, 5 and 3 pixels, centred in the 10-pixel zones.
    const int cx = column.left + column.Width() / 2;
    // Row 0 is the wide base: the upper arrow narrows from top + 6 up to top + 4, the lower one
    // from bottom - 7 down to bottom - 5.
    for (int row = 0; row < 3; ++row) {
        const int half = 3 - row;
        dc.FillSolidRect(cx - half, column.top + 6 - row, 2 * half + 1, 1, RGB(0, 0, 0));
        dc.FillSolidRect(cx - half, column.bottom - 7 + row, 2 * half + 1, 1, RGB(0, 0, 0));
    }
}

// --- mouse ---------------------------------------------------------------------------------------------------

void CWorkBenchPaneMU::OnSize(UINT, int, int)
{
    // Only marks the layout as stale; the next OnPaint does the work.
    m_bLayoutNeeded = true;
    Invalidate();
}

void CWorkBenchPaneMU::OnLButtonDown(UINT, CPoint point)
{
    m_bButtonDown = true;
    SetFocus();
    // With the capture, the release arrives here even when the pointer has left the pane, so the
    // pressed state and the timer get ended.
    SetCapture();
    if (m_pHotEntry) {
        m_pHotEntry->SetPressed(true);
        Invalidate();
    }
    if (!m_scroll.scrollable) return;
    const CRect column = scrollColumn();
    if (!column.PtInRect(point)) return;
    if (point.y < column.top + 10) {
        m_bUpPressed = true;
        if (m_scroll.offset >= 1) m_scroll.scrollBy(-1);
    } else if (point.y >= column.bottom - 10) {
        m_bDownPressed = true;
        if (m_scroll.offset < m_scroll.maxOffset()) m_scroll.scrollBy(1);
    } else if (m_scroll.thumbRect(column).PtInRect(point)) {
        m_bThumbDrag = true;
        m_ptDragStart = point;
        m_nDragStartOffset = m_scroll.offset;
        // A thumb drag is carried on by OnMouseMove and needs no repeat timer.
        return;
    } else {
        // A press on the track beside the thumb does not scroll.
        return;
    }
    Invalidate();
    m_nTimer = SetTimer(RepeatTimer, FirstRepeatMs);
}

void CWorkBenchPaneMU::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != RepeatTimer) return;
    // Setting the same timer id again replaces its period: a held arrow steps at once, after 600
    // ms, then every 120 ms.
    m_nTimer = SetTimer(RepeatTimer, RepeatMs);
    if (m_bUpPressed && m_scroll.offset >= 1) m_scroll.scrollBy(-1);
    else if (m_bDownPressed && m_scroll.offset < m_scroll.maxOffset()) m_scroll.scrollBy(1);
    Invalidate();
}

void CWorkBenchPaneMU::stopRepeat()
{
    if (m_nTimer) KillTimer(RepeatTimer);
    m_nTimer = 0;
    m_bUpPressed = m_bDownPressed = false;
}

void CWorkBenchPaneMU::OnMouseMove(UINT, CPoint point)
{
    if (!m_pBar) return;
    if (m_bThumbDrag) {
        if (m_scroll.ratio <= 0) return;
        // Computed from the start of the drag, not from the last move, so rounding errors do not
        // add up. At ratio 0.5, a move of 30 pixels changes the offset by 60. The check above
        // keeps the divisor from being zero.
        const int value = m_nDragStartOffset + static_cast<int>(std::lround((point.y - m_ptDragStart.y) / m_scroll.ratio));
        // Kept inside the range, so the stored position never leaves it.
        m_scroll.setOffset(value);
        Invalidate();
        return;
    }
    // The hot entry and link stay frozen while the button is down, so the release is judged
    // against what was pressed.
    if (m_bButtonDown) return;
    CWbModuleItem* hotLink = nullptr;
    CWbModuleItem* hotEntry = nullptr;
    for (int i = 0; i < m_pBar->GetModuleButtonCount(); ++i) {
        CWbModuleItem* entry = m_pBar->GetModuleEntry(i);
        if (!isListed(*entry)) continue;
        const bool overLink = !entry->m_rectLink.IsRectEmpty() && DrawnRect(entry->m_rectLink).PtInRect(point);
        if (overLink) hotLink = entry;
        if (entry->m_bHover != (overLink ? 1 : 0)) {
            entry->m_bHover = overLink ? 1 : 0;
            Invalidate();
        }
        if (entry->IsVisible() && DrawnRect(entry->Rect()).PtInRect(point)) hotEntry = entry;
    }
    m_pHotLink = hotLink;
    if (hotEntry != m_pHotEntry) {
        m_pHotEntry = hotEntry;
        Invalidate();
    }
}

BOOL CWorkBenchPaneMU::OnSetCursor(CWnd*, UINT, UINT)
{
    if (m_bButtonDown) return TRUE;
    ::SetCursor(::LoadCursor(nullptr, m_pHotLink ? IDC_HAND : IDC_ARROW));
    return TRUE;
}

// Ends the press state first, even without a bar, then decides what was clicked. The release point
// must still lie in the hot area, so moving off before letting go cancels the click. Titles are
// tested before the image.
void CWorkBenchPaneMU::OnLButtonUp(UINT, CPoint point)
{
    m_bButtonDown = false;
    m_ptLastUp = point;
    ReleaseCapture();
    stopRepeat();
    const bool wasDragging = m_bThumbDrag;
    m_bThumbDrag = false;
    if (!m_pBar) return;
    for (int i = 0; i < m_pBar->GetModuleButtonCount(); ++i) m_pBar->GetModuleEntry(i)->SetPressed(false);
    Invalidate();
    // Letting go of the thumb over an entry must not count as a click on it.
    if (wasDragging) return;
    for (int i = 0; i < m_pBar->GetModuleButtonCount(); ++i) {
        CWbModuleItem* entry = m_pBar->GetModuleEntry(i);
        if (entry->m_bHover && isListed(*entry) && DrawnRect(entry->m_rectLink).PtInRect(point)) {
            openEntry(entry);
            return;
        }
    }
    if (m_pHotEntry && DrawnRect(m_pHotEntry->Rect()).PtInRect(point)) switchEntry(m_pHotEntry);
}

// Flips the module's state. The project is marked and recalculated only after the bar has accepted
// the switch.
void CWorkBenchPaneMU::switchEntry(CWbModuleItem* entry)
{
    CKivModuleItem* item = entry->m_pItem;
    const bool on = !item->getIsAktiv();
    if (!m_pBar->SwitchModule(item->m_nModulId, on, false)) return;
    // Drops the highlight after switching on; the next mouse move over the image sets it again.
    if (on) m_pHotEntry = nullptr;
    Invalidate();
    if (CProjekt* prj = kivPrj()) {
        prj->MarkModified();
        prj->CalculateAll(false);
    }
}

void CWorkBenchPaneMU::openEntry(CWbModuleItem* entry)
{
    CKivModuleItem* item = entry->m_pItem;
    // The result only decides whether the project is marked as modified; opening goes on either
    // way.
    if (m_pBar->SwitchModule(item->m_nModulId, true, false))
        if (CProjekt* prj = kivPrj()) prj->MarkModified();
    // The module opens on the element selected in its tree, else on its root.
    CProElement* target = item->m_pRootElement;
    if (CWBTreeCtrl* tree = m_pBar->GetTreeOfElement(item->m_pRootElement))
        if (tree->m_hWnd)
            if (CProElement* selected = tree->GetSelectedElement()) target = selected;
    // With neither a root nor a selected element there is nothing to open, though the module has
    // already been switched on.
    if (!target) return;
    const CAusgabePageHelper step(item->m_nModulId, target->GetPin());
    kivSelectProElement(step);
    // The bar is set directly only if the selection above left it on another element or module.
    if (m_pBar->GetSelectedElement() != target || m_pBar->GetCurrentModuleId() != item->m_nModulId)
        m_pBar->SelectElement(target, item->m_nModulId);
}

void CWorkBenchPaneMU::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CFormView::OnShowWindow(bShow, nStatus);
    // The module overview stands beside the project overview.
    if (bShow) CMainView::ShowInModuleArea();
}
