#pragma once
// CMainFrame: the program's one top-level window, made by the document
// template. It carries the menu bar, the main toolbar, the status bar, the
// workbench bar at the left, the module area (the views) and the output
// pane at the bottom; it ticks autosave every two seconds, keeps the view
// history and answers the private messages of the project core, the
// modules and the views. A command first commits the module view; a view
// that refuses its data swallows the command, close included.

#include "app/CCoolToolBar.h"
#include "app/CMainStatusBar.h"
#include "app/CZeqMenuBar.h"
#include "app/ViewHistory.h"
#include "workbench/CModuleTabWnd.h"
#include "workbench/CWorkbenchFrame.h"
#include "platform/mfc/win/CFrameWnd.h"
#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/CMFCBars.h"
#include "platform/projectcore/KivMessages.h"
#include "workbench/COutputPane.h"
#include "workbench/CWorkBenchBar.h"

#include <memory>

class CHvacdeskApp;
class CHvacdeskDoc;
class CProElement;
class FrameCommands;
class MainFrameCommandHost;

class CMainFrame : public CFrameWndEx, public CWorkbenchFrame {
    DECLARE_DYNCREATE(CMainFrame)
public:
    static constexpr UINT_PTR AutosaveTimer = 1;
    static constexpr UINT AutosaveTimerMs = 2000;
    static constexpr UINT WorkBenchId = 110;

    CMainFrame();
    ~CMainFrame() override;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void GetMessageString(UINT nID, CString& rMessage) const override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    static int GetModuleSortRank(UINT moduleId);
    // The module view runs UpdateData(save); true without a view or when it accepts.
    bool UpdateViewData(BOOL save);

    // --- CWorkbenchFrame ------------------------------------------------------------------
    bool CommitModuleView(BOOL save) override { return UpdateViewData(save); }
    void AddHistoryStep(CAusgabePageHelper* step) override { m_History.AddStep(step); }
    CModuleTabWnd* GetModuleTabWnd() override { return m_wndModuleTab.m_hWnd ? &m_wndModuleTab : nullptr; }
    UINT GetCurrentModuleId() override { return m_wndWorkBench.GetCurrentModuleId(); }
    CProElement* GetCurrentElement() override { return m_wndWorkBench.GetCurrentElement(); }
    void SetCurrentElement(CProElement* element) override { m_wndWorkBench.SetCurrentElement(element); }
    void SelectElement(CProElement* element, UINT moduleId) override { m_wndWorkBench.SelectElement(element, moduleId); }
    void LeaveFocus() override;
    // A module area without an element shows no selected tree item.
    void ClearActiveTreeSelection() override;
    void RedrawActiveTree() override { m_wndWorkBench.Invalidate(); }
    void BindRemarks(CProElement* element, UINT moduleId) override { m_wndOutput.BindRemarks(element, moduleId); }

    CAusgabePageHelper* HistoryBack() { return m_History.Back(); }
    CAusgabePageHelper* HistoryForward() { return m_History.Forward(); }
    void GoToHistoryStep(const CAusgabePageHelper& step);
    void ClearHistory() { m_History.Clear(); }
    const ViewHistory& History() const { return m_History; }
    // The element the module area showed last (forgotten when the project is reset).
    CProElement* GetLastShownElement() const { return m_pLastShown; }
    void ForgetLastShownElement() { m_pLastShown = nullptr; }

    // Before the project is reset or replaced: nothing points to an old
    // element any more (the empty view is shown without one, the remarks
    // are bound to nothing), and for a reset the modules are reset. A
    // project read aside replaces the open one only when whole, so its
    // modules are reset once it has (OnProjectReplaced).
    void OnProjectReset(bool resetModules);
    // The project's trees were replaced (reset or read): the workbench tabs
    // take the new root elements; the history and the shown element go.
    void OnProjectReplaced(bool reset);

    // The module tab window's switch: null when the view kept its data or the new one could not be made.
    CView* SwitchView(const CRuntimeClass* viewClass, CProElement* element = nullptr);
    CModuleTabWnd& ModuleTabs() { return m_wndModuleTab; }

