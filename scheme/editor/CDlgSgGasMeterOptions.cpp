/*
 * Edits the options of one gas meter symbol in a private copy of its data. The constructor takes
 * the copy, the data exchange moves it to and from the controls, and only OnOK writes it back, so
 * cancelling leaves the symbol as it was. Whether an outlet valve may be chosen depends on the
 * meter kind and form, and that rule is applied again at each exchange and after each click on
 * those two choices.
 */
#include "scheme/editor/CDlgSgGasMeterOptions.h"

#include "platform/mfc/win/DataExchange.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/model/SgSymbol.h"

CDialogTemplate CDlgSgGasMeterOptions::Layout()
{
    CDialogTemplate t(CString("Gaszähler"), CRect(0, 0, 200, 150));
    // WS_GROUP marks the first button of each radio group, and the stored number is the position
    // within that group. MeterPipes is therefore 0 for one pipe and 1 for two; reordering the
    // buttons changes what saved data means.
    t.Add(CtlKind::RadioButton, IDC_ONE_PIPE, CRect(7, 7, 96, 17), CString("Einrohrzähler"), WS_GROUP | WS_TABSTOP);
    t.Add(CtlKind::RadioButton, IDC_TWO_PIPE, CRect(100, 7, 193, 17), CString("Zweirohrzähler"));
    t.Add(CtlKind::RadioButton, IDC_ANGLE, CRect(7, 23, 96, 33), CString("Eckform"), WS_GROUP | WS_TABSTOP);
    t.Add(CtlKind::RadioButton, IDC_STRAIGHT, CRect(100, 23, 193, 33), CString("Durchgangsform"));
    t.Add(CtlKind::GroupBox, -1, CRect(7, 39, 193, 82), CString("Absperrhahn"));
    t.Add(CtlKind::RadioButton, IDC_NO_SHUTOFF, CRect(14, 51, 186, 61), CString("ohne TAE/GS"), WS_GROUP | WS_TABSTOP);
    t.Add(CtlKind::RadioButton, IDC_TAE, CRect(14, 63, 96, 73), CString("mit TAE"));
    t.Add(CtlKind::RadioButton, IDC_GS, CRect(100, 63, 186, 73), CString("mit GS"));
    // WS_GROUP here also ends the shut-off radios before it, whose values are 0 without, 1 for TAE
    // and 2 for GS.
    t.Add(CtlKind::CheckBox, IDC_OUTLET_VALVE, CRect(7, 88, 193, 98), CString("mit Ausgangsabsperrhahn"),
          WS_GROUP | WS_TABSTOP);
    t.Add(CtlKind::CheckBox, IDC_REGULATOR, CRect(7, 102, 96, 112), CString("Gasdruckregler"), WS_TABSTOP);
    t.Add(CtlKind::CheckBox, IDC_REGULATOR_GS, CRect(100, 102, 193, 112), CString("mit GS"), WS_TABSTOP);
    t.Add(CtlKind::DefPushButton, IDOK, CRect(88, 129, 138, 143), CString("OK"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDCANCEL, CRect(143, 129, 193, 143), CString("Abbrechen"), WS_TABSTOP);
    return t;
}

// The numbers repeat the IDC_ constants of the two meter kinds and the two forms, so both places
// must change together.
BEGIN_MESSAGE_MAP(CDlgSgGasMeterOptions, CDialogExt)
    ON_BN_CLICKED(2104, OnMeterOrForm)
    ON_BN_CLICKED(2105, OnMeterOrForm)
    ON_BN_CLICKED(2106, OnMeterOrForm)
    ON_BN_CLICKED(2107, OnMeterOrForm)
END_MESSAGE_MAP()

CDlgSgGasMeterOptions::CDlgSgGasMeterOptions(SG::tSymbol* symbol, CWnd* parent)
    : CDialogExt(IDD, parent, GeneratorRes::ResourceModule()), m_pSymbol(symbol)
{
    // Without a symbol the dialog starts from default data, and OK then has nothing to write to.
    if (symbol) {
        m_data = symbol->GetGasMeterData();
        m_multiple = symbol->Is(SG::eSymMultiGasMeter) != FALSE;
    }
}

bool CDlgSgGasMeterOptions::outletValveAllowed() const
{
    // MeterPipes 1 is the two-pipe button. The test on Form rules out a value that matches neither
    // button, such as -1 when none is set.
    return !m_multiple && m_data.MeterPipes == 1 && (m_data.Form == 0 || m_data.Form == 1);
}

BOOL CDlgSgGasMeterOptions::OnInitDialog()
{
    const BOOL result = CDialogExt::OnInitDialog();
    // A multiple meter cannot be switched to the straight form or given a regulator; the controls
    // are only disabled, their values stay in the copy.
    if (m_multiple)
        for (int id : {IDC_STRAIGHT, IDC_REGULATOR, IDC_REGULATOR_GS})
            if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
    AdjustControlWidths({IDC_ONE_PIPE, IDC_TWO_PIPE, IDC_ANGLE, IDC_STRAIGHT, IDC_NO_SHUTOFF, IDC_TAE, IDC_GS,
                         IDC_OUTLET_VALVE, IDC_REGULATOR, IDC_REGULATOR_GS});
    return result;
}

void CDlgSgGasMeterOptions::DoDataExchange(CDataExchange* pDX)
{
    CDialogExt::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_ONE_PIPE, m_data.MeterPipes);
    DDX_Radio(pDX, IDC_ANGLE, m_data.Form);
    DDX_Radio(pDX, IDC_NO_SHUTOFF, m_data.ShutOff);
    DDX_Check(pDX, IDC_OUTLET_VALVE, m_data.OutletShutOff);
    DDX_Check(pDX, IDC_REGULATOR, m_data.Regulator);
    DDX_Check(pDX, IDC_REGULATOR_GS, m_data.RegulatorWithMonitor);
    // This runs after the radios have been exchanged, so in either direction it judges the current
    // choice.
    if (CWnd* outlet = GetDlgItem(IDC_OUTLET_VALVE)) outlet->EnableWindow(outletValveAllowed() ? TRUE : FALSE);
}

void CDlgSgGasMeterOptions::OnMeterOrForm()
{
    UpdateData(TRUE);
    // A valve ticked on a two-pipe meter must not survive a click on one pipe: MeterPipes becomes
    // 0, the flag is cleared, and the second exchange removes the tick on screen.
    if (m_data.OutletShutOff && !outletValveAllowed()) {
        m_data.OutletShutOff = 0;
        UpdateData(FALSE);
    }
}

void CDlgSgGasMeterOptions::OnOK()
{
    if (!UpdateData(TRUE)) return;
    if (m_pSymbol) m_pSymbol->GetGasMeterData() = m_data;
    EndDialog(IDOK);
}
