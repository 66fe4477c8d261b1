#pragma once
// FormatText: a printf form that says how many values it takes, "N!" before
// the form ("1!%.0f", "2!%s %s"). The values are formatted type-safely
// (CString::Formatted); a pattern without "N!" or a count other than the
// number of values given answers the empty text.
// _wtof: the number a text begins with ("12.5 m" gives 12.5), 0 when it
// begins with none; as CLeaf::GetDblValueLoose reads.

#include "platform/mfc/CString.h"

namespace FormatTextDetail {
// Splits "N!form"; false when the pattern does not begin with a count and '!'.
bool SplitPattern(const CString& pattern, int& count, CString& form);
} // namespace FormatTextDetail

template <typename... Args>
CString FormatText(const CString& pattern, const Args&... values)
{
    int count = 0;
    CString form;
    if (!FormatTextDetail::SplitPattern(pattern, count, form) || count != static_cast<int>(sizeof...(Args)))
        return CString();
    return CString::Formatted(form, values...);
}

double _wtof(const char16_t* text);
inline double _wtof(const CString& text) { return _wtof(text.GetString()); }
