#pragma once
// The watch on the open project's folder: it notices when something writes
// there, so that between messages the program can compare the project
// file's modification time with the one it last opened or saved and offer
// to reload. The file itself is watched too, since rewriting a file in
// place does not change its folder; a file replaced by rename is taken in
// again when the watch is re-armed.

#include "platform/mfc/CString.h"

#include <QFileSystemWatcher>

#include <memory>

class ProjectFolderWatch {
public:
    // Replaces the previous watch by one on the folder of `projectPath`.
    void Watch(const CString& projectPath);
    void Close();
    bool IsActive() const { return !m_strProjectPath.IsEmpty(); }
    // Something changed since the watch was set or last re-armed.
    bool IsSignalled() const { return m_bSignalled; }
    void Rearm();

private:
    void addPaths();

    // Made at the first watch: it needs the running application's event loop.
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    CString m_strProjectPath;
    bool m_bSignalled = false;
};
