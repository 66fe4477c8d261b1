#pragma once
// CWorkBenchBarTabCtrl: the tab control of the workbench bar, of the
// navigation-pane kind. The tabs are full-width buttons stacked at the
// bottom; the active tab's window fills the space above them; the visible
// tabs without room (or beyond the number of full buttons the user chose
// by dragging the strip above the buttons) appear as icons in the overflow
// toolbar at the very bottom. It always works in its compact style: tabs
// are not detachable and changes are not animated.
//
// A change of the active tab by the user sends the parent the registered
// AFX_WM_CHANGE_ACTIVE_TAB (wParam the index, lParam the control).

#include "platform/mfc/win/CWnd.h"
#include "workbench/TabStripLayout.h"

#include <algorithm>
#include <vector>

class CImageList;

// The overflow toolbar: one button per visible tab without a full button,
// command 61955 + k with image k and the tab's label; the button of the
// active tab is checked.
class CWorkBenchBarToolBar {
public:
    static constexpr UINT FirstCommand = 61955;
    struct Button {
        UINT command = 0;
        int image = 0;
        CString text;
        int tab = -1;
        CRect rect;   // in the control's client coordinates
        bool checked = false;
    };
    void Rebuild(const std::vector<int>& tabs, const std::vector<CString>& labels, int activeTab, const CRect& area,
                 int imageWidth, int imageHeight);
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    const Button& GetButton(int index) const { return m_buttons[static_cast<size_t>(index)]; }
    // The tab mapped to the button under the point, -1 when none.
    int TabAt(CPoint point) const;
    const CRect& Area() const { return m_area; }

private:
    std::vector<Button> m_buttons;
    CRect m_area;
};

class CWorkBenchBarTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CWorkBenchBarTabCtrl)
public:
    CWorkBenchBarTabCtrl();
    ~CWorkBenchBarTabCtrl() override;

    virtual BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID);

    // --- tabs ---------------------------------------------------------------------
    void InsertTab(CWnd* pWnd, LPCTSTR label, int index, int image);
    int GetTabsNum() const { return static_cast<int>(m_tabs.size()); }
    int GetVisibleTabsNum() const;
    int GetActiveTab() const { return m_nActive; }
    CWnd* GetTabWnd(int index) const;
    CWnd* GetActiveWnd() const { return GetTabWnd(m_nActive); }
    BOOL GetTabLabel(int index, CString& label) const;
    int GetTabIcon(int index) const;
    // False for an index outside the tabs; true (and no change) for the active one.
    virtual BOOL SetActiveTab(int index);
    BOOL ShowTab(int index, BOOL show, BOOL recalc, BOOL activate);
    BOOL IsTabVisible(int index) const;
    BOOL IsTabDetachable(int) const { return FALSE; }
    // The tab a drag would take: the index itself, the highlighted tab for -1.
    int GetTabNumberToDetach(int index) const { return index == -1 ? m_nHighlighted : index; }
    void EnableInPlaceEdit(BOOL enable) { m_bInPlaceEdit = enable != FALSE; }
    BOOL IsInPlaceEditEnabled() const { return m_bInPlaceEdit; }
    void SetImageList(CImageList* images);
    CImageList* GetImageList() const { return m_pImages; }
    // Hides the buttons while there is a single tab (a floating bar).
    void HideSingleTab(BOOL hide) { m_bHideSingleTab = hide != FALSE; }
    int GetTabsHeight() const { return m_nTabHeight; }

    // --- the number of full tab buttons (negative: all) ------------------------------
    int GetFullButtons() const { return m_nFullButtons; }
    void SetFullButtons(int count);
    void ResetFullButtons() { SetFullButtons(-1); }
    virtual void ShowMoreButtons() { SetFullButtons(shownButtons() + 1); }
    virtual void ShowFewerButtons() { SetFullButtons(std::max(0, shownButtons() - 1)); }
    virtual BOOL CanShowMoreButtons() const { return shownButtons() < m_nMaxButtons; }
    virtual BOOL CanShowFewerButtons() const { return shownButtons() > 0; }
    int GetMaxButtons() const { return m_nMaxButtons; }

    // --- layout -------------------------------------------------------------------
    virtual void RecalcLayout();
    const CRect& GetWindowArea() const { return m_rectWnd; }
    const CRect& GetStripRect() const { return m_rectStrip; }
    CRect GetTabRect(int index) const;
    const CWorkBenchBarToolBar& GetToolBar() const { return m_toolbar; }
    // The tab whose full button holds the point, -1 when none.
    int TabButtonAt(CPoint point) const;
    // The two screen rectangles of the tab buttons: those that join the
    // first one without a gap, and the rest.
    void GetTabArea(CRect& first, CRect& rest) const;
    BOOL IsPtInTabArea(CPoint screenPoint) const;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnCancelMode();
    DECLARE_MESSAGE_MAP()

private:
    struct Tab {
        HWND hwnd = nullptr;
        CString label;
        int image = -1;
        bool visible = true;
        CRect rect;
    };
    int shownButtons() const;
    void computeTabHeight();
    void endDrag();
    void activateByUser(int index);
    void drawTab(CDC& dc, int index);

    std::vector<Tab> m_tabs;
    int m_nActive = -1;
    int m_nHighlighted = -1;
    int m_nBorderSize = 0;
    int m_nFullButtons = -1;
    int m_nMaxButtons = 0;
    int m_nShownButtons = 0;
    int m_nTabHeight = 0;
    bool m_bStripDrag = false;
    bool m_bLayoutByUser = false;
    bool m_bHideSingleTab = false;
    bool m_bInPlaceEdit = false;
    CRect m_rectWnd;
    CRect m_rectStrip;
    CImageList* m_pImages = nullptr;
    CWorkBenchBarToolBar m_toolbar;
};
