// The project file type in the desktop: written once when missing, never
// over what is there.
#include "app/ShellFileType.h"

#include "PrintCString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const CString& path)
{
    QFile file(path.ToQString());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ShellFileType, WrittenOnceWhenMissing)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    qputenv("XDG_DATA_HOME", data.path().toUtf8());

    ASSERT_TRUE(ShellFileType::RegisterWhenMissing(".pro", "/opt/hvac desk/bin/hvacdesk", "HVAC Desk <Projekt>"));
    const QByteArray mime = readAll(ShellFileType::MimePackageFile());
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.pro\"/>"));
    EXPECT_TRUE(mime.contains("HVAC Desk &lt;Projekt&gt;"));
    const QByteArray desktop = readAll(ShellFileType::DesktopEntryFile());
    EXPECT_TRUE(desktop.contains("Exec=\"/opt/hvac desk/bin/hvacdesk\" %f\n")) << desktop.constData();
    EXPECT_TRUE(desktop.contains("MimeType=application/x-hvacdesk-project;\n"));

    // What the user changed stays.
    QFile edited(ShellFileType::DesktopEntryFile().ToQString());
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("[Desktop Entry]\nName=Mein Eintrag\n");
    edited.close();
    ASSERT_TRUE(ShellFileType::RegisterWhenMissing("pro", "/anderswo/hvacdesk", "X"));
    EXPECT_EQ(readAll(ShellFileType::DesktopEntryFile()), "[Desktop Entry]\nName=Mein Eintrag\n");

    EXPECT_FALSE(ShellFileType::RegisterWhenMissing("", "/x", "X"));
    qunsetenv("XDG_DATA_HOME");
}

TEST(ShellFileType, LeftoversOfKilledWritesGoWithTheNext)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    const CString files[] = {ShellFileType::MimePackageFile(), ShellFileType::DesktopEntryFile()};
    for (const CString& file : files) {
        const QFileInfo info(file.ToQString());
        ASSERT_TRUE(QDir().mkpath(info.absolutePath()));
        QFile leftover(info.absolutePath() + "/." + info.fileName() + ".tmp");
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("halb");
    }
    ASSERT_TRUE(ShellFileType::RegisterWhenMissing("pro", "/opt/hvacdesk", "HVAC Desk"));
    for (const CString& file : files) {
        const QFileInfo info(file.ToQString());
        EXPECT_EQ(QDir(info.absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{info.fileName()});
        EXPECT_FALSE(readAll(file).isEmpty());
    }
    qunsetenv("XDG_DATA_HOME");
}

} // namespace
