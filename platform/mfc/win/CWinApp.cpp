/*
 * Carries an application object from start-up to exit and gives the program its profile, recent
 * files, command line and printer. AfxWinMain creates the Qt application when there is none, then
 * calls InitInstance and the message loop; both ways out pass through ExitInstance, which writes
 * the recent files back. Profile values go through one INI file whose path and key prefix derive
 * from the registry key, so SetRegistryKey has to run before LoadStdProfileSettings or the list
 * starts empty. Document calls are handed to the document manager, and CWinAppEx puts its base
 * section in front of the same profile calls.
 */
#include "platform/mfc/win/CWinApp.h"

#include "platform/mfc/win/AfxIds.h"
#include "platform/mfc/win/CCmdUI.h"
#include "platform/mfc/win/CMenu.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CDocTemplate.h"
#include "platform/mfc/win/CFileDialog.h"
#include "platform/mfc/win/CFrameWnd.h"
#include "platform/mfc/win/Cursors.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/PdfTarget.h"
#include "platform/mfc/win/PrinterCopy.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/WaitCursor.h"
#include "platform/mfc/win/WndDispatch.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>


IMPLEMENT_DYNAMIC(CWinApp, CWinThread)
IMPLEMENT_DYNAMIC(CWinAppEx, CWinApp)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

namespace {

// Key names of a registry path ("A\\B/C" -> A, B, C), empty names skipped.
QStringList keyNames(const CString& path)
{
    // Skipping empty names lets callers pass paths with a trailing separator:
    // "Software\Firm\Draw\" gives Software, Firm, Draw and no empty fourth name.
    QStringList out;
    for (const QString& part : path.ToQString().split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts))
        out << part;
    return out;
}

// Used for the registry key, which becomes a folder name, and for entry names, which must stay a
// single key level. A separator in either would move the value to another place.
bool plainName(const CString& name)
{
    return !name.IsEmpty() && name.Find(u'\\') < 0 && name.Find(u'/') < 0;
}

} // namespace

// --- command line ------------------------------------------------------------------------------------

void CCommandLineInfo::ParseParam(const char16_t* pszParam, BOOL bFlag, BOOL)
{
    // A flag arrives without its leading '/' or '-', and its case does not matter. Unknown flags
    // are ignored.
    const CString p(pszParam);
    if (bFlag) {
        if (p.CompareNoCase(CString("Embedding")) == 0) m_bRunEmbedded = TRUE;
        else if (p.CompareNoCase(CString("Automation")) == 0) m_bRunAutomated = TRUE;
        else if (p.CompareNoCase(CString("Unregister")) == 0 || p.CompareNoCase(CString("Unregserver")) == 0)
            m_nShellCommand = AppUnregister;
        return;
    }
    // The first plain argument is the file; later ones are dropped. It turns only the default
    // FileNew into FileOpen, so a command set by an earlier flag stays: "/Unregister a.txt" keeps
    // AppUnregister although the file name is stored.
    if (m_strFileName.IsEmpty()) {
        m_strFileName = p;
        if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
    }
}

// --- recent files -------------------------------------------------------------------------------------

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_section(lpszSection), m_entryFormat(lpszEntryFormat), m_nSize(std::max(0, nSize))
{
}

// Moves a known path to the front instead of listing it twice. With room for four, adding "c" to
// A, B, C, D gives c, A, B, D: the new spelling replaces the old one. When the list is full and
// the path is new, the last entry falls off.
void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    const CString path(lpszPathName);
    if (path.IsEmpty() || m_nSize == 0) return;
    std::erase_if(m_files, [&](const CString& f) { return f.CompareNoCase(path) == 0; });
    m_files.insert(m_files.begin(), path);
    if (static_cast<int>(m_files.size()) > m_nSize) m_files.resize(static_cast<size_t>(m_nSize));
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetCount()) m_files.erase(m_files.begin() + nIndex);
}

// An index out of range answers an empty string, which OnOpenRecentFile relies on for commands
// without a file.
CString CRecentFileList::operator[](int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_files[static_cast<size_t>(nIndex)] : CString();
}

