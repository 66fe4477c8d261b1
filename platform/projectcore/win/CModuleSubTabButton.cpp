/*
 * Measures and paints one sub-tab, with makeFont supplying the font for both. The size is taken in
 * bold whatever the state, so a tab keeps its width when it becomes the checked one. Painting
 * relies on m_rect and m_nStyle having been set before OnDraw runs.
 */
#include "platform/projectcore/win/CModuleSubTabButton.h"

#include "platform/mfc/win/CDC.h"
#include "platform/projectcore/win/CtvkVisualManager.h"

#include <algorithm>

// The command id is 0 for every sub-tab, so the key is what tells them apart.
CModuleSubTabButton::CModuleSubTabButton(const CString& title, const void* key)
    : CMFCToolBarButton(0, -1, title.GetString()), m_strTitle(title), m_pKey(key)
{
}

namespace {
// The sub-tab's font: bold for the one shown, so the size is taken in bold.
void makeFont(CFont& font, bool bold)
{
    LOGFONT lf{};
    // If the stock font can't be had, the zeroed LOGFONT still gets its height and weight below.
    if (auto* gui = dynamic_cast<CFont*>(CGdiObject::FromHandle(GetStockObject(DEFAULT_GUI_FONT)))) gui->GetLogFont(&lf);
    lf.lfHeight = -12;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.CreateFontIndirect(&lf);
}
} // namespace

CSize CModuleSubTabButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL) const
{
    // Without a device context the width is estimated at 8 pixels a character.
    CSize text(8 * m_strTitle.GetLength(), 14);
    if (pDC) {
        CFont bold;
        makeFont(bold, true);
        CFont* old = pDC->SelectObject(&bold);
        text = pDC->GetTextExtent(m_strTitle);
        // The font must leave the context before bold is destroyed at the end of this block.
        pDC->SelectObject(old);
    }
    // The default height is capped at 22, but the text wins: a default of 30 gives 22 with text 14
    // high, and 26 with text 20 high.
    return CSize(text.cx + 8, std::max<int>(std::min<int>(sizeDefault.cy, 22), text.cy + 6));
}

void CModuleSubTabButton::OnDraw(CDC* pDC, BOOL bHighlight) const
{
    if (!pDC) return;
    const CtvkVisualManager& vm = CtvkVisualManager::GetInstance();
    const bool checked = (m_nStyle & TBBS_CHECKED) != 0;
    CRect r = m_rect;
    if (bHighlight) pDC->FillSolidRect(&r, vm.GetHighlightColor());
    CFont font;
    makeFont(font, checked);
    CFont* old = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(checked ? RGB(0, 0, 0) : RGB(60, 60, 60));
    pDC->DrawText(m_strTitle, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (checked) pDC->FillSolidRect(r.left + 2, r.bottom - 3, r.Width() - 4, 2, vm.GetSeparatorColor());
    pDC->SelectObject(old);
}
