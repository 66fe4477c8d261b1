/*
 * Implements the top-level frame on a QMainWindow and the extended frame that docks panes in it.
 * Creation runs from LoadFrame through Create and WM_CREATE to OnCreateClient, which makes the
 * first view; InitialUpdateFrame then activates that view, updates it and can show the frame. The
 * active view is the key shared state: command routing, title and closing start from it or its
 * document. Frames must be created with new, since PostNcDestroy deletes them.
 */
#include "platform/mfc/win/CFrameWnd.h"
#include "platform/mfc/win/Accelerators.h"

#include "platform/mfc/win/CBasePane.h"
#include "platform/mfc/win/CCmdUI.h"
#include "platform/mfc/win/CDocTemplate.h"
#include "platform/mfc/win/CDocument.h"
#include "platform/mfc/win/CMFCBars.h"
#include "platform/mfc/win/CView.h"
#include "platform/mfc/win/CWinApp.h"
#include "platform/mfc/win/MenuBarSync.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/WindowClass.h"
#include "platform/mfc/win/WndRecord.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QMenuBar>

#include <set>

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CFrameWndEx, CFrameWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(0, 0, 1024, 768);

namespace {
constexpr const char16_t* kFrameClass = u"AfxFrame";

// The static's initialiser registers the class on the first call; later calls do nothing.
void registerFrameClass()
{
    static const bool done = [] {
        WndClassInfo info;
        info.name = CString(kFrameClass);
        info.create = [](const CREATESTRUCT&, QWidget*) -> QWidget* {
            auto* main = new QMainWindow;
            auto* central = new QWidget(main);
            main->setCentralWidget(central);
            return main;
        };
        info.connect = [](WndRecord& rec) {
            // Makes the central widget the client area, so menu bar and dock areas stay outside
            // the space given to the view.
            if (auto* main = qobject_cast<QMainWindow*>(rec.widget)) rec.setClientWidget(main->centralWidget());
        };
        info.backgroundColor = COLOR_APPWORKSPACE;
        AfxRegisterWindowClass(info);
        return true;
    }();
    (void)done;
}
} // namespace

CFrameWnd* CWnd::GetParentFrame() const
{
    for (CWnd* w = GetParent(); w; w = w->GetParent())
        if (auto* f = dynamic_cast<CFrameWnd*>(w)) return f;
    return nullptr;
}

std::set<const CFrameWnd*>& liveFrames()
{
    static std::set<const CFrameWnd*> frames;
    return frames;
}

CFrameWnd::CFrameWnd()
{
    registerFrameClass();
    liveFrames().insert(this);
}

CFrameWnd::~CFrameWnd()
{
    liveFrames().erase(this);
}

// Compares the address without dereferencing it, so a pointer to an already deleted frame may be
// asked about. A new frame at the same address would answer TRUE.
BOOL CFrameWnd::IsLiveFrame(const CFrameWnd* pFrame)
{
    return liveFrames().count(pFrame) ? TRUE : FALSE;
}

LPCTSTR CFrameWnd::GetDefaultClassName() const
{
    return kFrameClass;
}

QMainWindow* CFrameWnd::GetMainWindowWidget() const
{
    return qobject_cast<QMainWindow*>(GetQWidget());
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    (void)lpszMenuName;
    // The name may point into the title (LoadFrame passes it so): copied
    // before the title is replaced, and only the copy is read after that.
    const CString windowName(lpszWindowName);
    m_strTitle = windowName;
    // WS_CHILD is masked out because the frame is a top-level window even when it has a parent; a
    // null name is passed on as null rather than as an empty title.
    return CWnd::CreateEx(dwExStyle, lpszClassName ? lpszClassName : kFrameClass,
                          lpszWindowName ? windowName.GetString() : nullptr, dwStyle & ~WS_CHILD, rect, pParentWnd, 0,
                          pContext);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString docString;
    AfxLoadString(nIDResource, docString);
    // The resource string holds parts separated by line feeds, and the first is the frame title.
    m_strTitle = CString(docString.ToQString().section(u'\n', 0, 0));
    if (m_menu.LoadMenu(nIDResource)) m_hMenuDefault = m_menu.m_hMenu;
    m_hAccelTable = LoadAccelerators(AfxGetResourceHandle(), nIDResource);
    if (!Create(nullptr, m_strTitle.GetString(), dwDefaultStyle, rectDefault, pParentWnd, nullptr, 0, pContext)) return FALSE;
    // Comes after Create, as SetFrameMenu needs the QMainWindow to reach its menu bar.
    if (m_hMenuDefault && m_classicMenu) SetFrameMenu(m_hMenuDefault);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    auto* context = lpcs ? static_cast<CCreateContext*>(lpcs->lpCreateParams) : nullptr;
    // Returning -1 makes window creation fail, so a frame whose view could not be made does not
    // come up.
    if (!OnCreateClient(lpcs, context)) return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass) return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass) return nullptr;
    CObject* object = AfxCreateObject(pContext->m_pNewViewClass);
    auto* view = dynamic_cast<CWnd*>(object);
    if (!view) {
        delete object;
        return nullptr;
    }
    CRect client;
    GetClientRect(&client);
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, client, this, nID, pContext)) {
        delete view; // a view without a window is not yet the window's to delete
        return nullptr;
    }
    return view;
}

