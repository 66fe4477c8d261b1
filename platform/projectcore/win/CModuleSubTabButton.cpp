#include "platform/projectcore/win/CModuleSubTabButton.h"

#include "platform/mfc/win/CDC.h"
#include "platform/projectcore/win/CtvkVisualManager.h"

#include <algorithm>

CModuleSubTabButton::CModuleSubTabButton(const CString& title, const void* key)
    : CMFCToolBarButton(0, -1, title.GetString()), m_strTitle(title), m_pKey(key)
{
}

CSize CModuleSubTabButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL) const
{
    const CSize text = pDC ? pDC->GetTextExtent(m_strTitle) : CSize(8 * m_strTitle.GetLength(), 14);
    return CSize(text.cx + 8, std::max<int>(std::min<int>(sizeDefault.cy, 22), text.cy + 6));
}

void CModuleSubTabButton::OnDraw(CDC* pDC, BOOL bHighlight) const
{
    if (!pDC) return;
    const CtvkVisualManager& vm = CtvkVisualManager::GetInstance();
    const bool checked = (m_nStyle & TBBS_CHECKED) != 0;
    CRect r = m_rect;
    if (bHighlight) pDC->FillSolidRect(&r, vm.GetHighlightColor());
    LOGFONT lf{};
    CFont base;
    base.CreatePointFont(90, u"Segoe UI");
    base.GetLogFont(&lf);
    lf.lfWeight = checked ? FW_BOLD : FW_NORMAL;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(checked ? RGB(0, 0, 0) : RGB(60, 60, 60));
    pDC->DrawText(m_strTitle, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (checked) pDC->FillSolidRect(r.left + 2, r.bottom - 3, r.Width() - 4, 2, vm.GetSeparatorColor());
    pDC->SelectObject(old);
}
