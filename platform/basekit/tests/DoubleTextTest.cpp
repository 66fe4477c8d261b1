// The double texts must be std::to_chars' texts, character for character,
// for the values they write themselves and for those they hand on.
#include "platform/basekit/DoubleText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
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
    std::mt19937_64 random(20261219);
    std::uniform_int_distribution<int> kDigits(0, 18);
    std::uniform_int_distribution<int> kScale(0, 20);
    for (int i = 0; i < 100000; ++i) {
        // Decimals of a few to many digits, most of them the kind node trees hold.
        std::uint64_t m = random() % 1000000000000000000ull;
        m /= static_cast<std::uint64_t>(std::pow(10.0, kDigits(random)));
        const double decimal = static_cast<double>(m) / std::pow(10.0, kScale(random));
        ASSERT_EQ(ours(decimal), reference(decimal)) << reference(decimal);
        ASSERT_EQ(ours(decimal, true), reference(decimal, true)) << reference(decimal);
        // Any double at all, NaN and infinities included.
        const double bits = std::bit_cast<double>(random());
        ASSERT_EQ(ours(bits), reference(bits)) << reference(bits);
        ASSERT_EQ(ours(bits, true), reference(bits, true)) << reference(bits);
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
