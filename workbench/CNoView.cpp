#include "workbench/CNoView.h"

#include "platform/mfc/win/CDC.h"

IMPLEMENT_DYNCREATE(CNoView, CView)

void CNoView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(255, 255, 255));
}