CView* CFrameWnd::GetActiveView() const
{
    // The view is stored as a handle, not a pointer, and looked up anew on each call.
    return dynamic_cast<CView*>(CWnd::FromHandle(m_hActiveView));
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* old = GetActiveView();
    if (old == pViewNew) return;
    // Set before the notifications, so GetActiveView already looks up the new view inside
    // OnActivateView. The old view is told first, then the new one, which also gets the focus.
    m_hActiveView = pViewNew ? pViewNew->m_hWnd : nullptr;
    if (!bNotify) return;
    if (old) old->OnActivateView(FALSE, pViewNew, old);
    if (pViewNew) {
        pViewNew->OnActivateView(TRUE, pViewNew, old);
        pViewNew->SetFocus();
    }
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible)
{
    // Runs before the title update, which finds the document through the active view. FALSE
    // suppresses the activation calls and the focus change, since the initial update is still to
    // come.
    if (!GetActiveView())
        if (auto* view = dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST))) SetActiveView(view, FALSE);
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    RecalcLayout();
    OnUpdateFrameTitle(TRUE);
    if (bMakeVisible) ShowWindow(SW_SHOW);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* doc = GetActiveDocument();
    CString title = m_strTitle;
    // Document plan.txt in frame Editor gives "plan.txt - Editor". Without FWS_ADDTOTITLE, without
    // a document or with an untitled one, the frame's own title stands alone.
    if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && doc && !doc->GetTitle().IsEmpty())
        title = m_strTitle.IsEmpty() ? doc->GetTitle() : doc->GetTitle() + CString(" - ") + m_strTitle;
    SetWindowText(title);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CString text;
    AfxLoadString(nID, text);
    rMessage = CString(text.ToQString().section(u'\n', 0, 0));
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    if (m_pStatusBar && IsWindow(m_pStatusBar->m_hWnd)) m_pStatusBar->SetPaneText(0, lpszText);
}

