// "--help" and "--version" of the real program: answered on standard output
// with no display at all, and only as the one argument.
#include "app/ProgramInfo.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// Runs the built program as a child process and compares its output with the texts from
// ProgramInfo, then checks directly which argument lists are answered. The helper strips the
// display variables and the platform choice from the child's environment, so a start that needs a
// window system would show up. It waits up to ten seconds, and the caller owns the returned
// process.
QProcess* RunWithoutDisplay(const QStringList& arguments)
{
    auto* process = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "HVACDESK_UI_SCRIPT"}) env.remove(var);
    process->setProcessEnvironment(env);
    process->start(QStringLiteral(HVACDESK_BINARY), arguments);
    process->waitForFinished(10000);
    return process;
}

TEST(ProgramInfoTest, HelpAndVersionNeedNoDisplay)
{
    struct Case {
        const char* argument;
        std::string expected;
    };
    // Expected texts come from the same functions the program uses, so the comparison covers their
    // way to standard output.
    for (const Case& c : {Case{"--help", ProgramInfo::UsageText()}, Case{"--version", ProgramInfo::VersionText()}}) {
        std::unique_ptr<QProcess> run(RunWithoutDisplay({c.argument}));
        EXPECT_EQ(run->exitStatus(), QProcess::NormalExit) << c.argument;
        EXPECT_EQ(run->exitCode(), 0) << c.argument;
        EXPECT_EQ(run->readAllStandardOutput().toStdString(), c.expected) << c.argument;
        EXPECT_TRUE(run->readAllStandardError().isEmpty()) << c.argument;
    }
    EXPECT_NE(ProgramInfo::UsageText().find("-BETACODE:"), std::string::npos);
    // rfind with position 0 matches only at the start.
    EXPECT_EQ(ProgramInfo::VersionText().rfind("hvacdesk ", 0), 0u);
}

TEST(ProgramInfoTest, OnlyTheOneArgumentAsksForThem)
{
    std::string text;
    EXPECT_FALSE(ProgramInfo::Answer({"hvacdesk"}, text));
    EXPECT_FALSE(ProgramInfo::Answer({"hvacdesk", "Haus.pro"}, text));
    EXPECT_FALSE(ProgramInfo::Answer({"hvacdesk", "--help", "Haus.pro"}, text));
    EXPECT_FALSE(ProgramInfo::Answer({"hvacdesk", "-help"}, text));
    // Refused calls leave the text untouched.
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(ProgramInfo::Answer({"hvacdesk", "--version"}, text));
}

} // namespace
