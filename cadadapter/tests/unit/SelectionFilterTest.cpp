// The selection filter from layer and type lists.
#include "cadadapter/SelectionFilter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// Checks the filter chain built from layer and type lists by writing it out as text and comparing
// that with the expected string.
void Fill(CStringList& list, std::initializer_list<const char*> items)
{
    for (const char* item : items) list.AddTail(CString(item));
}

// The chain as "code text" items separated by blanks.
std::string Text(resbuf* chain)
{
    std::string out;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        if (!out.empty()) out += ' ';
        // Reads each value as a string, which suits the codes that occur here: 8, 0 and -4.
        out += std::to_string(rb->restype) + ":" + CString(rb->resval.rstring).ToQString().toStdString();
    }
    // Frees the chain after its texts are copied, so it must not be used after this call.
    acutRelRb(chain);
    return out;
}

TEST(SelectionFilter, ChainsOfLayerAndTypeLists)
{
    // One entry stands alone, several are wrapped in OR, and AND appears only when both lists have
    // entries.
    const struct {
        std::initializer_list<const char*> layers;
        std::initializer_list<const char*> types;
        const char* expected;
    } cases[] = {
        {{}, {}, ""},
        {{"A"}, {}, "8:A"},
        {{"A", "B"}, {}, "-4:<OR 8:A 8:B -4:OR>"},
        {{}, {"LINE"}, "0:LINE"},
        {{"A", "B"}, {"LINE"}, "-4:<AND -4:<OR 8:A 8:B -4:OR> 0:LINE -4:AND>"},
        {{"L"}, {"LINE", "INSERT"}, "-4:<AND 8:L -4:<OR 0:LINE 0:INSERT -4:OR> -4:AND>"},
    };
    for (const auto& c : cases) {
        CStringList layers, types;
        Fill(layers, c.layers);
        Fill(types, c.types);
        EXPECT_EQ(Text(BuildSelectionFilter(layers, types)), c.expected);
    }
}

} // namespace
