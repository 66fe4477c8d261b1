/*
 * Builds the main window with its bars, the workbench, the output pane and the module tab window,
 * and links them to the project core by window messages and two handlers. Jumps and history steps
 * select an element in the workbench; OnShowElement chooses the module view for an element.
 * m_pLastShown remembers that element and is cleared by OnProjectReset and OnProjectReplaced when
 * the trees change. Commands pass UpdateViewData first, so a view that keeps its data stops them.
 * OnCreate sets up what OnDestroy takes down again.
 */
#include "app/CMainFrame.h"

#include "app/AppSettings.h"
#include "app/CHvacdeskApp.h"
#include "app/CHvacdeskDoc.h"
#include "app/CommandIds.h"
#include "app/CrashRecovery.h"
#include "app/FrameCommands.h"
#include "app/MainFrameCommandHost.h"
#include "app/MainMenu.h"
#include "app/MainToolBar.h"
#include "app/HelpCommands.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/Edition.h"
#include "platform/basekit/Translation.h"
#include "platform/mfc/win/CCmdUI.h"
#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/CGdiObjects.h"
#include "platform/mfc/win/CView.h"
#include "platform/mfc/win/KeyCodes.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivDialogs.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivNavigation.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/projectcore/win/CWBTreeCtrl.h"
#include "workbench/CMainView.h"
#include "workbench/CNoView.h"
#include "workbench/CWorkBenchPaneMU.h"
#include "workbench/CWorkBenchTreeView.h"
#include "workbench/ModuleSortRank.h"

#include <QCursor>
#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QMainWindow>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWndEx)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWndEx)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_COMMAND(ID_VIEW_HISTORY_BACK, OnHistoryBack)
    ON_COMMAND(ID_VIEW_HISTORY_FORWARD, OnHistoryForward)
    ON_UPDATE_COMMAND_UI(ID_VIEW_HISTORY_BACK, OnUpdateHistoryBack)
    ON_UPDATE_COMMAND_UI(ID_VIEW_HISTORY_FORWARD, OnUpdateHistoryForward)
    ON_COMMAND(ID_VIEW_WORKBENCH, OnViewWorkBench)
    ON_COMMAND(ID_VIEW_OUTPUT, OnViewOutput)
    ON_UPDATE_COMMAND_UI(ID_VIEW_WORKBENCH, OnUpdateViewWorkBench)
    ON_UPDATE_COMMAND_UI(ID_VIEW_OUTPUT, OnUpdateViewOutput)
    ON_COMMAND(ID_VIEW_FULLSCREEN, OnViewFullScreen)
    ON_COMMAND(IDHELP, OnContextHelpCommand)
    ON_COMMAND(ID_HELP, OnContextHelpCommand)
    ON_COMMAND(ID_HELP_FINDER, OnHelpIndex)
    ON_COMMAND(ID_DEFAULT_HELP, OnHelpIndex)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelpMode)
    ON_COMMAND(ID_HELP_MAIN, OnHelpMain)
    ON_COMMAND(ID_HELP_TUTORIALS, OnHelpTutorials)
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_KIV_SELECT_ELEMENT, OnSelectElement)
    ON_MESSAGE(WM_KIV_REFRESH_TREE, OnRefreshTree)
    ON_MESSAGE(WM_KIV_SHOW_ELEMENT, OnShowElement)
    ON_MESSAGE(WM_KIV_REDRAW_MODULE_TABS, OnRedrawModuleTabs)
    ON_MESSAGE(WM_KIV_ADD_MODULE_BUTTON, OnAddModuleButton)
    ON_MESSAGE(WM_KIV_GET_IMAGE_LIST, OnGetImageList)
    ON_MESSAGE(WM_KIV_SHOW_HELP_PAGE, OnShowHelpPage)
    ON_MESSAGE(WM_KIV_FATAL_ERROR, OnFatalError)
    ON_MESSAGE(WM_KIV_ADD_IMAGE, OnAddImage)
    ON_MESSAGE(WM_KIV_ADD_WORKBENCH_TAB, OnAddWorkBenchTab)
    ON_MESSAGE(WM_KIV_NOOP, OnNoop)
    ON_MESSAGE(WM_KIV_CHECK_BUTTON, OnCheckButton)
    ON_MESSAGE(WM_KIV_ADD_BUTTON, OnAddButton)
    ON_MESSAGE(WM_KIV_HIDE_BUTTON, OnHideButton)
    ON_MESSAGE(WM_KIV_JUMP_TO_ELEMENT, OnJumpToElement)
    ON_MESSAGE(WM_KIV_AUTOSAVE, OnAutoSave)
    ON_MESSAGE(WM_KIV_SHOW_IN_CAD, OnShowInCad)
    ON_MESSAGE(WM_KIV_SHOW_EMPTY_VIEW, OnShowEmptyView)
    ON_MESSAGE(WM_KIV_GET_ACTIVE_VIEW, OnGetActiveView)
    ON_MESSAGE(WM_KIV_PRINTER_SETUP, OnPrinterSetup)
END_MESSAGE_MAP()

namespace {
// Null when the application object is of another class or has no translation; translated() then
// returns the source text.
const CTranslationModule* translation()
{
    auto* app = dynamic_cast<CHvacdeskApp*>(AfxGetApp());
    return app ? app->Startup().Translation() : nullptr;
}

CString translated(const char* text)
{
    const CTranslationModule* tr = translation();
    return tr ? tr->TranslateText(CString(text)) : CString(text);
}
} // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    // Clears the global pointer only if it still names this frame, so another frame registered in
    // the meantime keeps its place.
    if (kivgd()->pMainWnd == this) kivgd()->pMainWnd = nullptr;
}

