#pragma once
// The workbench's German source texts in the user's language, through the
// program's translation module ("hvacdesk"); the text itself while the
// program has none (tests, early start-up).

#include "platform/mfc/CString.h"

CString WbTranslate(const CString& german);
