#pragma once
// CMainStatusBar: the main frame's status bar. It shows the command prompts;
// a second after it was made it starts the online check once (only when the
// installation names a product), and shows the check's answer as a notice
// above its right end. Its command 132 opens the about box.

#include "platform/mfc/win/CMFCBars.h"

class CMainStatusBar : public CMFCStatusBar {
    DECLARE_DYNAMIC(CMainStatusBar)
public:
    static constexpr UINT_PTR OnlineCheckTimer = 1077;
    static constexpr UINT OnlineCheckDelayMs = 1000;
    static constexpr UINT AboutCommand = 132;

    // The framework's creation, then the one-shot timer of the online check.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    // The product the online check asks about: the installation value
    // "ProductName" of the common key; empty: no check.
    static CString ProductName();

protected:
    void OnTimer(UINT_PTR nIDEvent);
    void OnAbout();
    LRESULT OnWebCheckTooltip(WPARAM, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
