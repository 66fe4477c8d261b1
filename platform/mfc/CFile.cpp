/*
 * Opens, reads, writes and manages files through a QFile laid over a descriptor from open(2), and
 * turns failures into CFileException. Open must succeed before data can move: reading, writing,
 * seeking and length calls pass requireOpen first, while Flush, Close and Abort accept a closed
 * file. Calls into Qt that may fail in the system clear errno beforehand, so that fail can build
 * the exception from it. m_strFileName names the file in those exceptions and is emptied on
 * closing. Remove, Rename and the static GetStatus work on paths alone.
 */
#include "platform/mfc/CFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray nativePath(const CString& fileName) { return QFile::encodeName(fileName.ToQString()); }

// Windows tells a missing folder (badPath) from a missing file; errno does not.
int causeForOpenError(int err, const CString& fileName)
{
    if (err == ENOENT) {
        // With no folder "a", opening "a/b.txt" gives badPath; with the folder there but no file,
        // fileNotFound.
        const QFileInfo info(fileName.ToQString());
        if (!info.absoluteDir().exists()) return CFileException::badPath;
    }
    return CFileException::ErrnoToException(err);
}

int accessFlags(UINT openFlags)
{
    // modeRead is 0 and cannot be tested, so it is what remains. With both write bits set,
    // modeReadWrite wins.
    if (openFlags & CFile::modeReadWrite) return O_RDWR;
    if (openFlags & CFile::modeWrite) return O_WRONLY;
    return O_RDONLY;
}

} // namespace

CFile::CFile(const CString& fileName, UINT openFlags)
{
    CFileException error;
    if (!Open(fileName, openFlags, &error)) throw error;
}

CFile::~CFile()
{
    // Abort rather than Close, because Close may throw and a destructor must not.
    Abort();
}

BOOL CFile::Open(const CString& fileName, UINT openFlags, CFileException* pError)
{
    const auto refuse = [&](int cause, int err) {
        if (pError) *pError = CFileException(cause, err, fileName);
        return FALSE;
    };
    // An object that is already open keeps its current file; the refusal touches nothing.
    if (m_file.isOpen()) return refuse(CFileException::genericException, -1);
    if (fileName.IsEmpty()) return refuse(CFileException::badPath, -1);

    int flags = accessFlags(openFlags) | O_CLOEXEC;
    if (openFlags & modeCreate) {
        flags |= O_CREAT;
        // modeNoTruncate counts only together with modeCreate.
        if (!(openFlags & modeNoTruncate)) flags |= O_TRUNC;
    }
    const int fd = ::open(nativePath(fileName).constData(), flags, 0666);
    if (fd < 0) {
        // Saved at once, since the file checks in causeForOpenError may overwrite errno.
        const int err = errno;
        return refuse(causeForOpenError(err, fileName), err);
    }
    struct stat st {};
    // Linux lets a folder be opened for reading, so the refusal has to come from here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return refuse(CFileException::accessDenied, EISDIR);
    }

    // Unbuffered, so a failing write shows up in the Write call that caused it and not at a later
    // flush.
    QIODevice::OpenMode mode = QIODevice::Unbuffered;
    switch (flags & O_ACCMODE) {
    case O_RDWR: mode |= QIODevice::ReadWrite; break;
    case O_WRONLY: mode |= QIODevice::WriteOnly; break;
    default: mode |= QIODevice::ReadOnly; break;
    }
    // From here on QFile closes the descriptor; only when this fails must it be closed by hand.
    if (!m_file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(CFileException::genericException, -1);
    }
    // Stored as an absolute path, so a later change of the working directory does not alter what
    // GetStatus looks at.
    m_strFileName = CString(QFileInfo(fileName.ToQString()).absoluteFilePath());
    return TRUE;
}

void CFile::requireOpen() const
{
    if (!m_file.isOpen()) throw CFileException(CFileException::invalidFile, EBADF, m_strFileName);
}

void CFile::fail(int fallbackCause) const
{
    // Meaningful only if the caller set errno to 0 before its Qt call; otherwise an old error
    // would be reported. When Qt fails without setting errno, the caller's fallback cause is used
    // with -1.
    const int err = errno;
    if (err != 0) CFileException::ThrowErrno(err, m_strFileName);
    throw CFileException(fallbackCause, -1, m_strFileName);
}

UINT CFile::Read(void* buffer, UINT count)
{
    requireOpen();
    // Comes before the access and buffer checks, so a null buffer is accepted when nothing is
    // asked for.
    if (count == 0) return 0;
    if (!m_file.isReadable()) throw CFileException(CFileException::accessDenied, EBADF, m_strFileName);
    if (!buffer) throw CInvalidArgException();
    errno = 0;
    const qint64 n = m_file.read(static_cast<char*>(buffer), count);
    if (n < 0) fail(CFileException::hardIO);
    return static_cast<UINT>(n);
}

