// The real program, headless, with the four plug-ins, under a UI script:
// a new user's road from the empty start to the heating generator's storey
// rows. The user switches heating on, adds three storeys with Neu ▸
// Geschoss, gives them heights and a name on the "Stammdaten" tab (once a
// height the form refuses), opens the generator and adds a strang, exports
// the scheme and saves the project. A second run takes the shipped
// template. The screenshots of the storey form and the generator are left
// in the build folder to be looked at.

#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementClasses.h"
#include "platform/projectcore/win/ElementForms.h"

#include "netmodules/tests/ProgramEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <vector>

namespace {

using Form = CElementFormView;

class BuildingStructureRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        env = IsolatedProgramEnvironment(home.path());
    }
    // Runs the program without a project under the script; its error output.
    QString Run(const QString& script, int& exitCode)
    {
        QFile file(home.filePath("ablauf.txt"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(script.toUtf8());
        file.close();
        env.insert("HVACDESK_UI_SCRIPT", file.fileName());
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(home.path());
        program.start(HVACDESK_BINARY, {});
        EXPECT_TRUE(program.waitForFinished(120000));
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
        exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        return QString::fromUtf8(program.readAllStandardError());
    }
    static QStringList Lines(const QString& output, const QString& prefix)
    {
        QStringList lines;
        for (const QString& line : output.split(u'\n'))
            if (line.startsWith(prefix)) lines << line.mid(prefix.size());
        return lines;
    }
    QTemporaryDir home;
    QProcessEnvironment env;
};

struct SchemeStorey {
    QString name;
    int height = 0;
};

// The storeys of a scheme file in their order, with name and height.
std::vector<SchemeStorey> SchemeStoreys(const QString& path)
{
    QFile file(path);
    std::vector<SchemeStorey> storeys;
    if (!file.open(QIODevice::ReadOnly)) return storeys;
    bool inHead = false;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line == u"+Storey") {
            storeys.push_back({});
            inHead = true;
        } else if (line.startsWith(u'+') || line.startsWith(u'-')) {
            inHead = false;
        } else if (inHead && line.startsWith(u".Name:")) {
            storeys.back().name = line.mid(6);
        } else if (inHead && line.startsWith(u".Height:")) {
            storeys.back().height = line.mid(8).toInt();
        }
    }
    return storeys;
}

