#pragma once
// Texts of the workbench in the user's language, through the program's
// translation module (German, the source language, when there is none).

#include "platform/mfc/CString.h"

CString wbTranslate(const CString& text);
// The string-table text of a command in the current language; empty when none.
CString wbStringTableText(UINT id);
// The tooltip line of a command: what follows the first line break of its text.
CString wbCommandTooltip(UINT id);
