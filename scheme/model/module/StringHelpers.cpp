/*
 * Cuts texts at a separator, prints integers, and keeps one lasting copy of each distinct text in
 * a set shared by all callers.
 */
#include "scheme/model/module/StringHelpers.h"

#include <set>
#include <string>

int SplitString(const CString& text, const CString& separator, CStringArray& parts)
{
    parts.RemoveAll();
    if (text.IsEmpty() || separator.IsEmpty()) return 0;
    int start = 0;
    while (start < text.GetLength()) {
        const int at = text.Find(separator, start);
        if (at < 0) {
            parts.Add(text.Mid(start));
            break;
        }
        parts.Add(text.Mid(start, at - start));
        // For "a;b;" cut at ";", `start` goes 0, 2, 4 and the loop ends at length 4, so no empty
        // third part is added.
        start = at + separator.GetLength();
    }
    return static_cast<int>(parts.GetSize());
}

CString IntToString(int value) { return CString::Formatted(CString("%i"), value); }

const char16_t* InternString(const CString& text)
{
    // Nodes of a set never move, so the characters stay where they are.
    static std::set<std::u16string> texts;
    return texts.insert(text.ToU16()).first->c_str();
}
