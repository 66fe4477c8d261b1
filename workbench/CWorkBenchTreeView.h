#pragma once
// CWorkBenchTreeView: the window of every workbench tab with a tree. Its
// one control (id 113) becomes the tab's element tree and fills the view;
// the tree's notifications go on to the workbench bar.

#include "platform/mfc/win/CFormView.h"

class CWorkBenchBar;

class CWorkBenchTreeView : public CFormView {
    DECLARE_DYNCREATE(CWorkBenchTreeView)
public:
    static constexpr UINT TemplateId = 4034;
    CWorkBenchTreeView();

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    void OnDraw(CDC*) override {}
    void SetWorkBenchBar(CWorkBenchBar* bar) { m_pBar = bar; }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    CWorkBenchBar* m_pBar = nullptr;
};