void CFrameWnd::RecalcLayout(BOOL)
{
    CRect client;
    GetClientRect(&client);
    if (CWnd* view = GetDlgItem(AFX_IDW_PANE_FIRST)) view->MoveWindow(&client);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view (and through it the document) first, then the frame, then the application.
    if (CView* view = GetActiveView(); view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Reached when neither the view's route nor the frame's map took the command, so a handler
    // there replaces the built-in toggle. With pHandlerInfo set the caller is asking who handles
    // it, so nothing may be toggled.
    if ((nID == ID_VIEW_TOOLBAR || nID == ID_VIEW_STATUS_BAR) && !pHandlerInfo && onBarCommand(nID, nCode, pExtra))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

bool CFrameWnd::onBarCommand(UINT nID, int nCode, void* pExtra)
{
    // The toolbar and status bar commands show or hide the bar of the same id, checked while it shows.
    auto* bar = dynamic_cast<CBasePane*>(GetDlgItem(static_cast<int>(nID)));
    if (!bar) return false;
    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
        static_cast<CCmdUI*>(pExtra)->SetCheck(bar->IsVisible() ? 1 : 0);
        static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        return true;
    }
    if (nCode != CN_COMMAND || pExtra) return false;
    bar->ShowPane(bar->IsVisible() ? FALSE : TRUE, FALSE, FALSE);
    // Showing or hiding a bar can change the client area, so the view must be fitted again.
    RecalcLayout();
    return true;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // A disabled frame (a modal dialog runs) takes no keys, as in Win32.
    const bool takesKeys = m_hAccelTable && IsWindowEnabled();
    if (const UINT command = takesKeys ? AfxFindAcceleratorCommand(m_hAccelTable, pMsg) : 0) {
        // Runs the command's update handler first: a disabled command is not sent, and its key
        // goes on to the base class like an ordinary one.
        CTestCmdUI state;
        state.m_nID = command;
        state.DoUpdate(this, m_bAutoMenuEnable);
        if (state.m_bEnabled) {
            // High word 1 marks the command as coming from an accelerator.
            SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 1), 0);
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CFrameWnd::SetFrameMenu(HMENU hMenu)
{
    m_hMenuDefault = hMenu;
    if (m_classicMenu && GetMainWindowWidget()) AfxShowMenuInBar(GetMainWindowWidget()->menuBar(), hMenu, m_hWnd);
}

void CFrameWnd::PostNcDestroy()
{
    CWinApp* app = AfxGetApp();
    // The application must drop its pointer before the frame is deleted below; losing the main
    // window also ends the message loop.
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    delete this;
}

void CFrameWnd::OnClose()
{
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this)) return;
    CWinApp* app = AfxGetApp();
    // A main frame without an active document asks about all documents; with one, CanCloseFrame
    // above has already asked.
    if (app && app->m_pMainWnd == this && !doc && !app->m_pDocManager->SaveAllModified()) return;
    if (doc && doc->m_bAutoDelete) {
        doc->OnCloseDocument(); // destroys this frame with the document's views
        // The frame may already be deleted by PostNcDestroy, so no member may be used from here.
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // Cleared so that GetActiveView no longer looks up a view of a frame being destroyed.
    m_hActiveView = nullptr;
    Default();
}

void CFrameWnd::OnSize(UINT, int, int)
{
    RecalcLayout();
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || !pPopupMenu) return;
    // The count is read anew on each pass because an update handler may insert or remove entries.
    for (UINT i = 0; i < pPopupMenu->GetMenuItemCount(); ++i) {
        const UINT id = pPopupMenu->GetMenuItemID(static_cast<int>(i));
        // 0 is a separator and -1 a submenu; neither has a command to update.
        if (id == 0 || id == static_cast<UINT>(-1)) continue;
        CCmdUI ui;
        ui.m_pMenu = pPopupMenu;
        ui.m_nIndex = i;
        ui.m_nIndexMax = pPopupMenu->GetMenuItemCount();
        ui.m_nID = id;
        ui.DoUpdate(this, m_bAutoMenuEnable);
        // An update may put entries in place of its own (the recent files); they are done.
        i = ui.m_nIndex;
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    CString text;
    // A text in lParam wins over a string id in wParam; with both zero the empty text clears the
    // pane.
    if (lParam) text = CString(reinterpret_cast<LPCTSTR>(lParam));
    else if (wParam) GetMessageString(static_cast<UINT>(wParam), text);
    SetMessageText(text.GetString());
    return 0;
}

// --- extended frame --------------------------------------------------------------------------------

void CFrameWndEx::DockPane(CBasePane* pBar, UINT nDockBarID, LPCRECT)
{
    QMainWindow* main = GetMainWindowWidget();
    auto* dock = pBar ? qobject_cast<QDockWidget*>(pBar->GetQWidget()) : nullptr;
    if (!main || !dock) return;
    Qt::DockWidgetArea area = Qt::LeftDockWidgetArea;
    // The bar's alignments limited by the frame's; an m_dockStyle of 0 sets no limit of its own. A
    // bar allowing left and right in a frame allowing right ends up with right alone.
    const DWORD align = pBar->GetEnabledAlignment() & (m_dockStyle ? m_dockStyle : CBRS_ALIGN_ANY);
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_LEFT: area = Qt::LeftDockWidgetArea; break;
    case AFX_IDW_DOCKBAR_RIGHT: area = Qt::RightDockWidgetArea; break;
    case AFX_IDW_DOCKBAR_TOP: area = Qt::TopDockWidgetArea; break;
    case AFX_IDW_DOCKBAR_BOTTOM: area = Qt::BottomDockWidgetArea; break;
    default:
        // For other ids the first permitted side in the order left, right, top is used, and bottom
        // if none of them is.
        area = (align & CBRS_ALIGN_LEFT) ? Qt::LeftDockWidgetArea
               : (align & CBRS_ALIGN_RIGHT) ? Qt::RightDockWidgetArea
               : (align & CBRS_ALIGN_TOP) ? Qt::TopDockWidgetArea
                                          : Qt::BottomDockWidgetArea;
    }
    Qt::DockWidgetAreas allowed;
    if (align & CBRS_ALIGN_LEFT) allowed |= Qt::LeftDockWidgetArea;
    if (align & CBRS_ALIGN_RIGHT) allowed |= Qt::RightDockWidgetArea;
    if (align & CBRS_ALIGN_TOP) allowed |= Qt::TopDockWidgetArea;
    if (align & CBRS_ALIGN_BOTTOM) allowed |= Qt::BottomDockWidgetArea;
    // If no alignment is left, all areas are allowed; an empty set would leave the user nowhere to
    // dock the pane.
    dock->setAllowedAreas(allowed ? allowed : Qt::AllDockWidgetAreas);
    main->addDockWidget(area, dock);
    dock->setVisible(pBar->GetStyle() & WS_VISIBLE);
}

BOOL CFrameWndEx::AddPane(CBasePane* pControlBar, BOOL)
{
    // Reports whether a pane was given and does not place it; DockPane does that.
    return pControlBar != nullptr;
}

void CFrameWndEx::ShowPane(CBasePane* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (pBar) pBar->ShowPane(bShow, bDelay, bActivate);
}

void CFrameWndEx::ShowFullScreen()
{
    QMainWindow* main = GetMainWindowWidget();
    if (!main) return;
    m_fullScreen = !m_fullScreen;
    if (m_fullScreen) main->showFullScreen();
    else main->showNormal();
}

void CFrameWndEx::RecalcLayout(BOOL bNotify)
{
    CFrameWnd::RecalcLayout(bNotify);
}