CString CRecentFileList::AbbreviatePath(const CString& path, int maxLength)
{
    const QString full = path.ToQString();
    if (full.size() <= maxLength) return path;
    const QString name = full.mid(full.lastIndexOf(u'/') + 1);
    const QString dots = QStringLiteral("...");
    // Characters left for the folder's start; the 1 is the separator before the name. For
    // "/home/user/docs/report.txt" and a limit of 20, room is 20 - 10 - 3 - 1 = 6, giving
    // "/home/.../report.txt", exactly 20. The name itself is never cut, so a long one can push the
    // result past maxLength.
    const qsizetype room = maxLength - name.size() - dots.size() - 1;
    // The folder's start, the dots, the separator and the file name.
    if (room <= 0) return CString(dots + u'/' + name);
    return CString(full.left(room) + dots + u'/' + name);
}

CString CRecentFileList::GetMenuText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount()) return CString();
    const int number = nIndex + 1;
    // "&1 " to "&9 ", then "1&0 " as the framework numbers them.
    const QString prefix = number < 10 ? QStringLiteral("&%1 ").arg(number)
                                       : QStringLiteral("%1&%2 ").arg(number / 10).arg(number % 10);
    // Shortening comes before doubling, so the added '&' characters do not count towards the limit
    // and no pair is split. The prefix is joined last because its single '&' has to stay a
    // mnemonic mark.
    QString shown = AbbreviatePath(m_files[static_cast<size_t>(nIndex)], MaxDisplayLength).ToQString();
    shown.replace(u'&', QStringLiteral("&&"));
    return CString(prefix + shown);
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    if (!pCmdUI) return;
    CMenu* menu = pCmdUI->m_pMenu;
    if (!menu || m_files.empty()) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // Deletes by the list's capacity, not its present count, since an earlier update may have
    // inserted more entries than there are files now. The placeholder shares the first command ID
    // and goes too, which frees its position for the inserts below.
    for (int i = 0; i < m_nSize; ++i) menu->DeleteMenu(ID_FILE_MRU_FILE1 + static_cast<UINT>(i), MF_BYCOMMAND);
    for (int i = 0; i < GetCount(); ++i)
        menu->InsertMenu(pCmdUI->m_nIndex + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                         ID_FILE_MRU_FILE1 + static_cast<UINT>(i), GetMenuText(i).GetString());
    // The update goes on after the inserted entries.
    pCmdUI->m_nIndex += static_cast<UINT>(GetCount()) - 1;
    // The menu's length has changed, so the limit of the running update is taken again. With three
    // files at index 5, the entries sit at 5, 6 and 7 and m_nIndex is now 7.
    pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
    // Enable is not called on this path, so the state is marked as settled by hand.
    pCmdUI->m_bEnableChanged = TRUE;
}

