/*
 * Sizes and fills the output windows' scroll bars and turns a scroll code into a new position. The
 * position is only returned; moving the bar and the content is left to the caller.
 */
#include "workbench/ScrollBars.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

int OutputScrollBarExtent()
{
    return QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
}

void SetOutputScrollInfo(CScrollBar& bar, int max, int page, int pos, UINT mask)
{
    if (!bar.m_hWnd) return;
    SCROLLINFO info;
    info.fMask = mask;
    info.nMin = 0;
    info.nMax = max;
    // The page field is unsigned, so a negative page would turn into a huge one.
    info.nPage = static_cast<UINT>(std::max(0, page));
    info.nPos = pos;
    bar.SetScrollInfo(&info);
}

int ScrolledPosition(const CScrollBar& bar, UINT code, UINT thumb, int current)
{
    int lo = 0, hi = 0;
    bar.GetScrollRange(&lo, &hi);
    SCROLLINFO info;
    bar.GetScrollInfo(&info, SIF_PAGE);
    // A page of 0 would make the page codes move nothing.
    const int page = std::max(1, static_cast<int>(info.nPage));
    int pos = current;
    switch (code) {
    case SB_LINEUP: --pos; break;
    case SB_LINEDOWN: ++pos; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = static_cast<int>(thumb); break;
    case SB_TOP: pos = lo; break;
    case SB_BOTTOM: pos = hi; break;
    default: return current;
    }
    // std::clamp needs ordered bounds, hence the inner max for a range whose end lies before its
    // start.
    return std::clamp(pos, lo, std::max(lo, hi));
}
