// The project file type in the desktop: our package follows the program,
// the desktop entry is written once when missing; a project is known by its header.
#include "app/ShellFileType.h"

#include "PrintCString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const CString& path)
{
    QFile file(path.ToQString());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct ToolCalls {
    ToolCalls()
    {
        ShellFileType::SetToolRunner([this](const QString& tool, const QStringList& arguments) {
            calls << QFileInfo(tool).fileName() + u' ' + arguments.join(u' ');
        });
    }
    ~ToolCalls() { ShellFileType::SetToolRunner(nullptr); }
    QStringList calls;
};

TEST(ShellFileType, ThePackageIsOursAndFollowsTheProgramTheEntryIsTheUsers)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    ToolCalls tools;

    ASSERT_TRUE(ShellFileType::Register("/opt/hvac desk/bin/hvacdesk", "HVAC Desk <Projekt>"));
    const QByteArray mime = readAll(ShellFileType::MimePackageFile());
    EXPECT_TRUE(mime.contains("<match type=\"string\" offset=\"0\" value=\"HVACDESK-PROJEKT \"/>")) << mime.constData();
    EXPECT_TRUE(mime.contains("<sub-class-of type=\"text/plain\"/>"));
    EXPECT_FALSE(mime.contains("glob")) << "a file is ours by its header, not by its name";
    EXPECT_TRUE(mime.contains("HVAC Desk &lt;Projekt&gt;"));
    const QByteArray desktop = readAll(ShellFileType::DesktopEntryFile());
    EXPECT_TRUE(desktop.contains("Exec=\"/opt/hvac desk/bin/hvacdesk\" %f\n")) << desktop.constData();
    EXPECT_TRUE(desktop.contains("MimeType=application/x-hvacdesk-project;\n"));
    // Only when update-mime-database and update-desktop-database are installed.
    for (const QString& call : tools.calls)
        EXPECT_TRUE(call == "update-mime-database " + data.path() + "/mime" ||
                    call == "update-desktop-database " + data.path() + "/applications")
            << call.toStdString();

    // Nothing changed: nothing written, no tool run.
    tools.calls.clear();
    ASSERT_TRUE(ShellFileType::Register("/opt/hvac desk/bin/hvacdesk", "HVAC Desk <Projekt>"));
    EXPECT_TRUE(tools.calls.isEmpty());

    // An older package of ours is replaced; what the user changed in the entry stays.
    QFile oldPackage(ShellFileType::MimePackageFile().ToQString());
    ASSERT_TRUE(oldPackage.open(QIODevice::WriteOnly));
    oldPackage.write("<mime-info><mime-type type=\"application/x-hvacdesk-project\"><glob pattern=\"*.pro\"/>"
                     "</mime-type></mime-info>\n");
    oldPackage.close();
    QFile edited(ShellFileType::DesktopEntryFile().ToQString());
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("[Desktop Entry]\nName=Mein Eintrag\n");
    edited.close();
    ASSERT_TRUE(ShellFileType::Register("/opt/hvac desk/bin/hvacdesk", "HVAC Desk <Projekt>"));
    EXPECT_EQ(readAll(ShellFileType::MimePackageFile()), mime);
    EXPECT_EQ(readAll(ShellFileType::DesktopEntryFile()), "[Desktop Entry]\nName=Mein Eintrag\n");
    for (const QString& call : tools.calls) EXPECT_TRUE(call.startsWith("update-mime-database ")) << call.toStdString();
    qunsetenv("XDG_DATA_HOME");
}

TEST(ShellFileType, TheDesktopKnowsAProjectByItsHeader)
{
    const QString tool = QStandardPaths::findExecutable("update-mime-database", {"/usr/bin", "/bin"});
    if (tool.isEmpty()) GTEST_SKIP() << "update-mime-database (shared-mime-info) is not installed";
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    ShellFileType::SetToolRunner([](const QString&, const QStringList&) {});
    ASSERT_TRUE(ShellFileType::Register("/opt/hvacdesk", "HVAC Desk Projekt"));
    ShellFileType::SetToolRunner(nullptr);
    ASSERT_EQ(QProcess::execute(tool, {data.path() + "/mime"}), 0);

    QFile project(data.filePath("Haus.irgendwas"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write("HVACDESK-PROJEKT 3\n");
    project.close();
    QFile other(data.filePath("Haus.pro"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("Ein Text, kein Projekt.\n");
    other.close();
    const QMimeDatabase db;
    EXPECT_EQ(db.mimeTypeForFile(project.fileName()).name(), QString(ShellFileType::MimeType));
    EXPECT_NE(db.mimeTypeForFile(other.fileName()).name(), QString(ShellFileType::MimeType));
    qunsetenv("XDG_DATA_HOME");
}

TEST(ShellFileType, LeftoversOfKilledWritesGoWithTheNext)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    ToolCalls tools;
    const CString files[] = {ShellFileType::MimePackageFile(), ShellFileType::DesktopEntryFile()};
    for (const CString& file : files) {
        const QFileInfo info(file.ToQString());
        ASSERT_TRUE(QDir().mkpath(info.absolutePath()));
        QFile leftover(info.absolutePath() + "/." + info.fileName() + ".tmp");
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("halb");
    }
    ASSERT_TRUE(ShellFileType::Register("/opt/hvacdesk", "HVAC Desk"));
    for (const CString& file : files) {
        const QFileInfo info(file.ToQString());
        EXPECT_EQ(QDir(info.absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{info.fileName()});
        EXPECT_FALSE(readAll(file).isEmpty());
    }
    qunsetenv("XDG_DATA_HOME");
}

} // namespace

// The desktop's tool runs on its own, and writes into the user's data
// folder: the program can wait until it has ended, so that nothing writes
// there after the program (or a test's folder) is gone.
TEST(ShellFileType, TheToolsStartedAreWaitedFor)
{
    if (QStandardPaths::findExecutable("update-mime-database", {"/usr/bin", "/bin"}).isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    ASSERT_TRUE(ShellFileType::Register("/opt/hvacdesk/bin/hvacdesk", "HVAC Desk Projekt"));
    ASSERT_TRUE(ShellFileType::WaitForTools());
    // Written by the tool, so it has run to its end.
    EXPECT_TRUE(QFileInfo::exists(data.path() + "/mime/mime.cache"));
    EXPECT_TRUE(ShellFileType::WaitForTools(0)); // nothing left to wait for
    qunsetenv("XDG_DATA_HOME");
}
