/*
 * Splits a tab control into a base that keeps the tabs and a derived class that adds a visual
 * style. Each tab is one record in a vector, and the methods that deal with a single tab take an
 * index. Location, images and the close, bold and auto-destroy settings belong to the control as a
 * whole, while label, icon number, visibility and detachability belong to the single tab. The base
 * offers creation to derived classes only, through the protected CreateTabs; CMFCTabCtrl has the
 * public Create.
 */
#pragma once
// The framework's tab controls: a row of tabs over (or under) an area in
// which the active tab's window fills the space. The tab windows become
// children of the control. A change of the active tab (by the user or by
// SetActiveTab) sends the parent the registered AFX_WM_CHANGE_ACTIVE_TAB
// (wParam the new index, lParam the control).

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/DynamicCreation.h"

#include <vector>

class CImageList;

// Defined elsewhere without a value here, so these numbers are not compile-time constants and
// cannot serve as case labels in a message switch.
extern const UINT AFX_WM_CHANGE_ACTIVE_TAB;
extern const UINT AFX_WM_CHANGING_ACTIVE_TAB;

class CMFCBaseTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CMFCBaseTabCtrl)
public:
    enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };

    virtual int AddTab(CWnd* pTabWnd, LPCTSTR lpszTabLabel, UINT uiImageId = static_cast<UINT>(-1), BOOL bDetachable = TRUE);
    virtual void InsertTab(CWnd* pNewWnd, LPCTSTR lpszTabLabel, int nInsertAt, UINT uiImageId = static_cast<UINT>(-1),
                           BOOL bDetachable = TRUE);
    virtual BOOL RemoveTab(int iTab, BOOL bRecalcLayout = TRUE);
    virtual void RemoveAllTabs();
    // Counts hidden tabs too: with five records, two of them with visible set to false, the answer
    // is 5.
    int GetTabsNum() const { return static_cast<int>(m_tabs.size()); }
    int GetVisibleTabsNum() const;
    virtual BOOL SetActiveTab(int iTab);
    int GetActiveTab() const;
    CWnd* GetActiveWnd() const;
    CWnd* GetTabWnd(int iTab) const;
    BOOL GetTabLabel(int iTab, CString& strLabel) const;
    BOOL SetTabLabel(int iTab, const CString& strLabel);
    virtual BOOL ShowTab(int iTab, BOOL bShow = TRUE, BOOL bRecalcLayout = TRUE, BOOL bActivate = FALSE);
    BOOL IsTabVisible(int iTab) const;
    int GetTabFromHwnd(HWND hwnd) const;
    void SetImageList(CImageList* pImageList);
    BOOL SetTabIcon(int iTab, UINT uiIcon);
    void SetLocation(Location location);
    Location GetLocation() const { return m_location; }
    // Stores the flag and nothing more; this call itself neither repaints nor lays out the
    // control.
    void EnableActiveTabCloseButton(BOOL bEnable = TRUE) { m_closeButton = bEnable; }
    void SetActiveTabBoldFont(BOOL bIsBold = TRUE);
    void AutoDestroyWindow(BOOL bAutoDestroy = TRUE) { m_autoDestroy = bAutoDestroy; }
    virtual BOOL IsTabDetachable(int iTab) const;
    virtual void RecalcLayout();
    int GetTabsHeight() const;

protected:
    BOOL CreateTabs(const RECT& rect, CWnd* pParentWnd, UINT nID, Location location);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    void activated(int index, bool notify);
    DECLARE_MESSAGE_MAP()

    struct Tab {
        HWND hwnd = nullptr;
        CString label;
        // The same "no image given" default as in AddTab and InsertTab; as a UINT, -1 becomes the
        // largest value.
        UINT image = static_cast<UINT>(-1);
        bool visible = true;
        bool detachable = true;
    };
    std::vector<Tab> m_tabs;
    Location m_location = LOCATION_BOTTOM;
    CImageList* m_images = nullptr;
    BOOL m_closeButton = FALSE;
    BOOL m_autoDestroy = FALSE;
    bool m_boldActive = false;
    friend struct TabSignals;
};

class CMFCTabCtrl : public CMFCBaseTabCtrl {
    DECLARE_DYNAMIC(CMFCTabCtrl)
public:
    enum Style { STYLE_3D = 0, STYLE_FLAT = 1, STYLE_FLAT_SHARED_HORZ_SCROLL = 2, STYLE_3D_SCROLLED = 3,
                 STYLE_3D_ONENOTE = 4, STYLE_3D_VS2005 = 5, STYLE_3D_ROUNDED = 6, STYLE_3D_ROUNDED_SCROLL = 7 };
    BOOL Create(Style style, const RECT& rect, CWnd* pParentWnd, UINT nID, Location location = LOCATION_BOTTOM,
                BOOL bCloseBtn = TRUE);
    // Changes the stored style only, without a layout or repaint of its own.
    void ModifyTabStyle(Style style) { m_style = style; }
    Style GetStyle() const { return m_style; }

private:
    Style m_style = STYLE_3D;
};
