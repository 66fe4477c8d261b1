#pragma once
// CDisabledView: stands in for a module's view while the module is
// switched off for the current element. It says so and offers the link
// "hier einschalten", which switches the module on again.

#include "platform/mfc/win/CGdiObjects.h"
#include "platform/mfc/win/CView.h"

class CDisabledView : public CView {
    DECLARE_DYNCREATE(CDisabledView)
public:
    static constexpr int Margin = 18;

    CDisabledView();
    ~CDisabledView() override;
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;

    // Where the link was drawn last (empty before the first paint).
    const CRect& GetLinkRect() const { return m_linkRect; }
    bool IsHovering() const { return m_bHover; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void paint(CDC& dc);

    CFont m_messageFont;
    CFont m_linkFont;
    CFont m_hoverFont;
    CRect m_linkRect;
    bool m_bHover = false;
};
