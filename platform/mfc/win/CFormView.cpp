/*
 * Builds a scrolling view from a dialog template. Create makes sure a template is held before the
 * window exists, OnCreate then fills the window with its controls, and OnInitialUpdate sets the
 * scroll range and moves the data into them.
 */
#include "platform/mfc/win/CFormView.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CDialog.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/WindowClass.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CFormView::CFormView(UINT nIDTemplate) : m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate) {}

// Keeps a copy and leaves m_nIDTemplate at 0; Create then skips the lookup by id.
CFormView::CFormView(const CDialogTemplate& t) : m_template(std::make_unique<CDialogTemplate>(t)) {}

LPCTSTR CFormView::GetDefaultClassName() const
{
    return WC_DIALOG;
}

BOOL CFormView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, CCreateContext* pContext)
{
    // Must precede CView::Create, since OnCreate runs during window creation and reads the
    // template.
    if (!m_template) {
        const CDialogTemplate* t = AfxFindDialogTemplate(m_nIDTemplate);
        if (!t) return FALSE;
        m_template = std::make_unique<CDialogTemplate>(*t);
    }
    return CView::Create(lpszClassName ? lpszClassName : WC_DIALOG, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

int CFormView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1) return -1;
    if (m_template) AfxCreateTemplateItems(this, *m_template);
    return 0;
}

void CFormView::OnInitialUpdate()
{
    if (m_template) {
        // The template's rectangle is in dialog units, the scroll range in pixels.
        const CRect r = AfxDialogUnitsToPixels(m_template->rect);
        SetScrollSizes(MM_TEXT, CSize(r.Width(), r.Height()));
    }
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}
