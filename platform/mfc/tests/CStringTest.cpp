/*
 * Exercises CString as a text of UTF-16 units: conversion from and to UTF-8, QString and
 * std::u16string, cutting, searching, editing, trimming, tokenizing and direct buffer access.
 * Later tests check equality with raw unit texts and the sort order. There the expected answer
 * comes from a second route, a converted copy or QString's case-sensitive comparison, and the two
 * small sign helpers bring both routes to -1, 0 or 1. A fixed table covers chosen edge cases, and
 * a repeatable random run covers many more combinations.
 */
#include "platform/mfc/CString.h"

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <string>

namespace {

TEST(CString, ConvertsBetweenUtf8Utf16AndQString)
{
    const CString s("Größe: 5 m² ✓");
    EXPECT_EQ(s.ToUtf8(), "Größe: 5 m² ✓");
    // The length counts UTF-16 units and not bytes: the same text takes 18 bytes in UTF-8.
    EXPECT_EQ(s.GetLength(), 13);
    EXPECT_EQ(CString(s.GetString()), s);
    EXPECT_EQ(CString(QString::fromUtf8("Größe: 5 m² ✓")), s);
    EXPECT_EQ(s.ToU16(), std::u16string(u"Größe: 5 m² ✓"));
    // A character outside the BMP takes two UTF-16 units, as on Windows.
    EXPECT_EQ(CString("😀").GetLength(), 2);
}

TEST(CString, PiecesClampOutOfRangeArguments)
{
    const CString s("Heizung");
    EXPECT_EQ(s.Left(4), CString("Heiz"));
    EXPECT_EQ(s.Left(99), s);
    EXPECT_EQ(s.Left(-1), CString());
    EXPECT_EQ(s.Right(3), CString("ung"));
    EXPECT_EQ(s.Right(99), s);
    EXPECT_EQ(s.Mid(4), CString("ung"));
    EXPECT_EQ(s.Mid(2, 3), CString("izu"));
    // A negative start becomes 0 while the count stays 2, so the result is "He" and not a shorter
    // piece.
    EXPECT_EQ(s.Mid(-3, 2), CString("He"));
    EXPECT_EQ(s.Mid(20), CString());
    EXPECT_EQ(s.Mid(3, 0), CString());
    // Unlike the cutting methods, GetAt does not clamp. Index 7 is one past the last of the seven
    // units and already throws.
    EXPECT_THROW(s.GetAt(7), std::out_of_range);
    EXPECT_EQ(s[0], u'H');
}

TEST(CString, FindAndReverseFind)
{
    const CString s("a:b:c");
    EXPECT_EQ(s.Find(u':'), 1);
    EXPECT_EQ(s.Find(u':', 2), 3);
    EXPECT_EQ(s.Find(u':', 4), -1);
    EXPECT_EQ(s.Find(u':', 99), -1);
    EXPECT_EQ(s.Find("b:c"), 2);
    // An empty search text is reported as not found, where std::string would report position 0.
    EXPECT_EQ(s.Find(""), -1);
    EXPECT_EQ(s.ReverseFind(u':'), 3);
    EXPECT_EQ(CString("abc").ReverseFind(u':'), -1);
    // The result is the earliest place in the text that holds any unit of the set: b at 2 wins
    // over c at 4, although c is named first.
    EXPECT_EQ(s.FindOneOf("cb"), 2);
}

TEST(CString, ReplaceRemoveInsertDeleteCount)
{
    CString s("a.b.c");
    EXPECT_EQ(s.Replace(u'.', u'\\'), 2);
    EXPECT_EQ(s, CString("a\\b\\c"));
    EXPECT_EQ(s.Replace("\\", "::"), 2);
    EXPECT_EQ(s, CString("a::b::c"));
    // An empty search text replaces nothing and returns 0; matching it between all units would
    // have no sensible end.
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Remove(u':'), 4);
    EXPECT_EQ(s, CString("abc"));
    s.Insert(1, "XY");
    EXPECT_EQ(s, CString("aXYbc"));
    // An index past the end appends. Delete is as lenient below, where a count of 50 removes just
    // the one unit that is left.
    s.Insert(99, u'!');
    EXPECT_EQ(s, CString("aXYbc!"));
    s.Delete(1, 2);
    EXPECT_EQ(s, CString("abc!"));
    s.Delete(3, 50);
    EXPECT_EQ(s, CString("abc"));
}

TEST(CString, TrimVariants)
{
    CString s(" \t Wert \r\n");
    s.Trim();
    EXPECT_EQ(s, CString("Wert"));
    CString z("00120");
    z.TrimLeft(u'0');
    EXPECT_EQ(z, CString("120"));
    CString t("H_701-1-1");
    // The argument is a set of units and not a suffix. From the right 1, -, 1, -, 1 are all
    // dropped until the 0 stops it, so the 1 of 701 goes too.
    t.TrimRight("-1");
    EXPECT_EQ(t, CString("H_70"));
    CString all("xxxx");
    all.Trim(u'x');
    EXPECT_TRUE(all.IsEmpty());
}

