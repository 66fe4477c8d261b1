#pragma once
// The program's own translation module and its texts, for the shell's
// dialogs (null and the German text before start-up read the language).

#include "platform/mfc/CString.h"

class CTranslationModule;

const CTranslationModule* ShellTranslation();
CString ShellTranslate(const CString& text);
