/*
 * Fills the client area in OnDraw with one solid colour, read from afxGlobalData at each drawing,
 * while the other handlers keep erasing, help and activation from doing anything unwanted.
 */
#include "workbench/CNoView.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/DialogTemplate.h"
#include "platform/mfc/win/SysColors.h"

IMPLEMENT_DYNCREATE(CNoView, CFormView)

BEGIN_MESSAGE_MAP(CNoView, CFormView)
    ON_WM_ERASEBKGND()
    ON_WM_HELPINFO()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

namespace {
// Template 4037: a child form without controls.
CDialogTemplate emptyForm() { return CDialogTemplate(CString(), CRect(0, 0, 200, 100), WS_CHILD); }
} // namespace

CNoView::CNoView() : CFormView(emptyForm()) { m_nIDTemplate = TemplateId; }

void CNoView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, afxGlobalData.clrBarFace);
}

// Reports the background as erased; OnDraw covers the whole client area, so erasing first would
// only flicker.
BOOL CNoView::OnEraseBkgnd(CDC*) { return TRUE; }

BOOL CNoView::OnHelpInfo(HELPINFO*) { return TRUE; }

int CNoView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    if (message == 0) return MA_NOACTIVATEANDEAT;
    return CFormView::OnMouseActivate(pDesktopWnd, nHitTest, message);
}
