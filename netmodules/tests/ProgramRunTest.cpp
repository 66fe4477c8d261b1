// The real program, headless, under a UI script: it opens a project with a
// building and the smallest scheme of one net (made here through the
// project core and the code base's own extensions), selects the net's
// root element, calculates through the scheme view's command, waits for
// the calculation's timer and closes. Its report holds the check section.

#include "HeadlessRoad.h"
#include "PluginLoading.h"
#include "ProgramEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

class ProgramRunTest : public ::testing::TestWithParam<PluginRow> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        env = IsolatedProgramEnvironment(home.path());
    }
    // Runs the program on the project under the script; its error output.
    QString Run(const QString& project, const QByteArray& script, int& exitCode)
    {
        QFile file(home.filePath("ablauf.txt"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(script);
        file.close();
        env.insert("HVACDESK_UI_SCRIPT", file.fileName());
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(home.path());
        program.start(HVACDESK_BINARY, {project});
        EXPECT_TRUE(program.waitForFinished(60000));
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
        exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        return QString::fromUtf8(program.readAllStandardError());
    }
    QTemporaryDir home;
    QProcessEnvironment env;
};

} // namespace

// The output page's lines of the run's report, in order.
QStringList ProtocolLines(const QString& output)
{
    QStringList lines;
    for (const QString& line : output.split(u'\n'))
        if (line.startsWith(u"Protokoll: ")) lines << line;
    return lines;
}

QString WriteProjectFile(const QTemporaryDir& home, const QByteArray& data)
{
    const QString project = home.filePath("Haus.pro");
    QFile file(project);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(file.write(data), data.size());
    return project;
}

// The net is drawn and calculated in the program: its check section holds
// the opening line, the net object's lines and the end line. When closing
// asks whether the drawn project is to be saved, the script says no.
TEST_P(ProgramRunTest, CalculatingTheNetPrintsItsCheckSection)
{
    const PluginRow& row = GetParam();
    const QString project = WriteProjectFile(home, RoadTest::WriteSmallestSchemeProject(row.netType));
    const QString begin = "Protokoll: 2 Rohrnetzberechnung wird ausgeführt...";
    const QString end = "Protokoll: -1 Rohrnetzberechnung ist abgeschlossen";
    {
        SCOPED_TRACE("the net's root selected: its scheme view calculates");
        int exitCode = -1;
        const QString output = Run(project,
                                   QStringLiteral("select %1 0\nwait 100\ncommand 13005\nwait 300\nclick-log 2\n"
                                                  "answer no\nclose\n")
                                       .arg(row.moduleId)
                                       .toUtf8(),
                                   exitCode);
        EXPECT_EQ(exitCode, 0) << output.toStdString();
        const QStringList lines = ProtocolLines(output);
        ASSERT_GE(lines.size(), 3) << output.toStdString();
        EXPECT_EQ(lines.front(), begin);
        EXPECT_EQ(lines.back(), end);
        EXPECT_EQ(lines.count(begin), 1);
        EXPECT_EQ(lines.count(end), 1);
        EXPECT_FALSE(output.contains("ohne Antwort")) << output.toStdString();
        // The smallest scheme is drawn whole: the net object sees the drawn
        // symbols and finds every one joined, no pipe end open.
        const QRegularExpression summary(QStringLiteral("^Protokoll: 2 \\d+ Leitungen, ([1-9]\\d*) Symbole"));
        EXPECT_EQ(lines.filter(summary).size(), 1) << output.toStdString();
        EXPECT_TRUE(lines.filter("Offenes Rohrende").isEmpty()) << output.toStdString();
        EXPECT_TRUE(lines.filter("nicht angeschlossen").isEmpty()) << output.toStdString();
    }
    {
        SCOPED_TRACE("no element of the net shown: nothing takes the command");
        int exitCode = -1;
        const QString output = Run(project, "command 13005\nwait 300\nclose\n", exitCode);
        EXPECT_EQ(exitCode, 0) << output.toStdString();
        EXPECT_TRUE(ProtocolLines(output).isEmpty()) << output.toStdString();
        EXPECT_FALSE(output.contains("Meldung")) << output.toStdString();
    }
}

// A waste-water scheme without its sewer connection: the drawing's box, no
// calculation, and the section's end says so.
TEST(ProgramRunWasteWater, WithoutSewerConnectionTheBoxShowsAndTheEndLineSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString project = WriteProjectFile(dir, RoadTest::WriteSmallestSchemeProject(SG::eNetWasteWater, false));
    QProcessEnvironment env = IsolatedProgramEnvironment(dir.path());
    QFile script(dir.filePath("ablauf.txt"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("select %1 0\nwait 100\ncommand 13005\nanswer ok\nwait 300\nanswer no\nclose\n")
                     .arg(kPlugins[3].moduleId)
                     .toUtf8());
    script.close();
    env.insert("HVACDESK_UI_SCRIPT", script.fileName());
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(HVACDESK_BINARY, {project});
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString output = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("Meldung: Es fehlt ein Kanalanschluss.")) << output.toStdString();
    EXPECT_EQ(ProtocolLines(output),
              (QStringList{"Protokoll: 2 Rohrnetzberechnung wird ausgeführt...",
                           "Protokoll: -1 Die Rohrnetzberechnung wurde nicht ausgeführt: Es fehlt ein Kanalanschluss."}))
        << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Plugins, ProgramRunTest, ::testing::ValuesIn(kPlugins),
                         [](const ::testing::TestParamInfo<PluginRow>& info) { return std::string(info.param.key); });
