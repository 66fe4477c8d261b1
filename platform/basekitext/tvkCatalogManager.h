#pragma once
// tvkCatalogManager: the product catalogues known to the process, one
// manager for all modules (getInstance). `init` reads the catalogue
// description files ("*.info", see tvkCatalogInfo.h) of the given folders,
// each folder's files in name order, folders in the order given; without
// folders it reads "Catalogs/" of the framework's standard data folder.
// The program ships no catalogue, so in the program every list is empty;
// tests register catalogues in memory (registerCatalog).
//
// A file that does not read, is no node tree, is larger than
// MaxFileBytes, has no "Catalog" root or no id, or repeats an id already
// known is skipped with one log line naming it; the others are taken.

#include "platform/arx/base/AcChar.h"
#include "platform/basekitext/tvkCatalogInfo.h"
#include "platform/mfc/CArray.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/CStringArray.h"

#include <memory>
#include <vector>

// Which catalogues a list may hold beyond its category: with ids under
// `activated` only those; ids under `deactivated` never.
struct tvkCatalogRestriction {
    CStringArray activated;
    CStringArray deactivated;
};

class tvkCatalogManager {
public:
    static constexpr qint64 MaxFileBytes = 8 * 1024 * 1024;

    static tvkCatalogManager* getInstance();
    // Drops the manager and its catalogues; the next getInstance starts empty.
    static void release();

    // Forgets what was known and reads the description files again.
    // `indexName` names the program's catalogue index and `region` the
    // user's region; both are kept for the caller. Answers the number of
    // catalogues taken.
    int init(const CString& indexName, const CString& region, const CStringArray& folders);

    // The catalogues serving `category`, in the manager's order. `nameFilter`
    // (wildcards, letter case ignored) is matched against the id; empty: all.
    // A null or empty category lists nothing.
    void getCatalogList(CArray<tvkCatalogInfo*>& list, const CString& nameFilter, const ACHAR* category,
                        const tvkCatalogRestriction* restriction = nullptr) const;
    // The data text of the catalogue for `category`; empty for a null
    // catalogue or a category it holds no data for.
    CString ensureMMDLoaded(const tvkCatalogInfo* catalog, const CString& category) const;
    // The catalogue of that id (exact), null when unknown.
    tvkCatalogInfo* findCatalogInfo(const CString& id) const;

    // Adds a catalogue from a description tree, as a file would give it, at
    // the end of the manager's order. Null (and nothing added) when the tree
    // is refused or the id is known already; then `fault` says why.
    tvkCatalogInfo* registerCatalog(const CNode& root, const CString& rootFolder, CString& fault);

    int getCount() const { return static_cast<int>(m_catalogs.size()); }
    // The catalogue at that place of the manager's order; null outside.
    tvkCatalogInfo* getAt(int index) const
    {
        return index >= 0 && index < getCount() ? m_catalogs[static_cast<size_t>(index)].get() : nullptr;
    }
    const CString& getIndexName() const { return m_indexName; }
    const CString& getRegion() const { return m_region; }

    // Reads one description file into the manager; false (logged, nothing
    // added) when it is skipped.
    bool readCatalogFile(const CString& diskPath);

private:
    tvkCatalogManager() = default;
    void readFolder(const CString& diskFolder);

    CString m_indexName;
    CString m_region;
    std::vector<std::unique_ptr<tvkCatalogInfo>> m_catalogs;
};

// Whether the catalogues may be fetched online. No online catalogue service
// exists here: the switch is kept for the settings to read, and nothing is
// fetched whatever it says.
void setEnableCatalogManagerOnlineUsage(bool enable);
bool isCatalogManagerOnlineUsageEnabled();
