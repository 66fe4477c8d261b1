// The program's start and end: the order of the steps against recording
// windows and a test CAD host, every way start-up ends early, crash
// recovery at the next start, and an end that runs once.
#include "app/AppStartup.h"
#include "platform/basekitext/tvkCatalogManager.h"
#include "platform/basekit/BetaCode.h"
#include "platform/basekit/CLangFilter.h"
#include "platform/basekit/CLocalizer.h"
#include "platform/basekit/CLogger.h"
#include "platform/basekit/Translation.h"
#include "platform/basekit/tvkLibraryFilesManager.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/Edition.h"
#include "platform/drawlink/CUseAdsFunktion.h"
#include "platform/projectcore/CEinheiten.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/stocklib/CMatManager.h"
#include "platform/webcheck/WebCheck.h"

#include "FakeCadHost.h"
#include "PrintCString.h"
#include "RecordingUi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Stands in for the window layer and notes each start-up step as a short text. The CAD host writes
// to the same event list, so the order between window steps and host steps can be checked too. The
// two flags let a test end start-up at the frame or at the message pump.
class RecordingWindows : public AppStartup::Windows {
public:
    explicit RecordingWindows(Events& events) : m_events(events) {}
    ShellUi& Ui() override { return ui; }
    CString RegisterDocTemplate() override
    {
        m_events.push_back("template");
        return ".pro";
    }
    bool CreateMainFrame() override
    {
        m_events.push_back("frame");
        return frameCreated;
    }
    bool PumpPendingMessages() override
    {
        // The step is noted before the answer is given, so a quit in the pump still shows "pump"
        // as the last event. False means that quitting was asked for.
        m_events.push_back("pump");
        return !quitInPump;
    }
    void ShowModuleOverview(bool show) override { m_events.push_back(show ? "overview on" : "overview off"); }
    // Only the file name is noted, which keeps the event independent of the temporary folder's
    // path. The splash does the same.
    void SetProgramLogo(const CString& file) override { m_events.push_back("logo " + QFileInfo(file.ToQString()).fileName()); }
    void ShowSplash(const CString& file) override { m_events.push_back("splash " + QFileInfo(file.ToQString()).fileName()); }
    void AddMasterDataButton() override { m_events.push_back("master data"); }
    void ShowOutputPane(bool show) override { m_events.push_back(show ? "output on" : "output off"); }
    void SetWarningsRegistryPath(const CString& keyPath) override { m_events.push_back("warnings " + keyPath); }
    bool ProcessShellCommand(const StartupCommand& c) override
    {
        command = c;
        // Only opening a file is told apart; a command of another kind would also be noted as
        // "new". The full command stays in the member above.
        m_events.push_back(c.kind == StartupCommand::Kind::FileOpen ? "open " + c.file : CString("new"));
        return true;
    }
    void RenameMenuTerms() override { m_events.push_back("menu terms"); }
    void ConnectCad(int version) override { m_events.push_back(CString::Formatted("connect %d", version)); }
    void EndWorkbenchStartup(bool restore) override { m_events.push_back(restore ? "restore tab" : "first tab"); }
    void HideSplash() override { m_events.push_back("splash off"); }
    void ShowNewsNotification() override { m_events.push_back("news"); }
    void CloseDocument() override { m_events.push_back("close"); }
    void SaveRecentFiles() override { m_events.push_back("recent files"); }

    RecordingUi ui;
    StartupCommand command;
    bool frameCreated = true;
    bool quitInPump = false;

private:
    Events& m_events;
};

