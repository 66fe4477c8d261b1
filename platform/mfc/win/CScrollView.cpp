/*
 * Scrolls a view in device units. SetScrollSizes converts the logical sizes and UpdateBars passes
 * range and page to the window's bars, again on each resize once a map mode is set. Bar messages
 * go through ScrollBy, the wheel goes directly, and both end in ScrollToPosition. The position
 * lives in the scroll bars alone, where OnPrepareDC reads it.
 */
#include "platform/mfc/win/CScrollView.h"

#include "platform/mfc/win/CDC.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    // Sizes in logical units become device units through the map mode.
    CRecordingDC probe(1, 1);
    probe.SetMapMode(nMapMode);
    CSize total(sizeTotal);
    probe.LPtoDP(&total);
    // In a map mode whose y axis points up a converted height is negative, hence abs.
    m_totalDev = CSize(std::abs(total.cx), std::abs(total.cy));
    CSize page(sizePage), line(sizeLine);
    probe.LPtoDP(&page);
    probe.LPtoDP(&line);
    m_pageDev = CSize(std::abs(page.cx), std::abs(page.cy));
    m_lineDev = CSize(std::abs(line.cx), std::abs(line.cy));
    // Sizes of 0 are derived, the page before the line because the line may depend on it: a total
    // of 2000 gives a page of 200 and a line of 20.
    if (m_pageDev.cx == 0) m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0) m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0) m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0) m_lineDev.cy = m_pageDev.cy / 10;
    // Before the window exists the sizes are only stored.
    if (m_hWnd) UpdateBars();
}

CPoint CScrollView::GetScrollPosition() const
{
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

void CScrollView::ScrollToPosition(POINT pt)
{
    const CPoint old = GetScrollPosition();
    SetScrollPos(SB_HORZ, pt.x);
    SetScrollPos(SB_VERT, pt.y);
    // Read back so that the shift matches what the bars now hold. From 100 to 140 the contents
    // move by -40, and with no change nothing is shifted.
    const CPoint now = GetScrollPosition();
    if (now != old) ScrollWindow(old.x - now.x, old.y - now.y);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_nMapMode) pDC->SetMapMode(m_nMapMode);
    // A printed page must not depend on how far the window is scrolled.
    if (!pDC->IsPrinting()) {
        const CPoint pos = GetScrollPosition();
        pDC->SetViewportOrg(-pos.x, -pos.y);
    }
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::UpdateBars()
{
    CRect client;
    GetClientRect(&client);
    for (int bar : {SB_HORZ, SB_VERT}) {
        const int total = bar == SB_HORZ ? m_totalDev.cx : m_totalDev.cy;
        // The bar's page is the visible extent; m_pageDev is only the step for SB_PAGEUP and
        // SB_PAGEDOWN.
        const int page = bar == SB_HORZ ? client.Width() : client.Height();
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE;
        si.nMin = 0;
        // nMax is inclusive: a total of 500 gives 0 to 499, and an empty document 0 instead of -1.
        si.nMax = std::max(0, total - 1);
        si.nPage = static_cast<UINT>(std::max(0, page));
        SetScrollInfo(bar, &si);
    }
}

void CScrollView::OnSize(UINT, int, int)
{
    if (m_nMapMode) UpdateBars();
}

void CScrollView::ScrollBy(int nBar, UINT code, int trackPos)
{
    SCROLLINFO si;
    GetScrollInfo(nBar, &si);
    const int line = nBar == SB_HORZ ? m_lineDev.cx : m_lineDev.cy;
    const int page = nBar == SB_HORZ ? m_pageDev.cx : m_pageDev.cy;
    int pos = si.nPos;
    switch (code) {
    case SB_LINEUP: pos -= std::max(1, line); break;
    case SB_LINEDOWN: pos += std::max(1, line); break;
    case SB_PAGEUP: pos -= std::max(1, page); break;
    case SB_PAGEDOWN: pos += std::max(1, page); break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = si.nMax; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = trackPos; break;
    default: return;
    }
    CPoint target = GetScrollPosition();
    (nBar == SB_HORZ ? target.x : target.y) = pos;
    ScrollToPosition(target);
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    SCROLLINFO si;
    // The position in the message has only 16 bits, so a drag takes the full value from the bar.
    GetScrollInfo(SB_HORZ, &si, SIF_TRACKPOS);
    ScrollBy(SB_HORZ, nSBCode, nSBCode == SB_THUMBTRACK ? si.nTrackPos : static_cast<int>(nPos));
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    SCROLLINFO si;
    GetScrollInfo(SB_VERT, &si, SIF_TRACKPOS);
    ScrollBy(SB_VERT, nSBCode, nSBCode == SB_THUMBTRACK ? si.nTrackPos : static_cast<int>(nPos));
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Three lines per notch, as the system default.
    const int lines = -zDelta * 3 / WHEEL_DELTA;
    CPoint target = GetScrollPosition();
    target.y += lines * std::max<int>(1, m_lineDev.cy);
    ScrollToPosition(target);
    return TRUE;
}
