#pragma once
// The one way this program writes a whole file: projects, their backups,
// drawings, node trees, and every writer added later go through here, so a
// failed or killed save never leaves a half-written file in the target's
// place and never litters its folder.
//
// The content goes to a temporary file beside the target, named after it
// (".Haus.pro.tmp" beside "Haus.pro": hidden and ending in ".tmp", so it is
// neither a project nor a drawing to anything that lists them), is flushed
// to disk, renamed over the target, and the folder is flushed. One temporary
// per target: a save killed part-way leaves at most that one, and the next
// save of the target removes it first. Nothing else is ever removed: the
// target, its backups and other files beside it stay as they are.
//
// Two saves of one target at once: a save holds an exclusive lock (flock) on
// its temporary while it writes, and a second save finds it locked and fails
// with a message instead of writing into the same file. The kernel drops the
// lock with the process, so the leftover of a killed save is never taken for
// a save still running. Saves one after the other: the last one wins, each
// rename being atomic.
//
// The content goes out in chunks; a test replaces WriteChunk to fail
// part-way like a full disk.

#include "platform/mfc/CString.h"

#include <QByteArray>

#include <memory>

class QFile;
class QIODevice;

class SafeFileWriter {
public:
    static constexpr qint64 ChunkSize = 64 * 1024;

    SafeFileWriter();
    // An unfinished write is cancelled.
    virtual ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // The temporary beside `path` that its saves write to.
    static CString TemporaryPathFor(const CString& path);

    // The whole file at once. False with a German `error` naming the file
    // and the cause; the old file then stays as it was.
    bool WriteFile(const CString& path, const QByteArray& content, CString& error);

    // The same in steps, for content made piece by piece: Open, Write any
    // number of times, Commit. Each failure gives a German `error`, cancels
    // the write and leaves the old file as it was; Cancel gives up by itself.
    bool Open(const CString& path, CString& error);
    // The permissions of the written file, given to the temporary before any
    // byte is written (default: those of the file replaced, else the
    // process's default). Set before Open or WriteFile.
    void SetFileMode(unsigned int mode) { m_mode = static_cast<int>(mode & 07777); }
    bool Write(const char* data, qint64 size, CString& error);
    bool Commit(CString& error);
    void Cancel();
    bool IsOpen() const { return m_file != nullptr; }

protected:
    // Bytes written, or -1 on failure.
    virtual qint64 WriteChunk(QIODevice& device, const char* data, qint64 size);

private:
    bool stillOurs() const;

    std::unique_ptr<QFile> m_file;
    CString m_target;    // the file replaced: a link's destination, not the link
    CString m_temporary; // beside m_target
    int m_mode = -1;     // -1: keep the old file's
};
