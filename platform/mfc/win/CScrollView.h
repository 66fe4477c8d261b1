#pragma once
// CScrollView: a view larger than its window, scrolled with the window's
// scroll bars. OnPrepareDC sets the map mode and moves the origin by the
// scroll position, so OnDraw draws in document coordinates.

#include "platform/mfc/win/CView.h"

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    static const SIZE sizeDefault;
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault, const SIZE& sizeLine = sizeDefault);
    CSize GetTotalSize() const { return m_totalDev; }
    CPoint GetScrollPosition() const;
    void ScrollToPosition(POINT pt);
    int GetMapMode() const { return m_nMapMode; }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

protected:
    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void UpdateBars();
    void ScrollBy(int nBar, UINT code, int trackPos);
    DECLARE_MESSAGE_MAP()

    int m_nMapMode = 0;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
};
