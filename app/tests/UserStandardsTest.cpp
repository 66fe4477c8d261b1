// The user standards and the shipped files put back in their place.
#include "app/UserStandards.h"

#include "PrintCString.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The folder is made first, because opening a QFile doesn't create missing directories.
void write(const QString& path, const char* text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(UserStandardsTest, ListsTheUsersFilesAndRestoresOnlyShippedOnesInsideTheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Both end in a slash, as file names are appended directly.
    const QString user = dir.path() + "/user/", shipped = dir.path() + "/shipped/";
    write(user + "b.xml", "eigen b");
    write(user + "Labels/a.txt", "eigen a");
    write(shipped + "Labels/a.txt", "geliefert a");
    write(dir.path() + "/outside.txt", "fremd");
    // Paths are relative to the folder, subfolders included, and sorted: b.xml was written first
    // but comes last.
    EXPECT_EQ(UserStandards::List(CString(user)), (QStringList{"Labels/a.txt", "b.xml"}));
    EXPECT_TRUE(UserStandards::HasShipped(CString(shipped), "Labels/a.txt"));
    EXPECT_FALSE(UserStandards::HasShipped(CString(shipped), "b.xml"));
    // The file does exist one level up, so the refusal must come from its place and not from its
    // absence. The absolute path below is refused in the same way.
    EXPECT_FALSE(UserStandards::HasShipped(CString(shipped), "../outside.txt")) << "never outside the folder";
    EXPECT_FALSE(UserStandards::HasShipped(CString(shipped), dir.path() + "/outside.txt"));

    CString error;
    // The user's file already holds "eigen a" and must be overwritten by the shipped text.
    ASSERT_TRUE(UserStandards::RestoreShipped(CString(shipped), CString(user), "Labels/a.txt", error)) << error;
    QFile restored(user + "Labels/a.txt");
    ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
    EXPECT_EQ(restored.readAll(), QByteArray("geliefert a"));
    // Without a shipped counterpart the call fails and puts a message naming the file into error.
    EXPECT_FALSE(UserStandards::RestoreShipped(CString(shipped), CString(user), "b.xml", error));
    EXPECT_EQ(error, CString("Zu b.xml gibt es keine mitgelieferte Datei."));
    EXPECT_TRUE(UserStandards::List(CString(dir.path() + "/fehlt")).isEmpty());
}

} // namespace
