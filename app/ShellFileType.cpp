/*
 * Writes a MIME package and a desktop entry for the project file type and starts the desktop's
 * update tools for what was written. Register builds both texts, hands them to the write helpers
 * and, depending on the Written value that comes back, calls runTool. The ids of started tools
 * collect in one process-wide list, which WaitForTools empties as the tools end. A runner set with
 * SetToolRunner takes the calls instead, so it has to be in place before Register.
 */
#include "app/ShellFileType.h"

#include "platform/basekit/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <vector>

namespace {

QString dataHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

QString xmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

// A program path as one quoted argument of a desktop entry's Exec line.
QString execQuoted(const QString& path)
{
    // The two passes build on each other: the loop puts a backslash before characters that are
    // special inside double quotes, and the replace then doubles those backslashes too. So a$b
    // becomes a\$b and then a\\$b, and one backslash in the path ends up as four.
    QString quoted;
    for (QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        quoted += c;
    }
    // The desktop-entry format escapes backslashes once more in string values.
    quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    return u'"' + quoted + u'"';
}

ShellFileType::ToolRunner& toolRunner()
{
    static ShellFileType::ToolRunner runner;
    return runner;
}

// The tools started and not yet seen to end.
std::vector<qint64>& runningTools()
{
    static std::vector<qint64> pids;
    return pids;
}

// The tools come with the system; they are looked for in its folders only.
void runTool(const QString& name, const QStringList& arguments)
{
    const QString tool = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    // A desktop without the tool is no error: the written file stays, and Register's answer does
    // not depend on it.
    if (tool.isEmpty()) return;
    // Calls taken by the runner do not enter runningTools(), so WaitForTools has nothing to wait
    // for after them.
    if (toolRunner()) {
        toolRunner()(tool, arguments);
        return;
    }
    QProcess process;
    process.setProgram(tool);
    process.setArguments(arguments);
    // The tool may outlive the program, so all three streams go to the null device instead of
    // being shared with it.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (process.startDetached(&pid) && pid > 0) runningTools().push_back(pid);
}

enum class Written { No, Yes, Failed };

Written write(const QString& path, const QByteArray& content)
{
    // The data folder may lack its subfolders on a new account; mkpath also succeeds when they
    // already exist.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return Written::Failed;
    SafeFileWriter file;
    CString error; // registering the file type is a convenience: false is the answer
    return file.WriteFile(CString(path), content, error) ? Written::Yes : Written::Failed;
}

Written writeWhenMissing(const QString& path, const QByteArray& content)
{
    return QFileInfo::exists(path) ? Written::No : write(path, content);
}

Written writeWhenDifferent(const QString& path, const QByteArray& content)
{
    QFile old(path);
    // A missing or unreadable file fails to open and is therefore written like one with other
    // content.
    if (old.open(QIODevice::ReadOnly) && old.readAll() == content) return Written::No;
    return write(path, content);
}

// A single-line value: line breaks would start new keys.
QString oneLine(QString text)
{
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

} // namespace

CString ShellFileType::MimePackageFile() { return CString(dataHome() + QStringLiteral("/mime/packages/hvacdesk-project.xml")); }

CString ShellFileType::DesktopEntryFile() { return CString(dataHome() + QStringLiteral("/applications/hvacdesk.desktop")); }

bool ShellFileType::WaitForTools(int maxMilliseconds)
{
    std::vector<qint64>& pids = runningTools();
    QElapsedTimer clock;
    clock.start();
    // A detached tool is no child of ours: it has ended when no process has
    // its id any more, or the one that has it is a zombie its parent did not
    // collect yet.
    const auto ended = [](qint64 pid) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // Without a stat entry, signal 0 only asks whether the process exists. ESRCH means it is
        // gone; another error, such as a missing permission, means it is still there.
        if (!stat.open(QIODevice::ReadOnly)) return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        const QByteArray line = stat.readAll();
        // The name stands in parentheses and may itself contain ')', hence the last one. In "1234
        // (tool) Z 1" the state letter Z is two places after it.
        const qsizetype close = line.lastIndexOf(')'); // after the program's name
        // A line too short to hold a state letter counts as ended, so a process vanishing during
        // the read does not keep the loop waiting.
        return close < 0 || close + 2 >= line.size() || line[close + 2] == 'Z' || line[close + 2] == 'X';
    };
    while (true) {
        // Looking comes before the time check, so a limit of 0 still gives one true look at the
        // tools.
        pids.erase(std::remove_if(pids.begin(), pids.end(), ended), pids.end());
        if (pids.empty()) return true;
        if (clock.elapsed() >= maxMilliseconds) return false;
        QThread::msleep(10);
    }
}

void ShellFileType::SetToolRunner(ToolRunner runner) { toolRunner() = std::move(runner); }

bool ShellFileType::Register(const CString& programPath, const CString& typeName)
{
    // Both arguments go into one arg call, which fills the markers in a single pass: a "%1" inside
    // the type name stays as it is.
    const QString mime = QStringLiteral(
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                             "  <mime-type type=\"%1\">\n"
                             "    <comment>%2</comment>\n"
                             "    <sub-class-of type=\"text/plain\"/>\n"
                             "    <magic priority=\"60\">\n"
                             "      <match type=\"string\" offset=\"0\" value=\"HVACDESK-PROJEKT \"/>\n"
                             "    </magic>\n"
                             "  </mime-type>\n"
                             "</mime-info>\n")
                             .arg(QString::fromLatin1(MimeType), xmlEscaped(typeName.ToQString()));
    // Only a percent sign followed by digits is a marker for arg, so %f survives into the entry,
    // where the desktop puts the file to open.
    const QString desktop = QStringLiteral(
                                "[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=%1\n"
                                "Exec=%2 %f\n"
                                "MimeType=%3;\n"
                                "Terminal=false\n")
                                .arg(oneLine(typeName.ToQString()), execQuoted(programPath.ToQString()),
                                     QString::fromLatin1(MimeType));
    // Both files are tried before the result is judged, so a failure of the first does not keep
    // the second from being written.
    const Written mimeWritten = writeWhenDifferent(MimePackageFile().ToQString(), mime.toUtf8());
    const Written desktopWritten = writeWhenMissing(DesktopEntryFile().ToQString(), desktop.toUtf8());
    if (mimeWritten == Written::Yes) runTool(QStringLiteral("update-mime-database"), {dataHome() + QStringLiteral("/mime")});
    if (desktopWritten == Written::Yes)
        runTool(QStringLiteral("update-desktop-database"), {dataHome() + QStringLiteral("/applications")});
    // Written::No counts as success, because the file was already there.
    return mimeWritten != Written::Failed && desktopWritten != Written::Failed;
}
