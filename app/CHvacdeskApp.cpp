/*
 * Ties the program's shell together: this object owns the windows, the document and the command
 * handling, while m_startup holds the project and the settings and runs the start-up.
 * RegisterDocTemplate has to come before CreateMainFrame, which opens the first document through
 * the template, and the workbench and hint window need that frame. Later, commands and the ID_KIV_
 * requests arrive in OnCmdMsg, project files open through OpenDocumentFile, and idle passes look
 * for changes made to the project file from outside. ExitInstance takes back the hooks that
 * InitInstance set.
 */
#include "app/CHvacdeskApp.h"

#include "app/AboutInfo.h"
#include "app/ProgramInfo.h"
#include "app/CKonfiguration.h"
#include "app/CadIdAttribute.h"
#include "app/CPrintDialogExt.h"
#include "app/PrinterDevice.h"

#include "app/CHvacdeskDoc.h"
#include "app/CCalcLine.h"
#include "app/AddressBookFill.h"
#include "app/BuildConstants.h"
#include "app/CadCommands.h"
#include "app/CadDialogHooks.h"
#include "app/CMainFrame.h"
#include "workbench/CMainView.h"
#include "workbench/CNoView.h"
#include "workbench/ProjectDataViewRegistration.h"
#include "platform/projectcore/win/ElementForms.h"
#include "app/CommandIds.h"
#include "app/ProjectBackup.h"
#include "app/CommandPrompts.h"
#include "app/MainAccelerators.h"
#include "app/MainMenu.h"
#include "app/FileAction.h"
#include "app/ProjectLockFile.h"
#include "app/QtTranslation.h"
#include "app/StartupClock.h"
#include "app/ToolbarStrips.h"
#include "platform/basekit/CFilePath.h"
#include "platform/basekit/CLogger.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/Edition.h"
#include "platform/basekit/Translation.h"
#include "platform/basekit/win/CDynAboutBox.h"
#include "platform/basekit/win/CHelpManager.h"
#include "platform/basekit/win/OptionalMessages.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/drawlink/CUseAdsFunktion.h"
#include "platform/mfc/CFile.h"
#include "platform/mfc/ModuleHandles.h"
#include "platform/mfc/win/CCmdUI.h"
#include "platform/mfc/win/CDocTemplate.h"
#include "platform/mfc/win/CView.h"
#include "platform/mfc/win/Cursors.h"
#include "platform/mfc/win/WaitCursor.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/projectcore/win/CtvkVisualManager.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/CFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/CProjektSchnittstelle.h"
#include "platform/projectcore/KivNavigation.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/projectcore/proEleViewParam.h"
#include "platform/drawlink/CUseAdsFunktion.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/KivAcad.h"
#include "platform/projectcore/KivDialogs.h"
#include "platform/webcheck/WebCheck.h"
#include "platform/projectcore/win/CWBTreeCtrl.h"
#include "platform/projectcore/win/KivWindowServices.h"
#include "workbench/CProtokollView.h"

#include <QApplication>

#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>

IMPLEMENT_DYNAMIC(CHvacdeskApp, CWinAppEx)

BEGIN_MESSAGE_MAP(CHvacdeskApp, CWinAppEx)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
    ON_COMMAND(ID_CONFIGURATION, OnConfiguration)
    ON_COMMAND(ID_BUILDING_FROM_CAD, OnBuildingFromCad)
    ON_COMMAND(ID_BUILDING_UPDATE_FROM_CAD, OnBuildingUpdateFromCad)
    ON_UPDATE_COMMAND_UI(ID_BUILDING_UPDATE_FROM_CAD, OnUpdateBuildingUpdateFromCad)
    ON_COMMAND(ID_MANUFACTURER_NEWS, OnManufacturerNews)
    ON_UPDATE_COMMAND_UI(ID_MANUFACTURER_NEWS, OnUpdateManufacturerNews)
    ON_COMMAND_RANGE(4112, 4116, OnAutosaveInterval)
    ON_UPDATE_COMMAND_UI_RANGE(4112, 4116, OnUpdateAutosaveInterval)
END_MESSAGE_MAP()

CHvacdeskApp::CHvacdeskApp(CadHost& cadHost, std::vector<CString> arguments, CString programPath)
    : m_startup(*this, cadHost, std::move(arguments), std::move(programPath))
{
    m_ui.SetSplashWindow(&m_splash);
}

CHvacdeskApp::~CHvacdeskApp()
{
    // The document and its frame go while the project they show still exists.
    if (CHvacdeskDoc* doc = GetDocument()) doc->OnCloseDocument();
    if (CWnd* frame = m_pMainWnd; frame && IsWindow(frame->m_hWnd)) frame->DestroyWindow();
}

// Null before RegisterDocTemplate has run and while no document is open, which is why the callers
// here test the result. The template is a single-document one, so the first document is the only
// one.
CHvacdeskDoc* CHvacdeskApp::GetDocument() const
{
    if (!m_pDocTemplate) return nullptr;
    POSITION pos = m_pDocTemplate->GetFirstDocPosition();
    return pos ? dynamic_cast<CHvacdeskDoc*>(m_pDocTemplate->GetNextDoc(pos)) : nullptr;
}

CMainFrame* CHvacdeskApp::GetMainFrame() const { return dynamic_cast<CMainFrame*>(m_pMainWnd); }

namespace {

// The CAD interface's window services, set in the pipe-network library the
// CAD host has loaded (the program does not link it); null clears them.
void SetCadInterfaceHooks(CWnd* (*mainWindow)(), int (*openHelpTopic)(int))
{
    using Setter = void (*)(CWnd* (*)(), int (*)(int));
    // The function is looked up by name at run time, and if it is not found nothing is called. The
    // cast cannot check the signature, so Setter has to match the exported function exactly.
    if (auto set = reinterpret_cast<Setter>(
            GetProcAddress(GetModuleHandleW(u"libnetkit.so"), "netkitSetCadInterfaceHooks")))
        set(mainWindow, openHelpTopic);
}

} // namespace

