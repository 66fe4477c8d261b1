#pragma once
// The storey options as a page of the plug-in's storey settings view
// (template 4017): a modeless child that the view asks to show another
// storey (WM_SG_SELECT_STOREY) and to save (WM_SG_STOREY_OPTIONS_SAVE, 0
// when a field fails its check). It goes with its window.

#include "scheme/editor/CDlgSgStoreyOptions.h"

class CDlgSgStoreyOptionsZeq : public CDlgSgStoreyOptions {
public:
    CDlgSgStoreyOptionsZeq(CSgFiler* scheme, CWnd* parent);
    void HandOverToWindow() { m_ownedByWindow = true; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    bool m_ownedByWindow = false;
};
