#pragma once
// What start-up does after the modules are loaded: a new empty project, or
// open a file. The file is the first argument of the command line without a
// switch prefix ('-', '/'); a crash-recovery file left by the previous run
// takes its place. A file that is not there gives the message "Datei %s ist
// nicht vorhanden."; a recovery file that is gone gives way to the command
// line's file, and when no file is left, to a new project.

#include "platform/mfc/CString.h"

#include <vector>

struct StartupCommand {
    enum class Kind { FileNew, FileOpen };

    Kind kind = Kind::FileNew;
    CString file;
    // The file is a crash-recovery copy of the project at `recoveredProject`
    // (empty for a project that was never saved).
    bool recovery = false;
    CString recoveredProject;

    // `arguments` holds the whole command line, the program first. A
    // relative file is taken from the folder the program was started in.
    static StartupCommand FromArguments(const std::vector<CString>& arguments);
    // The crash-recovery file, when there is one, is opened first (as the
    // project at `projectPath`); the file it displaces is kept in case the
    // recovery file is gone.
    void PreferRecoveryFile(const CString& recoveryFile, const CString& projectPath = CString());
    // Files to open that do not exist give way to the displaced one, the
    // last to a new project; the answer is the message to show (one line
    // per missing file), empty when all is well.
    CString CheckFileExists();

private:
    CString m_displacedFile;
};
