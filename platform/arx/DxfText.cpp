#include "platform/arx/DxfText.h"

#include "platform/arx/ArxText.h"

void dxfEncodeText(std::u16string_view text, std::string& out)
{
    bool plain = true;
    for (const char16_t c : text)
        if (c < 0x20 || c == u'^' || c >= 0x80) {
            plain = false;
            break;
        }
    if (plain) {
        out.append(text.begin(), text.end());
        return;
    }
    std::u16string escaped;
    escaped.reserve(text.size() + 4);
    for (const char16_t c : text) {
        if (c < 0x20) {
            escaped.push_back(u'^');
            escaped.push_back(static_cast<char16_t>(c + 0x40));
        } else if (c == u'^') {
            escaped += u"^ ";
        } else {
            escaped.push_back(c);
        }
    }
    out += arxToUtf8(escaped);
}

namespace {

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

} // namespace

std::u16string dxfDecodeText(std::string_view raw, bool utf8)
{
    bool plain = true;
    for (const char c : raw)
        if (c == '^' || static_cast<unsigned char>(c) >= 0x80 || (!utf8 && c == '\\')) {
            plain = false;
            break;
        }
    if (plain) return std::u16string(raw.begin(), raw.end());
    std::u16string t = utf8 ? arxFromUtf8(raw) : arxFromCp1252(raw);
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
            if (n >= 0x40 && n < 0x60) {
                out.push_back(static_cast<char16_t>(n - 0x40));
                ++i;
                continue;
            }
        }
        if (!utf8 && c == u'\\' && i + 6 < t.size() + 0 && t[i + 1] == u'U' && t[i + 2] == u'+') {
            int v = 0;
            bool ok = i + 7 <= t.size();
            for (int k = 0; ok && k < 4; ++k) {
                const int d = hexValue(t[i + 3 + static_cast<std::size_t>(k)]);
                if (d < 0) ok = false;
                else v = v * 16 + d;
            }
            if (ok) {
                out.push_back(static_cast<char16_t>(v));
                i += 6;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}
