#pragma once
// CFile: a plain, unbuffered binary file over QFile. Failures throw
// CFileException, except Open, which answers FALSE and fills the caller's
// CFileException when one is given. The constructor with a path throws.
//
// Open flags combine one access mode (modeRead, modeWrite, modeReadWrite)
// with modeCreate (create, or empty an existing file) and modeNoTruncate
// (with modeCreate: keep an existing file's contents). Without modeCreate the
// file must exist; writing starts at its beginning and keeps the rest.
// Share modes are accepted but not enforced: Linux has no mandatory sharing
// locks. typeBinary and typeText change nothing; a CFile moves bytes.
// A folder cannot be opened (accessDenied), as on Windows.
//
// Writes here go straight to the named file; code that replaces a file's
// contents safely writes through a temporary file elsewhere.

#include "platform/mfc/CFileException.h"
#include "platform/mfc/CFileStatus.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"

#include <QFile>

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum Attribute : BYTE {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    CFile(const CString& fileName, UINT openFlags);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual BOOL Open(const CString& fileName, UINT openFlags, CFileException* pError = nullptr);
    BOOL IsOpen() const { return m_file.isOpen(); }

    // Bytes read, fewer than asked only at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    // The new position; a position before the start throws (badSeek).
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    // Cuts or extends (with zero bytes) the file; the position stays unless past the new end.
    virtual void SetLength(ULONGLONG newLength);
    // Hands the written data to the disk.
    virtual void Flush();
    // Closing a file that is not open does nothing.
    virtual void Close();
    // Closes without throwing, for clean-up after an error.
    virtual void Abort();

    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;

    BOOL GetStatus(CFileStatus& status) const;
    // FALSE when there is no such file or folder.
    static BOOL GetStatus(const CString& fileName, CFileStatus& status);
    // Both throw CFileException; Rename never replaces an existing target.
    static void Remove(const CString& fileName);
    static void Rename(const CString& oldName, const CString& newName);

private:
    void requireOpen() const;
    [[noreturn]] void fail(int fallbackCause) const;

    QFile m_file;
    CString m_strFileName;
};
