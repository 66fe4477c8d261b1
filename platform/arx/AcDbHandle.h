#pragma once
// A database handle: the 64-bit number that names an object in its
// drawing for good. Its text is upper-case hexadecimal without leading
// zeros; the null handle is "0".

#include "platform/arx/Adesk.h"
#include "platform/arx/base/AcChar.h"

#include <cstddef>
#include <string>

class AcDbHandle {
public:
    constexpr AcDbHandle() = default;
    constexpr AcDbHandle(Adesk::UInt64 value) : m_value(value) {}
    // Parses hexadecimal text; anything that is not 1 to 16 hex digits gives
    // the null handle.
    explicit AcDbHandle(const ACHAR* text);
    explicit AcDbHandle(const char* text);

    bool isNull() const { return m_value == 0; }
    void setNull() { m_value = 0; }
    Adesk::UInt64 value() const { return m_value; }
    Adesk::UInt32 low() const { return static_cast<Adesk::UInt32>(m_value); }
    Adesk::UInt32 high() const { return static_cast<Adesk::UInt32>(m_value >> 32); }
    AcDbHandle& operator++() { ++m_value; return *this; }
    AcDbHandle operator+(const AcDbHandle& other) const { return AcDbHandle(m_value + other.m_value); }

    // Writes the text and its terminating zero; false (and an empty text when
    // there is room for one) when the buffer holds fewer than the needed
    // characters. 17 characters always suffice.
    bool getIntoAsciiBuffer(ACHAR* buffer, std::size_t bufferSize = 17) const;
    bool getIntoAsciiBuffer(char* buffer, std::size_t bufferSize = 17) const;
    std::u16string toString() const;
    // The text as bytes; returns the number written (at most 16, no zero).
    int toChars(char* out) const;

    // Strict parse of 1 to 16 hex digits (either case); false for anything else.
    static bool parse(const char* begin, const char* end, Adesk::UInt64& value);

    bool operator==(const AcDbHandle& o) const { return m_value == o.m_value; }
    bool operator!=(const AcDbHandle& o) const { return m_value != o.m_value; }
    bool operator<(const AcDbHandle& o) const { return m_value < o.m_value; }
    bool operator>(const AcDbHandle& o) const { return m_value > o.m_value; }

private:
    Adesk::UInt64 m_value = 0;
};
