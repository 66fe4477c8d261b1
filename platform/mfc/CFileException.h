#pragma once
// CFileException: why a file operation failed. m_cause is one of the cause
// codes below, m_lOsError the system's error number (errno, -1 when there is
// none) and m_strFileName the file concerned. GetErrorMessage gives a German
// text built from the current members, so an exception filled in by
// CFile::Open reads right; caught as a CException, it gives the text made
// when it was constructed.

#include "platform/mfc/Exceptions.h"

class CFileException : public CException {
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, const CString& fileName = CString());

    CString GetErrorMessage() const;
    // The text into a caller's buffer, cut to fit and zero-terminated.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;

    // The cause for a system error number.
    static int ErrnoToException(int nErrno);
    [[noreturn]] static void ThrowErrno(int nErrno, const CString& fileName = CString());

    int m_cause = none;
    LONG m_lOsError = -1;
    CString m_strFileName;
};
