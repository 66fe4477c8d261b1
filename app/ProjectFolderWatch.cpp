/*
 * Watches a project file and its folder and keeps one flag that says something changed. Watch sets
 * the paths, the watcher's signals raise the flag, and Rearm clears it and adds the paths again.
 * An empty project path means the watch is closed.
 */
#include "app/ProjectFolderWatch.h"

#include "platform/basekit/CFilePath.h"

#include <QFileInfo>

void ProjectFolderWatch::Watch(const CString& projectPath)
{
    Close();
    if (!m_watcher) {
        m_watcher = std::make_unique<QFileSystemWatcher>();
        // Asking IsActive() keeps a notice that arrives after Close from raising the flag.
        QObject::connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, [this] { m_bSignalled = IsActive(); });
        QObject::connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, [this] { m_bSignalled = IsActive(); });
    }
    m_strProjectPath = projectPath;
    addPaths();
}

void ProjectFolderWatch::Close()
{
    // removePaths warns about an empty list, so it is called only when something is watched.
    if (m_watcher)
        if (const QStringList watched = m_watcher->files() + m_watcher->directories(); !watched.isEmpty())
            m_watcher->removePaths(watched);
    m_strProjectPath.Empty();
    m_bSignalled = false;
}

void ProjectFolderWatch::Rearm()
{
    m_bSignalled = false;
    addPaths();
}

void ProjectFolderWatch::addPaths()
{
    // The path is set only after the watcher was made, so this check also covers a Rearm before
    // the first Watch.
    if (!IsActive()) return;
    const QString folder = CFilePath(m_strProjectPath).GetDirPath().ToQString();
    const QString file = m_strProjectPath.ToQString();
    if (QFileInfo(folder).isDir() && !m_watcher->directories().contains(folder)) m_watcher->addPath(folder);
    // A file replaced by rename may still be listed while its old inode is
    // watched: the file is always watched anew.
    if (m_watcher->files().contains(file)) m_watcher->removePath(file);
    if (QFileInfo(file).isFile()) m_watcher->addPath(file);
}
