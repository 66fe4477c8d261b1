#include "platform/basekit/tvkStrUtil.h"

#include "platform/basekit/SafeFileWriter.h"

BOOL tvkStrUtil::writeStringlistToFile(const CStringList& list, const CString& path, UINT codePage, CString* error)
{
    CString failure;
    if (codePage != 65001) {
        if (error) *error = CString("Die Zeichenkodierung wird nicht unterstützt.");
        return FALSE;
    }
    QByteArray content;
    POSITION pos = list.GetHeadPosition();
    while (pos) {
        content += list.GetNext(pos).ToQString().toUtf8();
        content += '\n';
    }
    SafeFileWriter writer;
    if (writer.WriteFile(path, content, failure)) return TRUE;
    if (error) *error = failure;
    return FALSE;
}