CHvacdeskApp* CMainFrame::app() const { return dynamic_cast<CHvacdeskApp*>(AfxGetApp()); }

// The leading :: picks the free function; without it the method would call itself without end.
int CMainFrame::GetModuleSortRank(UINT moduleId) { return ::GetModuleSortRank(moduleId); }

// OnCreate runs inside the base call, so the panes can be shown and sized only after it. A pane
// that comes up hidden is shown here.
BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CFrameWndEx::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
    if (!m_wndWorkBench.IsVisible()) ShowPane(&m_wndWorkBench, TRUE, FALSE, FALSE);
    if (!m_wndOutput.IsVisible()) ShowPane(&m_wndOutput, TRUE, FALSE, FALSE);
    sizeDockedPanes();
    return TRUE;
}

void CMainFrame::sizeDockedPanes()
{
    // The docking panes open in their default sizes (workbench 200 wide,
    // output 150 high); the window layer docks them at their smallest.
    QMainWindow* main = GetMainWindowWidget();
    if (!main) return;
    QList<QDockWidget*> left, bottom;
    // Left and right docks share one list because both are sized by width. A dock in another area,
    // or in none, keeps its size.
    for (QDockWidget* dock : main->findChildren<QDockWidget*>()) {
        const Qt::DockWidgetArea area = main->dockWidgetArea(dock);
        if (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea) left.append(dock);
        else if (area == Qt::BottomDockWidgetArea) bottom.append(dock);
    }
    // resizeDocks wants one size for each dock, so the list of sizes is as long as the list of
    // docks: two side docks get {200, 200}.
    if (!left.isEmpty()) main->resizeDocks(left, QList<int>(left.size(), 200), Qt::Horizontal);
    if (!bottom.isEmpty()) main->resizeDocks(bottom, QList<int>(bottom.size(), 150), Qt::Vertical);
}

// The global pointers and the select handler are set before the base call, because that call
// already creates the client area and its first view, which may send messages here. Returning -1
// makes the creation of the window fail.
int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // The project core and the modules address their messages to this window.
    kivgd()->pMainWnd = this;
    CWorkbenchFrame::Set(this);
    // A jump of the project core (a check-log line, a module tab) selects the element for its module.
    kivSetSelectHandler([this](const CAusgabePageHelper& step) {
        // An output line with its module's page information is a jump: the
        // module's view gets the line (pin 0 names the module's root).
        if (step.GetInfo())
            return JumpTo(step, reinterpret_cast<WPARAM>(&step), reinterpret_cast<LPARAM>(&step)) ? TRUE : FALSE;
        // A step without page information only selects its element and gives the view no message.
        // Pin 0 names nothing here, unlike in JumpTo, and the jump is reported as failed.
        CProjekt* prj = kivPrj();
        CProElement* element = prj && step.m_nPin ? prj->GetPinel(step.m_nPin) : nullptr;
        if (!element) return FALSE;
        m_wndWorkBench.SelectElement(element, step.m_nModulId);
        return TRUE;
    });
    if (CFrameWndEx::OnCreate(lpcs) == -1) return -1;

    const bool withCad = kivIsVersion(0, 1) != FALSE;
    const bool intern = app() && app()->Startup().IsInternMode();
    if (!BuildMainMenu(m_mainMenu, withCad, translation())) return -1;
    if (!m_wndMenuBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), AFX_IDW_MENUBAR))
        return -1;
    m_wndMenuBar.CreateFromMenu(m_mainMenu.m_hMenu, TRUE, TRUE);
    // The styles were read before the frame was made.
    m_wndMenuBar.SetupColourThemes(intern, app() ? app()->Startup().Styles().Names() : std::vector<CString>());
    CMFCMenuBar::m_bForceMenuFocus = FALSE;

    if (!createToolBar()) return -1;

    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR)) return -1;
    const UINT indicators[] = {ID_SEPARATOR};
    m_wndStatusBar.SetIndicators(indicators, 1);
    m_wndStatusBar.SetPaneText(0, translated("Bereit").GetString());
    SetStatusBar(&m_wndStatusBar);

    // The list starts empty and grows by eight images at a time. OnAddImage fills it, and
    // OnGetImageList hands out its address, so it has to stay a member that lives as long as the
    // frame.
    if (!m_imageList.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 8)) return -1;

    if (!createWorkBench()) return -1;

    EnableDocking(CBRS_ALIGN_ANY);
    m_wndWorkBench.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    DockPane(&m_wndWorkBench);
    RecalcLayout();
    // The output pane makes its window and tabs once the modules are initialised.
    if (CProjekt* prj = kivPrj()) prj->addDelegate(2, &COutputPane::OnCreatePaneDelegate);

    SetTimer(AutosaveTimer, AutosaveTimerMs);
    // Without a project m_commands stays null and OnCmdMsg passes the command table by. The host
    // is made first because FrameCommands is built on a reference to it.
    if (CProjekt* prj = kivPrj()) {
        m_commandHost = std::make_unique<MainFrameCommandHost>(*this);
        m_commands = std::make_unique<FrameCommands>(*prj, *m_commandHost);
    }
    // An undo step replaces the project's tree: the windows let go of the old elements first.
    kivSetHistoryRestoreHandler([this](bool before) {
        // An undo step stays within the same project, so both calls pass false: the modules are
        // not reset and the view history is kept.
        if (before) OnProjectReset(false);
        else OnProjectReplaced(false);
    });
    return 0;
}

