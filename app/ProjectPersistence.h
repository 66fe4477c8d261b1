#pragma once
// Everything the project document does with the project *file*, without
// windows: opening and saving through the project core, numbered backup
// copies, the lock file, the lock question before opening, and the autosave
// copy inside the project. CHvacdeskDoc binds this to the framework's
// document.
//
// What never happens here: a failed open or save touches neither the open
// project nor its lock file; a save that fails part-way leaves the previous
// project file as it was; a lock file that could not be written fails the
// save with a message but leaves the fully written project file in place;
// only a lock file written by this process is ever deleted.

#include "platform/mfc/CString.h"

#include <QDateTime>

#include <memory>

class CProjekt;
class CTranslationModule;
class SafeFileWriter;
class ShellUi;

class ProjectPersistence {
public:
    // Size and time stamp of the project file as last read or written, for
    // the watch that notices outside changes.
    struct FileStamp {
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const FileStamp&) const = default;
    };

    ProjectPersistence(ShellUi& ui, const CTranslationModule* translation, const CString& projectExtension = "pro");
    ~ProjectPersistence();

    // A writer of our own choice (tests make one fail part-way); null for the
    // ordinary one.
    void SetWriter(std::unique_ptr<SafeFileWriter> writer);

    // --- opening -------------------------------------------------------------------------
    // Before a project file is opened: when another process's lock file is
    // there, asks "Die Datei %s wird z.Z. durch: %s bearbeitet.\nSoll sie
    // trotzdem geöffnet werden?". False when the user answers No. This
    // process's own lock (a reload after an outside change) asks nothing.
    // Another user's lock file is not deleted: a successful read writes ours.
    bool ConfirmOpenDespiteLock(const CString& path);
    // Reads the project file into `prj`. On failure shows "Fehler beim Öffnen
    // des Dokuments." with the cause and leaves the open project and its
    // lock file as they were. On success the lock file is this process's.
    bool OpenProject(CProjekt& prj, const CString& path);
    // Reads a crash-recovery copy into `prj` as the project of `projectPath`
    // (empty: one never saved): the project core counts it as read from
    // there, and the lock is that file's. Failures as OpenProject.
    bool OpenRecoveredProject(CProjekt& prj, const CString& copy, const CString& projectPath);

    // --- saving ----------------------------------------------------------------------------
    // Backup copy when due, then the project through a temporary file, then
    // the lock file. False after a message when anything failed.
    bool SaveProject(CProjekt& prj, const CString& path);

    // --- new and closed projects ---------------------------------------------------------------
    // The lock this process owns goes; the path stays known.
    void ReleaseLock();
    bool IsLockOwned() const { return m_bLockOwned; }
    const CString& LockPath() const { return m_strLockPath; }
    bool OwnsLockOf(const CString& projectPath) const;

    // --- modifications and autosave -------------------------------------------------------------
    // The document's modified flag changes from `was` to `now`: clearing a
    // clear flag is no notice, every other change is one.
    void NoteModifiedFlag(bool was, bool now);
    int ChangesSinceAutoSave() const { return m_nChangesSinceAutoSave; }
    // Saves the autosave copy inside the project when there were changes
    // since the last one; true when it saved. The copy's entry is named
    // `pathName`.
    bool AutoSave(CProjekt& prj, const CString& pathName);
    // The project was reset or replaced: the next autosave makes a new entry.
    void ForgetAutoSaveEntry() { m_nAutoSavePin = 0; }

    const FileStamp& LastFileStamp() const { return m_fileStamp; }
    static FileStamp StampOf(const CString& path);

private:
    bool writeLock(const CString& projectPath, CString& error);
    CString translate(const CString& text) const;
    void report(const CString& headline, const CString& cause);

    ShellUi& m_ui;
    const CTranslationModule* m_translation;
    CString m_strExtension;
    std::unique_ptr<SafeFileWriter> m_writer;
    bool m_bLockOwned = false;
    // m_strLockPath is another instance's lock that this one opened despite.
    bool m_bForeignLock = false;
    CString m_strLockPath;
    int m_nChangesSinceAutoSave = 0;
    int m_nAutoSavePin = 0; // the autosave entry of this document, by pin
    FileStamp m_fileStamp;
};
