// Whole files written safely: the leftover of a killed save goes with the
// next save of its target, a failed write keeps the old file and leaves
// nothing behind, neighbours are never removed, a save running at the same
// time is refused, and saves killed at any moment leave the old or the new
// file and at most one temporary.
#include "platform/basekit/Node.h"
#include "platform/basekit/SafeFileWriter.h"

#include "PrintCString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Folder listings read as names in failure messages.
QT_BEGIN_NAMESPACE
[[maybe_unused]] static void PrintTo(const QStringList& names, std::ostream* os) { *os << '{' << names.join(", ").toStdString() << '}'; }
QT_END_NAMESPACE

namespace {

// A file that cannot be opened gives a marker text, so a missing file is not mistaken for an empty
// one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
}

// Replaces whatever the file held. A failed ASSERT leaves just this helper, not the calling test,
// though the test is still marked as failed.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Content of several chunks, different for each `seed`.
QByteArray bigContent(char seed, qint64 chunks)
{
    // The extra 123 bytes leave a last piece smaller than a chunk, so the odd remainder is written
    // too.
    QByteArray bytes(static_cast<qsizetype>(chunks * SafeFileWriter::ChunkSize + 123), seed);
    // Changes every 4093rd byte by its position, so lost, repeated or swapped pieces show up in a
    // comparison. With seed 'n', byte 4093 becomes 's', because 4093 % 7 is 5.
    for (qsizetype i = 0; i < bytes.size(); i += 4093) bytes[i] = static_cast<char>(seed + i % 7);
    return bytes;
}

// Fails from the given chunk on, like a disk that fills up.
class FullDiskWriter : public SafeFileWriter {
public:
    explicit FullDiskWriter(int goodChunks) : m_good(goodChunks) {}

protected:
    qint64 WriteChunk(QIODevice& device, const char* data, qint64 size) override
    {
        // Counts calls over the life of the object: with m_good 1 the first chunk is passed on and
        // the second gives -1. The count is not reset, so a second save with the same writer would
        // fail from its first chunk.
        if (m_chunks++ >= m_good) return -1;
        return SafeFileWriter::WriteChunk(device, data, size);
    }

private:
    int m_good;
    int m_chunks = 0;
};

// Gives each test an empty folder with the paths of a target and of the temporary that belongs to
// it. A save writes to the temporary and puts it in the target's place at the commit, so the tests
// look at both names and at the folder listing. WriteFile does a whole save; Open, Write and
// Commit or Cancel do it in steps.
class SafeFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        target = dir.filePath("Haus.pro");
        // Spelled out and not taken from TemporaryPathFor, so the tests can plant leftovers and
        // notice a change of the naming rule.
        temporary = dir.filePath(".Haus.pro.tmp");
    }
    // Everything in the folder, hidden files included.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir dir;
    QString target, temporary;
};

TEST_F(SafeFileWriterTest, TemporaryIsNamedAfterItsTargetAndHiddenFromFileTypes)
{
    // The temporary lies in the folder of its target. A rename works within one file system, so a
    // general temporary folder would not do.
    EXPECT_EQ(SafeFileWriter::TemporaryPathFor("/p/Haus.pro"), "/p/.Haus.pro.tmp");
    EXPECT_EQ(SafeFileWriter::TemporaryPathFor("/p/Plan.dxf"), "/p/.Plan.dxf.tmp");
    EXPECT_EQ(SafeFileWriter::TemporaryPathFor("Plan.dxf"), "./.Plan.dxf.tmp");
    const QString drawing = QFileInfo(SafeFileWriter::TemporaryPathFor("/p/Plan.dxf").ToQString()).fileName();
    // The last ending is ".tmp", so file lists filtered by type do not offer a half-written
    // drawing.
    EXPECT_FALSE(QDir::match(QStringList{"*.dxf", "*.pro"}, drawing));
}

TEST_F(SafeFileWriterTest, LeftoverOfAKilledSaveGoesWithTheNextSave)
{
    // The leftover may be empty, shorter or longer than the new content. If a longer one were
    // written over without being cut, its tail would end up in the saved file.
    const struct {
        const char* label;
        bool targetExists;
        QByteArray leftover;
    } cases[] = {
        {"new target, empty leftover", false, QByteArray()},
        {"new target, half a file", false, bigContent('x', 2)},
        {"old target, leftover longer than the new content", true, bigContent('x', 5)},
        {"old target, leftover shorter than the new content", true, QByteArray("kurz")},
    };
    const QByteArray content = bigContent('n', 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the result of the previous row, so that the rows without a target really start
        // without one.
        QFile::remove(target);
        if (c.targetExists) writeBytes(target, "alt");
        writeBytes(temporary, c.leftover); // as a save killed before its rename leaves it
        SafeFileWriter writer;
        CString error;
        // A leftover has no running save behind it and must not be taken for one, or the file
        // could not be saved again after a crash.
        ASSERT_TRUE(writer.WriteFile(CString(target), content, error)) << error;
        EXPECT_EQ(readAll(target), content);
        EXPECT_EQ(files(), QStringList{"Haus.pro"});
    }
}

