/*
 * Checks the project core's services: paths and version flags, the parts list, configuration
 * pages, stored device settings, table colours and the document binding. Much of this state is
 * reached through free or static functions and outlives a test, so the cases put roots, flags,
 * lists and settings back before they end. The two registry cases first point XDG_CONFIG_HOME at a
 * temporary directory, so that what they store stays apart from the user's own settings. They then
 * choose a registry key, write, change the values in memory and read again, so a value that comes
 * back must come from storage.
 */
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/CStListeManager.h"
#include "platform/projectcore/KivDeviceConfig.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/projectcore/KivTableColors.h"
#include "platform/basekit/CRegUtil.h"

#include <QTemporaryDir>

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(KivPaths, SupportFolderLiesBesideTheProgram)
{
    // An empty root makes the path functions fall back to the program's own directory, which the
    // test works out separately from /proc/self/exe.
    kivSetRootPath(CString());
    const CString root = kivGetRootPath();
    EXPECT_EQ(root, CString(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + "/"));
    EXPECT_EQ(kivGetSupportPath(), root + "data/");
    // This root has no trailing slash, yet the support path is /opt/hvacdesk/data/, so the missing
    // separator is supplied.
    kivSetRootPath("/opt/hvacdesk");
    EXPECT_EQ(kivGetSupportPath(), "/opt/hvacdesk/data/");
    kivSetRootPath(CString());
    EXPECT_EQ(kivGetRootPath(), root);
    EXPECT_EQ(kivGetUserStandardsPath().Right(1), "/");
}

TEST(KivPaths, VersionFlagsAnswerAnyBitOfEitherWord)
{
    kivSetAppVersionName("Prof");
    EXPECT_EQ(kivAppVersionName(), "Prof");
    // The second word 0x81 has the bits 128 and 1. A query matches if it shares a bit with the
    // word in the same position: (0, 1) and (0, 128) do, (1, 2) does not, because bit 1 is set
    // only in the second word. A query of (0, 0) matches nothing.
    kivSetVersionFlags(0x8000000, 0x81);
    EXPECT_TRUE(kivIsVersion(0x8000000, 0));
    EXPECT_TRUE(kivIsVersion(0, 1));
    EXPECT_TRUE(kivIsVersion(0, 128));
    EXPECT_FALSE(kivIsVersion(1, 2));
    EXPECT_FALSE(kivIsVersion(0, 0));
    kivSetVersionFlags(0, 0);
}

TEST(CStListeManager, PositionsGoToTheOpenSection)
{
    CStListeManager::RemoveAll();
    // A position without an open section is kept in an untitled one at index 0, which is why two
    // different titles give three sections below.
    CStListeManager::AddByStr(1.0, "ohne", "", "", "", ""); // before any section
    CStListeManager::BeginLosGewTitel("Los 1", "Heizung", "Rohre", 0, 0);
    CStListeManager::AddByStr(12.5, "Rohr", "Kupfer", "15x1", "15x1", "m", 0, nullptr);
    CStListeManager::BeginLosGewTitel("Los 1", "Heizung", "Armaturen");
    CStListeManager::AddByStr(3, "Ventil", "", "", "", "Stk");
    // The same three texts reopen the existing section, so "Bogen" becomes the second position of
    // sections[1] and no fourth section appears.
    CStListeManager::BeginLosGewTitel("Los 1", "Heizung", "Rohre"); // continues the first
    CStListeManager::AddByStr(2.0, "Bogen", "", "", "", "Stk");
    const auto& sections = CStListeManager::GetAbschnitte();
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_TRUE(sections[0].titel.IsEmpty());
    ASSERT_EQ(sections[1].positionen.size(), 2u);
    EXPECT_EQ(sections[1].positionen[0].menge, 12.5);
    EXPECT_EQ(sections[1].positionen[0].texte[3], "15x1");
    EXPECT_EQ(sections[1].positionen[1].texte[0], "Bogen");
    EXPECT_EQ(sections[2].positionen.size(), 1u);
    CStListeManager::RemoveAll();
    EXPECT_TRUE(CStListeManager::GetAbschnitte().empty());
}

TEST(CProjektKonfigPages, EachClassOnceTheProgramsOwnFirst)
{
    // The project's list hands back pointers to these records, so they must live longer than the
    // project.
    static const CRuntimeClass modulePage{"CModulPage", nullptr}, otherPage{"CAnderePage", nullptr},
        ownPage{"CConfigOnlineUpdate", nullptr};
    CProjekt prj;
    prj.AddKonfigPage(&modulePage);
    prj.AddKonfigPage(&otherPage);
    prj.AddKonfigPage(nullptr);
    // The flag puts this page ahead of the two added before it. The second turn adds nothing, just
    // as the null pointer and the repeated module page add nothing.
    for (int opened = 0; opened < 2; ++opened) prj.AddKonfigPage(&ownPage, true); // the sheet opened twice
    prj.AddKonfigPage(&modulePage);
    EXPECT_EQ(prj.GetKonfigPages(), (std::vector<const CRuntimeClass*>{&ownPage, &modulePage, &otherPage}));
}

