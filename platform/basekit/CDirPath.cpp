/*
 * Adds a closing separator to CFilePath's result, in the style of the path as given: "a\b\.."
 * shrinks to "a", which no longer shows its backslashes.
 */
#include "platform/basekit/CDirPath.h"

#include "platform/basekit/CFilePath.h"

CString CDirPath::Normalized(const CString& path)
{
    CString result = CFilePath::Normalized(path);
    if (!result.IsEmpty() && !CFilePath::IsSeparator(result[result.GetLength() - 1]))
        result += CFilePath::SeparatorOf(path);
    return result;
}

CDirPath& CDirPath::Normalize()
{
    m_path = Normalized(m_path);
    return *this;
}