// Builds a small installation in a temporary folder, with bin/ as the program folder and an
// edition file for version 22. Start-up changes much process-wide state, so reset() runs before
// and after each test, and within a test wherever a further start has to look like a new process.
class AppStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Each variable gets a subfolder of its own name, so settings, data and logs stay inside
        // the temporary folder.
        for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME", "TMPDIR"})
            qputenv(var, (home.path() + "/" + var).toUtf8());
        // The log is expected below this folder, so it is made in advance.
        QDir(home.path()).mkpath("TMPDIR");
        root = home.path() + "/bin/";
        // Also creates bin/ and bin/data, which writeFile() needs because it makes no folders.
        ASSERT_TRUE(QDir().mkpath(root + "data/Styles"));
        writeFile("data/Edition.ppx", "[HVAC Desk]\nVersion=HVACDESK\nVersionNr=22\n");
        writeFile("data/Splash.png", "png");
        kivSetRootPath(CString(root));
        reset();
    }
    void TearDown() override
    {
        // The logger is stopped first, while its folder still exists; the temporary folder goes
        // only with the fixture.
        reset();
        kivSetRootPath("");
        for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME", "TMPDIR"}) qunsetenv(var);
    }
    // Undoes what a start leaves in the process. The values in the redirected registry stay, which
    // lets a later start in the same test find what an earlier one stored.
    void reset()
    {
        CLogger::Stop();
        BetaCode::Reset();
        Edition::Reset();
        CRegUtil::setRegistryKey("", "");
        kivgd()->bDebug = 0;
        // A completed start leaves this flag off, so it is switched on again for the next one.
        kivgd()->AppIsInitiating(TRUE);
    }
    void writeFile(const QString& name, const QByteArray& content)
    {
        QFile file(root + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    std::vector<CString> args(std::initializer_list<const char*> more) const
    {
        // The program's own path comes first, as in argv.
        std::vector<CString> a{CString(root) + "hvacdesk"};
        for (const char* m : more) a.emplace_back(m);
        return a;
    }
    // One start with its own windows; the end is left to the test.
    struct Run {
        // Windows and host keep references to the event list, so the list must be declared before
        // them. The host's false means that it needs no library file; the test of the missing host
        // passes true.
        Events events;
        RecordingWindows windows{events};
        FakeCadHost host{events, false};
    };
    // Only builds the object; the test calls InitInstance() itself. The Run must outlive the
    // result, which refers to its windows and host, so tests declare the Run first.
    std::unique_ptr<AppStartup> start(Run& run, std::vector<CString> arguments)
    {
        return std::make_unique<AppStartup>(run.windows, run.host, std::move(arguments), CString(root) + "hvacdesk");
    }

    QTemporaryDir home;
    QString root;
};

bool has(const Events& events, const CString& event) { return std::find(events.begin(), events.end(), event) != events.end(); }

TEST_F(AppStartupTest, StepsRunInTheirOrderAndTheEndRunsOnce)
{
    Run run;
    auto app = start(run, args({}));
    ASSERT_TRUE(app->InitInstance());
    EXPECT_TRUE(run.windows.ui.messages.empty());

    // The CAD folder lies beside the program folder: from "<home>/bin/../ProgCS" the cleaned path
    // is "<home>/ProgCS/".
    const CString cad = CString(QDir::cleanPath(root + "../ProgCS")) + "/";
    Events expected = {"template", "frame", "pump", "overview on", "logo ProgrammLogo.png", "splash Splash.png",
                       "init+solids " + CString(root) + "hostbridge/"};
    // The list is compared exactly up to the first host module and exactly from the end. The
    // number of modules between is left open, so adding one does not disturb this test.
    const auto firstHostModule = std::find_if(run.events.begin(), run.events.end(),
                                              [](const CString& e) { return e.Left(5) == "host "; });
    ASSERT_NE(firstHostModule, run.events.end());
    EXPECT_EQ(Events(run.events.begin(), firstHostModule), expected);
    EXPECT_EQ(*firstHostModule, "host " + cad + "Enabler/libcadkit.so");
    const Events tail = {"master data", "output on", "new", "menu terms", "first tab", "splash off"};
    // Keeps the subtraction from end() below inside the list.
    ASSERT_GE(run.events.size(), tail.size());
    EXPECT_EQ(Events(run.events.end() - tail.size(), run.events.end()), tail);
    EXPECT_FALSE(kivgd()->IsAppInitiating());
    EXPECT_EQ(app->EditionVersion(), 22u);
    EXPECT_EQ(app->ProjectExtension(), ".pro");
    EXPECT_TRUE(CLogger::IsRunning());
    // The log folder carries the edition's name below the temporary directory.
    EXPECT_EQ(CLogger::GetLogDir(), CString(home.path()) + "/TMPDIR/HVAC Desk");

    // Cleared so that only the steps of the end are compared. Two calls must leave one "recent
    // files" and one "uninit".
    run.events.clear();
    EXPECT_EQ(app->ExitInstance(), 0);
    EXPECT_EQ(app->ExitInstance(), 0);
    EXPECT_EQ(run.events, (Events{"recent files", "uninit"}));
    EXPECT_FALSE(CLogger::IsRunning());
    // Nothing was stored before this run, so the 900 can only come from the settings written at
    // the end.
    EXPECT_EQ(CRegUtil::getInt(AppSettings::SectionPath(), "BACKUP", 0), 900); // settings written at exit
}

// The switched-off hints are remembered in the program's own settings key,
// set once the CAD-side modules are in and before the plug-ins start.
TEST_F(AppStartupTest, TheHintsKeyIsSetAfterTheCadSideModules)
{
    Run run;
    auto app = start(run, args({}));
    ASSERT_TRUE(app->InitInstance());
    const CString expected("warnings Software\\Torvek\\HVAC Desk\\Settings\\Warnings");
    const auto warnings = std::find(run.events.begin(), run.events.end(), expected);
    ASSERT_NE(warnings, run.events.end());
    // Exactly one such event may occur, which also makes the position found above unambiguous.
    EXPECT_EQ(std::count_if(run.events.begin(), run.events.end(), [](const CString& e) { return e.Left(9) == "warnings "; }),
              1);
    // Searches from the back for the last host module.
    const auto lastHostModule = std::find_if(run.events.rbegin(), run.events.rend(),
                                             [](const CString& e) { return e.Left(5) == "host "; });
    ASSERT_NE(lastHostModule, run.events.rend());
    // base() of a reverse iterator points one behind the element found, so one is subtracted to
    // compare the module's own position.
    EXPECT_LT(lastHostModule.base() - 1, warnings);
    const auto masterData = std::find(run.events.begin(), run.events.end(), CString("master data"));
    ASSERT_NE(masterData, run.events.end());
    EXPECT_LT(warnings, masterData);
    app->ExitInstance();
}

TEST_F(AppStartupTest, TheCataloguesAreReadAtTheStartAndReleasedAtTheEnd)
{
    // The catalogue manager is shared by the whole process; releasing it first ensures that the
    // index name below comes from this start.
    tvkCatalogManager::release();
    Run run;
    auto app = start(run, args({}));
    ASSERT_TRUE(app->InitInstance());
    EXPECT_EQ(tvkCatalogManager::getInstance()->getIndexName(), CString("Desktop.info"));
    CNode catalog("Catalog");
    catalog.AddLeaf("ID", "LAUFZEIT");
    CString fault;
    // Adds a catalogue while the program runs, to show that the end forgets this one too and not
    // just those read at the start.
    ASSERT_NE(tvkCatalogManager::getInstance()->registerCatalog(catalog, "/k/", fault), nullptr);
    EXPECT_EQ(app->ExitInstance(), 0);
    EXPECT_EQ(tvkCatalogManager::getInstance()->findCatalogInfo("LAUFZEIT"), nullptr) << "released at the end";
    // The empty index name shows that asking for the manager after the end does not read the
    // catalogues again.
    EXPECT_EQ(tvkCatalogManager::getInstance()->getIndexName(), CString());
}

TEST_F(AppStartupTest, EditionProblemsEndStartUpBeforeAnyWindow)
{
    // An empty message stands for an end without a word. That applies to versions 21 and 23, the
    // neighbours of the 22 that starts, while a foreign version name gives its own message. An
    // argument with only "Name" is treated like a missing edition file.
    struct Case {
        const char* argument; // empty: the edition file
        bool editionFile;
        const char* message;
    } cases[] = {
        {"", false, "Fehler beim Initialisieren des Programms.\nProgramm wird beendet."},
        {"/Edition:Name=Fremd;Version=ANDERS;VersionNr=22", true, "Starting Fremd with wrong exe file."},
        {"/Edition:Name=Alt;Version=HVACDESK;VersionNr=21", true, ""},
        {"/Edition:Name=Neu;Version=HVACDESK;VersionNr=23", true, ""},
        {"/Edition:Name", true, "Fehler beim Initialisieren des Programms.\nProgramm wird beendet."},
    };
    for (const Case& c : cases) {
        // The edition is kept process-wide, so without this a row could run with the edition of
        // the one before.
        reset();
        if (!c.editionFile) QFile::remove(root + "data/Edition.ppx");
        Run run;
        auto app = start(run, *c.argument ? args({c.argument}) : args({}));
        EXPECT_FALSE(app->InitInstance()) << c.argument;
        EXPECT_TRUE(app->StartFailed()) << c.argument;
        // No event at all means that neither a window step nor a step of the CAD host has run.
        EXPECT_TRUE(run.events.empty()) << c.argument;
        if (*c.message) {
            ASSERT_EQ(run.windows.ui.messages.size(), 1u) << c.argument;
            EXPECT_EQ(run.windows.ui.messages[0].text, c.message);
        } else {
            EXPECT_TRUE(run.windows.ui.messages.empty()) << c.argument;
        }
        // Puts back the file that the first row deletes.
        writeFile("data/Edition.ppx", "[HVAC Desk]\nVersion=HVACDESK\nVersionNr=22\n");
    }
}

TEST_F(AppStartupTest, WorkspaceEditionOfTheOlderVersionStarts)
{
    Run run;
    // The same version 21 ends start-up in the test above; the workspace entry is what lets it
    // start.
    auto app = start(run, args({"/Edition:Name=Arbeit;Version=HVACDESK;VersionNr=21;Workspace=ProgCS"}));
    EXPECT_TRUE(app->InitInstance());
    EXPECT_EQ(app->EditionVersion(), 21u);
    app->ExitInstance();
}

TEST_F(AppStartupTest, QuitDuringThePumpEndsStartUpAndTheEndRunsOnce)
{
    Run run;
    run.windows.quitInPump = true;
    auto app = start(run, args({}));
    EXPECT_FALSE(app->InitInstance());
    EXPECT_FALSE(app->StartFailed()); // asked to quit: no error
    // Being the last event, it shows that no later step ran after the quit was noticed.
    EXPECT_EQ(run.events.back(), "pump");
    EXPECT_FALSE(app->HasExited()); // the framework calls ExitInstance, start-up does not
    app->ExitInstance();
    app->ExitInstance();
    // The recent files are saved even after an early end, and the second call adds nothing.
    EXPECT_EQ(std::count(run.events.begin(), run.events.end(), CString("recent files")), 1);
    EXPECT_FALSE(has(run.events, "uninit")); // the host was never started
}

TEST_F(AppStartupTest, WithoutMainFrameOrProgramPathStartUpEnds)
{
    Run noFrame;
    noFrame.windows.frameCreated = false;
    auto app = start(noFrame, args({}));
    EXPECT_FALSE(app->InitInstance());
    EXPECT_TRUE(app->StartFailed());
    EXPECT_EQ(noFrame.events.back(), "frame");

    // The first start got as far as the frame and was not ended, so its edition and log are
    // cleared before the second.
    reset();
    Run noPath;
    // Built directly because start() passes a program path each time. With an empty path start-up
    // ends before the first window step and shows no message.
    AppStartup pathless(noPath.windows, noPath.host, args({}), CString());
    EXPECT_FALSE(pathless.InitInstance());
    EXPECT_TRUE(noPath.events.empty());
    EXPECT_TRUE(noPath.windows.ui.messages.empty());
}

TEST_F(AppStartupTest, MissingCadHostEndsStartUpWithItsMessage)
{
    Run run;
    // Uses the Run's event list in place of its own host, so the events of windows and host stay
    // in one order.
    FakeCadHost host(run.events, true); // needs bin/hostbridge/libhostbridge.so, which is not there
    AppStartup app(run.windows, host, args({}), CString(root) + "hvacdesk");
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(app.StartFailed());
    ASSERT_EQ(run.windows.ui.messages.size(), 1u);
    // The first 23 characters are the fixed part, line break included; what follows is not
    // compared.
    EXPECT_EQ(run.windows.ui.messages[0].text.Left(23), "Failed to load module:\n");
    EXPECT_FALSE(has(run.events, "new"));
    // The hints key comes after the CAD-side modules, so a start that ends at the host does not
    // reach it.
    EXPECT_FALSE(std::any_of(run.events.begin(), run.events.end(), [](const CString& e) { return e.Left(9) == "warnings "; }));
}

TEST_F(AppStartupTest, HeadlessRunsToTheEndThenClosesTheDocument)
{
    Run run;
    auto app = start(run, args({"-BETACODE:HEADLESS"}));
    // False keeps the caller out of the message loop although the run went well; StartFailed() is
    // what tells it from an error.
    EXPECT_FALSE(app->InitInstance());
    EXPECT_FALSE(app->StartFailed()); // a headless run ends as asked
    ASSERT_GE(run.events.size(), 2u);
    EXPECT_EQ(run.events[run.events.size() - 2], "splash off");
    // The document is closed only after the last regular step, "splash off".
    EXPECT_EQ(run.events.back(), "close");
    app->ExitInstance();
}

// The CAD connection gets the installation's start command and the
// project's version choice; the news component gets the callback that shows
// its news as a notification, until the end takes it back.
TEST_F(AppStartupTest, TheCadConnectionAndTheNewsAreSetUp)
{
    // Both values are tried so that a fixed setting cannot pass by chance.
    for (const BYTE acad2k : {BYTE(0), BYTE(1)}) {
        SCOPED_TRACE(int(acad2k));
        reset();
        CRegUtil::setRegistryKey("Torvek", "HVAC Desk");
        CRegUtil::writeString(CRegUtil::getCommonRegPath(), "CadStartCommand", "cad --neu");
        CRegUtil::writeInt(AppSettings::SectionPath(), "acUseAcad2k", acad2k); // as the settings read it
        // The key was set only to store the values. It is cleared again because start-up has to
        // set it itself.
        CRegUtil::setRegistryKey("", "");
        CUseAdsFunktion::SetParameter("ALL", "");
        // Set to the opposite of the stored value, so the check below passes only if start-up
        // carried the setting over. The empty start command above serves the same purpose.
        CUseAdsFunktion::UseAcad2k(!acad2k);
        LiveAnnouncement::InitNotification(nullptr);
        Run run;
        auto app = start(run, args({}));
        ASSERT_TRUE(app->InitInstance());
        EXPECT_EQ(CUseAdsFunktion::GetParameter("ALL"), "cad --neu");
        EXPECT_EQ(CUseAdsFunktion::IsAcad2k(), acad2k != 0);
        EXPECT_FALSE(has(run.events, "news"));
        // Start-up only registers the callback; the event appears once the news component calls
        // it. After the end Notify() returns false because no callback is left.
        EXPECT_TRUE(LiveAnnouncement::Notify());
        EXPECT_TRUE(has(run.events, "news"));
        app->ExitInstance();
        EXPECT_FALSE(LiveAnnouncement::Notify());
    }
}

// The outside libraries' steps on their stand-ins: the edition's regions
// and languages from the filter file, the unit group from the SI flag, the
// online switches, and at the end the library files' connection and the
// material catalogues forgotten.
TEST_F(AppStartupTest, TheOutsideLibrariesStepsRunOnTheirStandIns)
{
    // The values stored below clash with this filter on purpose. Language "FRA" is not offered and
    // becomes "DEU", print language "DEU" is not among the print languages and becomes "ENG", and
    // region "ITA" becomes "DEU", although "AUT" is listed first.
    writeFile("data/filter.ppx", "[HVAC Desk]\nRegions=AUT,DEU\nLanguages=DEU,ENG\nPrintLanguages=ENG\n");
    CRegUtil::setRegistryKey("Torvek", "HVAC Desk");
    CRegUtil::writeString(CRegUtil::getAppRegPath(), "Language", "FRA");
    CRegUtil::writeString(CRegUtil::getAppRegPath(), "PrintLanguage", "DEU");
    CRegUtil::writeInt(AppSettings::SectionPath(), "useSIeinheiten", 0);
    CRegUtil::writeInt(CRegUtil::getOnlineModeRegPath(), "ONLINEMODE", 1);
    CRegUtil::setRegistryKey("", "");
    ASSERT_TRUE(CLocalizer::changeRegionTo("ITA", 0));
    // The unit group runs opposite to the SI flag: a stored 0 has to turn this FALSE into TRUE.
    CEinheiten::setEinheitsGruppe(FALSE);
    // The online switches start switched off, so the stored ONLINEMODE of 1 must have turned them
    // on.
    setEnableLocalizerOnlineUsage(false);
    setEnableCatalogManagerOnlineUsage(false);
    CMatManager::setEnableOnlineUsage(false);
    // Registered before the start so that the same call can be compared at both ends: choosing it
    // returns 1 while the program runs and 0 after the end.
    ASSERT_TRUE(CMatManager::RegisterCatalog("MAT_START", {CMatTable("Rohre")}));
    Run run;
    auto app = start(run, args({}));
    ASSERT_TRUE(app->InitInstance());
    EXPECT_TRUE(CMatManager::isOnlineUsageEnabled());
    ASSERT_EQ(CMatManager::setKatalogCurrent("MAT_START", true), 1);
    EXPECT_EQ(CLocalizer::GetMyRegionsToken(), CString("DEU")); // ITA is not the edition's
    EXPECT_EQ(CTranslationManager::GetInstance()->GetActualLanguage(), CString("DEU"));
    EXPECT_EQ(CTranslationManager::GetInstance()->GetActualPrintLanguage(), CString("ENG"));
    EXPECT_TRUE(CEinheiten::getEinheitsGruppe()); // the SI flag is off
    EXPECT_TRUE(isLocalizerOnlineUsageEnabled());
    EXPECT_TRUE(isCatalogManagerOnlineUsageEnabled());
    tvkLibraryFilesManager::getInstance()->reInit(); // as the online settings page does
    EXPECT_TRUE(tvkLibraryFilesManager::getInstance()->GetConnection().online);
    app->ExitInstance();
    EXPECT_FALSE(tvkLibraryFilesManager::getInstance()->GetConnection().online);
    EXPECT_TRUE(CMatManager::getKatalogCurrent().IsEmpty());
    EXPECT_EQ(CMatManager::setKatalogCurrent("MAT_START", true), 0) << "the catalogues are forgotten";
    // The fixture's reset() does not cover the language filter and the region, so they are undone
    // here for the tests that follow.
    CLangFilter::Reset();
    CLocalizer::Reset();
}

TEST_F(AppStartupTest, SwitchesAndAutoConnect)
{
    Run run;
    // Switches are accepted with a dash and with a slash. The slash one is the second intern
    // switch's default word, as nothing is stored. The digits after "AutoCAD_" become the version,
    // so "AutoCAD_24" leads to "connect 24".
    auto app = start(run, args({"-DEBUG", "/PAVOLDMESKUR", "/AutoConnectTo:AutoCAD_24"}));
    ASSERT_TRUE(app->InitInstance());
    EXPECT_EQ(kivgd()->bDebug, 1);
    EXPECT_TRUE(app->IsInternMode());
    EXPECT_TRUE(app->IsInternMode2());
    EXPECT_TRUE(has(run.events, "connect 24"));
    app->ExitInstance();
}

TEST_F(AppStartupTest, CrashRecoveryFileIsOpenedFirstAndTheRestoreTabShown)
{
    const CString recovery(root + "Gerettet.pro");
    writeFile("Gerettet.pro", "x");
    {
        // The previous run failed: the registry names the file and marks the crash.
        CRegUtil::setRegistryKey("Torvek", "HVAC Desk");
        CRegUtil::writeString(AppSettings::SectionPath(), "ExceptionBackup", recovery);
        CRegUtil::writeInt(AppSettings::SectionPath(), "lastException", 1);
        CRegUtil::setRegistryKey("", "");
    }
    Run first;
    // The command line names another project, yet the recovery file has to win.
    auto app = start(first, args({CString(root + "Anderes.pro").ToUtf8().c_str()}));
    ASSERT_TRUE(app->InitInstance());
    EXPECT_TRUE(has(first.events, "open " + recovery));
    EXPECT_TRUE(has(first.events, "restore tab"));
    // The marker stored as lastException by the previous run stays readable through the
    // application object.
    EXPECT_EQ(app->CrashMarker(), 1);
    app->ExitInstance();

    // The next start: nothing left to recover.
    reset();
    Run second;
    // The registry files are still those of the first start, so "new" shows that the recovery path
    // was taken out of them and is not offered again.
    auto again = start(second, args({}));
    ASSERT_TRUE(again->InitInstance());
    EXPECT_TRUE(has(second.events, "new"));
    EXPECT_TRUE(has(second.events, "first tab"));
    again->ExitInstance();
}

// The registry still names a recovery copy that was deleted since: the
// project of the command line opens, after a word about the missing copy.
TEST_F(AppStartupTest, AGoneRecoveryFileLeavesTheCommandLinesProjectToOpen)
{
    // This file is deliberately not written; only the registry names it, while Haus.pro exists.
    const CString recovery(root + "Gerettet.pro");
    const CString project(root + "Haus.pro");
    writeFile("Haus.pro", "x");
    CRegUtil::setRegistryKey("Torvek", "HVAC Desk");
    CRegUtil::writeString(AppSettings::SectionPath(), "ExceptionBackup", recovery);
    CRegUtil::setRegistryKey("", "");
    Run run;
    auto app = start(run, args({project.ToUtf8().c_str()}));
    ASSERT_TRUE(app->InitInstance());
    EXPECT_TRUE(has(run.events, "open " + project));
    EXPECT_FALSE(has(run.events, "new"));
    // One message only: the missing copy is reported, and the project from the command line opens
    // without a further word.
    ASSERT_EQ(run.windows.ui.messages.size(), 1u);
    EXPECT_EQ(run.windows.ui.messages[0].text, "Datei " + recovery + " ist nicht vorhanden.");
    app->ExitInstance();
}

TEST_F(AppStartupTest, MissingFileGivesItsMessageAndANewProject)
{
    Run run;
    const CString missing(root + "Fehlt.pro");
    auto app = start(run, args({missing.ToUtf8().c_str()}));
    // A missing file does not end the start: after the message an empty project takes its place.
    ASSERT_TRUE(app->InitInstance());
    ASSERT_EQ(run.windows.ui.messages.size(), 1u);
    EXPECT_EQ(run.windows.ui.messages[0].text, "Datei " + missing + " ist nicht vorhanden.");
    EXPECT_TRUE(has(run.events, "new"));
    app->ExitInstance();
}

} // namespace
