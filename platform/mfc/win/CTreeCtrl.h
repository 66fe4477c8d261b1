/*
 * Declares a tree whose items are reached only by handle. A handle is a number looked up on each
 * call, so a method given an unknown one returns FALSE, null, 0 or an empty text and changes
 * nothing.
 */
#pragma once
// CTreeCtrl: the tree view ("SysTreeView32"). HTREEITEM handles are valid
// until their item is deleted; TVI_ROOT, TVI_FIRST, TVI_LAST and TVI_SORT
// work as in Win32.

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/CommCtrl.h"

class CImageList;

// SetImageList and GetImageList accept either type but do not tell them apart.
constexpr int TVSIL_NORMAL = 0, TVSIL_STATE = 2;

class CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // With the defaults the item is appended at the top level, without an image (-1).
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    // Handles of all items below hItem become invalid too. TVI_ROOT empties the tree.
    BOOL DeleteItem(HTREEITEM hItem);
    BOOL DeleteAllItems();
    UINT GetCount() const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
    HTREEITEM GetSelectedItem() const;
    BOOL SelectItem(HTREEITEM hItem);
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    // On FALSE both references keep their former values.
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    BOOL Expand(HTREEITEM hItem, UINT nCode);
    BOOL EnsureVisible(HTREEITEM hItem);
    BOOL SortChildren(HTREEITEM hItem);
    // Returns the former list and redraws the icons of existing items, so it may be called before
    // or after filling the tree.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int) const { return m_images; }
    // Whether a handle names an item of this tree.
    BOOL IsItem(HTREEITEM hItem) const;

protected:
    LPCTSTR GetDefaultClassName() const override { return u"SysTreeView32"; }

private:
    void applyIcon(HTREEITEM hItem) const;
    // Not owned: it must live as long as the tree may set icons from it.
    CImageList* m_images = nullptr;
};
