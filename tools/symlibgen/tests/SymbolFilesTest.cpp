// The symbol files as the palette reads them: each parses, names blocks
// that have a file or a preview, has a slide for every entry, and its
// connection tags are those of the block's row.
#include "platform/designui/CSymbolFile.h"
#include "platform/designui/SlideFile.h"
#include "tools/symlibgen/tests/SymlibTestSupport.h"

#include <QFileInfo>

#include <map>
#include <set>

using namespace symlib;

namespace {

// Reads the written symbol files of four generators back and compares them with the source tables
// in both directions: written entries must match their palette rows, and selected names must have
// their entry, preview or slide. The lookups here serve the tests: two search the tables, which
// are read once and shared, and one searches a loaded file. The files come from the support
// folder, so the generator must have filled it before these tests run.
const PreviewRow* preview(const QString& name)
{
    for (const PreviewRow& p : SourceTables().previews)
        if (p.name == name) return &p;
    return nullptr;
}

// The generator is part of the key because one block may have an entry under several of them with
// different data: "WoSt" carries KW:WW:ZK for Generator_Sanitary and no tags for
// Generator_Heating. The pointer leads into the static tables, so it stays valid for the whole
// run.
const PaletteRow* paletteRow(const QString& generator, const QString& block)
{
    for (const PaletteRow& r : SourceTables().palette)
        if (r.generator == generator && r.blockName == block) return &r;
    return nullptr;
}

// The entry of `block` in the written symbol file of `generator`.
const CNode* writtenEntry(const CSymbolFile& file, const QString& block)
{
    // A file without pages gives null here; the loop below then does not run and the caller gets
    // nullptr, as for a block that is not found. A block that stands on several pages yields its
    // first entry.
    const CNode* pages = file.GetPages();
    for (int p = 0; pages && p < pages->GetChildCount(); ++p)
        for (int s = 0; s < pages->GetChild(p)->GetChildCount(); ++s)
            if (pages->GetChild(p)->GetChild(s)->GetStrValue("BlockName").ToQString() == block)
                return pages->GetChild(p)->GetChild(s);
    return nullptr;
}

} // namespace

TEST(SymlibSymbolFiles, EachFileReadsBackWithEveryLeafOnEverySymbol)
{
    // Runs on across all four files, since the palette table it is compared with at the end holds
    // the rows of all generators together.
    int symbols = 0;
    for (const char* generator : {"Generator_Sanitary", "Generator_Sewerage", "Generator_Heating", "Generator_Gas"}) {
        SCOPED_TRACE(generator);
        // The trade selects the symbol folder and the slide path below; the generator selects the
        // symbol file and the palette row.
        const QString trade = TradeOfGenerator(generator);
        CSymbolFile file;
        CString error;
        // An ASSERT leaves the whole test, so after a file that does not load the remaining
        // generators are not looked at.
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
                // Only the presence of the leaf is asked here, not its value: "HouseConnection"
                // has empty AttrTags and must still carry the leaf.
                for (const char* leaf : {"BlockName", "DisplayName", "UseSymbolFactor", "UseMedium", "Explode", "Height",
                                         "LayerComponent", "AttrTags"})
                    EXPECT_NE(symbol->FindLeaf(CString(leaf)), nullptr) << leaf;
                const PaletteRow* entry = paletteRow(generator, block);
                ASSERT_NE(entry, nullptr);
                EXPECT_EQ(symbol->FindLeaf(CString("HideButton")) != nullptr, entry->hideButton != 0)
                    << "the reader hides a button when the leaf is there at all";
                // The fallback -1 differs from the expected 0, so a missing leaf cannot pass for a
                // written 0.
                EXPECT_EQ(symbol->GetIntValue("Explode", -1), 0);
                const BlockRow* row = FindRow(block);
                // A row alone is not enough: one without folders counts as having no block file,
                // and the entry then needs a preview.
                const bool hasFile = row && !row->folders.isEmpty();
                EXPECT_TRUE(hasFile || preview(block)) << "neither a file nor a preview";
                if (hasFile) {
                    // A block may lie in several folders; one that equals "sym:" plus this file's
                    // trade is enough.
                    bool inTrade = false;
                    for (const QString& f : row->folders) inTrade |= f == "sym:" + trade;
                    EXPECT_TRUE(inTrade) << "the block is not in the symbol folder of " << trade.toStdString();
                }
                // With a block file the tags are derived from the row's points, so the palette
                // cannot drift away from the block. Without one there are no points to derive them
                // from, and the palette row's own attrTags count.
                EXPECT_EQ(symbol->GetStrValue("AttrTags").ToQString(), hasFile ? ConnectionTags(*row) : entry->attrTags);
                // SlideName is optional: an entry without it is shown with the slide named after
                // its block.
                const CString slideName = symbol->GetStrValue("SlideName", symbol->GetStrValue("BlockName"));
                EXPECT_TRUE(QFileInfo(SupportFolder() + SlidePath(trade, slideName.ToQString())).isFile()) << "no slide";
            }
        }
    }
    // The loop proves only that each written entry has a palette row. The equal count catches the
    // other direction, a row that was not written, and also a row whose generator is not among the
    // four above.
    EXPECT_EQ(symbols, int(SourceTables().palette.size()));
}

