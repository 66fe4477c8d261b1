/*
 * Paints a white page with the edition's title line and, when the view has a document, the
 * project's title below it.
 */
#include "app/CMainView.h"

#include "platform/basekit/Edition.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CDocument.h"

IMPLEMENT_DYNCREATE(CMainView, CView)

void CMainView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(255, 255, 255));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(40, 60, 90));
    // In a client area 800 wide the title spans x 24 to 776 and y 24 to 60; the project line
    // starts at 64.
    CRect title(client.left + 24, client.top + 24, client.right - 24, client.top + 60);
    pDC->DrawText(Edition::GetEditionName() + " - Modulübersicht", &title, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    if (CDocument* doc = GetDocument()) {
        CRect line(client.left + 24, client.top + 64, client.right - 24, client.top + 90);
        pDC->SetTextColor(RGB(90, 90, 90));
        pDC->DrawText(CString("Projekt: ") + doc->GetTitle(), &line, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    }
}
