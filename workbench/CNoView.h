#pragma once
// CNoView: the empty view of the module area, shown when no module views
// an element. Least form, filled by the CNoView work.

#include "platform/mfc/win/CView.h"

class CNoView : public CView {
    DECLARE_DYNCREATE(CNoView)
public:
    void OnDraw(CDC* pDC) override;
};
