#pragma once
// The scheme module's own texts, translated through its translation module.

#include "platform/mfc/CString.h"

// The translation of a German source text (a key may carry "@context@").
CString TranslateModuleText(const CString& text);