TEST_F(BuildingStructureRun, FromTheEmptyStartToTheGeneratorsStoreyRows)
{
    const QString formShot = QStringLiteral(HVAC_BUILD_DIR "/building-structure-form.png");
    const QString generatorShot = QStringLiteral(HVAC_BUILD_DIR "/building-structure-generator.png");
    QFile::remove(formShot);
    QFile::remove(generatorShot);
    const QString scheme = home.filePath("haus.scheme");
    const QString project = home.filePath("haus.pro");
    // Between the steps the event loop runs past the module area's 101 ms
    // in which a second commit of the same view is passed over.
    const auto storeyForm = [](const char* item, const char* height) {
        return QStringLiteral("tree Gebäude/%1\nwait 150\ntab 65696\nwait 150\ntype %2 %3\nwait 150\n")
            .arg(item)
            .arg(Form::IDC_HOEHE)
            .arg(height);
    };
    QString script = QStringLiteral("select 800 0\ntree Gebäude\ncommand 12100\ncommand 12100\ncommand 12100\n");
    // The first height refused once: the heating's tab stays shut until a valid one is typed.
    script += storeyForm("0 - Erdgeschoss", "abc") + "tab 800\nanswer ok\nwait 150\n" +
              QStringLiteral("type %1 2,75\nwait 150\n").arg(Form::IDC_HOEHE);
    script += storeyForm("1 - Obergeschoss", "2,75");
    script += storeyForm("2 - Obergeschoss", "2,50") + QStringLiteral("type %1 Staffelgeschoss\nwait 150\n").arg(Form::IDC_NAME);
    script += "screenshot " + formShot + "\n";
    script += "tab 800\nwait 300\nclick 2550\nwait 300\nscreenshot " + generatorShot + "\n";
    script += "file " + scheme + "\ncommand 13006\nfile " + project + "\ncommand 57604\nclose\n";

    int exitCode = -1;
    const QString output = Run(script, exitCode);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_FALSE(output.contains("Schritt nicht ausführbar")) << output.toStdString();
    EXPECT_EQ(Lines(output, "Meldung: "), QStringList{"Geben Sie eine Zahl ein."}) << output.toStdString();

    // The building tree below its root: the building and its three storeys by number.
    const QStringList tree = Lines(output, "Baum: ");
    const QStringList below = {"1 Gebäude", "2 0 - Erdgeschoss", "2 1 - Obergeschoss", "2 2 - Staffelgeschoss"};
    ASSERT_GE(tree.size(), below.size() + 1) << output.toStdString();
    EXPECT_EQ(tree.mid(1, below.size()), below) << output.toStdString();
    // One generator row per storey, the top one first, each showing its number.
    EXPECT_EQ(Lines(output, "Geschosszeile: "), (QStringList{"2 2", "1 1", "0 0"})) << output.toStdString();

    const std::vector<SchemeStorey> storeys = SchemeStoreys(scheme);
    ASSERT_EQ(storeys.size(), 3u) << "no scheme file " << scheme.toStdString();
    const SchemeStorey expected[] = {{"Erdgeschoss", 2750}, {"1. Obergeschoss", 2750}, {"2. Staffelgeschoss", 2500}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(storeys[i].name, expected[i].name) << i;
        EXPECT_EQ(storeys[i].height, expected[i].height) << i;
    }

    CProjekt saved;
    ASSERT_TRUE(saved.ReadFromFile(CString(project), 0)) << saved.GetLastFileError().ToUtf8();
    const CProElement* building = saved.getCurGebaeude();
    ASSERT_NE(building, nullptr);
    ASSERT_EQ(building->GetChildCount(), 1);
    const CProElement* section = building->GetChild(0);
    EXPECT_TRUE(section->HasFlag(PRO_FLAG_HIDDEN));
    ASSERT_EQ(section->GetChildCount(), 3);
    const struct {
        int number;
        const char* name;
        double height;
    } savedStoreys[] = {{0, "Erdgeschoss", 2.75}, {1, "Obergeschoss", 2.75}, {2, "Staffelgeschoss", 2.50}};
    for (int i = 0; i < 3; ++i) {
        const auto* storey = dynamic_cast<const Geschoss*>(section->GetChild(i));
        ASSERT_NE(storey, nullptr);
        EXPECT_EQ(storey->getNummer(), savedStoreys[i].number);
        EXPECT_EQ(storey->GetName(), CString(savedStoreys[i].name));
        EXPECT_DOUBLE_EQ(storey->getGeHoehe(), savedStoreys[i].height);
        EXPECT_DOUBLE_EQ(storey->getDeDicke(), 0.20);
    }

    // Both pictures of the main window as shown.
    const QImage form(formShot), generator(generatorShot);
    ASSERT_FALSE(form.isNull());
    ASSERT_FALSE(generator.isNull());
    EXPECT_EQ(form.size(), generator.size());
    EXPECT_GE(form.width(), 800);
    EXPECT_GE(form.height(), 500);
}

// Neu ▸ Projekt takes the default template at its first use in a run: the
// generator shows its three storeys, the top one first.
TEST_F(BuildingStructureRun, TheFirstNewProjectTakesTheStandardTemplate)
{
    int exitCode = -1;
    const QString output = Run("command 57600\nselect 800 0\nwait 300\nclick 2550\nwait 300\nanswer no\nclose\n", exitCode);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_FALSE(output.contains("Schritt nicht ausführbar")) << output.toStdString();
    EXPECT_EQ(Lines(output, "Geschosszeile: "), (QStringList{"2 1", "1 0", "0 -1"})) << output.toStdString();
    EXPECT_TRUE(Lines(output, "Baum: ").contains("1 Einfamilienhaus")) << output.toStdString();
}

// Steps on what is not there are not done: each is said, and the run fails.
TEST_F(BuildingStructureRun, StepsOnWhatIsNotThereAreReported)
{
    int exitCode = -1;
    const QString output = Run("tree Gebäude\nselect 800 0\ntree Gebäude/Nirgendwo\ntree Gebäude\ntype 4711 x\n"
                               "click 4711\ntab 4711\nclose\n",
                               exitCode);
    EXPECT_EQ(exitCode, 3) << output.toStdString();
    // The first step finds no tab: without a net switched on there is none.
    EXPECT_EQ(Lines(output, "Schritt nicht ausführbar: "),
              (QStringList{"tree Gebäude", "tree Gebäude/Nirgendwo", "type 4711 x", "click 4711", "tab 4711"}))
        << output.toStdString();
}

} // namespace
