#pragma once
// CReittabCtrl: the output pane's tab window, creatable by class name. It
// passes every command on to the framework's tab control.

#include "platform/mfc/win/CMFCTabCtrl.h"

class CReittabCtrl : public CMFCTabCtrl {
    DECLARE_DYNCREATE(CReittabCtrl)
public:
    ~CReittabCtrl() override = default;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override { return CMFCTabCtrl::OnCommand(wParam, lParam); }
};
