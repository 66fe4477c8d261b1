// The scroll-bar functions of CWnd: window bars (SB_HORZ, SB_VERT) and
// scroll-bar controls (SB_CTL) keep Win32's scroll information.

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/mfc/win/WndRecord.h"

#include <QPainter>
#include <QScrollBar>
#include <QWidget>

namespace {
// Gives the stored state of one bar, or null when there is no record, the bar number lies outside
// SB_HORZ to SB_CTL, or SB_CTL is asked of a window whose widget is not a QScrollBar. SB_BOTH is
// out of range too, so callers must split it into single bars first.
WndRecord::ScrollState* stateOf(WndRecord* rec, int nBar)
{
    if (!rec || nBar < SB_HORZ || nBar > SB_CTL) return nullptr;
    if (nBar == SB_CTL && !qobject_cast<QScrollBar*>(rec->widget)) return nullptr;
    return &rec->scroll[nBar];
}

// Pushes the stored state into the Qt bar. Callers change rec->scroll first and have checked that
// the record exists.
void apply(WndRecord* rec, int nBar)
{
    if (nBar == SB_CTL) {
        WndRecord::applyScroll(qobject_cast<QScrollBar*>(rec->widget), rec->scroll[SB_CTL], false);
        return;
    }
    QScrollBar* bar = rec->windowBar(nBar, true);
    // isHidden() tells whether the bar itself was hidden; isVisible() would also be false while
    // the parent window is not shown yet.
    const bool wasVisible = bar && !bar->isHidden();
    WndRecord::applyScroll(bar, rec->scroll[nBar], true);
    if (bar && wasVisible != !bar->isHidden()) {
        // The client area changed size.
        rec->layoutBars();
        rec->reportSizeIfChanged();
    }
}
} // namespace

// Merges the fields named in fMask into the stored state, then checks page and position again even
// if only the range changed. Returns the position after clamping, which can differ from the one
// asked for.
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO si, BOOL)
{
    WndRecord* rec = m_pRecord;
    WndRecord::ScrollState* s = stateOf(rec, nBar);
    if (!s || !si) return 0;
    if (si->fMask & SIF_RANGE) {
        // A reversed range collapses to its minimum: 10 to 5 is stored as 10 to 10.
        s->nMin = si->nMin;
        s->nMax = std::max(si->nMin, si->nMax);
    }
    if (si->fMask & SIF_PAGE) s->nPage = si->nPage;
    if (si->fMask & SIF_POS) s->nPos = si->nPos;
    s->disableNoScroll = (si->fMask & SIF_DISABLENOSCROLL) != 0;
    // Win32 keeps the page within the range and the position within its limit.
    const long long span = static_cast<long long>(s->nMax) - s->nMin + 1;
    // With a range of 0 to 99 the span is 100, so a page of 150 becomes 100. The 64-bit span keeps
    // a range across all of int from overflowing.
    if (static_cast<long long>(s->nPage) > span) s->nPage = static_cast<UINT>(span);
    // The inner max keeps the upper bound from falling below nMin, which std::clamp requires.
    s->nPos = std::clamp(s->nPos, s->nMin, std::max(s->nMin, s->limit()));
    // Outside a drag Win32 reports the position as the track position, so an
    // end-scroll after a line or page step stays where the step went.
    if (si->fMask & SIF_POS) s->nTrackPos = s->nPos;
    apply(rec, nBar);
    return s->nPos;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO si, UINT nMask) const
{
    WndRecord::ScrollState* s = stateOf(m_pRecord, nBar);
    if (!s || !si) return FALSE;
    // A zero nMask falls back to the mask the caller put in the structure; fields outside the mask
    // are left untouched.
    const UINT mask = nMask ? nMask : si->fMask;
    si->fMask = mask;
    if (mask & SIF_RANGE) {
        si->nMin = s->nMin;
        si->nMax = s->nMax;
    }
    if (mask & SIF_PAGE) si->nPage = s->nPage;
    if (mask & SIF_POS) si->nPos = s->nPos;
    if (mask & SIF_TRACKPOS) si->nTrackPos = s->nTrackPos;
    return TRUE;
}

