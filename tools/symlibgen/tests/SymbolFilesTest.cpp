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
    CNode* page = file.GetPages()->GetChild(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetStrValue("Key"), CString("1988"));
    std::vector<CString> blocks;
    for (int s = 0; s < page->GetChildCount(); ++s) blocks.push_back(page->GetChild(s)->GetStrValue("BlockName"));
    EXPECT_EQ(blocks, (std::vector<CString>{"HouseConnection", "S_461", "S_WT"}));
}