// The new-file button is replaced only if it exists and its menu loads; otherwise the plain button
// stays. The replacement takes over the image index of the old button. The menu is a member
// because the button is given a handle from it.
bool CMainFrame::createToolBar()
{
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR))
        return false;
    m_wndToolBar.SetSizes(CSize(26, 26), CSize(20, 20));
    FillMainToolBar(m_wndToolBar, kivIsVersion(0, 1) != FALSE, kivGetSupportPath());
    // The new-file button opens the first submenu of menu 129.
    const int newButton = m_wndToolBar.CommandToIndex(ID_FILE_NEW);
    if (newButton >= 0 && m_newFileMenu.LoadMenu(NewFileMenuResource))
        if (CMenu* entries = m_newFileMenu.GetSubMenu(0))
            m_wndToolBar.ReplaceButton(ID_FILE_NEW, CMFCToolBarMenuButton(ID_FILE_NEW, entries->GetSafeHmenu(),
                                                                          m_wndToolBar.GetButton(newButton)->m_iImage));
    return true;
}

namespace {
// One workbench tab. The root is kept as a getter of the project and not as an element, because
// the trees are replaced with each project and OnProjectReplaced has to ask again. A null getter
// marks a tab without a tree. tabId ties the row to its tab later on.
struct TabRow {
    const char* title;
    const CRuntimeClass* viewClass;
    CProElement* (CProjekt::*root)() const;
    int tabId;
    bool flag;
    int userCount;
};
// createWorkBench adds the tabs in this order. The ids must differ among the rows with a root,
// since OnProjectReplaced finds the tab of a row by its id.
const TabRow kTabRows[] = {
    {"Startseite", RUNTIME_CLASS(CWorkBenchPaneMU), nullptr, 0, true, 0},
    {"Projektdaten", RUNTIME_CLASS(CWorkBenchTreeView), &CProjekt::getProjdatenRootItem, 16384, true, 0},
    {"Gebäudestruktur", RUNTIME_CLASS(CWorkBenchTreeView), &CProjekt::getGebaeudeRootItem, 4, false, 0},
    {"Strangansicht", RUNTIME_CLASS(CWorkBenchTreeView), &CProjekt::getStrangsRootItem, 8, false, 0},
    {"Stammtabellen", RUNTIME_CLASS(CWorkBenchTreeView), &CProjekt::getStammdRootItem, 8192, false, -1},
    {"Wiederherstellung", RUNTIME_CLASS(CWorkBenchTreeView), &CProjekt::getAutoSaveRootItem, 32768, false, 0},
};
} // namespace

void CMainFrame::OnProjectReset(bool resetModules)
{
    // Nothing may point into the trees about to go: with the project core
    // busy the empty view replaces the shown one without asking it.
    KivBusyScope busy;
    if (resetModules) m_wndWorkBench.ResetModules();
    m_wndWorkBench.SetCurrentElement(nullptr);
    m_wndOutput.UnbindRemarks();
    // The project overview shows no element and may stay (so the program starts with it).
    CView* shown = m_wndModuleTab.m_hWnd ? m_wndModuleTab.GetCurrentView() : nullptr;
    if (shown && !shown->IsKindOf(RUNTIME_CLASS(CMainView))) m_wndModuleTab.SwitchView(RUNTIME_CLASS(CNoView), nullptr);
    // Cleared again after the switch, so the workbench ends without an element whatever the change
    // of view has set.
    m_wndWorkBench.SetCurrentElement(nullptr);
    m_pLastShown = nullptr;
}

// Tabs are matched by id and not by position, because modules can add tabs of their own through
// OnAddWorkBenchTab. A tab whose id is not in kTabRows keeps its root, and without a project the
// matched ones get null.
void CMainFrame::OnProjectReplaced(bool reset)
{
    CProjekt* prj = kivPrj();
    for (int i = 0; i < m_wndWorkBench.GetTabCount(); ++i)
        for (const TabRow& row : kTabRows)
            if (row.root && m_wndWorkBench.GetTab(i).m_nTabId == row.tabId)
                m_wndWorkBench.ReplaceRootElement(i, prj ? (prj->*row.root)() : nullptr);
    m_wndWorkBench.UpdateProjectCaption();
    m_pLastShown = nullptr;
    // A full replacement also resets the modules before the saved states are applied, so none of
    // the previous project's stay on. The history goes because its steps hold pins of the old
    // project. An undo step passes false and skips all this.
    if (reset) {
        m_wndWorkBench.ResetModules();
        // The modules the project was saved with come on again, as they were.
        if (prj && prj->RestoreModuleStates()) m_wndWorkBench.ApplyModuleActivation();
        ClearHistory();
    }
}

bool CMainFrame::createWorkBench()
{
    m_wndWorkBench.EnableTabCaption();
    if (!m_wndWorkBench.Create(translated("Berechnungsauswahl").GetString(), this, CSize(200, 800), TRUE, WorkBenchId,
                               WS_CHILD | WS_VISIBLE | CBRS_LEFT, AFX_CBRS_REGULAR_TABS))
        return false;
    CProjekt* prj = kivPrj();
    for (const TabRow& row : kTabRows) {
        auto* info = new CWorkBenchTabInfo;
        info->m_strTitle = translated(row.title);
        info->m_pViewClass = row.viewClass;
        // Null for the start tab and when there is no project yet; OnProjectReplaced supplies the
        // root once a project has been read.
        info->m_pRootElement = prj && row.root ? (prj->*row.root)() : nullptr;
        info->m_nTabId = row.tabId;
        info->m_bFlags = row.flag ? 1 : 0;
        info->m_nUserCount = row.userCount;
        m_wndWorkBench.AddTab(info);
    }
    m_wndWorkBench.ShowFirstTab();
    m_wndWorkBench.SetWindowText(CString());
    return true;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // The module tab window is the client area; it starts with the project overview.
    if (!m_wndModuleTab.Create(this, AFX_IDW_PANE_FIRST)) return FALSE;
    m_wndModuleTab.SetWindowContextHelpId(CModuleTabWnd::HelpId);
    // The context is copied because its view class is changed below; the caller's own stays as it
    // was, and the document and template in it are still passed on.
    CCreateContext context;
    if (pContext) context = *pContext;
    context.m_pNewViewClass = RUNTIME_CLASS(CMainView);
    return m_wndModuleTab.ActivateView(RUNTIME_CLASS(CMainView), &context) ? TRUE : FALSE;
}

