#pragma once
// CFrameWnd: a top-level frame on a Qt main window. Its client area (the
// main window's central widget) holds the view with id AFX_IDW_PANE_FIRST,
// which fills it; bars and panes sit around it. Commands go to the active
// view (and its document) first, then to the frame, then to the
// application. Frames live on the heap and delete themselves when their
// window is destroyed; destroying the application's main frame ends the
// message loop.

#include "platform/mfc/win/AfxIds.h"
#include "platform/mfc/win/CCreateContext.h"
#include "platform/mfc/win/CMenu.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/DynamicCreation.h"

class QMainWindow;
class CBasePane;
class CDocument;
class CView;
class CMFCStatusBar;

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;

    // Title from the document string of nIDResource (up to the first line
    // break), menu from the menu resource of that id when there is one.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    CView* GetActiveView() const;
    virtual void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCTSTR lpszText);
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = CString(lpszTitle); }
    CString GetTitle() const { return m_strTitle; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // A key of the frame's accelerator table becomes its command when the
    // frame and the command are enabled; otherwise the key stays with the
    // focused control.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The frame's menu bar follows this menu (classic frames show it themselves).
    void SetFrameMenu(HMENU hMenu);
    HMENU GetDefaultMenu() const { return m_hMenuDefault; }
    QMainWindow* GetMainWindowWidget() const;
    // Whether the object still exists (a frame deletes itself with its window).
    static BOOL IsLiveFrame(const CFrameWnd* pFrame);
    void SetStatusBar(CMFCStatusBar* pBar) { m_pStatusBar = pBar; }

    CString m_strTitle;
    BOOL m_bAutoMenuEnable = TRUE;
    UINT m_nIDHelp = 0;
    // The accelerator table of the frame's resource id (LoadFrame), or null.
    HACCEL m_hAccelTable = nullptr;

protected:
    LPCTSTR GetDefaultClassName() const override;
    void PostNcDestroy() override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClose();
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // ID_VIEW_TOOLBAR and ID_VIEW_STATUS_BAR: the bar with that id.
    bool onBarCommand(UINT nID, int nCode, void* pExtra);

    HWND m_hActiveView = nullptr;
    CMenu m_menu;
    HMENU m_hMenuDefault = nullptr;
    CMFCStatusBar* m_pStatusBar = nullptr;
    bool m_classicMenu = true;
    friend class CMFCMenuBar;
};

// The framework's extended frame: docking panes, auto-hide and full-screen.
class CFrameWndEx : public CFrameWnd {
    DECLARE_DYNAMIC(CFrameWndEx)
public:
    void EnableDocking(DWORD dwDockStyle) { m_dockStyle = dwDockStyle; }
    BOOL EnableAutoHidePanes(DWORD dwDockStyle) { m_autoHide = dwDockStyle; return TRUE; }
    // Docks a pane on the side its alignment allows (left first, then right, top, bottom).
    void DockPane(CBasePane* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    BOOL AddPane(CBasePane* pControlBar, BOOL bTail = TRUE);
    void ShowPane(CBasePane* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    void ShowFullScreen();
    BOOL IsFullScreen() const { return m_fullScreen; }
    void RecalcLayout(BOOL bNotify = TRUE) override;

private:
    DWORD m_dockStyle = 0;
    DWORD m_autoHide = 0;
    bool m_fullScreen = false;
};
