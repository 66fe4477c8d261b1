/*
 * Runs the tree control on a QTreeWidget. Callers hold numeric handles: item() turns one into a
 * tree item through the TreeHandles table, and handleOf() goes back through the number stored in
 * the item. InsertItem enters each new item in the table, and the deleting methods must take items
 * out of it as well as out of the widget. Texts, item data and image numbers live in the items;
 * the class holds only the image list.
 */
#include "platform/mfc/win/CTreeCtrl.h"

#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/WindowClass.h"

#include <QPixmap>
#include <QTreeWidget>

#include <unordered_map>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

// Qt::UserRole itself holds the program's item data, so the private roles start one above it.
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;
constexpr int kHandleRole = Qt::UserRole + 3;

// Handles of a tree's items: numbers, so that a stale handle is refused
// instead of reaching a deleted item. Kept with the widget.
class TreeHandles : public QObject {
public:
    explicit TreeHandles(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("hvac_tree_handles")); }
    HTREEITEM add(QTreeWidgetItem* item)
    {
        // The first items get 0x1000, 0x1004 and 0x1008. The counter never goes back, so the
        // number of a deleted item is not given to a new one, and no handle is null.
        const std::uintptr_t h = next;
        next += 4;
        items[h] = item;
        item->setData(0, kHandleRole, QVariant::fromValue(static_cast<qulonglong>(h)));
        return reinterpret_cast<HTREEITEM>(h);
    }
    QTreeWidgetItem* find(HTREEITEM h) const
    {
        const auto it = items.find(reinterpret_cast<std::uintptr_t>(h));
        return it == items.end() ? nullptr : it->second;
    }
    // Takes out the whole subtree, children first, because deleting a QTreeWidgetItem also deletes
    // its children and their entries would be left with dangling pointers.
    void forget(QTreeWidgetItem* item)
    {
        for (int i = 0; i < item->childCount(); ++i) forget(item->child(i));
        items.erase(static_cast<std::uintptr_t>(item->data(0, kHandleRole).toULongLong()));
    }
    std::unordered_map<std::uintptr_t, QTreeWidgetItem*> items;
    std::uintptr_t next = 0x1000;
};

QTreeWidget* tree(const CWnd* w)
{
    return qobject_cast<QTreeWidget*>(w->GetQWidget());
}

TreeHandles* handles(QTreeWidget* t)
{
    if (!t) return nullptr;
    // The class has no Q_OBJECT macro, so the type alone would match other QObject children; the
    // object name picks out the table.
    auto* h = t->findChild<TreeHandles*>(QStringLiteral("hvac_tree_handles"), Qt::FindDirectChildrenOnly);
    // Made on first use as a child of the widget, which then deletes it. A new widget thus starts
    // with an empty table.
    return h ? h : new TreeHandles(t);
}

QTreeWidgetItem* item(const CWnd* w, HTREEITEM h)
{
    QTreeWidget* t = tree(w);
    return t ? handles(t)->find(h) : nullptr;
}

