/*
 * Converts between fixed 8-bit text fields and CString, one byte per UTF-16 unit, with a table for
 * bytes 0x80 to 0x9F. The manifold name functions pass their field and its size to the general
 * pair.
 */
#include "scheme/model/SgFHManifoldData.h"

#include <cstring>

namespace SG {
namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char16_t ByteToChar(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F) {
        const char16_t c = kCp1252High[b - 0x80];
        // An unassigned byte such as 0x81 reads as '?', so it does not come back when the text is
        // stored again.
        return c ? c : u'?';
    }
    return static_cast<char16_t>(b);
}

unsigned char CharToByte(char16_t c)
{
    // Units 0x80 to 0x9F must not pass straight through, because those bytes mean other
    // characters: the euro sign 0x20AC is found at index 0 and becomes 0x80.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c && c != 0) return static_cast<unsigned char>(0x80 + i);
    return '?';
}

} // namespace

CString EightBitFieldToText(const char* field, int size)
{
    CString text;
    // The size test comes first, so a field without a zero ends at its last byte.
    for (int i = 0; i < size && field[i] != 0; ++i) text.AppendChar(ByteToChar(static_cast<unsigned char>(field[i])));
    return text;
}

void TextToEightBitField(const CString& text, char* field, int size)
{
    if (size <= 0) return;
    std::memset(field, 0, static_cast<size_t>(size));
    // The text is taken as precomposed characters, so that "ü" is one byte.
    const QString composed = text.ToQString().normalized(QString::NormalizationForm_C);
    const int n = std::min<int>(static_cast<int>(composed.size()), size - 1);
    for (int i = 0; i < n; ++i) field[i] = static_cast<char>(CharToByte(composed.at(i).unicode()));
}

CString GetManifoldDataName(const tFHManifoldData& data) { return EightBitFieldToText(data.Name, sizeof data.Name); }

void SetManifoldDataName(tFHManifoldData& data, const CString& name)
{
    TextToEightBitField(name, data.Name, sizeof data.Name);
}

} // namespace SG