CView* CMainFrame::SwitchView(const CRuntimeClass* viewClass, CProElement* element)
{
    return m_wndModuleTab.SwitchView(viewClass, element);
}

// False means that the view keeps its data, for instance after input it does not accept.
// OnCommand, OnClose and stepHistory then break off and leave the view as it is.
bool CMainFrame::UpdateViewData(BOOL save) { return m_wndModuleTab.UpdateViewData(save != FALSE) != FALSE; }

// Offers a command to one receiver after another, and the first that takes it ends the search. The
// order decides who wins when several know the same id, so a view can take a command before the
// frame's table sees it.
BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The module tab window's own commands (the activation, the view steps) come first.
    if (m_wndModuleTab.m_hWnd && m_wndModuleTab.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Cut, copy and paste belong to a project tree that has the focus, and only to it.
    if (nID == ID_EDIT_CUT || nID == ID_EDIT_COPY || nID == ID_EDIT_PASTE)
        if (auto* tree = dynamic_cast<CWBTreeCtrl*>(CWnd::GetFocus())) return tree->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // Then the view, then the frame's command table, then the message maps.
    if (CView* view = GetActiveView(); view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // With pHandlerInfo set, MFC only asks who would handle the command. The table is skipped
    // then, since Execute would really run it.
    if (m_commands && !pHandlerInfo) {
        if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
            if (const std::optional<CommandUi> ui = m_commands->Update(nID)) {
                auto* cmdUi = static_cast<CCmdUI*>(pExtra);
                if (ui->removed && cmdUi->m_pMenu) {
                    // The entry leaves the menu being opened; the next one takes its place.
                    cmdUi->m_pMenu->RemoveMenu(cmdUi->m_nIndex, MF_BYPOSITION);
                    // The menu loop counts on after this call. When entry 3 of 8 is removed, the
                    // index drops to 2 and the loop returns to 3, where the former entry 4 now
                    // stands; the maximum drops to 7 with it.
                    --cmdUi->m_nIndex;
                    --cmdUi->m_nIndexMax;
                    return TRUE;
                }
                cmdUi->Enable(ui->enabled ? TRUE : FALSE);
                // A negative check value means that the command has no check state, so the mark is
                // left alone.
                if (ui->check >= 0) cmdUi->SetCheck(ui->check);
                return TRUE;
            }
        } else if (nCode == CN_COMMAND && !pExtra && m_commands->Execute(nID)) {
            // An id that Execute does not take falls through to the message maps of the frame and
            // the application.
            return TRUE;
        }
    }
    return CFrameWndEx::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMainFrame::LeaveFocus()
{
    // Without trees the bar never holds the focus: a control of the view gives it up.
    if (CWnd* focus = CWnd::GetFocus(); focus && m_wndModuleTab.IsChild(focus)) m_wndModuleTab.SetFocus();
}

void CMainFrame::ClearActiveTreeSelection()
{
    if (CWBTreeCtrl* tree = m_wndWorkBench.GetActiveTree()) tree->ClearSelection();
}

// Without a project this is false, so the button messages of the modules go to the module tab
// window.
bool CMainFrame::classicToolbar() const
{
    CProjekt* prj = kivPrj();
    return prj && prj->Konfig().bKlassischeToolbar;
}

// Commits the view's input before the command is routed, so that a handler such as the document's
// save works on current data. If the view refuses, the command ends here.
BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (!UpdateViewData(TRUE)) return FALSE;
    return CFrameWndEx::OnCommand(wParam, lParam);
}

// The command is posted and not run here, so it takes the usual way through OnCommand and its data
// check after the key message is done. Outside full screen Escape goes on to the base class.
BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && IsFullScreen()) {
        PostMessage(WM_COMMAND, ID_VIEW_FULLSCREEN, 0);
        return TRUE;
    }
    return CFrameWndEx::PreTranslateMessage(pMsg);
}

void CMainFrame::GetMessageString(UINT nID, CString& rMessage) const
{
    const CTranslationModule* tr = translation();
    const CString text = tr ? tr->GetStringTableText(nID) : CString();
    if (text.IsEmpty()) {
        CFrameWndEx::GetMessageString(nID, rMessage);
        return;
    }
    // Such a string can hold the status text and, after a line break, the tooltip. Only the first
    // part is wanted: "Save the project\nSave" gives "Save the project".
    rMessage = CString(text.ToQString().section(u'\n', 0, 0));
}

void CMainFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // The title names the project only for a saved project.
    CDocument* doc = GetActiveDocument();
    const bool named = doc && !doc->GetPathName().IsEmpty();
    CFrameWndEx::OnUpdateFrameTitle(bAddToTitle && named);
    // The workbench's project caption follows the name at once.
    if (m_wndWorkBench.m_hWnd) m_wndWorkBench.UpdateProjectCaption();
}

// Each tick counts as a fixed 2, so this amount and the period AutosaveTimerMs set in OnCreate
// belong together.
void CMainFrame::OnTimer(UINT_PTR id)
{
    if (id != AutosaveTimer) return;
    // Only while the window is shown does time count towards an autosave.
    if (IsWindowVisible() && app()) app()->AddAutosaveTime(2);
}

