#pragma once
// Texts the workbench shows, translated by the program's translation
// module ("hvacdesk") into the interface language; the German source text
// stands where there is no translation or no module yet.

#include "platform/mfc/CString.h"

CString WorkbenchText(const char* germanText);
