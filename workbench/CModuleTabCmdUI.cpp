/*
 * Turns a command's enabled state into a style change on the toolbar button at the update's index,
 * keeping the other style bits.
 */
#include "workbench/CModuleTabCmdUI.h"

#include "workbench/CModuleTabWnd.h"

void CModuleTabCmdUI::Enable(BOOL bOn)
{
    // Set before the lookup, so the state counts as answered even when the index has no button.
    m_bEnableChanged = TRUE;
    CMFCToolBarButton* button = m_pWnd ? m_pWnd->buttonAt(static_cast<int>(m_nIndex)) : nullptr;
    if (!button) return;
    m_pWnd->setButtonStyle(static_cast<int>(m_nIndex),
                           bOn ? (button->m_nStyle & ~TBBS_DISABLED) : (button->m_nStyle | TBBS_DISABLED));
}
