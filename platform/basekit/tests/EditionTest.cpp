// Editions from the command-line form and from the edition file: what is
// read, what is refused (leaving the current edition), and the remembered
// selection among several editions.
#include "platform/basekit/Edition.h"

#include "PrintCString.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Feeds edition texts to Edition, as strings or as files in a temporary folder, and reads the
// outcome through its getters. The loaded edition is shared by the whole process, so the fixture
// resets it around each test. Tests of refused input load a known edition first and check after
// each bad text that it is still there. With several editions in a file, the choice is remembered
// in an INI file, which the fixture places in the temporary folder too.
class EditionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Redirects the settings into this test's own folder, so that no selection from the user's
        // account or from another test decides which edition is loaded. The path of the selection
        // file used further down depends on it.
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        Edition::Reset();
    }
    void TearDown() override
    {
        Edition::Reset();
        qunsetenv("XDG_CONFIG_HOME");
    }
    CString writeFile(const QByteArray& bytes)
    {
        // The running number gives each file of a test a new name, Edition1.ppx, Edition2.ppx and
        // so on, so a loop over broken texts never loads a file left by the row before.
        const QString path = dir.filePath(QStringLiteral("Edition%1.ppx").arg(++files));
        QFile f(path);
        // EXPECT instead of ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return CString(path);
    }
    // Only meaningful after a test has loaded Name=Bekannt with Version=HVACDESK; the refusal
    // tests do that before their loops.
    void expectKnownEdition()
    {
        EXPECT_EQ(Edition::GetEditionName(), "Bekannt");
        EXPECT_EQ(Edition::GetVersionName(), "HVACDESK");
    }

    QTemporaryDir dir;
    int files = 0;
};

TEST_F(EditionTest, CommandLineForm)
{
    EXPECT_FALSE(Edition::IsLoaded());
    // Blanks around a key or a value are dropped, those inside "HVAC Desk Pro" stay, and a closing
    // semicolon adds no empty entry.
    ASSERT_TRUE(Edition::ReadFromString(" Name = HVAC Desk Pro ;Version=HVACDESK;VersionNr=21;Workspace=ProgCS;"));
    EXPECT_TRUE(Edition::IsLoaded());
    EXPECT_EQ(Edition::GetEditionName(), "HVAC Desk Pro");
    EXPECT_EQ(Edition::GetVersionName(), "HVACDESK");
    EXPECT_EQ(Edition::GetVersionNr(), 21u);
    // Ends the test on null before the pointer is handed to CString. Null is how an edition
    // without a workspace answers, as the second half shows.
    ASSERT_NE(Edition::GetWorkspaceName(), nullptr);
    EXPECT_EQ(CString(Edition::GetWorkspaceName()), "ProgCS");
    EXPECT_EQ(Edition::AddWorkspaceSuffix("LastEdition22"), "LastEdition22_ProgCS");
    // The name is compared as a whole and without regard to case, so a mere beginning of it does
    // not match.
    EXPECT_TRUE(Edition::Is("hvac desk pro"));
    EXPECT_FALSE(Edition::Is("HVAC Desk"));

    // A successful read replaces the edition entirely: the number 21 and the workspace ProgCS from
    // above must not shine through where the new text leaves them out.
    ASSERT_TRUE(Edition::ReadFromString("Name=Basis;Version=HVACDESK"));
    EXPECT_EQ(Edition::GetVersionNr(), 0u); // the caller counts 0 as its own version
    EXPECT_EQ(Edition::GetWorkspaceName(), nullptr);
    EXPECT_EQ(Edition::AddWorkspaceSuffix("LastEdition22"), "LastEdition22");
}

TEST_F(EditionTest, MalformedCommandLineFormsAreRefused)
{
    ASSERT_TRUE(Edition::ReadFromString("Name=Bekannt;Version=HVACDESK;VersionNr=22"));
    // Name and version are required, a key may come once, and unknown keys are errors. The version
    // number takes digits only, without a sign, and 10000 is already too large. Slashes,
    // backslashes and ".." are refused because the names are meant to stay inside one folder.
    const char* refused[] = {
        "",
        "Name=X",                                  // no version line
        "Version=HVACDESK",                        // no name
        "Name=X;Version=HVACDESK;VersionNr=zwei",
        "Name=X;Version=HVACDESK;VersionNr=-1",
        "Name=X;Version=HVACDESK;VersionNr=+5",
        "Name=X;Version=HVACDESK;VersionNr=10000",
        "Name=X;Version=HVACDESK;Farbe=blau",      // unknown key
        "Name=X;Name=Y;Version=HVACDESK",          // key twice
        "Name=X;Version",                          // no '='
        "Name=../../tmp;Version=HVACDESK",         // would leave its folder
        "Name=a\\b;Version=HVACDESK",
        "Name=..;Version=HVACDESK",
        "Name=X;Version=a/b",
        "Name=X;Version=HVACDESK;Workspace=..",
    };
    for (const char* text : refused) {
        EXPECT_FALSE(Edition::ReadFromString(text)) << text;
        expectKnownEdition();
    }
}

