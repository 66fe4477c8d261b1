/*
 * Turns relayed mouse messages into a single tooltip. Relay first drops messages without a real
 * move, with a button held or too soon after the last hint, then climbs from the window under the
 * mouse through its parents until one gives a hint or the window's own text proves to be an
 * expression. The remembered hint text keeps an unchanged tip from being set up again, and the old
 * tool is removed before the next is added.
 */
#include "app/CHintWnd.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/WinMessages.h"
#include "platform/projectcore/CValString.h"
#include "platform/projectcore/KivMessages.h"
#include "platform/projectcore/win/KivTreeImageList.h"

#include <cstring>

BOOL CHintWnd::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    if (!CMFCToolTipCtrl::Create(pParentWnd, dwStyle)) return FALSE;
    ModifyStyleEx(0, WS_EX_TOOLWINDOW_STYLE);
    return TRUE;
}

DWORD CHintWnd::now() const { return m_clock ? m_clock() : GetTickCount(); }

void CHintWnd::removeTool()
{
    DelTool(m_pToolWnd);
    m_pToolWnd = nullptr;
}

void CHintWnd::Relay(const MSG& msg)
{
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_NCMOUSEMOVE: break;
    default: return;
    }
    if (msg.wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) return;
    const bool moved = msg.pt.x != m_lastPoint.x || msg.pt.y != m_lastPoint.y;
    m_lastPoint = msg.pt;
    // The difference is unsigned, so it survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10
    // is 32 ms. The point is already stored, so a move dropped here is not made up for until the
    // mouse moves again.
    if (!moved || (m_bShownOnce && now() - m_nLastShown < MinIntervalMs)) return;

    CWnd* under = CWnd::FromHandle(msg.hwnd);
    if (!under) return;
    // A grid's cell editor asks for its grid's hint.
    int controlId = under->GetDlgCtrlID();
    const CRuntimeClass* cls = under->GetRuntimeClass();
    if (cls && cls->m_lpszClassName && std::strcmp(cls->m_lpszClassName, "CZellEdit") == 0 && under->GetParent())
        controlId = under->GetParent()->GetDlgCtrlID();

    CWnd* wnd = under;
    while (wnd && !(wnd->m_nFlags & ToolTipSupportFlags)) wnd = wnd->GetParent();
    // One of the flag bits is enough. Without such a window no hint is looked for, and one already
    // shown is left alone.
    if (!wnd) return;
    for (; wnd; wnd = wnd->GetParent()) {
        KivHintRecord record;
        // Each parent gets the id of the control under the mouse, not its own, so it can tell
        // which control is meant.
        if (wnd->SendMessage(WM_KIV_GET_HINT, static_cast<WPARAM>(controlId), reinterpret_cast<LPARAM>(&record))) {
            if (record.strHint == m_strHint && IsVisible()) return;
            removeTool();
            m_strHint = record.strHint;
            AddTool(under, m_strHint);
            m_pToolWnd = under;
            m_nImage = record.nImage;
            m_pImageList = static_cast<CImageList*>(record.hImageList);
            if (m_nImage >= 0 && !m_pImageList) m_pImageList = kivGetTreeImageList();
            SetDescription(record.strDescription);
            m_nLastShown = now();
            m_bShownOnce = true;
            return;
        }
        // Tried before the next parent is asked: a field holding 2*3 shows 6 even if a window
        // further up has a hint for it.
        CString text;
        under->GetWindowText(text);
        if (!text.IsEmpty()) {
            const CValString value(text);
            if (value.IsExpression()) {
                const CString shown = CString::Formatted("%g", value.GetValue());
                if (shown == m_strHint) return;
                removeTool();
                m_strHint = shown;
                m_nImage = -1;
                m_pImageList = nullptr;
                AddTool(under, m_strHint);
                m_pToolWnd = under;
                m_nLastShown = now();
                m_bShownOnce = true;
                return;
            }
        }
    }
    removeTool();
    // Forgotten as well, so that the same hint counts as new when the mouse returns.
    m_strHint.Empty();
}

CSize CHintWnd::GetIconSize() { return m_nImage >= 0 ? CSize(20, 20) : CSize(0, 0); }

BOOL CHintWnd::OnDrawIcon(CDC* pDC, CRect rectImage)
{
    if (!m_pImageList || m_nImage < 0 || !pDC) return FALSE;
    return m_pImageList->Draw(pDC, m_nImage, rectImage.TopLeft(), ILD_TRANSPARENT);
}
