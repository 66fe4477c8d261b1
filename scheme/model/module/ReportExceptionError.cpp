/*
 * Sends a caught exception two ways: message, path and line separately to ReportError, and as one
 * formatted line to Qt's warning output.
 */
#include "scheme/model/module/ReportExceptionError.h"

#include "platform/basekit/ErrorReport.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/Exceptions.h"

#include <QDebug>

CString ExceptionReportText(const CException& exception, const char* sourcePath, int line)
{
    CString text;
    text.Format(u"%s(%d): %s", CString(sourcePath ? sourcePath : "").GetString(), line,
                exception.GetErrorMessage().Left(MaxReportedExceptionText).GetString());
    return text;
}

void ReportExceptionError(const CException& exception, const char* sourcePath, int line)
{
    ReportError(exception.GetErrorMessage().Left(MaxReportedExceptionText), CString(sourcePath ? sourcePath : ""), line);
    // Without noquote Qt would put the text in quotation marks and escape it.
    qWarning().noquote() << ExceptionReportText(exception, sourcePath, line).ToQString();
}
