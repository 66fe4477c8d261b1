#pragma once
// CDirPath: a folder path. Normalising works as for CFilePath (both
// separators accepted, "." and ".." resolved, the path's own separator
// style) and the result always ends with a separator, so that a file name
// can be appended directly. A relative path that resolves to nothing becomes
// the empty text: the current folder, to which a name is appended as is.
// Registry key paths ("Software\\...\\..\\WindowPlacement") normalise the
// same way.

#include "platform/mfc/CString.h"

class CDirPath {
public:
    CDirPath() = default;
    CDirPath(const CString& path) : m_path(path) {}

    const CString& GetPath() const { return m_path; }
    operator const CString&() const { return m_path; }

    CDirPath& Normalize();
    static CString Normalized(const CString& path);

private:
    CString m_path;
};