TEST(SymlibSymbolFiles, TheDrinkingWaterPageCarriesTheKeyThePageChoiceLooksFor)
{
    CSymbolFile file;
    CString error;
    ASSERT_TRUE(file.Load(CString(SupportFolder() + SymbolFilePath("Generator_Sanitary")), error));
    std::vector<CString> keys;
    for (int p = 0; p < file.GetPages()->GetChildCount(); ++p) keys.push_back(file.GetPages()->GetChild(p)->GetStrValue("Key"));
    // The comparison covers number and order: exactly these three pages, in this sequence.
    EXPECT_EQ(keys, (std::vector<CString>{"1988", "806", "W3"}));
    // The road set's entries lead the first page.
    CNode* page = file.GetPages()->GetChild(0);
    // Must stop the test here, because the loop below reads the first three children without a
    // check.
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
        // Any generator's entry will do here; the block name alone is compared.
        for (const PaletteRow& r : SourceTables().palette) entry |= r.blockName == n;
        EXPECT_TRUE(entry) << n.toStdString() << ": no palette entry";
        EXPECT_NE(preview(n), nullptr) << n.toStdString() << ": no preview";
        const BlockRow* row = FindRow(n);
        // A table row may exist for such a name as long as it lists no folder.
        EXPECT_TRUE(!row || row->folders.isEmpty()) << n.toStdString() << ": has a block file";
    }
    // These four are checked for their slide alone; no palette entry or preview is asked of them.
    for (const char* cell : {"H_701_Vert", "H_STRV_Vert", "DIFFREG_Vert", "S_Entlueftung"})
        EXPECT_TRUE(QFileInfo(SupportFolder() + SlidePath("Heizung", cell)).isFile()) << cell;
}

// The drawings read the catalogue record of every symbol they draw; these
// are the symbols that had none, with the connections the record gives them
// and whether a page shows them.
TEST(SymlibSymbolFiles, TheDrawnSchemeSymbolsHaveTheirEntryWithTheirConnections)
{
    // The tags are compared as one string, so their order counts: "KW:WW" is not "WW:KW". An empty
    // string means an entry without connections, not an entry left unchecked.
    struct Case {
        const char* generator;
        const char* block;
        const char* tags;
        bool hidden;
    };
    const Case cases[] = {
        {"Generator_Sanitary", "S_Auslaufventil_5LU", "KW", false},
        {"Generator_Sanitary", "S_Auslaufventil_Sicherung_5LU", "KW", false},
        {"Generator_Sanitary", "S_WWZ", "P1:P2", false},
        {"Generator_Sanitary", "S_4102", "P1:P2", false},
        // The riser pass chooses it over the thermostatic valve by the
        // riser's setting; the palette offers only the thermostatic one.
        {"Generator_Sanitary", "S_CONTROLVALVE_STAT", "P1:P2", true},
        {"Generator_Sanitary", "S_87", "KW:WW", false},
        {"Generator_Sanitary", "X_DWH_V", "KW:WW", false},
        {"Generator_Sanitary", "SVGW_TEKomponente_dezentral", "KW:WW", false},
        {"Generator_Sanitary", "X_TEZ_FWS_HS_V", "KW:WW:ZK:VL:RL", false},
        {"Generator_Sanitary", "X_TE_FWS_HS_V", "KW:WW:VL:RL", false},
        {"Generator_Sanitary", "HS_TEZ_FWS", "KW:WW:ZK:VL:RL", false},
        {"Generator_Sanitary", "HS_TE_FWS", "KW:WW:VL:RL", false},
        // Entries without a block file: water heaters and the flat station
        // carry cold, warm and circulation; the house connection, the main
        // manifold and the meter board none.
        {"Generator_Sanitary", "WoSt", "KW:WW:ZK", false},
        {"Generator_Sanitary", "WWB_Direkt", "KW:WW:ZK", false},
        {"Generator_Sanitary", "WWB_Indirekt", "KW:WW:ZK", false},
        {"Generator_Sanitary", "EN806_WWB_Direkt", "KW:WW:ZK", false},
        {"Generator_Sanitary", "EN806_WWB_Indirekt", "KW:WW:ZK", false},
        {"Generator_Sanitary", "HouseConnection", "", false},
        {"Generator_Sanitary", "S_MainManifold", "", false},
        {"Generator_Sanitary", "MultiWaterCounter", "", false},
        {"Generator_Heating", "X_TE_SIB_V", "KW:WW:VL:RL", false},
        {"Generator_Heating", "X_TEZ_SIB_V", "KW:WW:ZK:VL:RL", false},
        {"Generator_Heating", "H_WMZ", "P1:P2", false},
        {"Generator_Heating", "H_1105", "P1:P2", false},
        {"Generator_Heating", "H_WTe", "P1:P2", false},
        {"Generator_Heating", "H_11", "P1:P2", false},
        {"Generator_Heating", "WoSt", "", false},
    };
    std::map<QString, CSymbolFile> files;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.generator) + " " + c.block);
        // The index creates an empty CSymbolFile at a generator's first case. It has no pages
        // until it is loaded, so the test below loads each file once and later cases reuse it. The
        // reference matters, as a copy would leave the map entry empty.
        CSymbolFile& file = files[c.generator];
        if (!file.GetPages()) {
            CString error;
            ASSERT_TRUE(file.Load(CString(SupportFolder() + SymbolFilePath(c.generator)), error));
        }
        const CNode* symbol = writtenEntry(file, c.block);
        ASSERT_NE(symbol, nullptr) << "no entry";
        EXPECT_EQ(symbol->GetStrValue("AttrTags").ToQString(), QString(c.tags));
        EXPECT_EQ(symbol->FindLeaf(CString("HideButton")) != nullptr, c.hidden);
        // Again -1 as fallback, so that a missing leaf fails.
        EXPECT_EQ(symbol->GetIntValue("UseSymbolFactor", -1), 1);
    }
    // The hot-water tanks are drawn by the heating scheme too.
    for (const char* tank : {"X_TE_SIB_V", "X_TEZ_SIB_V"})
        EXPECT_TRUE(QFileInfo(SupportFolder() + FolderPath("sym:Heizung") + '/' + tank + ".dxf").isFile()) << tank;
}
