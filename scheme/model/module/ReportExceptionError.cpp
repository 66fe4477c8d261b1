#include "scheme/model/module/ReportExceptionError.h"

#include "platform/basekit/CLogger.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/Exceptions.h"

#include <QDebug>

CString ExceptionReportText(const CException& exception, const char* sourcePath, int line)
{
    CString text;
    text.Format(u"%s(%d): %s", CString(sourcePath ? sourcePath : "").GetString(), line,
                exception.GetErrorMessage().GetString());
    return text;
}

void ReportExceptionError(const CException& exception, const char* sourcePath, int line)
{
    const CString text = ExceptionReportText(exception, sourcePath, line);
    CLogger::Write(CString(u"Fehler"), text);
    qWarning().noquote() << text.ToQString();
}