    CZeqMenuBar& MenuBar() { return m_wndMenuBar; }
    CCoolToolBar& ToolBar() { return m_wndToolBar; }
    CMainStatusBar& StatusBar() { return m_wndStatusBar; }
    CWorkBenchBar& WorkBench() { return m_wndWorkBench; }
    COutputPane& OutputPane() { return m_wndOutput; }
    CImageList& ImageList() { return m_imageList; }
    // The table of the frame's menu and toolbar commands; null before the frame is made.
    FrameCommands* Commands() { return m_commands.get(); }
    // The texts of the crash message, for the handler and its test.
    static CString CrashMessage(DWORD address, DWORD code, bool saved);

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnTimer(UINT_PTR id);
    void OnClose();
    void OnDestroy();
    void OnHistoryBack();
    void OnHistoryForward();
    void OnUpdateHistoryBack(CCmdUI* pCmdUI);
    void OnUpdateHistoryForward(CCmdUI* pCmdUI);
    void OnViewWorkBench();
    void OnViewOutput();
    void OnUpdateViewWorkBench(CCmdUI* pCmdUI);
    void OnUpdateViewOutput(CCmdUI* pCmdUI);
    void OnViewFullScreen();
    // "Standard-&Größe": the window normal, at 10,10 to 1600,1000 within the screen.
    // "Farbendialog": the style's colours (intern mode only).
    // Help: context help (the window under the cursor), the help index, the
    // context-help mode, the main help and the tutorials.
    void OnContextHelpCommand();
    void OnHelpIndex();
    void OnContextHelpMode();
    void OnHelpMain();
    void OnHelpTutorials();
    // Without the project's building-structure flag the tree-view submenu
    // ("&Baumansicht") leaves the popup being opened; it comes back once the
    // flag is set. Then the command updates.
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

    LRESULT OnSelectElement(WPARAM, LPARAM);
    LRESULT OnRefreshTree(WPARAM, LPARAM);
    LRESULT OnShowElement(WPARAM, LPARAM);
    LRESULT OnRedrawModuleTabs(WPARAM, LPARAM);
    LRESULT OnAddModuleButton(WPARAM, LPARAM);
    LRESULT OnGetImageList(WPARAM, LPARAM);
    LRESULT OnShowHelpPage(WPARAM, LPARAM);
    LRESULT OnFatalError(WPARAM, LPARAM);
    LRESULT OnAddImage(WPARAM, LPARAM);
    LRESULT OnAddWorkBenchTab(WPARAM, LPARAM);
    LRESULT OnNoop(WPARAM, LPARAM);
    LRESULT OnCheckButton(WPARAM, LPARAM);
    LRESULT OnAddButton(WPARAM, LPARAM);
    LRESULT OnHideButton(WPARAM, LPARAM);
    LRESULT OnJumpToElement(WPARAM, LPARAM);
    // Shows the step's element (pin 0: its module's root) for its module and
    // hands the step to the view then shown; false without the element.
    bool JumpTo(const CAusgabePageHelper& step, WPARAM wParam, LPARAM lParam);
    LRESULT OnAutoSave(WPARAM, LPARAM);
    LRESULT OnShowInCad(WPARAM, LPARAM);
    LRESULT OnShowEmptyView(WPARAM, LPARAM);
    LRESULT OnGetActiveView(WPARAM, LPARAM);
    LRESULT OnPrinterSetup(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CHvacdeskApp* app() const;
    bool createToolBar();
    bool createWorkBench();
    void sizeDockedPanes();
    void stepHistory(bool back);
    bool classicToolbar() const;

    CZeqMenuBar m_wndMenuBar;
    CCoolToolBar m_wndToolBar;
    CModuleTabWnd m_wndModuleTab;
    CMainStatusBar m_wndStatusBar;
    CWorkBenchBar m_wndWorkBench;
    COutputPane m_wndOutput;
    CImageList m_imageList;
    CMenu m_mainMenu;
    CMenu m_newFileMenu; // menu 129, the new-file button's drop-down
    struct TakenSubmenu {
        HMENU popup;
        UINT position;
        HMENU submenu;
        CString text;
    };
    std::vector<TakenSubmenu> m_takenSubmenus; // owned here while out of their menus
    ViewHistory m_History;
    CProElement* m_pLastShown = nullptr;
    bool m_bAutoSaving = false;
    std::unique_ptr<MainFrameCommandHost> m_commandHost;
    std::unique_ptr<FrameCommands> m_commands;
};
