#pragma once
// The main program's start and end in their fixed order (InitInstance and
// ExitInstance of the application), without windows: every step that needs
// one goes through the Windows interface, which the application implements
// on its main frame and a test implements to watch the order.
//
// Windows-only steps have their equivalents here, each in one place: the
// component model and OLE start (nothing to start on this system, they
// succeed), the common library (linked into the program), the numeric locale
// (the C library's), the shell registration (ShellFileType, once when
// missing). The outside components' steps run on their stand-ins; those of
// the catalogue manager, the materials and the optional messages wait for
// their libraries.
//
// A quit during the start-up message pump ends start-up with FALSE; the
// framework then runs ExitInstance, which does its work once however often
// it is called. Start-up that ends on an error says so (StartFailed), so
// that the program reports it to the shell; a quit in the pump and a
// headless run are no errors.

#include "app/AppSettings.h"
#include "app/ModuleLoader.h"
#include "app/StartupCommand.h"
#include "app/VisualStyleList.h"
#include "platform/mfc/CString.h"

#include <ctime>
#include <memory>
#include <vector>

class CadHost;
class AutomationServer;
class CProjekt;
class CTranslationModule;
class ShellUi;

class AppStartup {
public:
    // What start-up asks of the windows, in the order it asks.
    class Windows {
    public:
        virtual ~Windows() = default;
        virtual ShellUi& Ui() = 0;
        // Registers the document template; answers its file extension (".pro").
        virtual CString RegisterDocTemplate() = 0;
        // The main frame with its first, empty project; false when there is none.
        virtual bool CreateMainFrame() = 0;
        // Handles the waiting messages; false when the program was asked to quit.
        virtual bool PumpPendingMessages() = 0;
        virtual void ShowModuleOverview(bool show) = 0;
        virtual void SetProgramLogo(const CString& imageFile) = 0;
        virtual void ShowSplash(const CString& imageFile) = 0;
        virtual void AddMasterDataButton() = 0;
        virtual void ShowOutputPane(bool show) = 0;
        // The key below which the hints the user may switch off remember
        // that he did (the hints are window parts, hence here).
        virtual void SetWarningsRegistryPath(const CString& keyPath) = 0;
        // The hover hint, active, with the program's tool-tip parameters.
        virtual void CreateHintWindow() {}
        // Opens the file or makes the new project; false ends start-up.
        virtual bool ProcessShellCommand(const StartupCommand& command) = 0;
        // The menu's tree-view entries named with the project's terms.
        virtual void RenameMenuTerms() {}
        // The CAD version of "AutoConnectTo"; this build has no CAD connection.
        virtual void ConnectCad(int version) { (void)version; }
        // The end of the workbench's start: the module buttons, the tabs'
        // users, the first tab (or the project-restore tab after a crash).
        virtual void EndWorkbenchStartup(bool projectRestore) = 0;
        virtual void HideSplash() = 0;
        // The news in their notification form (the news component's callback).
        virtual void ShowNewsNotification() {}
        // Restores, raises and activates the main window; false when there is none yet.
        virtual bool BringMainWindowToFront() { return false; }
        virtual void CloseDocument() = 0;
        // At exit: the recent-file list is saved.
        virtual void SaveRecentFiles() {}
    };

    // `arguments`: the command line, the program first. `programPath`: the
    // program file (empty when unknown: start-up ends).
    AppStartup(Windows& windows, CadHost& cadHost, std::vector<CString> arguments, CString programPath);
    ~AppStartup();
    AppStartup(const AppStartup&) = delete;
    AppStartup& operator=(const AppStartup&) = delete;

    BOOL InitInstance();
    // The exit steps; only the first call does them. Answers 0.
    int ExitInstance();

    CProjekt& Project() { return *m_project; }
    AppSettings& Settings() { return m_settings; }
    const VisualStyleList& Styles() const { return m_styles; }
    CTranslationModule* Translation() const { return m_translation; }
    ModuleLoader* Loader() const { return m_loader.get(); }
    const CString& ProjectExtension() const { return m_strProjectExtension; }
    const CString& HelpFolder() const { return m_strHelpFolder; }
    const CString& StyleFilePath() const { return m_strStylePath; }
    bool IsInternMode() const { return m_bInternMode; }
    bool IsInternMode2() const { return m_bInternMode2; }
    UINT EditionVersion() const { return m_nEditionVersion; }
    int CrashMarker() const { return m_nCrashMarker; }
    std::time_t StartTime() const { return m_startTime; }
    bool HasExited() const { return m_bExited; }
    // Whether the last InitInstance ended on an error.
    bool StartFailed() const { return m_bStartFailed; }

private:
    CString commandLine() const;
    CString localised(const CString& path, int a, int b, int c, int d) const;

    Windows& m_windows;
    CadHost& m_cadHost;
    std::vector<CString> m_arguments;
    CString m_strProgramPath;
    std::unique_ptr<CProjekt> m_project;
    std::unique_ptr<ModuleLoader> m_loader;
    std::unique_ptr<AutomationServer> m_automation;
    CTranslationModule* m_translation = nullptr;
    AppSettings m_settings;
    VisualStyleList m_styles;
    CString m_strProjectExtension;
    CString m_strHelpFolder;
    CString m_strStylePath;
    bool m_bInternMode = false;
    bool m_bInternMode2 = false;
    UINT m_nEditionVersion = 0;
    int m_nCrashMarker = 0;
    std::time_t m_startTime = 0;
    bool m_bExited = false;
    bool m_bStartFailed = false;
};
