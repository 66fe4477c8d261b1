/*
 * Finds one field by walking from separator to separator, without building a list of all fields.
 */
#include "platform/basekit/SubString.h"

CString substr(const CString& text, int index, char16_t separator)
{
    return substr(text, index, CString(separator));
}

CString substr(const CString& text, int index, const CString& separator)
{
    if (index < 0 || text.IsEmpty()) return CString();
    const QString& s = text.ToQString();
    const QString& sep = separator.ToQString();
    // An empty separator is found at every position without moving on, so it cannot reach the
    // search below.
    if (sep.isEmpty()) return index == 0 ? text : CString();

    qsizetype start = 0;
    for (int field = 0; field < index; ++field) {
        const qsizetype next = s.indexOf(sep, start);
        if (next < 0) return CString();
        start = next + sep.size();
    }
    // For "a#b#c" and field 1, start is 2 and end is 3.
    const qsizetype end = s.indexOf(sep, start);
    return CString(end < 0 ? s.mid(start) : s.mid(start, end - start));
}