TEST_F(SafeFileWriterTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    const QByteArray content = bigContent('n', 4);
    // The content is four chunks and 123 bytes. The write fails at the start with 0, part-way with
    // 1, and with 4 at the small last piece, when nearly everything is written.
    for (const int goodChunks : {0, 1, 4}) {
        for (const bool targetExists : {true, false}) {
            SCOPED_TRACE(testing::Message() << goodChunks << " chunks written, target " << targetExists);
            QFile::remove(target);
            if (targetExists) writeBytes(target, "alt");
            FullDiskWriter writer(goodChunks);
            CString error;
            EXPECT_FALSE(writer.WriteFile(CString(target), content, error));
            EXPECT_EQ(error, "Die Datei " + CString(target) +
                                 " konnte nicht vollständig geschrieben werden.\nDer Datenträger ist voll.");
            // A new target must not appear half-written, and an old one must be the only file
            // left.
            EXPECT_EQ(files(), targetExists ? QStringList{"Haus.pro"} : QStringList{});
            if (targetExists) {
                EXPECT_EQ(readAll(target), "alt");
            }
        }
    }
}

TEST_F(SafeFileWriterTest, TargetBackupsAndNeighboursAreNeverRemoved)
{
    // Files that look like the temporary but are not it, and backups.
    const QStringList others{"Haus.0001.pro", "Haus.pro.tmp", "Haus.pro~", ".Haus.pro.tmp.tmp", ".Zweit.pro.tmp",
                             "Haus.pr$"};
    // Each file holds its own name as content, so a file that was overwritten or exchanged shows
    // up as well as a missing one.
    for (const QString& name : others) writeBytes(dir.filePath(name), name.toUtf8());
    writeBytes(target, "alt");

    // One failing and one successful save, because the temporary is cleaned up on both ways out.
    FullDiskWriter failing(1);
    CString error;
    EXPECT_FALSE(failing.WriteFile(CString(target), bigContent('n', 3), error));
    SafeFileWriter writer;
    ASSERT_TRUE(writer.WriteFile(CString(target), "neu", error)) << error;
    EXPECT_EQ(readAll(target), "neu");
    for (const QString& name : others) EXPECT_EQ(readAll(dir.filePath(name)), name.toUtf8()) << name.toStdString();
    // The others and the target, so no temporary is left.
    EXPECT_EQ(files().size(), others.size() + 1);
}

TEST_F(SafeFileWriterTest, ContentInPiecesAndCancelledWrites)
{
    writeBytes(target, "alt");
    SafeFileWriter writer;
    CString error;
    ASSERT_TRUE(writer.Open(CString(target), error)) << error;
    const QByteArray piece = bigContent('p', 1);
    // Each piece is a chunk and 123 bytes long, so the pieces do not line up with the chunk size.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(writer.Write(piece.constData(), piece.size(), error)) << error;
    EXPECT_EQ(readAll(target), "alt"); // nothing in place before the commit
    ASSERT_TRUE(writer.Commit(error)) << error;
    EXPECT_EQ(readAll(target), piece + piece + piece);
    EXPECT_FALSE(writer.IsOpen());

    // A writer can be opened again after its commit.
    ASSERT_TRUE(writer.Open(CString(target), error));
    ASSERT_TRUE(writer.Write("x", 1, error));
    writer.Cancel();
    // After a cancel there is nothing to commit. Answering true would tell the caller that a save
    // took place.
    EXPECT_FALSE(writer.Commit(error));
    {
        // Leaving the block destroys the writer without a commit, which must act like a cancel:
        // the target stays and the temporary goes.
        SafeFileWriter dropped; // destroyed unfinished
        ASSERT_TRUE(dropped.Open(CString(target), error));
        ASSERT_TRUE(dropped.Write("y", 1, error));
    }
    EXPECT_EQ(readAll(target), piece + piece + piece);
    EXPECT_EQ(files(), QStringList{"Haus.pro"});
}

