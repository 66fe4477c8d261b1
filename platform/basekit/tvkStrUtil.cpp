/*
 * Joins the entries of a list into one UTF-8 block in memory and passes it to the file writer in a
 * single call, so a refused code page returns before the file is touched.
 */
#include "platform/basekit/tvkStrUtil.h"

#include "platform/basekit/SafeFileWriter.h"

namespace tvkStrUtil {

BOOL writeStringlistToFile(const CStringList& list, const CString& path, UINT codePage, CString* error)
{
    CString message;
    if (codePage != CodePageUtf8) {
        message = CString::Formatted(CString("Die Datei %s kann nur als UTF-8 geschrieben werden."), path);
        if (error) *error = message;
        return FALSE;
    }
    QByteArray content;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // GetNext returns the entry and moves pos on; an empty list leaves the content empty.
        content += list.GetNext(pos).ToQString().toUtf8();
        content += '\n';
    }
    SafeFileWriter writer;
    const bool written = writer.WriteFile(path, content, message);
    if (!written && error) *error = message;
    return written ? TRUE : FALSE;
}

} // namespace tvkStrUtil
