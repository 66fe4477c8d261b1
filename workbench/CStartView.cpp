/*
 * Runs a browser page inside the workbench and decides what its links may do. Create opens the
 * localised welcome page; OnBeforeNavigate2 then turns an address with a '#' into a posted
 * main-window command or a desktop link and cancels the navigation, while other addresses load
 * normally. When a page is complete, OnDocumentComplete files it in m_history, whose length and
 * m_nPosition decide whether Back and Forward are enabled. The Back, Forward, Stop and Refresh
 * handlers pass straight to the browser base class.
 */
#include "workbench/CStartView.h"

#include "platform/basekit/CLocalizer.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/Edition.h"
#include "platform/mfc/win/CCmdUI.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CWinThread.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivPaths.h"
#include "workbench/CMainView.h"
#include "workbench/CModuleTabWnd.h"
#include "workbench/CWorkbenchFrame.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

IMPLEMENT_DYNCREATE(CStartView, CHtmlView)

BEGIN_MESSAGE_MAP(CStartView, CHtmlView)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_COMMAND(ID_BROWSER_BACK, OnBack)
    ON_COMMAND(ID_BROWSER_FORWARD, OnForward)
    ON_COMMAND(ID_BROWSER_STOP, OnStop)
    ON_COMMAND(ID_BROWSER_REFRESH, OnRefresh)
    ON_COMMAND(ID_BROWSER_HOME, OnHome)
    ON_COMMAND(ID_BROWSER_CLOSE, OnCloseBrowser)
    ON_UPDATE_COMMAND_UI(ID_BROWSER_BACK, OnUpdateBack)
    ON_UPDATE_COMMAND_UI(ID_BROWSER_FORWARD, OnUpdateForward)
    ON_UPDATE_COMMAND_UI(ID_BROWSER_STOP, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_BROWSER_REFRESH, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_BROWSER_HOME, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_BROWSER_CLOSE, OnUpdateAlways)
END_MESSAGE_MAP()

namespace {

// The vendor's web site for command 416: a value of the program's settings
// ("Homepage"); without one the command does nothing.
constexpr const char* HomepageValue = "Homepage";

// Only these schemes go to the desktop: a web page or a mail to write.
bool isDesktopAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https" || scheme == u"mailto");
}

void openOnDesktop(const CString& address)
{
    // Strict parsing makes a malformed address invalid instead of repairing it, so
    // isDesktopAddress turns it down and nothing opens.
    const QUrl url(address.ToQString().trimmed(), QUrl::StrictMode);
    if (isDesktopAddress(url)) QDesktopServices::openUrl(url);
}

void postToMainWindow(UINT command)
{
    // AfxGetMainWnd is the fallback when the global main window is null or has no handle. The
    // command is posted, not sent, so the browser's navigation callback can return before the
    // command runs.
    CWnd* main = kivgd()->pMainWnd;
    if (!main || !main->GetSafeHwnd()) main = AfxGetMainWnd();
    if (main && main->GetSafeHwnd()) main->PostMessage(WM_COMMAND, command);
}

} // namespace

CStartView::CStartView() = default;

CStartView::~CStartView() = default;

BOOL CStartView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                        UINT nID, CCreateContext* pContext)
{
    if (!CHtmlView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) return FALSE;
    Navigate2(WelcomePagePath().GetString());
    return TRUE;
}

CString CStartView::WelcomePagePath()
{
    return CLocalizer::instance().GetLocalizedFileEx(kivGetSupportPath() + "Willkommen.htm", 1, 1, 0, 1,
                                                     Edition::GetEditionName().GetString());
}

