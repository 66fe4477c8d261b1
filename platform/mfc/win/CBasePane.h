/*
 * Declares a chain of window classes in which each level adds to the one before. The base level
 * stores alignment and style values that other code can query; storing them does not move or
 * redraw anything. The docking level fills in the control bar style during Create and replaces the
 * visibility test. The tabbed level creates its tab control in response to window creation, so
 * tabs can be added once Create has succeeded.
 */
#pragma once
// Panes of a frame: the base of bars and docking panes (CBasePane, CPane),
// the docking pane on a Qt dock widget (CDockablePane) and the tabbed pane
// that holds windows as tabs (CBaseTabbedPane).

#include "platform/mfc/win/AfxIds.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/DynamicCreation.h"

class CMFCBaseTabCtrl;
class CMFCTabCtrl;

class CBasePane : public CWnd {
    DECLARE_DYNAMIC(CBasePane)
public:
    // Virtual because a docking pane answers from its Qt widget instead of the window's visible
    // state.
    virtual BOOL IsVisible() const { return IsWindowVisible(); }
    virtual void ShowPane(BOOL bShow, BOOL bDelay, BOOL bActivate);
    // Records the allowed sides for GetEnabledAlignment and does nothing else.
    void EnableDocking(DWORD dwAlignment) { m_dwEnabledAlignment = dwAlignment; }
    DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
    virtual void SetPaneStyle(DWORD dwNewStyle) { m_dwPaneStyle = dwNewStyle; }
    DWORD GetPaneStyle() const { return m_dwPaneStyle; }
    // Answers from the style given to Create; before that, from the default docking pane style.
    virtual BOOL CanFloat() const { return (m_dwControlBarStyle & AFX_CBRS_FLOAT) != 0; }
    DWORD GetControlBarStyle() const { return m_dwControlBarStyle; }

protected:
    DWORD m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    DWORD m_dwPaneStyle = 0;
    DWORD m_dwControlBarStyle = AFX_DEFAULT_DOCKING_PANE_STYLE;
};

class CPane : public CBasePane {
    DECLARE_DYNAMIC(CPane)
};

class CDockablePane : public CPane {
    DECLARE_DYNAMIC(CDockablePane)
public:
    // bHasGripper and dwTabbedStyle have no effect; they keep the parameter list familiar to
    // callers.
    BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper, UINT nID, DWORD dwStyle,
                DWORD dwTabbedStyle = AFX_CBRS_REGULAR_TABS, DWORD dwControlBarStyle = AFX_DEFAULT_DOCKING_PANE_STYLE,
                CCreateContext* pContext = nullptr);
    BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper, UINT nID, DWORD dwStyle,
                DWORD dwTabbedStyle = AFX_CBRS_REGULAR_TABS, DWORD dwControlBarStyle = AFX_DEFAULT_DOCKING_PANE_STYLE);
    void ShowPane(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
    BOOL IsVisible() const override;
};

class CBaseTabbedPane : public CDockablePane {
    DECLARE_DYNAMIC(CBaseTabbedPane)
public:
    CBaseTabbedPane();
    // Deletes the tab control object that OnCreate made.
    ~CBaseTabbedPane() override;
    // The window becomes a tab labelled with its window text.
    virtual BOOL AddTab(CWnd* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE, BOOL bDetachable = TRUE);
    // Null until the pane's window has been created; the pane keeps ownership, so callers must not
    // delete it.
    CMFCBaseTabCtrl* GetUnderlyingWindow() const;

protected:
    // Not virtual: both handlers are reached through the message map, so a derived class needs map
    // entries of its own to replace them.
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CMFCTabCtrl* m_pTabWnd = nullptr;
};
