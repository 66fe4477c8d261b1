// The double texts must be std::to_chars' texts, character for character,
// for the values they write themselves and for those they hand on; the short
// decimals they read must be read as std::from_chars reads them.
#include "platform/basekit/DoubleText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <regex>
#include <string>

namespace {

// Our text of the value, shortest or "%f", and std::to_chars' text of it.
std::string ours(double v, bool fixed = false)
{
    char buf[512];
    const auto r = fixed ? ToFixedChars(buf, buf + sizeof buf, v) : ToShortestChars(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

std::string reference(double v, bool fixed = false)
{
    char buf[512];
    const auto r = fixed ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6)
                         : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The cases of the comparisons with the standard library: decimals of a few
// to many digits, most of them the kind node trees hold, and any bits at all.
struct RandomCases {
    std::mt19937_64 random{20261219};
    std::uniform_int_distribution<int> digitsCut{0, 18};
    std::uniform_int_distribution<int> scale{0, 20};

    // The digits of a decimal, and the decimal they make at a random scale.
    std::uint64_t digits()
    {
        const std::uint64_t m = random() % 1000000000000000000ull;
        return m / static_cast<std::uint64_t>(std::pow(10.0, digitsCut(random)));
    }
    double decimal() { return static_cast<double>(digits()) / std::pow(10.0, scale(random)); }
    // NaN and infinities included.
    double anyBits() { return std::bit_cast<double>(random()); }
};

TEST(DoubleText, EdgeValuesAreWrittenAsToCharsWritesThem)
{
    const double values[] = {0.0, -0.0, 1.0, -1.0, 0.5, 1.25, 3.1, -51.5, 0.1, 0.2, 0.3, 1.0 / 3.0, 2.0 / 3.0,
                             // the fixed and the scientific form of one length, and around it
                             0.001, 0.0012, 0.0001, 0.00012, 0.000999, 0.0010000000000000002, 100000.0, 120000.0,
                             1200.0, 1e14, 1e15, 999999999999999.0, 123456789012345.0, 12345678901234.5,
                             0.123456789012345, 9.999999999999998, 1e15 - 0.5, 4503599627370497.0, 1e21, 1e-7,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::epsilon(),
                             std::nextafter(1.0, 2.0), std::nextafter(1.0, 0.0), std::nextafter(0.001, 0.0),
                             std::nextafter(1e15, 0.0)};
    for (double v : values) {
        EXPECT_EQ(ours(v), reference(v)) << reference(v);
        EXPECT_EQ(ours(-v), reference(-v)) << reference(-v);
        EXPECT_EQ(ours(v, true), reference(v, true)) << reference(v);
        EXPECT_EQ(ours(-v, true), reference(-v, true)) << reference(v);
    }
    // Halfway cases of the sixth place and the limit of the fast form.
    for (double v : {0.0000005, 0.0000015, 0.0000025, 1.0000005, 2.5e-7, 999999999.999999, 1e9, 1e9 + 0.5,
                     123456.1234565, 0.1234565})
        EXPECT_EQ(ours(v, true), reference(v, true)) << reference(v);
}

TEST(DoubleText, ShortDecimalsAndRandomBitsAreWrittenAsToCharsWritesThem)
{
    RandomCases cases;
    for (int i = 0; i < 100000; ++i) {
        const double decimal = cases.decimal();
        ASSERT_EQ(ours(decimal), reference(decimal)) << reference(decimal);
        ASSERT_EQ(ours(decimal, true), reference(decimal, true)) << reference(decimal);
        const double bits = cases.anyBits();
        ASSERT_EQ(ours(bits), reference(bits)) << reference(bits);
        ASSERT_EQ(ours(bits, true), reference(bits, true)) << reference(bits);
    }
}

// The short-decimal reader takes exactly the texts of its grammar and reads
// them bit for bit as from_chars does; other texts leave the value alone.
void expectReadAsFromChars(const std::string& text)
{
    static const std::regex shortDecimal("-?[0-9]+(\\.[0-9]+)?");
    const bool isShort = std::regex_match(text, shortDecimal) &&
                         std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) <= 15;
    const std::u16string units(text.begin(), text.end());
    constexpr double Untouched = -12345.678;
    double value = Untouched;
    const bool taken = FromShortDecimal(units.data(), static_cast<qsizetype>(units.size()), value);
    ASSERT_EQ(taken, isShort) << "'" << text << "'";
    if (!taken) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(Untouched)) << text;
        return;
    }
    double expected = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_TRUE(ec == std::errc() && ptr == text.data() + text.size()) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected)) << text;
}

TEST(DoubleText, ShortDecimalsAreReadAsFromCharsReadsThem)
{
    for (const char* text : {"", "-", ".", "-.5", ".5", "5.", "1.2.3", "+1", "1e5", "1E5", "0x10", " 1", "1 ", "1,5",
                             "--1", "-0", "0", "00", "007.50", "0.000000000000001", "123456789012345",
                             "1234567890123456", "12345678.901234", "12345678.9012345", "999999999999999",
                             "-999999999999999", "0.1", "0.3", "9007199254740993", "nan", "inf", "-inf"})
        expectReadAsFromChars(text);

    RandomCases cases;
    std::uniform_int_distribution<int> zeros(0, 3);
    for (int i = 0; i < 100000; ++i) {
        // The texts the writers give node trees, and digits with a point
        // anywhere (first and last too) after a few leading zeros.
        expectReadAsFromChars(ours(cases.decimal()));
        expectReadAsFromChars(ours(-cases.decimal(), true));
        expectReadAsFromChars(ours(cases.anyBits()));
        std::string digits = std::string(static_cast<size_t>(zeros(cases.random)), '0') + std::to_string(cases.digits());
        digits.insert(cases.random() % (digits.size() + 1), 1, '.');
        expectReadAsFromChars(i % 2 ? "-" + digits : digits);
        if (HasFatalFailure()) return;
    }
}

TEST(DoubleText, TooSmallABufferIsReported)
{
    char fixed[8];
    EXPECT_EQ(ToFixedChars(fixed, fixed + sizeof fixed, 1.25).ec, std::errc());
    EXPECT_EQ(ToFixedChars(fixed, fixed + sizeof fixed, -1.25).ec, std::errc::value_too_large);
    char buf[3];
    EXPECT_EQ(ToShortestChars(buf, buf + sizeof buf, 1.25).ec, std::errc::value_too_large);
    EXPECT_EQ(ToShortestChars(buf, buf + sizeof buf, -0.5).ec, std::errc::value_too_large);
    const auto r = ToShortestChars(buf, buf + sizeof buf, 0.5);
    EXPECT_EQ(r.ec, std::errc());
    EXPECT_EQ(std::string(buf, r.ptr), "0.5");
}

} // namespace
