/*
 * Finds help pages by topic id or relative path and shows them in one shared text browser.
 * RegisterHtmlHelp stores the folder and loads its topic table; topic, main page and page requests
 * then go through OpenHelpPage, while OpenHelpFile brings a folder of its own. Both paths end in
 * openPage, which checks the location before it touches the window.
 */
#include "platform/basekit/win/CHelpManager.h"

#include "platform/mfc/win/WndDispatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>

namespace {
constexpr qint64 kMaxTopicFile = 1024 * 1024;
// The guarded pointer turns null when the browser is deleted after closing, and the next openPage
// then creates a new one.
QPointer<QTextBrowser>& window()
{
    static QPointer<QTextBrowser> w;
    return w;
}
} // namespace

CHelpManager* CHelpManager::instance()
{
    static CHelpManager manager;
    return &manager;
}

BOOL CHelpManager::RegisterHtmlHelp(const CString& folder)
{
    const QFileInfo info(folder.ToQString());
    if (!info.isDir()) return FALSE;
    // openPage compares path prefixes, so the folder is kept in canonical form, with links and
    // ".." resolved.
    m_folder = CString(info.canonicalFilePath());
    readTopics();
    return TRUE;
}

void CHelpManager::readTopics()
{
    // Clearing first means that a new folder without a usable topic file has no topics, rather
    // than those of the previous folder.
    m_topics.clear();
    QFile file(QDir(m_folder.ToQString()).filePath(QStringLiteral("HelpTopics.txt")));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxTopicFile) return;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype gap = line.indexOf(QRegularExpression(QStringLiteral("\\s")));
        if (gap <= 0) continue;
        bool ok = false;
        // Base 0 follows the C prefixes: "0x10" is 16, but "010" is octal and gives 8. If an id
        // appears twice, the later line wins.
        const UINT id = line.left(gap).toUInt(&ok, 0);
        const QString page = line.mid(gap).trimmed();
        if (ok && !page.isEmpty()) m_topics[id] = CString(page);
    }
}

CString CHelpManager::PageOfTopic(UINT topicId) const
{
    const auto it = m_topics.find(topicId);
    return it == m_topics.end() ? CString() : it->second;
}

BOOL CHelpManager::OpenHelpTopic(UINT topicId)
{
    const CString page = PageOfTopic(topicId);
    return page.IsEmpty() ? FALSE : OpenHelpPage(page);
}

BOOL CHelpManager::OpenMainHelpTopic()
{
    if (OpenHelpPage(CString("index.htm"))) return TRUE;
    return OpenHelpPage(CString("index.html"));
}

BOOL CHelpManager::OpenHelpPage(const CString& relativePath)
{
    if (m_folder.IsEmpty()) return FALSE;
    return openPage(m_folder.ToQString(), relativePath);
}

BOOL CHelpManager::OpenHelpFile(const CString& folder, const CString& relativePath)
{
    const QString canonical = QFileInfo(folder.ToQString()).canonicalFilePath();
    if (folder.IsEmpty() || canonical.isEmpty()) return FALSE;
    return openPage(canonical, relativePath);
}

// The folder must be canonical already; both callers see to that.
BOOL CHelpManager::openPage(const QString& folder, const CString& relativePath)
{
    QString rel = relativePath.ToQString();
    rel.replace(u'\\', u'/');
    // The anchor is cut off before the file lookup and put back on the URL: "a\b.htm#part" looks
    // for "a/b.htm" and then jumps to "part".
    const qsizetype anchor = rel.indexOf(u'#');
    const QString fragment = anchor >= 0 ? rel.mid(anchor + 1) : QString();
    if (anchor >= 0) rel = rel.left(anchor);
    const QFileInfo info(QDir(folder).filePath(rel));
    // Resolving links and ".." comes before the prefix test. The added slash matters: for the
    // folder "/x/help" the page "/x/help2/a.htm" would otherwise pass.
    const QString canonical = info.canonicalFilePath();
    // Only pages inside the help folder, so that a topic file cannot point elsewhere.
    if (canonical.isEmpty() || !info.isFile() || !canonical.startsWith(folder + u'/')) return FALSE;
    // Qt widgets need an application object before the first one is created.
    AfxEnsureQtApplication();
    QPointer<QTextBrowser>& w = window();
    if (!w) {
        w = new QTextBrowser;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowTitle(QStringLiteral("Hilfe"));
        w->setOpenExternalLinks(false);
        w->resize(800, 600);
    }
    // Relative links and images in the page are looked up in this folder, which can differ from
    // one call to the next.
    w->setSearchPaths({folder});
    QUrl url = QUrl::fromLocalFile(canonical);
    if (!fragment.isEmpty()) url.setFragment(fragment);
    w->setSource(url);
    w->show();
    w->raise();
    m_shown = CString(canonical);
    return TRUE;
}

QTextBrowser* CHelpManager::HelpWindow() const
{
    return window().data();
}

void CHelpManager::CloseHelpWindow()
{
    if (window()) window()->close();
    m_shown.Empty();
}
