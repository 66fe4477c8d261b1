/*
 * Gathers the symbol files of three trades from a standard and a user folder and answers which
 * files belong to a block-name prefix and which symbol node carries a block name. CollectFiles
 * rebuilds the lists of each trade through collectFolder, which takes over objects whose disk
 * stamp still matches. LookupSymbol reads an index made from those lists on the first look-up
 * after they were collected or a tree was reported changed. Until CollectFiles has run once there
 * are no trades, so both queries find nothing.
 */
#include "platform/designui/CSymbolFileManager.h"

#include "platform/basekit/CLogger.h"
#include "platform/model3d/TvkAppDbx.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

struct TradeName {
    const char* prefix;
    const char* folder;
};
constexpr TradeName kTrades[] = {{"S", "Sanitaer"}, {"H", "Heizung"}, {"G", "Gas"}};

bool startsWithNoCase(const CString& text, const CString& start)
{
    return text.ToQString().startsWith(start.ToQString(), Qt::CaseInsensitive);
}

// The first value of the symbol's "BlockName", case-folded; empty without one.
QString blockKey(const CNode& symbol)
{
    // Only the first value counts: a leaf "S_701:alt" gives the key "s_701".
    const CLeaf* leaf = symbol.FindLeaf(CString("BlockName"));
    CString first;
    if (!leaf || !leaf->GetFirstValue(first)) return QString();
    return first.ToQString().toCaseFolded();
}

} // namespace

CSymbolFileManager* CSymbolFileManager::GetInstance()
{
    static CSymbolFileManager manager;
    return &manager;
}

CString CSymbolFileManager::TradeFolder(const CString& prefix)
{
    for (const TradeName& t : kTrades)
        if (prefix.CompareNoCase(CString(t.prefix)) == 0) return CString(t.folder);
    return CString();
}

void CSymbolFileManager::CollectFiles()
{
    // The index points into the trees of the files listed so far; left valid, it would go on
    // answering symbols of files that are set aside below.
    m_indexValid = false;
    // The trades are entered once and then kept, because their lists are what the next collection
    // compares against.
    if (m_trades.empty())
        for (const TradeName& t : kTrades) m_trades.push_back({CString(t.prefix), CString(t.folder), {}, {}});
    for (Trade& trade : m_trades) {
        const CString sub = CString("Symbol Toolbars/") + trade.folder + "/";
        trade.standard = collectFolder(TvkAppDbx::Get(6) + sub, trade.standard);
        trade.user = collectFolder(TvkAppDbx::Get(7) + sub, trade.user);
    }
}

std::vector<CSymbolFile*> CSymbolFileManager::collectFolder(const CString& folder, std::vector<CSymbolFile*>& previous)
{
    std::vector<CSymbolFile*> found;
    const QDir dir(folder.ToQString());
    const QStringList names = dir.entryList({QStringLiteral("*.sym")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names) {
        const CString path = folder + CString(name);
        const QFileInfo info(path.ToQString());
        // Only the previous list is searched, so a file that went and later came back is read into
        // a new object. Path, time and size must all agree.
        auto same = std::find_if(previous.begin(), previous.end(), [&](const CSymbolFile* f) {
            return f->GetPath() == path && f->StampTime() == info.lastModified() && f->StampSize() == info.size();
        });
        if (same != previous.end()) {
            found.push_back(*same);
            continue;
        }
        // A refused file is tried again only when its time or size differs from the noted one;
        // until then it is neither read nor logged.
        const bool knownBad = std::any_of(m_refused.begin(), m_refused.end(), [&](const Refused& r) {
            return r.path == path && r.time == info.lastModified() && r.size == info.size();
        });
        if (knownBad) continue;
        auto file = std::make_unique<CSymbolFile>();
        CString error;
        if (!file->Load(path, error)) {
            CLogger::Write(CString("designui"), error);
            m_refused.push_back({path, info.lastModified(), info.size()});
            continue;
        }
        found.push_back(file.get());
        // The owner list only grows, and moving the unique_ptr leaves the object where it is, so
        // the raw pointer just stored stays good.
        m_owned.push_back(std::move(file));
    }
    // Pointers are compared in order, so a file added, gone or read anew all count. The flag is
    // only raised here, never lowered, so a change in one folder survives the folders after it.
    if (found != previous) FilesChanged = TRUE;
    return found;
}

const CSymbolFileManager::Trade* CSymbolFileManager::findTrade(const CString& prefix) const
{
    for (const Trade& t : m_trades)
        if (prefix.CompareNoCase(t.prefix) == 0) return &t;
    return nullptr;
}

int CSymbolFileManager::GetFilesForTrade(const CString& prefix, CArray<CSymbolFile*>& files, const CString& generatorKey,
                                          int /*flags*/)
{
    files.RemoveAll();
    const Trade* trade = findTrade(prefix);
    if (!trade) return 0;
    for (const auto* list : {&trade->standard, &trade->user})
        for (CSymbolFile* f : *list)
            if (generatorKey.IsEmpty() || startsWithNoCase(f->GetShortName(), generatorKey)) files.Add(f);
    return static_cast<int>(files.GetSize());
}

CNode* CSymbolFileManager::LookupSymbol(const CString& blockName) const
{
    if (blockName.IsEmpty()) return nullptr;
    if (!m_indexValid) buildIndex();
    return m_index.value(blockName.ToQString().toCaseFolded(), nullptr);
}

void CSymbolFileManager::buildIndex() const
{
    m_index.clear();
    for (const Trade& trade : m_trades)
        for (const auto* list : {&trade.standard, &trade.user})
            for (const CSymbolFile* f : *list) {
                const CNode* pages = f->GetPages();
                if (!pages) continue;
                // Passing the child found last makes FindChild go on behind it, which keeps file
                // order.
                for (CNode* page = pages->FindChild(CString("Page")); page; page = pages->FindChild(CString("Page"), page))
                    for (CNode* symbol = page->FindChild(CString("Symbol")); symbol;
                         symbol = page->FindChild(CString("Symbol"), symbol)) {
                        const QString key = blockKey(*symbol);
                        // The first symbol of a name wins, as trades, files and pages come.
                        if (!key.isEmpty() && !m_index.contains(key)) m_index.insert(key, symbol);
                    }
            }
    m_indexValid = true;
}
