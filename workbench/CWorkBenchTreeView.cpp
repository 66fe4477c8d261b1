/*
 * Wraps a single tree control in a form view built from a template in memory. The constructor
 * hands over that template, creation turns off scrolling of the view, and each size message
 * stretches the tree over the client area. Notifications from the tree are offered to the bar
 * first and reach the form view only if the bar declines them.
 */
#include "workbench/CWorkBenchTreeView.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CommCtrl.h"
#include "platform/mfc/win/MessageMap.h"
#include "workbench/CWorkBenchBar.h"

IMPLEMENT_DYNCREATE(CWorkBenchTreeView, CFormView)

BEGIN_MESSAGE_MAP(CWorkBenchTreeView, CFormView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
// One control the size of the view, which the bar makes the tab's tree.
CDialogTemplate treeTemplate()
{
    CDialogTemplate t(CString(), CRect(0, 0, 100, 200), WS_CHILD);
    t.Add(CtlKind::TreeCtrl, static_cast<int>(CWorkBenchBar::TreeCtrlId), CRect(0, 0, 100, 200), CString(),
          WS_TABSTOP | WS_BORDER);
    return t;
}
} // namespace

CWorkBenchTreeView::CWorkBenchTreeView() : CFormView(treeTemplate()) {}

BOOL CWorkBenchTreeView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    if (!CFormView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) return FALSE;
    // An empty total size leaves the view nothing to scroll; the tree scrolls its own content.
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    return TRUE;
}

BOOL CWorkBenchTreeView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Without a bar set, or for another control, the message takes the normal route.
    if (m_pBar && header && header->idFrom == CWorkBenchBar::TreeCtrlId && m_pBar->OnTreeNotify(header, pResult))
        return TRUE;
    return CFormView::OnNotify(wParam, lParam, pResult);
}

void CWorkBenchTreeView::OnSize(UINT, int cx, int cy)
{
    // A size message can arrive before the control exists, hence the null test.
    if (CWnd* tree = GetDlgItem(static_cast<int>(CWorkBenchBar::TreeCtrlId))) tree->MoveWindow(0, 0, cx, cy);
}
