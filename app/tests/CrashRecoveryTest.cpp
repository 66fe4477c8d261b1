// Crash recovery: the recovery file written when the program fails, the
// settings that name it, and the crash marker that the next start resets.
#include "app/AppSettings.h"
#include "app/CrashRecovery.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"

#include "PrintCString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

namespace {

// Writes recovery files into a temporary home and reads them back the way the next start would.
// Saving leaves three things: the project file under the data folder, two settings that name it
// and its original path, and a crash marker. Reading the settings and taking the marker both use
// them up, so the order of the reads matters. Both XDG variables must be set before the first
// access, otherwise the files would land in the user's real folders.
class CrashRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        ASSERT_TRUE(CRegUtil::setRegistryKey("Torvek", "HVAC Desk"));
    }
    void TearDown() override
    {
        CRegUtil::setRegistryKey("", "");
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
    }
    QTemporaryDir home;
};

TEST_F(CrashRecoveryTest, RecoveryFileIsOpenedAtTheNextStartAndOfferedOnce)
{
    CProjekt prj;
    CProElement* building = prj.CreateProElement(PRO_GEBAEUDE);
    building->SetName("Ungesichert");
    prj.getGebaeudeRootItem()->AddChild(building);

    const CString own = CString(home.path()) + "/Projekte/Haus.pro";
    const CString saved = CrashRecovery::SaveRecoveryBackup(prj, "Haus", "HVAC Desk", own);
    ASSERT_FALSE(saved.IsEmpty());
    // The path is built from the data folder, the program's folder, the edition name and the
    // project title.
    EXPECT_EQ(saved, CString(home.path()) + "/data/hvacdesk/HVAC Desk/Wiederherstellung/Haus.pro");

    // The next start: the settings name the file, which holds the project.
    CProjekt next;
    AppSettings settings;
    // This read hands over the backup entries and clears them, which the second read below relies
    // on.
    ASSERT_TRUE(settings.ReadSettings(next, {}));
    EXPECT_EQ(settings.m_strExceptionBackup, saved);
    EXPECT_EQ(settings.m_strExceptionBackupPath, own);
    CProjekt reread;
    ASSERT_TRUE(reread.ReadFromFile(settings.m_strExceptionBackup, 0));
    EXPECT_EQ(reread.getGebaeudeRootItem()->GetChild(0)->GetName(), "Ungesichert");
    // Taking the marker resets it: the first call gives 1, the second 0.
    EXPECT_EQ(CrashRecovery::TakeCrashMarker(), 1);
    EXPECT_EQ(CrashRecovery::TakeCrashMarker(), 0);

    AppSettings later;
    later.ReadSettings(next, {});
    EXPECT_EQ(later.m_strExceptionBackup, "");
    EXPECT_EQ(later.m_strExceptionBackupPath, "");
}

TEST_F(CrashRecoveryTest, LeftoverOfAKilledRecoverySaveGoesWithTheNext)
{
    const QString folder = home.path() + "/data/hvacdesk/HVAC Desk/Wiederherstellung";
    ASSERT_TRUE(QDir().mkpath(folder));
    // The temporary name is the target's name with a leading dot and ".tmp" added.
    QFile leftover(folder + "/.Haus.pro.tmp");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write(QByteArray(5000, 'x'));
    leftover.close();
    CProjekt prj;
    const CString saved = CrashRecovery::SaveRecoveryBackup(prj, "Haus", "HVAC Desk", CString());
    ASSERT_FALSE(saved.IsEmpty());
    // Files with a leading dot are listed only with QDir::Hidden; without it the leftover would go
    // unnoticed.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Haus.pro"});
    CProjekt reread;
    EXPECT_TRUE(reread.ReadFromFile(saved, 0));
}

TEST_F(CrashRecoveryTest, NamesThatWouldLeaveTheFolderAreNotUsed)
{
    CProjekt prj;
    // An unusable title is replaced by "Projekt", so the work is still saved.
    const CString saved = CrashRecovery::SaveRecoveryBackup(prj, "../../außen", "HVAC Desk", CString());
    EXPECT_EQ(QFileInfo(saved.ToQString()).fileName(), "Projekt.pro");
    // An unusable edition name has no substitute: nothing is saved and the path is empty.
    EXPECT_TRUE(CrashRecovery::SaveRecoveryBackup(prj, "x", "../Edition", CString()).IsEmpty());
    EXPECT_EQ(CrashRecovery::TakeCrashMarker(), 1); // the failure itself is still marked
}

TEST_F(CrashRecoveryTest, UnhandledExceptionSavesTheRecoveryFile)
{
    // The statement runs in a child process, because the handler ends the program. Throwing
    // through a noexcept function calls std::terminate directly. What the parent checks afterwards
    // can come only from disk.
    EXPECT_EXIT(
        {
            CProjekt prj;
            prj.SetTitle("Absturz");
            CrashRecovery::InstallTerminateHandler("HVAC Desk");
            // An exception that no handler catches ends the program.
            void (*thrower)() = [] { throw std::runtime_error("Fehler"); };
            [thrower]() noexcept { thrower(); }();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    // The file carries the project's title, although the handler was given just the edition name.
    const QString file = home.path() + "/data/hvacdesk/HVAC Desk/Wiederherstellung/Absturz.pro";
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(CRegUtil::getString(AppSettings::SectionPath(), "ExceptionBackup"), CString(file));
    EXPECT_EQ(CrashRecovery::TakeCrashMarker(), 1);
}

} // namespace