BOOL CHvacdeskApp::InitInstance()
{
    AfxEnsureQtApplication();
    CadCommands::InstallAvailability();
    AfxSetAppName("hvacdesk");
    // The CAD connection says once that no CAD program runs, as a message of the program.
    CUseAdsFunktion::SetNotice([this](const CString& text) { m_ui.ShowMessage(text, CString(), ShellUi::Icon::Information); });
    // The notice is set before this call, so a CAD message during start-up already reaches m_ui.
    // After a failed start-up FALSE ends the program before the hooks below are set.
    if (!m_startup.InitInstance()) return FALSE;
    CProtokollView::SetErrorSound(m_startup.Settings().m_nBeepAtError != 0);
    // Neither lambda captures anything, which lets them convert to the plain function pointers the
    // library takes.
    SetCadInterfaceHooks([] { return AfxGetMainWnd(); },
                         [](int topicId) { return CHelpManager::instance()->OpenHelpTopic(static_cast<UINT>(topicId)) ? 1 : 0; });
    CadDialogHooks::Install(true);
    return TRUE;
}

int CHvacdeskApp::ExitInstance()
{
    // Before the CAD host unloads the library and the window goes.
    SetCadInterfaceHooks(nullptr, nullptr);
    CadDialogHooks::Install(false);
    CUseAdsFunktion::SetNotice(nullptr);
    InstallAddressBookFill(nullptr, nullptr);
    // Opened before the first step that may store settings and committed after the last one, so
    // the batch spans the start-up object's exit, the closing of the document and the framework's
    // own exit.
    BeginExitBatch();
    m_startup.ExitInstance();
    if (CHvacdeskDoc* doc = GetDocument()) doc->OnCloseDocument();
    const int result = CWinAppEx::ExitInstance();
    // A failed commit is only logged; the exit code stays the one the framework returned.
    if (!m_exitBatch->Commit()) AppSettings::LogWriteFailure();
    m_exitBatch.reset();
    return result;
}

void CHvacdeskApp::BeginExitBatch()
{
    // A second call keeps the batch that is already open, so it may be begun earlier than
    // ExitInstance.
    if (!m_exitBatch) m_exitBatch.emplace();
}

