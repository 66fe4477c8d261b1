#pragma once
// CWBTreeCtrl: the element tree of one workbench tab. Every item carries
// its element as item data; the tree knows the item of each element, the
// root element it shows, whether it leaves out the elements a filtered
// insert skips, and the module it is current for. Each tree registers
// itself for its root element, so that every element finds the tree that
// shows it (FindTreeOfRoot, FindTreeOfItem). Elements of a type that belongs
// to a module (radiators) stay out of a tree until a module asks the tree to
// show them (unhideElements).

#include "platform/mfc/win/CTreeCtrl.h"

#include <set>
#include <unordered_map>

class CProElement;

class CWBTreeCtrl : public CTreeCtrl {
    DECLARE_DYNAMIC(CWBTreeCtrl)
public:
    // Elements of this type are left out of a filtered tree.
    static constexpr int FilteredType = 5513;
    static constexpr int MaxItemText = 260;

    CWBTreeCtrl();
    ~CWBTreeCtrl() override;
    CWBTreeCtrl(const CWBTreeCtrl&) = delete;
    CWBTreeCtrl& operator=(const CWBTreeCtrl&) = delete;

    CProElement* GetRootElement() const { return m_pRoot; }
    // Forgets every item: they belonged to the previous root's elements.
    void SetRootElement(CProElement* root);
    bool IsFiltered() const { return m_bFiltered; }
    void SetFiltered(bool filtered) { m_bFiltered = filtered; }
    UINT GetCurrentModuleId() const { return m_nCurrentModule; }
    void SetCurrentModuleId(UINT moduleId) { m_nCurrentModule = moduleId; }

    // The item text of an element: its label prefix, " - " when there is
    // one, and its name; at most MaxItemText characters.
    static CString ItemText(const CProElement& element);
    // Inserts the element and its branch below `parent` in child order (the
    // children of an element that asks for it sorted); null when the element
    // is left out. A hidden element (flag 16) below the root gets no item:
    // its children are inserted below `parent` in its place.
    HTREEITEM InsertBranch(CProElement* element, HTREEITEM parent);
    // The items below the element's item follow its children again (for a
    // hidden element: those of its nearest shown ancestor).
    void UpdateChildBranches(CProElement* element);
    // Gives an element added since the tree was built its item: the branch
    // of its nearest ancestor with an item is built again. FALSE when no
    // ancestor is in this tree.
    BOOL EnsureItem(const CProElement* element);
    // Inserts the root's branch when the root has no item yet.
    void checkStatus(CProElement* root);
    // The root item stays open, so the tab shows more than one line.
    void UpdateLayout();
    // The project core's tree images.
    void CreateImages();

    HTREEITEM FindItem(const CProElement* element) const;
    CProElement* GetItemElement(HTREEITEM item) const;
    CProElement* GetSelectedElement() const;
    void ClearSelection() { SelectItem(nullptr); }
    BOOL SelectElement(const CProElement* element);
    int GetElementItemCount() const { return static_cast<int>(m_items.size()); }
    BOOL DeleteAllItems();

    // Types a tree leaves out until a module unhides them.
    static bool IsModuleOwnedType(int type);
    // The tree shows the elements of the type from now on, for the module
    // that asked; its branches are built again. Nothing for a null tree.
    static void unhideElements(CWBTreeCtrl* tree, UINT moduleId, int type);
    bool ShowsType(int type) const;
    // The element's item takes its text and images again; an element with
    // no item yet gets one (EnsureItem).
    void RefreshElement(CProElement* element);

    static CWBTreeCtrl* FindTreeOfRoot(const CProElement* root);
    static CWBTreeCtrl* FindTreeOfItem(HTREEITEM item);
    // The item of an element in any registered tree; null when none shows it.
    static HTREEITEM FindItemInAnyTree(const CProElement* element);

private:
    void forgetBranch(HTREEITEM item);
    bool isPassedOver(const CProElement* element) const;

    CProElement* m_pRoot = nullptr;
    bool m_bFiltered = false;
    UINT m_nCurrentModule = 0;
    std::set<std::pair<UINT, int>> m_unhidden; // (module, type)
    std::unordered_map<const CProElement*, HTREEITEM> m_items;
};
