/*
 * Checks a program's path and starts it detached, or hands it to the launcher that was set.
 */
#include "app/ProgramStarter.h"

#include <QFileInfo>
#include <QProcess>

namespace {
ProgramStarter::Launcher& launcher()
{
    static ProgramStarter::Launcher l;
    return l;
}
} // namespace

bool ProgramStarter::CanStart(const CString& path)
{
    const QFileInfo info(path.ToQString());
    return !path.IsEmpty() && info.isAbsolute() && info.isFile() && info.isExecutable();
}

bool ProgramStarter::Start(const CString& path, const QStringList& arguments)
{
    if (!CanStart(path)) return false;
    // The path check comes first, so a launcher set by a test is reached only with a real
    // executable file.
    if (launcher()) return launcher()(path.ToQString(), arguments);
    return QProcess::startDetached(path.ToQString(), arguments);
}

void ProgramStarter::SetLauncher(Launcher l) { launcher() = std::move(l); }
