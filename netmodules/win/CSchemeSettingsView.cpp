/*
 * Fills a form view with one editor window made by the scheme module. Create builds the view and
 * then gets the editor from the derived class through CreateHosted; OnSize keeps it as large as
 * the client area, and DoDataExchange passes each exchange on to it as a message. The editor may
 * be null, and sizing and exchange then stop at the base class.
 */
#include "netmodules/win/CSchemeSettingsView.h"

#include "netmodules/NetModuleState.h"
#include "netmodules/win/CApp.h"
#include "netmodules/win/NetViewTemplates.h"
#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/DynamicCreation.h"
#include "platform/mfc/win/Resources.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/SgMessages.h"

namespace NetModules {

IMPLEMENT_DYNAMIC(CHostingSettingsView, CTvkformView)

BEGIN_MESSAGE_MAP(CHostingSettingsView, CTvkformView)
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

BOOL CHostingSettingsView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    const HINSTANCE module = TheApp() ? TheApp()->m_hInstance : nullptr;
    RegisterNetViewTemplates(module);
    // Covers both the view's creation and the editor's, and ends when Create returns.
    CModuleResourceScope resources(module);
    if (!CreateIntern(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) return FALSE;
    m_pHosted = CreateHosted(&SchemeDocument());
    if (m_pHosted) m_pHosted->ShowWindow(SW_SHOW);
    return TRUE;
}

void CHostingSettingsView::OnSize(UINT nType, int cx, int cy)
{
    CTvkformView::OnSize(nType, cx, cy);
    // A size message can arrive during CreateIntern, before the editor exists.
    if (!m_pHosted) return;
    CRect client;
    GetClientRect(&client);
    m_pHosted->MoveWindow(&client);
}

IMPLEMENT_DYNCREATE(CSchemeSettingsView, CHostingSettingsView)

CWnd* CSchemeSettingsView::CreateHosted(CSgFiler* scheme)
{
    CJozUiModule* ui = CJozUiModule::GetImplPtr();
    return ui ? ui->CreateSchemeOptions(scheme, this) : nullptr;
}

void CSchemeSettingsView::DoDataExchange(CDataExchange* pDX)
{
    CHostingSettingsView::DoDataExchange(pDX);
    // Saving sends the save message, loading the load message; the reply is not looked at, so the
    // editor cannot fail the exchange.
    if (m_pHosted)
        m_pHosted->SendMessage(pDX->m_bSaveAndValidate ? SgMessages::WM_SG_OPTIONS_SAVE : SgMessages::WM_SG_OPTIONS_LOAD);
}

} // namespace NetModules
