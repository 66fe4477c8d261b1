/*
 * Formats the source position and passes the logger's result straight back.
 */
#include "platform/basekit/ErrorReport.h"

#include "platform/basekit/CLogger.h"

BOOL ReportError(const CString& text, const CString& file, int line)
{
    CString where;
    where.Format("%s(%i)", file, line);
    return CLogger::Write(where, text);
}
