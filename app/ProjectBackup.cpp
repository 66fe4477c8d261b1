/*
 * Names, writes and lists the numbered backups of a project file. For a save, IsDue decides,
 * NextNumber picks the number, BackupPath turns it into a path and CopyToBackup fills it.
 * RestorePoints goes the other way and finds existing backups by trying each number's path, so
 * both ways depend on BackupPath.
 */
#include "app/ProjectBackup.h"

#include "platform/basekit/CFilePath.h"
#include "app/CrashRecovery.h"
#include "platform/basekit/SafeFileWriter.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementClasses.h"

#include <QDateTime>

#include <QFile>
#include <QFileInfo>

#include <algorithm>

CString ProjectBackup::BackupPath(const CString& projectPath, int number, const CString& extension)
{
    const CFilePath path(projectPath);
    CString ext = extension;
    // Both "pro" and ".pro" are accepted; without this, ".pro" would give Haus.0001..pro.
    if (ext.Left(1) == ".") ext = ext.Mid(1);
    return path.GetDirPath() + path.GetShortFileName() + CString::Formatted(".%04d.", number) + ext;
}

int ProjectBackup::NextNumber(int last, int max)
{
    // With max 3, 2 gives 3 and 3 gives 1. A last number above a maximum that was lowered since
    // also starts again at 1.
    return (last > 0 && last < max) ? last + 1 : 1;
}

bool ProjectBackup::IsDue(const CString& projectPath, const CString& extension, int maxCount)
{
    if (maxCount <= 0 || !CFilePath(projectPath).IsFileExt(extension)) return false;
    const QFileInfo info(projectPath.ToQString());
    return info.isFile() && info.size() > 0;
}

bool ProjectBackup::CopyToBackup(const CString& projectPath, const CString& backupPath)
{
    QFile source(projectPath.ToQString());
    if (!source.open(QIODevice::ReadOnly)) return false;
    SafeFileWriter backup;
    CString error; // a backup that fails does not stop the save: the answer is false
    // The source is opened before the writer, so an unreadable project file ends the copy before
    // the backup is touched.
    if (!backup.Open(backupPath, error)) return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0) return false; // the writer cancels itself when it goes
        if (n == 0) break;
        if (!backup.Write(buffer, n, error)) return false;
    }
    // Only the commit puts the new copy in place; each earlier return leaves it uncommitted.
    return backup.Commit(error);
}

std::vector<CString> ProjectBackup::RestorePoints(const CString& projectPath, const CString& extension, int maxCount)
{
    std::vector<CString> points;
    if (projectPath.IsEmpty()) return points;
    points.push_back(projectPath);
    std::vector<std::pair<QDateTime, CString>> backups;
    for (int n = 1; n <= maxCount; ++n) {
        const CString backup = BackupPath(projectPath, n, extension);
        const QFileInfo info(backup.ToQString());
        if (info.isFile()) backups.emplace_back(info.lastModified(), backup);
    }
    // Sorted by modification time because the numbers cycle: after a wrap, 1 can be newer than 3.
    // Backups of equal time keep their number order.
    std::stable_sort(backups.begin(), backups.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& b : backups) points.push_back(b.second);
    return points;
}

int ProjectBackup::RebuildRestoreList(CProjekt& prj, const CString& extension)
{
    const CProElement* root = prj.getAutoSaveRootItem();
    if (!root || root->GetChildCount() > 0) return 0;
    const CAllgProdaten* data = prj.getAllgProdaten();
    // Without project data the count is 0, and the list holds at most the project file itself.
    const int maxCount = data ? data->getMaxAnzahlSicherungskopien() : 0;
    return CAutoSavePrj::rebuildChilds(prj, RestorePoints(CrashRecovery::ProjectPathOf(prj, extension), extension, maxCount));
}