TEST_F(SafeFileWriterTest, SecondSaveOfTheSameFileWhileOneRunsIsRefused)
{
    writeBytes(target, "alt");
    SafeFileWriter first;
    CString error;
    ASSERT_TRUE(first.Open(CString(target), error)) << error;
    ASSERT_TRUE(first.Write("erst", 4, error));

    SafeFileWriter second;
    // Both writers live in one process, so the refusal has to work between writers and not just
    // between programs.
    EXPECT_FALSE(second.WriteFile(CString(target), "zweit", error));
    EXPECT_EQ(error, "Die Datei " + CString(target) +
                         " wird gerade von einem anderen Vorgang gespeichert.\n"
                         "Bitte speichern Sie später noch einmal.");
    EXPECT_EQ(readAll(target), "alt");

    // The refused save must have left the temporary of the first alone, or this commit would fail.
    ASSERT_TRUE(first.Commit(error)) << error;
    EXPECT_EQ(readAll(target), "erst");
    // The refusal lasts no longer than the first save, and the refused writer can be used again.
    ASSERT_TRUE(second.WriteFile(CString(target), "zweit", error)) << error;
    EXPECT_EQ(readAll(target), "zweit");
    EXPECT_EQ(files(), QStringList{"Haus.pro"});
}

TEST_F(SafeFileWriterTest, TemporaryReplacedUnderARunningSaveIsNotPutInPlace)
{
    writeBytes(target, "alt");
    SafeFileWriter writer;
    CString error;
    ASSERT_TRUE(writer.Open(CString(target), error)) << error;
    ASSERT_TRUE(writer.Write("neu", 3, error));
    // The writer still holds the removed file open, while the name now belongs to someone else's
    // file. A rename goes by name and would put "fremd" in place, so the commit has to notice the
    // exchange.
    ASSERT_TRUE(QFile::remove(temporary));
    writeBytes(temporary, "fremd");
    EXPECT_FALSE(writer.Commit(error));
    EXPECT_GE(error.Find(CString("wurde während des Speicherns ersetzt")), 0) << error;
    EXPECT_EQ(readAll(target), "alt");
    // The foreign file is not the writer's own, so it is not cleaned up either.
    EXPECT_EQ(readAll(temporary), "fremd");
}

TEST_F(SafeFileWriterTest, PermissionsAndLinksOfTheTargetStay)
{
    writeBytes(target, "alt");
    // A mode that new files do not usually get, so finding it again shows that it was carried over
    // from the old file.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    const QString link = dir.filePath("Verweis.pro");
    ASSERT_TRUE(QFile::link(target, link));

    SafeFileWriter writer;
    CString error;
    // The save goes through the link to the file behind it. A rename onto the link's own name
    // would replace the link with a regular file and leave the real target old.
    ASSERT_TRUE(writer.WriteFile(CString(link), "neu", error)) << error;
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(target), "neu");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    // The mask drops the file type, which stat returns in the same number.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(files(), (QStringList{"Haus.pro", "Verweis.pro"}));
}

// Notes the temporary's permissions when the first bytes are written.
class ModeWatchingWriter : public SafeFileWriter {
public:
    explicit ModeWatchingWriter(QString temporary) : m_temporary(std::move(temporary)) {}
    unsigned int modeAtFirstWrite = 0;

protected:
    qint64 WriteChunk(QIODevice& device, const char* data, qint64 size) override
    {
        struct stat st {};
        // Zero means not noted yet, so just the first successful look is kept. It happens before
        // the chunk is passed on, while the temporary holds no content.
        if (!modeAtFirstWrite && ::stat(QFile::encodeName(m_temporary).constData(), &st) == 0)
            modeAtFirstWrite = st.st_mode & 07777;
        return SafeFileWriter::WriteChunk(device, data, size);
    }

private:
    QString m_temporary;
};

