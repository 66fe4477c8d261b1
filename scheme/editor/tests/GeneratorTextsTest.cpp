// The generator's texts and colours.

#include "scheme/editor/GeneratorTexts.h"
#include "scheme/editor/tests/EditorFixture.h"
#include "scheme/model/RadiatorRecord.h"

#include "platform/basekit/Translation.h"
#include "scheme/model/SgTranslate.h"
#include "scheme/model/testsupport/SymbolFilesFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares the generator's captions, tooltips, menu texts and colours with fixed expected values,
// without opening a window. The tests fill a section, radiator, strang or symbol, pass it to a
// formatting or colour function and compare the result, including the cases where a part is
// missing or out of range. Only the display name test depends on shared state, namely the symbol
// files and the current language, and it resets the language afterwards.
TEST(GeneratorTexts, SectionCaption)
{
    struct Case {
        double length;
        int bends;
        const char* text;
    } const cases[] = {
        {2.0, 3, "2,0/3"}, {1.5, 0, "1,50"}, {0.0, 2, "../2"}, {0.0, 0, ""},
        {12.25, 0, "12,25"}, {-1.0, 1, "../1"}, {3.0, 0, "3,0"}, {0.004, 0, "0,0"},
    };
    // A whole length gets one decimal and other lengths two, so 3.0 gives "3,0" and 12.25 gives
    // "12,25". A length of zero or less is replaced by dots if there are bends and gives an empty
    // caption if there are none. The tiny 0.004 is still positive and shows as "0,0".
    for (const Case& c : cases) {
        SG::tSection section;
        section.Length = c.length;
        section.AddBend90Count = c.bends;
        EXPECT_EQ(FormatSectionCaption(section), CString(c.text)) << c.length << "/" << c.bends;
    }
}

// Builds a radiator whose sizes and output are fixed, so that the tests vary only the texts.
// Height, depth and length all differ, which makes a wrong order in "600/100/1200" show up.
SG::tRadiatorData Radiator(const char* roomNr, const char* roomName, const char* maker, const char* model,
                           const char* type)
{
    SG::tRadiatorData data;
    // Clears the whole record first, so that nothing the setters leave untouched holds a random
    // value.
    std::memset(&data, 0, sizeof data);
    namespace F = RadiatorRecord;
    F::Set(data, F::RoomNr, CString(roomNr), 15);
    F::Set(data, F::RoomName, CString(roomName), 63);
    F::Set(data, F::Manufacturer, CString(maker), 63);
    F::Set(data, F::Model, CString(model), 63);
    F::Set(data, F::Type, CString(type), 63);
    data.HeatOutput = 1250;
    data.Height = 600;
    data.Depth = 100;
    data.Length = 1200;
    return data;
}

TEST(GeneratorTexts, RadiatorTexts)
{
    const SG::tRadiatorData full = Radiator("1.04", "Küche", "Therm", "Plan", "22");
    EXPECT_EQ(FormatRadiatorButtonText(full), CString("1.04\n1250"));
    EXPECT_EQ(FormatRadiatorTooltip(full), CString("Raum-Nr. 1.04, Küche, Therm Plan 22, 600/100/1200, 1250W"));
    // Without a room number the button text keeps its line break, so the output stays on the
    // second line. The tooltip drops empty parts together with their separators.
    const SG::tRadiatorData bare = Radiator("", "", "", "", "");
    EXPECT_EQ(FormatRadiatorButtonText(bare), CString("\n1250"));
    EXPECT_EQ(FormatRadiatorTooltip(bare), CString("600/100/1200, 1250W"));
    // Trailing blanks of the product go when the type is missing.
    const SG::tRadiatorData noType = Radiator("", "Bad", "Therm", "", "");
    EXPECT_EQ(FormatRadiatorTooltip(noType), CString("Bad, Therm, 600/100/1200, 1250W"));
}

TEST(GeneratorTexts, StrangTooltip)
{
    EditorScheme heating;
    // This is a reference into the scheme, so the changes made further down show in the next
    // tooltip without being stored back.
    SG::tStrangData& data = heating.filer.GetStrangData(0);
    data.Name = "Strang Nord";
    data.HZ.VLTemp = 70;
    data.HZ.RLTemp = 55;
    data.HZ.ValveType = 2;
    data.HZ.SingleMixed = 1;
    data.HZ.ControlValveType = 1;
    data.HZ.Filter = 1;
    EXPECT_EQ(GetStrangTooltip(heating.filer, 0),
              CString("Strang Nord, Differenzdruckregler, 70°/55°, Separater Abgang am Hauptverteiler, "
                      "3-Wege-Ventil, Schmutzfänger"));
    data.HZ.ValveType = 7;       // no text: left out
    data.HZ.ControlValveType = 0;
    data.HZ.SingleMixed = 0;
    data.HZ.Filter = 0;
    EXPECT_EQ(GetStrangTooltip(heating.filer, 0), CString("Strang Nord, 70°/55°"));
    // An index beyond the last strang or below zero gives an empty text.
    EXPECT_EQ(GetStrangTooltip(heating.filer, 2), CString());
    EXPECT_EQ(GetStrangTooltip(heating.filer, -1), CString());

    // The tooltip for this net has no pair of temperatures, unlike the heating one.
    EditorScheme gas(2, 1, 1);
    gas.filer.GetStrangData(0).Name = "G1";
    gas.filer.GetStrangData(0).HZ.ControlValveType = 2;
    EXPECT_EQ(GetStrangTooltip(gas.filer, 0), CString("G1, Absperrarmatur, Statisches Regulierventil"));
}

