// Number texts of the program's fields: written short, read as typed.

#include "platform/basekit/StringUtils.h"
#include "PrintCString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Rounding to the given decimals comes before the trailing zeros go: 2.5004 with 2 decimals ends
// as "2.5", while the zeros of 1200 stay. A negative value that rounds to zero must also lose its
// sign, so -0.0000001 gives "0".
TEST(StringUtilsTest, DoublesAreWrittenWithoutTrailingZeros)
{
    const struct {
        double value;
        int decimals;
        const char* text;
    } rows[] = {
        {1.5, 6, "1.5"},         {1200.0, 6, "1200"},   {0.001, 6, "0.001"},     {-0.0000001, 6, "0"},
        {1200.7, 0, "1201"},     {2.5004, 2, "2.5"},    {-12.26, 1, "-12.3"},    {1e-7, 6, "0"},
        {123456.789, 3, "123456.789"}, {0.1 + 0.2, 6, "0.3"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StringUtils::DoubleToString(row.value, row.decimals), CString(row.text)) << row.value;
    // Infinity and NaN have no number text and give an empty string.
    EXPECT_EQ(StringUtils::DoubleToString(std::numeric_limits<double>::infinity()), CString());
    EXPECT_EQ(StringUtils::DoubleToString(std::nan("")), CString());
}

// The whole text has to be one number, so "12 mm" and "1,5.2" are refused, as is "1e999", which a
// double cannot hold.
TEST(StringUtilsTest, TypedNumbersTakeAPointOrAComma)
{
    const struct {
        const char* text;
        bool ok;
        double value;
    } rows[] = {
        {"1.5", true, 1.5}, {"1,5", true, 1.5},  {" -2,25 ", true, -2.25}, {"1e3", true, 1000},
        {"", false, 0},     {"1,5.2", false, 0}, {"abc", false, 0},       {"12 mm", false, 0},
        {"inf", false, 0},  {"nan", false, 0},   {"1e999", false, 0},
    };
    for (const auto& row : rows) {
        // The 7 shows that a refused text leaves the caller's value untouched.
        double value = 7;
        EXPECT_EQ(StringUtils::StringToDouble(CString(row.text), value), row.ok) << row.text;
        EXPECT_DOUBLE_EQ(value, row.ok ? row.value : 7) << row.text;
    }
}
