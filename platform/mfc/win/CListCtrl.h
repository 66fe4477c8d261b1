/*
 * Offers a report list whose content lives in the window's widget. Columns come first, then rows
 * through InsertItem, then the further cells through SetItemText, which refuses a column that does
 * not exist. Selected rows are walked from GetFirstSelectedItemPosition until GetNextSelectedItem
 * leaves a null position.
 */
#pragma once
// CListCtrl: the list view in report form ("SysListView32"): rows of
// items with sub-item columns. Indexes are 0-based, -1 answers failure.

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/CommCtrl.h"

class CImageList;

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Answers the column's real index, which may be lower than nCol. nSubItem has no effect.
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol);
    int GetColumnCount() const;
    BOOL SetColumnWidth(int nCol, int cx);
    int GetColumnWidth(int nCol) const;
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    // LVNI_ALL or LVNI_SELECTED / LVNI_FOCUSED, searching after nItem (-1: from the start).
    int GetNextItem(int nItem, int nFlags) const;
    POSITION GetFirstSelectedItemPosition() const;
    // Call it with a non-null pos; it returns that row and moves pos on.
    int GetNextSelectedItem(POSITION& pos) const;
    UINT GetSelectedCount() const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    // Replaces the whole style, so to add a bit combine it with GetExtendedStyle first.
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    DWORD GetExtendedStyle() const { return m_exStyle; }
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE);
    BOOL GetCheck(int nItem) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);

protected:
    LPCTSTR GetDefaultClassName() const override { return u"SysListView32"; }

private:
    DWORD m_exStyle = 0;
    // Not owned; the caller keeps it alive.
    CImageList* m_images = nullptr;
};