// Empty or absent entries are skipped and the rest close up: if only File1 and File3 hold paths,
// they become indexes 0 and 1. Without an application object the present list is kept.
void CRecentFileList::ReadList()
{
    CWinApp* app = AfxGetApp();
    if (!app) return;
    m_files.clear();
    for (int i = 0; i < m_nSize; ++i) {
        const CString entry = CString::Formatted(m_entryFormat, i + static_cast<int>(m_nStart));
        const CString path = app->GetProfileString(m_section.GetString(), entry.GetString(), u"");
        if (!path.IsEmpty()) m_files.push_back(path);
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* app = AfxGetApp();
    if (!app) return;
    // Every slot is written, the unused ones as empty strings. Otherwise the entry of a removed
    // file would stay in the profile and return with the next ReadList.
    for (int i = 0; i < m_nSize; ++i) {
        const CString entry = CString::Formatted(m_entryFormat, i + static_cast<int>(m_nStart));
        app->WriteProfileString(m_section.GetString(), entry.GetString(), i < GetCount() ? m_files[static_cast<size_t>(i)].GetString() : u"");
    }
}

// --- application ---------------------------------------------------------------------------------------

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_appName(lpszAppName), m_docManager(std::make_unique<CDocManager>())
{
    // A plain alias for callers; m_docManager keeps ownership, so this pointer must not be
    // deleted.
    m_pDocManager = m_docManager.get();
    if (!m_appName.IsEmpty()) {
        // Points into m_appName's own buffer and is valid only while that string is unchanged.
        m_pszAppName = m_appName.GetString();
        AfxSetAppName(m_appName);
    }
}

CWinApp::CWinApp(ModuleObject tag) : CWinThread(tag), m_docManager(std::make_unique<CDocManager>())
{
    m_pDocManager = m_docManager.get();
}

CWinApp::~CWinApp()
{
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
}

// Null when no thread object exists or when the registered one is not a CWinApp, so callers have
// to test the result.
CWinApp* AfxGetApp()
{
    return dynamic_cast<CWinApp*>(AfxGetThread());
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

// An override has to call this or SaveStdProfileSettings, or the recent files of the session are
// not written. The answer is the code left by the loop or by RequestQuit.
int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return m_exitCode;
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    return CWinThread::OnIdle(lCount);
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    return CWinThread::PreTranslateMessage(pMsg);
}

void CWinApp::OnAppExit()
{
    // WM_CLOSE leaves the decision to the main window's own close handling; the quit message is
    // posted directly only when there is no live window to ask.
    if (m_pMainWnd && IsWindow(m_pMainWnd->m_hWnd)) m_pMainWnd->SendMessage(WM_CLOSE);
    else PostQuitMessage(0);
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_registryKey = CString(lpszRegistryKey);
    m_pszRegistryKey = m_registryKey.IsEmpty() ? nullptr : m_registryKey.GetString();
    // Only fills in a missing profile name, so a name given earlier through SetProfileName
    // survives.
    if (m_profileName.IsEmpty()) SetProfileName(m_appName.IsEmpty() ? AfxGetAppName() : m_appName);
}

void CWinApp::SetProfileName(const CString& name)
{
    m_profileName = name;
    // Taken again after each assignment, because the string's buffer may have moved.
    m_pszProfileName = m_profileName.GetString();
}

CString CWinApp::GetProfileFile() const
{
    // The empty answer is the signal on which the four profile functions fall back to their
    // default or to FALSE.
    if (!plainName(m_registryKey)) return CString();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return CString(folder + u'/' + m_registryKey.ToQString() + QStringLiteral("/Registry.ini"));
}

CString CWinApp::GetAppRegistryPath() const
{
    if (!plainName(m_registryKey)) return CString();
    return CString("Software\\") + m_registryKey + CString("\\") + m_profileName + CString("\\");
}

namespace {
// Joins all levels with '/', which QSettings reads as group separators. "Software\Firm\Draw\",
// "Recent File List" and "File1" become "Software/Firm/Draw/Recent File List/File1"; a section
// holding a backslash becomes two nested groups. The entry is not split here, so callers check it
// with plainName first.
QString settingsKey(const CString& appPath, LPCTSTR section, LPCTSTR entry)
{
    QStringList names = keyNames(appPath);
    names << keyNames(CString(section));
    names << QString::fromUtf16(entry);
    return names.join(u'/');
}
} // namespace

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int nDefault)
{
    const CString file = GetProfileFile();
    if (file.IsEmpty() || !entry || !plainName(CString(entry))) return static_cast<UINT>(nDefault);
    QSettings settings(file.ToQString(), QSettings::IniFormat);
    bool ok = false;
    // ok is false for a missing value as well as for text that is no number, so both answer the
    // default. A negative value passes through the UINT result and comes back intact when cast to
    // int, as GetInt does.
    const int v = settings.value(settingsKey(GetAppRegistryPath(), section, entry)).toInt(&ok);
    return static_cast<UINT>(ok ? v : nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int nValue)
{
    const CString file = GetProfileFile();
    if (file.IsEmpty() || !entry || !plainName(CString(entry))) return FALSE;
    // The company's folder may not exist before the first write.
    QDir().mkpath(QFileInfo(file.ToQString()).absolutePath());
    QSettings settings(file.ToQString(), QSettings::IniFormat);
    settings.setValue(settingsKey(GetAppRegistryPath(), section, entry), nValue);
    // Writes the file now, so that status() reports the outcome of this very write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR lpszDefault)
{
    const CString file = GetProfileFile();
    if (file.IsEmpty() || !entry || !plainName(CString(entry))) return CString(lpszDefault);
    QSettings settings(file.ToQString(), QSettings::IniFormat);
    const QVariant v = settings.value(settingsKey(GetAppRegistryPath(), section, entry));
    // A stored empty string counts as a value and is returned; only an absent entry gives the
    // default.
    return v.isValid() ? CString(v.toString()) : CString(lpszDefault);
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR lpszValue)
{
    const CString file = GetProfileFile();
    if (file.IsEmpty() || !entry || !plainName(CString(entry))) return FALSE;
    QDir().mkpath(QFileInfo(file.ToQString()).absolutePath());
    QSettings settings(file.ToQString(), QSettings::IniFormat);
    const QString key = settingsKey(GetAppRegistryPath(), section, entry);
    // A null value deletes the entry, as in Win32.
    if (lpszValue) settings.setValue(key, QString::fromUtf16(lpszValue));
    else settings.remove(key);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    delete m_pRecentFileList;
    // The cap of 16 matches the command range in the message map: a request for 20 gives 16
    // entries. Zero means no list at all, which the other members test for.
    m_pRecentFileList = nMaxMRU ? new CRecentFileList(1, u"Recent File List", u"File%d", static_cast<int>(std::min<UINT>(nMaxMRU, 16))) : nullptr;
    if (m_pRecentFileList) m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList) m_pRecentFileList->WriteList();
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList) m_pRecentFileList->UpdateMenu(pCmdUI);
    else pCmdUI->Enable(FALSE);
}

void CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList) return;
    // The command's offset is the list index, so ID_FILE_MRU_FILE1 + 2 opens the third file.
    const int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    const CString path = (*m_pRecentFileList)[index];
    if (path.IsEmpty()) return;
    // Also true for a path that is now a folder. After Remove, the files behind it move up one
    // index.
    if (!QFileInfo(path.ToQString()).isFile()) {
        AfxMessageBox(CString::Formatted("Datei %s ist nicht vorhanden.", path), MB_OK | MB_ICONEXCLAMATION);
        m_pRecentFileList->Remove(index);
        return;
    }
    OpenDocumentFile(path.GetString());
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList) m_pRecentFileList->Add(lpszPathName);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager->GetFirstDocTemplatePosition();
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    return m_pDocManager->GetNextDocTemplate(pos);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocManager->OpenDocumentFile(lpszFileName);
}

void CWinApp::OnFileNew()
{
    m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    m_pDocManager->OnFileOpen();
}

std::vector<CString> CWinApp::CommandLineArguments()
{
    std::vector<CString> args;
    // Arguments set by the program win over Qt's. An empty set counts as not set.
    if (CWinApp* app = AfxGetApp(); app && !app->m_args.empty()) return app->m_args;
    const QStringList list = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    // Entry 0 is the program itself.
    for (qsizetype i = 1; i < list.size(); ++i) args.emplace_back(list[i]);
    return args;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    const std::vector<CString> args = CommandLineArguments();
    for (size_t i = 0; i < args.size(); ++i) {
        const CString& a = args[i];
        // A lone "-" or "/" is too short to be a flag and is passed on as a plain argument.
        const bool flag = a.GetLength() > 1 && (a[0] == u'/' || a[0] == u'-');
        const CString param = flag ? a.Mid(1) : a;
        rCmdInfo.ParseParam(param.GetString(), flag, i + 1 == args.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // OnFileNew answers nothing, so the existence of a main window stands for success.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName.GetString()) != nullptr;
    case CCommandLineInfo::AppUnregister:
    case CCommandLineInfo::AppRegister:
    case CCommandLineInfo::FileNothing:
        return TRUE;
    default:
        return FALSE;
    }
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return AfxLoadCursorResource(nIDResource);
}

HCURSOR CWinApp::LoadStandardCursor(UINT idc) const
{
    return AfxLoadStandardCursor(idc);
}

void CWinApp::DoWaitCursor(int nCode)
{
    AfxWaitCursor(nCode);
}

QPrinter& CWinApp::AppPrinter()
{
    AfxEnsureQtApplication();
    // Made on first use, after the Qt application it depends on, and then kept, so changes to its
    // setup carry over to later runs.
    if (!m_appPrinter) m_appPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_appPrinter;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc)
{
    AfxEnsureQtApplication();
    // Cleared first, because EndPrinterDC takes a non-empty target as the sign of a PDF run.
    m_pdfTarget.Empty();
    // A printer of the run's own, so that the run's output file stays with the run.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    AfxCopyPrinterSetup(AppPrinter(), *printer);
    if (printer->outputFormat() == QPrinter::NativeFormat) {
        if (printer->printerName().isEmpty()) return FALSE;
    } else {
        m_pdfTarget = AfxBeginPdfTarget(*printer);
        if (m_pdfTarget.IsEmpty()) return FALSE;
    }
    // The DC is given a bare pointer, so the member keeps the printer alive until EndPrinterDC. A
    // failure above leaves m_printer untouched.
    m_printer = std::move(printer);
    return dc.AttachDevice(m_printer.get(), true);
}

BOOL CWinApp::EndPrinterDC(CDC& dc, BOOL ok)
{
    // The order matters: the DC lets go of the printer before it is destroyed, and the printer has
    // to be gone before the PDF is put in place, since its output is complete only then.
    dc.AttachDevice(nullptr, false);
    m_printer.reset(); // closes the output
    if (m_pdfTarget.IsEmpty()) return ok;
    return AfxFinishPdfTarget(m_pdfTarget, ok != FALSE) ? TRUE : FALSE;
}

int AfxWinMain(CWinApp* app, int argc, char** argv)
{
    if (!app) return -1;
    // QApplication keeps a reference to argc, so the count has to outlive this call.
    static int s_argc = 0;
    if (!QCoreApplication::instance()) {
        s_argc = argc;
        new QApplication(s_argc, argv);
    }
    // Run calls ExitInstance itself; this branch calls it for a start that failed, so it runs once
    // either way.
    if (!app->InitInstance()) return app->ExitInstance();
    return app->Run();
}

// --- extended application ----------------------------------------------------------------------------------

CWinAppEx::CWinAppEx(BOOL) : CWinApp() {}

void CWinAppEx::SetRegistryBase(LPCTSTR lpszSectionName)
{
    // Only null selects "Workspace". Until this is called the base is empty, and settings lie
    // directly under the profile name.
    m_base = CString(lpszSectionName ? lpszSectionName : u"Workspace");
}

CString CWinAppEx::GetRegSectionPath(LPCTSTR szSectionAdd)
{
    CString path = GetAppRegistryPath();
    // Without a registry key the answer stays empty rather than a partial path.
    if (path.IsEmpty()) return path;
    if (!m_base.IsEmpty()) path += m_base + CString("\\");
    const CString sub(szSectionAdd);
    if (!sub.IsEmpty()) path += sub + CString("\\");
    return path;
}

int CWinAppEx::GetInt(LPCTSTR lpszEntry, int nDefault)
{
    return static_cast<int>(GetProfileInt(m_base.GetString(), lpszEntry, nDefault));
}

BOOL CWinAppEx::WriteInt(LPCTSTR lpszEntry, int nValue)
{
    return WriteProfileInt(m_base.GetString(), lpszEntry, nValue);
}

CString CWinAppEx::GetString(LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    return GetProfileString(m_base.GetString(), lpszEntry, lpszDefault);
}

BOOL CWinAppEx::WriteString(LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    return WriteProfileString(m_base.GetString(), lpszEntry, lpszValue);
}

BOOL CWinAppEx::ReloadWindowPlacement(CFrameWnd* pFrame)
{
    if (!pFrame) return FALSE;
    const CString section = m_base + CString("\\WindowPlacement");
    const CString rect = GetProfileString(section.GetString(), u"MainWindowRect", u"");
    const QStringList parts = rect.ToQString().split(u',');
    if (parts.size() != 4) return FALSE;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok) return FALSE;
    }
    // Refuses a rectangle without area: "100,100,100,400" has equal left and right edges and
    // leaves the frame as it is.
    if (v[2] <= v[0] || v[3] <= v[1]) return FALSE;
    WINDOWPLACEMENT wp;
    wp.rcNormalPosition = CRect(v[0], v[1], v[2], v[3]);
    wp.showCmd = GetProfileInt(section.GetString(), u"ShowCmd", SW_SHOWNORMAL);
    // Any state but maximized is restored as normal, so a frame stored while minimized does not
    // start minimized.
    if (wp.showCmd != SW_SHOWMAXIMIZED) wp.showCmd = SW_SHOWNORMAL;
    return pFrame->SetWindowPlacement(&wp);
}

BOOL CWinAppEx::StoreWindowPlacement(CFrameWnd* pFrame)
{
    WINDOWPLACEMENT wp;
    if (!pFrame || !pFrame->GetWindowPlacement(&wp)) return FALSE;
    const CString section = m_base + CString("\\WindowPlacement");
    // The normal position is stored even for a maximized frame, so restoring it later returns to
    // the earlier size. The text is left, top, right, bottom, such as "10,20,810,620", the order
    // ReloadWindowPlacement reads.
    const CRect r(wp.rcNormalPosition);
    const CString text = CString::Formatted(CString("%d,%d,%d,%d"), r.left, r.top, r.right, r.bottom);
    return WriteProfileString(section.GetString(), u"MainWindowRect", text.GetString()) &&
           WriteProfileInt(section.GetString(), u"ShowCmd", static_cast<int>(wp.showCmd));
}