void CMainFrame::OnClose()
{
    // The view must give up its data first; a refusal keeps the frame open.
    if (!UpdateViewData(TRUE)) return;
    // The save question before anything changes: a cancel leaves the window as it was.
    CDocument* doc = GetActiveDocument();
    // CanCloseFrame leads to the document's SaveModified, so a cancelled question and a failed
    // save both keep the frame open.
    if (doc && !doc->CanCloseFrame(this)) return;
    // Answered (saved, or not to be saved): the framework's close asks no more.
    if (doc) doc->SetModifiedFlag(FALSE);
    // Comes after both possible refusals, since it already changes what the user sees.
    m_wndWorkBench.ShowFirstTab();
    // The place of the window is stored as it goes (OnDestroy), with the exit's settings.
    CFrameWndEx::OnClose();
}

void CMainFrame::OnDestroy()
{
    // What the windows store as they go joins the settings of the exit.
    if (CHvacdeskApp* application = app(); application && application->m_pMainWnd == this) {
        // The batch has to be open before the placement is stored, otherwise that entry would not
        // be part of it.
        application->BeginExitBatch();
        application->StoreWindowPlacement(this);
    }
    KillTimer(AutosaveTimer);
    // Submenus taken out by OnInitMenuPopup hang in no menu, so destroying the main menu would not
    // free them. Attaching each handle to a CMenu lets DestroyMenu do it here.
    for (const TakenSubmenu& taken : m_takenSubmenus) {
        CMenu sub;
        if (sub.Attach(taken.submenu)) sub.DestroyMenu();
    }
    m_takenSubmenus.clear();
    // The cached views go while the handlers, the commands and the global window pointer are still
    // in place, so their own clean-up can still use them.
    if (m_wndModuleTab.m_hWnd) m_wndModuleTab.DestroyCachedViews(true);
    if (CWorkbenchFrame::Get() == this) CWorkbenchFrame::Set(nullptr);
    // Both handlers capture this frame and would call into a destroyed window if they stayed set.
    kivSetSelectHandler(nullptr);
    kivSetHistoryRestoreHandler(nullptr);
    // The commands hold a reference to the host, so they go first, the reverse of the order in
    // OnCreate.
    m_commands.reset();
    m_commandHost.reset();
    if (kivgd()->pMainWnd == this) kivgd()->pMainWnd = nullptr;
    CFrameWndEx::OnDestroy();
}

// --- view history ----------------------------------------------------------------------------------

void CMainFrame::GoToHistoryStep(const CAusgabePageHelper& step)
{
    KivBusyScope busy;
    // An index other than -1 makes it a step to an output tab, which has no element to select.
    if (step.m_nOutputTabIndex != -1) {
        m_wndOutput.ActivateTab(step.m_nOutputTabIndex);
        return;
    }
    CProjekt* prj = kivPrj();
    CProElement* element = prj ? prj->GetPinel(step.m_nPin) : nullptr;
    // Set before the selection, so that it is already there for the view which the selection
    // brings up.
    m_wndModuleTab.SetPendingSubTab(step.m_nSubTabIndex);
    if (element) m_wndWorkBench.SelectElement(element, step.m_nModulId);
    // Control id 0 means that no control was recorded. Otherwise the control is looked up in the
    // view that is active after the selection.
    if (step.m_nCtrlId == 0) return;
    if (CView* view = GetActiveView())
        if (CWnd* control = view->GetDlgItem(step.m_nCtrlId)) control->SetFocus();
}

// Each call of HistoryBack or HistoryForward moves the position in the history, so the loop ends
// at the first step that still leads somewhere or when none is left. If the elements of the two
// nearest steps are gone, one click lands on the third. If no step is usable, the shown view does
// not change.
void CMainFrame::stepHistory(bool back)
{
    if (!UpdateViewData(TRUE)) return;
    CProjekt* prj = kivPrj();
    // Steps whose element is gone are passed over.
    while (CAusgabePageHelper* step = back ? HistoryBack() : HistoryForward()) {
        // Steps to an output tab need neither a project nor an element and are taken as they are.
        if (step->m_nOutputTabIndex == -1 && (!prj || !prj->GetPinel(step->m_nPin))) continue;
        GoToHistoryStep(*step);
        return;
    }
}

void CMainFrame::OnHistoryBack() { stepHistory(true); }
void CMainFrame::OnHistoryForward() { stepHistory(false); }
void CMainFrame::OnUpdateHistoryBack(CCmdUI* pCmdUI) { pCmdUI->Enable(m_History.CanGoBack()); }
void CMainFrame::OnUpdateHistoryForward(CCmdUI* pCmdUI) { pCmdUI->Enable(m_History.CanGoForward()); }

void CMainFrame::OnViewWorkBench() { ShowPane(&m_wndWorkBench, !m_wndWorkBench.IsVisible(), FALSE, FALSE); }
void CMainFrame::OnViewOutput() { ShowPane(&m_wndOutput, !m_wndOutput.IsVisible(), FALSE, FALSE); }
void CMainFrame::OnUpdateViewWorkBench(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_wndWorkBench.IsVisible() ? 1 : 0); }
void CMainFrame::OnUpdateViewOutput(CCmdUI* pCmdUI)
{
    // The pane gets its window only after the modules are initialised, so until then the command
    // is grey.
    pCmdUI->Enable(m_wndOutput.m_hWnd != nullptr);
    pCmdUI->SetCheck(m_wndOutput.IsVisible() ? 1 : 0);
}

void CMainFrame::OnViewFullScreen()
{
    // Read before the call below, which switches the mode and would turn the answer round. On
    // leaving, the workbench, the output and the toolbar are all shown, even one that was hidden
    // before.
    const bool leaving = IsFullScreen();
    ShowFullScreen();
    if (leaving) {
        ShowPane(&m_wndWorkBench, TRUE, FALSE, FALSE);
        ShowPane(&m_wndOutput, TRUE, FALSE, FALSE);
        ShowPane(&m_wndToolBar, TRUE, FALSE, FALSE);
    }
}

