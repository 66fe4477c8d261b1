#pragma once
// CFilePath: a file path as the program builds it. The program writes
// Windows-style paths with '\\' in many places and gets Linux paths with '/'
// from the system; every operation here accepts both separators.
//
// Normalising collapses repeated separators, drops "." and resolves ".."
// against the segment before it (a ".." that would climb above a root is
// dropped; leading ".." of a relative path stay). The result uses one
// separator: '/' for a path rooted at '/', otherwise '\\' when the path holds
// a backslash, otherwise '/'. Roots kept as written: "/", "\\", "\\\\" (a
// network share), and a drive "X:" with its separator. A path that ends with
// a separator keeps one; a relative path that resolves to nothing becomes the
// empty text (the current folder). Letter case is never changed.

#include "platform/mfc/CString.h"

class CFilePath {
public:
    CFilePath() = default;
    CFilePath(const CString& path) : m_path(path) {}

    const CString& GetPath() const { return m_path; }
    operator const CString&() const { return m_path; }
    void SetPath(const CString& path) { m_path = path; }

    CFilePath& Normalize();
    CString Normalized() const;
    static CString Normalized(const CString& path);

    // Rooted at '/' or '\\', or a drive letter followed by a separator.
    BOOL IsAbsolute() const { return IsAbsolute(m_path); }
    static BOOL IsAbsolute(const CString& path);

    // The folder part including its final separator; empty when the path
    // names no folder.
    CString GetDirPath() const;
    // The part after the last separator ("H_701.dwg").
    CString GetFileName() const;
    // The file name without its extension ("H_701").
    CString GetShortFileName() const;
    // The extension without its dot ("dwg"); empty when there is none. A
    // leading dot (".profile") starts a name, not an extension.
    CString GetFileExt() const;
    // Whether the extension equals `ext` ("dwg" or ".dwg"), ignoring case.
    BOOL IsFileExt(const CString& ext) const;

    // Puts the file name into `dir`; a separator is added between them when
    // `dir` does not end with one (the style of `dir`, see above).
    void SetDirPath(const CString& dir);
    // Replaces the file name without extension, keeping folder and extension.
    void SetShortFileName(const CString& shortName);

    // The separator a path of this form uses (see the rule above).
    static char16_t SeparatorOf(const CString& path);
    static bool IsSeparator(char16_t ch) { return ch == u'/' || ch == u'\\'; }

private:
    int fileNameStart() const;
    int extensionDot() const;

    CString m_path;
};
