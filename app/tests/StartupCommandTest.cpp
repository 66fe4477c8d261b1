// What start-up opens: the file of the command line, the crash-recovery file
// first, a new project when the file is not there; and other files handed
// to the modules as actions.
#include "app/FileAction.h"
#include "app/StartupCommand.h"
#include "platform/basekit/Node.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CProjekt.h"

#include "PrintCString.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Kind = StartupCommand::Kind;

// An empty file in `dir`; its path.
CString emptyFile(const QTemporaryDir& dir, const char* name)
{
    const CString path(dir.filePath(name));
    QFile file(path.ToQString());
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    return path;
}

TEST(StartupCommand, FirstArgumentWithoutPrefixIsTheFile)
{
    EXPECT_EQ(StartupCommand::FromArguments({"hvacdesk"}).kind, Kind::FileNew);
    EXPECT_EQ(StartupCommand::FromArguments({"hvacdesk", "/debug", "-BETACODE:X", "\\DEB"}).kind, Kind::FileNew);
    const auto command = StartupCommand::FromArguments({"hvacdesk", "-DEB", "/p/Haus.pro", "/p/zweit.pro"});
    EXPECT_EQ(command.kind, Kind::FileOpen);
    EXPECT_EQ(command.file, "/p/Haus.pro");
    const auto relative = StartupCommand::FromArguments({"hvacdesk", "Haus.pro"});
    EXPECT_EQ(relative.file, CString(QDir::current().absoluteFilePath("Haus.pro")));
}

TEST(StartupCommand, RecoveryFileComesFirstAndMissingFilesGiveANewProject)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString recovery = emptyFile(dir, "Haus.pro");

    auto command = StartupCommand::FromArguments({"hvacdesk", "/p/Anderes.pro"});
    command.PreferRecoveryFile(recovery);
    EXPECT_EQ(command.CheckFileExists(), "");
    EXPECT_EQ(command.kind, Kind::FileOpen);
    EXPECT_EQ(command.file, recovery);

    // A recovery file that is gone: the message, and a new project.
    auto gone = StartupCommand::FromArguments({"hvacdesk"});
    gone.PreferRecoveryFile(CString(dir.filePath("weg.pro")));
    EXPECT_EQ(gone.CheckFileExists(), "Datei " + CString(dir.filePath("weg.pro")) + " ist nicht vorhanden.");
    EXPECT_EQ(gone.kind, Kind::FileNew);
    EXPECT_EQ(gone.file, "");

    auto none = StartupCommand::FromArguments({"hvacdesk"});
    none.PreferRecoveryFile("");
    EXPECT_EQ(none.CheckFileExists(), "");
    EXPECT_EQ(none.kind, Kind::FileNew);
}

// A recovery file that is gone gives way to the command line's file, which
// must be there itself; the message names every file that is missing.
TEST(StartupCommand, AGoneRecoveryFileGivesWayToTheCommandLinesFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString there = emptyFile(dir, "Haus.pro");
    const CString gone(dir.filePath("weg.pro"));
    const CString alsoGone(dir.filePath("auchweg.pro"));
    const auto missing = [](const CString& f) { return "Datei " + f + " ist nicht vorhanden."; };

    const struct {
        const char* name;
        CString argument, recovery;
        Kind kind;
        CString file, message;
    } cases[] = {
        {"gone recovery, project there", there, gone, Kind::FileOpen, there, missing(gone)},
        {"recovery there, project gone", alsoGone, there, Kind::FileOpen, there, ""},
        {"both gone", alsoGone, gone, Kind::FileNew, "", missing(gone) + "\n" + missing(alsoGone)},
        {"no recovery, project there", there, "", Kind::FileOpen, there, ""},
        {"switch only, gone recovery", "-DEBUG", gone, Kind::FileNew, "", missing(gone)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto command = StartupCommand::FromArguments({"hvacdesk", c.argument});
        command.PreferRecoveryFile(c.recovery);
        EXPECT_EQ(command.CheckFileExists(), c.message);
        EXPECT_EQ(command.kind, c.kind);
        EXPECT_EQ(command.file, c.file);
        EXPECT_EQ(command.CheckFileExists(), ""); // what is left to open is there
    }
}

class ActionModule : public CKivExtensionModule {
public:
    ActionModule() : CKivExtensionModule(77) {}
    int OnAction(CString action, CString argument) override
    {
        command = action;
        text = argument;
        return 1;
    }
    CString command, text;
};

TEST(FileAction, OtherFilesReachTheModulesAsOpenFileActions)
{
    CProjekt prj;
    ActionModule module;
    ASSERT_TRUE(prj.addModule(&module));
    EXPECT_EQ(FileAction::SendOpenFile("/p/Plan.dwg"), 1);
    EXPECT_EQ(module.command, "OpenFile");
    CNode action;
    ASSERT_TRUE(TreeItems::ReadFromString(module.text, action));
    EXPECT_EQ(action.GetName(), "Action");
    EXPECT_EQ(action.GetStrValue("targetModule"), "0");
    const CNode* data = action.FindChild("ActionData");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetStrValue("filePath"), "/p/Plan.dwg");
    EXPECT_EQ(data->GetStrValue("fileExtension"), "dwg");

    module.command.Empty();
    EXPECT_EQ(FileAction::SendOpenFile("/p/OhneEndung"), -1);
    EXPECT_EQ(module.command, ""); // no extension: nothing is sent
}

} // namespace
