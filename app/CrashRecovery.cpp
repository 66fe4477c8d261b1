/*
 * Saves the open project when an unhandled exception ends the program, and leaves notes about it
 * in the registry for a later start. The terminate handler calls SaveRecoveryBackup, which sets
 * the marker, writes the file and then records both paths; TakeCrashMarker reads the marker and
 * clears it.
 */
#include "app/CrashRecovery.h"

#include "app/AppSettings.h"
#include "platform/basekit/CLogger.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/PathFunctions.h"
#include "platform/basekit/SafeFileWriter.h"
#include "platform/projectcore/CProjekt.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>
#include <exception>

namespace {
// Kept from installation on, because a terminate handler takes no arguments.
CString g_editionForTerminate;
std::terminate_handler g_previousTerminate = nullptr;

void onTerminate()
{
    static bool running = false;
    // If saving fails with another exception, the handler is entered again; the flag then skips
    // the saving and goes straight on to the end.
    if (!running) {
        running = true;
        if (CProjekt* prj = kivPrj())
            CrashRecovery::SaveRecoveryBackup(*prj, prj->GetTitle(), g_editionForTerminate,
                                              CrashRecovery::ProjectPathOf(*prj));
        else CrashRecovery::SetCrashMarker();
        CLogger::Write("Absturz", "Unbehandelte Ausnahme");
        CLogger::Stop();
    }
    if (g_previousTerminate) g_previousTerminate();
    // A terminate handler must not return, and the previous one may be missing.
    std::abort();
}
} // namespace

CString CrashRecovery::RecoveryFolder(const CString& editionName)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return CString(base + QStringLiteral("/hvacdesk/") + editionName.ToQString() + QStringLiteral("/Wiederherstellung/"));
}

bool CrashRecovery::SetCrashMarker()
{
    return CRegUtil::writeInt(AppSettings::SectionPath(), "lastException", 1) != FALSE;
}

// A second call gives 0, as the first one clears the marker.
int CrashRecovery::TakeCrashMarker()
{
    const CString section = AppSettings::SectionPath();
    const int marker = CRegUtil::getInt(section, "lastException", 0);
    // Reset only when set: a normal start leaves the registry file alone.
    if (marker != 0) CRegUtil::writeInt(section, "lastException", 0);
    return marker;
}

// No separator is added, so the working path has to end with one.
CString CrashRecovery::ProjectPathOf(const CProjekt& prj, const CString& extension)
{
    if (prj.getWorkingPath().IsEmpty() || prj.GetTitle().IsEmpty()) return CString();
    return prj.getWorkingPath() + prj.GetTitle() + extension;
}

CString CrashRecovery::SaveRecoveryBackup(CProjekt& prj, const CString& title, const CString& editionName,
                                          const CString& projectPath)
{
    // Set first, so that the crash is noted even when the backup fails.
    SetCrashMarker();
    if (!IsPlainFileName(editionName)) return CString();
    const CString folder = RecoveryFolder(editionName);
    if (!QDir().mkpath(folder.ToQString())) return CString();
    // A title unfit as a file name, such as one with a path in it, becomes "Projekt.pro".
    const CString path = folder + (IsPlainFileName(title) ? title : CString("Projekt")) + ".pro";

    QByteArray content;
    if (!prj.WriteToData(content)) return CString();
    SafeFileWriter file;
    CString error; // the program is failing: an empty answer is all it can use
    if (!file.WriteFile(path, content, error)) return CString();
    if (!CRegUtil::writeString(AppSettings::SectionPath(), "ExceptionBackupPath", projectPath)) return CString();
    // Written last, so it changes only after the file and the project path are stored.
    if (!CRegUtil::writeString(AppSettings::SectionPath(), "ExceptionBackup", path)) return CString();
    return path;
}

void CrashRecovery::InstallTerminateHandler(const CString& editionName)
{
    g_editionForTerminate = editionName;
    std::terminate_handler previous = std::set_terminate(onTerminate);
    // On a second installation set_terminate returns onTerminate itself; storing that would make
    // the handler call itself without end.
    if (previous != onTerminate) g_previousTerminate = previous;
}