int CWnd::GetScrollPos(int nBar) const
{
    WndRecord::ScrollState* s = stateOf(m_pRecord, nBar);
    return s ? s->nPos : 0;
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    WndRecord::ScrollState* s = stateOf(m_pRecord, nBar);
    if (!s) return 0;
    const int old = s->nPos;
    SCROLLINFO si;
    // With this mask SetScrollInfo reads no range or page from si, so those fields can stay unset.
    si.fMask = SIF_POS;
    si.nPos = nPos;
    SetScrollInfo(nBar, &si, bRedraw);
    return old;
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    si.nMin = nMinPos;
    si.nMax = nMaxPos;
    SetScrollInfo(nBar, &si, bRedraw);
}

void CWnd::GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const
{
    WndRecord::ScrollState* s = stateOf(m_pRecord, nBar);
    if (lpMinPos) *lpMinPos = s ? s->nMin : 0;
    if (lpMaxPos) *lpMaxPos = s ? s->nMax : 0;
}

int CWnd::GetScrollLimit(int nBar) const
{
    WndRecord::ScrollState* s = stateOf(m_pRecord, nBar);
    // The same bound SetScrollInfo clamps to, so this is the highest position it will store.
    return s ? std::max(s->nMin, s->limit()) : 0;
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    WndRecord* rec = m_pRecord;
    if (!rec) return;
    for (int bar : {SB_HORZ, SB_VERT}) {
        if (!(static_cast<int>(nBar) == bar || nBar == static_cast<UINT>(SB_BOTH))) continue;
        rec->scroll[bar].hidden = !bShow;
        if (bShow) rec->scroll[bar].disableNoScroll = true;
        apply(rec, bar);
    }
    if (nBar == static_cast<UINT>(SB_CTL) && rec->widget) rec->widget->setVisible(bShow != 0);
}

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags)
{
    WndRecord* rec = m_pRecord;
    if (!rec) return FALSE;
    for (int bar : {SB_HORZ, SB_VERT, SB_CTL}) {
        if (!(nSBFlags == bar || (nSBFlags == SB_BOTH && bar != SB_CTL))) continue;
        // Skips SB_CTL on a window that is not a scroll bar, where apply would have no widget to
        // work on.
        if (!stateOf(rec, bar)) continue;
        // One flag covers the whole bar: only ESB_DISABLE_BOTH sets it, other values clear it.
        rec->scroll[bar].disabled = nArrowFlags == ESB_DISABLE_BOTH;
        apply(rec, bar);
    }
    return TRUE;
}

CScrollBar* CWnd::GetScrollBarCtrl(int) const
{
    return nullptr;
}

void CWnd::ScrollWindow(int dx, int dy, LPCRECT, LPCRECT)
{
    WndRecord* rec = m_pRecord;
    if (!rec || !rec->widget) return;
    if (!rec->backing.isNull()) {
        QImage moved(rec->backing.size(), rec->backing.format());
        moved.fill(Qt::white);
        QPainter p(&moved);
        p.drawImage(QPoint(dx, dy), rec->backing);
        // The painter must finish first, as copying an image still being painted forces a deep
        // copy.
        p.end();
        rec->backing = moved;
        QRegion exposed(rec->widget->rect());
        // What the shifted rectangle no longer covers needs painting: with a height of 100 and dy
        // of -20, rows 80 to 99.
        exposed -= QRegion(rec->widget->rect().translated(dx, dy));
        rec->invalidate(exposed, true);
    }
    // Child windows move with the contents, as Win32 does without a scroll rectangle.
    const std::vector<HWND> children = rec->children;
    // Loops over a copy because moving a widget can run handlers that change the child list; each
    // handle is looked up again for the same reason.
    for (HWND h : children) {
        WndRecord* c = WndRecord::fromHandle(h);
        if (c && c->widget && (c->style & WS_CHILD)) c->widget->move(c->widget->pos() + QPoint(dx, dy));
    }
    rec->widget->update();
}
