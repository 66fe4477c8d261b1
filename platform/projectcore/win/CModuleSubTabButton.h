#pragma once
// CModuleSubTabButton: one sub-view's tab in the row below the module tabs,
// with the sub-view's title and its key (the sub-view's registration, or
// null for the row's one tab of a view without sub-views).

#include "platform/mfc/win/CMFCBars.h"

class CDC;

class CModuleSubTabButton : public CMFCToolBarButton {
public:
    CModuleSubTabButton(const CString& title, const void* key);

    const CString& GetTitle() const { return m_strTitle; }
    const void* GetKey() const { return m_pKey; }
    CSize OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) const;
    // Checked: the sub-view shown, underlined in bold; hot: highlighted.
    void OnDraw(CDC* pDC, BOOL bHighlight) const;

private:
    CString m_strTitle;
    const void* m_pKey;
};