// While bit 4 of the project's module flags is clear, submenus that begin with the sections or
// apartments view are taken out of the popup and kept in m_takenSubmenus. The base call comes
// last, so the command updates run over the entries that are really there. The system menu is left
// alone.
void CMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    if (pPopupMenu && !bSysMenu) {
        CProjekt* prj = kivPrj();
        const bool structure = prj && (prj->m_nModuleFlags & 4);
        // Back in place first, so that positions stand as built.
        for (auto it = m_takenSubmenus.rbegin(); it != m_takenSubmenus.rend(); ++it)
            if (structure && it->popup == pPopupMenu->m_hMenu)
                pPopupMenu->InsertMenu(it->position, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(it->submenu),
                                       it->text.GetString());
        // Only the entries of this popup are dropped from the list; left in, they would be
        // inserted a second time at the next opening. Those of other popups wait until their own
        // popup opens.
        if (structure)
            std::erase_if(m_takenSubmenus, [pPopupMenu](const TakenSubmenu& t) { return t.popup == pPopupMenu->m_hMenu; });
        // Counts down because removing an entry moves the later ones up; the indexes still to be
        // visited stay right.
        for (UINT i = pPopupMenu->GetMenuItemCount(); !structure && i-- > 0;) {
            CMenu* sub = pPopupMenu->GetSubMenu(static_cast<int>(i));
            // Zero for a plain entry or an empty submenu, so neither is taken for one of the two
            // views.
            const UINT first = sub && sub->GetMenuItemCount() ? sub->GetMenuItemID(0) : 0;
            if (first != CZeqMenuBar::SectionsViewId && first != CZeqMenuBar::ApartmentsViewId) continue;
            CString text;
            pPopupMenu->GetMenuString(i, text, MF_BYPOSITION);
            m_takenSubmenus.insert(m_takenSubmenus.begin(), {pPopupMenu->m_hMenu, i, sub->m_hMenu, text});
            // RemoveMenu detaches the submenu without destroying it, so the handle just recorded
            // stays valid.
            pPopupMenu->RemoveMenu(i, MF_BYPOSITION);
        }
    }
    CFrameWndEx::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

// --- private messages --------------------------------------------------------------------------------

LRESULT CMainFrame::OnSelectElement(WPARAM wParam, LPARAM lParam)
{
    const int pin = static_cast<int>(wParam);
    // An element already on show is not selected again, even if lParam names another module. Pin 0
    // never counts as shown; like a pin the project does not know, it leads to the first tab.
    if (m_pLastShown && m_pLastShown->GetPin() == pin && pin != 0) return 1;
    CProjekt* prj = kivPrj();
    if (CProElement* element = pin != 0 && prj ? prj->GetPinel(pin) : nullptr)
        m_wndWorkBench.SelectElement(element, static_cast<UINT>(lParam));
    else
        m_wndWorkBench.ShowFirstTab();
    return 1;
}

LRESULT CMainFrame::OnRefreshTree(WPARAM, LPARAM)
{
    m_wndWorkBench.RefreshActiveTree();
    return 0;
}

// Chooses the view for an element: that of the current module if it has one, else the master data
// module or module 16, else the first in sort order, else the empty view. m_pLastShown is set
// before the event and the delegates run, so a request from them to select the same element
// returns at once.
LRESULT CMainFrame::OnShowElement(WPARAM wParam, LPARAM)
{
    auto* element = reinterpret_cast<CProElement*>(wParam);
    CProElement* previous = m_pLastShown;
    m_pLastShown = element;
    CProjekt* prj = kivPrj();
    if (element) element->OnEvent(PRO_EVENT_SHOWN, 0, 0);
    if (prj) prj->fireDelegates(3, element, nullptr);
    // Read once before the view changes; the choice below and the later question for the building
    // data both mean the module the user came from.
    const UINT currentModule = m_wndWorkBench.GetCurrentModuleId();

    // The active modules that view the element, in their sort order (equal ranks keep the project's order).
    std::vector<CKivModuleItem*> modules;
    std::vector<proEleViewParam*> views;
    proEleViewParam* chosen = nullptr;
    const auto rankOf = [](UINT id) { return GetModuleSortRank(id); };
    for (int i = 0; prj && element && i < prj->GetViewParamCount(); ++i) {
        proEleViewParam* param = prj->GetViewParam(i);
        if (param->m_nElementType != element->GetType() || param->cntNoHidenViews() < 1) continue;
        CKivModuleItem* item = prj->FindKivModule(param->m_nModulId);
        if (!item || !item->getIsAktiv()) continue;
        const int rank = rankOf(param->m_nModulId);
        // Inserting before the first higher rank keeps the list sorted and puts equal ranks behind
        // each other. Modules A, B and C with the ranks 10, 20 and 10 end up as A, C, B. The views
        // are placed by the same rule, so both lists run in the same order.
        modules.insert(std::find_if(modules.begin(), modules.end(),
                                    [&](const CKivModuleItem* m) { return rankOf(m->m_nModulId) > rank; }),
                       item);
        views.insert(std::find_if(views.begin(), views.end(),
                                  [&](const proEleViewParam* v) { return rankOf(v->m_nModulId) > rank; }),
                     param);
        // If the current module has several entries for this element type, the first one in the
        // project's order is taken.
        if (!chosen && param->m_nModulId == currentModule) chosen = param;
    }
    // The tabs have to stand before ShowModuleTab is asked for one of them.
    m_wndModuleTab.RebuildModuleTabs(modules);
    if (!chosen)
        for (proEleViewParam* view : views)
            if (view->m_nModulId == kMasterDataModuleId || view->m_nModulId == 16) {
                chosen = view;
                break;
            }
    if (!chosen && !views.empty()) chosen = views.front();

    if (!chosen) {
        // A refused switch leaves the old view in place, so the old element is put back; otherwise
        // OnSelectElement would take the new one as already shown and ignore the next request for
        // it.
        if (!m_wndModuleTab.SwitchView(RUNTIME_CLASS(CNoView), element)) m_pLastShown = previous;
        return 0;
    }
    // chosen was taken from views, so from here on that list has at least one entry and
    // views.front() below is valid.
    if (!m_wndModuleTab.ShowModuleTab(chosen, element)) {
        m_pLastShown = previous;
        return 0;
    }
    // The project's own data of the building, asked for once when a building module shows the project.
    if (chosen != views.front() && element != previous && element->GetType() == PRO_GEBAEUDE_ROOT &&
        !kivIsVersion(0x8000000, 0) && (currentModule == 32 || currentModule == 64 || currentModule == 80) &&
        kivDialogGebaeudeDaten(false))
        if (CView* view = m_wndModuleTab.GetCurrentView()) view->UpdateData(FALSE);
    return 0;
}

