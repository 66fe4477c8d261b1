/*
 * Tests CFile against real files in a temporary folder that each test gets for itself. Files are
 * prepared and checked through QFile, so a mistake in CFile cannot hide itself by reading back
 * what it wrote wrongly. Many tests run a table of cases, and some of these tables share one file
 * or one file position, so the order of their rows matters. Failures are compared by the cause in
 * CFileException, and several tests also check that a refused operation left the files unchanged.
 */
#include "platform/mfc/CFile.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

// Google Test makes a new fixture for each test, so every test starts with an empty folder, which
// QTemporaryDir deletes at the end.
class CFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    CString path(const char* name) const { return CString(m_dir.filePath(QString::fromUtf8(name))); }
    void writeFile(const char* name, const QByteArray& data) const
    {
        // The QFile closes when the helper returns, so the data is on file before a CFile opens
        // it. A failed ASSERT here leaves only the helper; the test itself goes on.
        QFile f(m_dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(data), data.size());
    }
    QByteArray readFile(const char* name) const
    {
        QFile f(m_dir.filePath(QString::fromUtf8(name)));
        // The marker text keeps a missing file apart from an empty one, which gives an empty
        // array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
};

// A missing file in an existing folder counts as fileNotFound, while a missing folder, a file used
// as a folder, an overlong name and an empty path count as badPath. Opening a folder is
// accessDenied, even for reading.
TEST_F(CFileTest, OpenFailuresGiveTheCauseAndAGermanMessage)
{
    writeFile("vorhanden.txt", "x");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Ordner"));
    // 300 characters are more than the 255 bytes that common Linux file systems allow for one
    // name.
    const std::string longName(300, 'a');
    const struct {
        std::string name; // inside the temporary folder; empty: an empty path
        UINT flags;
        int cause;
    } cases[] = {
        {"fehlt.txt", CFile::modeRead, CFileException::fileNotFound},
        {"fehlt.txt", CFile::modeReadWrite | CFile::shareDenyWrite, CFileException::fileNotFound},
        {"kein Ordner/neu.txt", CFile::modeRead, CFileException::badPath},
        {"kein Ordner/neu.txt", CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
        {"vorhanden.txt/neu.txt", CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
        {longName, CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
        {"Ordner", CFile::modeRead | CFile::shareDenyWrite, CFileException::accessDenied},
        {"Ordner", CFile::modeCreate | CFile::modeReadWrite, CFileException::accessDenied},
        {"", CFile::modeRead, CFileException::badPath},
    };
    // Each case is tried three ways: Open with an exception object, Open without one, and the
    // constructor, which has to throw the same cause and message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Joined to the temporary folder, an empty name would no longer be an empty path, so it is
        // passed on as an empty CString.
        const CString fileName = c.name.empty() ? CString() : path(c.name.c_str());
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(fileName, c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause);
        EXPECT_EQ(error.m_strFileName, fileName);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_FALSE(file.Open(fileName, c.flags)); // no exception object: just FALSE

        try {
            CFile thrown(fileName, c.flags);
            ADD_FAILURE() << "no exception";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
            EXPECT_EQ(e.GetErrorMessage(), error.GetErrorMessage());
        }
    }
    // The existing file was left alone by the failed attempts around it.
    EXPECT_EQ(readFile("vorhanden.txt"), QByteArray("x"));
}

TEST_F(CFileTest, MessagesNameTheFileInGerman)
{
    const CString missing = path("fehlt.txt");
    CFileException error;
    CFile file;
    ASSERT_FALSE(file.Open(missing, CFile::modeRead, &error));
    EXPECT_EQ(error.GetErrorMessage(), CString("Die Datei \"") + missing + CString("\" wurde nicht gefunden."));
    // Caught as the base class, the text is the same.
    try {
        // If this did not throw, the checks in the handler would be skipped without a failure; the
        // Open above has already shown that the file is missing.
        CFile thrown(missing, CFile::modeRead);
    } catch (const CException& e) {
        EXPECT_EQ(e.GetErrorMessage(), error.GetErrorMessage());
        EXPECT_EQ(std::string(e.what()), error.GetErrorMessage().ToUtf8());
    }

    // The text follows the members, as code that fills them itself expects.
    CFileException filled;
    // The members are set after construction, so the message has to be put together when it is
    // asked for, not when the exception is made.
    filled.m_cause = CFileException::diskFull;
    filled.m_strFileName = "Projekt.hvp";
    EXPECT_EQ(filled.GetErrorMessage().ToUtf8(), "Der Datenträger ist voll; die Datei \"Projekt.hvp\" kann nicht geschrieben werden.");

    // Into a caller's buffer: cut to fit and terminated.
    char16_t buffer[10];
    // Ten units hold nine characters and the terminator, hence "Der Daten". With size 0 there is
    // no room even for the terminator, and the call reports FALSE.
    ASSERT_TRUE(filled.GetErrorMessage(buffer, 10));
    EXPECT_EQ(CString(buffer).ToUtf8(), "Der Daten");
    EXPECT_FALSE(filled.GetErrorMessage(buffer, 0));

    // Every cause has a text of its own.
    for (int cause = CFileException::none; cause <= CFileException::endOfFile; ++cause)
        for (int other = cause + 1; other <= CFileException::endOfFile; ++other)
            EXPECT_NE(CFileException(cause, -1, "a").GetErrorMessage(), CFileException(other, -1, "a").GetErrorMessage()) << cause << " " << other;
}

// One file is kept open through the whole test, and each block builds on the length and content
// left by the one before.
TEST_F(CFileTest, ReadWriteAndSeekRoundTrip)
{
    QByteArray all;
    // Each byte has the value of its offset, so a byte that was read tells where it came from.
    for (int i = 0; i < 256; ++i) all.append(static_cast<char>(i));

    CFile file(path("daten.bin"), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary);
    file.Write(all.constData(), 256);
    EXPECT_EQ(file.GetLength(), 256u);
    EXPECT_EQ(file.GetPosition(), 256u);

    file.SeekToBegin();
    QByteArray back(256, '\0');
    EXPECT_EQ(file.Read(back.data(), 256), 256u);
    EXPECT_EQ(back, all);
    char byte = 0;
    // Reading at the end gives 0 bytes and no exception.
    EXPECT_EQ(file.Read(&byte, 1), 0u); // at the end

    // The rows run in order, and each successful read moves the position on by one. After the row
    // for 10 the position is 11, so 5 from there gives 16; that read leaves 17, and -17 from there
    // gives 0. Seeking past the end, as to 300, is allowed and only makes the read return 0.
    const struct {
        LONGLONG offset;
        UINT from;
        ULONGLONG position;
        int byteThere; // -1: past the end
    } seeks[] = {
        {-6, CFile::end, 250, 250}, {10, CFile::begin, 10, 10}, {5, CFile::current, 16, 16},
        {-17, CFile::current, 0, 0}, {0, CFile::end, 256, -1}, {300, CFile::begin, 300, -1},
    };
    for (const auto& s : seeks) {
        SCOPED_TRACE(s.position);
        EXPECT_EQ(file.Seek(s.offset, s.from), s.position);
        EXPECT_EQ(file.GetPosition(), s.position);
        if (s.byteThere >= 0) {
            ASSERT_EQ(file.Read(&byte, 1), 1u);
            EXPECT_EQ(static_cast<unsigned char>(byte), s.byteThere);
        } else {
            EXPECT_EQ(file.Read(&byte, 1), 0u);
        }
    }

    // Before the start is refused and the position stays.
    file.Seek(20, CFile::begin);
    // 20 - 21 would be -1, so the seek has to throw badSeek.
    try {
        file.Seek(-21, CFile::current);
        ADD_FAILURE() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::badSeek);
    }
    EXPECT_EQ(file.GetPosition(), 20u);
    EXPECT_EQ(file.SeekToEnd(), 256u);

    // Writing past the end fills the gap with zero bytes.
    file.Seek(260, CFile::begin);
    file.Write("!", 1);
    // One byte at offset 260 makes the length 261, and offsets 256 to 259 become the gap.
    EXPECT_EQ(file.GetLength(), 261u);
    file.Seek(256, CFile::begin);
    // Filled with ones beforehand, so the zeros found afterwards must come from the file.
    char gap[5] = {1, 1, 1, 1, 1};
    ASSERT_EQ(file.Read(gap, 5), 5u);
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    EXPECT_EQ(QByteArray(gap, 5), QByteArray("\0\0\0\0!", 5));

    file.SetLength(100);
    EXPECT_EQ(file.GetLength(), 100u);
    EXPECT_EQ(file.SeekToEnd(), 100u);
    // Growing from 100 to 104 adds four zero bytes; the old bytes cut off at 100 must not come
    // back.
    file.SetLength(104);
    file.Seek(98, CFile::begin);
    char tail[6] = {};
    ASSERT_EQ(file.Read(tail, 6), 6u);
    // Offsets 98 and 99 still hold their own values, 0x62 and 0x63, followed by the four new
    // zeros.
    EXPECT_EQ(QByteArray(tail, 6), QByteArray("\x62\x63\0\0\0\0", 6));
    file.Flush();
    file.Close();
    EXPECT_EQ(readFile("daten.bin"), all.left(100) + QByteArray(4, '\0'));
}

// The writer is neither flushed nor closed when the reader opens the file, so the 8 bytes can be
// seen only if Write keeps nothing back in a buffer of its own. Both sides open with shareDenyNone
// so that neither shuts the other out.
TEST_F(CFileTest, WritesReachTheFileAtOnce)
{
    CFile writer(path("log.txt"), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone);
    writer.Write("Zeile 1\n", 8);
    CFile reader(path("log.txt"), CFile::modeRead | CFile::shareDenyNone);
    char buffer[16] = {};
    // 16 bytes are asked for but 8 exist; a short read returns the number it got.
    EXPECT_EQ(reader.Read(buffer, sizeof buffer), 8u);
    EXPECT_EQ(std::string(buffer, 8), "Zeile 1\n");
}

TEST_F(CFileTest, CreateTruncatesUnlessNoTruncateAndWriteWithoutCreateOverwritesInPlace)
{
    // "XY" written at the start of "abcdef" gives "XYcdef" when the old content is kept, and just
    // "XY" when modeCreate has emptied the file.
    const struct {
        UINT flags;
        const char* written;
        const char* result;
    } cases[] = {
        {CFile::modeCreate | CFile::modeWrite, "XY", "XY"},
        {CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, "XY", "XYcdef"},
        {CFile::modeWrite, "XY", "XYcdef"},
        {CFile::modeReadWrite, "", "abcdef"},
        {CFile::modeRead, "", "abcdef"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        // Written anew for each case, so no case sees the result of the one before.
        writeFile("text.txt", "abcdef");
        CFile file(path("text.txt"), c.flags);
        // The empty texts write 0 bytes, which must not throw even for the file opened with
        // modeRead.
        file.Write(c.written, static_cast<UINT>(strlen(c.written)));
        file.Close();
        EXPECT_EQ(readFile("text.txt"), QByteArray(c.result));
    }
    // modeCreate | modeNoTruncate also makes a missing file.
    CFile made(path("neu.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    EXPECT_EQ(made.GetLength(), 0u);
}

TEST_F(CFileTest, WrongModeOrClosedFileThrows)
{
    writeFile("text.txt", "abc");
    char buffer[4];
    // Gives the cause of the CFileException thrown, or -1 when nothing was thrown. Exceptions of
    // other types pass through and fail the test.
    const auto causeOf = [](auto&& operation) {
        try {
            operation();
        } catch (const CFileException& e) {
            return e.m_cause;
        }
        return -1;
    };

    CFile reading(path("text.txt"), CFile::modeRead);
    EXPECT_EQ(causeOf([&] { reading.Write("x", 1); }), CFileException::accessDenied);
    EXPECT_EQ(causeOf([&] { reading.SetLength(0); }), CFileException::accessDenied);
    // Opened while `reading` still holds the same file. modeWrite alone does not empty it, which
    // the last check of the test relies on.
    CFile writing(path("text.txt"), CFile::modeWrite);
    EXPECT_EQ(causeOf([&] { writing.Read(buffer, 1); }), CFileException::accessDenied);

    // Never opened, so every access reports invalidFile and not accessDenied, which stands for an
    // open file in the wrong mode.
    CFile closed;
    EXPECT_EQ(causeOf([&] { closed.Read(buffer, 1); }), CFileException::invalidFile);
    EXPECT_EQ(causeOf([&] { closed.Write("x", 1); }), CFileException::invalidFile);
    EXPECT_EQ(causeOf([&] { closed.Seek(0, CFile::begin); }), CFileException::invalidFile);
    EXPECT_EQ(causeOf([&] { closed.GetLength(); }), CFileException::invalidFile);
    closed.Close(); // nothing to close: no exception
    EXPECT_EQ(readFile("text.txt"), QByteArray("abc"));
}

TEST_F(CFileTest, PathAndNameOfTheOpenFile)
{
    // The current folder belongs to the whole process. It is put back at the end, because later
    // tests would otherwise run in a folder that has been deleted.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    {
        CFile file("Bericht 1.txt", CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(file.GetFilePath(), path("Bericht 1.txt")); // made absolute
        EXPECT_EQ(file.GetFileName(), CString("Bericht 1.txt"));
        file.Close();
        // Close also clears the path, so a closed file reports an empty one.
        EXPECT_EQ(file.GetFilePath(), CString());
        // A closed CFile opens again.
        EXPECT_TRUE(file.Open(path("Bericht 1.txt"), CFile::modeRead));
    }
    QDir::setCurrent(cwd);
}

TEST_F(CFileTest, GetStatusReportsSizeTimesAttributesAndFullPath)
{
    // The times taken before and after the writes enclose the modification time; one second of
    // slack on either side allows for rounding to whole seconds.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    writeFile("status.txt", QByteArray(1234, 'z'));
    writeFile(".versteckt", "");
    const qint64 after = QDateTime::currentSecsSinceEpoch();

    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path("status.txt"), status));
    EXPECT_EQ(status.m_size, 1234u);
    EXPECT_GE(status.m_mtime.GetTime(), before - 1);
    EXPECT_LE(status.m_mtime.GetTime(), after + 1);
    EXPECT_LE(status.m_ctime.GetTime(), status.m_mtime.GetTime() + 1);
    // Attributes are compared for equality, so no further bit may be set beside the expected one.
    EXPECT_EQ(status.m_attribute, CFile::normal);
    EXPECT_EQ(status.m_szFullName, path("status.txt"));

    // Without write permission for the owner, the same file changes from normal to readOnly.
    ASSERT_TRUE(QFile::setPermissions(m_dir.filePath("status.txt"), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(CFile::GetStatus(path("status.txt"), status));
    EXPECT_EQ(status.m_attribute, CFile::readOnly);

    // A leading dot in the name makes a file hidden, as is usual on Linux.
    ASSERT_TRUE(CFile::GetStatus(path(".versteckt"), status));
    EXPECT_EQ(status.m_attribute, CFile::hidden);
    ASSERT_TRUE(CFile::GetStatus(CString(m_dir.path()), status));
    EXPECT_EQ(status.m_attribute, CFile::directory);

    EXPECT_FALSE(CFile::GetStatus(path("fehlt.txt"), status));
    EXPECT_FALSE(CFile::GetStatus(CString(), status));

    CFile open(path(".versteckt"), CFile::modeRead);
    // The member form takes the path from the open file; on a closed CFile it returns FALSE and
    // does not throw.
    ASSERT_TRUE(open.GetStatus(status));
    EXPECT_EQ(status.m_szFullName, path(".versteckt"));
    CFile closed;
    EXPECT_FALSE(closed.GetStatus(status));
}

// Renaming onto an existing file must fail with accessDenied, although the plain POSIX rename
// would replace the target. Remove refuses folders in the same way.
TEST_F(CFileTest, RenameNeverReplacesAndRemoveDeletesFilesOnly)
{
    writeFile("alt.txt", "alt");
    writeFile("belegt.txt", "belegt");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Ordner"));

    CFile::Rename(path("alt.txt"), path("neu.txt"));
    EXPECT_EQ(readFile("neu.txt"), QByteArray("alt"));
    EXPECT_FALSE(QFile::exists(m_dir.filePath("alt.txt")));

    const auto causeOf = [](auto&& operation) {
        try {
            operation();
        } catch (const CFileException& e) {
            return e.m_cause;
        }
        return -1;
    };
    // The rows run in order on the same files. Each one has to fail without side effects, since
    // neu.txt is the source of several renames and is checked again after the loop.
    const struct {
        const char* what;
        std::function<void()> operation;
        int cause;
    } failures[] = {
        {"rename onto an existing file", [&] { CFile::Rename(path("neu.txt"), path("belegt.txt")); }, CFileException::accessDenied},
        {"rename a missing file", [&] { CFile::Rename(path("fehlt.txt"), path("x.txt")); }, CFileException::fileNotFound},
        {"rename into a missing folder", [&] { CFile::Rename(path("neu.txt"), path("kein Ordner/x.txt")); }, CFileException::badPath},
        {"remove a missing file", [&] { CFile::Remove(path("fehlt.txt")); }, CFileException::fileNotFound},
        {"remove a folder", [&] { CFile::Remove(path("Ordner")); }, CFileException::accessDenied},
        {"remove an empty name", [&] { CFile::Remove(CString()); }, CFileException::badPath},
    };
    for (const auto& f : failures) EXPECT_EQ(causeOf(f.operation), f.cause) << f.what;
    // Nothing was lost on the way.
    EXPECT_EQ(readFile("neu.txt"), QByteArray("alt"));
    EXPECT_EQ(readFile("belegt.txt"), QByteArray("belegt"));
    EXPECT_TRUE(QDir(m_dir.filePath("Ordner")).exists());

    CFile::Remove(path("neu.txt"));
    EXPECT_FALSE(QFile::exists(m_dir.filePath("neu.txt")));
}

TEST_F(CFileTest, ReadOnlyFileCannotBeOpenedForWriting)
{
    // Root is not bound by the permission bits, so the open would succeed and the test would fail
    // for no fault of CFile.
    if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
    writeFile("schreibgeschuetzt.txt", "x");
    ASSERT_TRUE(QFile::setPermissions(m_dir.filePath("schreibgeschuetzt.txt"), QFileDevice::ReadOwner));
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(path("schreibgeschuetzt.txt"), CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
}

} // namespace
