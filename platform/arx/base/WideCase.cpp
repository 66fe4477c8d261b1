/*
 * Maps single UTF-16 units between upper and lower case by fixed ranges and offsets. The
 * comparison and the key function both go through wideToLower, so two names compare equal exactly
 * when their keys are equal. One unit maps to one unit, so lengths never change, and units outside
 * the ranges, surrogates included, come back as they are.
 */
#include "platform/arx/base/WideCase.h"

namespace {

// Latin Extended-A pairs upper/lower as (even, odd) in 0100-0137 and
// 014A-0177, and as (odd, even) in 0139-0148 and 0179-017E.
bool isExtAUpper(char16_t c)
{
    // 0130 is even but excluded: adding 1 would turn it into dotless 0131, so wideToLower maps it
    // to plain i itself.
    if ((c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177)) return (c & 1) == 0 && c != 0x0130;
    if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E)) return (c & 1) == 1;
    return false;
}

bool isExtALower(char16_t c)
{
    if ((c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177)) return (c & 1) == 1 && c != 0x0131;
    if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E)) return (c & 1) == 0;
    return false;
}

} // namespace

char16_t wideToLower(char16_t c)
{
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return static_cast<char16_t>(c + 32);
    if (isExtAUpper(c)) return static_cast<char16_t>(c + 1);
    if (c == 0x0130) return u'i';
    if (c == 0x0178) return 0x00FF;
    // 03A2 is an unassigned gap in the capitals; the unit 32 above it is final sigma, which
    // wideToUpper handles apart.
    if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return static_cast<char16_t>(c + 32);
    if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 32);
    // 0400-040F lie 80 below their small letters, not 32: 0401 becomes 0451.
    if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 80);
    return c;
}

char16_t wideToUpper(char16_t c)
{
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return static_cast<char16_t>(c - 32);
    if (c == 0x00FF) return 0x0178;
    if (isExtALower(c)) return static_cast<char16_t>(c - 1);
    if (c == 0x0131) return u'I';
    if (c == 0x03C2) return 0x03A3; // final sigma
    if (c >= 0x03B1 && c <= 0x03CB && c != 0x03C2) return static_cast<char16_t>(c - 32);
    if (c >= 0x0430 && c <= 0x044F) return static_cast<char16_t>(c - 32);
    if (c >= 0x0450 && c <= 0x045F) return static_cast<char16_t>(c - 80);
    return c;
}

bool wideIsAlpha(char16_t c)
{
    if (c < 0x80) return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    if (c >= 0x00C0 && c <= 0x00FF) return c != 0x00D7 && c != 0x00F7;
    if (c >= 0x0100 && c <= 0x017F) return true;
    if (c >= 0x0386 && c <= 0x03CE) return c != 0x0387 && c != 0x038B && c != 0x038D && c != 0x03A2;
    return c >= 0x0400 && c <= 0x045F;
}

bool wideIsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool wideEqualNoCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && wideToLower(a[i]) != wideToLower(b[i])) return false;
    return true;
}

std::u16string wideLowerKey(std::u16string_view text)
{
    std::u16string key(text);
    for (char16_t& c : key) c = wideToLower(c);
    return key;
}
