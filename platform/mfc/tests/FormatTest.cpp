/*
 * Checks CString's printf-like formatting against fixed expected texts. A table of rows feeds one
 * parameterised test that compares the wanted string with one already formatted, so a new
 * conversion is covered by adding a row. Several rows pin behaviour that goes beyond C printf: a
 * 64-bit value prints in full under a plain %X, a specifier without an argument stays in the text,
 * and text given for %d is read as a number. The separate tests cover the process locale and the
 * difference between appending and replacing.
 */
#include "platform/mfc/CString.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

// Both strings are finished values: the Formatted call runs while the parameter list is built, not
// inside the test body.
struct FormatCase {
    const char* name;
    CString expected;
    CString actual;
};

class FormatSpecs : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatSpecs, FormatsLikePrintf)
{
    // The case name is streamed because the two texts alone do not tell which specifier failed.
    EXPECT_EQ(GetParam().expected.ToUtf8(), GetParam().actual.ToUtf8()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Specs, FormatSpecs,
    ::testing::Values(
        FormatCase{"i", "42", CString::Formatted("%i", 42)},
        FormatCase{"d negative", "-7", CString::Formatted("%d", -7)},
        FormatCase{"02d", "05", CString::Formatted("%02d", 5)},
        FormatCase{"02d wide", "123", CString::Formatted("%02d", 123)},
        FormatCase{"02d negative", "-5", CString::Formatted("%02d", -5)},
        FormatCase{"s utf8", "Geschoß 1", CString::Formatted("%s %i", "Geschoß", 1)},
        FormatCase{"s CString", "a:b", CString::Formatted("%s:%s", CString("a"), CString(u"b"))},
        FormatCase{"f", "1.500000", CString::Formatted("%f", 1.5)},
        FormatCase{".0f rounds", "3", CString::Formatted("%.0f", 2.5000001)},
        FormatCase{".2f", "-0.13", CString::Formatted("%.2f", -0.125001)},
        FormatCase{"x", "ff", CString::Formatted("%x", 255)},
        FormatCase{"X", "1A2B", CString::Formatted("%X", 0x1a2b)},
        FormatCase{"X of 64-bit handle", "20000000FFFF", CString::Formatted("%X", 0x20000000FFFFull)},
        FormatCase{"x of negative int", "ffffffff", CString::Formatted("%x", -1)},
        FormatCase{"c", "A-Ä", CString::Formatted("%c-%c", u'A', u'Ä')},
        FormatCase{"percent", "100%", CString::Formatted("%i%%", 100)},
        FormatCase{"width left", "ab   |", CString::Formatted("%-5s|", "ab")},
        FormatCase{"width right", "   ab", CString::Formatted("%5s", "ab")},
        FormatCase{"length modifiers ignored", "5 6 7", CString::Formatted("%ld %I64d %lu", 5L, 6LL, 7u)},
        FormatCase{"star width", "  7", CString::Formatted("%*d", 3, 7)},
        FormatCase{"g", "0.5 1e+20", CString::Formatted("%g %g", 0.5, 1e20)},
        FormatCase{"missing argument kept visible", "a %d", CString::Formatted("a %d")},
        FormatCase{"text for %d is read as number", "12", CString::Formatted("%d", "12")},
        FormatCase{"number for %s", "3", CString::Formatted("%s", 3)},
        FormatCase{"bool is an int", "1", CString::Formatted("%i", true)},
        FormatCase{"enum is an int", "2", CString::Formatted("%i", std::byte{2})},
        FormatCase{"nan", "nan", CString::Formatted("%f", std::numeric_limits<double>::quiet_NaN())},
        FormatCase{"large %f", "1000000000000.000000", CString::Formatted("%f", 1e12)},
        FormatCase{"trailing percent", "50%", CString::Formatted("50%")}),
    [](const auto& info) {
        // gtest accepts letters, digits and underscores in test names, so "02d wide" becomes
        // "02d_wide". Names must also be unique, so two labels that differ in punctuation alone
        // would clash.
        std::string n = info.param.name;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (char& c : n) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(Format, IgnoresProcessLocaleForNumbers)
{
    // A German locale would print "1,5" through printf; the program's files
    // and texts always need the decimal point.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, since a later setlocale call may overwrite the string that the returned
    // pointer refers to.
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(CString::Formatted("%.1f", 1.5), CString("1.5"));
    // The check above is an EXPECT, so a failure still reaches this line and later tests get their
    // old locale back.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Format, AppendFormatAppends)
{
    CString s("Strang ");
    s.AppendFormat("%s-%02d", "A", 3);
    EXPECT_EQ(s, CString("Strang A-03"));
    // Unlike AppendFormat, Format drops the previous content, so nothing of "Strang A-03" remains.
    s.Format("%i", 1);
    EXPECT_EQ(s, CString("1"));
}

} // namespace
