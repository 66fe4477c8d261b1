#pragma once
// CHvacdeskApp: the application object. Its start and end follow AppStartup;
// the windows it puts on top are the main frame and the document, bound
// through the single-document template, with the list of the 8 recent files.

#include "app/AppStartup.h"
#include "app/AutosaveCounter.h"
#include "app/HelpTopics.h"
#include "app/CHintWnd.h"
#include "app/ProjectFolderWatch.h"
#include "app/WindowShellUi.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/win/CDynSplashWnd.h"
#include "platform/mfc/win/CWinApp.h"

#include <functional>
#include <memory>
#include <optional>

class CadHost;
class CSingleDocTemplate;
class CHvacdeskDoc;
class CMainFrame;
class QPrinter;
class CProElement;
class CProNodeBase;

class CHvacdeskApp : public CWinAppEx, public AppStartup::Windows {
    DECLARE_DYNAMIC(CHvacdeskApp)
public:
    // Asks for a file name (open or save as); false when cancelled.
    using FilePrompt = std::function<bool(CString& fileName, bool open)>;

    CHvacdeskApp(CadHost& cadHost, std::vector<CString> arguments, CString programPath);
    ~CHvacdeskApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // The hover hint sees every message first; F7 in a writable edit field
    // opens the mini calculator for it.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CHintWnd& HintWindow() { return m_hintWnd; }
    // The end's registry batch: from the main window's destruction to the
    // end of ExitInstance every write joins it, and the registry file is
    // replaced once (only when something changed).
    void BeginExitBatch();
    // At most every IdleIntervalMs: the framework's idle work, then the
    // check for an outside change of the open project file.
    BOOL OnIdle(LONG lCount) override;
    static constexpr qint64 IdleIntervalMs = 333;
    // Milliseconds on a clock that never goes back, for the idle interval;
    // a test sets one it steps. Setting a clock forgets the last pass.
    using IdleClock = std::function<qint64()>;
    void SetIdleClock(IdleClock clock);
    // Whether a window of this program is active (the framework's idle work
    // runs only then); a test sets its own.
    using ActiveWindowCheck = std::function<bool()>;
    void SetActiveWindowCheck(ActiveWindowCheck check) { m_activeCheck = std::move(check); }
    // How often the framework's idle work ran (for tests).
    int FrameworkIdleRuns() const { return m_frameworkIdleRuns; }
    // When the project folder changed and the project file's modification
    // time is not the one last opened or saved, asks whether to reload it.
    void CheckProjectFileChanged();
    const ProjectFolderWatch& FolderWatch() const { return m_folderWatch; }
    // The service commands first, then the message map.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Every way of opening a file ends here: a project file becomes the
    // document (after the lock question), any other file goes to the
    // modules as an action. Null when nothing was opened.
    CHvacdeskDoc* OpenDocumentFile(const CString& path);
    // A crash-recovery copy, opened as the project at `projectPath` after
    // that file's lock question; false when it could not be read.
    bool OpenRecoveredFile(const CString& copy, const CString& projectPath);
    CDocument* OpenDocumentFile(LPCTSTR path) override;
    static constexpr int RecentFileCount = 8;
    static constexpr UINT DocTemplateId = 128;
    static constexpr int ProjectRestoreTabId = 32768;
    static constexpr int ProjectDataTabId = 16384;
    static constexpr int ModuleOverviewTabId = 0;
    // Called by the main frame's timer; true when an autosave was posted.
    bool AddAutosaveTime(int seconds);
    // The file dialog; a test sets its own.
    BOOL DoPromptFileName(CString& fileName, bool open);
    void SetFilePrompt(FilePrompt prompt) { m_prompt = std::move(prompt); }

