#pragma once
// CTabCtrl: a row of tabs ("SysTabControl32"); the pages are the program's
// own windows. Changing the selection in code sends no TCN_SELCHANGE.

#include "platform/mfc/win/CWnd.h"

class CImageList;

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    LONG InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    int GetCurSel() const;
    int SetCurSel(int nItem);
    CString GetItemText(int nItem) const;
    BOOL SetItemText(int nItem, LPCTSTR lpszItem);
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    // bLarger FALSE: the page area of a control rectangle (below the tabs).
    void AdjustRect(BOOL bLarger, LPRECT lpRect);
    CImageList* SetImageList(CImageList* pImageList);

protected:
    LPCTSTR GetDefaultClassName() const override { return u"SysTabControl32"; }

private:
    CImageList* m_images = nullptr;
};
