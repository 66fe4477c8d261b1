// The catalogue properties read from the symbol library's files, and the
// blocks that lose their warm-water connection.
#include "scheme/editor/SymbolProps.h"

#include <gtest/gtest.h>

// The trade letter decides which files are read, so the heating and sanitary entries are loaded
// into separate caches and each is checked against its own trade.
TEST(SymbolProps, ReadFromTheTradesFiles)
{
    SymbolPropsCache cache;
    LoadSymbolPropsFromFiles(cache, CString(u"H"), CString(u"Generator_Heating"));
    ASSERT_TRUE(cache.count(CString(u"H_VERBRAUCHER")));
    // The subscript creates a record for a missing name, so the count check has to come first.
    // Without it a missing entry would show up as a default record with wrong values instead of as
    // missing.
    const SG::tSymbolProps& consumer = cache[CString(u"H_VERBRAUCHER")];
    EXPECT_EQ(consumer.Media, 1 | 2); // "VL:RL"
    EXPECT_EQ(consumer.UseSymbolFactor, 1);
    // No component of its own: the drawing takes the net's symbol layers.
    EXPECT_TRUE(consumer.LayerComponent.IsEmpty()) << consumer.LayerComponent.ToUtf8();

    SymbolPropsCache sanitary;
    LoadSymbolPropsFromFiles(sanitary, CString(u"S"), CString(u"Generator_Sanitary"));
    ASSERT_TRUE(sanitary.count(CString(u"S_461")));
    EXPECT_EQ(sanitary[CString(u"S_461")].Height, 1000);
    EXPECT_EQ(sanitary[CString(u"S_461")].Media, 8); // "KW"
    // Asked with count because a subscript would add the very record that must not be there.
    EXPECT_FALSE(sanitary.count(CString(u"H_VERBRAUCHER"))) << "another trade's file";
}

TEST(SymbolProps, AnUnknownTradeLeavesTheCacheEmpty)
{
    SymbolPropsCache cache;
    LoadSymbolPropsFromFiles(cache, CString(u"X"), CString());
    EXPECT_TRUE(cache.empty());
}

// Each record starts with 8 | 16 = 24, cold and warm water. An expected 8 means that bit 16 was
// cleared, and 24 means that the block keeps it in that region. S_55 loses the bit in region 6 but
// not in region 0, and S_48 loses it in region 8 but not in region 5.
TEST(SymbolProps, WarmWaterBitRemovedByBlockAndRegion)
{
    struct Case {
        const char16_t* block;
        int version;
        int media;
    } cases[] = {
        {u"S_94", 0, 8},   {u"EN806_95", 0, 8}, {u"S_Geschirrspueler_CHE", 0, 8},
        {u"S_55", 0, 24},  {u"S_55", 6, 8},     {u"EN806_48", 2, 8},
        {u"S_48", 8, 8},   {u"S_48", 5, 24},    {u"S_461", 6, 24},
    };
    for (const Case& c : cases) {
        SymbolPropsCache cache;
        cache[CString(c.block)].Media = 8 | 16;
        RemoveWarmWaterBit(cache, c.version);
        EXPECT_EQ(cache[CString(c.block)].Media, c.media) << CString(c.block).ToUtf8() << " " << c.version;
    }
    SymbolPropsCache empty;
    // Region 6 does change S_55, so a removal that reached the block by subscript would leave a
    // new record behind here.
    RemoveWarmWaterBit(empty, 6);
    EXPECT_TRUE(empty.empty()) << "only records present are changed";
}

TEST(SymbolProps, RegisteredLoaderFillsTheDrawingsCache)
{
    SymbolPropsCache cache;
    LoadSymbolProps(cache, CString(u"H"), CString(u"Generator_Heating"));
    EXPECT_TRUE(cache.empty()) << "no loader yet";
    EXPECT_EQ(FindSymbolProps(cache, CString(u"H_VERBRAUCHER")).Media, 0);
    RegisterSymbolPropsLoader();
    LoadSymbolProps(cache, CString(u"H"), CString(u"Generator_Heating"));
    // The loader is shared by the whole process. It is taken out before the checks so that later
    // tests start without one, and the records already loaded stay in the cache.
    UnregisterSymbolPropsLoader();
    EXPECT_EQ(FindSymbolProps(cache, CString(u"H_VERBRAUCHER")).Media, 3);
    // The addresses are compared, not the values. Two misses in different caches, one of them a
    // temporary, must give the same object, so the result of a miss does not depend on the cache's
    // lifetime.
    EXPECT_EQ(&FindSymbolProps(cache, CString(u"nope")), &FindSymbolProps(SymbolPropsCache(), CString(u"x")))
        << "one shared empty record";
}

// The library's entries for the symbols the drawings draw, as the cache
// reads them: water heaters and the flat station with cold, warm and
// circulation, the instant heater with cold and warm, universal armatures
// with the universal bit only, the composites without block file with none.
TEST(SymbolProps, TheLibrarysSchemeSymbolsCarryTheirMedia)
{
    SymbolPropsCache sanitary, heating;
    LoadSymbolPropsFromFiles(sanitary, CString(u"S"), CString(u"Generator_Sanitary"));
    LoadSymbolPropsFromFiles(heating, CString(u"H"), CString(u"Generator_Heating"));
    struct Case {
        SymbolPropsCache* cache;
        const char16_t* block;
        int media;
    } cases[] = {
        {&sanitary, u"WWB_Indirekt", 8 | 16 | 32},
        {&sanitary, u"WWB_Direkt", 8 | 16 | 32},
        {&sanitary, u"EN806_WWB_Indirekt", 8 | 16 | 32},
        {&sanitary, u"WoSt", 8 | 16 | 32},
        {&sanitary, u"X_DWH_V", 8 | 16},
        {&sanitary, u"S_87", 8 | 16},
        {&sanitary, u"S_Auslaufventil_5LU", 8},
        {&sanitary, u"S_WWZ", 1024},
        {&sanitary, u"S_CONTROLVALVE_STAT", 1024},
        {&sanitary, u"X_TEZ_FWS_HS_V", 1 | 2 | 8 | 16 | 32},
        {&sanitary, u"HS_TE_FWS", 1 | 2 | 8 | 16},
        {&sanitary, u"SVGW_TEKomponente_dezentral", 8 | 16},
        {&sanitary, u"HouseConnection", 0},
        {&sanitary, u"S_MainManifold", 0},
        {&sanitary, u"MultiWaterCounter", 0},
        {&heating, u"X_TE_SIB_V", 1 | 2 | 8 | 16},
        {&heating, u"X_TEZ_SIB_V", 1 | 2 | 8 | 16 | 32},
        {&heating, u"H_WMZ", 1024},
        {&heating, u"H_1105", 1024},
        {&heating, u"H_WTe", 1024},
        {&heating, u"H_11", 1024},
    };
    for (const Case& c : cases) {
        // Tells a missing entry from one with no media. The composites expect 0, which a record
        // created by the subscript could also show.
        ASSERT_TRUE(c.cache->count(CString(c.block))) << CString(c.block).ToUtf8() << ": no entry";
        EXPECT_EQ((*c.cache)[CString(c.block)].Media, c.media) << CString(c.block).ToUtf8();
        EXPECT_EQ((*c.cache)[CString(c.block)].UseSymbolFactor, 1) << CString(c.block).ToUtf8();
    }
}
