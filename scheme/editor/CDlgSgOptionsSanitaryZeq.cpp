/*
 * Picks the page template by edition and ties the drinking-water controls to the settings copy.
 * The installation-type list is loaded when the page opens and again after a manufacturer change;
 * armature edits go through the drinking-water net object. Each handler that edits the copy itself
 * also sets the change flag.
 */
#include "scheme/editor/CDlgSgOptionsSanitaryZeq.h"

#include "platform/mfc/win/DataExchange.h"
#include "platform/netobjects/CJozNetDrinkwater.h"
#include "scheme/editor/InstallationTypeCombo.h"
#include "scheme/editor/InstallationTypes.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/CJozUiModule.h"

BEGIN_MESSAGE_MAP(CDlgSgOptionsSanitaryZeq, CDlgSgOptionsBase)
    ON_BN_CLICKED(2673, OnSettingChanged)
    ON_BN_CLICKED(2547, OnSettingChanged)
    ON_BN_CLICKED(2548, OnSettingChanged)
    ON_BN_CLICKED(2705, OnSettingChanged)
    ON_BN_CLICKED(2706, OnSettingChanged)
    ON_BN_CLICKED(2696, OnArmatures)
    ON_BN_CLICKED(2047, OnSelectManufacturer)
    ON_CBN_SELCHANGE(2046, OnInstallationTypeChanged)
END_MESSAGE_MAP()

UINT CDlgSgOptionsSanitaryZeq::GetTemplateId(const CSgFiler* scheme)
{
    // Static because the base constructor needs the id before this object exists; without a scheme
    // the full page 4014 is taken.
    return scheme && scheme->IsMorvanaSmart() ? IDD_PARTNER : IDD;
}

CDlgSgOptionsSanitaryZeq::CDlgSgOptionsSanitaryZeq(CSgFiler* scheme, CWnd* parent)
    : CDlgSgOptionsBase(GetTemplateId(scheme), scheme, parent)
{
}

BOOL CDlgSgOptionsSanitaryZeq::OnInitDialog()
{
    const BOOL answer = CDlgSgOptionsBase::OnInitDialog();
    AdjustControlWidths({IDC_LOOP_CONNECTION, IDC_STRANG_CIRC_THERMO, IDC_STRANG_CIRC_STATIC, IDC_STOREY_CIRC_THERMO,
                         IDC_STOREY_CIRC_STATIC});
    if (has(IDC_INSTALLATION_TYPE)) {
        LoadInstallationTypes();
        FillInstallationTypeCombo(m_installationTypes);
    }
    return answer;
}

void CDlgSgOptionsSanitaryZeq::DoDataExchange(CDataExchange* pDX)
{
    CDlgSgOptionsBase::DoDataExchange(pDX);
    // A template without the type list has nothing to attach, and m_installationTypes then stays
    // without a window.
    if (!has(IDC_INSTALLATION_TYPE)) return;
    DDX_Control(pDX, IDC_INSTALLATION_TYPE, m_installationTypes);
    // Needed for showing only: OnInstallationTypeChanged has already stored a new choice by the
    // time the controls are read.
    if (!pDX->m_bSaveAndValidate) SelectInstallationType(settings.TW.Einbauart, m_installationTypes);
}

void CDlgSgOptionsSanitaryZeq::OnInstallationTypeChanged()
{
    ReadInstallationTypeSelection(m_installationTypes);
    settings.TW.Einbauart = GetCurrentInstallationType();
    changed = 1;
}

// Another manufacturer may bring another installation catalogue.
void CDlgSgOptionsSanitaryZeq::OnSelectManufacturer()
{
    CDlgSgOptionsBase::OnSelectManufacturer();
    // With nothing edited so far the list stays as it is.
    if (!changed || !has(IDC_INSTALLATION_TYPE)) return;
    LoadInstallationTypes();
    FillInstallationTypeCombo(m_installationTypes);
}

void CDlgSgOptionsSanitaryZeq::OnArmatures()
{
    auto* water = dynamic_cast<CJozNetDrinkwater*>(CJozUiModule::GetImplPtr()->GetJozModule(SG::eNetDrinkingWater));
    if (!water) return;
    // Pending catalogues must reach the net object before its editor opens. They are cleared below
    // once the edit is accepted; a cancelled edit keeps them for the next attempt.
    if (!settings.TW.STRV.IsEmpty() || !settings.TW.TSTRV.IsEmpty())
        water->SetPendingCatalogs(settings.TW.STRV, settings.TW.TSTRV);
    if (!water->EditSettings(settings.GlobalArmatures)) return;
    settings.TW.STRV.Empty();
    settings.TW.TSTRV.Empty();
    changed = 1;
}
