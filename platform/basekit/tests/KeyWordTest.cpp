// Menu keys with free texts: what is written as an escape and read back.

#include "platform/basekit/LKWM.h"

#include <gtest/gtest.h>

namespace {

// Runs one table through the key encoding in both directions, then tries texts that merely
// resemble an escape.
TEST(KeyWord, EncodesTheMenusOwnCharactersAndReadsThemBack)
{
    // The percent sign must be escaped as well; otherwise a plain "%0041" would read back as "A".
    // Letters such as 'ö' need no escape.
    const struct {
        const char16_t* plain;
        const char16_t* encoded;
    } cases[] = {
        {u"H_701", u"H_701"},
        {u"Block<1>|2", u"Block%003C1%003E%007C2"},
        {u"a;b", u"a%003Bb"},
        {u"100%", u"100%0025"},
        {u"Zeile\nzwei", u"Zeile%000Azwei"},
        {u"Größe", u"Größe"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LKWM::EncodeKeyWord(CString(c.plain)), CString(c.encoded));
        EXPECT_EQ(LKWM::DecodeKeyWord(CString(c.encoded)), CString(c.plain));
    }
}

TEST(KeyWord, APercentWithoutFourHexDigitsStays)
{
    // "%-001" has four characters after the percent sign, but a minus is no hex digit, although
    // number parsers often accept one.
    for (const char16_t* text : {u"%", u"%41", u"50%zz12", u"%00G1", u"%-001"})
        EXPECT_EQ(LKWM::DecodeKeyWord(CString(text)), CString(text)) << CString(text).ToQString().toStdString();
    EXPECT_EQ(LKWM::DecodeKeyWord(CString(u"%0041%0042")), CString(u"AB"));
}

} // namespace
