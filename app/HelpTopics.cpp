/*
 * Works out help folders, page paths and topic ids from plain values. Registration picks one of
 * the two folders, hands it to the caller's registrar and remembers the answer; the remaining
 * functions keep no state.
 */
#include "app/HelpTopics.h"

#include <QDir>
#include <QFileInfo>

namespace HelpTopics {

namespace {
bool contains(const CString& text, const char* part)
{
    return text.ToQString().contains(QLatin1String(part), Qt::CaseInsensitive);
}

CString folderPath(const QString& path) { return CString(QDir::cleanPath(path) + u'/'); }
} // namespace

CString RevitHelpFolder(const Registration::Places& places)
{
    // The path is cleaned before the replacement: root "/opt/prog" gives
    // "/opt/CAD/RevitMain/Support/Help", and with a workspace
    // "/opt/ProgCS/RevitMain/Support/Help".
    QString folder = QDir::cleanPath(places.root.ToQString() + QStringLiteral("/../CAD/RevitMain/Support/Help"));
    if (places.workspace) folder.replace(QStringLiteral("/CAD/"), QStringLiteral("/ProgCS/"));
    return folderPath(folder);
}

CString HtmlHelpFolder(const Registration::Places& places)
{
    const QString support = places.support.ToQString();
    const QString versioned = support + QStringLiteral("/HtmlHelp_") + places.versionName.ToQString();
    // An empty version name must not count, or a folder named just "HtmlHelp_" would be accepted.
    if (!places.versionName.IsEmpty() && QFileInfo(versioned).isDir()) return folderPath(versioned);
    return folderPath(support + QStringLiteral("/HtmlHelp"));
}

void Registration::Register(bool connectedToRevit, const Places& places, const Registrar& registrar)
{
    const char* kind = connectedToRevit ? "RevitMain" : "HtmlHelp";
    // The test looks at the folder the registrar answered, not the one requested. If that answer
    // lacks the kind's name, the next call registers again.
    if (contains(m_last, kind)) return;
    m_last = registrar(connectedToRevit ? RevitHelpFolder(places) : HtmlHelpFolder(places));
}

CString PageOfCompiledHelp(const CString& chmFile, const CString& topic)
{
    QString file = chmFile.ToQString();
    file.replace(u'\\', u'/');
    if (file.endsWith(QStringLiteral(".chm"), Qt::CaseInsensitive)) file.chop(4);
    QString page = topic.ToQString();
    if (page.startsWith(QStringLiteral("::"))) page = page.mid(2);
    page.replace(u'\\', u'/');
    while (page.startsWith(u'/')) page = page.mid(1);
    return CString(file + u'/' + page);
}

// Id 0x65 becomes 0x650000, while 0x10000 and above stay as they are; 0 stays 0 and so still means
// no topic.
DWORD WindowTopic(DWORD contextHelpId) { return contextHelpId < 0x10000 ? contextHelpId << 16 : contextHelpId; }

// The high word and the lowest five bits remain: 0x00651234 becomes 0x00650014.
DWORD DialogTopic(DWORD windowTopic) { return windowTopic & ~DWORD(0xFFE0); }

CString DeveloperText(DWORD dialogTopic, int dialogId, DWORD groupBoxTopic, int groupBoxId)
{
    CString text = CString::Formatted("Dialog-Help-Id:\t%u\nDialog-Id:\t%i\n\n", dialogTopic, dialogId);
    if (groupBoxId > 0) text += CString::Formatted("GroupBox-Help-Id: %u\nGroupBox-Id:\t%i\n\n", groupBoxTopic, groupBoxId);
    else text += CString::Formatted("GroupBox-Help-Id: %u\nGroupBox-Id:\tfehlt\n\n", groupBoxTopic);
    return text + CString("Soll die Hilfe geöffnen werden?");
}

} // namespace HelpTopics
