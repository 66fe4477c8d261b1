#pragma once
// What start-up does after the modules are loaded: a new empty project, or
// open a file. The file is the first argument of the command line without a
// switch prefix ('-', '/'); a crash-recovery file left by the previous run
// takes its place. A file that is not there gives the message "Datei %s ist
// nicht vorhanden." and a new project.

#include "platform/mfc/CString.h"

#include <vector>

struct StartupCommand {
    enum class Kind { FileNew, FileOpen };

    Kind kind = Kind::FileNew;
    CString file;

    // `arguments` holds the whole command line, the program first. A
    // relative file is taken from the folder the program was started in.
    static StartupCommand FromArguments(const std::vector<CString>& arguments);
    // The crash-recovery file, when there is one, is opened first.
    void PreferRecoveryFile(const CString& recoveryFile);
    // A file to open that does not exist turns into a new project; the
    // answer is the message to show, empty when all is well.
    CString CheckFileExists();
};
