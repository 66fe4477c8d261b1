#pragma once
// CModuleTabButton: one module's tab on the module tab window's band, with
// the module's title and id. The window lays it out and has it draw itself.

#include "platform/mfc/win/CMFCBars.h"

class CDC;

class CModuleTabButton : public CMFCToolBarButton {
public:
    CModuleTabButton(const CString& title, UINT moduleId);

    const CString& GetTitle() const { return m_strTitle; }
    UINT GetModulId() const { return m_nModulId; }
    // The tab's size for its title: the title's width and padding, the
    // default height (the band's) unless the title needs more.
    CSize OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) const;
    // Checked: the selected tab, white and joined to the row below; hot: highlighted.
    void OnDraw(CDC* pDC, BOOL bHighlight, BOOL bBorder) const;

private:
    CString m_strTitle;
    UINT m_nModulId;
};
