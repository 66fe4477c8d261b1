// Field extraction by index and separator.
#include "platform/basekit/SubString.h"

#include "PrintCString.h"

#include <gtest/gtest.h>

namespace {

// Fields count from 0, and two separators in a row enclose an empty field: "a##c" has "" at 1 and
// "c" at 2. An index outside the text also gives "", so a caller cannot tell a missing field from
// an empty one. With an empty separator the whole text is field 0.
TEST(SubStringTest, FieldsByIndex)
{
    struct Case {
        const char* text;
        int index;
        const char* separator;
        const char* field;
    };
    const Case cases[] = {
        {"Hersteller.Marke.Serie.Firma#Set#x#y#z#Produkt", 1, "#", "Set"},
        {"Hersteller.Marke.Serie.Firma#Set#x#y#z#Produkt", 5, "#", "Produkt"},
        {"Hersteller.Marke.Serie.Firma#Set#x#y#z#Produkt", 6, "#", ""},
        {"a.b.c.d", 3, ".", "d"},
        {"a.b.c.d", 0, ".", "a"},
        {"a##c", 1, "#", ""},
        {"a##c", 2, "#", "c"},
        {"#a", 0, "#", ""},
        {"a#", 1, "#", ""},
        {"abc", 0, "#", "abc"},
        {"abc", 1, "#", ""},
        {"abc", -1, "#", ""},
        {"", 0, "#", ""},
        {"a::b::c", 2, "::", "c"},
        {"abc", 0, "", "abc"},
        {"abc", 1, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(substr(c.text, c.index, CString(c.separator)), c.field) << c.text << " [" << c.index << "]";
    // A single character, wide or narrow, works as separator too.
    EXPECT_EQ(substr("x:y:z", 2, u':'), "z");
    EXPECT_EQ(substr("x#y", 1, '#'), "y");
}

} // namespace