TEST(GeneratorTexts, MenuTexts)
{
    SG::tSymbol symbol;
    EXPECT_EQ(GetHeightMenuText(symbol), CString("Einbauhöhe..."));
    // Creates the properties the symbol did not have so far; from then on the menu text includes
    // the height.
    symbol.GetOrCreateProps().Height = 1100;
    EXPECT_EQ(GetHeightMenuText(symbol), CString("Einbauhöhe (1100) ..."));
    EXPECT_EQ(FormatActiveState(1), CString(" (aktiviert)"));
    EXPECT_EQ(FormatActiveState(0), CString(" (deaktiviert)"));
    // Only 0 and 1 have a text. It begins with a blank, so it can be appended directly to a menu
    // entry.
    EXPECT_EQ(FormatActiveState(2), CString());
    EXPECT_EQ(FormatActiveState(-1), CString());
}

TEST(GeneratorTexts, DisplayNameFromTheSymbolFilesTranslated)
{
    const SymbolFilesFolder symbols("%NODETREE 1 :\n+Symbole\n  +Pages\n    +Page\n      .DisplayName:Armaturen\n"
                                    "      +Symbol\n        .BlockName:H_701\n        .DisplayName:Thermostatventil\n"
                                    "      -\n    -\n  -\n-\n");
    ASSERT_TRUE(symbols.IsValid());
    // The translation is keyed by the display name, not by the block name. H_701 is therefore
    // first resolved to "Thermostatventil" through the symbol files and only then translated.
    SG::TranslationModule()->AddTranslation(CString("ENG"), CString("Thermostatventil"), CString("Thermostatic valve"));

    EXPECT_EQ(GetDisplayName(CString("H_701")), CString("Thermostatventil"));
    CTranslationManager::GetInstance()->SetLanguage(CString("ENG"));
    EXPECT_EQ(GetDisplayName(CString("H_701")), CString("Thermostatic valve"));
    // The translation manager is a single shared instance, so the language is set back here to
    // keep it from affecting later tests. A block name that the files do not contain is returned
    // unchanged.
    CTranslationManager::GetInstance()->SetLanguage(CString());
    EXPECT_EQ(GetDisplayName(CString("Kein_Block_dieses_Namens")), CString("Kein_Block_dieses_Namens"));
}

TEST(GeneratorColours, MediaNetsAndUsageUnits)
{
    struct Case {
        int medium, mode;
        COLORREF colour;
    } const cases[] = {
        {1, 1, RGB(255, 0, 0)},   {16, 1, RGB(255, 0, 0)},   {2, 1, RGB(0, 0, 204)},
        {8, 1, RGB(0, 220, 0)},   {32, 1, RGB(127, 0, 255)}, {32, 0, RGB(255, 191, 0)},
        {128, 1, RGB(153, 114, 76)}, {8192, 1, RGB(236, 183, 0)}, {64, 1, RGB(0, 0, 0)},
    };
    // The mode matters for medium 32, which is violet in mode 1 and amber in mode 0.
    for (const Case& c : cases) EXPECT_EQ(GetMediumColour(c.medium, c.mode), c.colour) << c.medium;

    EXPECT_EQ(GetNetMedium(0), 8);
    EXPECT_EQ(GetNetMedium(1), 1);
    EXPECT_EQ(GetNetMedium(2), 8192);
    EXPECT_EQ(GetNetMedium(3), 128);
    EXPECT_EQ(GetNetMedium(-1), 0);

    SG::tStrangData strang;
    // With a maximum of 16, medium 32 still counts as used in mode 1, but in mode 0 only once the
    // maximum reaches 32. Medium 0 is not used.
    strang.TW.MaxPipeType = 16;
    EXPECT_FALSE(IsMediumUsed(0, strang, 1));
    EXPECT_TRUE(IsMediumUsed(32, strang, 1));
    EXPECT_TRUE(IsMediumUsed(16, strang, 0));
    EXPECT_FALSE(IsMediumUsed(32, strang, 0));
    strang.TW.MaxPipeType = 32;
    EXPECT_TRUE(IsMediumUsed(32, strang, 0));

    SG::tSymbol symbol;
    const COLORREF units[] = {RGB(128, 255, 128), RGB(128, 255, 255), RGB(255, 192, 192), RGB(255, 192, 255)};
    // The colours repeat every four ids: 4 gives index 0, 1 gives 1, 6 gives 2 and 7 gives 3, so
    // each entry is checked once.
    for (int id : {4, 1, 6, 7}) {
        symbol.ConsumUnitId = id;
        EXPECT_EQ(GetUsageUnitColour(symbol), units[id % 4]) << id;
    }
}

} // namespace
