#pragma once
// Crash recovery. When the program fails, the project as it is in memory is
// written to a recovery file of the user's data folder, and the settings
// section records it ("ExceptionBackup"), the project's own file
// ("ExceptionBackupPath", empty for a project never saved) and the crash
// marker ("lastException"). At the next start the recovery file's content is
// opened as the project's own file, modified, so that saving writes the
// user's file; the project-restore tab is shown and the marker reset to 0.
// The project's own file is never touched here.

#include "platform/mfc/CString.h"

class CProjekt;

class CrashRecovery {
public:
    // "<user data folder>/hvacdesk/<edition>/Wiederherstellung/".
    static CString RecoveryFolder(const CString& editionName);
    // Writes the recovery file (named after `title`, else "Projekt") through a
    // temporary file and records it with `projectPath`, the project's own
    // file. Answers its path, empty when it could not be written (nothing is
    // recorded then; the marker is still set).
    static CString SaveRecoveryBackup(CProjekt& prj, const CString& title, const CString& editionName,
                                      const CString& projectPath);
    // The project's own file as the project core knows it: the folder and
    // name it was last read from or saved to; empty when never saved.
    static CString ProjectPathOf(const CProjekt& prj, const CString& extension = ".pro");
    // Sets the crash marker.
    static bool SetCrashMarker();
    // Reads the crash marker and resets it to 0; answers what it was.
    static int TakeCrashMarker();

    // From now on an unhandled exception saves the recovery file of the
    // current project and sets the marker before the program ends.
    static void InstallTerminateHandler(const CString& editionName);
};
