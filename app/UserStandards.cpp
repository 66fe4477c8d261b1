/*
 * Compares the user's standards with the shipped files of the same relative name and copies
 * shipped ones back. The relative name links the two folders: List produces it, HasShipped checks
 * it, and ListChanged and RestoreShipped join it to both roots.
 */
#include "app/UserStandards.h"

#include "platform/basekit/SafeFileWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace UserStandards {

namespace {
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

// A relative name that stays inside its folder.
bool inside(const QString& relative)
{
    // Cleaning first resolves inner steps up: "a/../b" becomes "b" and passes, while "a/../../b"
    // becomes "../b" and is refused. A name such as "..x" is an ordinary one and passes.
    const QString clean = QDir::cleanPath(relative);
    return !clean.isEmpty() && !QDir::isAbsolutePath(clean) && clean != u".." && !clean.startsWith(QStringLiteral("../"));
}
} // namespace

QStringList List(const CString& userFolder)
{
    const QDir root(userFolder.ToQString());
    QStringList files;
    QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files.append(root.relativeFilePath(it.next()));
    // The directory iterator promises no order, so the list is sorted to be the same on each call.
    files.sort();
    return files;
}

bool HasShipped(const CString& shippedFolder, const QString& relative)
{
    // The name is checked before it is joined to the folder, so one leading outside does not reach
    // the disk.
    return inside(relative) && QFileInfo(QDir(shippedFolder.ToQString()).filePath(relative)).isFile();
}

QStringList ListChanged(const CString& userFolder, const CString& shippedFolder)
{
    QStringList changed;
    const QDir user(userFolder.ToQString()), shipped(shippedFolder.ToQString());
    for (const QString& relative : List(userFolder)) {
        // Files the user added himself have no shipped counterpart and are left out.
        if (!HasShipped(shippedFolder, relative)) continue;
        QFile mine(user.filePath(relative)), theirs(shipped.filePath(relative));
        // Files too large to compare count as changed: restoring them is the user's choice.
        if (mine.size() != theirs.size() || mine.size() > MaxFileSize || !mine.open(QIODevice::ReadOnly) ||
            !theirs.open(QIODevice::ReadOnly) || mine.readAll() != theirs.readAll())
            changed.append(relative);
    }
    return changed;
}

bool RestoreShipped(const CString& shippedFolder, const CString& userFolder, const QString& relative, CString& error)
{
    if (!HasShipped(shippedFolder, relative)) {
        error = CString::Formatted("Zu %s gibt es keine mitgelieferte Datei.", CString(relative));
        return false;
    }
    QFile shipped(QDir(shippedFolder.ToQString()).filePath(relative));
    if (!shipped.open(QIODevice::ReadOnly) || shipped.size() > MaxFileSize) {
        error = CString::Formatted("Die mitgelieferte Datei %s kann nicht gelesen werden.", CString(relative));
        return false;
    }
    // The shipped content is read before the writer touches the target, so the refusals above
    // leave the user's file as it was.
    const QByteArray content = shipped.readAll();
    const QString target = QDir(userFolder.ToQString()).filePath(relative);
    SafeFileWriter writer;
    return writer.WriteFile(CString(target), content, error);
}

} // namespace UserStandards
