// Counted printf forms and the leading number of a text.
#include "platform/basekit/FormatText.h"

#include "PrintCString.h"

#include <gtest/gtest.h>

namespace {

// Checks that FormatText gives text only if the count before '!' equals the number of values
// passed, and that _wtof reads the number a text begins with. Any mismatch or missing count yields
// an empty text, not a partly filled one.
TEST(FormatText, TheCountMustMatchTheValues)
{
    EXPECT_EQ(FormatText("1!%.0f", 1500.4), CString("1500"));
    EXPECT_EQ(FormatText("1!%.1f m³/h", 12.5), CString("12.5 m³/h"));
    EXPECT_EQ(FormatText("2!%s %s", CString("a"), CString("b")), CString("a b"));
    EXPECT_EQ(FormatText("12!%d", 1), CString()) << "twelve announced, one given";
    EXPECT_EQ(FormatText("1!%d %d", 1, 2), CString());
    EXPECT_EQ(FormatText("%d", 1), CString()) << "no count";
    EXPECT_EQ(FormatText("1%d", 1), CString()) << "no '!'";
    EXPECT_EQ(FormatText("0!fest"), CString("fest"));
}

TEST(FormatText, WtofReadsTheLeadingNumber)
{
    const struct {
        const char16_t* text;
        double expected;
    } rows[] = {
        {u"1.5", 1.5}, {u"1500", 1500.0}, {u"12.5 kW", 12.5}, {u"-3e2x", -300.0}, {u"kW 12", 0.0}, {u"", 0.0},
        {u"  7", 7.0},
    };
    // Leading blanks are skipped and reading stops at the first character that can't continue the
    // number: "-3e2x" is -300. Without a number, or with null, the answer is 0.
    for (const auto& row : rows) EXPECT_DOUBLE_EQ(_wtof(row.text), row.expected) << CString(row.text).ToUtf8();
    EXPECT_DOUBLE_EQ(_wtof(static_cast<const char16_t*>(nullptr)), 0.0);
    EXPECT_DOUBLE_EQ(_wtof(CString("2.25")), 2.25);
}

} // namespace
