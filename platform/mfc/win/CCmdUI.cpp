/*
 * Carries a handler's answer to a command-update request over to a menu item, addressed by
 * position, or to a control; the menu wins when both are set. DoUpdate passes this object along as
 * the extra data, so the handler calls back into Enable, SetCheck or SetText before OnCmdMsg
 * returns.
 */
#include "platform/mfc/win/CCmdUI.h"

#include "platform/mfc/win/CMenu.h"
#include "platform/mfc/win/CWnd.h"

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu) {
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther) {
        // A control losing the focus while disabled hands it on, as in Win32.
        if (!bOn && CWnd::GetFocus() == m_pOther)
            if (CWnd* parent = m_pOther->GetParent())
                if (CWnd* next = parent->GetNextDlgTabItem(m_pOther)) next->SetFocus();
        m_pOther->EnableWindow(bOn);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu) {
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther) {
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
    }
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu) {
        // ModifyMenu sets the item's flags anew, so its grayed, disabled and checked bits are read
        // first and passed back in.
        const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), m_nID,
                            lpszText);
    } else if (m_pOther) {
        m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // IDs 0 and -1 name no command, so such an item is reported as handled and left as it is.
    if (!pTarget || m_nID == 0 || m_nID == static_cast<UINT>(-1)) return TRUE;
    m_bEnableChanged = FALSE;
    const BOOL handled = pTarget->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
    // Without an update handler the item is enabled exactly when a command handler exists. Passing
    // info makes this a lookup, so the command does not run. A handler that called Enable() but
    // returned unhandled keeps its choice.
    if (!handled && bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        Enable(pTarget->OnCmdMsg(m_nID, static_cast<int>(CN_COMMAND), this, &info));
    }
    return handled;
}
