/*
 * Joins names to folders and completes extensions as pure text work, and separately judges whether
 * a name is bare enough to be joined.
 */
#include "platform/basekit/PathFunctions.h"

#include "platform/basekit/CFilePath.h"

CString CompleteFilePath(const CString& name, const CString& folder, const CString& extension)
{
    if (name.IsEmpty()) return CString();
    CString result = name;
    if (!CFilePath::IsAbsolute(name) && !folder.IsEmpty()) {
        result = folder;
        // The test above ruled out an empty folder, so its last character exists.
        if (!CFilePath::IsSeparator(folder[folder.GetLength() - 1])) result += CFilePath::SeparatorOf(folder);
        result += name;
    }

    CString ext = extension;
    if (ext.GetLength() > 0 && ext[0] == u'.') ext = ext.Mid(1);
    if (!ext.IsEmpty() && CFilePath(result).GetFileExt().IsEmpty()
        && !CFilePath::IsSeparator(result[result.GetLength() - 1])) {
        // Text already ending in a point gets no second one: "plan." plus "dwg" becomes
        // "plan.dwg".
        if (result[result.GetLength() - 1] != u'.') result += ".";
        result += ext;
    }
    return result;
}

bool IsPlainFileName(const CString& name)
{
    const QString& s = name.ToQString();
    if (s.isEmpty() || s == u"." || s == u"..") return false;
    // Only ASCII letters count as drives, so "C:x" is refused.
    if (s.size() >= 2 && s[1] == u':' && s[0].isLetter() && s[0].unicode() < 128) return false;
    for (QChar c : s)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}
