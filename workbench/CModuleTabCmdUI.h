#pragma once
// CModuleTabCmdUI: the command update of one button of the module tab
// window; only its enabled state is its own (the disabled bit of the
// button's style), the rest is the base's.

#include "platform/mfc/win/CCmdUI.h"

class CModuleTabWnd;

class CModuleTabCmdUI : public CCmdUI {
public:
    CModuleTabWnd* m_pWnd = nullptr;
    void Enable(BOOL bOn = TRUE) override;
};
