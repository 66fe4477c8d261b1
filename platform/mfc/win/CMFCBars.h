#pragma once
// The frame's bars on the Qt main window: the menu bar (CMFCMenuBar), the
// toolbar (CMFCToolBar with its buttons) and the status bar (CMFCStatusBar).
// Menu items and toolbar buttons post WM_COMMAND with their id to the frame;
// toolbar buttons take their enabled and checked state from the command
// update handlers whenever the application is idle (WM_IDLEUPDATECMDUI).

#include "platform/mfc/win/CBasePane.h"
#include "platform/mfc/win/CCmdUI.h"

#include <QImage>

#include <vector>

class CFrameWnd;

class CMFCMenuBar : public CPane {
    DECLARE_DYNAMIC(CMFCMenuBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_MENUBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                  CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_MENUBAR);
    // Shows this menu (the frame's menu until then).
    void CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu = FALSE, BOOL bForceUpdate = FALSE);
    HMENU GetHMenu() const { return m_hMenu; }
    static BOOL m_bForceMenuFocus;

private:
    HMENU m_hMenu = nullptr;
};

class CMFCToolBarButton {
public:
    CMFCToolBarButton() = default;
    CMFCToolBarButton(UINT uiID, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE, BOOL bLocked = FALSE);
    virtual ~CMFCToolBarButton() = default;
    UINT m_nID = 0;
    int m_iImage = -1;
    CString m_strText;
    UINT m_nStyle = TBBS_BUTTON;
    BOOL m_bText = FALSE;
    BOOL m_bImage = TRUE;
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL bShow = TRUE) { m_bVisible = bShow; }
    // Hidden buttons take no place and are not drawn, whatever their visible flag says.
    BOOL IsHidden() const { return m_bHidden; }
    void SetHidden(BOOL bHide = TRUE) { m_bHidden = bHide; }

    // Where the button stands in the window that lays it out and draws it
    // (a window of our own, not a CMFCToolBar), and that window.
    CRect m_rect;
    CWnd* m_pWndParent = nullptr;
    // A drop-down's menu (CMFCToolBarMenuButton); the caller keeps it alive.
    HMENU m_hMenu = nullptr;
    void SetRect(const CRect& rect) { m_rect = rect; }
    const CRect& Rect() const { return m_rect; }

private:
    BOOL m_bVisible = TRUE;
    BOOL m_bHidden = FALSE;
};

// A button with a drop-down menu: a click on the button gives its command,
// the arrow beside it opens the menu, whose entries give theirs.
class CMFCToolBarMenuButton : public CMFCToolBarButton {
public:
    CMFCToolBarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = nullptr);
};

// A toolbar resource defined in code: the command ids (0 a separator) and the image strip.
void AfxRegisterToolBar(UINT nIDResource, const std::vector<UINT>& ids, const QImage& images, CSize imageSize);

class CMFCToolBar : public CPane {
    DECLARE_DYNAMIC(CMFCToolBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                  CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_TOOLBAR);
    BOOL LoadToolBar(UINT uiResID);
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    int InsertButton(const CMFCToolBarButton& button, int iInsertAt = -1);
    int InsertSeparator(int iInsertAt = -1);
    BOOL RemoveButton(int iIndex);
    // Every button of the command becomes `button`; the number replaced.
    int ReplaceButton(UINT uiCmd, const CMFCToolBarButton& button);
    void RemoveAllButtons();
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    CMFCToolBarButton* GetButton(int iIndex);
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    BOOL SetButtonText(int nIndex, LPCTSTR lpszText);
    CString GetButtonText(int nIndex) const;
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    void SetLockedSizes(SIZE sizeButton, SIZE sizeImage) { SetSizes(sizeButton, sizeImage); }
    // Enabled and checked states through the update handlers of pTarget.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);

protected:
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM);
    void rebuild();
    DECLARE_MESSAGE_MAP()

    std::vector<CMFCToolBarButton> m_buttons;
    QImage m_images;
    CSize m_imageSize{16, 15};
    friend class CToolCmdUI;
};

// The command update of one toolbar button.
class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCTSTR lpszText) override;
    CMFCToolBar* m_pToolBar = nullptr;
};

class CMFCStatusBar : public CPane {
    DECLARE_DYNAMIC(CMFCStatusBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                  UINT nID = AFX_IDW_STATUS_BAR);
    // ID_SEPARATOR makes the stretching message pane; other ids show their string resource.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    int GetCount() const { return static_cast<int>(m_ids.size()); }
    int CommandToIndex(UINT nIDFind) const;
    void SetPaneWidth(int nIndex, int cx);

private:
    std::vector<UINT> m_ids;
};
