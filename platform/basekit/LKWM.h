#pragma once
// LKWM: command keys of the dynamic context menus that carry free texts
// (block names). A key must not hold the characters of the menu's text form
// ('<', '>', '|'), the key list's ';' or control characters: EncodeKeyWord
// writes each of them, and '%' itself, as '%' and four hex digits of its
// UTF-16 unit; DecodeKeyWord reads that back. A '%' not followed by four
// hex digits stays as it is.

#include "platform/mfc/CString.h"

namespace LKWM {
CString EncodeKeyWord(const CString& key);
CString DecodeKeyWord(const CString& key);
} // namespace LKWM
