#include "app/ProjectPersistence.h"

#include "app/ProjectBackup.h"
#include "app/ProjectLockFile.h"
#include "app/ShellUi.h"
#include "platform/basekit/SafeFileWriter.h"
#include "platform/basekit/Translation.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementClasses.h"

#include <QFile>
#include <QFileInfo>

ProjectPersistence::ProjectPersistence(ShellUi& ui, const CTranslationModule* translation,
                                       const CString& projectExtension)
    : m_ui(ui), m_translation(translation), m_strExtension(projectExtension),
      m_writer(std::make_unique<SafeFileWriter>())
{
    if (m_strExtension.Left(1) == ".") m_strExtension = m_strExtension.Mid(1);
}

ProjectPersistence::~ProjectPersistence() = default;

void ProjectPersistence::SetWriter(std::unique_ptr<SafeFileWriter> writer)
{
    m_writer = writer ? std::move(writer) : std::make_unique<SafeFileWriter>();
}

CString ProjectPersistence::translate(const CString& text) const
{
    return m_translation ? m_translation->TranslateText(text) : text;
}

void ProjectPersistence::report(const CString& headline, const CString& cause)
{
    m_ui.ShowMessage(cause.IsEmpty() ? headline : headline + "\n" + cause, CString(), ShellUi::Icon::Error);
}

ProjectPersistence::FileStamp ProjectPersistence::StampOf(const CString& path)
{
    const QFileInfo info(path.ToQString());
    if (!info.isFile()) return {};
    return {info.size(), info.lastModified()};
}

bool ProjectPersistence::OwnsLockOf(const CString& projectPath) const
{
    return m_bLockOwned && !projectPath.IsEmpty() && m_strLockPath == ProjectLockFile::LockPathFor(projectPath);
}

bool ProjectPersistence::writeLock(const CString& projectPath, CString& error)
{
    const CString lock = ProjectLockFile::LockPathFor(projectPath);
    const bool ours = m_bLockOwned && m_strLockPath == lock;
    // The lock of the project this process had open before goes.
    if (m_bLockOwned && !ours) ProjectLockFile::Remove(m_strLockPath);
    m_bLockOwned = false;
    m_bForeignLock = false;
    m_strLockPath.Empty();
    // Another instance's lock (opened "trotzdem"): it stays as that instance
    // wrote it, and only that instance removes it.
    if (!ours && QFileInfo(lock.ToQString()).isFile()) {
        m_strLockPath = lock;
        m_bForeignLock = true;
        return true;
    }
    if (!ProjectLockFile::Write(lock, ProjectLockFile::CurrentUserName(), &error)) return false;
    m_strLockPath = lock;
    m_bLockOwned = true;
    return true;
}

void ProjectPersistence::ReleaseLock()
{
    if (m_bLockOwned) ProjectLockFile::Remove(m_strLockPath);
    m_bLockOwned = false;
    m_bForeignLock = false;
}

bool ProjectPersistence::ConfirmOpenDespiteLock(const CString& path)
{
    const CString lock = ProjectLockFile::LockPathFor(path);
    if (!ProjectLockFile::Exists(lock) || OwnsLockOf(path)) return true;
    // The other instance's lock this project was opened despite asks once.
    if (m_bForeignLock && m_strLockPath == lock) return true;
    // A lock file that names no readable user still means someone may be
    // working: the question then speaks of an unknown user.
    const CString question =
        ProjectLockFile::OpenDespiteLockQuestion(path, lock, [this](const CString& t) { return translate(t); });
    return m_ui.Ask(question, false, ShellUi::Icon::Question) == ShellUi::Answer::Yes;
}

bool ProjectPersistence::OpenRecoveredProject(CProjekt& prj, const CString& copy, const CString& projectPath)
{
    if (!OpenProject(prj, copy)) return false;
    // The copy's lock was only for the moment; the user's file is the one in use.
    ReleaseLock();
    m_strLockPath.Empty();
    if (projectPath.IsEmpty()) {
        prj.SetWorkingPath(CString());
        prj.SetTitle(CString());
        m_fileStamp = FileStamp();
        return true;
    }
    const QFileInfo own(projectPath.ToQString());
    prj.SetWorkingPath(CString(own.absolutePath() + u'/'));
    prj.SetTitle(CString(own.completeBaseName()));
    m_fileStamp = StampOf(projectPath);
    // A lock of the current user on the crashed project is the crashed run's own: it is taken over.
    const CString lock = ProjectLockFile::LockPathFor(projectPath);
    CString user;
    if (ProjectLockFile::ReadUser(lock, user) && user == ProjectLockFile::CurrentUserName()) ProjectLockFile::Remove(lock);
    CString error;
    if (!writeLock(projectPath, error)) report(error, CString()); // the project stays open
    return true;
}