    // The template's one document and the main frame; null once closed.
    CHvacdeskDoc* GetDocument() const;
    CMainFrame* GetMainFrame() const;
    AppStartup& Startup() { return m_startup; }
    // The application's help folder (the support folder's "Help/", set at start-up).
    CString GetHelpFolder() const { return m_startup.HelpFolder(); }
    // Registers with the help manager the help folder that fits the CAD
    // connection, once per change of it.
    void RegisterHelp();
    // The printer setup for the standard device (FALSE) or the
    // configuration's (TRUE): TRUE when confirmed, then the device is the
    // application's and stored; cancelled, nothing changes.
    BOOL DoPrinterSetup(BOOL configuration);
    // The application's printer, set up by DoPrinterSetup.
    QPrinter& AppPrinter() override;
    // The stored placement of the frame, else the default size (12111);
    // then the frame comes to the top. TRUE.
    BOOL ReloadWindowPlacement(CFrameWnd* pFrame) override;
    // The project's working folder becomes the current folder (only an
    // existing absolute one); before the project is saved.
    BOOL SetWorkingFolder();
    static BOOL AddCadIdAttribute(CProNodeBase* node, CProElement* element, CString id);
    void OnAppAbout();
    WindowShellUi& ShellWindows() { return m_ui; }

    // --- AppStartup::Windows ---------------------------------------------------------------
    ShellUi& Ui() override { return m_ui; }
    CString RegisterDocTemplate() override;
    bool CreateMainFrame() override;
    bool PumpPendingMessages() override;
    void ShowModuleOverview(bool show) override;
    // The logo is painted by the visual manager, which this program does not have yet.
    void SetProgramLogo(const CString&) override {}
    // The master-data module's own view: the project data form for the project-data root.
    void AddMasterDataButton() override;
    void ShowSplash(const CString& imageFile) override;
    void ShowOutputPane(bool show) override;
    void SetWarningsRegistryPath(const CString& keyPath) override;
    void CreateHintWindow() override;
    bool ProcessShellCommand(const StartupCommand& command) override;
    // The modules' buttons, the users of the project-data and overview tabs,
    // and the first tab (the project-restore tab after a crash).
    void EndWorkbenchStartup(bool afterCrash) override;
    void RenameMenuTerms() override;
    void HideSplash() override;
    void ShowNewsNotification() override;
    bool BringMainWindowToFront() override;
    const CDynSplashWnd& SplashWindow() const { return m_splash; }
    void CloseDocument() override;
    void SaveRecentFiles() override { SaveStdProfileSettings(); }

    // The profile (recent files, placement) lives in the program's registry,
    // so the batches of start and exit cover it too.
    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int nDefault) override;
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int nValue) override;
    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR lpszDefault = nullptr) override;
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR lpszValue) override;

protected:
    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();
    void OnBuildingFromCad();
    void OnBuildingUpdateFromCad();
    void OnUpdateBuildingUpdateFromCad(CCmdUI* pCmdUI);
    void OnManufacturerNews();
    void OnUpdateManufacturerNews(CCmdUI* pCmdUI);
    // The configuration sheet, then every result and view follows the settings.
    void OnConfiguration();
    void OnFilePrintSetup() { DoPrinterSetup(TRUE); }
    void OnAutosaveInterval(UINT id);
    void OnUpdateAutosaveInterval(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CHintWnd m_hintWnd;
    CDynSplashWnd m_splash; // before m_ui, which shows its texts
    WindowShellUi m_ui;
    AppStartup m_startup;
    AutosaveCounter m_autosave;
    HelpTopics::Registration m_helpRegistration;
    std::unique_ptr<QPrinter> m_appPrinter;
    CSingleDocTemplate* m_pDocTemplate = nullptr; // owned by the document manager
    FilePrompt m_prompt;
    ProjectFolderWatch m_folderWatch;
    IdleClock m_idleClock;
    std::optional<qint64> m_lastIdlePass;
    ActiveWindowCheck m_activeCheck;
    int m_frameworkIdleRuns = 0;
    std::optional<CRegUtil::WriteBatch> m_exitBatch;
};
