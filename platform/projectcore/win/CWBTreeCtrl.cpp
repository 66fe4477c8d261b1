/*
 * Shows a tree of elements as tree items and keeps the two linked in both directions: item data
 * leads to the element, m_items leads to the item. Both sides must change together, or lookups
 * return handles of deleted items. InsertBranch decides which elements get an item, and
 * UpdateChildBranches rebuilds a branch through it after changes. Each tree is also listed in a
 * process-wide registry, which the static lookups search.
 */
#include "platform/projectcore/win/CWBTreeCtrl.h"

#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/ProElementTypes.h"
#include "platform/projectcore/win/KivTreeImageList.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CWBTreeCtrl, CTreeCtrl)

namespace {
// Every tree of the process, newest last; a tree withdraws when it goes.
std::vector<CWBTreeCtrl*>& registry()
{
    // Built on first use, during the first tree's constructor, so it outlives even a tree with
    // static storage.
    static std::vector<CWBTreeCtrl*> trees;
    return trees;
}
} // namespace

CWBTreeCtrl::CWBTreeCtrl() { registry().push_back(this); }

CWBTreeCtrl::~CWBTreeCtrl()
{
    // Without this the static lookups would reach a destroyed tree.
    auto& trees = registry();
    trees.erase(std::remove(trees.begin(), trees.end(), this), trees.end());
}

void CWBTreeCtrl::SetRootElement(CProElement* root)
{
    if (root != m_pRoot && m_hWnd) DeleteAllItems();
    m_items.clear();
    m_pRoot = root;
}

CString CWBTreeCtrl::ItemText(const CProElement& element)
{
    // The limit applies to prefix, separator and name together, so a long name loses its end.
    CString text = element.GetLabelPrefix();
    if (!text.IsEmpty()) text += CString(" - ");
    text += element.GetDisplayName();
    return text.GetLength() > MaxItemText ? text.Left(MaxItemText) : text;
}

HTREEITEM CWBTreeCtrl::InsertBranch(CProElement* element, HTREEITEM parent)
{
    // A filtered type, or a module's type not yet unhidden, drops the whole branch with its
    // children. A hidden element, handled below, loses just its own item.
    if (!element || (m_bFiltered && element->GetType() == FilteredType)) return nullptr;
    if (!ShowsType(element->GetType())) return nullptr;
    // A hidden element (the section of a building without sections) has no
    // item: its children stand in its place.
    if (isPassedOver(element)) {
        for (int i = 0; i < element->GetChildCount(); ++i) InsertBranch(element->GetChild(i), parent);
        return nullptr;
    }
    // The alternate icon follows directly after the element's own: with index 10 the item shows 11
    // normally and 10 when selected.
    const int selected = element->GetIconIndex();
    const int normal = element->UsesAlternateIcon() ? selected + 1 : selected;
    const HTREEITEM item = InsertItem(ItemText(*element).GetString(), normal, selected, parent ? parent : TVI_ROOT, TVI_LAST);
    if (!item) return nullptr;
    SetItemData(item, reinterpret_cast<DWORD_PTR>(element));
    m_items[element] = item;
    for (int i = 0; i < element->GetChildCount(); ++i) InsertBranch(element->GetChild(i), item);
    // Sorting has to wait until the children are in. Children of a hidden element stand among them
    // and are sorted too.
    if (element->HasFlag(PRO_FLAG_SORTED)) SortChildren(item);
    return item;
}

void CWBTreeCtrl::forgetBranch(HTREEITEM item)
{
    // The items must still exist here, since both the walk and the element lookup read them; call
    // this before DeleteItem.
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) forgetBranch(child);
    m_items.erase(GetItemElement(item));
}

bool CWBTreeCtrl::isPassedOver(const CProElement* element) const
{
    // The root gets its item even when flagged hidden, as there is no shown ancestor to take its
    // children.
    return element != m_pRoot && element->GetParent() && element->HasFlag(PRO_FLAG_HIDDEN);
}

void CWBTreeCtrl::UpdateChildBranches(CProElement* element)
{
    // The children of a hidden element hang below its nearest shown ancestor.
    while (element && !FindItem(element) && isPassedOver(element)) element = element->GetParent();
    const HTREEITEM item = FindItem(element);
    if (!item) return;
    // The selection leaves the branch quietly first, so that no other element is shown meanwhile.
    const CProElement* selected = GetSelectedElement();
    bool below = false;
    // Starts at the selected element's parent, so a selection on the element itself is kept: its
    // item isn't deleted.
    for (const CProElement* e = selected ? selected->GetParent() : nullptr; e && !below; e = e->GetParent())
        below = e == element;
    if (below) SelectItem(nullptr);
    // Collected first, because deleting an item while walking would lose the way to its next
    // sibling.
    std::vector<HTREEITEM> children;
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) children.push_back(child);
    for (HTREEITEM child : children) {
        forgetBranch(child);
        DeleteItem(child);
    }
    for (int i = 0; i < element->GetChildCount(); ++i) InsertBranch(element->GetChild(i), item);
    if (element->HasFlag(PRO_FLAG_SORTED)) SortChildren(item);
    // The selected element stays selected when it is still below.
    if (selected && GetSelectedElement() != selected && FindItem(selected)) SelectElement(selected);
    // The root may have lost all its children above, so it is opened again.
    UpdateLayout();
}