bool ProjectPersistence::OpenProject(CProjekt& prj, const CString& path)
{
    const CString headline = translate("Fehler beim Öffnen des Dokuments.");
    if (path.IsEmpty()) {
        report(headline, translate("Es wurde kein Dateiname angegeben."));
        return false;
    }
    {
        QFile file(path.ToQString());
        if (!file.open(QIODevice::ReadOnly)) {
            report(headline, CString::Formatted("%s\n%s", path, CString(file.errorString())));
            return false;
        }
    }
    // The project core takes the file over only when it was read whole; a
    // refused file leaves the open project as it was, and so its lock.
    if (!prj.ReadFromFile(path, 0)) {
        report(headline, CString::Formatted("%s\n%s\n%s", path, translate("Ladefehler"), prj.GetLastFileError()));
        return false;
    }
    if (prj.isLoadingCancelled()) {
        prj.setIsLoadingCancelled(false);
        return false;
    }
    m_nChangesSinceAutoSave = 0;
    ForgetAutoSaveEntry(); // it went with the tree that was replaced
    m_fileStamp = StampOf(path);
    CString error;
    if (!writeLock(path, error)) report(error, CString()); // the project stays open
    return true;
}

bool ProjectPersistence::SaveProject(CProjekt& prj, const CString& path)
{
    const CString headline = translate("Fehler beim Speichern des Dokuments.");
    if (path.IsEmpty()) {
        report(headline, translate("Es wurde kein Dateiname angegeben."));
        return false;
    }
    CAllgProdaten* data = prj.getAllgProdaten();
    const int previousNumber = data ? data->getNummerLetzterSicherungskopie() : 0;
    if (data && ProjectBackup::IsDue(path, m_strExtension, data->getMaxAnzahlSicherungskopien())) {
        const int next = ProjectBackup::NextNumber(previousNumber, data->getMaxAnzahlSicherungskopien());
        // The file about to be written records the number of its newest backup.
        data->setNummerLetzterSicherungskopie(next);
        // A backup that cannot be written does not stop the save.
        ProjectBackup::CopyToBackup(path, ProjectBackup::BackupPath(path, next, m_strExtension));
    }

    QByteArray content;
    CString error;
    bool written = prj.WriteToData(content) != FALSE;
    if (!written) error = prj.GetLastFileError();
    if (written) written = m_writer->WriteFile(path, content, error);
    if (!written) {
        if (data) data->setNummerLetzterSicherungskopie(previousNumber);
        report(headline, error);
        return false;
    }
    prj.SetTitle(CString(QFileInfo(path.ToQString()).completeBaseName()));
    m_fileStamp = StampOf(path);

    // The project file is complete; a lock that cannot be written fails the
    // save so the user knows others are not warned, and the file stays.
    if (!writeLock(path, error)) {
        report(headline, error);
        return false;
    }
    return true;
}

void ProjectPersistence::NoteModifiedFlag(bool was, bool now)
{
    if (!was && !now) return;
    ++m_nChangesSinceAutoSave;
}

bool ProjectPersistence::AutoSave(CProjekt& prj, const CString& pathName)
{
    if (m_nChangesSinceAutoSave == 0) return false;
    CProElement* root = prj.getAutoSaveRootItem();
    if (!root) return false;
    // The entry is looked up by pin, never kept as a pointer: the project
    // core replaces the whole tree when a project is read or reset.
    auto* entry = dynamic_cast<CAutoSavePrj*>(prj.GetPinel(m_nAutoSavePin));
    if (entry && entry->GetParent() != root) entry = nullptr;
    if (!entry) {
        entry = dynamic_cast<CAutoSavePrj*>(prj.CreateProElement(PRO_AUTOSAVE));
        if (!entry) return false;
        entry->SetName(pathName);
        if (!root->AddChild(entry)) {
            delete entry;
            return false;
        }
        for (int i = 0; i < root->GetChildCount(); ++i)
            root->GetChild(i)->SetIntProp(CAutoSavePrj::PropNummer, i + 1);
        m_nAutoSavePin = entry->GetPin();
    }
    if (!entry->Save()) return false;
    m_nChangesSinceAutoSave = 0;
    return true;
}
