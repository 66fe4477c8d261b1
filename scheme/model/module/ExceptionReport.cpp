/*
 * Cuts the exception's message to the length limit and passes it on with its origin.
 */
#include "scheme/model/module/ExceptionReport.h"

#include "platform/basekit/ErrorReport.h"

BOOL ReportExceptionError(const CException& exception, const CString& sourcePath, int line)
{
    return ReportError(exception.GetErrorMessage().Left(MaxReportedExceptionText), sourcePath, line);
}
