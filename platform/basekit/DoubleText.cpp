// Shortest form: a decimal m / 10^k with m below 10^15 is read back as one correctly
// rounded division of two exact doubles, so whether it gives the value
// back is checked exactly. The smallest such k is the shortest text, and it
// is the only decimal of its length that reads back to the value: decimals
// of 15 digits lie further apart than doubles. Values that need more
// digits, or that the scientific form writes shorter, are left to
// std::to_chars.
#include "platform/basekit/DoubleText.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double Powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr std::uint64_t IntPowers[] = {1ull,
                                       10ull,
                                       100ull,
                                       1000ull,
                                       10000ull,
                                       100000ull,
                                       1000000ull,
                                       10000000ull,
                                       100000000ull,
                                       1000000000ull,
                                       10000000000ull,
                                       100000000000ull,
                                       1000000000000ull,
                                       10000000000000ull,
                                       100000000000000ull,
                                       1000000000000000ull};

int digitCount(std::uint64_t v)
{
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// digits / 10^k with k decimals; null when it does not fit.
char* writeDecimal(char* first, char* last, bool negative, std::uint64_t digits, int k)
{
    const std::uint64_t whole = digits / IntPowers[k];
    const std::uint64_t fraction = digits % IntPowers[k];
    if (last - first < digitCount(whole) + (k > 0 ? 1 + k : 0) + (negative ? 1 : 0)) return nullptr;
    char* p = first;
    if (negative) *p++ = '-';
    p = std::to_chars(p, last, whole).ptr;
    if (k > 0) {
        *p++ = '.';
        for (int i = k - 1; i >= 0; --i) *p++ = static_cast<char>('0' + fraction / IntPowers[i] % 10);
    }
    return p;
}

// The shortest form is the fixed one when it is not longer than the
// scientific one (to_chars takes the fixed form in a tie).
bool fixedIsShortest(std::uint64_t digits, int k)
{
    const int fixedLength = digitCount(digits / IntPowers[k]) + (k > 0 ? 1 + k : 0);
    std::uint64_t significant = digits;
    while (significant % 10 == 0) significant /= 10;
    const int significantDigits = digitCount(significant);
    return fixedLength <= significantDigits + (significantDigits > 1 ? 1 : 0) + 4; // "e+05"
}

} // namespace

std::to_chars_result ToShortestChars(char* first, char* last, double value)
{
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-3 && magnitude < 1e15) {
        for (int k = 0; k <= 15; ++k) {
            const double scaled = magnitude * Powers[k];
            if (scaled >= 1e15) break;
            const double m = std::nearbyint(scaled);
            if (m / Powers[k] != magnitude) continue;
            const auto digits = static_cast<std::uint64_t>(m);
            if (!fixedIsShortest(digits, k)) break;
            if (char* end = writeDecimal(first, last, std::signbit(value), digits, k)) return {end, std::errc()};
            break;
        }
    }
    return std::to_chars(first, last, value);
}

std::to_chars_result ToFixedChars(char* first, char* last, double value)
{
    // A value that is the double nearest to a decimal of six places lies
    // within half an ulp of it, far less than half a millionth below 10^9:
    // that decimal is its "%f" text.
    constexpr int Places = 6;
    const double magnitude = std::fabs(value);
    if (magnitude < 1e9) {
        const double m = std::nearbyint(magnitude * Powers[Places]);
        if (m / Powers[Places] == magnitude)
            if (char* end = writeDecimal(first, last, std::signbit(value), static_cast<std::uint64_t>(m), Places))
                return {end, std::errc()};
    }
    return std::to_chars(first, last, value, std::chars_format::fixed, Places);
}

bool FromShortDecimal(const char16_t* p, qsizetype n, double& value)
{
    // Read back as m / 10^k, one correctly rounded division of two exact
    // doubles: the value from_chars gives too.
    if (n == 0) return false;
    qsizetype i = p[0] == u'-' ? 1 : 0;
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    bool before = false; // a digit before the point
    bool after = false;  // and after it
    for (; i < n; ++i) {
        const char16_t c = p[i];
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9' || ++count > 15) return false;
        digits = digits * 10 + (c - u'0');
        (point ? after : before) = true;
        if (point) ++decimals;
    }
    if (!before || (point && !after)) return false;
    const double magnitude = static_cast<double>(digits) / Powers[decimals];
    value = p[0] == u'-' ? -magnitude : magnitude;
    return true;
}
