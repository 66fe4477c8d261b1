/*
 * Reads, writes and terminates fixed-size UTF-16 fields by copying bytes at an offset, so the
 * characters need no alignment inside the record.
 */
#include "scheme/model/WideTextField.h"

#include <algorithm>
#include <cstring>

namespace {

char16_t CharAt(const unsigned char* base, tWideField field, int i)
{
    char16_t c;
    std::memcpy(&c, base + field.Offset + static_cast<std::size_t>(i) * sizeof(char16_t), sizeof c);
    return c;
}

} // namespace

// The zero is searched within the field only; without one the text has all Chars characters.
CString GetWideText(const void* record, tWideField field)
{
    const auto* base = static_cast<const unsigned char*>(record);
    int n = 0;
    while (n < field.Chars && CharAt(base, field, n) != 0) ++n;
    if (n == 0) return CString();
    std::u16string text(static_cast<std::size_t>(n), u'\0');
    std::memcpy(text.data(), base + field.Offset, static_cast<std::size_t>(n) * sizeof(char16_t));
    return CString(text);
}

void SetWideText(void* record, tWideField field, const CString& text, int maxChars)
{
    if (field.Chars <= 0) return;
    auto* base = static_cast<unsigned char*>(record);
    std::memset(base + field.Offset, 0, static_cast<std::size_t>(field.Chars) * sizeof(char16_t));
    // One character stays reserved for the zero: a field of 8 with a limit of 20 and a text of 10
    // stores 7. The clearing above supplies the terminator and removes the rest of a longer old
    // text.
    const int n = std::min({text.GetLength(), std::max(maxChars, 0), field.Chars - 1});
    std::memcpy(base + field.Offset, text.GetString(), static_cast<std::size_t>(n) * sizeof(char16_t));
}

bool TerminateWideText(void* record, tWideField field)
{
    if (field.Chars <= 0) return false;
    auto* base = static_cast<unsigned char*>(record);
    for (int i = 0; i < field.Chars; ++i)
        if (CharAt(base, field, i) == 0) return false;
    std::memset(base + field.Offset + static_cast<std::size_t>(field.Chars - 1) * sizeof(char16_t), 0,
                sizeof(char16_t));
    return true;
}
