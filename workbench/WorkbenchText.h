#pragma once
// The workbench's German source texts in the user's language, through the
// program's translation module ("hvacdesk"); the text itself while the
// program has none (tests, early start-up).

#include "platform/mfc/CString.h"

CString WbTranslate(const CString& german);
// The string-table text of a command in the current language; empty when none.
CString wbStringTableText(UINT id);
// The tooltip line of a command: what follows the first line break of its text.
CString wbCommandTooltip(UINT id);
