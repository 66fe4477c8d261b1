// The run log: folder creation, file naming, entries, stop, and purging
// that keeps the newest files of our naming and nothing else.
#include "platform/basekit/CLogger.h"

#include "PrintCString.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

// Each test gets its own temporary folder and drives the logger through static calls: first the
// folder is set, then the log is started, written and stopped, and the files left in the folder
// are inspected. The running state belongs to CLogger and not to the fixture, so without the stop
// in TearDown a log left open by one test would carry over into the next.
class LoggerTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends a test early, and before the fixture is destroyed, so the log
    // is stopped before dir removes its folder.
    void TearDown() override { CLogger::Stop(); }

    QString path(const QString& name) const { return dir.filePath(name); }
    bool touch(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    }
    // Skipping empty parts drops the empty piece after the last line break, so the size is the
    // number of entries. A file that can't be opened gives an empty list, which the size checks
    // then report.
    QStringList readLines(const CString& file) const
    {
        QFile f(file.ToQString());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
};

TEST_F(LoggerTest, LogFolderIsCreatedAndAFailureIsReported)
{
    // None of the three levels exists yet, so the call has to make the parents too.
    ASSERT_TRUE(CLogger::SetLogDir(CString(path("a/b/Edition"))));
    EXPECT_TRUE(QDir(path("a/b/Edition")).exists());

    ASSERT_TRUE(touch("file"));
    // A plain file stands where a folder would be needed, so nothing can be created below it.
    // After that there is no folder to work in: Start refuses, and the purge gives -1, which stays
    // distinct from 0 for nothing deleted.
    EXPECT_FALSE(CLogger::SetLogDir(CString(path("file/sub"))));
    EXPECT_FALSE(CLogger::Start());
    EXPECT_EQ(CLogger::PurgeLogFiles(3), -1);
    EXPECT_FALSE(CLogger::SetLogDir(""));
}

TEST_F(LoggerTest, EntriesStartAndEndLines)
{
    ASSERT_TRUE(CLogger::SetLogDir(CString(path("log"))));
    ASSERT_TRUE(CLogger::Start());
    const CString file = CLogger::GetLogFile();
    EXPECT_TRUE(CLogger::IsLogFileName(CString(QFileInfo(file.ToQString()).fileName())));
    EXPECT_TRUE(CLogger::WriteStartup("Revision 12\nGebaut am Montag"));
    EXPECT_TRUE(CLogger::Write("Stop", ""));
    // The tab and the line break are the column and line separators of the file; written raw they
    // would give this entry a fourth column and a second line.
    EXPECT_TRUE(CLogger::Write("Größe\tx", "zwei\r\nZeilen"));
    CLogger::Stop();
    CLogger::Stop(); // a second stop changes nothing
    EXPECT_FALSE(CLogger::IsRunning());
    EXPECT_FALSE(CLogger::Write("nach", "Stop"));

    const QStringList lines = readLines(file);
    // Start, three accepted writes and the end make five. A second end entry from the repeated
    // Stop, or the write after it, would make six.
    ASSERT_EQ(lines.size(), 5) << lines.join(u'|').toStdString();
    auto columns = [&](int i) { return lines[i].split(u'\t'); };
    for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(columns(i).size(), 3) << lines[i].toStdString();
    EXPECT_EQ(columns(0)[1], u"Start");
    EXPECT_EQ(columns(1)[1], u"Startup");
    EXPECT_EQ(columns(1)[2], u"Revision 12\\nGebaut am Montag");
    EXPECT_EQ(columns(2)[1], u"Stop");
    EXPECT_EQ(columns(3)[1], u"Größe\\tx");
    EXPECT_EQ(columns(3)[2], u"zwei\\r\\nZeilen");
    EXPECT_EQ(columns(4)[1], u"Ende");
}

