// Expressions typed into fields: values, plain numbers, and texts that must
// give no value at all.
#include "platform/projectcore/CValString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the table below. An operator or a bracket makes a text an expression: "(7)" expects
// true, while " -7 ", a signed number between spaces, expects false.
struct ValueCase {
    const char* text;
    double value;
    bool expression;
};

class ValStringValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ValStringValueTest, Evaluates)
{
    const ValueCase& c = GetParam();
    const CValString v{CString(c.text)};
    // ASSERT ends this case on an unexpected error, so no value is compared after it.
    ASSERT_FALSE(v.HasError()) << c.text << ": " << v.GetErrorText().ToUtf8();
    // Allows a few units in the last place, which rounding in cases like 1/3 may need.
    EXPECT_DOUBLE_EQ(v.GetValue(), c.value) << c.text;
    EXPECT_EQ(v.IsExpression(), c.expression) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValStringValueTest,
    testing::Values(ValueCase{"2*3.5", 7.0, true}, ValueCase{"2*3,5", 7.0, true}, ValueCase{"7", 7.0, false},
                    ValueCase{" -7 ", -7.0, false}, ValueCase{"+2,5", 2.5, false}, ValueCase{"1/3", 1.0 / 3.0, true},
                    ValueCase{"1+2*3", 7.0, true}, ValueCase{"(1+2)*3", 9.0, true}, ValueCase{"2*-3", -6.0, true},
                    ValueCase{"10-2-3", 5.0, true}, ValueCase{"8/2/2", 2.0, true}, ValueCase{"(7)", 7.0, true},
                    ValueCase{".5+1", 1.5, true}, ValueCase{"3.", 3.0, false}, ValueCase{"4\u22121", 3.0, true}));

TEST(ValStringTest, TextsWithoutAValueAnswerAnErrorAndZero)
{
    for (const char* text : {"", "   ", "abc", "2*", "*2", "1..2", "1,2,3", "(1+2", "1+2)", "2 3", "1/0", "1/(2-2)",
                             "7 kW", "()", "--"}) {
        const CValString v{CString(text)};
        EXPECT_TRUE(v.HasError()) << text;
        EXPECT_EQ(v.GetValue(), 0.0) << text;
        EXPECT_FALSE(v.IsExpression()) << text;
        EXPECT_FALSE(v.GetErrorText().IsEmpty()) << text;
    }
}

TEST(ValStringTest, LengthAndNestingAreBounded)
{
    // One bracket beyond MaxDepth must fail, and one fewer than MaxDepth must still give a value.
    std::string deep(CValString::MaxDepth + 1, '(');
    deep += "1" + std::string(CValString::MaxDepth + 1, ')');
    EXPECT_TRUE(CValString(CString(deep.c_str())).HasError());
    std::string fits(CValString::MaxDepth - 1, '(');
    fits += "1" + std::string(CValString::MaxDepth - 1, ')');
    EXPECT_FALSE(CValString(CString(fits.c_str())).HasError());

    // The text grows by two characters from a length of 1 and stops at MaxLength or one below.
    // With a limit of 10 it ends at 9, so one more "+1" gives 11 and is too long.
    std::string longSum = "1";
    while (longSum.size() + 2 <= static_cast<size_t>(CValString::MaxLength)) longSum += "+1";
    EXPECT_FALSE(CValString(CString(longSum.c_str())).HasError());
    EXPECT_TRUE(CValString(CString((longSum + "+1").c_str())).HasError());
    // Many signs in a row nest like brackets and stay bounded.
    EXPECT_TRUE(CValString(CString((std::string(200, '-') + "1").c_str())).HasError());
}

TEST(ValStringTest, AValueBeyondTheDoubleRangeIsAnError)
{
    // Each factor is 10^200, which a double holds; the product 10^400 lies beyond its limit of
    // about 1.8 * 10^308.
    std::string huge = "1" + std::string(200, '0');
    EXPECT_TRUE(CValString(CString((huge + "*" + huge).c_str())).HasError());
}

} // namespace
