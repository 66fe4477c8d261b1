// The help's folders and topics: one registration per kind of help, the
// CAD program's folder and ours, the help index's page and the context
// help's ids.
#include "app/HelpTopics.h"

#include "PrintCString.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test gets its own temporary tree and its own record of registrations, so folders one test
// creates can't change what another finds.
class HelpRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        places.root = CString(dir.filePath("Programm/bin") + "/");
        places.support = CString(dir.filePath("Programm/bin/data") + "/");
        places.versionName = "Prof";
        // Only the plain help folder exists at the start. A test that needs the edition's or the
        // CAD program's folder creates it itself, so its absence can be tested too.
        ASSERT_TRUE(QDir().mkpath(dir.filePath("Programm/bin/data/HtmlHelp")));
    }
    // Registers like the help manager: an existing folder is taken, else the old one stays.
    HelpTopics::Registration::Registrar registrar()
    {
        // The request is recorded before the folder is looked up, so failed attempts count as
        // well. The lambda captures the fixture by pointer and must not outlive the test.
        return [this](const CString& folder) {
            registered.push_back(folder);
            if (QDir(folder.ToQString()).exists()) held = folder;
            return held;
        };
    }
    QTemporaryDir dir;
    HelpTopics::Registration::Places places;
    std::vector<CString> registered;
    CString held;
};

TEST_F(HelpRegistrationTest, EachKindOfHelpIsRegisteredOnceUntilTheConnectionChanges)
{
    HelpTopics::Registration reg;
    const CString ours(dir.filePath("Programm/bin/data/HtmlHelp") + "/");
    const CString revit(dir.filePath("Programm/CAD/RevitMain/Support/Help") + "/");
    ASSERT_TRUE(QDir().mkpath(revit.ToQString()));
    // Only a change of the flag leads to a call: the first false registers ours, the first true
    // the CAD folder, the last false ours again. The two repeats add nothing, which leaves three
    // entries.
    for (bool revitConnected : {false, false, true, true, false})
        reg.Register(revitConnected, places, registrar());
    EXPECT_EQ(registered, (std::vector<CString>{ours, revit, ours}));
    EXPECT_EQ(reg.Last(), ours);
}

TEST_F(HelpRegistrationTest, AMissingFolderIsTriedAgainAtTheNextCommand)
{
    HelpTopics::Registration reg;
    reg.Register(false, places, registrar());
    reg.Register(true, places, registrar()); // the CAD program's help is not installed
    reg.Register(true, places, registrar());
    // The second call gets our folder back instead of the one it asked for, so that kind doesn't
    // count as registered and the third call asks again: one success and two failed attempts.
    EXPECT_EQ(registered.size(), 3u);
    EXPECT_EQ(reg.Last(), CString(dir.filePath("Programm/bin/data/HtmlHelp") + "/"));
}

TEST_F(HelpRegistrationTest, TheFoldersOfTheEditionAndTheWorkspace)
{
    EXPECT_EQ(HelpTopics::HtmlHelpFolder(places), CString(dir.filePath("Programm/bin/data/HtmlHelp") + "/"));
    // The same call gave the plain folder just before. Once the edition's folder exists it wins,
    // so the choice depends on the disk at the time of the call.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Programm/bin/data/HtmlHelp_Prof")));
    EXPECT_EQ(HelpTopics::HtmlHelpFolder(places), CString(dir.filePath("Programm/bin/data/HtmlHelp_Prof") + "/"));
    // This folder was never created here: the path is built from the root's parent without a check
    // that it exists.
    EXPECT_EQ(HelpTopics::RevitHelpFolder(places), CString(dir.filePath("Programm/CAD/RevitMain/Support/Help") + "/"));
    places.workspace = true;
    EXPECT_EQ(HelpTopics::RevitHelpFolder(places),
              CString(dir.filePath("Programm/ProgCS/RevitMain/Support/Help") + "/"));
}

TEST(HelpTopicsTest, TheCompiledHelpsAddressIsAPageOfItsFolder)
{
    // The cases cover the suffix in either letter case, a topic with or without the leading colons
    // and slash, and backslashes in both parts.
    const struct {
        const char* chm;
        const char* topic;
        const char* page;
    } cases[] = {
        {"/opt/hvacdesk/data/Help/1_Basics.chm", "::html\\start.htm", "/opt/hvacdesk/data/Help/1_Basics/html/start.htm"},
        {"/opt/hvacdesk/data/Help/1_Basics_ENG.CHM", "::/html/start.htm",
         "/opt/hvacdesk/data/Help/1_Basics_ENG/html/start.htm"},
        {"C:\\Hilfe\\1_Basics.chm", "html\\a.htm", "C:/Hilfe/1_Basics/html/a.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpTopics::PageOfCompiledHelp(CString(c.chm), CString(c.topic)), CString(c.page)) << c.chm;
}

TEST(HelpTopicsTest, ContextIds)
{
    // The last two rows mark the border: 0xFFFF is still shifted by 16 bits, 0x10000 is already
    // kept as it is.
    const struct {
        DWORD contextId, windowTopic, dialogTopic;
    } cases[] = {
        {0x0FA5, 0x0FA50000, 0x0FA50000},       // a short id moves into the high word
        {0xFC10000, 0xFC10000, 0xFC10000},      // a dialog's own id
        {0xFC10000 + 1290, 0xFC1050A, 0xFC1000A}, // a control's id: bits 5 to 15 go
        {0xFFFF, 0xFFFF0000, 0xFFFF0000},
        {0x10000, 0x10000, 0x10000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HelpTopics::WindowTopic(c.contextId), c.windowTopic) << std::hex << c.contextId;
        // The dialog topic is taken from the window topic, not from the raw id. A short id has
        // been shifted by then, so its low word is zero and clearing bits there changes nothing.
        EXPECT_EQ(HelpTopics::DialogTopic(HelpTopics::WindowTopic(c.contextId)), c.dialogTopic) << std::hex << c.contextId;
    }
}

TEST(HelpTopicsTest, TheDevelopersBoxNamesTheIds)
{
    // The numbers fit together: 4033 * 65536 = 264306688, and adding 1289 gives 264307977.
    EXPECT_EQ(HelpTopics::DeveloperText(264306688, 4033, 264307977, 1289),
              CString("Dialog-Help-Id:\t264306688\nDialog-Id:\t4033\n\nGroupBox-Help-Id: 264307977\nGroupBox-Id:\t1289\n\n"
                      "Soll die Hilfe geöffnen werden?"));
    // Only a group box id of 0 is shown as missing; a zero dialog id or help id is printed as 0.
    EXPECT_EQ(HelpTopics::DeveloperText(5, 0, 0, 0),
              CString("Dialog-Help-Id:\t5\nDialog-Id:\t0\n\nGroupBox-Help-Id: 0\nGroupBox-Id:\tfehlt\n\n"
                      "Soll die Hilfe geöffnen werden?"));
}

} // namespace
