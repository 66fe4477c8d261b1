// A net's material export walked into the project's material list: the
// sections and positions in the export's order, and the material
// catalogues the positions name made current until one is refused.
#include "netmodules/MaterialListExport.h"
#include "platform/netkit/CASCIIExport.h"
#include "platform/projectcore/CStListeManager.h"
#include "platform/stocklib/CMatManager.h"

#include <gtest/gtest.h>

using namespace NetModules;

namespace {

// The catalogue goes into the second text and the caller gives the quantity and the first text.
// The third and fourth texts are fixed, so a test knows which words to expect in the list.
CASCIIExport::Position Pos(double quantity, const char* text1, const char* catalogue)
{
    CASCIIExport::Position p;
    p.quantity = quantity;
    p.text1 = text1;
    p.text2 = catalogue;
    p.text3 = "m";
    p.text4 = "Bemerkung";
    return p;
}

// The material list and the catalogue manager are reached through static calls, so what one test
// leaves there would meet the next. Both are therefore emptied before and after a test, and ROHR_A
// and ROHR_B are registered anew each time.
class MaterialListExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        CStListeManager::RemoveAll();
        CMatManager::DeInitialize();
        ASSERT_TRUE(CMatManager::RegisterCatalog("ROHR_A", {CMatTable("Rohre")}));
        ASSERT_TRUE(CMatManager::RegisterCatalog("ROHR_B", {CMatTable("Rohre")}));
    }
    void TearDown() override
    {
        CStListeManager::RemoveAll();
        CMatManager::DeInitialize();
    }
};

} // namespace

TEST_F(MaterialListExport, SectionsAndPositionsKeepTheExportsOrderAndTexts)
{
    CASCIIExport materials;
    materials.AddPosition("Los 1", "Heizung", "Rohre", Pos(12.5, "Kupferrohr 15", ""));
    materials.AddPosition("Los 1", "Heizung", "Armaturen", Pos(3, "Kugelhahn", ""));
    // Returns to "Rohre" after "Armaturen" was opened: the position must join the first section as
    // its second entry and not open a third section.
    materials.AddPosition("Los 1", "Heizung", "Rohre", Pos(4, "Kupferrohr 18", ""));
    AddToMaterialList(materials);

    const auto& sections = CStListeManager::GetAbschnitte();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].titel, CString("Rohre"));
    EXPECT_EQ(sections[1].titel, CString("Armaturen"));
    ASSERT_EQ(sections[0].positionen.size(), 2u);
    const CStListePosition& first = sections[0].positionen[0];
    EXPECT_DOUBLE_EQ(first.menge, 12.5);
    EXPECT_EQ(first.texte[0], CString("Kupferrohr 15"));
    EXPECT_EQ(first.texte[2], CString("m"));
    EXPECT_EQ(first.texte[3], CString("m")) << "the third text fills the fourth place too";
    // The fourth text stands at index 4, not 3, because the third text takes up both index 2 and
    // index 3.
    EXPECT_EQ(first.texte[4], CString("Bemerkung"));
    EXPECT_EQ(sections[0].positionen[1].texte[0], CString("Kupferrohr 18"));
    EXPECT_TRUE(CMatManager::getKatalogCurrent().IsEmpty()) << "no position names a catalogue";
}

TEST_F(MaterialListExport, NamedCataloguesAreMadeCurrentUntilOneIsRefused)
{
    struct Case {
        const char* what;
        std::vector<const char*> catalogues; // the second texts, in order
        const char* current;                 // the catalogue in use after the walk
    };
    // In the first case the empty name between the two is no refusal, so ROHR_B is still set. In
    // the second, ROHR_A is accepted, UNBEKANNT is refused and leaves no catalogue current, and
    // ROHR_B is not tried although it is registered.
    const Case cases[] = {
        {"each known one in turn", {"ROHR_A", "", "ROHR_B"}, "ROHR_B"},
        {"an unknown one stops the setting", {"ROHR_A", "UNBEKANNT", "ROHR_B"}, ""},
        {"the first refused: none later", {"UNBEKANNT", "ROHR_A"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list alone is emptied between the cases. The manager keeps its state, so the second
        // case starts with the first one's ROHR_B and must still end with none.
        CStListeManager::RemoveAll();
        CASCIIExport materials;
        for (const char* catalogue : c.catalogues)
            materials.AddPosition("Los", "Gewerk", "Titel", Pos(1, "Rohr", catalogue));
        AddToMaterialList(materials);
        EXPECT_EQ(CMatManager::getKatalogCurrent(), CString(c.current));
        // The positions of a case share one title, so they gather in a single section whose size
        // can be compared with the number of names.
        ASSERT_EQ(CStListeManager::GetAbschnitte().size(), 1u);
        EXPECT_EQ(CStListeManager::GetAbschnitte()[0].positionen.size(), c.catalogues.size())
            << "every position is added whatever the manager answers";
    }
}
