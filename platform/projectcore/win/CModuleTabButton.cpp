/*
 * Measures and paints one module tab. Both steps use the font already selected in the device
 * context, so the caller must select the same one for each or the title may not fit. Painting
 * takes its place from m_rect and its checked state from m_nStyle, which must be set first.
 */
#include "platform/projectcore/win/CModuleTabButton.h"

#include "platform/mfc/win/CDC.h"
#include "platform/projectcore/win/CtvkVisualManager.h"

#include <algorithm>

namespace {
// Pixels on each side of the title, so a title 50 wide gives a tab 74 wide.
constexpr int TextPadding = 12;
}

CModuleTabButton::CModuleTabButton(const CString& title, UINT moduleId)
    : CMFCToolBarButton(moduleId, -1, title.GetString()), m_strTitle(title), m_nModulId(moduleId)
{
}

CSize CModuleTabButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL) const
{
    const CSize text = pDC ? pDC->GetTextExtent(m_strTitle) : CSize(8 * m_strTitle.GetLength(), 14);
    return CSize(text.cx + 2 * TextPadding, std::max<int>(sizeDefault.cy, text.cy + 6));
}

void CModuleTabButton::OnDraw(CDC* pDC, BOOL bHighlight, BOOL bBorder) const
{
    if (!pDC) return;
    const CtvkVisualManager& vm = CtvkVisualManager::GetInstance();
    const bool checked = (m_nStyle & TBBS_CHECKED) != 0;
    CRect r = m_rect;
    // Leaves a gap at the sides and top, but none at the bottom, where the tab meets the row
    // below.
    r.DeflateRect(1, 2, 1, 0);
    // Checked outranks highlighted, so the selected tab doesn't change colour under the mouse.
    const COLORREF face = checked ? vm.GetCheckedColor() : bHighlight ? vm.GetHighlightColor() : vm.GetTabBandColor();
    pDC->FillSolidRect(&r, face);
    if (bBorder) {
        CPen pen(PS_SOLID, 1, vm.GetBorderColor());
        CPen* old = pDC->SelectObject(&pen);
        pDC->MoveTo(r.left, r.bottom);
        pDC->LineTo(r.left, r.top);
        // A rectangle's right edge lies just outside it, so the last column inside is right - 1.
        pDC->LineTo(r.right - 1, r.top);
        pDC->LineTo(r.right - 1, r.bottom);
        if (!checked) { // the selected tab stays open towards its sub-tabs
            pDC->MoveTo(r.left, r.bottom - 1);
            pDC->LineTo(r.right, r.bottom - 1);
        }
        // The pen must be out of the context before it is destroyed at the end of this block.
        pDC->SelectObject(old);
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->DrawText(m_strTitle, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}
