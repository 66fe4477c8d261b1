/*
 * Shows and edits a scheme's drawing and material options, as a page inside another window or as a
 * modal dialog with its own OK and Cancel. One class serves several kinds of network; the template
 * id decides which groups Layout builds. Edits collect in a copy of the settings, and a changed
 * flag records that there is something to write. LoadSettings takes the copy from the scheme and
 * ApplySettings puts it back, called by OnOK in the modal case or through two window messages. A
 * second flag keeps the program's own filling of controls from counting as an edit.
 */
#include "scheme/editor/CDlgSgOptionsBase.h"

#include "platform/basekit/win/DataExchangeEx.h"
#include "platform/mfc/win/Resources.h"
#include "platform/model3d/HmVersion.h"
#include "platform/netobjects/CJozNetGas.h"
#include "platform/netobjects/CJozRnModuleExports.h"
#include "scheme/editor/CDlgSgCatalogSelection.h"
#include "scheme/editor/CDlgSgStrangSection.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqNetGas.h"
#include "scheme/model/module/SgMessages.h"

#include <memory>

namespace {

// These template ids select the page; Layout, ModalLayout and pageSize compare against them.
constexpr UINT kSanitary = 4014, kHeating = 4015, kGas = 4016, kSewerage = 4028, kSanitaryPartner = 4029;

// The page's size in dialog units.
CSize pageSize(UINT id)
{
    // The heights are fixed by hand and must hold what Layout stacks up. For gas the last box ends
    // at 207 of 216, so a new row needs a larger height here too. An id not listed gets the size
    // of the partner page.
    switch (id) {
    case kSanitary: return {245, 348};
    case kHeating: return {245, 243};
    case kGas: return {245, 216};
    case kSewerage: return {245, 249};
    default: return {245, 207};
    }
}

} // namespace

