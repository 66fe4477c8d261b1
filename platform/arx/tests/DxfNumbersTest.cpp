// Reals are written in their shortest exact form: the quick way for values
// of few decimals gives the very text of the general conversion, and every
// text reads back bit for bit.
#include "platform/arx/DxfNumbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace {

// The general conversion, as the writer has always written reals.
std::string reference(double value)
{
    if (!std::isfinite(value) || value == 0.0) return "0.0";
    char buf[40];
    std::string text(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf));
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

std::string written(double value)
{
    char buf[40];
    return std::string(buf, static_cast<std::size_t>(dxfFormatReal(value, buf)));
}

} // namespace

TEST(DxfNumbers, RealsAreWrittenAsTheGeneralConversionWritesThem)
{
    std::mt19937_64 random(42);
    std::vector<double> values = {1e-3,  0.00099999, 0.001, 0.0015, 0.005, 0.1 + 0.2, 0.3,     2.5,    1000000.0,
                                  120000, 99999,     100000, 1e14,  999999999999999.0, 1e15,    1e15 + 2, 123456.789012,
                                  0.37 * 3, 12.5,    2750.0, -2750.5, -0.001, 4.35, 1e22, 5e-324, 1.7976931348623157e308};
    // Decimals of 0 to 8 places and up to 17 digits, whole numbers with
    // trailing zeros, and doubles of any bit pattern.
    for (int i = 0; i < 200000; ++i) {
        const int places = static_cast<int>(random() % 9);
        const auto digits = static_cast<double>(random() % 100000000000000000ull >> (random() % 40));
        values.push_back((i % 2 ? -1 : 1) * digits / std::pow(10.0, places));
        values.push_back(static_cast<double>(random() % 1000) * std::pow(10.0, static_cast<double>(random() % 17)));
        const std::uint64_t bits = random();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        values.push_back(any);
    }
    for (double v : values) {
        const std::string text = written(v);
        ASSERT_EQ(text, reference(v)) << std::hexfloat << v;
        if (!std::isfinite(v)) continue;
        double back = 0;
        ASSERT_TRUE(dxfParseReal(text, back)) << text;
        ASSERT_EQ(back, v == 0.0 ? 0.0 : v) << text;
    }
}
