/*
 * Turns a parsed description tree into a catalogue and answers lookups on it. FromTree checks the
 * root's name and the id before it allocates anything, then copies the texts, the categories and
 * both child trees. The category list and the data leaves are filled independently, so hasCategory
 * can be true for a category whose dataOf text is empty.
 */
#include "platform/basekitext/tvkCatalogInfo.h"

std::unique_ptr<tvkCatalogInfo> tvkCatalogInfo::FromTree(const CNode& root, const CString& fileFolder, CString& fault)
{
    fault.Empty();
    if (root.GetName() != CString("Catalog")) {
        fault = "Die Wurzel heißt nicht \"Catalog\".";
        return nullptr;
    }
    const CString id = root.GetStrValue("ID");
    if (id.IsEmpty()) {
        fault = "Die Katalogkennung \"ID\" fehlt.";
        return nullptr;
    }
    std::unique_ptr<tvkCatalogInfo> info(new tvkCatalogInfo());
    info->m_id = id;
    info->m_displayName = root.GetStrValue("DisplayName");
    info->m_rootPath = root.GetStrValue("RootPath");
    if (info->m_rootPath.IsEmpty()) info->m_rootPath = fileFolder;

    if (const CLeaf* categories = root.FindLeaf("Categories")) {
        categories->InitGetValues(u':');
        CString category;
        while (categories->GetNextValue(category))
            if (!category.IsEmpty()) info->m_categories.Add(category);
    }
    const CNode* infoNode = root.FindChild("Info");
    // A missing child is replaced by an empty node of the same name, so neither tree pointer is
    // null on a finished catalogue and dataOf can use m_data unchecked.
    info->m_info = std::make_unique<CNode>(infoNode ? *infoNode : CNode("Info"));
    const CNode* dataNode = root.FindChild("Data");
    info->m_data = std::make_unique<CNode>(dataNode ? *dataNode : CNode("Data"));
    return info;
}

bool tvkCatalogInfo::hasCategory(const CString& category) const
{
    if (category.IsEmpty()) return false;
    for (INT_PTR i = 0; i < m_categories.GetSize(); ++i)
        if (m_categories[i] == category) return true;
    return false;
}

CString tvkCatalogInfo::dataOf(const CString& category) const
{
    if (category.IsEmpty()) return CString();
    return m_data->GetStrValue(category);
}
