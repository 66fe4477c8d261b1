/*
 * Narrows CWnd's scroll functions, which serve several bars of a window, to the one bar this
 * control is. Each wrapper passes SB_CTL and hands the result straight back, so no scroll state is
 * kept here.
 */
#pragma once
// CScrollBar: a scroll-bar control ("SCROLLBAR"). It tells its parent with
// WM_HSCROLL / WM_VSCROLL (lParam = the bar) and moves only when told to.

#include "platform/mfc/win/CWnd.h"

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // This name hides the CWnd function that takes a bar argument, and so do the wrappers below.
    // The CWnd:: prefix is therefore needed: it reaches the base version.
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE) { return CWnd::SetScrollInfo(SB_CTL, lpScrollInfo, bRedraw); }
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const { return CWnd::GetScrollInfo(SB_CTL, lpScrollInfo, nMask); }
    int GetScrollPos() const { return CWnd::GetScrollPos(SB_CTL); }
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE) { return CWnd::SetScrollPos(SB_CTL, nPos, bRedraw); }
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) { CWnd::SetScrollRange(SB_CTL, nMinPos, nMaxPos, bRedraw); }
    void GetScrollRange(int* lpMinPos, int* lpMaxPos) const { CWnd::GetScrollRange(SB_CTL, lpMinPos, lpMaxPos); }
    int GetScrollLimit() const { return CWnd::GetScrollLimit(SB_CTL); }
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH) { return CWnd::EnableScrollBar(SB_CTL, nArrowFlags); }
    void ShowScrollBar(BOOL bShow = TRUE) { CWnd::ShowScrollBar(SB_CTL, bShow); }

protected:
    LPCTSTR GetDefaultClassName() const override { return u"SCROLLBAR"; }
};