// Besides menu commands this answers requests sent under ID_KIV_ numbers. The parameters change
// their meaning with the request: pExtra is an input or a place for the answer, nCode may carry a
// number, and pHandlerInfo is in some cases really a CProElement. The casts are unchecked, so
// sender and case must agree on the types. A case that leaves the switch instead of returning goes
// on to the normal routing.
BOOL CHvacdeskApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CMainFrame* frame = GetMainFrame();
    CProjekt& prj = m_startup.Project();
    switch (nID) {
    case ID_KIV_RESERVED: return FALSE;
    case ID_KIV_REMOVE_MODULE: {
        POSITION pos = prj.getFirstModule();
        while (pos) {
            // getNextModule moves pos on to the following module, so the position of the one it
            // returns has to be kept for removeModule.
            const POSITION at = pos;
            if (prj.getNextModule(pos) == pExtra) {
                prj.removeModule(at);
                break;
            }
        }
        return TRUE;
    }
    case ID_KIV_IS_INTERN_MODE: return m_startup.IsInternMode() ? TRUE : FALSE;
    case ID_KIV_IS_INTERN_MODE2: return m_startup.IsInternMode2() ? TRUE : FALSE;
    case ID_KIV_GET_CURRENT_MODULE:
        // Answers FALSE always; the module of the module tab shown (0 without a main window) is the output.
        if (auto* id = static_cast<UINT*>(pExtra)) {
            CModuleTabWnd* tabs = frame ? frame->GetModuleTabWnd() : nullptr;
            *id = tabs ? tabs->GetCurrentModuleId() : 0;
        }
        return FALSE;
    case ID_KIV_GET_HAND_CURSOR:
        if (auto* cursor = static_cast<HCURSOR*>(pExtra)) *cursor = LoadStandardCursor(IDC_HAND);
        return TRUE;
    case ID_KIV_GET_CURRENT_ELEMENT:
        if (auto* element = static_cast<CProElement**>(pExtra)) *element = frame ? frame->GetCurrentElement() : nullptr;
        return TRUE;
    case ID_KIV_SET_MODULE_ACTIVE:
        // nCode is the module's id, and pExtra serves only as a yes or no: null switches the
        // module off.
        return frame ? frame->WorkBench().SetModuleActive(static_cast<UINT>(nCode), pExtra != nullptr) : FALSE;
    case ID_KIV_APPLY_MODULE_STATES: return frame ? frame->WorkBench().ApplyModuleActivation() : FALSE;
    case ID_KIV_GET_SUBVIEW_INDEX: {
        if (!frame) return FALSE;
        // nCode names the element whose sub view is asked for; the answer is 0 when no view
        // parameter is current.
        if (auto* index = static_cast<int*>(pExtra)) {
            *index = 0;
            if (const proEleViewParam* param = frame->ModuleTabs().GetCurrentViewParam())
                *index = proEleViewParam::getCurSubViewIndex(param, prj.GetPinel(nCode));
        }
        return TRUE;
    }
    case ID_KIV_DELETE_TREE_ITEM:
        if (frame)
            if (CWBTreeCtrl* tree = frame->WorkBench().GetTreeOfItem(static_cast<HTREEITEM>(pExtra)))
                tree->DeleteItem(static_cast<HTREEITEM>(pExtra));
        return TRUE;
    case ID_KIV_GET_TREE_OF_ELEMENT:
        if (!frame) return FALSE;
        if (auto* tree = static_cast<CWBTreeCtrl**>(pExtra))
            *tree = frame->WorkBench().GetTreeOfElement(reinterpret_cast<CProElement*>(pHandlerInfo));
        return TRUE;
    case ID_KIV_INSERT_ELEMENT_TREE:
        if (frame)
            frame->WorkBench().InsertElementTree(static_cast<CWBTreeCtrl*>(pExtra),
                                                 reinterpret_cast<CProElement*>(pHandlerInfo), nullptr, TRUE);
        return TRUE;
    case ID_KIV_RELAYOUT_SUBTABS:
        if (frame)
            if (const proEleViewParam* param = frame->ModuleTabs().GetCurrentViewParam()) {
                frame->ModuleTabs().SelectModuleTab(param->m_nModulId, frame->GetCurrentElement());
                frame->ModuleTabs().InvalidateTabBand();
            }
        return TRUE;
    // Returns to a place remembered in the history. A step with an output tab index of 0 or more
    // ends at that tab; any other one selects the sub tab, the element and, if given, the control
    // inside the view.
    case ID_KIV_GOTO_HISTORY_STEP: {
        const auto* step = static_cast<const CAusgabePageHelper*>(pExtra);
        if (!step || !frame) return FALSE;
        CProElement* element = step->m_nPin ? prj.GetPinel(step->m_nPin) : nullptr;
        if (step->m_nOutputTabIndex >= 0) {
            frame->OutputPane().ActivateTab(step->m_nOutputTabIndex);
            // The element's tree shows it anew (a line may name one made since).
            if (step->m_nOutputTabIndex > 0 && element)
                if (CWBTreeCtrl* tree = kivGetTreeCtrl(element)) tree->checkStatus(element);
            break; // then the normal routing
        }
        // Noted before SelectElement, which changes the view the sub tab belongs to.
        frame->ModuleTabs().SetPendingSubTab(step->m_nSubTabIndex);
        // A step without a pin means the module itself, so its root element stands in. A pin whose
        // element no longer exists gets no such substitute and leads to the first tab.
        if (!element && !step->m_nPin)
            if (CKivModuleItem* module = prj.FindKivModule(step->m_nModulId)) element = module->m_pRootElement;
        if (!element) {
            frame->WorkBench().ShowFirstTab();
            return FALSE;
        }
        frame->WorkBench().SelectElement(element, step->m_nModulId);
        CView* view = frame->ModuleTabs().GetCurrentView();
        if (!view) return FALSE;
        if (step->m_nCtrlId != 0)
            if (CWnd* control = view->GetDlgItem(step->m_nCtrlId)) {
                control->SetFocus();
                // From 0 to -1 selects the whole text, so typing replaces it.
                control->SendMessage(EM_SETSEL, 0, -1);
                control->SendMessage(EM_SCROLLCARET, 0, 0);
            }
        view->SendMessage(WM_KIV_JUMP_TO_ELEMENT, reinterpret_cast<WPARAM>(step), 0);
        return FALSE;
    }
    default: break;
    }
    // A recent file opens with the empty view in the module area; a view
    // that keeps its data keeps the file from opening.
    if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_FILE16 && nCode == CN_COMMAND && !pExtra && !pHandlerInfo &&
        frame && !frame->SwitchView(RUNTIME_CLASS(CNoView)))
        return TRUE;
    return CWinAppEx::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CHvacdeskApp::AddMasterDataButton()
{
    if (CProjekt* prj = kivPrj()) {
        // The views and forms are registered before the module is added to the workbench. Without
        // a project all this is skipped and only the address book link is set.
        RegisterProjectDataView(*prj);
        RegisterElementForms(*prj);
        if (CMainFrame* frame = GetMainFrame()) AddMasterDataModule(frame->WorkBench(), *prj);
    }
    // The project data view's address book button works through our link.
    InstallAddressBookFill(&m_ui, m_pMainWnd);
}

// Sets up everything the first document and its frame rely on, and returns the project extension
// with its dot. The steps build on each other: registry key and profile before the recent files,
// the title before the document string made from it.
CString CHvacdeskApp::RegisterDocTemplate()
{
    // The profile is the edition's key of the company (the base kit's registry);
    // the recent files live there.
    SetRegistryKey(CString(build::RegistryCompany).GetString());
    SetProfileName(Edition::GetEditionName());
    // Reads below the key and profile name just set, so both have to be in place first.
    LoadStdProfileSettings(RecentFileCount);
    // File dialogs start in the newest recent project's folder until a project is open.
    if (m_pRecentFileList && m_pRecentFileList->GetCount() > 0)
        CProjektSchnittstelle::setLastProjPath(CFilePath((*m_pRecentFileList)[0]).GetDirPath());

    // From here on the product title names the program: in the frame's
    // title, as the caption of message boxes and as Qt's display name.
    const CString title = FmtVerStr(Edition::GetEditionName(), Edition::GetVersionNr());
    AfxSetAppName(title);
    QGuiApplication::setApplicationDisplayName(title.ToQString());
    InstallQtTranslation(CTranslationManager::GetInstance()->GetActualLanguage());
    const CString extension(".pro");
    auto* docTemplate = new CSingleDocTemplate(DocTemplateId, RUNTIME_CLASS(CHvacdeskDoc), RUNTIME_CLASS(CMainFrame),
                                               RUNTIME_CLASS(CMainView));
    // Window title, document name, new-file name, filter, extension, file type id and name.
    const CString docString = title + "\nunbenannt\n" + title + " Projekt\n" + title + " Projekt (*.pro)\n" + extension +
                              "\nhvacdesk.Projekt\n" + title + " Projekt";
    // The parts are found by their position between the line breaks, in the order MFC fixes for
    // document strings. A part may be empty but must not be left out, or those after it shift.
    docTemplate->SetDocString(docString);
    // The frame takes its title from the same resource string.
    AfxRegisterString(AfxGetInstanceHandle(), DocTemplateId, docString);
    // As in MFC the application's template list takes over the template; m_pDocTemplate only
    // points to it for later lookups.
    AddDocTemplate(docTemplate);
    m_pDocTemplate = docTemplate;
    // The frame's resources: its prompts, keys and the new-file drop-down.
    RegisterCommandPrompts(m_startup.Translation());
    RegisterMainAccelerators();
    RegisterNewFileMenu();
    RegisterStripCommandImages(kivGetSupportPath());
    return extension;
}

