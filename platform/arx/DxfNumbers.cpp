#include "platform/arx/DxfNumbers.h"

#include "platform/arx/AcDbHandle.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The shortest text of a value of at most 15 significant digits, written
// as a whole number and at most six decimals (most coordinates of a
// drawing): 0 when the value is not of that kind. The text is the one the
// general shortest-form conversion gives, found without its search: with
// 15 digits or less at most one decimal of k places reads back as the
// value, so the first k that has one gives the shortest text, and fixed
// notation is then never longer than the scientific one but for whole
// numbers with trailing zeros, which are left to the general conversion.
int shortDecimal(double value, char* out)
{
    static constexpr double kPow10[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    static constexpr std::uint64_t kIntPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const double a = std::fabs(value);
    if (!(a >= 1e-3 && a < 1e15)) return 0;
    for (int k = 0; k <= 6; ++k) {
        const double scaled = a * kPow10[k];
        if (scaled >= 1e15) return 0; // past 15 significant digits
        const double whole = std::nearbyint(scaled);
        // A decimal that reads back as the value lies within two roundings
        // of the scaled value; others are passed over without the division.
        if (std::fabs(scaled - whole) > whole * 0x1p-50 || whole / kPow10[k] != a) continue;
        const auto n = static_cast<std::uint64_t>(whole);
        char digits[24];
        int d = static_cast<int>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
        char* p = out;
        if (value < 0) *p++ = '-';
        if (k == 0) {
            int zeros = 0;
            while (zeros < d - 1 && digits[d - 1 - zeros] == '0') ++zeros;
            const int significant = d - zeros;
            const int scientific = significant + (significant > 1 ? 1 : 0) + 4; // "d.ddde+XX"
            if (d > scientific) return 0;
            std::memcpy(p, digits, static_cast<std::size_t>(d));
            return static_cast<int>(p + d - out);
        }
        const std::uint64_t unit = kIntPow10[k];
        const std::uint64_t intPart = n / unit;
        std::uint64_t frac = n % unit;
        p = std::to_chars(p, p + 24, intPart).ptr;
        *p++ = '.';
        for (int i = k - 1; i >= 0; --i) {
            p[i] = static_cast<char>('0' + frac % 10);
            frac /= 10;
        }
        return static_cast<int>(p + k - out);
    }
    return 0;
}

} // namespace

int dxfFormatReal(double value, char* out)
{
    // A value that is no number cannot be written as one; CAD programs
    // refuse such text, so the file keeps a 0 instead.
    if (!std::isfinite(value)) value = 0.0;
    if (value == 0.0) {
        std::memcpy(out, "0.0", 3); // no "-0"
        return 3;
    }
    int n = shortDecimal(value, out);
    if (n == 0) n = static_cast<int>(std::to_chars(out, out + 32, value).ptr - out);
    bool plain = true;
    for (int i = 0; i < n; ++i)
        if (out[i] == '.' || out[i] == 'e' || out[i] == 'E') plain = false;
    if (plain) {
        out[n++] = '.';
        out[n++] = '0';
    }
    return n;
}

int dxfFormatInteger(Adesk::Int64 value, char* out)
{
    const auto r = std::to_chars(out, out + 32, value);
    return static_cast<int>(r.ptr - out);
}

namespace {

std::string_view trimmed(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

} // namespace

bool dxfParseHandle(std::string_view text, Adesk::UInt64& value)
{
    const std::string_view t = trimmed(text);
    return AcDbHandle::parse(t.data(), t.data() + t.size(), value);
}

bool dxfParseReal(std::string_view text, double& value)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    double v = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

bool dxfParseInteger(std::string_view text, Adesk::Int64& value)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    Adesk::Int64 v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    value = v;
    return true;
}

bool dxfRealIsInteger(double value)
{
    // -2^63 and 2^63 are exact doubles; NaN fails both comparisons.
    return value >= -0x1p63 && value < 0x1p63 && std::trunc(value) == value;
}

void dxfFormatHex(const unsigned char* data, std::size_t size, std::string& out)
{
    static const char digits[] = "0123456789ABCDEF";
    out.resize(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out[2 * i] = digits[data[i] >> 4];
        out[2 * i + 1] = digits[data[i] & 0xF];
    }
}

bool dxfParseHex(std::string_view text, std::vector<unsigned char>& out)
{
    text = trimmed(text);
    if (text.size() % 2 != 0) return false;
    out.resize(text.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        int v = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = text[2 * i + static_cast<std::size_t>(k)];
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else return false;
            v = v * 16 + d;
        }
        out[i] = static_cast<unsigned char>(v);
    }
    return true;
}

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
} // namespace

double dxfDegreesToRadians(double degrees) { return degrees * kDegToRad; }

double dxfRadiansToDegrees(double radians)
{
    const double first = radians * kRadToDeg;
    if (first * kDegToRad == radians) return first;
    double up = first, down = first;
    for (int i = 0; i < 8; ++i) {
        up = std::nextafter(up, HUGE_VAL);
        if (up * kDegToRad == radians) return up;
        down = std::nextafter(down, -HUGE_VAL);
        if (down * kDegToRad == radians) return down;
    }
    return first;
}
