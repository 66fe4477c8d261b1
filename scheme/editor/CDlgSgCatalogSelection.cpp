/*
 * Lets the user pick one catalogue from a list and hands the choice to the settings and to the net
 * object. The base initialisation binds the list control through DoDataExchange, and only then can
 * FillCatalogs pass it to the net object to be filled. OnOK reads the id back from the chosen
 * entry. The settings belong to the caller and must outlive the dialog.
 */
#include "scheme/editor/CDlgSgCatalogSelection.h"

#include "platform/mfc/win/DataExchange.h"
#include "platform/netobjects/CJozRnModuleExports.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/model/SgSchemeSettings.h"
#include "scheme/model/SgTranslate.h"
#include "scheme/model/module/CJozUiModule.h"

CDialogTemplate CDlgSgCatalogSelection::Layout()
{
    CDialogTemplate t(CString("Herstellerwahl"), CRect(0, 0, 200, 64));
    t.Add(CtlKind::GroupBox, -1, CRect(7, 7, 193, 36), CString("Hersteller"));
    // The bottom edge of 120 lies below the 64 units of the dialog because a combo box's height
    // includes its dropped list. CBS_SORT reorders the entries, so the id travels as item data and
    // not by index.
    t.Add(CtlKind::ComboBox, IDC_CATALOGS, CRect(14, 18, 186, 120), CString(), CBS_SORT | WS_VSCROLL | WS_TABSTOP);
    t.Add(CtlKind::DefPushButton, IDOK, CRect(88, 43, 138, 57), CString("OK"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDCANCEL, CRect(143, 43, 193, 57), CString("Abbrechen"), WS_TABSTOP);
    return t;
}

CDlgSgCatalogSelection::CDlgSgCatalogSelection(int netType, SG::tSchemeSettings* settings, CWnd* parent)
    : CDialogExt(IDD, parent, GeneratorRes::ResourceModule()), m_netType(netType), m_pSettings(settings)
{
}

BOOL CDlgSgCatalogSelection::OnInitDialog()
{
    const BOOL result = CDialogExt::OnInitDialog();
    DialogEx::OnInitDialog(this, 0x0C3Eu << 16, SG::TranslationModule());
    FillCatalogs();
    return result;
}

void CDlgSgCatalogSelection::DoDataExchange(CDataExchange* pDX)
{
    CDialogExt::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CATALOGS, m_catalogList);
}

// The net object fills the list; nothing is selected until the user picks.
void CDlgSgCatalogSelection::FillCatalogs()
{
    if (CJozRnModuleExports* net = CJozUiModule::GetImplPtr()->GetJozModule(m_netType))
        net->GetCatalogText(&m_catalogList, CString());
}

void CDlgSgCatalogSelection::OnOK()
{
    const int chosen = m_catalogList.GetCurSel();
    const auto* id = chosen >= 0 ? static_cast<LPCWSTR>(m_catalogList.GetItemDataPtr(chosen)) : nullptr;
    // No entry, or one the net object gave no id: the dialog stays open.
    if (!id || !m_pSettings) return;
    const CString oldId = m_pSettings->CatId;
    m_pSettings->CatId = CString(id);
    m_catalogList.GetLBText(chosen, m_pSettings->CatManufacturer);
    if (CJozRnModuleExports* net = CJozUiModule::GetImplPtr()->GetJozModule(m_netType))
        net->SetCatalog(m_pSettings->CatId, m_pSettings->CatManufacturer);
    // Choosing the same catalogue again still informs the net object and closes with OK, but
    // leaves this at 0.
    changed = m_pSettings->CatId != oldId ? 1 : 0;
    EndDialog(IDOK);
}