void CFile::Write(const void* buffer, UINT count)
{
    requireOpen();
    if (count == 0) return;
    if (!m_file.isWritable()) throw CFileException(CFileException::accessDenied, EBADF, m_strFileName);
    if (!buffer) throw CInvalidArgException();
    errno = 0;
    const qint64 n = m_file.write(static_cast<const char*>(buffer), count);
    if (n != static_cast<qint64>(count)) {
        // A short write without an error number means the disk took no more.
        if (n >= 0 && errno == 0) throw CFileException(CFileException::diskFull, ENOSPC, m_strFileName);
        fail(CFileException::hardIO);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    requireOpen();
    LONGLONG base = 0;
    switch (from) {
    case begin: base = 0; break;
    case current: base = m_file.pos(); break;
    case end: base = m_file.size(); break;
    default: throw CInvalidArgException();
    }
    // Refuse overflow and positions before the start alike.
    LONGLONG target = 0;
    // In a file of 100 bytes, Seek(-30, end) gives 70, while Seek(-101, end) gives -1 and throws.
    // A target past the end is not refused here.
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        throw CFileException(CFileException::badSeek, EINVAL, m_strFileName);
    errno = 0;
    if (!m_file.seek(target)) fail(CFileException::badSeek);
    return static_cast<ULONGLONG>(target);
}

ULONGLONG CFile::GetPosition() const
{
    requireOpen();
    return static_cast<ULONGLONG>(m_file.pos());
}

ULONGLONG CFile::GetLength() const
{
    requireOpen();
    return static_cast<ULONGLONG>(m_file.size());
}

void CFile::SetLength(ULONGLONG newLength)
{
    requireOpen();
    if (!m_file.isWritable()) throw CFileException(CFileException::accessDenied, EBADF, m_strFileName);
    // A larger value would turn negative in the cast to qint64.
    if (newLength > static_cast<ULONGLONG>(std::numeric_limits<qint64>::max())) throw CInvalidArgException();
    errno = 0;
    if (!m_file.resize(static_cast<qint64>(newLength))) fail(CFileException::diskFull);
}

void CFile::Flush()
{
    if (!m_file.isOpen()) return;
    errno = 0;
    // flush only hands data to the system; fsync waits for the device. It is skipped for read-only
    // files, and after a failed flush, so errno still belongs to the first failure.
    if (!m_file.flush() || (m_file.isWritable() && ::fsync(m_file.handle()) != 0)) fail(CFileException::hardIO);
}

void CFile::Close()
{
    if (!m_file.isOpen()) return;
    m_file.close();
    if (m_file.error() != QFileDevice::NoError) {
        // Copied first, because the member is emptied before the throw and the exception still
        // needs the name.
        const CString name = m_strFileName;
        m_strFileName.Empty();
        throw CFileException(CFileException::hardIO, -1, name);
    }
    m_strFileName.Empty();
}

void CFile::Abort()
{
    if (m_file.isOpen()) m_file.close();
    m_strFileName.Empty();
}

CString CFile::GetFileName() const
{
    return CString(QFileInfo(m_strFileName.ToQString()).fileName());
}

BOOL CFile::GetStatus(CFileStatus& status) const
{
    if (!m_file.isOpen()) return FALSE;
    // Looks the path up again instead of asking the open descriptor, so it describes whatever
    // bears that name now.
    return GetStatus(m_strFileName, status);
}

BOOL CFile::GetStatus(const CString& fileName, CFileStatus& status)
{
    if (fileName.IsEmpty()) return FALSE;
    const QFileInfo info(fileName.ToQString());
    // On FALSE the caller's status is left as it was.
    if (!info.exists()) return FALSE;

    const auto seconds = [](const QDateTime& t) { return CTime(static_cast<time_t>(t.toSecsSinceEpoch())); };
    status.m_mtime = seconds(info.lastModified());
    status.m_atime = seconds(info.lastRead());
    const QDateTime born = info.birthTime();
    status.m_ctime = seconds(born.isValid() ? born : info.metadataChangeTime());
    status.m_size = info.isDir() ? 0 : static_cast<ULONGLONG>(info.size());
    // Starts from 0 and collects bits: a writable folder named ".cache" ends as hidden |
    // directory, 0x12. The system, volume and archive bits are not set here.
    BYTE attributes = normal;
    // The owner's write bit is what a read-only file lacks (access tests say yes to root).
    if (!(info.permissions() & QFileDevice::WriteOwner)) attributes |= readOnly;
    if (info.fileName().startsWith(QLatin1Char('.'))) attributes |= hidden;
    if (info.isDir()) attributes |= directory;
    status.m_attribute = attributes;
    status.m_szFullName = CString(info.absoluteFilePath());
    return TRUE;
}

void CFile::Remove(const CString& fileName)
{
    if (fileName.IsEmpty()) throw CFileException(CFileException::badPath, -1, fileName);
    if (::unlink(nativePath(fileName).constData()) != 0) CFileException::ThrowErrno(errno, fileName);
}

void CFile::Rename(const CString& oldName, const CString& newName)
{
    if (oldName.IsEmpty() || newName.IsEmpty()) throw CFileException(CFileException::badPath, -1, oldName);
    const QByteArray from = nativePath(oldName);
    const QByteArray to = nativePath(newName);
    // With RENAME_NOREPLACE the kernel checks the target and renames in one step.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return;
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {
        // The file system cannot refuse a replacement by itself.
        struct stat st {};
        // lstat does not follow links, so even a link pointing nowhere counts as an existing
        // target.
        if (::lstat(to.constData(), &st) == 0) CFileException::ThrowErrno(EEXIST, oldName);
        if (::rename(from.constData(), to.constData()) == 0) return;
        // The checks below must judge the plain rename, not the refused flag.
        err = errno;
    }
    // Only regular files are copied across; a folder keeps EXDEV and ends as accessDenied.
    if (err == EXDEV && QFileInfo(oldName.ToQString()).isFile()) {
        // Another file system: Qt copies and removes the original, refusing an existing target.
        if (QFile::rename(oldName.ToQString(), newName.ToQString())) return;
    }
    if (err == ENOENT) {
        struct stat st {};
        // ENOENT may concern either path. If the source exists, ENOTDIR is put in its place
        // because ErrnoToException turns that into badPath instead of fileNotFound.
        if (::lstat(from.constData(), &st) == 0) err = ENOTDIR; // the target's folder is missing
    }
    CFileException::ThrowErrno(err, oldName);
}
