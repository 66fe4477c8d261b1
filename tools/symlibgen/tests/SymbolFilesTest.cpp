// The symbol files as the palette reads them: each parses, names blocks
// that have a file or a preview, has a slide for every entry, and its
// connection tags are those of the block's row.
#include "platform/designui/CSymbolFile.h"
#include "platform/designui/SlideFile.h"
#include "tools/symlibgen/tests/SymlibTestSupport.h"

#include <QFileInfo>

#include <set>

using namespace symlib;

namespace {

const PreviewRow* preview(const QString& name)
{
    for (const PreviewRow& p : SourceTables().previews)
        if (p.name == name) return &p;
    return nullptr;
}

} // namespace

TEST(SymlibSymbolFiles, EachFileReadsBackWithEveryLeafOnEverySymbol)
{
    int symbols = 0;
    for (const char* generator : {"Generator_Sanitary", "Generator_Sewerage", "Generator_Heating", "Generator_Gas"}) {
        SCOPED_TRACE(generator);
        const QString trade = TradeOfGenerator(generator);
        CSymbolFile file;
        CString error;
        ASSERT_TRUE(file.Load(CString(SupportFolder() + SymbolFilePath(generator)), error)) << error.ToQString().toStdString();
        CNode* pages = file.GetPages();
        ASSERT_NE(pages, nullptr);
        ASSERT_GT(pages->GetChildCount(), 0);
        for (int p = 0; p < pages->GetChildCount(); ++p) {
            CNode* page = pages->GetChild(p);
            EXPECT_EQ(page->GetName(), CString("Page"));
            EXPECT_FALSE(page->GetStrValue("Key").IsEmpty());
            EXPECT_FALSE(page->GetStrValue("DisplayName").IsEmpty());
            for (int s = 0; s < page->GetChildCount(); ++s, ++symbols) {
                CNode* symbol = page->GetChild(s);
                const QString block = symbol->GetStrValue("BlockName").ToQString();
                SCOPED_TRACE(block.toStdString());
                for (const char* leaf : {"BlockName", "DisplayName", "UseSymbolFactor", "UseMedium", "Explode", "Height",
                                         "LayerComponent", "AttrTags"})
                    EXPECT_NE(symbol->FindLeaf(CString(leaf)), nullptr) << leaf;
                EXPECT_EQ(symbol->FindLeaf(CString("HideButton")), nullptr) << "the button would be hidden";
                EXPECT_EQ(symbol->GetIntValue("Explode", -1), 0);
                const BlockRow* row = FindRow(block);
                const bool hasFile = row && !row->folders.isEmpty();
                EXPECT_TRUE(hasFile || preview(block)) << "neither a file nor a preview";
                if (hasFile) {
                    bool inTrade = false;
                    for (const QString& f : row->folders) inTrade |= f == "sym:" + trade;
                    EXPECT_TRUE(inTrade) << "the block is not in the symbol folder of " << trade.toStdString();
                }
                EXPECT_EQ(symbol->GetStrValue("AttrTags").ToQString(), hasFile ? ConnectionTags(*row) : QString());
                const CString slideName = symbol->GetStrValue("SlideName", symbol->GetStrValue("BlockName"));
                EXPECT_TRUE(QFileInfo(SupportFolder() + SlidePath(trade, slideName.ToQString())).isFile()) << "no slide";
            }
        }
    }
    EXPECT_EQ(symbols, int(SourceTables().palette.size()));
}

TEST(SymlibSymbolFiles, TheDrinkingWaterPageCarriesTheKeyThePageChoiceLooksFor)
{
    CSymbolFile file;
    CString error;
    ASSERT_TRUE(file.Load(CString(SupportFolder() + SymbolFilePath("Generator_Sanitary")), error));
    std::vector<CString> keys;
    for (int p = 0; p < file.GetPages()->GetChildCount(); ++p) keys.push_back(file.GetPages()->GetChild(p)->GetStrValue("Key"));
    EXPECT_EQ(keys, (std::vector<CString>{"1988", "806", "W3"}));
    // The road set's entries lead the first page.
    CNode* page = file.GetPages()->GetChild(0);
    ASSERT_GE(page->GetChildCount(), 3);
    std::vector<CString> blocks;
    for (int s = 0; s < 3; ++s) blocks.push_back(page->GetChild(s)->GetStrValue("BlockName"));
    EXPECT_EQ(blocks, (std::vector<CString>{"HouseConnection", "S_461", "S_WT"}));
}

TEST(SymlibSymbolFiles, EveryNameWithoutABlockFileHasAPaletteEntryAndAPreview)
{
    const QStringList names = {"TPeace3", "TPeace4", "TPeace5", "PipeRunStart", "PipeRunEnd", "OutsideBuilding",
                               "ConnType_Einzel", "ConnType_Reihe", "ConnType_Ring", "ConnType_RingKwWw",
                               "ConnType_TStueck", "S_PipeRunManifold", "S_MainManifold", "H_MainManifold",
                               "MultiWaterCounter", "MultiGasMeter", "GasMeter", "HouseConnection",
                               "EN806_HouseConnection", "WWB_Direkt", "WWB_Indirekt", "EN806_WWB_Direkt",
                               "EN806_WWB_Indirekt", "S_45_Manifold", "S_45_Manifold_WZ_K_W", "W3_Manifold_WZ_K",
                               "W3_45_Manifold", "Radiator0", "Radiator1", "Radiator2", "FHManifold", "WoSt"};
    for (const QString& n : names) {
        bool entry = false;
        for (const PaletteRow& r : SourceTables().palette) entry |= r.blockName == n;
        EXPECT_TRUE(entry) << n.toStdString() << ": no palette entry";
        EXPECT_NE(preview(n), nullptr) << n.toStdString() << ": no preview";
        const BlockRow* row = FindRow(n);
        EXPECT_TRUE(!row || row->folders.isEmpty()) << n.toStdString() << ": has a block file";
    }
    for (const char* cell : {"H_701_Vert", "H_STRV_Vert", "DIFFREG_Vert", "S_Entlueftung"})
        EXPECT_TRUE(QFileInfo(SupportFolder() + SlidePath("Heizung", cell)).isFile()) << cell;
}
