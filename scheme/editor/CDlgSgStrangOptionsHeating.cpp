/*
 * Edits the heating values of one strang in member copies, which the constructor fills and OnOK
 * writes back. Temperatures and check boxes travel through DoDataExchange. The three lists take
 * another path: OnInitDialog fills them and sets their selection, and OnOK asks them for it
 * directly.
 */
#include "scheme/editor/CDlgSgStrangOptionsHeating.h"

#include "platform/basekit/win/DataExchangeEx.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/GeneratorTexts.h"
#include "scheme/editor/SgDialogSupport.h"
#include "scheme/model/SgTranslate.h"

CDialogTemplate CDlgSgStrangOptionsHeating::Layout()
{
    CDialogTemplate t(CString("Strangoptionen"), CRect(0, 0, 220, 212));
    t.Add(CtlKind::GroupBox, -1, CRect(7, 7, 213, 36), CString("Strangventil"));
    // The rectangle of a combo box includes its opened list, so it reaches down over the controls
    // below.
    t.Add(CtlKind::ComboBox, IDC_VALVE_TYPE, CRect(14, 18, 206, 100), CString(), WS_VSCROLL | WS_TABSTOP);
    t.Add(CtlKind::GroupBox, -1, CRect(7, 41, 213, 88), CString("Auslegungs-Temperaturen"));
    t.Add(CtlKind::Static, -1, CRect(14, 55, 66, 65), CString("Vorlauf"));
    t.Add(CtlKind::Edit, IDC_VL_TEMP, CRect(70, 53, 120, 65), CString(), ES_AUTOHSCROLL | WS_TABSTOP);
    t.Add(CtlKind::Static, -1, CRect(124, 55, 150, 65), CString("°C"));
    t.Add(CtlKind::Static, -1, CRect(14, 71, 66, 81), CString("Rücklauf"));
    t.Add(CtlKind::Edit, IDC_RL_TEMP, CRect(70, 69, 120, 81), CString(), ES_AUTOHSCROLL | WS_TABSTOP);
    t.Add(CtlKind::Static, -1, CRect(124, 71, 150, 81), CString("°C"));
    t.Add(CtlKind::CheckBox, IDC_SINGLE_MIXED, CRect(7, 94, 213, 104), CString("Separater Abgang am Hauptverteiler"),
          WS_TABSTOP);
    t.Add(CtlKind::GroupBox, -1, CRect(7, 109, 213, 152), CString("Regelventil im Hauptverteiler"));
    t.Add(CtlKind::ComboBox, IDC_CONTROL_VALVE, CRect(14, 120, 206, 200), CString(), WS_VSCROLL | WS_TABSTOP);
    t.Add(CtlKind::CheckBox, IDC_FILTER, CRect(14, 137, 206, 147), CString("Schmutzfänger (Rücklauf)"), WS_TABSTOP);
    t.Add(CtlKind::GroupBox, -1, CRect(7, 157, 213, 186), CString("Pumpe im Hauptverteiler"));
    t.Add(CtlKind::ComboBox, IDC_PUMP_MEDIUM, CRect(14, 168, 206, 240), CString(), WS_VSCROLL | WS_TABSTOP);
    t.Add(CtlKind::DefPushButton, IDOK, CRect(108, 191, 158, 205), CString("OK"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDCANCEL, CRect(163, 191, 213, 205), CString("Abbrechen"), WS_TABSTOP);
    return t;
}

CDlgSgStrangOptionsHeating::CDlgSgStrangOptionsHeating(SG::tStrangData* data, CWnd* parent)
    : CDialogExt(IDD, parent, GeneratorRes::ResourceModule()), m_pData(data)
{
    // Without data the dialog starts with the defaults of tStrangDataHZ, and OK stores nothing.
    const SG::tStrangDataHZ values = data ? data->HZ : SG::tStrangDataHZ();
    m_singleMixed = values.SingleMixed;
    m_vlTemp = values.VLTemp;
    m_rlTemp = values.RLTemp;
    m_filter = values.Filter;
    m_valveType = values.ValveType;
    m_controlValveType = values.ControlValveType;
    m_pumpMedium = values.PumpMedium;
}

BOOL CDlgSgStrangOptionsHeating::OnInitDialog()
{
    KeepDialogPosition(*this, "DlgStrangOptions_WndPos");
    // Has to run before the lists are filled: its data exchange attaches the list objects to their
    // controls.
    const BOOL result = CDialogExt::OnInitDialog();
    // The list index is the stored kind, so the texts must be added in the order of the values,
    // starting at 0. For the pump that gives 0 none, 1 supply line, 2 return line.
    for (int i = 0; i <= 3; ++i) m_valveList.AddString(GetStrangValveText(i));
    for (int i = 0; i <= 2; ++i) m_controlList.AddString(GetControlValveText(i));
    for (const char* pump : {"keine Pumpe", "Vorlaufleitung", "Rücklaufleitung"}) m_pumpList.AddString(SG::Translate(pump));
    // An unknown kind shows no selection.
    m_valveList.SetCurSel(m_valveType);
    m_controlList.SetCurSel(m_controlValveType);
    m_pumpList.SetCurSel(m_pumpMedium);
    return result;
}

void CDlgSgStrangOptionsHeating::DoDataExchange(CDataExchange* pDX)
{
    CDialogExt::DoDataExchange(pDX);
    // Only attaches the list objects; no selection is exchanged here, so m_valveType,
    // m_controlValveType and m_pumpMedium keep their initial values while the dialog is open.
    DDX_Control(pDX, IDC_VALVE_TYPE, m_valveList);
    DDX_Control(pDX, IDC_CONTROL_VALVE, m_controlList);
    DDX_Control(pDX, IDC_PUMP_MEDIUM, m_pumpList);
    DDX_TextEx(pDX, IDC_VL_TEMP, m_vlTemp);
    DDX_TextEx(pDX, IDC_RL_TEMP, m_rlTemp);
    // The supply temperature must be read first, as it is the upper limit for the return: with 55
    // a return of 45 or 55 passes and 60 fails. The check is left out on loading, so stored values
    // that break the rule can still be shown.
    if (pDX->m_bSaveAndValidate) DDV_MinMaxDouble(pDX, m_rlTemp, 0.0, m_vlTemp);
    DDX_Check(pDX, IDC_SINGLE_MIXED, m_singleMixed);
    DDX_Check(pDX, IDC_FILTER, m_filter);
}

void CDlgSgStrangOptionsHeating::OnOK()
{
    // A failed read or check keeps the dialog open with the strang data untouched.
    if (!UpdateData(TRUE)) return;
    if (m_pData) {
        SG::tStrangDataHZ& hz = m_pData->HZ;
        hz.SingleMixed = m_singleMixed;
        hz.VLTemp = m_vlTemp;
        hz.RLTemp = m_rlTemp;
        hz.Filter = m_filter;
        // No selection (an unknown kind) keeps the stored kind.
        if (m_valveList.GetCurSel() >= 0) hz.ValveType = m_valveList.GetCurSel();
        // GetCurSel gives -1 when nothing is selected, which must not reach the stored data.
        if (m_controlList.GetCurSel() >= 0) hz.ControlValveType = m_controlList.GetCurSel();
        if (m_pumpList.GetCurSel() >= 0) hz.PumpMedium = m_pumpList.GetCurSel();
    }
    EndDialog(IDOK);
}
