#pragma once
// CNoView: the empty view of the module area, shown when no module views
// the element (or none is selected). A form without controls over
// template 4037, painted in the bars' face colour.

#include "platform/mfc/win/CFormView.h"

class CNoView : public CFormView {
    DECLARE_DYNCREATE(CNoView)
public:
    static constexpr UINT TemplateId = 4037;

    CNoView();
    void OnDraw(CDC* pDC) override;

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};