LRESULT CMainFrame::OnRedrawModuleTabs(WPARAM, LPARAM)
{
    m_wndModuleTab.InvalidateTabBand();
    return 0;
}

LRESULT CMainFrame::OnAddModuleButton(WPARAM wParam, LPARAM)
{
    m_wndWorkBench.AddModuleButton(reinterpret_cast<CKivModuleItem*>(wParam));
    return 0;
}

LRESULT CMainFrame::OnGetImageList(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(&m_imageList); }

LRESULT CMainFrame::OnShowHelpPage(WPARAM, LPARAM) { return 1; }

CString CMainFrame::CrashMessage(DWORD address, DWORD code, bool saved)
{
    CString text = translated("In der Gebäudetechnik ist ein unerwarteter Programmfehler aufgetreten.\nDas Programm "
                              "wird jetzt beendet.\n\nHinweis für den Support:\n");
    // Both numbers are padded to eight hexadecimal digits, so a code of 5 reads 0x00000005.
    text += CString::Formatted(translated("Adr-(Exc)  0x%08X-(0x%08X).\n"), address, code);
    text += translated(saved ? "Das Projekt wurde automatisch gesichert" : "Das Projekt konnte nicht gesichert werden.");
    return text;
}

// Without a project or a document nothing is backed up, and the modified flag stays, so the close
// can still ask about saving. The close is posted, which lets this handler return before the
// window begins to go.
LRESULT CMainFrame::OnFatalError(WPARAM wParam, LPARAM lParam)
{
    const auto address = static_cast<DWORD>(wParam);
    const auto code = static_cast<DWORD>(lParam);
    // The message tells of a saved project only when the recovery copy was
    // really written and recorded, so that the next start opens it.
    bool saved = false;
    CProjekt* prj = kivPrj();
    CHvacdeskDoc* doc = app() ? app()->GetDocument() : nullptr;
    if (prj && doc)
        saved = !CrashRecovery::SaveRecoveryBackup(*prj, prj->GetTitle(), Edition::GetEditionName(), doc->GetPathName())
                     .IsEmpty();
    // With the copy written the close asks nothing: the next start brings the project back.
    if (saved) doc->SetModifiedFlag(FALSE);
    // The marker for the next start; a zero code still marks a crash.
    CRegUtil::writeInt(AppSettings::SectionPath(), "lastException", code ? static_cast<int>(code) : 1);
    // The box waits for the user, so it comes after the backup and the marker; both are on record
    // even if the program ends while it is open.
    AfxMessageBox(CrashMessage(address, code, saved), MB_OK | MB_ICONINFORMATION);
    // The empty view goes in before the posted close arrives, so OnClose need not ask the
    // element's view for its data.
    SwitchView(RUNTIME_CLASS(CNoView));
    PostMessage(WM_CLOSE);
    return 0;
}

// Returns the count before the addition, which is the index of the new image: with 12 images
// present the next one gets 12. White becomes transparent. Without a bitmap nothing is added, and
// the number returned names no image yet.
LRESULT CMainFrame::OnAddImage(WPARAM wParam, LPARAM)
{
    const int before = m_imageList.GetImageCount();
    if (auto* bitmap = reinterpret_cast<CBitmap*>(wParam)) m_imageList.Add(bitmap, RGB(255, 255, 255));
    return before;
}

LRESULT CMainFrame::OnAddWorkBenchTab(WPARAM wParam, LPARAM)
{
    m_wndWorkBench.AddTab(reinterpret_cast<CWorkBenchTabInfo*>(wParam));
    return 0;
}

LRESULT CMainFrame::OnNoop(WPARAM, LPARAM) { return 0; }

LRESULT CMainFrame::OnCheckButton(WPARAM wParam, LPARAM lParam)
{
    if (!classicToolbar()) {
        if (CMFCToolBarButton* button = m_wndModuleTab.FindToolButton(static_cast<UINT>(wParam))) {
            // Only the checked bit changes; the other style bits of the button have to survive.
            button->m_nStyle = lParam ? (button->m_nStyle | TBBS_CHECKED) : (button->m_nStyle & ~TBBS_CHECKED);
            m_wndModuleTab.Invalidate(FALSE);
        }
        return 0;
    }
    const int index = m_wndToolBar.CommandToIndex(static_cast<UINT>(wParam));
    if (index < 0) return 0;
    const UINT style = m_wndToolBar.GetButtonStyle(index);
    m_wndToolBar.SetButtonStyle(index, lParam ? (style | TBBS_CHECKED) : (style & ~TBBS_CHECKED));
    return 0;
}

