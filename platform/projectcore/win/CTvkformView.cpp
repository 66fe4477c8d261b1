/*
 * Creates a form from its dialog template and keeps one docked control in step with the form's
 * edges. captureDockedMargins notes the control's template rectangle, and layoutDocked works out
 * the new place from it at each resize. Starting from the template and not from the current place
 * means repeated resizing adds up no drift. A control can be docked before or after the window
 * exists, since both CreateIntern and setDockedCtrlId capture and then lay out.
 */
#include "platform/projectcore/win/CTvkformView.h"

#include "platform/mfc/win/DialogTemplate.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTvkformView, CFormView)

BEGIN_MESSAGE_MAP(CTvkformView, CFormView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CTvkformView::CTvkformView(UINT nIDTemplate) : CFormView(nIDTemplate) {}

BOOL CTvkformView::CreateIntern(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    if (!CFormView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) return FALSE;
    if (m_template) {
        const CRect form = AfxDialogUnitsToPixels(m_template->rect);
        m_formTemplateSize = CSize(form.Width(), form.Height());
    }
    // Must follow creation, which provides the template size and the controls. A size message that
    // arrives during Create finds the rectangle still empty and moves nothing.
    captureDockedMargins();
    layoutDocked();
    return TRUE;
}

BOOL CTvkformView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateIntern(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

void CTvkformView::setDockedCtrlId(UINT id, int mode)
{
    // Mode 0 also clears the id, so layoutDocked stops early and the control stays where it was
    // last put.
    m_nDockedId = mode ? id : 0;
    m_nDockMode = mode;
    if (!m_hWnd) return;
    captureDockedMargins();
    layoutDocked();
}

void CTvkformView::captureDockedMargins()
{
    // Emptied first, so that an id the template doesn't contain leaves nothing to lay out.
    m_dockedTemplateRect = CRect();
    if (!m_nDockedId || !m_template) return;
    for (const DialogItemTemplate& item : m_template->items)
        if (item.id == m_nDockedId) m_dockedTemplateRect = AfxDialogUnitsToPixels(item.rect);
}

void CTvkformView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    layoutDocked();
}

void CTvkformView::layoutDocked()
{
    CWnd* control = m_nDockedId ? GetDlgItem(static_cast<int>(m_nDockedId)) : nullptr;
    if (!control || m_dockedTemplateRect.IsRectEmpty()) return;
    CRect client;
    GetClientRect(&client);
    CRect r = m_dockedTemplateRect;
    // The margins the template leaves to the form's right and bottom edges.
    if (m_nDockMode & DockRight) {
        const int margin = m_formTemplateSize.cx - m_dockedTemplateRect.right;
        // With a form 300 wide and a control ending at 280, the margin is 20. A client width of
        // 400 moves the edge to 380; a width of 250 would give 230, so it stays at 280.
        r.right = std::max(m_dockedTemplateRect.right, client.right - margin);
    }
    if (m_nDockMode & DockBottom) {
        const int margin = m_formTemplateSize.cy - m_dockedTemplateRect.bottom;
        r.bottom = std::max(m_dockedTemplateRect.bottom, client.bottom - margin);
    }
    control->MoveWindow(&r);
}
