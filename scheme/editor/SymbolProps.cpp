/*
 * Fills the symbol-property cache from the symbol files of a trade. The loader goes through files,
 * pages and symbols, turns the text values of each symbol into one cache entry under its block
 * name, and finally clears the warm-water bit for certain blocks. The drawing reaches the loader
 * through a function pointer that is set and cleared at the end of this code.
 */
#include "scheme/editor/SymbolProps.h"

#include "scheme/cadtools/CPipeConnector.h"

#include "platform/basekit/Node.h"
#include "platform/designui/CSymbolFileManager.h"
#include "platform/model3d/HmVersion.h"

namespace {

int IntValue(const CSymbolFile& file, const CNode* symbol, const char* leaf)
{
    // Text that is no number gives 0, as toInt does.
    return file.GetSymbolValue(symbol, CString(leaf)).ToQString().trimmed().toInt();
}

// The OR of the pipe types of the ':'-separated attribute tags.
int MediaOfTags(const CString& tags)
{
    int media = 0;
    int start = 0;
    // For "A:B" the start runs 0, 2, 4 and gives the tags "A" and "B". A start equal to the
    // length, as after a trailing colon, gives an empty tag that is skipped.
    while (start <= tags.GetLength()) {
        int end = tags.Find(u':', start);
        if (end < 0) end = tags.GetLength();
        const CString tag = tags.Mid(start, end - start);
        if (!tag.IsEmpty()) media |= static_cast<int>(CPipeConnector::GetPipeTypeOfAttributeTag(tag.GetString()));
        start = end + 1;
    }
    return media;
}

// "A:B" gives "A"; text without a colon comes back whole.
CString FirstValue(const CString& text)
{
    const int colon = text.Find(u':');
    return colon < 0 ? text : text.Left(colon);
}

void DropWarmWater(SymbolPropsCache& cache, const char16_t* block)
{
    const auto it = cache.find(CString(block));
    // Only bit 16 is cleared, so media 24 become 8. Using find instead of the index operator keeps
    // blocks that were not loaded from getting an empty entry.
    if (it != cache.end()) it->second.Media &= ~16;
}

} // namespace

void LoadSymbolPropsFromFiles(SymbolPropsCache& cache, const CString& symbolPrefix, const CString& generatorKey)
{
    CSymbolFileManager* manager = CSymbolFileManager::GetInstance();
    manager->CollectFiles();
    CArray<CSymbolFile*> files;
    manager->GetFilesForTrade(symbolPrefix, files, generatorKey, 0);
    for (INT_PTR f = 0; f < files.GetSize(); ++f) {
        const CSymbolFile& file = *files[f];
        const CNode* pages = file.GetPages();
        if (!pages) continue;
        // Passing the previous node makes FindChild go on behind it, here and in the symbol loop.
        for (const CNode* page = pages->FindChild(CString("Page")); page;
             page = pages->FindChild(CString("Page"), page)) {
            for (const CNode* symbol = page->FindChild(CString("Symbol")); symbol;
                 symbol = page->FindChild(CString("Symbol"), symbol)) {
                const CString block = FirstValue(file.GetSymbolValue(symbol, CString("BlockName")));
                // The block name is the cache key, so a symbol without one cannot be stored.
                if (block.IsEmpty()) continue;
                SG::tSymbolProps props;
                props.UseSymbolFactor = IntValue(file, symbol, "UseSymbolFactor");
                props.UseMedium = IntValue(file, symbol, "UseMedium");
                props.Explode = IntValue(file, symbol, "Explode");
                props.Height = IntValue(file, symbol, "Height");
                props.LayerComponent = file.GetSymbolValue(symbol, CString("LayerComponent"));
                props.Media = MediaOfTags(file.GetSymbolValue(symbol, CString("AttrTags")));
                // The entry is replaced as a whole; media of an earlier symbol with the same block
                // name are not merged in.
                cache[block] = props;
            }
        }
    }
    // This has to follow the loops, because a symbol read later would bring the bit back from its
    // tags.
    RemoveWarmWaterBit(cache, HmVersion::Current());
}

void RemoveWarmWaterBit(SymbolPropsCache& cache, int regionalVersion)
{
    for (const char16_t* block : {u"S_94", u"S_95", u"EN806_94", u"EN806_95", u"S_Geschirrspueler_CHE"})
        DropWarmWater(cache, block);
    // These blocks lose the bit in addition to those above, which lose it in every regional
    // version.
    if (regionalVersion == 6 || regionalVersion == 2 || regionalVersion == 8)
        for (const char16_t* block : {u"S_55", u"S_48", u"EN806_55", u"EN806_48"}) DropWarmWater(cache, block);
}

void RegisterSymbolPropsLoader() { SetSymbolPropsLoader(&LoadSymbolPropsFromFiles); }

void UnregisterSymbolPropsLoader() { SetSymbolPropsLoader(nullptr); }
