// The command-line grammar (switches, beta codes, "AutoConnectTo", the
// joined line) and the edition checks at start.
#include "app/CommandLineSwitches.h"
#include "app/EditionStartup.h"
#include "app/ProgramCommandLine.h"
#include "platform/basekit/BetaCode.h"
#include "platform/basekit/CommandLine.h"
#include "platform/basekit/Edition.h"

#include "PrintCString.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs tables of command lines through the parser and compares the result with what each row
// expects. A beta code goes past the returned result into a registry shared by the whole process,
// so the switch tests clear it around each run. The edition tests work in steps: a line is joined,
// Load stores the edition it names, and VersionNumber and Check then judge that stored edition
// without being given it again. Load therefore has to come first, and Reset separates one case
// from the next.
struct SwitchCase {
    const char* argument;
    bool debug, intern, intern2;
    // The length of this list is also the expected count in the result, so a code the parser
    // should register has to be listed here.
    std::vector<const char*> betaCodes; // registered afterwards
    // Codes a wrong parse could pick up; they are looked up one by one and do not enter the count.
    std::vector<const char*> notRegistered;
};

class SwitchTest : public ::testing::TestWithParam<SwitchCase> {
protected:
    // Registered codes outlive a single Parse call, so a code left by an earlier case would make a
    // "not registered" check fail.
    void SetUp() override { BetaCode::Reset(); }
    void TearDown() override { BetaCode::Reset(); }
};

TEST_P(SwitchTest, SelectsByTheLetterAfterThePrefix)
{
    const SwitchCase& c = GetParam();
    // The argument goes into the second place because the first is taken as the program name and
    // skipped. The two words are the settings for the intern switches.
    const auto result = CommandLineSwitches::Parse({"hvacdesk", c.argument}, "QUORBLATH", "PAVOLDMESKUR");
    EXPECT_EQ(result.debug, c.debug);
    EXPECT_EQ(result.internMode, c.intern);
    EXPECT_EQ(result.internMode2, c.intern2);
    EXPECT_EQ(result.betaCodes, static_cast<int>(c.betaCodes.size()));
    for (const char* code : c.betaCodes) EXPECT_TRUE(BetaCode::Check(code)) << code;
    for (const char* code : c.notRegistered) EXPECT_FALSE(BetaCode::Check(code)) << code;
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchTest,
    ::testing::Values(SwitchCase{"/debug", true, false, false, {}, {}},
                      SwitchCase{"-DEBx", true, false, false, {}, {}},
                      SwitchCase{"\\dEb", true, false, false, {}, {}},
                      SwitchCase{"/Dxyz", false, false, false, {}, {}},
                      SwitchCase{"/QUORBLATH", false, true, false, {}, {}},
                      SwitchCase{"/quorblath", false, false, false, {}, {}},
                      SwitchCase{"-PAVOLDMESKUR", false, true, true, {}, {}},
                      SwitchCase{"-PAVOLDMESKURX", false, false, false, {}, {}},
                      SwitchCase{"-BETACODE:HEADLESS", false, false, false, {"HEADLESS"}, {}},
                      SwitchCase{"/IBETACODE:HEADLESS", false, false, false, {}, {"HEADLESS"}},
                      SwitchCase{"/DBETACODE:X", false, false, false, {}, {"X"}},
                      SwitchCase{"/LBETACODE:X", false, false, false, {}, {"X"}},
                      SwitchCase{"/BETACODE:A::B", false, false, false, {"A"}, {"B"}},
                      SwitchCase{"-XBETACODE:A:B", false, false, false, {"A", "B"}, {}},
                      SwitchCase{"BETACODE:A", false, false, false, {}, {"A"}},
                      SwitchCase{"Haus.pro", false, false, false, {}, {}},
                      // A path beginning with '/' is a file, whatever it holds.
                      SwitchCase{"/home/deb/x", false, false, false, {}, {}},
                      SwitchCase{"/p/BETACODE:X.pro", false, false, false, {}, {"X.pro"}},
                      SwitchCase{"-", false, false, false, {}, {}}));