TEST(CString, CaseAndComparison)
{
    CString s("Ölkessel");
    EXPECT_EQ(CString(s).MakeUpper(), CString("ÖLKESSEL"));
    EXPECT_EQ(CString(s).MakeLower(), CString("ölkessel"));
    EXPECT_EQ(s.CompareNoCase("ÖLKESSEL"), 0);
    EXPECT_LT(CString("a").Compare("b"), 0);
    EXPECT_GT(CString("b").Compare("a"), 0);
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE(s == "Ölkessel");
    EXPECT_TRUE(s != CString("x"));
}

TEST(CString, TokenizeWalksAllTokens)
{
    const CString s(";a;;b c;");
    int pos = 0;
    std::vector<std::string> tokens;
    // Runs of separators yield no empty tokens. pos turns negative only in the call that finds
    // nothing more, so the loop tests pos and not the token, and "c" is still collected.
    for (CString t = s.Tokenize("; ", pos); pos >= 0; t = s.Tokenize("; ", pos))
        tokens.push_back(t.ToUtf8());
    EXPECT_EQ(tokens, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(CString, BufferFillsInPlace)
{
    CString s;
    char16_t* buf = s.GetBuffer(10);
    buf[0] = u'O';
    buf[1] = u'K';
    // ReleaseBuffer is called without a length and takes the text up to this zero, so leaving the
    // zero out would make the length depend on what else is in the buffer.
    buf[2] = 0;
    s.ReleaseBuffer();
    EXPECT_EQ(s, CString("OK"));
    EXPECT_EQ(s.GetLength(), 2);
}

TEST(CString, ConcatenationForms)
{
    // The chain has to start with a CString, because two string literals cannot be added to each
    // other.
    CString s = CString("Strang") + " " + u"A" + u'1';
    s += '-';
    s += "Ü";
    EXPECT_EQ(s, CString("Strang A1-Ü"));
    EXPECT_EQ("x" + CString("y"), CString("xy"));
}

} // namespace

namespace {

// Comparing with a raw pointer must not differ from first making a CString of it. The table
// includes texts that are a prefix of the other side in both directions, which a comparison over
// the shorter length alone would call equal, and a null pointer, which counts as an empty text.
TEST(CString, EqualsAUnitTextExactlyAsItsCopy)
{
    const char16_t feff[] = {0xFEFF, u'a', 0};
    const char16_t lone[] = {0xD800, 0}; // a lone surrogate stays a unit
    const char16_t* none = nullptr;
    struct Case {
        CString text;
        const char16_t* units;
        bool equal;
    };
    const Case cases[] = {
        {CString(u"Nebenstrang"), u"Nebenstrang", true},
        {CString(u"Nebenstrang"), u"nebenstrang", false},
        {CString(u"Nebenstrang"), u"Nebenstran", false},
        {CString(u"Neben"), u"Nebenstrang", false},
        {CString(u"Wassererwärmer"), u"Wassererwärmer", true},
        {CString(), u"", true},
        {CString(), none, true},
        {CString(u"x"), none, false},
        {CString(feff), feff, true},
        {CString(u"a"), feff, false},
        {CString(lone), lone, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text == c.units, c.equal) << c.text;
        EXPECT_EQ(c.text != c.units, !c.equal) << c.text;
        EXPECT_EQ(c.text == c.units, c.text == CString(c.units)) << c.text << ": the same answer as for a copy";
    }
}

TEST(CString, KeepsLeadingByteOrderMarkUnitsAsText)
{
    // Texts that start with U+FEFF or U+FFFE must not be taken for byte-order marks.
    const char16_t feff[] = {0xFEFF, u'a', 0};
    const char16_t fffe[] = {0xFFFE, u'b', 0};
    EXPECT_EQ(CString(feff).GetLength(), 2);
    EXPECT_EQ(CString(feff)[0], char16_t(0xFEFF));
    EXPECT_EQ(CString(fffe)[1], u'b');
    // The std::u16string constructor reads up to the zero, so both sides hold the two units 0xFFFE
    // and b.
    EXPECT_EQ(CString(std::u16string(fffe)).ToU16(), std::u16string(fffe));
    CString s;
    s += fffe;
    EXPECT_TRUE(s == fffe);
    EXPECT_EQ(CString::Formatted("%s", static_cast<const char16_t*>(feff)).GetLength(), 2);
}

} // namespace

namespace {

// QString's compare promises only the sign of its result, so the value is reduced to -1, 0 or 1
// before it is compared for equality.
int LibrarySign(const CString& a, const CString& b)
{
    const int c = a.ToQString().compare(b.ToQString(), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int OrderSign(const CString& a, const CString& b)
{
    // The result of <=> is an ordering type that can be compared only with a literal 0, hence the
    // conversion to an int.
    const auto o = a <=> b;
    return o < 0 ? -1 : (o > 0 ? 1 : 0);
}

// The order of names in the maps: CString's own comparison must give what
// the library's case-sensitive comparison gives, for both operand orders.
TEST(CString, OrdersAsTheLibrarysCaseSensitiveComparison)
{
    // By units this text sorts below 0xE000 and 0xFFFF, because it begins with 0xD83D. By code
    // points it would sort above both, so these rows tell the two orders apart.
    const char16_t pair[] = {0xD83D, 0xDE00, 0}; // U+1F600, a surrogate pair
    const char16_t last[] = {0xFFFF, 0};         // the last unit above the surrogates
    const char16_t privateUse[] = {0xE000, u'x', 0};
    const char16_t lone[] = {0xDC00, 0};
    // There is no terminating zero, so this array may be used only with an explicit length. Length
    // 3 reaches past the inner zero, and length 1 gives plain "a".
    const char16_t withZero[] = {u'a', 0, u'b'};
    // The same text enters the table as a fresh string, as a copy of this one and as the first six
    // units of a longer one; all three must compare equal.
    const CString shared(u"H_STRV");
    const CString cases[] = {
        CString(),
        CString(u""),
        CString(u"a"),
        CString(u"A"),
        CString(u"ab"),
        CString(u"abc"),
        CString(u"b"),
        CString(u"H_701"),
        CString(u"H_STRV"),
        shared,
        CString(u"H_STRVX").Left(6),
        CString(u"Wassererwärmer"),
        CString(u"Wassererwarmer"),
        CString(u"Zähler"),
        CString(u"Zzhler"),
        CString(pair),
        CString(last),
        CString(privateUse),
        CString(lone),
        CString(withZero, 3),
        CString(withZero, 1),
        CString(u"~"),
    };
    for (const CString& a : cases)
        for (const CString& b : cases) {
            const int want = LibrarySign(a, b);
            EXPECT_EQ(a.Compare(b), want) << a << " / " << b;
            EXPECT_EQ(OrderSign(a, b), want) << a << " / " << b;
            EXPECT_EQ(a < b, want < 0) << a << " / " << b;
        }
}

TEST(CString, OrdersRandomTextsAsTheLibrary)
{
    // Texts over a few units of every range, each compared with another
    // text, with itself changed at one place, with a piece of it and with
    // it lengthened, so that prefixes, equal texts and differences at every
    // place (before, inside and after runs of four equal units) all occur.
    const char16_t units[] = {u'a', u'b', u'Z', 0x00E4, 0x7FFF, 0x8000, 0xD800, 0xDFFF, 0xE000, 0xFFFF};
    unsigned state = 12345u;
    // Advances the state, with unsigned wraparound, and returns 15 of its upper bits, since the
    // low bits of such a generator repeat after short periods. The fixed seed makes a failing run
    // repeatable.
    const auto next = [&state] { return state = state * 1103515245u + 12345u, (state >> 16) & 0x7FFF; };
    const auto unit = [&] { return units[next() % std::size(units)]; };
    const auto text = [&] {
        std::u16string s(next() % 13, u' ');
        for (char16_t& ch : s) ch = unit();
        return s;
    };
    int less = 0;
    int equal = 0;
    int greater = 0;
    for (int i = 0; i < 8000; ++i) {
        const std::u16string a = text();
        std::u16string b;
        switch (next() % 4) {
        case 0: b = text(); break;
        case 1:
            b = a;
            // The new unit can be the one already there, so this branch sometimes yields an equal
            // text.
            if (!b.empty()) b[next() % b.size()] = unit();
            break;
        // The length runs from 0 to the whole of a, so a text of four units gives 0 to 4, and the
        // full length gives an equal text.
        case 2: b = a.substr(0, a.empty() ? 0 : next() % (a.size() + 1)); break;
        default: b = a + text(); break;
        }
        const CString x(a);
        const CString y(b);
        const int want = LibrarySign(x, y);
        ASSERT_EQ(x.Compare(y), want) << x << " / " << y;
        ASSERT_EQ(OrderSign(x, y), want) << x << " / " << y;
        // Swapping the operands must flip the sign exactly, so Compare has to return -1, 0 or 1
        // and no other magnitude.
        ASSERT_EQ(y.Compare(x), -want) << y << " / " << x;
        less += want < 0;
        equal += want == 0;
        greater += want > 0;
    }
    // Every outcome was met often enough to mean something.
    EXPECT_GT(less, 1500);
    EXPECT_GT(equal, 500);
    EXPECT_GT(greater, 1500);
}

} // namespace