// Needs the template from RegisterDocTemplate. Returns false without one, when the first document
// cannot be made, or when the main window is not a CMainFrame.
bool CHvacdeskApp::CreateMainFrame()
{
    // The style's colours before the first window paints; a style without them keeps ours.
    CtvkVisualManager::GetInstance().LoadAppStyleFile(m_startup.StyleFilePath());
    // The template makes the document, the frame and the start view, then the first, empty project.
    if (!m_pDocTemplate || !m_pDocTemplate->OpenDocumentFile(nullptr, TRUE)) return false;
    CMainFrame* frame = GetMainFrame();
    if (!frame) return false;
    // The stored placement before the first show, so the frame never jumps.
    ReloadWindowPlacement(frame);
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    if (const qint64 ms = StartupClock::MillisecondsSinceStart(); ms >= 0)
        CLogger::Write("Hauptfenster", CString::Formatted("gezeigt nach %d ms", static_cast<int>(ms)));
    return true;
}

bool CHvacdeskApp::PumpPendingMessages()
{
    MSG msg;
    do {
        // The first pass pumps without looking at the queue, so at least one message is taken. The
        // peek below uses flag 0 and leaves its message in the queue for the next pass. False
        // means the loop has been told to quit.
        if (!PumpMessage()) return false;
    } while (PeekMessage(&msg, nullptr, 0, 0, 0));
    return true;
}

void CHvacdeskApp::ShowModuleOverview(bool show)
{
    if (CMainFrame* frame = GetMainFrame()) frame->WorkBench().ShowPane(show ? TRUE : FALSE, FALSE, TRUE);
}

void CHvacdeskApp::ShowOutputPane(bool show)
{
    if (CMainFrame* frame = GetMainFrame()) frame->OutputPane().ShowPane(show ? TRUE : FALSE, FALSE, TRUE);
}

void CHvacdeskApp::CreateHintWindow()
{
    // The tip needs the main window as its owner. Until it has been created PreTranslateMessage
    // relays nothing to it.
    if (!m_pMainWnd || !m_hintWnd.Create(m_pMainWnd)) return;
    m_hintWnd.Activate(TRUE);
    CMFCToolTipInfo params;
    params.m_bBoldLabel = FALSE;
    params.m_nMaxDescrWidth = 200;
    m_hintWnd.SetParams(&params);
}

BOOL CHvacdeskApp::PreTranslateMessage(MSG* pMsg)
{
    if (!pMsg) return FALSE;
    if (m_hintWnd.IsCreated()) m_hintWnd.Relay(*pMsg);
    // VK_F1 + 6 is F7 (0x70 + 6 = 0x76). The key is used up only when the focus is in a writable
    // edit field; elsewhere it goes the normal way.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1 + 6)
        if (CWnd* focus = CWnd::GetFocus();
            focus && focus->GetWindowClassName().CompareNoCase(CString("EDIT")) == 0 && !(focus->GetStyle() & ES_READONLY)) {
            // Kept because the field can disappear while the modal dialog runs; the handle can
            // still be tested afterwards.
            const HWND field = focus->m_hWnd;
            CCalcLine calculator(GetMainFrame());
            calculator.SetTarget(focus);
            calculator.DoModal();
            if (IsWindow(field)) {
                // The field's window is active again, whatever the desktop did when the dialog went.
                if (CWnd* top = focus->GetTopLevelParent()) top->SetActiveWindow();
                focus->SetFocus();
                // A start of -1 removes the selection, so the next key typed does not replace the
                // calculated value.
                focus->SendMessage(EM_SETSEL, static_cast<WPARAM>(-1), -1);
                focus->SendMessage(EM_SCROLLCARET);
            }
            return TRUE;
        }
    return CWinAppEx::PreTranslateMessage(pMsg);
}

void CHvacdeskApp::ShowSplash(const CString& imageFile)
{
    // A picture that cannot be read shows no splash; start-up goes on.
    if (!m_splash.SetImageFile(imageFile)) return;
    m_splash.SetMinShowTime(0);
    m_splash.SetSplashText(m_ui.SplashText());
    m_splash.Show(TRUE, nullptr);
}

void CHvacdeskApp::HideSplash() { m_splash.Show(FALSE, nullptr); }

bool CHvacdeskApp::BringMainWindowToFront()
{
    CWnd* main = m_pMainWnd;
    if (!main || !main->m_hWnd) return false;
    // Restored first, because raising a minimised window would not open it.
    if (main->IsIconic()) main->ShowWindow(SW_RESTORE);
    main->BringWindowToTop();
    main->SetForegroundWindow();
    return true;
}

