/*
 * Escapes and restores key texts one UTF-16 unit at a time, without shared state; decoding an
 * encoded key gives the original text.
 */
#include "platform/basekit/LKWM.h"

#include <QString>

namespace LKWM {

namespace {

bool needsEscape(QChar c)
{
    return c == u'%' || c == u'<' || c == u'>' || c == u'|' || c == u';' || c.unicode() < 0x20;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

} // namespace

CString EncodeKeyWord(const CString& key)
{
    const QString text = key.ToQString();
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // The padding gives the fixed width that decoding counts on: '<' (0x3C) becomes "%003C".
        if (needsEscape(c)) out += QStringLiteral("%%1").arg(c.unicode(), 4, 16, QChar(u'0')).toUpper();
        else out += c;
    }
    return CString(out);
}

CString DecodeKeyWord(const CString& key)
{
    const QString text = key.ToQString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 4 < text.size()) {
            ushort unit = 0;
            bool hex = true;
            for (qsizetype k = i + 1; k <= i + 4 && hex; ++k) {
                const int digit = hexDigit(text[k]);
                hex = digit >= 0;
                // A bad digit adds -1 here, but hex then ends the loop and unit is dropped.
                unit = static_cast<ushort>(unit * 16 + digit);
            }
            if (hex) {
                out += QChar(unit);
                // With the loop's own step this passes all five units, so a decoded '%' never
                // starts another escape.
                i += 4;
                continue;
            }
        }
        out += text[i];
    }
    return CString(out);
}

} // namespace LKWM
