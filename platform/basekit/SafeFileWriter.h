#pragma once
// Writes a file's whole content through a temporary file beside it that is
// renamed into place only when everything was written, so a failed write
// (a full disk, a folder without write access) leaves the old file as it
// was. The content goes out in chunks; a test replaces WriteChunk to fail
// part-way like a full disk.

#include "platform/mfc/CString.h"

#include <QByteArray>

class QIODevice;

class SafeFileWriter {
public:
    static constexpr qint64 ChunkSize = 64 * 1024;

    virtual ~SafeFileWriter() = default;

    // False with a German `error` naming the file and the cause.
    bool WriteFile(const CString& path, const QByteArray& content, CString& error);

protected:
    // Bytes written, or -1 on failure.
    virtual qint64 WriteChunk(QIODevice& device, const char* data, qint64 size);
};
