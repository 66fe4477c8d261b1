#include "platform/basekit/SafeFileWriter.h"

#include "platform/mfc/CFileException.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const CString& path) { return QFile::encodeName(path.ToQString()); }

// The German text for a system error on `path`.
CString causeOf(int err, const CString& path)
{
    return CFileException(CFileException::ErrnoToException(err), err, path).GetErrorMessage();
}

// Whether the open file `fd` is the one `path` names now.
bool names(int fd, const QByteArray& path)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// Locks an open file for this save. A file system without locks (some
// network mounts answer ENOLCK) must not stop every save: there the last
// save wins. False only when another save holds the lock.
bool lockForThisSave(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK; }

// Creates the temporary and locks it. A leftover found in its place is
// removed first when it is no longer locked, that is when the save that
// wrote it has ended (killed); a locked one sets `busy`. -1 with errno set
// when the temporary cannot be made.
int claimTemporary(const QByteArray& temp, bool& busy)
{
    busy = false;
    // Each round either makes the file or removes one leftover; more rounds
    // than that mean other saves keep racing for it.
    for (int round = 0; round < 8; ++round) {
        const int fd = ::open(temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            const bool locked = lockForThisSave(fd);
            if (locked && names(fd, temp)) return fd;
            // Another save took the new file for a leftover before it was
            // locked: it is that save's turn.
            ::close(fd);
            if (!locked) {
                busy = true;
                return -1;
            }
            continue;
        }
        if (errno != EEXIST) return -1;

        const int leftover = ::open(temp.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (leftover < 0) {
            if (errno == ENOENT) continue; // gone meanwhile
            return -1;
        }
        if (!lockForThisSave(leftover)) {
            ::close(leftover);
            busy = true;
            return -1;
        }
        const bool removed = !names(leftover, temp) || ::unlink(temp.constData()) == 0;
        const int err = errno;
        ::close(leftover);
        if (!removed) {
            errno = err;
            return -1;
        }
    }
    busy = true;
    return -1;
}

// A rename is on disk only once its folder is. A folder that cannot be
// flushed (some network file systems refuse) still holds the whole new
// file, so that is no failure of the save.
void syncFolderOf(const CString& path)
{
    const int fd = ::open(native(CString(QFileInfo(path.ToQString()).absolutePath())).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

SafeFileWriter::SafeFileWriter() = default;

SafeFileWriter::~SafeFileWriter() { Cancel(); }

CString SafeFileWriter::TemporaryPathFor(const CString& path)
{
    const QFileInfo info(path.ToQString());
    return CString(info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".tmp"));
}

qint64 SafeFileWriter::WriteChunk(QIODevice& device, const char* data, qint64 size)
{
    return device.write(data, size);
}

bool SafeFileWriter::WriteFile(const CString& path, const QByteArray& content, CString& error)
{
    return Open(path, error) && Write(content.constData(), content.size(), error) && Commit(error);
}

bool SafeFileWriter::Open(const CString& path, CString& error)
{
    Cancel();
    if (path.IsEmpty()) {
        error = "Es wurde kein Dateiname angegeben.";
        return false;
    }
    QFileInfo info(path.ToQString());
    // A link stays a link: the file it points to is replaced.
    if (info.isSymLink()) info = QFileInfo(info.exists() ? info.canonicalFilePath() : info.symLinkTarget());
    if (info.isDir()) {
        error = CString::Formatted("Die Datei %s kann nicht geschrieben werden.\nAn ihrer Stelle steht ein Ordner.",
                                   path);
        return false;
    }
    const CString target(info.filePath());
    const CString temporary = TemporaryPathFor(target);
    bool busy = false;
    const int fd = claimTemporary(native(temporary), busy);
    if (fd < 0) {
        const int err = errno;
        if (busy)
            error = CString::Formatted("Die Datei %s wird gerade von einem anderen Vorgang gespeichert.\n"
                                       "Bitte speichern Sie später noch einmal.",
                                       path);
        else if (err == ENOENT)
            error = CString::Formatted("Die Datei %s kann nicht geschrieben werden.\nDer Ordner %s existiert nicht.",
                                       path, CString(info.absolutePath()));
        else
            error = CString::Formatted("Die Datei %s kann nicht geschrieben werden.\n%s", path, causeOf(err, temporary));
        return false;
    }
    // The new file keeps the old one's permissions, as an edit in place would.
    struct stat old {};
    if (m_mode >= 0) ::fchmod(fd, static_cast<mode_t>(m_mode));
    else if (::stat(native(target).constData(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);

    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        error = CString::Formatted("Die Datei %s kann nicht geschrieben werden.\n%s", path,
                                   CString(file->errorString()));
        ::unlink(native(temporary).constData());
        ::close(fd);
        return false;
    }
    m_file = std::move(file);
    m_target = target;
    m_temporary = temporary;
    return true;
}

bool SafeFileWriter::Write(const char* data, qint64 size, CString& error)
{
    if (!m_file) {
        error = "Es ist keine Datei zum Schreiben geöffnet.";
        return false;
    }
    for (qint64 done = 0; done < size;) {
        const qint64 n = std::min(ChunkSize, size - done);
        errno = 0;
        const qint64 written = WriteChunk(*m_file, data + done, n);
        if (written <= 0) {
            const int err = errno;
            const CString cause = err != 0                                ? causeOf(err, m_target)
                                  : m_file->error() != QFileDevice::NoError ? CString(m_file->errorString())
                                                                            : CString("Der Datenträger ist voll.");
            error = CString::Formatted("Die Datei %s konnte nicht vollständig geschrieben werden.\n%s", m_target,
                                       cause);
            Cancel();
            return false;
        }
        done += written;
    }
    return true;
}

bool SafeFileWriter::Commit(CString& error)
{
    if (!m_file) {
        error = "Es ist keine Datei zum Schreiben geöffnet.";
        return false;
    }
    const auto fail = [&](const CString& cause) {
        error = CString::Formatted("Die Datei %s konnte nicht gespeichert werden.\n%s", m_target, cause);
        Cancel();
        return false;
    };
    if (::fsync(m_file->handle()) != 0) return fail(causeOf(errno, m_target));
    // Someone removed the temporary under the lock and another file took its
    // name: that one is not ours to put in place.
    if (!stillOurs())
        return fail(CString::Formatted("Die Zwischendatei %s wurde während des Speicherns ersetzt.", m_temporary));
    if (::rename(native(m_temporary).constData(), native(m_target).constData()) != 0)
        return fail(causeOf(errno, m_target));
    syncFolderOf(m_target);
    m_file.reset(); // closes it and so drops the lock
    return true;
}

void SafeFileWriter::Cancel()
{
    if (!m_file) return;
    // Removed while still locked, so no other save can have claimed it.
    if (stillOurs()) ::unlink(native(m_temporary).constData());
    m_file.reset();
}

bool SafeFileWriter::stillOurs() const { return m_file && names(m_file->handle(), native(m_temporary)); }