// Finishes the workbench once modules and frame exist: buttons for the modules, users for the
// fixed tabs, then one recalculation of the tabs and the choice of the tab to show. Without a
// frame it does nothing.
void CHvacdeskApp::EndWorkbenchStartup(bool afterCrash)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    CWorkBenchBar& bar = frame->WorkBench();
    CProjekt& prj = m_startup.Project();
    for (int i = 0; i < prj.GetModuleItemCount(); ++i)
        if (CKivModuleItem* item = prj.GetModuleItem(i)) bar.AddModuleButton(item);
    bar.ChangeTabUsers(ProjectDataTabId, true);
    bar.ChangeTabUsers(ModuleOverviewTabId, true);
    if (CProElement* components = prj.getBauteilRootItem()) components->SetFlag(16, false);
    bar.RecalcTabs();
    // After a crash the project-restore tab has a user and comes first.
    if (afterCrash) {
        bar.ChangeTabUsers(ProjectRestoreTabId, true);
        const int index = bar.FindTab(ProjectRestoreTabId);
        // Rebuilt only when the list is empty; entries already there are kept.
        if (CProElement* root = prj.getAutoSaveRootItem(); root && root->GetChildCount() == 0) {
            CWaitCursor wait;
            ProjectBackup::RebuildRestoreList(prj, m_startup.ProjectExtension());
        }
        // If the restore tab is not found, the first tab is shown as after a normal start.
        if (index >= 0) {
            bar.SetActiveTab(index);
            return;
        }
    }
    bar.SetActiveTab(0);
}

void CHvacdeskApp::RenameMenuTerms()
{
    if (CMainFrame* frame = GetMainFrame()) frame->SendMessage(WM_COMMAND, ID_KIV_MENU_TERMS, 0);
}

bool CHvacdeskApp::ProcessShellCommand(const StartupCommand& command)
{
    if (command.kind == StartupCommand::Kind::FileNew) return true; // the frame came with a new project
    // A recovery needs two paths, the copy to read and the project it belongs to, and so cannot go
    // through OpenDocumentFile.
    if (command.recovery) return OpenRecoveredFile(command.file, command.recoveredProject);
    return OpenDocumentFile(command.file) != nullptr;
}

// Reads the content from copy but names the document after projectPath. An empty target leaves the
// document unnamed, and then no folder is watched either.
bool CHvacdeskApp::OpenRecoveredFile(const CString& copy, const CString& projectPath)
{
    CHvacdeskDoc* doc = GetDocument();
    if (!doc) return false;
    // Someone else working on the user's file: the content comes back
    // unnamed, so that nothing is lost and nothing of theirs overwritten.
    CString target = projectPath;
    if (!target.IsEmpty() && !doc->Files().ConfirmOpenDespiteLock(target)) target.Empty();
    if (!doc->OpenRecoveredDocument(copy, target)) return false;
    if (!target.IsEmpty()) m_folderWatch.Watch(target);
    kivResetHistory(1);
    if (CMainFrame* frame = GetMainFrame()) frame->ClearHistory();
    return true;
}

void CHvacdeskApp::CloseDocument()
{
    if (CHvacdeskDoc* doc = GetDocument()) doc->ReleaseProject();
}

CDocument* CHvacdeskApp::OpenDocumentFile(LPCTSTR path) { return OpenDocumentFile(CString(path)); }

// Opens a project in three steps, each of which can stop it: the question about another user's
// lock, the question about unsaved changes, and the reading itself. Null means that no project was
// opened.
CHvacdeskDoc* CHvacdeskApp::OpenDocumentFile(const CString& path)
{
    CHvacdeskDoc* doc = GetDocument();
    if (!doc) return nullptr;
    if (!CFilePath(path).IsFileExt(m_startup.ProjectExtension())) {
        // Any other kind of file is handed on, and the open document is returned, so a caller
        // testing for null sees no failure.
        FileAction::SendOpenFile(path);
        return doc;
    }
    if (!doc->Files().ConfirmOpenDespiteLock(path)) return nullptr;
    if (!doc->SaveModified()) return nullptr;
    // A file that cannot be read leaves the open project as it was, with its
    // lock: the project is read aside and replaces the open one only when whole.
    CHvacdeskDoc* opened = nullptr;
    if (doc->OnOpenDocument(path)) {
        opened = doc;
        // Watches the path the document has taken over, since CheckProjectFileChanged compares
        // that file.
        m_folderWatch.Watch(doc->GetPathName());
    }
    kivResetHistory(1);
    if (CMainFrame* frame = GetMainFrame()) {
        frame->ClearHistory();
        // The opened project's terms reach the menu once the open is done.
        frame->PostMessage(WM_COMMAND, ID_KIV_MENU_TERMS, 0);
    }
    return opened;
}

namespace {
// The profile's section as a registry key below the application's key.
CString profileKey(const CString& appKey, LPCTSTR section)
{
    // No separator is put in between, so the application key has to end with one. A null section
    // gives the application key itself.
    return appKey + CString(section ? section : u"");
}
} // namespace

// This and the three functions below send the framework's profile access through CRegUtil. Without
// an application key or an entry name, reads give the default and writes return FALSE.
UINT CHvacdeskApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int nDefault)
{
    const CString appKey = GetAppRegistryPath();
    if (appKey.IsEmpty() || !entry) return static_cast<UINT>(nDefault);
    // The value passes through unsigned, as in MFC: a stored -1 comes back as 4294967295 and is -1
    // again once cast to int.
    return static_cast<UINT>(CRegUtil::getInt(profileKey(appKey, section), CString(entry), nDefault));
}

BOOL CHvacdeskApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int nValue)
{
    const CString appKey = GetAppRegistryPath();
    if (appKey.IsEmpty() || !entry) return FALSE;
    return CRegUtil::writeInt(profileKey(appKey, section), CString(entry), nValue);
}

