/*
 * Converts text between UTF-16, UTF-8 and Windows-1252, makes and frees heap copies of UTF-16
 * strings, and prints formatted text. The two UTF conversions go through a single code point:
 * malformed input becomes U+FFFD before it reaches the append helpers, which check nothing
 * themselves. acutPrintf builds its output in UTF-16, sends it to standard output as UTF-8 and
 * adds the same text to a process-wide log.
 */
#include "platform/arx/ArxText.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

std::mutex g_printMutex;
std::u16string g_printed;

// Expects a code point up to 0x10FFFF that is no surrogate; the caller sees to that. The lead byte
// carries the length and the top bits, the following bytes six bits apiece: 0x20AC becomes E2 82
// AC.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // Without the offset 20 bits remain, ten for either half: 0x1F600 leaves 0xF600, which
        // gives D83D and DE00.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

} // namespace

std::string arxToUtf8(std::u16string_view text)
{
    std::string out;
    // A lower bound that is exact for plain ASCII; other characters make the string grow.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // falls through to the lone case. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // The low half is used up; without this step it would be met again as a lone
            // surrogate.
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD; // a lone surrogate
        }
        appendUtf8(out, c);
    }
    return out;
}

std::u16string arxFromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            out.push_back(b);
            ++p;
            continue;
        }
        // Stays 0 for a byte that cannot start a sequence (80 to BF, F8 to FF), which makes ok
        // false below.
        int len = 0;
        char32_t c = 0;
        if ((b & 0xE0) == 0xC0) {
            len = 2;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            c = b & 0x07;
        }
        // The remaining length is checked first, so the loop does not read past the end of a
        // truncated sequence.
        bool ok = len > 0 && end - p >= len;
        for (int k = 1; ok && k < len; ++k) {
            if ((p[k] & 0xC0) != 0x80) ok = false;
            else c = (c << 6) | (p[k] & 0x3F);
        }
        // Refuses values written longer than needed (C0 80 would give 0), values above 0x10FFFF
        // and encoded surrogates.
        if (ok && ((len == 2 && c < 0x80) || (len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
                   (c >= 0xD800 && c < 0xE000)))
            ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // One byte is skipped, not the whole supposed sequence, so valid text right after the
            // damage survives: E2 41 gives U+FFFD and then "A".
            ++p;
            continue;
        }
        appendUtf16(out, c);
        p += len;
    }
    return out;
}

std::u16string arxFromCp1252(std::string_view text)
{
    // Stands for bytes 0x80 to 0x9F, where the code page departs from Latin-1: 0x80 gives 0x20AC.
    // The five bytes without a character there (81, 8D, 8F, 90, 9D) keep their own value.
    static const char16_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    std::u16string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        out.push_back(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : static_cast<char16_t>(b));
    }
    return out;
}

ACHAR* arxNewString(std::u16string_view text)
{
    auto* copy = new ACHAR[text.size() + 1];
    // The data pointer of an empty view may be null, which memcpy does not allow even for a length
    // of zero.
    if (!text.empty()) std::memcpy(copy, text.data(), text.size() * sizeof(ACHAR));
    copy[text.size()] = 0;
    return copy;
}

std::u16string arxText(const ACHAR* text) { return text ? std::u16string(text) : std::u16string(); }

// Must be given memory from new[], as arxNewString returns it. Null is fine, and because the
// caller's pointer is nulled a second call does nothing.
void acutDelString(ACHAR*& string)
{
    delete[] string;
    string = nullptr;
}

ACHAR* acutNewString(const ACHAR* string) { return string ? arxNewString(string) : nullptr; }

// Returns the number of UTF-16 units printed, not of bytes. A null format prints nothing and
// returns 0.
int acutPrintf(const ACHAR* format, ...)
{
    // Only %s (ACHAR*), %d/%i, %x, %f and %% are used with it; the text is
    // converted here so that UTF-16 arguments print correctly.
    std::u16string out;
    va_list args;
    va_start(args, format);
    for (const ACHAR* p = format; p && *p; ++p) {
        if (*p != u'%') {
            out.push_back(*p);
            continue;
        }
        // Flags, width, precision and "l" are collected as written and passed on to snprintf with
        // the conversion letter, so "%5.2f" is rebuilt whole.
        std::string spec = "%";
        ++p;
        while (*p && std::strchr("-+ #0123456789.l", static_cast<char>(*p))) spec.push_back(static_cast<char>(*p++));
        // The format ended inside a specification: the unfinished part is dropped.
        if (!*p) break;
        const char conv = static_cast<char>(*p);
        char buf[128];
        switch (conv) {
        case 's': {
            const ACHAR* s = va_arg(args, const ACHAR*);
            out += s ? s : u"(null)";
            break;
        }
        case 'c':
            // A character passed through the ellipsis is promoted to int and has to be fetched as
            // one.
            out.push_back(static_cast<char16_t>(va_arg(args, int)));
            break;
        case 'd':
        case 'i':
        case 'x':
        case 'X':
        case 'u': {
            spec.push_back(conv);
            // The type fetched must match what the caller passed, and the "l" is the one sign of a
            // long.
            if (spec.find('l') != std::string::npos) std::snprintf(buf, sizeof buf, spec.c_str(), va_arg(args, long));
            else std::snprintf(buf, sizeof buf, spec.c_str(), va_arg(args, int));
            out += arxFromUtf8(buf);
            break;
        }
        case 'f':
        case 'g':
        case 'e': {
            spec.push_back(conv);
            std::snprintf(buf, sizeof buf, spec.c_str(), va_arg(args, double));
            out += arxFromUtf8(buf);
            break;
        }
        case '%':
            out.push_back(u'%');
            break;
        default:
            // An unknown conversion is printed as the sign and its letter, and takes no argument.
            out.push_back(u'%');
            out.push_back(*p);
            break;
        }
    }
    va_end(args);
    const std::string utf8 = arxToUtf8(out);
    std::fputs(utf8.c_str(), stdout);
    std::lock_guard lock(g_printMutex);
    g_printed += out;
    return static_cast<int>(out.size());
}

const std::u16string& arxPrintedText() { return g_printed; }

void arxClearPrintedText()
{
    std::lock_guard lock(g_printMutex);
    g_printed.clear();
}