HTREEITEM handleOf(QTreeWidgetItem* i)
{
    return i ? reinterpret_cast<HTREEITEM>(static_cast<std::uintptr_t>(i->data(0, kHandleRole).toULongLong())) : nullptr;
}

} // namespace

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(text, -1, -1, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int nImage, int nSelectedImage, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    QTreeWidget* t = tree(this);
    if (!t) return nullptr;
    QTreeWidgetItem* parent = (hParent == TVI_ROOT || !hParent) ? nullptr : item(this, hParent);
    // An unknown parent is refused before the node is allocated, so nothing leaks; a null parent
    // means the top level.
    if (hParent && hParent != TVI_ROOT && !parent) return nullptr;
    auto* node = new QTreeWidgetItem;
    const QString label = QString::fromUtf16(text ? text : u"");
    node->setText(0, label);
    node->setData(0, Qt::UserRole, QVariant::fromValue(0ULL));
    node->setData(0, kImageRole, nImage);
    node->setData(0, kSelectedImageRole, nSelectedImage);
    const int count = parent ? parent->childCount() : t->topLevelItemCount();
    // Lets the position search below treat top-level items and children alike.
    auto childAt = [&](int i) { return parent ? parent->child(i) : t->topLevelItem(i); };
    // Appending is the default. It also holds when hInsertAfter is unknown or belongs to another
    // parent, because the search then finds no match.
    int at = count;
    if (hInsertAfter == TVI_FIRST) {
        at = 0;
    } else if (hInsertAfter == TVI_SORT) {
        // Goes past equal labels and relies on the siblings being sorted already: "BETA" put into
        // Alpha, beta, Gamma lands at 2, after beta.
        at = 0;
        while (at < count && QString::compare(childAt(at)->text(0), label, Qt::CaseInsensitive) <= 0) ++at;
    } else if (hInsertAfter && hInsertAfter != TVI_LAST) {
        if (QTreeWidgetItem* after = item(this, hInsertAfter)) {
            for (int i = 0; i < count; ++i)
                if (childAt(i) == after) at = i + 1;
        }
    }
    if (parent) parent->insertChild(at, node);
    else t->insertTopLevelItem(at, node);
    // The handle must be entered before applyIcon, which looks the item up by it.
    const HTREEITEM h = handles(t)->add(node);
    applyIcon(h);
    return h;
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    QTreeWidget* t = tree(this);
    if (!t) return FALSE;
    if (hItem == TVI_ROOT) return DeleteAllItems();
    QTreeWidgetItem* node = item(this, hItem);
    if (!node) return FALSE;
    // Must come before the delete, as it reads the handles out of the items.
    handles(t)->forget(node);
    delete node;
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems()
{
    QTreeWidget* t = tree(this);
    if (!t) return FALSE;
    // The counter is not reset, so handles from before the clearing stay invalid.
    handles(t)->items.clear();
    t->clear();
    return TRUE;
}

UINT CTreeCtrl::GetCount() const
{
    QTreeWidget* t = tree(this);
    // The table has an entry for each inserted item at whatever depth, so this counts the whole
    // tree and not just the top level.
    return t ? static_cast<UINT>(handles(t)->items.size()) : 0;
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    QTreeWidget* t = tree(this);
    return t && t->topLevelItemCount() ? handleOf(t->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const
{
    // Null counts as the root here, so the result is the first top-level item.
    if (hItem == TVI_ROOT || !hItem) return GetRootItem();
    QTreeWidgetItem* node = item(this, hItem);
    return node && node->childCount() ? handleOf(node->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const
{
    QTreeWidgetItem* node = item(this, hItem);
    if (!node) return nullptr;
    QTreeWidgetItem* parent = node->parent();
    QTreeWidget* t = tree(this);
    // parent() is null for a top-level item; its siblings are then found through the widget.
    const int index = parent ? parent->indexOfChild(node) : t->indexOfTopLevelItem(node);
    const int count = parent ? parent->childCount() : t->topLevelItemCount();
    if (index + 1 >= count) return nullptr;
    return handleOf(parent ? parent->child(index + 1) : t->topLevelItem(index + 1));
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const
{
    QTreeWidgetItem* node = item(this, hItem);
    if (!node) return nullptr;
    QTreeWidgetItem* parent = node->parent();
    QTreeWidget* t = tree(this);
    const int index = parent ? parent->indexOfChild(node) : t->indexOfTopLevelItem(node);
    if (index <= 0) return nullptr;
    return handleOf(parent ? parent->child(index - 1) : t->topLevelItem(index - 1));
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const
{
    QTreeWidgetItem* node = item(this, hItem);
    // For a top-level item handleOf gets null and returns null, the same result as for an unknown
    // handle.
    return node ? handleOf(node->parent()) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    // TVGN_ROOT and TVGN_CARET ignore hItem; the other codes start from it.
    switch (nCode) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(hItem);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(hItem);
    case TVGN_PARENT: return GetParentItem(hItem);
    case TVGN_CHILD: return GetChildItem(hItem);
    case TVGN_CARET: return GetSelectedItem();
    default: return nullptr;
    }
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    QTreeWidget* t = tree(this);
    return t ? handleOf(t->currentItem()) : nullptr;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    QTreeWidget* t = tree(this);
    if (!t) return FALSE;
    if (!hItem) {
        // Both calls are needed, since GetItemState reports an item as selected when it is either
        // current or selected.
        t->setCurrentItem(nullptr);
        t->clearSelection();
        return TRUE;
    }
    QTreeWidgetItem* node = item(this, hItem);
    if (!node) return FALSE;
    t->setCurrentItem(node);
    return TRUE;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    QTreeWidgetItem* node = item(this, hItem);
    return node && node->childCount() > 0;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    QTreeWidgetItem* node = item(this, hItem);
    return node ? CString(node->text(0)) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR text)
{
    QTreeWidgetItem* node = item(this, hItem);
    if (!node) return FALSE;
    node->setText(0, QString::fromUtf16(text ? text : u""));
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    QTreeWidgetItem* node = item(this, hItem);
    // 0 is also the value of a new item, so the result cannot tell an unknown handle from unset
    // data; IsItem can.
    return node ? static_cast<DWORD_PTR>(node->data(0, Qt::UserRole).toULongLong()) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    QTreeWidgetItem* node = item(this, hItem);
    if (!node) return FALSE;
    node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<qulonglong>(dwData)));
    return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    QTreeWidgetItem* node = item(this, hItem);
    if (!node) return FALSE;
    nImage = node->data(0, kImageRole).toInt();
    nSelectedImage = node->data(0, kSelectedImageRole).toInt();
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    QTreeWidgetItem* node = item(this, hItem);
    if (!node) return FALSE;
    node->setData(0, kImageRole, nImage);
    node->setData(0, kSelectedImageRole, nSelectedImage);
    applyIcon(hItem);
    return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    QTreeWidgetItem* node = item(this, hItem);
    if (!node) return 0;
    UINT state = 0;
    if (node->isExpanded()) state |= TVIS_EXPANDED;
    if (node->isSelected() || tree(this)->currentItem() == node) state |= TVIS_SELECTED;
    if (node->font(0).bold()) state |= TVIS_BOLD;
    return state & nStateMask;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    QTreeWidgetItem* node = item(this, hItem);
    if (!node) return FALSE;
    // Only states named in nStateMask change: nState 0 with mask TVIS_BOLD takes the bold away and
    // leaves the expansion as it is.
    if (nStateMask & TVIS_EXPANDED) node->setExpanded((nState & TVIS_EXPANDED) != 0);
    if (nStateMask & TVIS_BOLD) {
        // Changes a copy of the item's font, so the other font settings are kept.
        QFont f = node->font(0);
        f.setBold((nState & TVIS_BOLD) != 0);
        node->setFont(0, f);
    }
    if ((nStateMask & TVIS_SELECTED) && (nState & TVIS_SELECTED)) tree(this)->setCurrentItem(node);
    return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    QTreeWidgetItem* node = item(this, hItem);
    if (!node) return FALSE;
    // The action is in the two lowest bits; flags above them are masked off, and an action of 0 is
    // refused.
    switch (nCode & 0x3) {
    case TVE_EXPAND: node->setExpanded(true); break;
    case TVE_COLLAPSE: node->setExpanded(false); break;
    case TVE_TOGGLE: node->setExpanded(!node->isExpanded()); break;
    default: return FALSE;
    }
    return TRUE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    QTreeWidgetItem* node = item(this, hItem);
    if (!node) return FALSE;
    tree(this)->scrollToItem(node);
    return TRUE;
}

BOOL CTreeCtrl::SortChildren(HTREEITEM hItem)
{
    QTreeWidget* t = tree(this);
    if (!t) return FALSE;
    if (!hItem || hItem == TVI_ROOT) {
        // Sorting moves the same item objects, so handles remain valid.
        t->sortItems(0, Qt::AscendingOrder);
        return TRUE;
    }
    QTreeWidgetItem* node = item(this, hItem);
    if (!node) return FALSE;
    node->sortChildren(0, Qt::AscendingOrder);
    return TRUE;
}

// The list type is ignored: one list serves the whole tree.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int)
{
    CImageList* old = m_images;
    m_images = pImageList;
    if (QTreeWidget* t = tree(this)) {
        // The icon size follows the list's images, so they are not scaled to some other size. A
        // null list leaves the size alone.
        if (pImageList) t->setIconSize(QSize(pImageList->GetImageSize().cx, pImageList->GetImageSize().cy));
        // Items keep their image numbers, so icons can be made anew from the new list, or removed
        // if it is null.
        for (const auto& [h, node] : handles(t)->items) applyIcon(reinterpret_cast<HTREEITEM>(h));
    }
    return old;
}

BOOL CTreeCtrl::IsItem(HTREEITEM hItem) const
{
    return item(this, hItem) != nullptr;
}

void CTreeCtrl::applyIcon(HTREEITEM hItem) const
{
    QTreeWidgetItem* node = item(this, hItem);
    if (!node) return;
    // Only the normal image is drawn; the selected one is stored for GetItemImage. With no list or
    // no such image an empty icon replaces the former one.
    const QImage* img = m_images ? m_images->Image(node->data(0, kImageRole).toInt()) : nullptr;
    node->setIcon(0, img ? QIcon(QPixmap::fromImage(*img)) : QIcon());
}