CString CHvacdeskApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR lpszDefault)
{
    const CString appKey = GetAppRegistryPath();
    if (appKey.IsEmpty() || !entry) return CString(lpszDefault);
    return CRegUtil::getString(profileKey(appKey, section), CString(entry), CString(lpszDefault));
}

BOOL CHvacdeskApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR lpszValue)
{
    const CString appKey = GetAppRegistryPath();
    // A null entry is refused here, whereas MFC would delete the whole section for it.
    if (appKey.IsEmpty() || !entry) return FALSE;
    // A null value deletes the entry, as in Win32.
    if (!lpszValue) return CRegUtil::deleteValue(profileKey(appKey, section), CString(entry));
    return CRegUtil::writeString(profileKey(appKey, section), CString(entry), CString(lpszValue));
}

void CHvacdeskApp::SetIdleClock(IdleClock clock)
{
    m_idleClock = std::move(clock);
    // Times from two clocks cannot be compared, so the last pass is forgotten and the next OnIdle
    // runs at once.
    m_lastIdlePass.reset();
}

BOOL CHvacdeskApp::OnIdle(LONG lCount)
{
    using namespace std::chrono;
    const qint64 now =
        m_idleClock ? m_idleClock() : duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Limits the work to one pass per IdleIntervalMs; the first pass always runs because no time
    // is stored yet. FALSE says that no further idle time is wanted.
    if (m_lastIdlePass && now - *m_lastIdlePass < IdleIntervalMs) return FALSE;
    m_lastIdlePass = now;
    // The command-UI updates only while a window of this program is active; the folder check always.
    const bool active = m_activeCheck ? m_activeCheck() : QApplication::activeWindow() != nullptr;
    BOOL result = FALSE;
    if (active) {
        ++m_frameworkIdleRuns;
        result = CWinAppEx::OnIdle(lCount);
    }
    CheckProjectFileChanged();
    return result;
}

// Asks whether to reload when the open project's file has been changed by something other than
// this program. It acts only if the folder watch has signalled and the file's time differs from
// the one the project remembers.
void CHvacdeskApp::CheckProjectFileChanged()
{
    CHvacdeskDoc* doc = GetDocument();
    CMainFrame* frame = GetMainFrame();
    // Minimised or without a name the change stays noted for a later pass.
    if (!m_folderWatch.IsSignalled() || !doc || doc->GetPathName().IsEmpty() || !frame || frame->IsIconic()) return;
    // Rearmed before the file is looked at, so a change that comes in from here on signals again
    // and is not lost.
    m_folderWatch.Rearm();
    const CString path = doc->GetPathName();
    CProjekt& prj = m_startup.Project();
    CFileStatus status;
    // The watch covers the folder, so other files can set it off; only a different modification
    // time of the project file itself counts. An unreadable status ends the check too.
    if (!CFile::GetStatus(path, status) || status.m_mtime == prj.GetFileStatus().m_mtime) return;
    // Remembered before the question, so that after a No the same change is not asked about again
    // in the next pass.
    prj.SetFileStatus(status);
    const CTranslationModule* tr = m_startup.Translation();
    const char* question = "Projektdatei wurde verändert. Wollen Sie neu laden?";
    if (m_ui.Ask(tr ? tr->TranslateText(question) : CString(question), false, ShellUi::Icon::Question) !=
        ShellUi::Answer::Yes)
        return;
    // Without a name the document opens the file anew; its own lock asks nothing.
    doc->SetPathName(u"", FALSE);
    if (!OpenDocumentFile(path)) doc->SetPathName(path.GetString(), FALSE); // the project read before stays
}

bool CHvacdeskApp::AddAutosaveTime(int seconds)
{
    CHvacdeskDoc* doc = GetDocument();
    const bool modified = doc && doc->IsModified();
    if (!m_autosave.AddAutosaveTime(seconds, m_startup.Settings().m_nAutosaveInterval, modified)) return false;
    // Posted, so the save starts from the message loop after the caller has returned. The counter
    // has started again by then, and the result is true even when there is no frame to take the
    // message.
    if (CMainFrame* frame = GetMainFrame(); frame && frame->m_hWnd) frame->PostMessage(WM_KIV_AUTOSAVE);
    return true;
}

