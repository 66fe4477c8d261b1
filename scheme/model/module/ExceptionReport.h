#pragma once
// Caught class-library exceptions of the scheme module, handed to the
// common error reporter with the source path and line that caught them.

#include "platform/mfc/CString.h"
#include "platform/mfc/Exceptions.h"

// At most this many characters of the exception's message are reported.
constexpr int MaxReportedExceptionText = 128;

// FALSE when the reporter could not take it (no log running).
BOOL ReportExceptionError(const CException& exception, const CString& sourcePath, int line);