TEST(CommandLineSwitches, TheProgramNameIsNoSwitchAndSwitchesAddUp)
{
    BetaCode::Reset();
    // "/debug" stands in the program's place here and must have no effect. The two beta switches
    // are separate arguments, and their counts add up to 2.
    const auto result = CommandLineSwitches::Parse({"/debug", "-QUORBLATH", "/BETACODE:A", "-BETACODE:B"}, "QUORBLATH",
                                                   "PAVOLDMESKUR");
    EXPECT_FALSE(result.debug);
    EXPECT_TRUE(result.internMode);
    EXPECT_EQ(result.betaCodes, 2);
    BetaCode::Reset();
}

TEST(CommandLineSwitches, InternSwitchesComeFromTheSetting)
{
    // With other words configured, "/QUORBLATH" is an unknown argument and "/GEHEIM" alone turns
    // the mode on.
    const auto renamed = CommandLineSwitches::Parse({"hvacdesk", "/GEHEIM", "/QUORBLATH"}, "GEHEIM", "NOCHGEHEIMER");
    EXPECT_TRUE(renamed.internMode);
    EXPECT_FALSE(renamed.internMode2);
    // The second word implies the first mode, so both flags are set by one switch.
    const auto second = CommandLineSwitches::Parse({"hvacdesk", "-NOCHGEHEIMER"}, "GEHEIM", "NOCHGEHEIMER");
    EXPECT_TRUE(second.internMode && second.internMode2);
    // An empty setting switches the mode off instead of matching a bare prefix.
    const auto off = CommandLineSwitches::Parse({"hvacdesk", "-"}, "", "");
    EXPECT_FALSE(off.internMode || off.internMode2);
}

