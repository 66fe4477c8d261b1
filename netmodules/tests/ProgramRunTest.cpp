// The real program, headless, under a UI script: it opens a project with a
// building and the smallest scheme of one net (made here through the
// project core and the code base's own extensions), selects the net's
// root element, calculates through the scheme view's command, waits for
// the calculation's timer and closes. Its report holds the check section.

#include "PluginLoading.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

class ProgramRunTest : public ::testing::TestWithParam<PluginRow> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        env = QProcessEnvironment::systemEnvironment();
        for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"}) {
            QDir(home.path()).mkpath(var);
            env.insert(var, home.path() + "/" + var);
        }
        env.insert("XDG_RUNTIME_DIR", home.path() + "/TMPDIR");
        env.insert("QT_QPA_PLATFORM", "offscreen");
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

// Until the calculation controller lands the net is neither drawn nor
// calculated: the section holds its opening and its end line. With the
// controller, the net object's lines stand between the two.
TEST_P(ProgramRunTest, CalculatingTheNetPrintsItsCheckSection)
{
    const PluginRow& row = GetParam();
    CString schemeText;
    const QByteArray data = WriteNetProject(row.netType, false, schemeText);
    const QString project = home.filePath("Haus.pro");
    {
        QFile file(project);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(data), data.size());
    }
    const QStringList section = {"Protokoll: 2 Rohrnetzberechnung wird ausgeführt...",
                                 "Protokoll: -1 Rohrnetzberechnung ist abgeschlossen"};
    const struct {
        const char* what;
        QString script;
        QStringList lines;
    } cases[] = {
        {"the net's root selected: its scheme view calculates",
         QStringLiteral("select %1 0\nwait 100\ncommand 13005\nwait 300\nclick-log 2\nclose\n").arg(row.moduleId),
         section},
        {"no element of the net shown: nothing takes the command",
         QStringLiteral("command 13005\nwait 300\nclose\n"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int exitCode = -1;
        const QString output = Run(project, c.script.toUtf8(), exitCode);
        EXPECT_EQ(exitCode, 0) << output.toStdString();
        EXPECT_EQ(ProtocolLines(output), c.lines) << output.toStdString();
        EXPECT_FALSE(output.contains("Meldung")) << output.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Plugins, ProgramRunTest, ::testing::ValuesIn(kPlugins),
                         [](const ::testing::TestParamInfo<PluginRow>& info) { return std::string(info.param.key); });
