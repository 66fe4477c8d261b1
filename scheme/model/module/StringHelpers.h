#pragma once
// Small text helpers of the scheme module's CAD code.

#include "platform/mfc/CString.h"
#include "platform/mfc/CStringArray.h"

// Cuts the text at every occurrence of the separator, from the start, into
// `parts` (emptied first) and answers their number. A separator at the very
// end adds no empty part; one at the start gives an empty first part. An
// empty text or an empty separator gives 0.
int SplitString(const CString& text, const CString& separator, CStringArray& parts);

// The value as "%i".
CString IntToString(int value);

// One module-wide copy of each distinct text (letter case counts), kept for
// the module's lifetime; the copy's characters, valid as long as the module.
const char16_t* InternString(const CString& text);
