// What another user's lock file shows: a readable name in the question, and
// anything else (binary, control characters, a name too long, nothing) as a
// lock of an unknown user, asked in the same words otherwise.
#include "app/ProjectLockFile.h"

#include "PrintCString.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The lock as written by this program: mark, UTF-16LE, closing zero.
QByteArray utf16Lock(const QString& name)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : name) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes.append(2, '\0');
}

CString keepGerman(const CString& text) { return text; }

TEST(ProjectLockFileContent, OnlyReadableNamesAreShownAsTheUser)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString project(dir.filePath("Haus.pro"));
    const CString lock = ProjectLockFile::LockPathFor(project);
    const CString unknown =
        "Die Datei " + project + " wird z.Z. von einem unbekannten Benutzer bearbeitet.\nSoll sie trotzdem geöffnet werden?";
    const auto named = [&](const char* user) {
        return "Die Datei " + project + " wird z.Z. durch: " + CString(user) +
               " bearbeitet.\nSoll sie trotzdem geöffnet werden?";
    };

    const struct {
        const char* name;
        QByteArray content;
        const char* user; // null: no one readable
    } cases[] = {
        {"normal name", utf16Lock("Meier"), "Meier"},
        {"ANSI name", QByteArray("Meier"), "Meier"},
        {"umlauts in UTF-8", QByteArray("J\xC3\xB6rg M\xC3\xBCller"), "Jörg Müller"},
        {"umlauts in UTF-16", utf16Lock("Jörg Müller"), "Jörg Müller"},
        {"character outside the BMP", utf16Lock("Meier \U0001D11E"), "Meier \U0001D11E"},
        {"blanks around the name", utf16Lock("  Meier \t"), "Meier"},
        {"64 characters", QByteArray(64, 'a'), "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
        {"65 characters", QByteArray(65, 'a'), nullptr},
        {"65 characters in UTF-16", utf16Lock(QString(65, u'ä')), nullptr},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), nullptr},
        {"control characters", QByteArray("Mei\x01\x02" "er"), nullptr},
        {"escape sequence", utf16Lock("\x1b[2JMeier"), nullptr},
        {"line break", QByteArray("Meier\nSchulz"), nullptr},
        {"broken UTF-16", QByteArray("\xFF\xFEM\0\x00\xD8", 6), nullptr},
        {"unassigned character", utf16Lock(QString(QChar(0xFFFF))), nullptr},
        {"empty", QByteArray(), nullptr},
        {"mark only", QByteArray("\xFF\xFE", 2), nullptr},
        {"blanks only", QByteArray("   "), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(lock.ToQString());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(c.content), c.content.size());
        file.close();

        CString user("vorher");
        EXPECT_EQ(ProjectLockFile::ReadUser(lock, user), c.user != nullptr);
        EXPECT_EQ(user, c.user ? CString(c.user) : CString());
        EXPECT_EQ(ProjectLockFile::OpenDespiteLockQuestion(project, lock, keepGerman), c.user ? named(c.user) : unknown);
    }
}

TEST(ProjectLockFileContent, TheQuestionGoesThroughTheTranslation)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString project(dir.filePath("Haus.pro"));
    const CString lock = ProjectLockFile::LockPathFor(project);
    const auto english = [](const CString& text) {
        if (text.Find("unbekannten") >= 0) return CString("%s is being edited by an unknown user.");
        return CString("%s is being edited by %s.");
    };
    ASSERT_TRUE(ProjectLockFile::Write(lock, "Meier"));
    EXPECT_EQ(ProjectLockFile::OpenDespiteLockQuestion(project, lock, english), project + " is being edited by Meier.");
    // A lock that cannot be read at all is a lock of an unknown user too.
    ASSERT_TRUE(QFile::remove(lock.ToQString()));
    ASSERT_TRUE(QDir().mkpath(lock.ToQString())); // a folder under the lock's name
    EXPECT_EQ(ProjectLockFile::OpenDespiteLockQuestion(project, lock, english),
              project + " is being edited by an unknown user.");
}

// Our own name always reads back as a name.
TEST(ProjectLockFileContent, TheCurrentUserIsWrittenReadably)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString lock(dir.filePath("Haus.pr$"));
    const CString me = ProjectLockFile::CurrentUserName();
    ASSERT_FALSE(me.IsEmpty());
    EXPECT_LE(me.GetLength(), ProjectLockFile::MaxUserNameLength);
    ASSERT_TRUE(ProjectLockFile::Write(lock, me));
    CString user;
    ASSERT_TRUE(ProjectLockFile::ReadUser(lock, user));
    EXPECT_EQ(user, me);
}

} // namespace
