// Line widths as standard lineweights, text splitting and interned texts.
#include "scheme/model/module/LineWeight.h"
#include "scheme/model/module/StringHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Checks three helpers: rounding a line width up to a standard lineweight, splitting a text at a
// separator, and interning texts so that equal ones share an address. The tests are independent of
// each other; only the splitting tests share a helper, Parts, which also compares the returned
// count with the array.
TEST(LineWeight, SmallestStandardWeightNotBelowTheTruncatedWidth)
{
    struct Case {
        double width;
        int weight;
    };
    // The width is multiplied by ten and truncated, then the next standard weight not below it is
    // taken: 3.6 gives 36 and so 40, while 0.59 gives 5 and stays 5. Above 211 there is no weight
    // left, so 21.19 still fits and 21.2 gives 0.
    const Case cases[] = {{2.5, 25},   {3.5, 35},   {3.6, 40},  {0.0, 5},    {0.59, 5}, {0.9, 9},
                          {1.99, 20}, {1.3, 13},  {5.3, 53},   {10.6, 106}, {21.1, 211}, {21.19, 211}, {21.2, 0},
                          {100.0, 0},  {-1.0, 5},   {std::numeric_limits<double>::quiet_NaN(), 0},
                          {std::numeric_limits<double>::infinity(), 0}};
    for (const Case& c : cases) EXPECT_EQ(ToStandardLineWeight(c.width), c.weight) << c.width;
}

std::vector<CString> Parts(const char* text, const char* separator)
{
    CStringArray parts;
    const int n = SplitString(CString(text), CString(separator), parts);
    std::vector<CString> out;
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) out.push_back(parts[i]);
    EXPECT_EQ(n, static_cast<int>(out.size()));
    return out;
}

TEST(SplitString, PartsBetweenSeparators)
{
    using V = std::vector<CString>;
    EXPECT_EQ(Parts("a:b:", ":"), (V{CString("a"), CString("b")})) << "no empty part at the end";
    EXPECT_EQ(Parts(":a", ":"), (V{CString(), CString("a")})) << "empty first part";
    EXPECT_EQ(Parts("a::b", ":"), (V{CString("a"), CString(), CString("b")}));
    EXPECT_EQ(Parts("eins||zwei", "||"), (V{CString("eins"), CString("zwei")}));
    EXPECT_EQ(Parts("ohne", ":"), (V{CString("ohne")}));
    EXPECT_EQ(Parts("", ":"), V{});
    // An empty separator yields no parts at all, unlike a separator that does not occur, which
    // yields the whole text.
    EXPECT_EQ(Parts("a:b", ""), V{});

    CStringArray parts;
    parts.Add(CString("alt"));
    EXPECT_EQ(SplitString(CString(), CString(":"), parts), 0);
    EXPECT_EQ(parts.GetSize(), 0) << "emptied first";
}

TEST(InternString, OneCopyPerText)
{
    const char16_t* a = InternString(CString("Heizung"));
    // Compares addresses, not contents; the pointer must outlast the temporary CString it was made
    // from.
    EXPECT_EQ(InternString(CString("Heizung")), a);
    EXPECT_NE(InternString(CString("heizung")), a) << "letter case counts";
    EXPECT_EQ(CString(a), "Heizung");
    EXPECT_EQ(IntToString(-42), "-42");
}

} // namespace
