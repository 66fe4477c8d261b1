// The project file on disk: numbered backup copies, the lock file (create,
// detect, refuse, clean up), save and reopen, and saves that fail part-way
// or cannot write, which must leave the previous file as it was.
#include "app/ProjectBackup.h"
#include "app/ProjectLockFile.h"
#include "app/ProjectPersistence.h"
#include "platform/basekit/SafeFileWriter.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementTypes.h"

#include "PrintCString.h"
#include "RecordingUi.h"
#include "platform/mfc/tests/FullFilesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(ProjectBackup, NamesAndNumbers)
{
    EXPECT_EQ(ProjectBackup::BackupPath("/p/Haus.pro", 1, "pro"), "/p/Haus.0001.pro");
    EXPECT_EQ(ProjectBackup::BackupPath("/p/Haus.alt.pro", 12, ".pro"), "/p/Haus.alt.0012.pro");
    EXPECT_EQ(ProjectBackup::BackupPath("C:\\P\\Haus.PRO", 3, "pro"), "C:\\P\\Haus.0003.pro");
    const struct {
        int last, max, next;
    } cases[] = {{0, 3, 1}, {1, 3, 2}, {2, 3, 3}, {3, 3, 1}, {5, 3, 1}, {-2, 3, 1}, {1, 1, 1}};
    for (const auto& c : cases) EXPECT_EQ(ProjectBackup::NextNumber(c.last, c.max), c.next) << c.last << "/" << c.max;
}

TEST(ProjectLockFile, NameAndContent)
{
    EXPECT_EQ(ProjectLockFile::LockPathFor("C:\\P\\Haus.pro"), "C:\\P\\Haus.pr$");
    EXPECT_EQ(ProjectLockFile::LockPathFor(""), "");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString lock(dir.filePath("Haus.pr$"));
    ASSERT_TRUE(ProjectLockFile::Write(lock, "Jörg"));
    EXPECT_EQ(readAll(lock.ToQString()), QByteArray("\xFF\xFEJ\0\xF6\0r\0g\0\0\0", 12));
    CString user;
    ASSERT_TRUE(ProjectLockFile::ReadUser(lock, user));
    EXPECT_EQ(user, "Jörg"); // no characters after the name
    EXPECT_FALSE(ProjectLockFile::CurrentUserName().IsEmpty());
}

// On a full disk the lock is not written, and the caller hears why: no empty
// lock file is left that would read as held.
TEST(ProjectLockFile, AFullDiskWritesNoLockAndSaysSo)
{
    const fullfs::Outcome outcome = fullfs::Run([](const QString& folder) {
        const CString lock(folder + "/Haus.pr$");
        CString error;
        const bool written = ProjectLockFile::Write(lock, "Jörg", &error);
        return std::string(written ? "geschrieben" : "verweigert") + "|" +
               (QFileInfo::exists(lock.ToQString()) ? "da" : "fehlt") + "|" + error.ToUtf8();
    });
    if (!outcome.ran) GTEST_SKIP() << "no full filesystem here: " << outcome.skipReason;
    EXPECT_EQ(outcome.answer.substr(0, 16), "verweigert|fehlt") << outcome.answer;
    EXPECT_NE(outcome.answer.find("Die Sperrdatei "), std::string::npos) << outcome.answer;
    EXPECT_NE(outcome.answer.find("Haus.pr$ konnte nicht geschrieben werden.\n"), std::string::npos) << outcome.answer;
}

TEST(ProjectLockFile, ReadsAnsiAndBoundsWhatItReads)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString lock = dir.filePath("Haus.pr$");
    CString user;
    writeBytes(lock, QByteArray("Meier"));
    ASSERT_TRUE(ProjectLockFile::ReadUser(lock, user));
    EXPECT_EQ(user, "Meier");
    writeBytes(lock, QByteArray("M\xFC" "ller", 6)); // ANSI ü
    ASSERT_TRUE(ProjectLockFile::ReadUser(lock, user));
    EXPECT_EQ(user, "Müller");
    // No name left: no one readable.
    writeBytes(lock, QByteArray("\xFF\xFE", 2));
    EXPECT_FALSE(ProjectLockFile::ReadUser(lock, user));
    EXPECT_EQ(user, "");
    writeBytes(lock, QByteArray("\xFF\xFEX", 3)); // an odd byte at the end is dropped
    EXPECT_FALSE(ProjectLockFile::ReadUser(lock, user));
    EXPECT_EQ(user, "");
    writeBytes(lock, QByteArray(1 << 20, 'A')); // far too long for a name
    EXPECT_FALSE(ProjectLockFile::ReadUser(lock, user));
    EXPECT_EQ(user, "");
    EXPECT_FALSE(ProjectLockFile::ReadUser(CString(dir.filePath("fehlt.pr$")), user));
}

class ProjectFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = CString(dir.filePath("Haus.pro"));
        lock = CString(dir.filePath("Haus.pr$"));
    }
    // A project with one building, so files differ from an empty one.
    void addBuilding(CProjekt& prj, const char* name)
    {
        CProElement* building = prj.CreateProElement(PRO_GEBAEUDE);
        ASSERT_NE(building, nullptr);
        building->SetName(name);
        ASSERT_NE(prj.getGebaeudeRootItem()->AddChild(building), nullptr);
    }
    CString buildingName(const CProjekt& prj) const
    {
        CProElement* root = prj.getGebaeudeRootItem();
        return root && root->GetChildCount() ? root->GetChild(0)->GetName() : CString();
    }
    QString file(const char* name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    CString path, lock;
    RecordingUi ui;
};

TEST_F(ProjectFilesTest, SaveReopenCompare)
{
    CProjekt prj;
    addBuilding(prj, "Haus Nord");
    prj.getAllgProdaten()->m_strProjektNr = "P-17";
    ProjectPersistence files(ui, nullptr);
    ASSERT_TRUE(files.SaveProject(prj, path));
    const QByteArray saved = readAll(path.ToQString());

    CProjekt other; // not current: a second project to read into
    ProjectPersistence reader(ui, nullptr);
    ASSERT_TRUE(reader.OpenProject(other, path));
    EXPECT_EQ(buildingName(other), "Haus Nord");
    EXPECT_EQ(other.getAllgProdaten()->m_strProjektNr, "P-17");
    QByteArray again;
    ASSERT_TRUE(other.WriteToData(again));
    EXPECT_EQ(again, saved);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(reader.LastFileStamp(), ProjectPersistence::StampOf(path));
}

TEST_F(ProjectFilesTest, BackupsAreNumberedAndCycle)
{
    CProjekt prj;
    prj.getAllgProdaten()->setMaxAnzahlSicherungskopien(2);
    ProjectPersistence files(ui, nullptr);

    ASSERT_TRUE(files.SaveProject(prj, path)); // a new file: no backup
    EXPECT_FALSE(QFileInfo::exists(file("Haus.0001.pro")));
    EXPECT_EQ(prj.getAllgProdaten()->getNummerLetzterSicherungskopie(), 0);

    QByteArray previous = readAll(path.ToQString());
    for (int save = 1; save <= 3; ++save) {
        addBuilding(prj, "B");
        ASSERT_TRUE(files.SaveProject(prj, path));
        const int expected = save == 2 ? 2 : 1;
        EXPECT_EQ(prj.getAllgProdaten()->getNummerLetzterSicherungskopie(), expected);
        const QString backup = file(expected == 1 ? "Haus.0001.pro" : "Haus.0002.pro");
        EXPECT_EQ(readAll(backup), previous) << save;
        previous = readAll(path.ToQString());
    }
    EXPECT_FALSE(QFileInfo::exists(file("Haus.0003.pro")));

    // The number is project data: the reopened project goes on from it.
    CProjekt reopened;
    ProjectPersistence reader(ui, nullptr);
    ASSERT_TRUE(reader.OpenProject(reopened, path));
    EXPECT_EQ(reopened.getAllgProdaten()->getNummerLetzterSicherungskopie(), 1);
}

TEST_F(ProjectFilesTest, NoBackupOfAnEmptyFileOrWithoutBackupsOrOtherExtension)
{
    CProjekt prj;
    ProjectPersistence files(ui, nullptr);
    prj.getAllgProdaten()->setMaxAnzahlSicherungskopien(3);
    writeBytes(path.ToQString(), QByteArray());
    ASSERT_TRUE(files.SaveProject(prj, path));
    EXPECT_FALSE(QFileInfo::exists(file("Haus.0001.pro")));

    const CString other(file("Haus.txt"));
    writeBytes(other.ToQString(), "alt");
    ASSERT_TRUE(files.SaveProject(prj, other));
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.0001.*"}, QDir::Files).isEmpty());

    prj.getAllgProdaten()->setMaxAnzahlSicherungskopien(0);
    ASSERT_TRUE(files.SaveProject(prj, path));
    ASSERT_TRUE(files.SaveProject(prj, path));
    EXPECT_FALSE(QFileInfo::exists(file("Haus.0001.pro")));
}

