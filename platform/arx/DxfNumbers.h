#pragma once
// Number text of DXF groups: reals in their shortest exact form (so a
// value reads back bit for bit), integers in decimal; the parsers accept
// surrounding blanks and nothing else.

#include "platform/arx/Adesk.h"

#include <string>
#include <string_view>
#include <vector>

// Writes the text into out (at least 32 bytes); returns its length.
int dxfFormatReal(double value, char* out);
int dxfFormatInteger(Adesk::Int64 value, char* out);
bool dxfParseReal(std::string_view text, double& value);
bool dxfParseInteger(std::string_view text, Adesk::Int64& value);
// A handle in hex digits ("0" is the null handle).
bool dxfParseHandle(std::string_view text, Adesk::UInt64& value);
// Groups that point at another object by its handle (soft and hard
// pointers and owners, plot styles, the extension-dictionary pointers).
constexpr bool dxfIsPointerCode(int code)
{
    return (code >= 330 && code <= 369) || (code >= 390 && code <= 399) || code == 480 || code == 481;
}
// True when the real is a whole number a 64-bit integer holds, so that
// converting it is exact (and defined).
bool dxfRealIsInteger(double value);
// Angles are kept in radians and written in degrees; the degree value is
// chosen so that reading it back gives the very same radians.
double dxfDegreesToRadians(double degrees);
double dxfRadiansToDegrees(double radians);

// Text of bytes as upper-case hex pairs, and back (false on odd length or
// a character that is no hex digit).
void dxfFormatHex(const unsigned char* data, std::size_t size, std::string& out);
bool dxfParseHex(std::string_view text, std::vector<unsigned char>& out);