CDialogTemplate CDlgSgOptionsBase::Layout(UINT id)
{
    const CSize size = pageSize(id);
    CDialogTemplate t(CString(), CRect(0, 0, size.cx, size.cy), WS_CHILD | DS_SETFONT);
    const bool sanitary = id == kSanitary, partner = id == kSanitaryPartner, sewerage = id == kSewerage;
    // y is the running top edge; each block places its controls and then moves y down, so a block
    // that is left out leaves no gap.
    int y = 7;
    // The button marked first opens a radio group, and the exchanged value is the position counted
    // from it.
    const auto radio = [&](int ctl, int x, int top, const char* text, bool first) {
        t.Add(CtlKind::RadioButton, ctl, CRect(x, top, x + 104, top + 10), CString(text),
              first ? WS_GROUP | WS_TABSTOP : 0);
    };
    if (!partner && !sewerage) {
        t.Add(CtlKind::GroupBox, -1, CRect(7, y, 238, y + 50), CString("Stranganbindung in den Zwischenetagen"));
        t.Add(CtlKind::RadioButton, IDC_CONN_COLLECTED, CRect(14, y + 12, 230, y + 22),
              CString("Gesammelte Stranganbindung"), WS_GROUP | WS_TABSTOP);
        t.Add(CtlKind::RadioButton, IDC_CONN_SINGLE, CRect(14, y + 24, 230, y + 34), CString("Einzelne Stranganbindung"));
        t.Add(CtlKind::RadioButton, IDC_CONN_CROSS, CRect(14, y + 36, 230, y + 46), CString("Kreuz-T-Stück"));
        y += 54;
        // WS_GROUP here closes the three connection radios above, which give StrangConnMode 0, 1
        // or 2.
        t.Add(CtlKind::CheckBox, IDC_SUPPLY_CHAIN, CRect(7, y, 238, y + 10),
              CString("Verbraucher an die Strangverteilleitung anbinden"), WS_GROUP | WS_TABSTOP);
        y += 16;
    }
    if (sanitary) {
        t.Add(CtlKind::GroupBox, -1, CRect(7, y, 238, y + 26), CString("Anbindung der Verbraucher"));
        t.Add(CtlKind::CheckBox, IDC_LOOP_CONNECTION, CRect(14, y + 12, 230, y + 22),
              CString("Anbindung durchschleifen"), WS_GROUP | WS_TABSTOP);
        y += 30;
        t.Add(CtlKind::GroupBox, -1, CRect(7, y, 238, y + 30), CString("Einbauart"));
        t.Add(CtlKind::ComboBox, IDC_INSTALLATION_TYPE, CRect(14, y + 12, 230, y + 92), CString(),
              CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP | WS_TABSTOP);
        y += 34;
    }
    if (sanitary || partner) {
        t.Add(CtlKind::GroupBox, -1, CRect(7, y, 238, y + 56), CString("Zirkulationsventile"));
        t.Add(CtlKind::Static, -1, CRect(14, y + 12, 118, y + 22), CString("Strang"));
        // Both columns list the thermostatic valve first, so 0 means thermostatic and 1 static for
        // strang and storey alike. Each column must be added as a block, since a group follows the
        // order of adding and not the position on screen.
        radio(IDC_STRANG_CIRC_THERMO, 14, y + 24, "Thermostatisches Ventil", true);
        radio(IDC_STRANG_CIRC_STATIC, 14, y + 38, "Statisches Ventil", false);
        t.Add(CtlKind::Static, -1, CRect(126, y + 12, 230, y + 22), CString("Etage"));
        radio(IDC_STOREY_CIRC_THERMO, 126, y + 24, "Thermostatisches Ventil", true);
        radio(IDC_STOREY_CIRC_STATIC, 126, y + 38, "Statisches Ventil", false);
        y += 60;
    }
    if (sewerage) {
        t.Add(CtlKind::GroupBox, -1, CRect(7, y, 238, y + 62), CString("Anbindung an Schmutzwasserstrang"));
        // This order fixes the stored SewerBranch: 0 single, 1 double, 2 automatic, 3 without
        // bevel. The texts must stay in step with the ids.
        const int ids[] = {IDC_SEWER_SINGLE, IDC_SEWER_DOUBLE, IDC_SEWER_AUTO, IDC_SEWER_NO_BEVEL};
        const char* texts[] = {"mit Einfachabzweig", "mit Doppelabzweig", "Automatisch (wenn möglich ohne Fase)",
                               "ohne Fase"};
        for (int i = 0; i < 4; ++i)
            t.Add(CtlKind::RadioButton, ids[i], CRect(14, y + 12 + 12 * i, 230, y + 22 + 12 * i), CString(texts[i]),
                  i == 0 ? WS_GROUP | WS_TABSTOP : 0);
        y += 66;
        t.Add(CtlKind::GroupBox, -1, CRect(7, y, 238, y + 38), CString("Kanalanschluss"));
        t.Add(CtlKind::RadioButton, IDC_SEWER_BELOW_SLAB, CRect(14, y + 12, 230, y + 22), CString("unter Bodenplatte"),
              WS_GROUP | WS_TABSTOP);
        t.Add(CtlKind::RadioButton, IDC_SEWER_BELOW_CEILING, CRect(14, y + 24, 230, y + 34),
              CString("unter Kellerdecke"));
        y += 42;
    }
    // The helper changes y through its reference capture, so successive calls stack their rows 16
    // units apart.
    const auto field = [&](int ctl, const char* label, const char* unit) {
        t.Add(CtlKind::Static, -1, CRect(7, y + 2, 150, y + 12), CString(label));
        t.Add(CtlKind::Edit, ctl, CRect(154, y, 210, y + 12), CString(), ES_AUTOHSCROLL | WS_GROUP | WS_TABSTOP);
        t.Add(CtlKind::Static, -1, CRect(214, y + 2, 238, y + 12), CString(unit));
        y += 16;
    };
    field(IDC_SYMBOL_DIST, "Abstand zwischen Verbrauchern", "m");
    field(IDC_TEXT_HEIGHT, "Texthöhe", "mm");
    t.Add(CtlKind::CheckBox, IDC_SHEET_FORMAT, CRect(7, y, 238, y + 10), CString("Blattformat zeigen"),
          WS_GROUP | WS_TABSTOP);
    y += 14;
    t.Add(CtlKind::CheckBox, IDC_SYMBOL_LABELS, CRect(7, y, 238, y + 10), CString("Verbraucher beschriften"),
          WS_GROUP | WS_TABSTOP);
    y += 16;
    if (id == kHeating) field(IDC_FLOOR_HEIGHT, "Höhe über Fußboden", "mm");

    // The material buttons two by two.
    struct Button {
        int id;
        const char* text;
    };
    std::vector<Button> buttons = {{IDC_PIPE_MATERIALS, "Rohrmaterial..."},
                                   {IDC_STRANG_MATERIAL, "Strangmaterial..."},
                                   {IDC_CELLAR_MATERIAL, partner ? "Rohrmaterial, Keller..." : "Kellermaterial..."},
                                   {IDC_MODULE_CONFIG, "Konfiguration..."}};
    // The button is laid out on pages other than the partner's, and OnInitDialog may still hide
    // it.
    if (!partner) buttons.push_back({IDC_MANUFACTURER, "Herstellerwahl..."});
    if (sanitary || partner || id == kHeating) buttons.push_back({IDC_ARMATURES, "Armaturen..."});
    // Adding one before halving rounds up: 5 buttons need 3 rows, and the box is then 14 + 54 = 68
    // units high.
    const int rows = static_cast<int>((buttons.size() + 1) / 2);
    t.Add(CtlKind::GroupBox, -1, CRect(7, y, 238, y + 14 + 18 * rows), CString("Material"));
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Even positions go left and odd ones right, so the fifth button, i = 4, starts the third
        // row on the left.
        const int x = i % 2 ? 124 : 14;
        const int top = y + 12 + 18 * static_cast<int>(i / 2);
        t.Add(CtlKind::PushButton, buttons[i].id, CRect(x, top, x + 106, top + 14), CString(buttons[i].text),
              WS_TABSTOP);
    }
    return t;
}

