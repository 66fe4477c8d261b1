/*
 * Fills a form view with one embedded start page and keeps a file-level pointer to the newest
 * living instance. Create makes the view's own window first and the page after it, so messages can
 * arrive while there is no page; the size, paint and command handlers therefore test both the
 * pointer and its window handle. Commands go to the page and reach the base class when the page
 * leaves them unhandled. Painting covers what the page leaves uncovered.
 */
#include "workbench/CMainView.h"

#include "workbench/CModuleTabWnd.h"
#include "workbench/CWorkbenchFrame.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/Resources.h"
#include "workbench/CStartView.h"
#include "workbench/ViewTemplates.h"

IMPLEMENT_DYNCREATE(CMainView, CTvkformView)

BEGIN_MESSAGE_MAP(CMainView, CTvkformView)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_HELPINFO()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
CMainView* g_overview = nullptr;
}

CMainView::CMainView() : CTvkformView(ViewTemplates::IDD_EMPTY_FORM)
{
    ViewTemplates::Register();
    g_overview = this;
}

CMainView::~CMainView()
{
    // A later instance may have taken over the pointer; the older one must then leave it alone
    // when it dies.
    if (g_overview == this) g_overview = nullptr;
}

CMainView* CMainView::GetProjectOverview()
{
    return g_overview;
}

BOOL CMainView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, CCreateContext* pContext)
{
    {
        CModuleResourceScope own(AfxGetInstanceHandle());
        if (!CreateIntern(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) return FALSE;
    }
    auto* start = DYNAMIC_DOWNCAST(CStartView, AfxCreateObject(RUNTIME_CLASS(CStartView)));
    CRect area;
    GetClientRect(&area);
    if (!start || !start->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, area, this,
                                 StartPageId)) {
        delete start;
        return FALSE;
    }
    // Stored after the page's window exists. Messages handled during creation find null and skip
    // the page, which has its first size from area.
    m_pStartView = start;
    EnableToolTips(TRUE);
    return TRUE;
}

void CMainView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(255, 255, 255));
    pDC->FillSolidRect(&client, RGB(238, 238, 238));
}

BOOL CMainView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_pStartView && m_pStartView->GetSafeHwnd() && m_pStartView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return CTvkformView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMainView::OnPaint()
{
    CPaintDC dc(this);
    // Only what the start page leaves free is painted (nothing while it fills the view).
    if (m_pStartView && m_pStartView->GetSafeHwnd()) {
        CRect page;
        m_pStartView->GetWindowRect(&page);
        ScreenToClient(&page);
        dc.ExcludeClipRect(&page);
    }
    // Declared after dc, so it is destroyed first and copies the finished drawing to the screen
    // while the paint context still exists.
    CMemDC memory(dc, this);
    OnDraw(&memory.GetDC());
}

BOOL CMainView::OnEraseBkgnd(CDC*)
{
    // TRUE reports the background as erased; OnPaint fills it in one step, which avoids flicker.
    return TRUE;
}

BOOL CMainView::OnHelpInfo(HELPINFO*)
{
    // TRUE ends the help request here, so it does not travel on to the parent window.
    return TRUE;
}

int CMainView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    // The view stays inactive and the mouse message is discarded; the base class, which could
    // activate the view, is not asked.
    if (message == 0) return MA_NOACTIVATEANDEAT;
    return CTvkformView::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

void CMainView::OnSize(UINT nType, int cx, int cy)
{
    CTvkformView::OnSize(nType, cx, cy);
    // The client area as it is after the base handling (scroll bars settled).
    CRect client;
    GetClientRect(&client);
    if (m_pStartView && m_pStartView->GetSafeHwnd()) m_pStartView->MoveWindow(0, 0, client.Width(), client.Height());
}

void CMainView::ShowInModuleArea()
{
    // Without a frame or a tab window nothing happens. The null element makes SwitchView set the
    // frame's current element to null and clear the tree selection.
    if (CWorkbenchFrame* frame = CWorkbenchFrame::Get())
        if (CModuleTabWnd* tabs = frame->GetModuleTabWnd()) tabs->SwitchView(RUNTIME_CLASS(CMainView), nullptr);
}
