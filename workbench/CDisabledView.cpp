/*
 * Paints a fixed message with a link below it, and turns a click on the link into a call to the
 * module tab window. Painting records the link's rectangle, mouse moves compare the pointer with
 * it and keep the result in m_bHover, and the cursor, the link's font and the click all go by that
 * flag. The link therefore reacts only after a first paint and a mouse move.
 */
#include "workbench/CDisabledView.h"

#include "workbench/CModuleTabWnd.h"
#include "workbench/CWorkbenchFrame.h"
#include "workbench/WorkbenchText.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/Cursors.h"
#include "platform/mfc/win/SysColors.h"
#include "platform/projectcore/win/KivWindowServices.h"

IMPLEMENT_DYNCREATE(CDisabledView, CView)

BEGIN_MESSAGE_MAP(CDisabledView, CView)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CDisabledView::CDisabledView() = default;

CDisabledView::~CDisabledView()
{
    m_messageFont.DeleteObject();
    m_linkFont.DeleteObject();
    m_hoverFont.DeleteObject();
}

BOOL CDisabledView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    if (!CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) return FALSE;
    LOGFONT lf{};
    // Without a stock font `lf` stays zeroed, and the three fonts are still created from it with
    // the height set below.
    if (auto* gui = dynamic_cast<CFont*>(CGdiObject::FromHandle(GetStockObject(DEFAULT_GUI_FONT)))) gui->GetLogFont(&lf);
    lf.lfHeight = -12;
    LOGFONT message = lf;
    message.lfWeight = FW_BOLD;
    m_messageFont.CreateFontIndirect(&message);
    m_linkFont.CreateFontIndirect(&lf);
    LOGFONT hover = lf;
    hover.lfWeight = FW_NORMAL;
    hover.lfUnderline = 1;
    m_hoverFont.CreateFontIndirect(&hover);
    return TRUE;
}

// OnPaint() fills the whole client area from a memory buffer, so erasing first would only flicker.
BOOL CDisabledView::OnEraseBkgnd(CDC*) { return TRUE; }

void CDisabledView::OnPaint()
{
    CPaintDC paintDc(this);
    CMemDC memory(paintDc, this);
    paint(memory.GetDC());
}

void CDisabledView::paint(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);

    CRect message = client;
    message.left += Margin;
    message.top += Margin;
    const CString text = WbTranslate("Das Berechnungsmodul ist für dieses Element abgeschaltet.");
    CFont* old = dc.SelectObject(&m_messageFont);
    dc.SetTextColor(afxGlobalData.clrBarText);
    // DT_CALCRECT draws nothing and shrinks the rectangle to the text. The link's place depends on
    // that: a text 15 high from top 18 ends at 33, and the link starts at 33 + 10 = 43.
    dc.DrawText(text, &message, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    dc.DrawText(text, &message, DT_SINGLELINE | DT_NOPREFIX);

    // Two thirds of the message's height below it, at the same left edge.
    CRect link(message.left, message.bottom + message.Height() * 2 / 3, client.right, client.bottom);
    const CString linkText = WbTranslate("hier einschalten");
    dc.SelectObject(m_bHover ? &m_hoverFont : &m_linkFont);
    dc.SetTextColor(RGB(0, 0, 255));
    dc.DrawText(linkText, &link, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    dc.DrawText(linkText, &link, DT_SINGLELINE | DT_NOPREFIX);
    m_linkRect = link;
    dc.SelectObject(old);
}

void CDisabledView::OnMouseMove(UINT nFlags, CPoint point)
{
    const bool hover = m_linkRect.PtInRect(point) != FALSE;
    // Repaints only when the pointer enters or leaves the link, not on each move.
    if (hover != m_bHover) {
        m_bHover = hover;
        Invalidate(FALSE);
    }
    CView::OnMouseMove(nFlags, point);
}

BOOL CDisabledView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bHover) {
        // Returning TRUE ends the cursor handling here; the base class could otherwise set its own
        // cursor.
        SetCursor(kivGetCursorLink());
        return TRUE;
    }
    return CView::OnSetCursor(pWnd, nHitTest, message);
}

void CDisabledView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bHover)
        if (CWorkbenchFrame* frame = CWorkbenchFrame::Get())
            if (CModuleTabWnd* tabs = frame->GetModuleTabWnd()) tabs->ToggleElementActivation();
    CView::OnLButtonDown(nFlags, point);
}
