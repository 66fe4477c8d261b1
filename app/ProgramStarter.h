#pragma once
// Starting outside programs (project management, remote support, online
// update, the address manager): only a file given by an existing absolute
// path is started, with its arguments as a list, never through a shell and
// never by looking a bare name up on the search path.

#include "platform/mfc/CString.h"

#include <QStringList>

#include <functional>

class ProgramStarter {
public:
    // program, arguments -> started; a test sets its own.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

    static bool CanStart(const CString& path);
    // FALSE when the path is not an existing absolute file or the start failed.
    static bool Start(const CString& path, const QStringList& arguments);
    static void SetLauncher(Launcher launcher);
};
