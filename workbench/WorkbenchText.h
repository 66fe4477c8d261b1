#pragma once
// The program's German source texts as the user sees them: translated with
// the program's own translation module ("hvacdesk"), or as they stand when
// it is not registered (tests, start-up).

#include "platform/mfc/CString.h"

CString WorkbenchText(const char* german);
CString WorkbenchText(const CString& german);