TEST(KivDeviceConfig, TwoKeysAndNothingStoredKeepsTheCurrentDevice)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    ASSERT_TRUE(CRegUtil::setRegistryKey("Firma", "Ausgabe"));
    kivDeviceConfig() = KivDeviceConfig{};
    // A printer name that differs from the default shows whether the failed read below leaves the
    // current device alone.
    kivDeviceConfig().printerName = "Büro-Laser";
    EXPECT_FALSE(kivReadDeviceConfig(TRUE));
    EXPECT_EQ(kivDeviceConfig().printerName, CString("Büro-Laser"));

    KivDeviceConfig plotter{"Plotter", "A3", 1, 2, 0, 1};
    kivDeviceConfig() = plotter;
    ASSERT_TRUE(kivWriteDeviceConfig(TRUE));
    KivDeviceConfig office{"Büro-Laser", "A4", 0, 1, 1, 2};
    kivDeviceConfig() = office;
    ASSERT_TRUE(kivWriteDeviceConfig(FALSE));
    // TRUE and FALSE select two separate keys. Both devices are written before either is read, so
    // with a shared key the first read would return the office device instead of the plotter.
    EXPECT_NE(kivDeviceConfigKey(TRUE), kivDeviceConfigKey(FALSE));

    ASSERT_TRUE(kivReadDeviceConfig(TRUE));
    EXPECT_EQ(kivDeviceConfig(), plotter);
    ASSERT_TRUE(kivReadDeviceConfig(FALSE));
    EXPECT_EQ(kivDeviceConfig(), office);

    // Values out of range are bounded.
    ASSERT_TRUE(CRegUtil::writeInt(kivDeviceConfigKey(FALSE), "Kopien", -5));
    ASSERT_TRUE(CRegUtil::writeInt(kivDeviceConfigKey(FALSE), "Ausrichtung", 9));
    ASSERT_TRUE(kivReadDeviceConfig(FALSE));
    // Out-of-range numbers do not make the read fail: -5 copies become 1, and an orientation of 9
    // becomes 1.
    EXPECT_EQ(kivDeviceConfig().copies, 1);
    EXPECT_EQ(kivDeviceConfig().orientation, 1);
    kivDeviceConfig() = KivDeviceConfig{};
    CRegUtil::setRegistryKey("", "");
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(KivTableColors, StoredColoursComeBackAndUnreadableOnesAreTheDefaults)
{
    using namespace KivTableColors;
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    CRegUtil::setRegistryKey("", "");
    CString error;
    Load();
    EXPECT_EQ(Get(Header), Default(Header));
    EXPECT_FALSE(Store(error)) << "no registry";
    EXPECT_EQ(error, CString("Die Tabellenfarben konnten nicht gespeichert werden."));
    ASSERT_TRUE(CRegUtil::setRegistryKey("Firma", "Ausgabe"));
    Load();
    for (int r = 0; r < RoleCount; ++r) EXPECT_EQ(Get(Role(r)), Default(Role(r))) << r;
    // Set changes only the colours in memory, Store writes them to the registry, and Load replaces
    // those in memory with the stored ones. This is why the later RGB(1, 1, 1) is lost.
    Set(Input, RGB(250, 240, 200));
    // Black has the value 0 and must come back as a chosen colour, not be taken for a missing one.
    Set(Marked, RGB(0, 0, 0));
    ASSERT_TRUE(Store(error));
    EXPECT_EQ(CRegUtil::getString(RegistryKey(), "Eingabe"), CString("250,240,200"));
    Set(Input, RGB(1, 1, 1)); // not stored
    Load();
    EXPECT_EQ(Get(Input), RGB(250, 240, 200));
    EXPECT_EQ(Get(Marked), RGB(0, 0, 0));
    // Values anyone may have edited: anything but three parts of 0 to 255 is the default.
    for (const char* stored : {"256,0,0", "1,2", "a,b,c", "", "1,2,3,4", "-1,0,0"}) {
        // The strings break the rule in different ways: 256 is too high and -1 too low, "1,2" has
        // too few parts and "1,2,3,4" too many, and "a,b,c" has no numbers.
        ASSERT_TRUE(CRegUtil::writeString(RegistryKey(), "Kopfzeile", stored));
        Load();
        EXPECT_EQ(Get(Header), Default(Header)) << stored;
    }
    CRegUtil::setRegistryKey("", "");
    // The colours are shared by the whole program, so this last Load, without a registry key,
    // brings the defaults back for later tests.
    Load();
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(CProjektDocument, BindingAnswersThePreviousDocumentAndModifiedReachesIt)
{
    CProjekt prj;
    // These addresses point to no object. They serve only for comparison and must not be
    // dereferenced.
    auto* first = reinterpret_cast<CDocument*>(0x1000);
    auto* second = reinterpret_cast<CDocument*>(0x2000);
    // Each call answers the document bound before it. Null only asks, so it cannot be used to
    // remove a binding.
    EXPECT_EQ(prj.GetSetDocument(first), nullptr);
    EXPECT_EQ(prj.GetSetDocument(nullptr), first); // a query changes nothing
    EXPECT_EQ(prj.GetSetDocument(second), first);
    EXPECT_EQ(prj.GetSetDocument(nullptr), second);

    int notices = 0;
    prj.SetModifiedHandler([&] { ++notices; });
    // The function takes no project and reaches prj as the current one. Each call gives a notice,
    // even when the project is already modified.
    kivMarkModified();
    kivMarkModified();
    EXPECT_EQ(notices, 2);
    EXPECT_TRUE(prj.IsModified());
    prj.ResetData();
    EXPECT_FALSE(prj.IsModified());
}

} // namespace
