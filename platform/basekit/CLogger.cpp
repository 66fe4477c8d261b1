/*
 * Writes a log file of tab-separated lines into a chosen folder and deletes old logs by their
 * names. A folder has to be set before Start, and Start has to succeed before anything can be
 * written. The folder and the open file are shared state behind one mutex. The public functions
 * that use this state lock it themselves and the helpers expect it held; as it is not recursive,
 * none of those functions may call another while holding it.
 */
#include "platform/basekit/CLogger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

struct LoggerState {
    std::mutex mutex;
    QString dir;
    std::unique_ptr<QFile> file;
};

LoggerState& state()
{
    static LoggerState s;
    return s;
}

const QRegularExpression& logNamePattern()
{
    // Has to accept every name Start can build, with or without a number at the end, because
    // PurgeLogFiles leaves any other file alone.
    static const QRegularExpression pattern(QStringLiteral("^Log_\\d{8}_\\d{6}_\\d{3}(_\\d{1,9})?\\.log$"));
    return pattern;
}

// Line breaks and tabs would split an entry into more lines or columns, so they are written as
// visible escapes.
QString oneLine(const CString& text)
{
    QString s = text.ToQString();
    s.replace(u'\r', QStringLiteral("\\r"));
    s.replace(u'\n', QStringLiteral("\\n"));
    s.replace(u'\t', QStringLiteral("\\t"));
    return s;
}

// Appends one entry and flushes; the caller holds the mutex.
bool writeLine(LoggerState& s, const QString& text1, const QString& text2)
{
    if (!s.file) return false;
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                         + u'\t' + text1 + u'\t' + text2 + u'\n';
    const QByteArray bytes = line.toUtf8();
    // Flushed after each entry, so that what was logged before a crash is not left in the buffer.
    // A short write counts as failure.
    return s.file->write(bytes) == bytes.size() && s.file->flush();
}

void stopLocked(LoggerState& s)
{
    if (!s.file) return;
    writeLine(s, QStringLiteral("Ende"), QString());
    s.file->close();
    s.file.reset();
}

} // namespace

bool CLogger::IsLogFileName(const CString& fileName)
{
    return logNamePattern().match(fileName.ToQString()).hasMatch();
}

BOOL CLogger::SetLogDir(const CString& dir)
{
    CString path = dir;
    path.Replace(u'\\', u'/');
    LoggerState& s = state();
    std::lock_guard lock(s.mutex);
    // Cleared first, so a failed call leaves no folder instead of the former one. A log already
    // running goes on in its old place.
    s.dir.clear();
    if (path.IsEmpty() || !QDir().mkpath(path.ToQString())) return FALSE;
    // Made absolute, so a later change of the current folder does not move the logs.
    s.dir = QDir(path.ToQString()).absolutePath();
    return TRUE;
}

CString CLogger::GetLogDir()
{
    LoggerState& s = state();
    std::lock_guard lock(s.mutex);
    return CString(s.dir);
}

int CLogger::PurgeLogFiles(int keepNewest)
{
    LoggerState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.dir.isEmpty()) return -1;
    const QString running = s.file ? QFileInfo(s.file->fileName()).fileName() : QString();

    QStringList logs;
    const QFileInfoList entries = QDir(s.dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries)
        if (IsLogFileName(CString(entry.fileName())) && entry.fileName() != running) logs.append(entry.fileName());
    // The names carry the start time, so they sort oldest first.
    std::sort(logs.begin(), logs.end());

    // The running log counts as one of those to keep: with keepNewest 5 four others stay. Zero or
    // less deletes all the others.
    const qsizetype keep = std::max(0, keepNewest - (running.isEmpty() ? 0 : 1));
    int deleted = 0;
    bool failed = false;
    // Deletes from the oldest end: of 7 logs with keep 4, indexes 0 to 2 go.
    for (qsizetype i = 0; i + keep < logs.size(); ++i) {
        if (QFile::remove(s.dir + u'/' + logs[i]))
            ++deleted;
        else
            failed = true;
    }
    // One failure gives -1, although the remaining files were still tried and may be gone.
    return failed ? -1 : deleted;
}

BOOL CLogger::Start()
{
    LoggerState& s = state();
    std::lock_guard lock(s.mutex);
    // Comes before the folder check, so a running log is ended even when no new one can start.
    stopLocked(s);
    if (s.dir.isEmpty()) return FALSE;

    const QString stem = QStringLiteral("Log_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz"));
    auto file = std::make_unique<QFile>();
    // Numbers are tried only when the plain name is taken, for instance by another start in the
    // same millisecond.
    for (int n = 0; n < 1000; ++n) {
        const QString name = n == 0 ? stem + QStringLiteral(".log") : stem + QStringLiteral("_%1.log").arg(n);
        file->setFileName(s.dir + u'/' + name);
        // NewOnly: never append to or overwrite a file that exists already.
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) break;
        // The open failed although the name is free, so another number would not help.
        if (!file->exists()) return FALSE;
    }
    if (!file->isOpen()) return FALSE;
    s.file = std::move(file);
    const QString program = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    // A log that cannot take its first line is dropped, so IsRunning does not report it; the file
    // itself stays on disk.
    if (!writeLine(s, QStringLiteral("Start"), program)) {
        s.file->close();
        s.file.reset();
        return FALSE;
    }
    return TRUE;
}

BOOL CLogger::WriteStartup(const CString& text)
{
    LoggerState& s = state();
    std::lock_guard lock(s.mutex);
    return writeLine(s, QStringLiteral("Startup"), oneLine(text)) ? TRUE : FALSE;
}

BOOL CLogger::Write(const CString& text1, const CString& text2)
{
    LoggerState& s = state();
    std::lock_guard lock(s.mutex);
    return writeLine(s, oneLine(text1), oneLine(text2)) ? TRUE : FALSE;
}

void CLogger::Stop()
{
    LoggerState& s = state();
    std::lock_guard lock(s.mutex);
    stopLocked(s);
}

BOOL CLogger::IsRunning()
{
    LoggerState& s = state();
    std::lock_guard lock(s.mutex);
    return s.file ? TRUE : FALSE;
}

CString CLogger::GetLogFile()
{
    LoggerState& s = state();
    std::lock_guard lock(s.mutex);
    return s.file ? CString(s.file->fileName()) : CString();
}
