/*
 * Arms a timer on creation, which later hands the product name and this window to the asynchronous
 * web check; the answer arrives as a message whose LPARAM points to the tooltip to place and
 * launch.
 */
#include "app/CMainStatusBar.h"

#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/win/CTvkTooltipWnd.h"
#include "platform/mfc/win/AfxIds.h"
#include "platform/mfc/win/CWinThread.h"
#include "platform/mfc/win/MessageMap.h"
#include "platform/webcheck/WebCheck.h"

IMPLEMENT_DYNAMIC(CMainStatusBar, CMFCStatusBar)

BEGIN_MESSAGE_MAP(CMainStatusBar, CMFCStatusBar)
    ON_WM_TIMER()
    ON_COMMAND(CMainStatusBar::AboutCommand, OnAbout)
    ON_MESSAGE(WM_WEBCHECK_TOOLTIP, OnWebCheckTooltip)
END_MESSAGE_MAP()

BOOL CMainStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // SetTimer needs the window handle, so a failed base creation returns first.
    if (!CMFCStatusBar::Create(pParentWnd, dwStyle, nID)) return FALSE;
    SetTimer(OnlineCheckTimer, OnlineCheckDelayMs);
    return TRUE;
}

CString CMainStatusBar::ProductName()
{
    return CRegUtil::getString(CRegUtil::getCommonRegPath(), CString("ProductName"));
}

void CMainStatusBar::OnTimer(UINT_PTR nIDEvent)
{
    // A window timer repeats until killed; without KillTimer the check would start again every
    // second.
    if (nIDEvent == OnlineCheckTimer) {
        // Once per run.
        KillTimer(OnlineCheckTimer);
        const CString product = ProductName();
        if (!product.IsEmpty()) webcheck::ExecAsync(product, this);
    }
    CMFCStatusBar::OnTimer(nIDEvent);
}

void CMainStatusBar::OnAbout()
{
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, ID_APP_ABOUT, 0);
}

LRESULT CMainStatusBar::OnWebCheckTooltip(WPARAM, LPARAM lParam)
{
    auto* info = reinterpret_cast<TvkTooltipInfo*>(lParam);
    if (!info) return 0;
    CRect bar;
    GetWindowRect(&bar);
    // Screen coordinates, as GetWindowRect gives them: a bar with right 1600 and top 970 puts the
    // notice at 1350, 910.
    info->ptPosition = CPoint(bar.right - 250, bar.top - 60);
    info->onClick = &webcheck::OnTooltipMouseClick;
    CTvkTooltipWnd::Launch(*info);
    return 0;
}
