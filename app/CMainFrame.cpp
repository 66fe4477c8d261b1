#include "app/CMainFrame.h"

#include "app/CHvacdeskApp.h"
#include "app/CHvacdeskDoc.h"
#include "app/CommandIds.h"
#include "platform/projectcore/KivGlobalData.h"

IMPLEMENT_DYNAMIC(CMainFrame, CWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CWnd)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_KIV_AUTOSAVE, OnAutoSave)
END_MESSAGE_MAP()

CMainFrame::CMainFrame(CHvacdeskApp& app) : m_app(app) {}

BOOL CMainFrame::CreateFrame(const CString& title)
{
    return CreateEx(0, nullptr, title.GetString(), WS_OVERLAPPEDWINDOW, CRect(0, 0, 1024, 720), nullptr, 0);
}

int CMainFrame::OnCreate(LPCREATESTRUCT)
{
    kivgd()->pMainWnd = this;
    SetTimer(AutosaveTimer, AutosaveTimerMs);
    return 0;
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CHvacdeskDoc* doc = m_app.GetDocument(); doc && doc->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_app.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMainFrame::OnTimer(UINT_PTR id)
{
    if (id != AutosaveTimer) return;
    // Only while the window is shown does time count towards an autosave.
    if (IsWindowVisible()) m_app.AddAutosaveTime(2);
}

LRESULT CMainFrame::OnAutoSave(WPARAM, LPARAM)
{
    if (m_bAutoSaving) return 0;
    m_bAutoSaving = true;
    if (CHvacdeskDoc* doc = m_app.GetDocument()) doc->AutoSave();
    m_bAutoSaving = false;
    return 0;
}

void CMainFrame::OnClose()
{
    // The save question comes first: a cancel leaves everything as it was.
    CHvacdeskDoc* doc = m_app.GetDocument();
    if (doc && !doc->SaveModified()) return;
    if (doc) doc->OnCloseDocument();
    DestroyWindow();
}

void CMainFrame::OnDestroy()
{
    KillTimer(AutosaveTimer);
    if (kivgd()->pMainWnd == this) kivgd()->pMainWnd = nullptr;
    PostQuitMessage(0);
}
