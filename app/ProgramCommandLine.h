#pragma once
// The program's command line as one text, the form in which the base kit
// reads named arguments (GetArgumentFromCmdLine). Linux hands the program
// its arguments one by one; they are joined with the quoting that
// SplitCommandLine undoes, so each argument comes back exactly.

#include "platform/mfc/CString.h"

#include <vector>

CString JoinCommandLine(const std::vector<CString>& arguments);
