#pragma once
// Field extraction: the text split at a separator, fields counted from 0.

#include "platform/mfc/CString.h"

// Field `index` of `text` split at every `separator`: substr("a#b#c", 1, '#')
// is "b". Empty fields count ("a##c" has field 1 empty). An index below 0 or
// past the last field gives the empty text; so does an empty text.
CString substr(const CString& text, int index, char16_t separator);
// The same with a separator of several characters; an empty separator
// leaves the whole text as field 0.
CString substr(const CString& text, int index, const CString& separator);
