#pragma once
// CSymbolFileManager: the symbol files of the palettes, one set per process.
//
// CollectFiles reads every "*.sym" of "Symbol Toolbars/<trade>/" in the
// standard data folder, then in the user data folder (TvkAppDbx::Get 6 and
// 7), for the trades "Sanitaer", "Heizung" and "Gas" (block-name prefixes
// "S", "H", "G"), each folder's files by name. A file that cannot be read is
// left out with one log line naming it (once, until the file changes); the
// others still load.
//
// Files stay valid for the process's lifetime: a file collected again
// unchanged on disk is the same object, and a file that changed or went is
// set aside rather than deleted, so the pointers and nodes that palettes and
// buttons hold never dangle. Whenever the set of files changes, FilesChanged
// is set; the callers reset it once they have taken the new files.

#include "platform/designui/CSymbolFile.h"
#include "platform/mfc/CArray.h"
#include "platform/mfc/CString.h"

#include <QDateTime>

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class CSymbolFileManager {
public:
    static CSymbolFileManager* GetInstance();

    void CollectFiles();

    // The files of the trade of `prefix` ("S", "H", "G"; any case) whose short
    // name begins with `generatorKey` (ignoring case; an empty key takes
    // every file): the standard files, then the user files, each by name.
    // `files` is emptied first; an unknown prefix leaves it empty. `flags`
    // selects nothing yet: callers pass 0. Answers the number of files.
    int GetFilesForTrade(const CString& prefix, CArray<CSymbolFile*>& files, const CString& generatorKey, int flags);

    // The first "Symbol" (trades in the order above, files as collected,
    // pages and symbols in file order) whose "BlockName" has `blockName` as
    // its first value, ignoring case; null when there is none.
    CNode* LookupSymbol(const CString& blockName) const;
    // A caller that changed a file's tree (removed a symbol) says so: the
    // look-up then reads the trees afresh.
    void SymbolsChanged() { m_indexValid = false; }

    // The trade folder name of a prefix ("Sanitaer" for "S"), empty for others.
    static CString TradeFolder(const CString& prefix);

    BOOL FilesChanged = FALSE;

private:
    CSymbolFileManager() = default;
    struct Trade {
        CString prefix;
        CString folder;
        std::vector<CSymbolFile*> standard;
        std::vector<CSymbolFile*> user;
    };
    std::vector<CSymbolFile*> collectFolder(const CString& folder, std::vector<CSymbolFile*>& previous);
    const Trade* findTrade(const CString& prefix) const;

    void buildIndex() const;

    std::vector<Trade> m_trades;
    // Block name (case-folded) to its first symbol, for the look-up, which
    // the generator asks for every cell it shows.
    mutable QHash<QString, CNode*> m_index;
    mutable bool m_indexValid = false;
    // Every file ever read, collected now or set aside.
    std::vector<std::unique_ptr<CSymbolFile>> m_owned;
    // Files refused, as they were on disk: logged once until they change.
    struct Refused {
        CString path;
        QDateTime time;
        qint64 size;
    };
    std::vector<Refused> m_refused;
};
