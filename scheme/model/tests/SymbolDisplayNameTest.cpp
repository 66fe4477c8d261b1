// A symbol's display name comes from the symbol files, by its block name.

#include "scheme/model/SgSymbol.h"
#include "scheme/model/testsupport/SymbolFilesFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(SymbolDisplayNameTest, TheSymbolFilesNameTheBlockElseTheBlockNameStands)
{
    {
        const SymbolFilesFolder symbols(
            "%NODETREE 1 :\n+Symbole\n  +Pages\n    +Page\n      .DisplayName:Armaturen\n"
            "      +Symbol\n        .BlockName:H_701:H_701_alt\n        .DisplayName:Thermostatventil\n      -\n"
            "      +Symbol\n        .BlockName:H_702\n        .DisplayName:\n      -\n"
            "      +Symbol\n        .BlockName:H_703\n      -\n"
            "    -\n  -\n-\n");
        ASSERT_TRUE(symbols.IsValid());

        const struct {
            const char* block;
            const char* shown;
        } cases[] = {
            {"H_701", "Thermostatventil"},
            {"h_701", "Thermostatventil"},
            {"H_702", "H_702"}, // an empty display name shows the block
            {"H_703", "H_703"}, // none at all
            {"H_701_alt", "H_701_alt"},
            {"S_999", "S_999"},
            {"", ""},
        };
        for (const auto& c : cases) {
            SG::tSymbol symbol;
            symbol.BlockName = CString(c.block);
            EXPECT_EQ(symbol.GetDisplayName(), CString(c.shown)) << c.block;
        }
    }
    // The folder is gone: the block name stands.
    SG::tSymbol symbol;
    symbol.BlockName = CString("H_701");
    EXPECT_EQ(symbol.GetDisplayName(), CString("H_701"));
}

} // namespace