TEST_F(EditionTest, EditionFileWithOneEdition)
{
    // One file with all the tolerated extras: a UTF-8 byte order mark, a comment, an empty line,
    // CRLF line ends, and blanks inside the brackets and around '='.
    const CString file = writeFile(
        "\xEF\xBB\xBF# Editionen\r\n"
        "\r\n"
        "[ HVAC Desk Pro ]\r\n"
        "Version = HVACDESK\r\n"
        "VersionNr=22\r\n");
    ASSERT_TRUE(Edition::LoadData(file, "LastEdition22"));
    EXPECT_EQ(Edition::GetEditionName(), "HVAC Desk Pro");
    EXPECT_EQ(Edition::GetVersionName(), "HVACDESK");
    EXPECT_EQ(Edition::GetVersionNr(), 22u);
    EXPECT_EQ(Edition::GetWorkspaceName(), nullptr);
}

TEST_F(EditionTest, BrokenEditionFilesAreRefused)
{
    ASSERT_TRUE(Edition::ReadFromString("Name=Bekannt;Version=HVACDESK"));
    // In a file the section heading gives the name, so a Name key is refused. One bad section
    // refuses the whole file, even when the sections before it are complete. Section names are
    // compared without case, which makes [A] and [a] duplicates. The last row is well formed apart
    // from its 70 KB of comment, leaving only the length to refuse it.
    const QByteArray refused[] = {
        "",
        "# nur ein Kommentar\n",
        "Version=HVACDESK\n[A]\nVersion=HVACDESK\n",     // a line outside a section
        "[A]\n",                                         // no version line
        "[A]\nVersion=HVACDESK\n[B]\n",                  // the last one has none
        "[A]\nVersion=HVACDESK\nFarbe=blau\n",
        "[A]\nVersion=HVACDESK\nVersion=ANDERE\n",
        "[A]\nName=B\nVersion=HVACDESK\n",
        "[A]\nVersion=HVACDESK\n[a]\nVersion=HVACDESK\n", // the same name twice
        "[A\nVersion=HVACDESK\n",
        "[]\nVersion=HVACDESK\n",
        "[../x]\nVersion=HVACDESK\n",
        "[A]\nVersion=HVACDESK\nVersionNr=22a\n",
        "[A]\nVersion=HVAC\xFF\n",                      // not UTF-8
        "[A]\nVersion=HVACDESK\n" + QByteArray(70 * 1024, '#'),
    };
    for (const QByteArray& text : refused) {
        EXPECT_FALSE(Edition::LoadData(writeFile(text), "Sel")) << text.left(60).toStdString();
        expectKnownEdition();
    }
    EXPECT_FALSE(Edition::LoadData(CString(dir.filePath("fehlt.ppx")), "Sel"));
    expectKnownEdition();
}

TEST_F(EditionTest, SeveralEditionsFollowTheRememberedSelection)
{
    const CString file = writeFile(
        "[Basis]\nVersion=HVACDESK\nVersionNr=22\n"
        "[Profi]\nVersion=HVACDESK\nVersionNr=22\nWorkspace=ProgCS\n");
    // Nothing is remembered yet, so the first section is taken, and that choice is itself stored
    // under the given key, as the settings file shows below.
    ASSERT_TRUE(Edition::LoadData(file, "LastEdition22"));
    EXPECT_EQ(Edition::GetEditionName(), "Basis");

    const QString store = dir.filePath("config/basekit/EditionSelection.ini");
    {
        // The enclosing block matters: QSettings writes pending changes when it is destroyed, so
        // "Profi" is in the file before LoadData runs again.
        QSettings selection(store, QSettings::IniFormat);
        EXPECT_EQ(selection.value("LastEdition22").toString(), u"Basis");
        selection.setValue("LastEdition22", "Profi");
        selection.setValue("Andere", "Verschwunden");
    }
    ASSERT_TRUE(Edition::LoadData(file, "LastEdition22"));
    EXPECT_EQ(Edition::GetEditionName(), "Profi");
    EXPECT_EQ(CString(Edition::GetWorkspaceName()), "ProgCS");

    // A remembered edition that the file no longer lists falls back to the first.
    ASSERT_TRUE(Edition::LoadData(file, "Andere"));
    EXPECT_EQ(Edition::GetEditionName(), "Basis");
}

TEST_F(EditionTest, EditionFileName)
{
    // A separator is added only if the folder does not already end in '/' or '\'. Number 1 gives
    // Edition.ppx, while 2 gives an empty name.
    EXPECT_EQ(Edition::GetEditionFileName("/opt/hvac/Support/", 1), "/opt/hvac/Support/Edition.ppx");
    EXPECT_EQ(Edition::GetEditionFileName("Support\\", 1), "Support\\Edition.ppx");
    EXPECT_EQ(Edition::GetEditionFileName("/opt/hvac/Support", 1), "/opt/hvac/Support/Edition.ppx");
    EXPECT_EQ(Edition::GetEditionFileName("/opt/hvac/Support/", 2), "");
}

} // namespace