TEST_F(SafeFileWriterTest, AGivenModeHoldsBeforeTheFirstByteAndOverTheOldFilesMode)
{
    writeBytes(target, "alt");
    // Wider than the mode set below. Without SetFileMode the old file's mode would be kept, as the
    // test before shows.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0644), 0);
    ModeWatchingWriter writer(temporary);
    writer.SetFileMode(0600);
    CString error;
    ASSERT_TRUE(writer.WriteFile(CString(target), "geheim", error)) << error;
    // Setting the mode after writing would leave a time in which others could read the content.
    EXPECT_EQ(writer.modeAtFirstWrite, 0600u);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(SafeFileWriterTest, WhatCannotBeWrittenSaysWhyInGerman)
{
    // The folder has the name of a project file, so the save meets it exactly where the target
    // should be.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Ordner.pro"));
    const struct {
        const char* label;
        QString path;
        const char* says;
    } cases[] = {
        {"no name", QString(), "Es wurde kein Dateiname angegeben."},
        {"a folder in its place", dir.filePath("Ordner.pro"), "An ihrer Stelle steht ein Ordner."},
        {"missing folder", dir.filePath("fehlt/Haus.pro"), "existiert nicht."},
    };
    for (const auto& c : cases) {
        SafeFileWriter writer;
        CString error;
        EXPECT_FALSE(writer.WriteFile(CString(c.path), "x", error)) << c.label;
        EXPECT_GE(error.Find(CString(c.says)), 0) << c.label << ": " << error;
        // The message names the path concerned, except in the case that has none.
        if (!c.path.isEmpty()) {
            EXPECT_GE(error.Find(CString(c.path)), 0) << c.label;
        }
    }
    // The listing covers files, not folders, so "Ordner.pro" does not appear in it and an empty
    // list shows that no temporary was left.
    EXPECT_EQ(files(), QStringList{});
    EXPECT_TRUE(QFileInfo(dir.filePath("Ordner.pro")).isDir());
}

// Writes slowly enough that a kill lands part-way.
class SlowWriter : public SafeFileWriter {
protected:
    qint64 WriteChunk(QIODevice& device, const char* data, qint64 size) override
    {
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        return SafeFileWriter::WriteChunk(device, data, size);
    }
};

TEST_F(SafeFileWriterTest, SavesKilledAtAnyMomentLeaveTheOldOrTheNewFile)
{
    constexpr int Saves = 20;
    constexpr qint64 Chunks = 64; // at least 20 ms of writing
    QByteArray current = bigContent('a', Chunks);
    writeBytes(target, current);
    int killedWhileWriting = 0;
    for (int save = 0; save < Saves; ++save) {
        // Each save has its own seed, from 'b' to 'u' over the 20 saves, so old and new content
        // differ. The content is built before the fork, which leaves the child nothing but the
        // save.
        const QByteArray next = bigContent(static_cast<char>('b' + save), Chunks);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit, which runs no destructors. A normal return would let its
        // copy of the fixture delete the folder under the parent and carry on with the remaining
        // tests.
        if (child == 0) {
            SlowWriter writer;
            CString error;
            ::_exit(writer.WriteFile(CString(target), next, error) ? 0 : 1);
        }
        // Odd saves wait for the temporary, at most about a second, and then kill. Even ones kill
        // after a fixed time, from 0 for save 0 to 27 ms for save 18.
        if (save % 2) {
            // Killed while its temporary is being written.
            for (int wait = 0; wait < 2000 && !QFileInfo::exists(temporary); ++wait)
                std::this_thread::sleep_for(std::chrono::microseconds(500));
        } else {
            // Killed at a moment spread from before the temporary exists to
            // after the rename.
            std::this_thread::sleep_for(std::chrono::microseconds(1500 * save));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that nothing changes in the folder while it is
        // examined. The status is not checked, because the child may have finished before the
        // kill.
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        const QByteArray now = readAll(target);
        EXPECT_TRUE(now == current || now == next) << "save " << save << ": " << now.size() << " bytes";
        // Whichever version survived is the old file of the next round.
        current = now;
        const QStringList left = files();
        if (left.contains(".Haus.pro.tmp")) ++killedWhileWriting;
        // Leftovers must not pile up: however many saves were killed before, there is at most the
        // one temporary with the fixed name.
        EXPECT_TRUE(left == QStringList{"Haus.pro"} || left == (QStringList{".Haus.pro.tmp", "Haus.pro"}))
            << "save " << save << ": " << left.join(' ').toStdString();
    }
    EXPECT_GT(killedWhileWriting, 0); // the kills did land part-way
    SafeFileWriter writer;
    CString error;
    // An undisturbed save at the end also clears what the last kill may have left.
    ASSERT_TRUE(writer.WriteFile(CString(target), "zuletzt", error)) << error;
    EXPECT_EQ(readAll(target), "zuletzt");
    EXPECT_EQ(files(), QStringList{"Haus.pro"});
}

TEST_F(SafeFileWriterTest, NodeTreeFileGoesThroughIt)
{
    CNode tree("Wurzel");
    tree.AddLeaf("Name", "Wert");
    // Appending takes the same way as replacing: the old content has to be at the front of the new
    // file, where replacing drops it.
    for (const bool append : {false, true}) {
        SCOPED_TRACE(append ? "appended" : "replaced");
        writeBytes(target, "alt\n");
        writeBytes(temporary, "Rest eines abgebrochenen Speicherns");
        ASSERT_TRUE(tree.WriteToFile(CString(target), append, false, true, 0, u':'));
        const QByteArray written = readAll(target);
        EXPECT_EQ(written.startsWith("alt\n"), append);
        EXPECT_TRUE(written.contains("Wurzel")) << written.toStdString();
        // The planted leftover is gone, which shows that the tree was saved through the writer and
        // not straight into the target.
        EXPECT_EQ(files(), QStringList{"Haus.pro"});
    }
}

} // namespace
