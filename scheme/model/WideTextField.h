#pragma once
// Fixed-size UTF-16 text fields inside packed records. A field is named by
// its byte offset in the record and its size in characters; the record is
// addressed as bytes, because packed members cannot be bound to references.
// Reading stops at the first zero or at the end of the field, whichever
// comes first, so a field without its terminator (from a damaged drawing)
// is read safely.

#include "platform/mfc/CString.h"

#include <cstddef>

struct tWideField {
    std::size_t Offset; // bytes from the start of the record
    int Chars;          // characters of the field, terminator included
};

// The text of the field.
CString GetWideText(const void* record, tWideField field);
// Clears the field and stores at most `maxChars` characters of the text
// (never more than the field's size less one, so a zero always ends it).
void SetWideText(void* record, tWideField field, const CString& text, int maxChars);
// Makes the field's last character a zero when no zero ends the text inside
// the field; answers whether it had to.
bool TerminateWideText(void* record, tWideField field);
