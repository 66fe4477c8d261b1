#include "app/ProjectBackup.h"

#include "platform/basekit/CFilePath.h"
#include "platform/basekit/SafeFileWriter.h"

#include <QFile>
#include <QFileInfo>

CString ProjectBackup::BackupPath(const CString& projectPath, int number, const CString& extension)
{
    const CFilePath path(projectPath);
    CString ext = extension;
    if (ext.Left(1) == ".") ext = ext.Mid(1);
    return path.GetDirPath() + path.GetShortFileName() + CString::Formatted(".%04d.", number) + ext;
}

int ProjectBackup::NextNumber(int last, int max)
{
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
    if (!backup.Open(backupPath, error)) return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0) return false; // the writer cancels itself when it goes
        if (n == 0) break;
        if (!backup.Write(buffer, n, error)) return false;
    }
    return backup.Commit(error);
}