LRESULT CMainFrame::OnAddButton(WPARAM wParam, LPARAM)
{
    const auto* record = reinterpret_cast<const KivToolButtonRecord*>(wParam);
    if (!record) return 0;
    if (!classicToolbar()) {
        m_wndModuleTab.AddToolButton(record->images, record->imageIndex, record->commandId, record->flag != 0);
        return 0;
    }
    // Classic mode: the module's button joins the main toolbar with the module's image (without
    // one it says what it does); a command several modules place stands there once.
    if (record->commandId == 0 || m_wndToolBar.CommandToIndex(record->commandId) >= 0) return 0;
    const QImage* image = record->images ? record->images->Image(record->imageIndex) : nullptr;
    m_wndToolBar.addButton(image, 0, record->commandId, 1);
    // The new button stands last, so it is reached by the count less one. A record with flag 0
    // joins hidden, and OnHideButton can show it later.
    if (!record->flag) m_wndToolBar.GetButton(m_wndToolBar.GetCount() - 1)->SetVisible(FALSE);
    m_wndToolBar.RecalcLayout();
    return 0;
}

// A nonzero lParam hides the button, which is why SetVisible gets the opposite. A command without
// a button on the classic toolbar is ignored.
LRESULT CMainFrame::OnHideButton(WPARAM wParam, LPARAM lParam)
{
    if (!classicToolbar()) {
        m_wndModuleTab.HideToolButton(static_cast<UINT>(wParam), lParam != 0);
        return 0;
    }
    const int index = m_wndToolBar.CommandToIndex(static_cast<UINT>(wParam));
    if (index < 0) return 0;
    if (CMFCToolBarButton* button = m_wndToolBar.GetButton(index)) button->SetVisible(lParam == 0);
    m_wndToolBar.SetButtonStyle(index, m_wndToolBar.GetButtonStyle(index));
    return 0;
}

LRESULT CMainFrame::OnJumpToElement(WPARAM wParam, LPARAM lParam)
{
    if (const auto* step = reinterpret_cast<const CAusgabePageHelper*>(wParam)) JumpTo(*step, wParam, lParam);
    return 0;
}

// Returns false only when no element can be found for the step. Once the element is selected the
// jump counts as done, even if there is no view or the control is missing.
bool CMainFrame::JumpTo(const CAusgabePageHelper& step, WPARAM wParam, LPARAM lParam)
{
    CProjekt* prj = kivPrj();
    if (!prj) return false;
    m_wndModuleTab.SetPendingSubTab(step.m_nSubTabIndex);
    CProElement* element = nullptr;
    // A pin names the element directly; pin 0 stands for the root element of the step's module.
    if (step.m_nPin) {
        element = prj->GetPinel(step.m_nPin);
    } else if (CKivModuleItem* module = prj->FindKivModule(step.m_nModulId)) {
        element = module->m_pRootElement;
    }
    if (!element) return false;
    m_wndWorkBench.SelectElement(element, step.m_nModulId);
    // Fetched after the selection, which can bring up another view; the control belongs to the new
    // one.
    CView* view = m_wndModuleTab.GetCurrentView();
    if (!view) return true;
    if (step.m_nCtrlId)
        if (CWnd* control = view->GetDlgItem(step.m_nCtrlId)) {
            control->SetFocus();
            // Selects the whole text, so that typing replaces the value the jump points to.
            if (auto* edit = dynamic_cast<CEdit*>(control)) edit->SetSel(0, -1);
        }
    // The view gets the original parameters last, with the element selected and the focus set, and
    // can carry the jump on within itself.
    view->SendMessage(WM_KIV_JUMP_TO_ELEMENT, wParam, lParam);
    return true;
}

LRESULT CMainFrame::OnAutoSave(WPARAM, LPARAM)
{
    // An autosave request that arrives while one is still running, as from a nested message loop,
    // is dropped and not queued.
    if (m_bAutoSaving) return 0;
    m_bAutoSaving = true;
    if (CHvacdeskDoc* doc = app() ? app()->GetDocument() : nullptr) doc->AutoSave();
    m_bAutoSaving = false;
    return 0;
}

// Nothing in the program marks a CAD connection as active, so there is nothing to show.
LRESULT CMainFrame::OnShowInCad(WPARAM, LPARAM) { return 0; }

LRESULT CMainFrame::OnShowEmptyView(WPARAM, LPARAM)
{
    SwitchView(RUNTIME_CLASS(CNoView));
    return 0;
}

LRESULT CMainFrame::OnGetActiveView(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_wndModuleTab.GetCurrentView()); }

// The printer set-up dialog comes with the printing commands; until then nothing is confirmed.
LRESULT CMainFrame::OnPrinterSetup(WPARAM wParam, LPARAM)
{
    return app() && app()->DoPrinterSetup(wParam != 0 ? TRUE : FALSE) ? 1 : 0;
}

void CMainFrame::OnContextHelpCommand()
{
    if (CHvacdeskApp* a = app()) {
        // The position is in screen coordinates, since the help looks for the window under the
        // cursor. CKonfiguration also ends up here through the ID_HELP command it sends to the
        // main window.
        const QPoint p = QCursor::pos();
        HelpCommands::ShowContextHelp(*a, this, CPoint(p.x(), p.y()));
    }
}

void CMainFrame::OnHelpIndex()
{
    if (CHvacdeskApp* a = app()) HelpCommands::ShowHelpIndex(*a);
}

void CMainFrame::OnContextHelpMode() { HelpCommands::EnterContextHelpMode(); }

void CMainFrame::OnHelpMain()
{
    if (CHvacdeskApp* a = app()) HelpCommands::ShowMainHelp(*a);
}

void CMainFrame::OnHelpTutorials()
{
    if (CHvacdeskApp* a = app()) HelpCommands::ShowTutorials(*a);
}