CDialogTemplate CDlgSgOptionsBase::ModalLayout(UINT id)
{
    CDialogTemplate page = Layout(id);
    const CSize size = pageSize(id);
    // The page's controls are reused in a popup frame that is 20 units taller. The two buttons
    // start exactly at the page's old bottom edge, so they cannot overlap its contents.
    CDialogTemplate t(CString("Optionen"), CRect(0, 0, size.cx, size.cy + 20),
                      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    t.items = page.items;
    t.Add(CtlKind::DefPushButton, IDOK, CRect(size.cx - 114, size.cy, size.cx - 62, size.cy + 14), CString("OK"),
          WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDCANCEL, CRect(size.cx - 59, size.cy, size.cx - 7, size.cy + 14),
          CString("Abbrechen"), WS_TABSTOP);
    return t;
}

// Controls routed to OnSettingChanged mostly just mark the page as changed; their values stay in
// the controls until ApplySettings reads them.
BEGIN_MESSAGE_MAP(CDlgSgOptionsBase, CModelessDialog)
    ON_BN_CLICKED(2553, OnSettingChanged)
    ON_BN_CLICKED(2554, OnSettingChanged)
    ON_BN_CLICKED(2555, OnSettingChanged)
    ON_BN_CLICKED(2758, OnSettingChanged)
    ON_BN_CLICKED(2723, OnSettingChanged)
    ON_BN_CLICKED(2724, OnSettingChanged)
    ON_EN_CHANGE(2717, OnSettingChanged)
    ON_EN_CHANGE(2718, OnSettingChanged)
    ON_EN_CHANGE(2730, OnSettingChanged)
    ON_BN_CLICKED(2561, OnPipeMaterials)
    ON_BN_CLICKED(2557, OnStrangMaterial)
    ON_BN_CLICKED(2558, OnCellarMaterial)
    ON_BN_CLICKED(2697, OnModuleConfig)
    ON_BN_CLICKED(2047, OnSelectManufacturer)
END_MESSAGE_MAP()

CDlgSgOptionsBase::CDlgSgOptionsBase(UINT templateId, CSgFiler* schemeDoc, CWnd* parent, bool modal)
    : CModelessDialog(templateId, parent, GeneratorRes::ResourceModule()), scheme(schemeDoc)
{
    // The modal form needs a template with a frame and buttons, built here and held by the dialog
    // itself.
    if (modal) m_ownTemplate = std::make_unique<CDialogTemplate>(ModalLayout(templateId));
}

BOOL CDlgSgOptionsBase::OnInitDialog()
{
    // The modal dialog shows the scheme's settings from the start.
    if (IsModal() && scheme) settings = scheme->Settings;
    // The base call fills the controls, and edit fields report that as a change. The flag keeps a
    // freshly opened dialog unchanged.
    m_filling = true;
    const BOOL answer = CModelessDialog::OnInitDialog();
    m_filling = false;
    DialogEx::OnInitDialog(this, HelpContext() << 16, nullptr);
    // Two conditions must hold for the button to stay: one of two program versions, and no scheme
    // that answers the last test with yes. A missing scheme does not hide it.
    const bool manufacturer = (HmVersionIs(2) || HmVersionIs(8)) && !(scheme && scheme->IsMorvanaSmart());
    if (!manufacturer) ShowWindows(FALSE, {IDC_MANUFACTURER});
    AdjustControlWidths({IDC_CONN_COLLECTED, IDC_CONN_SINGLE, IDC_CONN_CROSS, IDC_SHEET_FORMAT, IDC_SYMBOL_LABELS,
                         IDC_SUPPLY_CHAIN});
    return answer;
}

void CDlgSgOptionsBase::DoDataExchange(CDataExchange* pDX)
{
    CModelessDialog::DoDataExchange(pDX);
    SG::tSchemeSettings& s = settings;
    // Layout leaves controls out on some pages, so their exchange depends on has(). A setting
    // without a control keeps its value in the copy.
    if (has(IDC_CONN_COLLECTED)) DDX_Radio(pDX, IDC_CONN_COLLECTED, s.StrangConnMode);
    if (has(IDC_SUPPLY_CHAIN)) DDX_Check(pDX, IDC_SUPPLY_CHAIN, s.ConnectToSupplyChain);
    // No test is needed here, because Layout puts this field on each kind of page.
    DDX_TextEx(pDX, IDC_SYMBOL_DIST, s.SymbolDist);
    if (has(IDC_TEXT_HEIGHT)) DDX_TextEx(pDX, IDC_TEXT_HEIGHT, s.LabelTextHeight);
    if (has(IDC_SHEET_FORMAT)) DDX_Check(pDX, IDC_SHEET_FORMAT, s.DrawSheetFormat);
    if (has(IDC_SYMBOL_LABELS)) DDX_Check(pDX, IDC_SYMBOL_LABELS, s.DrawSymbolLabels);
    if (has(IDC_FLOOR_HEIGHT)) DDX_TextEx(pDX, IDC_FLOOR_HEIGHT, s.LabelFloorHeight);
    if (has(IDC_LOOP_CONNECTION)) DDX_Check(pDX, IDC_LOOP_CONNECTION, s.TW.LoopConnection);
    if (has(IDC_STRANG_CIRC_THERMO)) DDX_Radio(pDX, IDC_STRANG_CIRC_THERMO, s.TW.StrangCircValveType);
    if (has(IDC_STOREY_CIRC_THERMO)) DDX_Radio(pDX, IDC_STOREY_CIRC_THERMO, s.TW.StoreyCircValveType);
    if (has(IDC_SEWER_SINGLE)) DDX_Radio(pDX, IDC_SEWER_SINGLE, s.AW.SewerBranch);
    if (has(IDC_SEWER_BELOW_SLAB)) DDX_Radio(pDX, IDC_SEWER_BELOW_SLAB, s.AW.SewerConnPos);
    if (pDX->m_bSaveAndValidate) {
        // Out of range falls back to the defaults, without a word.
        const SG::tSchemeSettings defaults;
        // The limits themselves are accepted: 0.05 to 5 m for the distance and 0.1 to 20 mm for
        // the text. A distance of 7 is replaced by the default in the copy, while the field goes
        // on showing 7 until it is next filled.
        if (s.SymbolDist < 0.05 || s.SymbolDist > 5.0) s.SymbolDist = defaults.SymbolDist;
        if (s.LabelTextHeight < 0.1 || s.LabelTextHeight > 20.0) s.LabelTextHeight = defaults.LabelTextHeight;
    } else if (CWnd* floor = GetDlgItem(IDC_FLOOR_HEIGHT)) {
        // The floor height can be edited only while symbols are labelled. This is set when
        // filling, which is why OnSettingChanged fills again after a click on the label box.
        floor->SendMessage(EM_SETREADONLY, s.DrawSymbolLabels ? FALSE : TRUE);
    }
}

void CDlgSgOptionsBase::fillControls()
{
    // The flag must surround the exchange, since edit fields send their change notes while their
    // text is being set.
    m_filling = true;
    UpdateData(FALSE);
    m_filling = false;
}

void CDlgSgOptionsBase::LoadSettings()
{
    if (!scheme) return;
    settings = scheme->Settings;
    // Before the window exists only the copy is replaced; the controls are filled from it when the
    // dialog initialises.
    if (GetSafeHwnd()) fillControls();
}

BOOL CDlgSgOptionsBase::ApplySettings()
{
    // An untouched page leaves the scheme alone, so it is not marked as modified for nothing.
    if (!changed) return TRUE;
    // When a field is refused the changed flag stays set, so the edit is still pending and a later
    // call tries again. Without a window the copy is written as it stands.
    if (GetSafeHwnd() && !UpdateData(TRUE)) return FALSE;
    changed = 0;
    if (!scheme) return TRUE;
    scheme->Settings = settings;
    scheme->SetModified(1);
    return TRUE;
}

void CDlgSgOptionsBase::OnSettingChanged()
{
    // Filling the edits sends their change notes too: those are no edit.
    if (m_filling) return;
    changed = 1;
    // The label box also decides whether the floor height is read-only. Reading first keeps what
    // was typed in the other fields, and filling then updates that state.
    if (m_nLastCommandId == static_cast<UINT>(IDC_SYMBOL_LABELS) && UpdateData(TRUE)) fillControls();
}

void CDlgSgOptionsBase::OnPipeMaterials()
{
    // Without a scheme or its net object there is nothing to edit, and the click has no effect.
    CJozRnModuleExports* net = scheme ? CJozUiModule::GetImplPtr()->GetJozModule(scheme->NetType) : nullptr;
    if (!net) return;
    // The editor is handed the fields of the settings copy; an accepted edit reaches the scheme
    // only through ApplySettings.
    if (net->EditPipeMaterials(this, settings.MatIndStarr, settings.MatIndFlex, settings.MaterialList,
                               settings.DeactivatedList))
        changed = 1;
}

void CDlgSgOptionsBase::OnStrangMaterial() { editDefaultMaterial(0); }
void CDlgSgOptionsBase::OnCellarMaterial() { editDefaultMaterial(1); }

// The strang's or the cellar's material, on the settings copy. Without the
// net object there is no material to choose: nothing opens.
void CDlgSgOptionsBase::editDefaultMaterial(int cellar)
{
    if (!scheme || !CJozUiModule::GetImplPtr()->GetJozModule(scheme->NetType)) return;
    GeneratorRes::Register();
    // Declared before the dialog, so it is destroyed after it and covers both its construction and
    // its run.
    CModuleResourceScope resources(GeneratorRes::ResourceModule());
    CDlgSgStrangSection dialog(scheme->NetType, &settings, this);
    dialog.cellar = cellar;
    // A change reported by the dialog counts even when it was not closed with OK.
    // OnSelectManufacturer, by contrast, asks for both.
    if (dialog.DoModal() == IDOK || dialog.changed) changed = 1;
}

void CDlgSgOptionsBase::OnModuleConfig()
{
    CJozRnModuleExports* net = scheme ? CJozUiModule::GetImplPtr()->GetJozModule(scheme->NetType) : nullptr;
    if (!net || !net->EditModuleConfig(settings.ModuleConfig)) return;
    // The scheme can be used without a test here, because net is only set when there is one.
    if (scheme->NetType == SG::eNetGas) {
        double altitude = 0;
        // The altitude is passed from the net object to the project's gas object right away, not
        // with ApplySettings. If the net object is of another type, 0 is passed on.
        if (auto* gas = dynamic_cast<CJozNetGas*>(net)) altitude = gas->GetAltitude();
        if (auto* project = dynamic_cast<CZeqNetGas*>(CJozUiModule::GetImplPtr()->GetZeqModule(SG::eNetGas)))
            project->SetAltitude(altitude);
    }
    changed = 1;
}

// The catalogue dialog tells the net object at its own OK, before these
// options are applied or cancelled.
void CDlgSgOptionsBase::OnSelectManufacturer()
{
    if (!scheme) return;
    CDlgSgCatalogSelection dialog(scheme->NetType, &settings, this);
    if (dialog.DoModal() == IDOK && dialog.changed) changed = 1;
}

void CDlgSgOptionsBase::OnOK()
{
    // As a page, Enter keeps the page; modal, OK writes and closes.
    if (!IsModal()) return;
    // If a field is refused the dialog stays open with the entries in place.
    if (ApplySettings()) EndDialog(IDOK);
}

void CDlgSgOptionsBase::OnCancel()
{
    // Cancelling drops the settings copy by closing the modal dialog; as a page, Escape is
    // swallowed and the page stays.
    if (IsModal()) EndDialog(IDCANCEL);
}

LRESULT CDlgSgOptionsBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The load message refreshes the page from the scheme, replacing what the copy holds.
    if (message == SgMessages::WM_SG_OPTIONS_LOAD) {
        LoadSettings();
        return 0;
    }
    if (message == SgMessages::WM_SG_OPTIONS_SAVE) {
        // The sender gets 0 whether or not the fields were accepted; a refused page keeps its
        // changed flag.
        ApplySettings();
        return 0;
    }
    return CModelessDialog::WindowProc(message, wParam, lParam);
}

void CDlgSgOptionsBase::PostNcDestroy()
{
    CModelessDialog::PostNcDestroy();
    // This must stay the last statement, as no member may be touched afterwards. The flag may be
    // set only for an object created with new; a dialog on the stack must leave it off.
    if (m_ownedByWindow) delete this;
}
