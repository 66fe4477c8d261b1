/*
 * Converts 64-bit handles to and from hexadecimal text. Both text constructors and parse go
 * through parseHex, and both buffer writers and toString go through toChars, so narrow and wide
 * text follow the same rules.
 */
#include "platform/arx/AcDbHandle.h"

#include <cstring>

namespace {

int hexDigit(unsigned c)
{
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    return -1;
}

template <typename C>
bool parseHex(const C* begin, const C* end, Adesk::UInt64& value)
{
    const std::ptrdiff_t n = end - begin;
    if (n < 1 || n > 16) return false;
    Adesk::UInt64 v = 0;
    for (const C* p = begin; p != end; ++p) {
        // A negative char becomes a very large unsigned number here, so it falls outside the three
        // digit ranges and is refused.
        const int d = hexDigit(static_cast<unsigned>(*p));
        if (d < 0) return false;
        // Each digit adds four bits, so the limit of 16 digits fills 64 bits exactly and cannot
        // overflow. "1F" gives 1, then 16 + 15 = 31.
        v = (v << 4) | static_cast<Adesk::UInt64>(d);
    }
    value = v;
    return true;
}

template <typename C>
bool writeInto(Adesk::UInt64 value, C* buffer, std::size_t size)
{
    if (!buffer) return false;
    char text[17];
    AcDbHandle h(value);
    const int n = h.toChars(text);
    // The terminating zero needs room too: 0x2A has two digits and takes a buffer of three.
    if (size < static_cast<std::size_t>(n) + 1) {
        if (size > 0) buffer[0] = 0;
        return false;
    }
    for (int i = 0; i < n; ++i) buffer[i] = static_cast<C>(text[i]);
    buffer[n] = 0;
    return true;
}

} // namespace

AcDbHandle::AcDbHandle(const ACHAR* text)
{
    if (!text) return;
    const ACHAR* end = text;
    while (*end) ++end;
    Adesk::UInt64 v = 0;
    if (parseHex(text, end, v)) m_value = v;
}

AcDbHandle::AcDbHandle(const char* text)
{
    if (!text) return;
    Adesk::UInt64 v = 0;
    if (parseHex(text, text + std::strlen(text), v)) m_value = v;
}

bool AcDbHandle::parse(const char* begin, const char* end, Adesk::UInt64& value)
{
    return parseHex(begin, end, value);
}

int AcDbHandle::toChars(char* out) const
{
    static const char digits[] = "0123456789ABCDEF";
    // The loop below would produce no digit at all for zero.
    if (m_value == 0) {
        out[0] = '0';
        return 1;
    }
    char tmp[16];
    int n = 0;
    // Digits come out lowest first, 0x1F as F then 1, and the next loop reverses them to "1F".
    for (Adesk::UInt64 v = m_value; v != 0; v >>= 4) tmp[n++] = digits[v & 0xF];
    for (int i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
    return n;
}

bool AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer, std::size_t bufferSize) const
{
    return writeInto(m_value, buffer, bufferSize);
}

bool AcDbHandle::getIntoAsciiBuffer(char* buffer, std::size_t bufferSize) const
{
    return writeInto(m_value, buffer, bufferSize);
}

std::u16string AcDbHandle::toString() const
{
    char text[17];
    const int n = toChars(text);
    return std::u16string(text, text + n);
}
