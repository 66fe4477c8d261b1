#pragma once
// The common error reporter: an error that a module catches and does not
// show goes into the run log with the source file and line it came from.

#include "platform/mfc/CString.h"

// Writes "<file>(<line>)" and the text as one log entry; FALSE when no log
// runs or the entry could not be written.
BOOL ReportError(const CString& text, const CString& file, int line);
