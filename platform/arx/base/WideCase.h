#pragma once
// Case rules for the database's UTF-16 names (layers, blocks, applications,
// wildcard matching), the same on every machine whatever the locale. They
// cover the scripts of the program's languages: ASCII, Latin-1, Latin
// Extended-A, Greek and Cyrillic; other characters have no case here.

#include <string>
#include <string_view>

char16_t wideToLower(char16_t c);
char16_t wideToUpper(char16_t c);
// A letter of the scripts above (including those without case, like 'ß').
bool wideIsAlpha(char16_t c);
bool wideIsDigit(char16_t c);
bool wideEqualNoCase(std::u16string_view a, std::u16string_view b);
// The text in lower case, for keys of case-insensitive maps.
std::u16string wideLowerKey(std::u16string_view text);