TEST_F(ProjectFilesTest, LoweredBackupCountRestartsAtOneAndKeepsHigherCopies)
{
    CProjekt prj;
    CAllgProdaten* data = prj.getAllgProdaten();
    data->setMaxAnzahlSicherungskopien(2);
    data->setNummerLetzterSicherungskopie(5);
    writeBytes(file("Haus.0005.pro"), "fünf");
    writeBytes(path.ToQString(), "vorher");
    ProjectPersistence files(ui, nullptr);
    ASSERT_TRUE(files.SaveProject(prj, path));
    EXPECT_EQ(data->getNummerLetzterSicherungskopie(), 1);
    EXPECT_EQ(readAll(file("Haus.0001.pro")), "vorher");
    EXPECT_EQ(readAll(file("Haus.0005.pro")), "fünf");
}

TEST_F(ProjectFilesTest, LockFileLifecycle)
{
    CProjekt prj;
    ProjectPersistence files(ui, nullptr);
    ASSERT_TRUE(files.SaveProject(prj, path));
    ASSERT_TRUE(files.SaveProject(prj, path));
    // Two saves in a row: one lock file with the current user.
    EXPECT_EQ(QDir(dir.path()).entryList({"*$"}, QDir::Files), QStringList{"Haus.pr$"});
    CString user;
    ASSERT_TRUE(ProjectLockFile::ReadUser(lock, user));
    EXPECT_EQ(user, ProjectLockFile::CurrentUserName());
    EXPECT_TRUE(files.OwnsLockOf(path));

    // Opening another project: the old lock goes, the new one is written.
    const CString second(file("Zweit.pro"));
    ASSERT_TRUE(prj.WriteToFile(second));
    ASSERT_TRUE(files.OpenProject(prj, second));
    EXPECT_FALSE(QFileInfo::exists(lock.ToQString()));
    EXPECT_TRUE(QFileInfo::exists(file("Zweit.pr$")));

    // Closing (or a new project) deletes the lock this process owns.
    files.ReleaseLock();
    EXPECT_FALSE(QFileInfo::exists(file("Zweit.pr$")));
    EXPECT_FALSE(files.IsLockOwned());
    files.ReleaseLock(); // harmless twice
}

TEST_F(ProjectFilesTest, ForeignLockAsksAndRefusesOnNo)
{
    CProjekt prj;
    ASSERT_TRUE(prj.WriteToFile(path));
    ASSERT_TRUE(ProjectLockFile::Write(lock, "Kollegin"));
    ProjectPersistence files(ui, nullptr);

    ui.answers = {ShellUi::Answer::No};
    EXPECT_FALSE(files.ConfirmOpenDespiteLock(path));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], "Die Datei " + path + " wird z.Z. durch: Kollegin bearbeitet.\n"
                                                     "Soll sie trotzdem geöffnet werden?");
    CString user;
    ASSERT_TRUE(ProjectLockFile::ReadUser(lock, user));
    EXPECT_EQ(user, "Kollegin"); // refused: the lock stays as it was

    // Opened despite it: the lock stays the other instance's, also through a save.
    ui.answers = {ShellUi::Answer::Yes};
    EXPECT_TRUE(files.ConfirmOpenDespiteLock(path));
    ASSERT_TRUE(files.OpenProject(prj, path));
    ASSERT_TRUE(ProjectLockFile::ReadUser(lock, user));
    EXPECT_EQ(user, "Kollegin");
    EXPECT_FALSE(files.OwnsLockOf(path));
    ASSERT_TRUE(files.SaveProject(prj, path));
    ASSERT_TRUE(ProjectLockFile::ReadUser(lock, user));
    EXPECT_EQ(user, "Kollegin");

    // A reload after an outside change asks no more.
    EXPECT_TRUE(files.ConfirmOpenDespiteLock(path));
    EXPECT_EQ(ui.questions.size(), 2u);
    // Closing leaves the other instance's lock; the next open asks again.
    files.ReleaseLock();
    EXPECT_TRUE(QFileInfo::exists(lock.ToQString()));
    ui.answers = {ShellUi::Answer::No};
    EXPECT_FALSE(files.ConfirmOpenDespiteLock(path));
    EXPECT_EQ(ui.questions.size(), 3u);

    // Once the other instance has closed, the next save makes the lock ours.
    ASSERT_TRUE(ProjectLockFile::Remove(lock));
    ASSERT_TRUE(files.SaveProject(prj, path));
    EXPECT_TRUE(files.OwnsLockOf(path));
    ASSERT_TRUE(ProjectLockFile::ReadUser(lock, user));
    EXPECT_EQ(user, ProjectLockFile::CurrentUserName());
    // Without a lock file of another nothing is asked.
    files.ReleaseLock();
    EXPECT_FALSE(QFileInfo::exists(lock.ToQString()));
    EXPECT_TRUE(files.ConfirmOpenDespiteLock(path));
    EXPECT_EQ(ui.questions.size(), 3u);
}