TEST(CommandLineSwitches, AutoConnectToReadsTheVersionNumber)
{
    struct Case {
        const char* value;
        // An empty optional means the value names no accepted program or carries a negative
        // number. 0 means the program was recognised but no number could be read, as with
        // "AutoCAD_x". Digits count up to the first other character: "Revit 12abc" gives 12.
        std::optional<int> expected;
    } cases[] = {
        {"Revit 2019", 2019}, {"AutoCAD_24", 24}, {"Revit", 0}, {"AutoCAD_x", 0}, {"AutoCAD_-1", std::nullopt},
        {"Revit 12abc", 12},  {"revit 2019", std::nullopt}, {"BricsCAD 22", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandLineSwitches::ParseAutoConnectTo(c.value), c.expected) << c.value;
}

TEST(ProgramCommandLine, JoinedLineSplitsBackIntoTheSameArguments)
{
    // Each entry strains one quoting rule: blanks, a backslash right before the closing quote, an
    // embedded quote, an empty argument that must not vanish, backslashes in front of a quote, a
    // leading double backslash and letters beyond ASCII.
    const std::vector<CString> arguments = {
        "/usr/bin/hvacdesk", "/Edition:Name=HVAC Desk;Version=HVACDESK", "C:\\Pfad mit Leer\\", "a\"b",
        "", "x\\\\\"y", "\\\\server\\share", "Ä ö",
    };
    EXPECT_EQ(SplitCommandLine(JoinCommandLine(arguments)), arguments);
    CString value;
    // The value itself holds blanks, '=' and ';', so it has to come back whole and not end at the
    // first of them.
    ASSERT_TRUE(GetArgumentFromCmdLine(JoinCommandLine(arguments), "Edition", value));
    EXPECT_EQ(value, "Name=HVAC Desk;Version=HVACDESK");
}

class EditionStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without its folders.
        ASSERT_TRUE(config.isValid() && support.isValid());
        // Points the settings at a temporary folder, so that the user's own configuration neither
        // influences the tests nor is changed by them.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        Edition::Reset();
    }
    void TearDown() override
    {
        Edition::Reset();
        qunsetenv("XDG_CONFIG_HOME");
    }
    // Ends with a slash because file names are appended to it directly, as in supportPath() +
    // "Edition.ppx".
    CString supportPath() const { return CString(support.path() + u'/'); }
    // The file is closed when the QFile goes out of scope, so the content is on disk before the
    // next Load reads it.
    void writeFile(const QString& name, const QByteArray& content)
    {
        QFile file(support.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QTemporaryDir config, support;
};

TEST_F(EditionStartupTest, EditionsFromTheCommandLineAreCheckedAgainstThisBuild)
{
    using S = EditionStartup::Status;
    struct Case {
        const char* edition;
        S load, check;
        // The number after loading: a missing VersionNr and a VersionNr of 0 both become 22. Check
        // accepts 21 only together with Workspace=ProgCS; 20 fails even with it, and so does 23.
        unsigned version;
        const char* message;
    } cases[] = {
        {"Name=HVAC Desk;Version=HVACDESK;VersionNr=22", S::Ok, S::Ok, 22, ""},
        {"Name=HVAC Desk;Version=HVACDESK;VersionNr=0", S::Ok, S::Ok, 22, ""},
        {"Name=HVAC Desk;Version=HVACDESK", S::Ok, S::Ok, 22, ""},
        {"Name=HVAC Desk;Version=HVACDESK;VersionNr=21;Workspace=ProgCS", S::Ok, S::Ok, 21, ""},
        {"Name=HVAC Desk;Version=HVACDESK;VersionNr=21", S::Ok, S::VersionOutOfRange, 21, ""},
        {"Name=HVAC Desk;Version=HVACDESK;VersionNr=20;Workspace=ProgCS", S::Ok, S::VersionOutOfRange, 20, ""},
        {"Name=HVAC Desk;Version=HVACDESK;VersionNr=23", S::Ok, S::VersionOutOfRange, 23, ""},
        {"Name=Fremd;Version=ANDERE;VersionNr=22", S::Ok, S::ForeignVersionLine, 22,
         "Starting Fremd with wrong exe file."},
    };
    for (const Case& c : cases) {
        Edition::Reset();
        const CString line = JoinCommandLine({"hvacdesk", CString("/Edition:") + c.edition});
        // Fatal on purpose, since the version and the check say nothing about a line that was not
        // loaded.
        ASSERT_EQ(EditionStartup::Load(line, supportPath()), c.load) << c.edition;
        EXPECT_EQ(EditionStartup::VersionNumber(), c.version) << c.edition;
        const S status = EditionStartup::Check();
        EXPECT_EQ(status, c.check) << c.edition;
        EXPECT_EQ(EditionStartup::FailureMessage(status, nullptr), c.message) << c.edition;
    }
}

TEST_F(EditionStartupTest, UnreadableEditionEndsWithTheInitialisationMessage)
{
    const char* bad[] = {"Name=HVAC Desk", "Name=../x;Version=HVACDESK", "Version=HVACDESK;Unbekannt=1"};
    for (const char* edition : bad) {
        // Uses the '-' and '=' spelling of the argument, where the other tests use '/' and ':'.
        const CString line = JoinCommandLine({"hvacdesk", CString("-Edition=") + edition});
        EXPECT_EQ(EditionStartup::Load(line, supportPath()), EditionStartup::Status::Unreadable) << edition;
    }
    // No argument and no edition file in the support folder.
    EXPECT_EQ(EditionStartup::Load("hvacdesk", supportPath()), EditionStartup::Status::Unreadable);
    EXPECT_EQ(EditionStartup::FailureMessage(EditionStartup::Status::Unreadable, nullptr),
              "Fehler beim Initialisieren des Programms.\nProgramm wird beendet.");
}

TEST_F(EditionStartupTest, TheBuildsOwnEditionFileIsPreferred)
{
    // The section heading becomes the edition's name, which is how the test tells which file was
    // read.
    writeFile("Edition.ppx", "[Allgemein]\nVersion=HVACDESK\nVersionNr=22\n");
    EXPECT_EQ(EditionStartup::EditionFile(supportPath()), supportPath() + "Edition.ppx");
    ASSERT_EQ(EditionStartup::Load("hvacdesk", supportPath()), EditionStartup::Status::Ok);
    EXPECT_EQ(Edition::GetEditionName(), "Allgemein");

    // The first file stays in place, so this shows a preference between two files and not a mere
    // fallback.
    writeFile("Edition_HD.ppx", "[Eigene]\nVersion=HVACDESK\nVersionNr=22\n");
    EXPECT_EQ(EditionStartup::EditionFile(supportPath()), supportPath() + "Edition_HD.ppx");
    ASSERT_EQ(EditionStartup::Load("hvacdesk", supportPath()), EditionStartup::Status::Ok);
    EXPECT_EQ(Edition::GetEditionName(), "Eigene");
}

} // namespace
