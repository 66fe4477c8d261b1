// Leaf values: numbers in the "C" conventions, strict and loose reading,
// doubles that read back bit for bit, and leaves of several values.
#include "platform/basekit/Node.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace {

// A double leaf written to text and read back.
double throughText(double value)
{
    CNode root("R");
    root.AddLeaf("d", value);
    CString text;
    EXPECT_TRUE(root.WriteToString(text));
    CNode read;
    EXPECT_TRUE(TreeItems::ReadFromString(text, read));
    // NaN as the default exposes a failed read, since its bits equal none of the values the caller
    // compares.
    return read.GetDblValue("d", std::nan(""));
}

} // namespace

TEST(LeafValue, DoublesReadBackBitForBitFromTheShortestText)
{
    struct Case {
        double value;
        const char* text;
    };
    // Negative zero keeps its sign in the text. 9007199254740993 is 2^53 + 1, which a double can't
    // hold, so the literal itself is already 9007199254740992 and the text is right for it.
    const Case cases[] = {
        {0.1, "0.1"},
        {1.0, "1"},
        {-0.0, "-0"},
        {1.0 / 3.0, "0.3333333333333333"},
        {12.5, "12.5"},
        {1e21, "1e+21"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {DBL_MIN, "2.2250738585072014e-308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {9007199254740993.0, "9007199254740992"},
        {-123456.789, "-123456.789"},
    };
    for (const Case& c : cases) {
        CLeaf leaf;
        leaf.SetValue(c.value);
        EXPECT_EQ(leaf.GetValue(), c.text);
        // Bits are compared because == would accept 0.0 for -0.0.
        EXPECT_EQ(std::bit_cast<uint64_t>(throughText(c.value)), std::bit_cast<uint64_t>(c.value)) << c.text;
    }
}

TEST(LeafValue, NotANumberAndInfinitiesAreNeverAnswered)
{
    // Setting such a value is allowed, but each numeric getter then answers its default, so
    // callers never compute with NaN or infinity.
    for (double v : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        CLeaf leaf;
        leaf.SetValue(v);
        EXPECT_EQ(leaf.GetDblValue(7.5), 7.5) << leaf.GetValue().ToUtf8();
        EXPECT_EQ(leaf.GetIntValue(7), 7);
        EXPECT_EQ(leaf.GetDblValueLoose(7.5), 7.5);
        EXPECT_EQ(leaf.GetIntValueLoose(7), 7);
    }
    // "1e999" is a well-formed number, yet beyond the range of double, and counts as unreadable
    // like the words.
    for (const char* text : {"nan", "NaN", "inf", "-infinity", "1e999"}) {
        CLeaf leaf("n", text);
        EXPECT_EQ(leaf.GetDblValue(-1.0), -1.0) << text;
        EXPECT_EQ(leaf.GetIntValue(-1), -1) << text;
    }
}

TEST(LeafValue, IntegersAreWrittenPlainAndReadStrictlyOrLoosely)
{
    CLeaf leaf;
    leaf.SetValue(INT_MIN);
    EXPECT_EQ(leaf.GetValue(), "-2147483648");
    EXPECT_EQ(leaf.GetIntValue(), INT_MIN);
    leaf.SetValue(INT_MAX);
    EXPECT_EQ(leaf.GetValue(), "2147483647");
    EXPECT_EQ(leaf.GetIntValue(), INT_MAX);

    struct Case {
        const char* text;
        int strictInt;
        double strictDbl;
        int looseInt;
        double looseDbl;
    };
    // -1 / -1.5 mark "the default".
    const Case cases[] = {
        {"42", 42, 42.0, 42, 42.0},
        {"-7", -7, -7.0, -7, -7.0},
        {"12.5 m", -1, -1.5, 12, 12.5},
        {"7x", -1, -1.5, 7, 7.0},
        {" 3", -1, -1.5, 3, 3.0},
        {"3 ", -1, -1.5, 3, 3.0},
        {"+5", -1, -1.5, 5, 5.0},
        {"0x10", -1, -1.5, 0, 0.0},
        {"2147483648", -1, 2147483648.0, -1, 2147483648.0},
        {"1e3", -1, 1000.0, 1, 1000.0},
        {"x7", -1, -1.5, -1, -1.5},
        {"", -1, -1.5, -1, -1.5},
        {"-", -1, -1.5, -1, -1.5},
        {"٣", -1, -1.5, -1, -1.5},
        {"5 €", -1, -1.5, 5, 5.0},
    };
    for (const Case& c : cases) {
        const CLeaf l("n", c.text);
        EXPECT_EQ(l.GetIntValue(-1), c.strictInt) << c.text;
        EXPECT_EQ(l.GetDblValue(-1.5), c.strictDbl) << c.text;
        EXPECT_EQ(l.GetIntValueLoose(-1), c.looseInt) << c.text;
        EXPECT_EQ(l.GetDblValueLoose(-1.5), c.looseDbl) << c.text;
    }
}

TEST(LeafValue, SeveralValuesUseIntegerAndFixedFormsJoinedByTheSeparator)
{
    CLeaf leaf("Dim");
    leaf.InitSetValues(u':');
    leaf.SetFirstValue(3);
    leaf.SetNextValue(-12);
    // In a list a double is written with six fixed decimals, giving "1.500000", where SetValue
    // would write the shortest text "1.5".
    leaf.SetNextValue(1.5);
    leaf.SetNextValue(CString("Rohr"));
    leaf.ExitSetValues();
    EXPECT_EQ(leaf.GetValue(), "3:-12:1.500000:Rohr");
    EXPECT_EQ(leaf.GetValueCount(), 4);

    int i = 0;
    double d = 0;
    CString s;
    // Reading keeps its position in the leaf. Each GetNextValue moves on by one value even if that
    // value doesn't fit the requested type, so a failed read does not block those after it.
    leaf.InitGetValues(u':');
    EXPECT_TRUE(leaf.GetFirstValue(i));
    EXPECT_EQ(i, 3);
    EXPECT_TRUE(leaf.GetNextValue(i));
    EXPECT_EQ(i, -12);
    EXPECT_FALSE(leaf.GetNextValue(i)); // "1.500000" is no integer, but is passed over
    EXPECT_EQ(i, -12);
    EXPECT_TRUE(leaf.GetNextValue(s));
    EXPECT_EQ(s, "Rohr");
    EXPECT_FALSE(leaf.GetNextValue(s)); // nothing left, output unchanged
    EXPECT_EQ(s, "Rohr");
    // The same first value "3" that was read as an int is now read as a double; the type is chosen
    // by the reader and not stored with the value.
    EXPECT_TRUE(leaf.GetFirstValue(d)); // starts again
    EXPECT_EQ(d, 3.0);

    leaf.InitGetValues();
    EXPECT_TRUE(leaf.GetNextValue(s)); // after InitGetValues the first value
    EXPECT_EQ(s, "3");

    // SetFirstValue starts a new list; SetNextValue on a fresh list is the first.
    leaf.InitSetValues();
    leaf.SetNextValue(1);
    leaf.SetNextValue(2);
    // Drops the "1:2" collected so far, leaving just "9".
    leaf.SetFirstValue(9);
    EXPECT_EQ(leaf.GetValue(), "9");
    // The fixed form has no exponent, so large values grow long: 1e20 takes 21 digits before the
    // point.
    leaf.SetFirstValue(1e20);
    EXPECT_EQ(leaf.GetValue(), "100000000000000000000.000000");
}

TEST(LeafValue, TextValuesWithTheSeparatorReadBackUnchanged)
{
    // Awkward cases for the escaping: separators alone and doubled, empty values, a backslash at
    // the end where it could swallow the following separator, outer blanks, and a character that
    // takes two UTF-16 units.
    const CString texts[] = {"C:\\Daten\\a.txt", ":", "", "a::b", "\\", "\\:", "end\\", " x ", "ä:€:\U0001F600"};
    // Two separators are special: '.' also occurs inside the written number 2.250000, which must
    // still count as one value, and '\' is the escape character itself.
    for (char16_t separator : {u':', u';', u'.', u'\\'}) {
        CNode root("R");
        // The returned pointer refers to the leaf inside the tree, so the values set through it
        // appear when root is written below.
        CLeaf* leaf = root.AddLeaf("multi", "");
        leaf->InitSetValues(separator);
        leaf->SetFirstValue(2.25);
        for (const CString& t : texts) leaf->SetNextValue(t);
        leaf->SetNextValue(-4);
        leaf->ExitSetValues();

        // Through the text form and back.
        CString text;
        ASSERT_TRUE(root.WriteToString(text));
        CNode read;
        ASSERT_TRUE(TreeItems::ReadFromString(text, read));
        const CLeaf* back = read.FindLeaf("multi");
        ASSERT_NE(back, nullptr);
        // The texts plus the leading 2.25 and the closing -4: 9 + 2 = 11. An unescaped separator
        // in one of them would raise the count.
        EXPECT_EQ(back->GetValueCount(separator), static_cast<int>(std::size(texts)) + 2);

        back->InitGetValues(separator);
        double d = 0;
        EXPECT_TRUE(back->GetFirstValue(d));
        EXPECT_EQ(d, 2.25);
        for (const CString& t : texts) {
            // Preset so that an empty value has to be written by the call; an empty CString could
            // not tell the two apart.
            CString value("unset");
            EXPECT_TRUE(back->GetNextValue(value));
            EXPECT_EQ(value, t) << "separator " << int(separator);
        }
        int i = 0;
        EXPECT_TRUE(back->GetNextValue(i));
        EXPECT_EQ(i, -4);
        EXPECT_FALSE(back->GetNextValue(i));
    }
}

TEST(LeafValue, PlainValuesSplitAtEverySeparator)
{
    struct Case {
        const char* value;
        int count;
    };
    // Counts are separators plus one, so ":" holds two empty values and "a:" ends with one. An
    // empty leaf is the exception with 0, and an escaped separator as in a\:b does not split.
    const Case cases[] = {{"", 0}, {"a", 1}, {":", 2}, {"a:", 2}, {"a:b:c", 3}, {"a\\:b", 1}, {"::", 3}};
    for (const Case& c : cases) {
        const CLeaf leaf("n", c.value);
        EXPECT_EQ(leaf.GetValueCount(), c.count) << c.value;
        int got = 0;
        CString v;
        leaf.InitGetValues();
        while (leaf.GetNextValue(v)) ++got;
        EXPECT_EQ(got, c.count) << c.value;
    }
}

TEST(LeafValue, OnlyValueIsTheFirstValueAndLeavesTheCursor)
{
    struct Row {
        const char* value;
        char16_t separator;
        const char* expected;
    };
    // The value ends at the first unescaped separator and is returned without its escapes: a\:b:c
    // gives a:b. If the separator doesn't occur, the whole text is the value.
    const Row rows[] = {
        {"tw_a.tec:zweiter", u':', "tw_a.tec"},
        {"ohne Trenner", u':', "ohne Trenner"},
        {"", u':', ""},
        {":leer zuerst", u':', ""},
        {"a\\:b:c", u':', "a:b"},
        {"x;y", u';', "x"},
        {"x;y", u':', "x;y"},
    };
    for (const Row& row : rows) {
        CLeaf leaf("L", CString(row.value));
        EXPECT_EQ(leaf.GetOnlyValue(row.separator), CString(row.expected)) << row.value;
    }
    CLeaf leaf("L", CString("1:2:3"));
    leaf.InitGetValues(u':');
    CString first;
    ASSERT_TRUE(leaf.GetNextValue(first));
    // Asked with another separator in the middle of a ':' reading. If this call moved the position
    // or replaced the separator, the next value would not be "2".
    EXPECT_EQ(leaf.GetOnlyValue(u';'), CString("1:2:3"));
    CString second;
    ASSERT_TRUE(leaf.GetNextValue(second));
    EXPECT_EQ(second, CString("2")) << "the cursor and its separator stay";
}
