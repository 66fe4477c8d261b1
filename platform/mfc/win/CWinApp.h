#pragma once
// CWinApp: the application object. It runs the message loop (Qt's), keeps
// the document templates, the recent-file list and the profile: values of
// the registry stand-in under "Software\\<company>\\<profile name>\\<section>"
// once SetRegistryKey has named the company (the INI file
// "<user configuration folder>/<company>/Registry.ini", shared with the base
// kit's registry). Without a registry key, profile reads answer their
// defaults and writes fail.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/CWinThread.h"

#include <memory>
#include <vector>

class CDC;
class CDocument;
class CDocTemplate;
class CDocManager;
class CFrameWnd;
class QPrinter;

// The shell command from the command line.
class CCommandLineInfo : public CObject {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, RestartByRestartManager, FileNothing = -1 };
    CCommandLineInfo() = default;
    virtual void ParseParam(const char16_t* pszParam, BOOL bFlag, BOOL bLast);
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    BOOL m_bShowSplash = TRUE;
};

class CCmdUI;

// Recently used files, newest first, at most `size` entries, without doubles
// (compared without case); kept in the profile section "Recent File List"
// as "File1", "File2", ...
class CRecentFileList {
public:
    // Longest path shown in a menu; a longer one loses its middle.
    static constexpr int MaxDisplayLength = 60;

    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);
    void Add(LPCTSTR lpszPathName);
    void Remove(int nIndex);
    // The menu entry of a file: "&1 " and its path (at most MaxDisplayLength
    // characters, '&' doubled). Empty for an index without a file.
    CString GetMenuText(int nIndex) const;
    // The update of the first entry's command (ID_FILE_MRU_FILE1) in a menu:
    // every entry of the list's commands is replaced by one entry per file
    // at its place; an empty list leaves the placeholder, disabled.
    void UpdateMenu(CCmdUI* pCmdUI);
    // `path` without its middle ("..."), at most maxLength characters; the
    // file name stays whole when it alone is that long.
    static CString AbbreviatePath(const CString& path, int maxLength);
    int GetSize() const { return m_nSize; }
    int GetCount() const { return static_cast<int>(m_files.size()); }
    CString operator[](int nIndex) const;
    void ReadList();
    void WriteList();

private:
    UINT m_nStart;
    CString m_section;
    CString m_entryFormat;
    int m_nSize;
    std::vector<CString> m_files;
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszHelpFilePath = nullptr;
    HINSTANCE m_hInstance = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;
    CDocManager* m_pDocManager = nullptr;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- profile --------------------------------------------------------------------------------
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    // The profile name (the application's key under the company); the app name until set.
    void SetProfileName(const CString& name);
    // Virtual, so a program can keep its profile in a registry of its own
    // (one store for every part of the program).
    virtual UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    virtual BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    virtual CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    virtual BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // The INI file of the profile; empty without a registry key.
    CString GetProfileFile() const;
    // "Software\\<company>\\<profile name>\\"
    CString GetAppRegistryPath() const;

    // --- documents ------------------------------------------------------------------------------
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    void OnFileNew();
    void OnFileOpen();
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // The program registers its file type once through its own installer step; these keep the calls.
    void EnableShellOpen() {}
    void RegisterShellFileTypes(BOOL = FALSE) {}

    // --- services ----------------------------------------------------------------------------------
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(UINT idc) const;
    void DoWaitCursor(int nCode);
    // The application's printer: the device the print dialog of a view starts
    // from. This one is the default device; a program that keeps a printer
    // setup of its own answers that.
    virtual QPrinter& AppPrinter();
    // A DC on the application's printer as its setup left it (AppPrinter):
    // its device, or the PDF file it names, written beside that file until
    // EndPrinterDC puts it in place. No dialog shows. FALSE when that printer
    // has neither a device nor a file to print on.
    BOOL CreatePrinterDC(CDC& dc);
    // Ends the print run of CreatePrinterDC: a PDF goes in place when `ok`,
    // else it is removed and the old file stays. FALSE (the user was told)
    // when the file could not be put in place.
    BOOL EndPrinterDC(CDC& dc, BOOL ok);
    // The PDF file of the last print run; empty when it went to a printer.
    CString GetPrinterOutputFile() const { return m_pdfTarget; }
    // The arguments the program was started with (without the program itself).
    static std::vector<CString> CommandLineArguments();
    void SetCommandLineArguments(const std::vector<CString>& args) { m_args = args; }

protected:
    // A plug-in's application object: neither the program's application
    // object nor its application name; no registry profile of its own.
    explicit CWinApp(ModuleObject);

    void OnAppExit();
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    // A recent file opens through OpenDocumentFile; a file that is gone is
    // reported ("Datei %s ist nicht vorhanden.") and leaves the list.
    void OnOpenRecentFile(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    CString m_appName;
    CString m_registryKey;
    CString m_profileName;
    std::vector<CString> m_args;
    std::unique_ptr<CDocManager> m_docManager;
    std::unique_ptr<class QPrinter> m_printer;
    std::unique_ptr<class QPrinter> m_appPrinter;
    CString m_pdfTarget;
};

CWinApp* AfxGetApp();
// Runs an application object: InitInstance, then the loop when it answered
// TRUE, then ExitInstance; answers the exit code.
int AfxWinMain(CWinApp* app, int argc, char** argv);

// The extended application: a base section for its settings and the
// framework's managers, which need no set-up here.
class CWinAppEx : public CWinApp {
    DECLARE_DYNAMIC(CWinAppEx)
public:
    explicit CWinAppEx(BOOL bResourceSmartUpdate = FALSE);
    void SetRegistryBase(LPCTSTR lpszSectionName = nullptr);
    CString GetRegistryBase() const { return m_base; }
    // "Software\\<company>\\<profile>\\<base>\\<sub>" with its trailing separator.
    CString GetRegSectionPath(LPCTSTR szSectionAdd = u"");
    int GetInt(LPCTSTR lpszEntry, int nDefault = 0);
    BOOL WriteInt(LPCTSTR lpszEntry, int nValue);
    CString GetString(LPCTSTR lpszEntry, LPCTSTR lpszDefault = u"");
    BOOL WriteString(LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL InitContextMenuManager() { return TRUE; }
    BOOL InitKeyboardManager() { return TRUE; }
    BOOL InitShellManager() { return TRUE; }
    BOOL InitTooltipManager() { return TRUE; }
    // The frame's stored placement ("WindowPlacement" of the base section); FALSE when none is stored.
    virtual BOOL ReloadWindowPlacement(CFrameWnd* pFrame);
    virtual BOOL StoreWindowPlacement(CFrameWnd* pFrame);

private:
    CString m_base;
};
