#pragma once
// What the writer and the reader of the node-tree text form agree on: the
// header and which characters need an escape (see Node.h).

#include <QChar>
#include <QLatin1StringView>

namespace NodeTextFormat {

inline constexpr QLatin1StringView HeaderStart("%NODETREE 1 ");

inline bool isControl(char16_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F); }

// A separator has to stand raw in the text and must not start an escape.
inline bool isUsableSeparator(char16_t c) { return !isControl(c) && c != u'\\' && !QChar::isSurrogate(c); }

} // namespace NodeTextFormat
