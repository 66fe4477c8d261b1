/*
 * Paints a module button in layers: the highlight face and its border first, when hot or pressed,
 * then the icon on top.
 */
#include "workbench/CWbModuleAktivButton.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CImageList.h"

void CWbModuleAktivButton::OnDraw(CDC* pDC, const CRect& rect, CImageList* images, bool highlighted) const
{
    if (!pDC) return;
    if (highlighted || IsPressed()) {
        CRect face = rect;
        pDC->FillSolidRect(&face, IsPressed() ? RGB(255, 210, 120) : RGB(255, 236, 180));
        pDC->Draw3dRect(&face, RGB(230, 180, 90), RGB(230, 180, 90));
    }
    // An index outside the image list draws no icon.
    if (images && m_iImage >= 0 && m_iImage < images->GetImageCount())
        images->Draw(pDC, m_iImage, CPoint(rect.left, rect.top), ILD_NORMAL);
}
