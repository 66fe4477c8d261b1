#pragma once
// CMainView: the module overview, the first view of the module area. Until
// the workbench fills the module area it shows the program's name and the
// open project.

#include "platform/mfc/win/CView.h"

class CMainView : public CView {
    DECLARE_DYNCREATE(CMainView)
public:
    void OnDraw(CDC* pDC) override;
};
