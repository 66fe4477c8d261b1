/*
 * Connects the hosted storey options with the project's current element through the view's data
 * exchange. Loading sends the current storey's index to the hosted window, and saving asks that
 * window to store its values. Both go by window message, and without a hosted window neither does
 * anything.
 */
#include "netmodules/win/CStoreySettingsView.h"

#include "netmodules/NetNavigation.h"
#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/DynamicCreation.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementTypes.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/SgMessages.h"

namespace NetModules {

IMPLEMENT_DYNCREATE(CStoreySettingsView, CHostingSettingsView)

CWnd* CStoreySettingsView::CreateHosted(CSgFiler* scheme)
{
    CJozUiModule* ui = CJozUiModule::GetImplPtr();
    return ui ? ui->CreateStoreyOptions(scheme, this) : nullptr;
}

void CStoreySettingsView::DoDataExchange(CDataExchange* pDX)
{
    CHostingSettingsView::DoDataExchange(pDX);
    if (!m_pHosted) return;
    if (!pDX->m_bSaveAndValidate) {
        SelectStoreyInDialog();
        return;
    }
    // The storey options refuse values they cannot take; the view stays then.
    if (m_pHosted->SendMessage(SgMessages::WM_SG_STOREY_OPTIONS_SAVE) == 0) pDX->Fail();
}

void CStoreySettingsView::SelectStoreyInDialog()
{
    CProElement* element = kivGetCurrentPinel();
    // Elements other than a storey are ignored, so the options keep the storey they had selected.
    if (!m_pHosted || !element || element->GetType() != PRO_GESCHOSS) return;
    m_pHosted->SendMessage(SgMessages::WM_SG_SELECT_STOREY, static_cast<WPARAM>(GetIndexInParent(element)));
}

} // namespace NetModules
