// The command line: splitting, named arguments ("Edition", "AutoConnectTo")
// and beta-code switches.
#include "platform/basekit/BetaCode.h"
#include "platform/basekit/CommandLine.h"

#include "PrintCString.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs tables of input texts through the splitter, the named-argument lookup and the beta-code
// switches and compares each result exactly. The first two are called with everything they need
// and are tested without a fixture. Beta codes stay set from one call to the next, so their tests
// share a fixture that clears them before and after. The rows run in loops, and the messages carry
// the input so that a failure names its row.
TEST(CommandLineTest, SplitsLikeWindows)
{
    struct Case {
        const char* line;
        std::vector<const char*> arguments;
    };
    // Quotes group text and vanish, even in the middle of an argument: a"b c"d is the one argument
    // ab cd. A doubled quote inside quotes gives one quote. Backslashes are plain text unless a
    // quote follows: then two give one backslash and the quote keeps its meaning, while a single
    // one makes the quote literal. An unclosed quote runs to the end of the line.
    const std::vector<Case> cases = {
        {"hvacdesk.exe a  b\tc", {"hvacdesk.exe", "a", "b", "c"}},
        {"\"C:\\Program Files\\hvacdesk.exe\" Haus.hvac", {"C:\\Program Files\\hvacdesk.exe", "Haus.hvac"}},
        {"/AutoConnectTo:\"Revit 2019\" x", {"/AutoConnectTo:Revit 2019", "x"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\" x", {"", "x"}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"a\\\\b", {"a\\\\b"}},
        {"a\\\"b", {"a\"b"}},
        {"\"a\\\\\" b", {"a\\", "b"}},
        {"\"offen bis zum Ende", {"offen bis zum Ende"}},
        {"   ", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const std::vector<CString> got = SplitCommandLine(c.line);
        // Has to stop the test on a mismatch: the loop below runs to the size of the result and
        // would index past the end of a shorter expected list.
        ASSERT_EQ(got.size(), c.arguments.size()) << c.line;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.arguments[i]) << c.line;
    }
}

TEST(CommandLineTest, NamedArguments)
{
    struct Case {
        const char* line;
        const char* name;
        bool found;
        const char* value;
    };
    const Case cases[] = {
        {"hvacdesk \"/AutoConnectTo:Revit 2019\"", "AutoConnectTo", true, "Revit 2019"},
        {"hvacdesk /AutoConnectTo:\"Revit 2019\"", "AutoConnectTo", true, "Revit 2019"},
        {"hvacdesk -AutoConnectTo=AutoCAD_24", "AutoConnectTo", true, "AutoCAD_24"},
        {"hvacdesk \\autoconnectto:AutoCAD_24", "AutoConnectTo", true, "AutoCAD_24"},
        {"hvacdesk \"/Edition:Name=HVAC Desk Pro;Version=HVACDESK\"", "Edition", true, "Name=HVAC Desk Pro;Version=HVACDESK"},
        {"hvacdesk /Edition=", "Edition", true, ""},
        {"hvacdesk /Edition:eins /Edition:zwei", "Edition", true, "eins"},
        {"hvacdesk Haus.hvac /Edition:x:y", "Edition", true, "x:y"},
        {"hvacdesk Edition:x", "Edition", false, ""},        // no prefix: a file name
        {"hvacdesk /Edition", "Edition", false, ""},         // no value separator
        {"hvacdesk /EditionX:1", "Edition", false, ""},
        {"hvacdesk /Editio:1", "Edition", false, ""},
        {"hvacdesk +Edition:1", "Edition", false, ""},
        {"hvacdesk \"/Edition :1\"", "Edition", false, ""},
        {"", "Edition", false, ""},
        {"hvacdesk /:x", "", false, ""},
    };
    for (const Case& c : cases) {
        // The preset text shows whether the output was touched: a miss must leave it alone, while
        // "/Edition=" is a hit that replaces it with an empty value.
        CString value = "unverändert";
        EXPECT_EQ(bool(GetArgumentFromCmdLine(c.line, c.name, value)), c.found) << c.line;
        EXPECT_EQ(value, c.found ? CString(c.value) : CString("unverändert")) << c.line;
    }
}

class BetaCodeTest : public ::testing::Test {
protected:
    void SetUp() override { BetaCode::Reset(); }
    void TearDown() override { BetaCode::Reset(); }
};

TEST_F(BetaCodeTest, AddedCodesAreCheckedExactly)
{
    EXPECT_FALSE(BetaCode::Check("HEADLESS"));
    EXPECT_TRUE(BetaCode::Add("HEADLESS"));
    // An empty code is refused on adding and is not found on checking, so an empty field can't
    // switch something on.
    EXPECT_FALSE(BetaCode::Add(""));
    EXPECT_TRUE(BetaCode::Check("HEADLESS"));
    EXPECT_FALSE(BetaCode::Check("headless"));
    EXPECT_FALSE(BetaCode::Check(""));
    BetaCode::Reset();
    EXPECT_FALSE(BetaCode::Check("HEADLESS"));
}

TEST_F(BetaCodeTest, SwitchFieldsUpToTheFirstEmptyOne)
{
    struct Case {
        const char* argument;
        std::vector<const char*> codes;
        std::vector<const char*> absent;
    };
    // Codes follow the first colon and end at the first empty field: A::B adds A and never reaches
    // B. Unlike the named arguments, the switch word is matched with its case, so /betacode:A adds
    // nothing.
    const std::vector<Case> cases = {
        {"-BETACODE:HEADLESS", {"HEADLESS"}, {"-BETACODE"}},
        {"/BETACODE:A:B", {"A", "B"}, {}},
        {"/BETACODE:A::B", {"A"}, {"B"}},
        {"/XBETACODE:AKAT2014", {"AKAT2014"}, {}},
        {"/BETACODE:", {}, {""}},
        {"/BETACODE::A", {}, {"A"}},
        {"/BETACODE", {}, {"/BETACODE"}},
        {"/betacode:A", {}, {"A"}},
    };
    for (const Case& c : cases) {
        // Codes pile up across calls. Without this, the A added by "/BETACODE:A:B" would still be
        // set when "/BETACODE::A" expects it absent.
        BetaCode::Reset();
        EXPECT_EQ(BetaCode::AddFromArgument(c.argument), int(c.codes.size())) << c.argument;
        for (const char* code : c.codes) EXPECT_TRUE(BetaCode::Check(code)) << c.argument << " " << code;
        for (const char* code : c.absent) EXPECT_FALSE(BetaCode::Check(code)) << c.argument << " " << code;
    }
}

} // namespace
