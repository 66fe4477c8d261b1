#pragma once
// tvkCatalogInfo: one product catalogue as its description file gives it.
// A description file is a node tree (see Node.h) with the root "Catalog":
//   .ID           the catalogue's id (required)
//   .DisplayName  the name users see
//   .RootPath     the catalogue's data folder; empty: the file's own folder
//   .Categories   the categories it serves, ':' between them ("TEC_HZ:RS_TW")
//   +Info         the description tree callers read leaves of
//   +Data         one leaf per category: the data text of that category
// The catalogue keeps copies of both child trees; it is immutable once made.

#include "platform/basekit/Node.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/CStringArray.h"

#include <memory>

class tvkCatalogInfo {
public:
    // The catalogue of a description tree; null, with a German reason in
    // `fault`, when the root is no "Catalog" or the id is empty.
    // `fileFolder` ends with '/' and stands in for an empty root path.
    static std::unique_ptr<tvkCatalogInfo> FromTree(const CNode& root, const CString& fileFolder, CString& fault);

    const CString& getStrID() const { return m_id; }
    const CString& getStrDisplayName() const { return m_displayName; }
    const CString& getStrRootPath() const { return m_rootPath; }
    // The description tree ("Info"); an empty node when the file has none.
    CNode* getOrgInfoRootNode() const { return m_info.get(); }

    const CStringArray& getCategories() const { return m_categories; }
    // Whether the catalogue serves `category` (exact, letter case counts).
    bool hasCategory(const CString& category) const;
    // The data text of `category`; empty when the catalogue holds none.
    CString dataOf(const CString& category) const;

private:
    tvkCatalogInfo() = default;

    CString m_id;
    CString m_displayName;
    CString m_rootPath;
    CStringArray m_categories;
    std::unique_ptr<CNode> m_info;
    std::unique_ptr<CNode> m_data;
};