bool CStartView::showsProgramPage() const
{
    // The browser reports a local page by its path or as a file: address.
    const QString location = GetLocationURL().ToQString();
    const QUrl shown(location);
    QString file = location;
    // A path such as C:/x.htm parses with the one-letter scheme "c", so a single letter counts as
    // a drive and not as a web address.
    if (shown.isLocalFile()) file = shown.toLocalFile();
    else if (shown.scheme().length() > 1) return false; // a web address
    // Compared as cleaned absolute paths: the support folder's entries may be
    // links into the installation, which count as the program's own.
    const QString page = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    const QString support = QDir::cleanPath(QFileInfo(kivGetSupportPath().ToQString()).absoluteFilePath());
    // cleanPath drops a trailing slash, so one is added back: without it a sibling folder whose
    // name merely begins like the support folder's would match. An empty location counts as
    // foreign.
    return !file.isEmpty() && !support.isEmpty() && page.startsWith(support + u'/');
}

void CStartView::OnBeforeNavigate2(LPCTSTR lpszURL, DWORD, LPCTSTR, const void*, LPCTSTR, BOOL* pbCancel)
{
    const CString url(lpszURL);
    const int hash = url.Find(u'#');
    if (hash < 0) return; // the browser follows it
    // Commands act only from the program's own pages, so a page from
    // elsewhere cannot start them.
    if (url.Find(CString("ID_NEU_PROJEKTAUSDERZEICHNUNG")) >= 0) {
        // On a foreign page the command is dropped, but the navigation is still cancelled below
        // and the text is not tried as a desktop address.
        if (showsProgramPage()) postToMainWindow(ID_NEU_PROJEKTAUSDERZEICHNUNG);
    } else if (url.Find(CString("ID_FILE_NEW")) >= 0) {
        if (showsProgramPage()) postToMainWindow(ID_FILE_NEW);
    } else {
        openOnDesktop(url.Mid(hash + 1));
    }
    if (pbCancel) *pbCancel = TRUE;
}

void CStartView::OnDocumentComplete(LPCTSTR lpszURL)
{
    AddHistory(GetLocationName(), CString(lpszURL));
    CHtmlView::OnDocumentComplete(lpszURL);
}

CStartView::CHistoryObj* CStartView::AddHistory(const CString& name, const CString& url)
{
    for (const auto& entry : m_history)
        if (entry->m_strName == name && entry->m_strUrl == url) return entry.get();
    if (static_cast<int>(m_history.size()) >= MaxHistory) m_history.pop_back(); // the oldest goes
    // Counted after the pop: the first entry gets 4096, the tenth 4105, and once ten are held
    // later ones get 4105 too.
    const int number = 4096 + static_cast<int>(m_history.size());
    // Entries sit behind unique_ptr, so a returned pointer survives later inserts until its own
    // entry is dropped.
    m_history.insert(m_history.begin(), std::make_unique<CHistoryObj>(name, url, number));
    m_nPosition = 0;
    return m_history.front().get();
}

const CStartView::CHistoryObj* CStartView::GetHistoryEntry(int index) const
{
    return index >= 0 && index < GetHistoryCount() ? m_history[static_cast<size_t>(index)].get() : nullptr;
}

// The CPaintDC is needed although nothing is drawn: it validates the update region, without which
// Windows would keep sending WM_PAINT.
void CStartView::OnPaint()
{
    // The browser paints itself.
    CPaintDC dc(this);
}

BOOL CStartView::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

void CStartView::OnBack()
{
    GoBack();
}

void CStartView::OnForward()
{
    GoForward();
}

void CStartView::OnStop()
{
    Stop();
}

void CStartView::OnRefresh()
{
    Refresh();
}

void CStartView::OnHome()
{
    const CString address = CRegUtil::getString(CRegUtil::getAppRegPath(), HomepageValue);
    // The setting passes the same scheme check as a link, so another scheme opens nothing.
    if (!address.IsEmpty()) openOnDesktop(address);
}

void CStartView::OnCloseBrowser() { CMainView::ShowInModuleArea(); }

void CStartView::OnUpdateBack(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nPosition < GetHistoryCount() - 1);
}

void CStartView::OnUpdateForward(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nPosition > 0);
}

void CStartView::OnUpdateAlways(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}
