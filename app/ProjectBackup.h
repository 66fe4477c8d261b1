#pragma once
// Numbered backup copies beside a project file: Haus.pro keeps Haus.0001.pro,
// Haus.0002.pro, ... up to the number the project asks for; the numbers
// cycle 1, 2, ... max, 1, 2, ... and the copy of the chosen number is
// replaced. The copy is written through a temporary file before the project
// file is replaced, so the project file stays in place until its new
// content is complete.

#include "platform/mfc/CString.h"

#include <vector>

class CProjekt;

class ProjectBackup {
public:
    // The backup of `projectPath` with that number: the path without its
    // extension, a dot, four digits, a dot and `extension` ("pro").
    static CString BackupPath(const CString& projectPath, int number, const CString& extension);
    // 1, except last + 1 when 0 < last < max.
    static int NextNumber(int last, int max);
    // Whether a save of `projectPath` makes a backup first: it has the
    // project extension, exists, is not empty and backups are asked for.
    static bool IsDue(const CString& projectPath, const CString& extension, int maxCount);
    // Copies the project file to `backupPath`, replacing an older copy.
    static bool CopyToBackup(const CString& projectPath, const CString& backupPath);
    // The places a project can be restored from: its file, then its
    // existing backups 1 to `maxCount`, the newest first.
    static std::vector<CString> RestorePoints(const CString& projectPath, const CString& extension, int maxCount);
    // The project-restore list: when the project holds no autosave entry,
    // its restore points become its entries. Answers the entries added.
    static int RebuildRestoreList(CProjekt& prj, const CString& extension = ".pro");
};