// After a crash the recovered project takes over the crashed run's lock (the
// current user's) and removes it at its close; another user's lock stays theirs.
TEST_F(ProjectFilesTest, TheRecoveredProjectTakesOverTheCrashedRunsLock)
{
    CProjekt prj;
    const CString copy(file("Kopie.pro"));
    ASSERT_TRUE(prj.WriteToFile(copy));
    ASSERT_TRUE(prj.WriteToFile(path));
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own);
        const CString holder = own ? ProjectLockFile::CurrentUserName() : CString("Kollegin");
        ASSERT_TRUE(ProjectLockFile::Write(lock, holder));
        ProjectPersistence files(ui, nullptr);
        ASSERT_TRUE(files.OpenRecoveredProject(prj, copy, path));
        EXPECT_EQ(files.OwnsLockOf(path), own);
        files.ReleaseLock();
        EXPECT_EQ(QFileInfo::exists(lock.ToQString()), !own);
        ProjectLockFile::Remove(lock);
    }
}

// A lock whose content names nobody readable (binary garbage here) asks the
// same question about an unknown user instead of showing the bytes as a name.
TEST_F(ProjectFilesTest, GarbageLockAsksAboutAnUnknownUser)
{
    CProjekt prj;
    ASSERT_TRUE(prj.WriteToFile(path));
    writeBytes(lock.ToQString(), QByteArray("\x01\x02\x80\x81garbage\x7f", 12));
    ProjectPersistence files(ui, nullptr);

    ui.answers = {ShellUi::Answer::No};
    EXPECT_FALSE(files.ConfirmOpenDespiteLock(path));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], "Die Datei " + path + " wird z.Z. von einem unbekannten Benutzer bearbeitet.\n"
                                                     "Soll sie trotzdem geöffnet werden?");
    EXPECT_TRUE(QFileInfo::exists(lock.ToQString())); // refused: the lock stays
}

TEST_F(ProjectFilesTest, FailedOpenKeepsTheProjectAndItsLock)
{
    CProjekt prj;
    addBuilding(prj, "Offen");
    ProjectPersistence files(ui, nullptr);
    ASSERT_TRUE(files.SaveProject(prj, path));

    const QString damaged = file("Kaputt.pro");
    writeBytes(damaged, "HVACDESK-PROJEKT 1\n+Projekt\n  +E .Typ 1");
    const CString attempts[] = {CString(file("Fehlt.pro")), CString(damaged), CString(dir.path())};
    for (const CString& attempt : attempts) {
        ui.messages.clear();
        EXPECT_FALSE(files.OpenProject(prj, attempt)) << attempt;
        ASSERT_EQ(ui.messages.size(), 1u) << attempt;
        EXPECT_EQ(ui.messages[0].text.Left(33), "Fehler beim Öffnen des Dokuments.");
        EXPECT_EQ(buildingName(prj), "Offen");
        EXPECT_TRUE(QFileInfo::exists(lock.ToQString())) << attempt;
        EXPECT_TRUE(files.OwnsLockOf(path));
    }
}

// A writer that fails after the first chunk, like a disk that fills up.
class FullDiskWriter : public SafeFileWriter {
protected:
    qint64 WriteChunk(QIODevice& device, const char* data, qint64 size) override
    {
        if (m_chunks++ > 0) return -1;
        return SafeFileWriter::WriteChunk(device, data, size);
    }

private:
    int m_chunks = 0;
};

