/*
 * Converts text between UTF-16 strings and the single line a DXF value may occupy. Both directions
 * first scan for characters that need treatment and copy the text straight through when there are
 * none. Otherwise the encoder escapes in UTF-16 and converts to UTF-8 last, while the decoder
 * converts to UTF-16 first and resolves escapes afterwards, so both can use the same escape test.
 */
#include "platform/arx/DxfText.h"

#include "platform/arx/ArxText.h"
#include "platform/arx/DxfCodePage.h"

namespace {

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// A \U+XXXX escape starts at i; its character in v.
template <typename Text>
bool unicodeEscapeAt(const Text& t, std::size_t i, int& v)
{
    if (i + 7 > t.size() || t[i] != '\\' || t[i + 1] != 'U' || t[i + 2] != '+') return false;
    v = 0;
    for (std::size_t k = 3; k < 7; ++k) {
        const int d = hexValue(static_cast<char16_t>(t[i + k]));
        if (d < 0) return false;
        v = v * 16 + d;
    }
    return true;
}

} // namespace

void dxfEncodeText(std::u16string_view text, std::string& out)
{
    // Plain text is ASCII without control characters, caret or backslash, so each 16-bit unit
    // narrows to one byte unchanged.
    bool plain = true;
    for (const char16_t c : text)
        if (c < 0x20 || c == u'^' || c == u'\\' || c >= 0x80) {
            plain = false;
            break;
        }
    if (plain) {
        out.append(text.begin(), text.end());
        return;
    }
    std::u16string escaped;
    escaped.reserve(text.size() + 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        int v = 0;
        if (c < 0x20) {
            escaped.push_back(u'^');
            escaped.push_back(static_cast<char16_t>(c + 0x40));
        } else if (c == u'^') {
            escaped += u"^ ";
        } else if (unicodeEscapeAt(text, i, v)) {
            // Only the backslash is replaced: \U+0041 becomes \U+005CU+0041, which decodes to a
            // backslash followed by the ordinary text U+0041.
            escaped += u"\\U+005C"; // else read back as the escaped character
        } else {
            escaped.push_back(c);
        }
    }
    out += arxToUtf8(escaped);
}


std::u16string dxfDecodeText(std::string_view raw, const DxfCodePage* ansi)
{
    bool plain = true;
    for (const char c : raw)
        if (c == '^' || c == '\\' || static_cast<unsigned char>(c) >= 0x80) {
            plain = false;
            break;
        }
    if (plain) return std::u16string(raw.begin(), raw.end());
    std::u16string t = ansi ? ansi->decode(raw) : arxFromUtf8(raw);
    std::u16string out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char16_t c = t[i];
        if (c == u'^' && i + 1 < t.size()) {
            const char16_t n = t[i + 1];
            if (n == u' ') {
                out.push_back(u'^');
                ++i;
                continue;
            }
            // ^J gives 0x4A - 0x40 = 0x0A, a line feed. A caret before a character outside this
            // range, or at the end, stays a caret.
            if (n >= 0x40 && n < 0x60) {
                out.push_back(static_cast<char16_t>(n - 0x40));
                ++i;
                continue;
            }
        }
        int v = 0;
        if (unicodeEscapeAt(t, i, v)) {
            out.push_back(static_cast<char16_t>(v));
            // Together with the loop's increment this passes the seven characters of the escape.
            i += 6;
            continue;
        }
        out.push_back(c);
    }
    return out;
}
