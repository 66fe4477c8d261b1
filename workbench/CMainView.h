#pragma once
// CMainView: the project overview of the module area, a form whose whole
// area is the embedded start page (control 59650). One overview is the
// process-wide one while it exists (the module overview repaints it after
// switching a module); its destructor withdraws it.

#include "platform/projectcore/win/CTvkformView.h"

class CStartView;

class CMainView : public CTvkformView {
    DECLARE_DYNCREATE(CMainView)
public:
    static constexpr UINT StartPageId = 59650; // AFX_IDW_PANE_FIRST + 2

    CMainView();
    ~CMainView() override;

    // The overview that exists now; null when none does.
    static CMainView* GetProjectOverview();
    // The module tab window shows the overview, with no element.
    static void ShowInModuleArea();

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    void OnDraw(CDC* pDC) override;
    // The browser commands go to the start page first.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CStartView* GetStartView() const { return m_pStartView; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CStartView* m_pStartView = nullptr; // a child window; deletes itself with its window
};