TEST_F(ProjectFilesTest, SaveFailingHalfWayLeavesThePreviousFile)
{
    CProjekt prj;
    prj.getAllgProdaten()->setMaxAnzahlSicherungskopien(3);
    ProjectPersistence files(ui, nullptr);
    ASSERT_TRUE(files.SaveProject(prj, path));
    const QByteArray before = readAll(path.ToQString());

    // Enough data for several chunks.
    for (int i = 0; i < 3000; ++i) addBuilding(prj, "Ein Gebäude mit einem langen Namen");
    files.SetWriter(std::make_unique<FullDiskWriter>());
    EXPECT_FALSE(files.SaveProject(prj, path));
    EXPECT_EQ(readAll(path.ToQString()), before);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.Left(37), "Fehler beim Speichern des Dokuments.\n");
    // The backup number of the failed save is not kept.
    EXPECT_EQ(prj.getAllgProdaten()->getNummerLetzterSicherungskopie(), 0);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"Haus.0001.pro", "Haus.pr$", "Haus.pro"}));
}

// A save killed before its rename leaves its temporary beside the target;
// every writer of project files removes it with its next save of that target.
TEST_F(ProjectFilesTest, EveryProjectWriterRemovesTheLeftoverOfAKilledSave)
{
    CProjekt prj;
    addBuilding(prj, "Haus Nord");
    ProjectPersistence files(ui, nullptr);
    ASSERT_TRUE(files.SaveProject(prj, path));
    const struct {
        const char* label;
        const char* target;
        std::function<bool()> save;
    } writers[] = {
        {"project save", "Haus.pro", [&] { return files.SaveProject(prj, path); }},
        {"backup copy", "Haus.0001.pro",
         [&] { return ProjectBackup::CopyToBackup(path, CString(file("Haus.0001.pro"))); }},
        {"project core", "Zweit.pro", [&] { return prj.WriteToFile(CString(file("Zweit.pro"))) != FALSE; }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.label);
        const QString leftover = file((QStringLiteral(".") + w.target + QStringLiteral(".tmp")).toUtf8());
        writeBytes(leftover, QByteArray(100000, 'x'));
        ASSERT_TRUE(w.save());
        EXPECT_FALSE(QFileInfo::exists(leftover));
        CProjekt reread;
        ASSERT_TRUE(reread.ReadFromFile(CString(file(w.target)), 0));
        EXPECT_EQ(buildingName(reread), "Haus Nord");
    }
    EXPECT_TRUE(QDir(dir.path()).entryList({".*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ProjectFilesTest, UnwritableFolderLeavesThePreviousFile)
{
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    CProjekt prj;
    ProjectPersistence files(ui, nullptr);
    ASSERT_TRUE(files.SaveProject(prj, path));
    const QByteArray before = readAll(path.ToQString());
    addBuilding(prj, "Neu");
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0555), 0);
    const bool saved = files.SaveProject(prj, path);
    chmod(dir.path().toLocal8Bit().constData(), 0755);
    EXPECT_FALSE(saved);
    EXPECT_EQ(readAll(path.ToQString()), before);
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(ProjectFilesTest, LockThatCannotBeWrittenFailsTheSaveButKeepsTheFile)
{
    CProjekt prj;
    addBuilding(prj, "Voll");
    ProjectPersistence files(ui, nullptr);
    // A folder in the lock file's place: the project can be written, its lock not.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Haus.pr$"));
    EXPECT_FALSE(files.SaveProject(prj, path));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_GE(ui.messages[0].text.Find(CString("Die Sperrdatei")), 0) << ui.messages[0].text;
    EXPECT_FALSE(files.IsLockOwned());
    CProjekt reread;
    ASSERT_TRUE(reread.ReadFromFile(path, 0)); // the written project is there, whole
    EXPECT_EQ(buildingName(reread), "Voll");
}

TEST_F(ProjectFilesTest, ModificationNotices)
{
    ProjectPersistence files(ui, nullptr);
    files.NoteModifiedFlag(false, false); // clearing a clear flag: nothing
    EXPECT_EQ(files.ChangesSinceAutoSave(), 0);
    files.NoteModifiedFlag(false, true);
    files.NoteModifiedFlag(true, true);
    files.NoteModifiedFlag(true, false); // a clear counts too
    EXPECT_EQ(files.ChangesSinceAutoSave(), 3);
}

} // namespace
