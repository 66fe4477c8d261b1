/*
 * Runs the storey options as a modeless page by turning two window messages into calls of the base
 * class.
 */
#include "scheme/editor/CDlgSgStoreyOptionsZeq.h"

#include "scheme/model/module/SgMessages.h"

CDlgSgStoreyOptionsZeq::CDlgSgStoreyOptionsZeq(CSgFiler* scheme, CWnd* parent)
    : CDlgSgStoreyOptions(IDD_VIEW, scheme, parent)
{
}

LRESULT CDlgSgStoreyOptionsZeq::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == SgMessages::WM_SG_SELECT_STOREY) {
        OnSelectStorey(static_cast<int>(wParam));
        return 0;
    }
    if (message == SgMessages::WM_SG_STOREY_OPTIONS_SAVE) return ApplyStoreyOptions();
    return CDlgSgStoreyOptions::WindowProc(message, wParam, lParam);
}

void CDlgSgStoreyOptionsZeq::PostNcDestroy()
{
    CDlgSgStoreyOptions::PostNcDestroy();
    // Nothing may touch the object after this; only one created with new may be handed over to its
    // window.
    if (m_ownedByWindow) delete this;
}
