#pragma once
// What the writer and the reader of the node-tree text form agree on: the
// header, the indentation and which escape each character takes (see
// Node.h). The reader refuses every other form, so both take it from here.

#include <QChar>
#include <QLatin1StringView>

namespace NodeTextFormat {

inline constexpr QLatin1StringView HeaderStart("%NODETREE 1 ");
inline constexpr int IndentWidth = 2; // spaces a level, unless compact

inline bool isControl(char16_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F); }

// A separator has to stand raw in the text and must not start an escape.
inline bool isUsableSeparator(char16_t c) { return !isControl(c) && c != u'\\' && !QChar::isSurrogate(c); }

// The escape the writer uses for `c` at its place in a name or value: the
// letter after the '\\' ('\\', 'n', 'r', 't', 's', 'x', 'u'), or 0 where `c`
// stands raw. 'x' and 'u' take two and four upper-case hex digits and ';'.
// A surrogate stands raw only as half of a whole pair, which the caller
// sees; alone it takes 'u'.
inline char16_t escapeOf(char16_t c, bool isName, bool atStart, char16_t separator)
{
    switch (c) {
    case u'\\': return u'\\';
    case u'\n': return u'n';
    case u'\r': return u'r';
    case u'\t': return u't';
    default: break;
    }
    // A name's separator is escaped so that the name ends at the raw one, a
    // leading space so that the name is not mistaken for indentation.
    if (isName && c == u' ' && (atStart || c == separator)) return u's';
    if (isName && c == separator) return c < 0x100 ? u'x' : u'u';
    if (isControl(c)) return u'x';
    if (QChar::isSurrogate(c)) return u'u';
    return 0;
}

} // namespace NodeTextFormat