BOOL CHvacdeskApp::DoPromptFileName(CString& fileName, bool open)
{
    // A prompt set from outside replaces the dialog completely; fileName then carries both the
    // proposal and the answer.
    if (m_prompt) return m_prompt(fileName, open) ? TRUE : FALSE;
    const CTranslationModule* tr = m_startup.Translation();
    const auto translate = [tr](const char* text) { return tr ? tr->TranslateText(text) : CString(text); };
    // Drops the dot, so .pro becomes pro, the form that both the filter and the dialog's default
    // extension need.
    const CString ext = m_startup.ProjectExtension().Mid(1);
    const CString filter = CString::Formatted("%s %s (*.%s)|*.%s|%s|*.*|",
                                              FmtVerStr(Edition::GetEditionName(), Edition::GetVersionNr()),
                                              translate("Projekt"), ext, ext, translate("Alle Dateien (*.*)"));
    // Only the name is proposed; the dialog starts in the projects' folder
    // (its "KIV" subfolder when there is one).
    CString proposed = fileName;
    // Both kinds of separator are looked for and the later one wins: C:\Work\Haus.pro gives
    // Haus.pro. Without a separator both searches give -1 and the name stays whole.
    const int separator = std::max(proposed.ReverseFind(u'/'), proposed.ReverseFind(u'\\'));
    if (separator > 0) proposed = proposed.Mid(separator + 1);
    CString folder = CProjektSchnittstelle::getActProjPath(1);
    if (QFileInfo(QString(folder.ToQString() + "KIV")).isDir()) folder += "KIV/";
    const DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | (open ? OFN_FILEMUSTEXIST : OFN_PATHMUSTEXIST);
    CFileDialog dialog(open ? TRUE : FALSE, ext.GetString(), proposed.GetString(), flags, filter.GetString(),
                       GetMainFrame());
    // The dialog gets a pointer into folder, and into title below, so both strings have to live
    // unchanged until DoModal has returned.
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    const CString title = translate(open ? "Öffnen" : "Speichern unter");
    dialog.m_ofn.lpstrTitle = title.GetString();
    if (dialog.DoModal() != IDOK) return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

void CHvacdeskApp::OnFileNew()
{
    CHvacdeskDoc* doc = GetDocument();
    // False means that the user wants to stay with the open project, so nothing is replaced.
    if (!doc || !doc->SaveModified()) return;
    doc->OnNewDocument();
    if (CMainFrame* frame = GetMainFrame()) frame->ClearHistory();
}

void CHvacdeskApp::OnFileOpen()
{
    CString name;
    if (DoPromptFileName(name, true)) OpenDocumentFile(name);
}

void CHvacdeskApp::OnAppExit()
{
    // Asks the frame to close as its close box would, so the closing checks are the same both
    // ways.
    if (CMainFrame* frame = GetMainFrame(); frame && frame->m_hWnd) frame->PostMessage(WM_CLOSE);
}

void CHvacdeskApp::OnAutosaveInterval(UINT id)
{
    // Ids without a command change nothing. AddAutosaveTime reads the setting at each call, so a
    // new interval counts from the next timer tick.
    if (const AutosaveIntervalCommand* command = FindAutosaveIntervalCommand(id))
        m_startup.Settings().m_nAutosaveInterval = command->interval;
}

void CHvacdeskApp::OnUpdateAutosaveInterval(CCmdUI* pCmdUI)
{
    const AutosaveIntervalCommand* command = FindAutosaveIntervalCommand(pCmdUI->m_nID);
    // An interval that matches none of the commands leaves all of them unchecked.
    pCmdUI->SetCheck(command && command->interval == m_startup.Settings().m_nAutosaveInterval ? 1 : 0);
}

void CHvacdeskApp::OnBuildingFromCad()
{
    CMainFrame* frame = GetMainFrame();
    // The empty view takes the module area while the project is exchanged. A view that refuses to
    // be left ends the command before anything is touched.
    if (!CUseAdsFunktion::IsCadAvailable(3, -1, 0) || !frame || !frame->SwitchView(RUNTIME_CLASS(CNoView))) return;
    OnFileNew();
    CProjekt& prj = m_startup.Project();
    CHvacdeskDoc* doc = GetDocument();
    // OnFileNew reports nothing back, so this is the test for a cancel: a document still modified
    // is the old project, and the drawing must not be read into it.
    if (doc && !doc->IsModified()) {
        CProElement* root = prj.getGebaeudeRootItem();
        // The drawing is read into a project that has a building, so one is created if the root
        // has none yet.
        if (root && !root->FindChildOfType(PRO_GEBAEUDE))
            if (CProElement* building = prj.CreateProElement(PRO_GEBAEUDE)) root->AddChild(building);
        CString message;
        const bool taken = prj.getProNodeFromZeichnung(&message) != FALSE;
        // Taken with parts left out, or not at all.
        if (!message.IsEmpty())
            m_ui.ShowMessage(message, CString(), taken ? ShellUi::Icon::Information : ShellUi::Icon::Error);
    }
    kivDialogGebaeudeDaten(true);
    CProjekt::Calculate(&prj, false);
    frame->SwitchView(RUNTIME_CLASS(CMainView));
}

void CHvacdeskApp::OnBuildingUpdateFromCad()
{
    CString message;
    const int taken = CProjekt::updateFromZeichnung(kivPrj(), nullptr, 0, &message);
    if (!message.IsEmpty())
        m_ui.ShowMessage(message, CString(), taken < 0 ? ShellUi::Icon::Error : ShellUi::Icon::Information);
    // Zero or less means nothing was taken over, so the views need no update; a negative result
    // has been shown as an error above.
    if (taken <= 0) return;
    // The new and renamed elements show at once.
    if (CMainFrame* frame = GetMainFrame(); frame && frame->GetModuleTabWnd()) {
        frame->WorkBench().RefreshActiveTree();
        frame->ModuleTabs().UpdateViewData(false);
    }
}

void CHvacdeskApp::OnUpdateBuildingUpdateFromCad(CCmdUI* pCmdUI)
{
    const CAllgProdaten* data = m_startup.Project().getAllgProdaten();
    // Needs a CAD program and a drawing named in the project's data, since the update compares
    // with that drawing.
    pCmdUI->Enable(kivAcadAvailable(true, true) && data && !data->getZeichnung().IsEmpty());
}

void CHvacdeskApp::OnManufacturerNews() { LiveAnnouncement::ShowDialog(GetMainFrame(), 0); }

void CHvacdeskApp::ShowNewsNotification() { LiveAnnouncement::ShowDialog(GetMainFrame(), 1); }

void CHvacdeskApp::SetWarningsRegistryPath(const CString& keyPath) { OptionalMessages::SetRegistryPath(keyPath); }

void CHvacdeskApp::OnUpdateManufacturerNews(CCmdUI* pCmdUI) { pCmdUI->Enable(LiveAnnouncement::HasInfo()); }

void CHvacdeskApp::OnConfiguration()
{
    {
        // The inner block destroys the sheet and its pages before the recalculation below.
        CKonfiguration sheet(m_startup.Translation() ? m_startup.Translation()->TranslateText("Konfiguration")
                                                     : CString("Konfiguration"),
                             GetMainFrame());
        sheet.DoModal();
    }
    // Whatever was chosen, the modules' settings may have changed.
    CProjekt::CalculateAll(kivPrj(), false);
    if (CMainFrame* frame = GetMainFrame())
        if (frame->GetModuleTabWnd()) frame->ModuleTabs().UpdateViewData(false);
    if (CHvacdeskDoc* doc = GetDocument()) doc->UpdateAllViews(nullptr, 0, nullptr);
}

void CHvacdeskApp::RegisterHelp()
{
    HelpTopics::Registration::Places places;
    places.root = kivGetRootPath();
    places.support = kivGetSupportPath();
    places.versionName = Edition::GetVersionName();
    places.workspace = Edition::GetWorkspaceName() != nullptr;
    // The registration gets a function instead of calling the help manager itself. The folder is
    // asked for after registering, so what comes back is the one the manager really uses.
    m_helpRegistration.Register(CUseAdsFunktion::IsConnectedToRevit() != FALSE, places, [](const CString& folder) {
        CHelpManager* help = CHelpManager::instance();
        help->RegisterHtmlHelp(folder);
        return help->GetHelpFolder();
    });
}

// Made on the first call from the device settings of that moment and then kept. Later changes to
// those settings do not reach it by themselves, which is why DoPrinterSetup applies them to it.
QPrinter& CHvacdeskApp::AppPrinter()
{
    if (!m_appPrinter) {
        m_appPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        PrinterDevice::Apply(kivDeviceConfig(), *m_appPrinter);
    }
    return *m_appPrinter;
}

BOOL CHvacdeskApp::DoPrinterSetup(BOOL configuration)
{
    // Copied before the stored settings are read, because that reading replaces the current ones;
    // a cancel puts this copy back.
    const KivDeviceConfig before = kivDeviceConfig();
    kivReadDeviceConfig(configuration);
    // The dialog works on a printer of its own, so that a cancel leaves the application's alone.
    QPrinter device(QPrinter::HighResolution);
    PrinterDevice::Apply(kivDeviceConfig(), device);
    CPrintDialogExt dialog(CPrintDialogExt::SetupFlags, nullptr);
    dialog.SetPrinter(&device);
    if (dialog.DoModal() != IDOK || dialog.m_dwResultAction == PD_RESULT_CANCEL) {
        kivDeviceConfig() = before;
        return FALSE;
    }
    // The choice goes from the dialog's printer into the shared settings and from there to the
    // application's printer, so both agree.
    kivDeviceConfig() = PrinterDevice::Of(device);
    PrinterDevice::Apply(kivDeviceConfig(), AppPrinter());
    // A failed write is only logged: the new settings hold for this run and the result is still
    // TRUE.
    if (!kivWriteDeviceConfig(configuration))
        CLogger::Write(CString("Drucker"), CString("Die Druckereinstellung konnte nicht gespeichert werden."));
    return TRUE;
}

BOOL CHvacdeskApp::ReloadWindowPlacement(CFrameWnd* pFrame)
{
    if (!pFrame) return FALSE;
    // Without a stored placement the frame sets its default size through its own command.
    if (!CWinAppEx::ReloadWindowPlacement(pFrame)) pFrame->SendMessage(WM_COMMAND, ID_VIEW_DEFAULT_SIZE, 0);
    // Topmost and straight back again lifts the frame above other windows without leaving it there
    // for good. Position and size stay as just loaded.
    pFrame->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    pFrame->SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

BOOL CHvacdeskApp::SetWorkingFolder()
{
    const QString folder = m_startup.Project().getWorkingPath().ToQString();
    const QFileInfo info(folder);
    // A relative path is refused, since its meaning would depend on the current folder that is
    // about to be changed.
    if (folder.isEmpty() || !info.isAbsolute() || !info.isDir()) return FALSE;
    return QDir::setCurrent(folder) ? TRUE : FALSE;
}

BOOL CHvacdeskApp::AddCadIdAttribute(CProNodeBase* node, CProElement* element, CString id)
{
    return CadIdAttribute::Add(node, element, id) ? TRUE : FALSE;
}

void CHvacdeskApp::OnAppAbout()
{
    const CString support = kivGetSupportPath();
    const CString picture = AboutInfo::Picture(CRegUtil::getRegCompany(), support + Edition::GetVersionName() + "/",
                                               support, kivAppVersionName());
    CDynAboutBox box(GetMainFrame());
    box.SetRegistryPath(CRegUtil::getAppRegPath(), "DynAboutBox_WndPos");
    box.SetBitmapFile(picture);
    AboutInfo::Revision revision;
    {
        // The block limits the wait cursor to the collecting of the data; it is gone before the
        // box opens.
        CWaitCursor wait;
        revision.title = Edition::GetEditionName() + CString::Formatted(" %u", Edition::GetVersionNr());
        revision.version = CString(ProgramInfo::VersionNumber().c_str());
        revision.programFile = GetModuleFilePath(nullptr);
        revision.firstRevision = CProjekt::getFirstRevision();
        revision.lastRevision = CProjekt::getLastRevision();
        CProjekt& prj = m_startup.Project();
        // getNextModule moves pos on, so the loop header has no step of its own. Modules without a
        // title are left out of the list.
        for (POSITION pos = prj.getFirstModule(); pos;)
            if (CKivExtensionModule* module = prj.getNextModule(pos); module && !module->GetModuleTitle().IsEmpty())
                revision.modules.push_back(module->GetModuleTitle());
    }
    box.SetText(CString("Info über ") + revision.title, 1);
    box.SetText(AboutInfo::Text(revision), 2);
    box.DoModal();
}