TEST_F(LoggerTest, EveryStartGetsItsOwnFile)
{
    ASSERT_TRUE(CLogger::SetLogDir(CString(path("log"))));
    std::set<CString> files;
    for (int i = 0; i < 5; ++i) {
        // Starting over a running log is allowed and needs no Stop in between. Equal paths would
        // collapse in the set and leave fewer than five.
        ASSERT_TRUE(CLogger::Start());
        files.insert(CLogger::GetLogFile());
    }
    CLogger::Stop();
    EXPECT_EQ(files.size(), 5u);
    for (const CString& f : files) EXPECT_EQ(readLines(f).size(), 2) << f.ToUtf8(); // start and end
}

TEST_F(LoggerTest, LogFileNaming)
{
    struct Case {
        const char* name;
        bool ours;
    };
    // The whole name has to match, case included: one digit short in the date, a further extension
    // or a word in place of the time stamp makes the file foreign, and the purge leaves it alone.
    const Case cases[] = {
        {"Log_20240131_235959_123.log", true},
        {"Log_20240131_235959_123_2.log", true},
        {"log_20240131_235959_123.log", false},
        {"Log_20240131_235959_123.log.bak", false},
        {"Log_2024013_235959_123.log", false},
        {"Log_20240131_235959_123.txt", false},
        {"Log_latest.log", false},
        {"notes.txt", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CLogger::IsLogFileName(c.name), c.ours) << c.name;
}

TEST_F(LoggerTest, PurgeKeepsTheNewestAndTouchesNoForeignFile)
{
    ASSERT_TRUE(CLogger::SetLogDir(CString(dir.path())));
    // Oldest first, which the index checks below rely on. The name with _1 counts as newer than
    // the same time stamp without it, so keeping two leaves logs[3] and logs[4].
    const QStringList logs = {
        "Log_20230101_080000_000.log", "Log_20231231_235959_999.log", "Log_20240101_000000_000.log",
        "Log_20240101_000000_000_1.log", "Log_20240615_120000_500.log",
    };
    const QStringList foreign = {
        "notes.txt", "log_20200101_000000_000.log", "Log_20200101_000000_000.log.bak", "Log_alt.log", "Projekt.hvac",
    };
    for (const QString& f : logs + foreign) ASSERT_TRUE(touch(f));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Log_20190101_000000_000.log")); // a folder of that name stays too

    // Five logs less two kept gives three deleted; neither the foreign files nor the folder count
    // towards either number.
    EXPECT_EQ(CLogger::PurgeLogFiles(2), 3);
    for (const QString& f : foreign) EXPECT_TRUE(QFile::exists(path(f))) << f.toStdString();
    EXPECT_TRUE(QDir(path("Log_20190101_000000_000.log")).exists());
    EXPECT_TRUE(QFile::exists(path(logs[3])));
    EXPECT_TRUE(QFile::exists(path(logs[4])));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(QFile::exists(path(logs[i]))) << logs[i].toStdString();

    EXPECT_EQ(CLogger::PurgeLogFiles(5), 0);
}

TEST_F(LoggerTest, PurgeNeverDeletesTheRunningLog)
{
    ASSERT_TRUE(CLogger::SetLogDir(CString(dir.path())));
    ASSERT_TRUE(touch("Log_20990101_000000_000.log")); // dated after the running log
    ASSERT_TRUE(CLogger::Start());
    const CString running = CLogger::GetLogFile();
    // By its date the other file would be the one to keep, but the running log takes the single
    // place, so the later-dated one goes.
    EXPECT_EQ(CLogger::PurgeLogFiles(1), 1);
    EXPECT_TRUE(QFile::exists(running.ToQString()));
    EXPECT_FALSE(QFile::exists(path("Log_20990101_000000_000.log")));
    // Even a limit of zero spares the running log, and the write after it shows the log is still
    // usable.
    EXPECT_EQ(CLogger::PurgeLogFiles(0), 0);
    EXPECT_TRUE(CLogger::Write("noch", "da"));
}

} // namespace