BOOL CWBTreeCtrl::EnsureItem(const CProElement* element)
{
    if (!element) return FALSE;
    if (FindItem(element)) return TRUE;
    // The nearest ancestor with an item is enough: rebuilding its branch also adds missing
    // elements in between.
    for (CProElement* e = element->GetParent(); e; e = e->GetParent())
        if (FindItem(e)) {
            UpdateChildBranches(e);
            // Can still be FALSE after the rebuild, for an element that is hidden or of a type
            // left out.
            return FindItem(element) != nullptr;
        }
    return FALSE;
}

void CWBTreeCtrl::checkStatus(CProElement* root)
{
    if (!root || FindItem(root)) return;
    // Must come before InsertBranch, which compares with m_pRoot to give a hidden root its item.
    if (!m_pRoot) m_pRoot = root;
    InsertBranch(root, nullptr);
    UpdateLayout();
}

void CWBTreeCtrl::UpdateLayout()
{
    if (const HTREEITEM top = GetRootItem()) Expand(top, TVE_EXPAND);
}

void CWBTreeCtrl::CreateImages() { SetImageList(kivGetTreeImageList(), TVSIL_NORMAL); }

HTREEITEM CWBTreeCtrl::FindItem(const CProElement* element) const
{
    const auto it = m_items.find(element);
    return it == m_items.end() ? nullptr : it->second;
}

CProElement* CWBTreeCtrl::GetItemElement(HTREEITEM item) const
{
    // A handle this tree doesn't know gives null, and its item data is never read.
    return item && IsItem(item) ? reinterpret_cast<CProElement*>(GetItemData(item)) : nullptr;
}

CProElement* CWBTreeCtrl::GetSelectedElement() const { return GetItemElement(GetSelectedItem()); }

BOOL CWBTreeCtrl::SelectElement(const CProElement* element)
{
    const HTREEITEM item = FindItem(element);
    if (!item) return FALSE;
    EnsureVisible(item);
    return SelectItem(item);
}

BOOL CWBTreeCtrl::DeleteAllItems()
{
    // The map goes with the items, or FindItem would keep returning their old handles.
    m_items.clear();
    return CTreeCtrl::DeleteAllItems();
}

bool CWBTreeCtrl::IsModuleOwnedType(int type) { return type == PRO_HEIZKOERPER; }

bool CWBTreeCtrl::ShowsType(int type) const
{
    if (!IsModuleOwnedType(type)) return true;
    // One module's request is enough to show the type, whichever module it was.
    return std::any_of(m_unhidden.begin(), m_unhidden.end(), [type](const auto& entry) { return entry.second == type; });
}

void CWBTreeCtrl::unhideElements(CWBTreeCtrl* tree, UINT moduleId, int type)
{
    // A repeated request by the same module for the same type changes nothing and skips the
    // rebuild.
    if (!tree || !tree->m_unhidden.insert({moduleId, type}).second) return;
    const HTREEITEM top = tree->GetRootItem();
    // A tree with no items yet has nothing to rebuild; later inserts see the type as shown through
    // ShowsType.
    if (CProElement* root = tree->GetItemElement(top)) tree->UpdateChildBranches(root);
}

void CWBTreeCtrl::RefreshElement(CProElement* element)
{
    const HTREEITEM item = FindItem(element);
    if (!item) {
        // A new item already gets its current text and images from InsertBranch.
        EnsureItem(element);
        return;
    }
    SetItemText(item, ItemText(*element).GetString());
    const int selected = element->GetIconIndex();
    SetItemImage(item, element->UsesAlternateIcon() ? selected + 1 : selected, selected);
}

CWBTreeCtrl* CWBTreeCtrl::FindTreeOfRoot(const CProElement* root)
{
    if (!root) return nullptr;
    for (CWBTreeCtrl* tree : registry())
        if (tree->m_pRoot == root) return tree;
    return nullptr;
}

CWBTreeCtrl* CWBTreeCtrl::FindTreeOfItem(HTREEITEM item)
{
    if (!item) return nullptr;
    for (CWBTreeCtrl* tree : registry())
        if (tree->m_hWnd && tree->IsItem(item)) return tree;
    return nullptr;
}

HTREEITEM CWBTreeCtrl::FindItemInAnyTree(const CProElement* element)
{
    // Searched in order of creation, so the oldest tree wins when several show the element.
    for (const CWBTreeCtrl* tree : registry())
        if (const HTREEITEM item = tree->FindItem(element)) return item;
    return nullptr;
}
