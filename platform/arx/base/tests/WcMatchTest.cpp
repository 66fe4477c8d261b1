#include "platform/arx/base/AcutWcMatch.h"

#include "platform/arx/base/AdsCodes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

struct WcCase {
    const char16_t* string;
    const char16_t* pattern;
    bool matches;
};

// ASCII shown as it is, other characters as \uXXXX.
std::string printable(const char16_t* text)
{
    std::string out;
    for (; *text; ++text) {
        if (*text >= 0x20 && *text < 0x7F) {
            out += static_cast<char>(*text);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(*text));
            out += buf;
        }
    }
    return out;
}

void PrintTo(const WcCase& c, std::ostream* os)
{
    *os << '"' << printable(c.string) << "\" against \"" << printable(c.pattern) << '"';
}

class WcMatchTable : public ::testing::TestWithParam<WcCase> {};

TEST_P(WcMatchTable, MatchesAsTheRulesSay)
{
    const WcCase& c = GetParam();
    EXPECT_EQ(acutWcMatch(c.string, c.pattern), c.matches ? RTNORM : RTERROR);
}

const WcCase kCases[] = {
    // Literals, star and question mark.
    {u"REPORT", u"REPORT", true},
    {u"REPORT_1", u"REPORT*", true},
    {u"REPORT", u"REPORT*", true},
    {u"XREPORT", u"REPORT*", false},
    {u"", u"*", true},
    {u"", u"", true},
    {u"A", u"", false},
    // Plain names, as selection filters give layer and type names.
    {u"hz_rohre_vl", u"HZ_ROHRE_VL", true},
    {u"HZ_ROHRE_V", u"HZ_ROHRE_VL", false},
    {u"HZ_ROHRE_VLX", u"HZ_ROHRE_VL", false},
    {u"Ä-Strang ]1", u"ä-strang ]1", true},
    {u"ABC", u"A?C", true},
    {u"AC", u"A?C", false},
    {u"P12", u"P*2", true},
    {u"P12x", u"P*2", false},
    {u"aXbYc", u"*a*b*c*", true},
    {u"abab", u"*ab", true},
    {u"abba", u"*ab", false},
    // Character classes.
    {u"P1", u"P#", true},
    {u"PX", u"P#", false},
    {u"L\u00C4", u"L@", true}, // a letter with umlaut is a letter
    {u"L1", u"L@", false},
    {u"A-B", u"A.B", true},
    {u"A B", u"A.B", true},
    {u"AxB", u"A.B", false},
    {u"A1B", u"A.B", false},
    // Sets, ranges, negated sets.
    {u"KW3", u"KW[0-9]", true},
    {u"KWx", u"KW[0-9]", false},
    {u"G_A", u"G_[ABC]", true},
    {u"G_D", u"G_[ABC]", false},
    {u"G_D", u"G_[~ABC]", true},
    {u"G_B", u"G_[~ABC]", false},
    {u"x-", u"x[-a]", true},
    {u"x-", u"x[a-]", true},
    {u"xb", u"x[a-]", false},
    {u"x]", u"x[]]", true},
    {u"a", u"[z-a]", true}, // a reversed range still spans the same characters
    // Negation of a whole pattern.
    {u"LINE", u"~LINE", false},
    {u"CIRCLE", u"~LINE", true},
    {u"TVK_X", u"~TVK_*", false},
    {u"HK", u"~TVK_*", true},
    {u"~A", u"`~A", true},
    {u"A~B", u"A~B", true}, // '~' elsewhere is an ordinary character
    // Escapes.
    {u"A*B", u"A`*B", true},
    {u"AxB", u"A`*B", false},
    {u"A#", u"A`#", true},
    {u"A1", u"A`#", false},
    {u"A,B", u"A`,B", true},
    {u"x*", u"x[`*]", true},
    {u"x`", u"x``", true},
    // Alternatives.
    {u"RL1", u"VL*,RL*", true},
    {u"VL2", u"VL*,RL*", true},
    {u"KW1", u"VL*,RL*", false},
    {u"", u"A,", true}, // an empty alternative matches the empty string
    {u"B", u"~A,B", true},
    {u"A", u"~A,Z", false},
    {u"C", u"~A,Z", true},
    {u"a,b", u"[,]", false}, // a comma inside a set is a member, not a separator
    {u",", u"[,]", true},
    // Case is ignored, also for sets, ranges and non-ASCII letters.
    {u"report_a", u"REPORT*", true},
    {u"Report", u"rEPORT", true},
    {u"kwq", u"KW[P-R]", true},
    {u"\u00E4ussere", u"\u00C4USSERE", true},
    {u"\u0441\u0442\u0435\u043D\u0430", u"\u0421\u0422\u0415\u041D\u0410", true}, // Cyrillic
    // Malformed patterns match nothing, but leave other alternatives alone.
    {u"[ab", u"[ab", false},
    {u"A`", u"A`", false},
    {u"A", u"A`,A", false}, // an escaped comma separates nothing: one alternative "A,A"
    {u"A,A", u"A`,A", true},
    {u"B", u"[ab,B", true}, // only the alternative with the unclosed set is lost
    {u"[ab", u"[ab,B", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, WcMatchTable, ::testing::ValuesIn(kCases));

TEST(WcMatch, ExCanRespectCase)
{
    EXPECT_EQ(acutWcMatchEx(u"report", u"REPORT*", true), RTNORM);
    EXPECT_EQ(acutWcMatchEx(u"report", u"REPORT*", false), RTERROR);
    EXPECT_EQ(acutWcMatchEx(u"REPORT", u"REPORT*", false), RTNORM);
    EXPECT_EQ(acutWcMatchEx(u"b", u"[A-C]", false), RTERROR);
    EXPECT_EQ(acutWcMatchEx(u"line", u"LINE", false), RTERROR);
    EXPECT_EQ(acutWcMatchEx(u"LINE", u"LINE", false), RTNORM);
}

TEST(WcMatch, NullTextsAreEmpty)
{
    EXPECT_EQ(acutWcMatch(nullptr, u"*"), RTNORM);
    EXPECT_EQ(acutWcMatch(nullptr, u"?"), RTERROR);
    EXPECT_EQ(acutWcMatch(u"", nullptr), RTNORM);
}

// Patterns that make naive backtracking exponential finish at once here.
TEST(WcMatch, ManyStarsStayFast)
{
    const std::u16string text(5000, u'a');
    const std::u16string pattern = u"*a*a*a*a*a*a*a*a*a*a*a*a*b";
    EXPECT_EQ(acutWcMatch(text.c_str(), pattern.c_str()), RTERROR);
    const std::u16string matching = text + u"b";
    EXPECT_EQ(acutWcMatch(matching.c_str(), pattern.c_str()), RTNORM);
}

} // namespace
