/*
 * Edits the pressures, filter, pressure reducer and booster of a house connection in a working
 * copy of the caller's record. Each click handler first reads the controls into the copy, then
 * applies the rules that enable fields or change values, and shows the result again where needed.
 * That order matters, since a refresh from a stale copy would overwrite what the user has just
 * typed. The record itself changes only in OnOK.
 */
#include "scheme/editor/CDlgSgHouseConnection.h"

#include "platform/basekit/StringUtils.h"
#include "platform/basekit/win/DataExchangeEx.h"
#include "platform/mfc/win/DataExchange.h"
#include "scheme/editor/GeneratorResources.h"

namespace {

// Shown as 400 kPa; applyFilterRules puts it into an empty setting when a reducer is chosen.
constexpr double kDefaultReducerSetting = 400000.0; // Pa
// Shown as 40 kPa, and filled in under the same conditions as the setting.
constexpr double kDefaultReducerLoss = 40000.0;     // Pa

// A pressure field: kPa shown, pascal kept.
void exchangeKpa(CDataExchange* pDX, int id, double& pascal)
{
    // The conversion goes through a local value, so filling the field never alters the stored
    // pascals. A typed 350 is stored as 350000.
    double shown = pascal * 0.001;
    DDX_TextEx(pDX, id, shown);
    if (pDX->m_bSaveAndValidate) pascal = shown * 1000.0;
}

} // namespace

CDialogTemplate CDlgSgHouseConnection::Layout()
{
    CDialogTemplate t(CString("Hausanschluss mit Druckminderer"), CRect(0, 0, 250, 262));
    // y is the top edge of the current block. The first box is 86 high and y moves on by 92, the
    // second is 98 high and y moves on by 104, which leaves a gap of 6 each time.
    int y = 7;
    t.Add(CtlKind::GroupBox, -1, CRect(7, y, 243, y + 86), CString("Druckbedingungen"));
    t.Add(CtlKind::RadioButton, IDC_AT_CLAMP, CRect(14, y + 12, 160, y + 22), CString("Mindestdruck Anbohrschelle"),
          WS_GROUP | WS_TABSTOP);
    t.Add(CtlKind::RadioButton, IDC_AT_METER, CRect(14, y + 24, 160, y + 34), CString("Mindestdruck Wasserzähler"));
    // WS_GROUP on this field ends the two pressure radios, so PressureMode is 0 for the clamp and
    // 1 for the meter.
    t.Add(CtlKind::Edit, IDC_PRESSURE, CRect(164, y + 17, 210, y + 29), CString(), ES_AUTOHSCROLL | WS_GROUP | WS_TABSTOP);
    t.Add(CtlKind::Static, -1, CRect(214, y + 19, 240, y + 29), CString("kPa"));
    const auto row = [&t](int id, int top, const char* label, const char* unit, DWORD style) {
        t.Add(CtlKind::Static, -1, CRect(14, top + 2, 160, top + 12), CString(label));
        t.Add(CtlKind::Edit, id, CRect(164, top, 210, top + 12), CString(), ES_AUTOHSCROLL | WS_TABSTOP | style);
        t.Add(CtlKind::Static, -1, CRect(214, top + 2, 240, top + 12), CString(unit));
    };
    row(IDC_LINE_LOSS, y + 38, "Druckverlust Hausanschlussleitung", "kPa", 0);
    row(IDC_METER_LOSS, y + 54, "Druckverlust Wasserzähler", "kPa", 0);
    // Read-only because the value is calculated from the other fields; DoDataExchange writes it.
    row(IDC_AFTER_METER, y + 70, "Betriebsdruck nach Wasserzähler", "kPa", ES_READONLY);
    y += 92;
    t.Add(CtlKind::GroupBox, -1, CRect(7, y, 243, y + 98), CString("Filter / Druckminderer"));
    // The three buttons give FilterReducerKind 0, 1 and 2 in this order, and applyFilterRules
    // relies on those numbers. The filter checkbox below ends the group.
    t.Add(CtlKind::RadioButton, IDC_REDFIL, CRect(14, y + 12, 80, y + 22), CString("Redfil"), WS_GROUP | WS_TABSTOP);
    t.Add(CtlKind::RadioButton, IDC_SEPARATE, CRect(84, y + 12, 150, y + 22), CString("Einzeln"));
    t.Add(CtlKind::RadioButton, IDC_NONE, CRect(154, y + 12, 236, y + 22), CString("Ohne"));
    t.Add(CtlKind::CheckBox, IDC_FILTER, CRect(84, y + 26, 150, y + 36), CString("Filter"), WS_GROUP | WS_TABSTOP);
    t.Add(CtlKind::CheckBox, IDC_REDUCER, CRect(154, y + 26, 236, y + 36), CString("Druckminderer"), WS_TABSTOP);
    row(IDC_REDUCER_SETTING, y + 42, "Einstellung Druckminderer", "kPa", 0);
    row(IDC_REDUCER_LOSS, y + 58, "Druckverlust Druckminderer/Filter", "kPa", 0);
    row(IDC_DISTANCE, y + 74, "Distanz 5LU-Leitung zu Kellerdecke", "m", 0);
    y += 104;
    t.Add(CtlKind::CheckBox, IDC_BOOSTER, CRect(14, y, 236, y + 10), CString("Druckerhöhungsanlage"), WS_TABSTOP);
    row(IDC_BOOSTER_SETTING, y + 14, "Einstellung Druckerhöhungsanlage", "kPa", 0);
    t.Add(CtlKind::DefPushButton, IDOK, CRect(138, y + 35, 188, y + 49), CString("OK"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDCANCEL, CRect(193, y + 35, 243, y + 49), CString("Abbrechen"), WS_TABSTOP);
    return t;
}

// The numbers repeat the IDC_ constants of the header. Five controls share OnFilterGroup, which
// tells them apart by the last command id.
BEGIN_MESSAGE_MAP(CDlgSgHouseConnection, CDialogExt)
    ON_BN_CLICKED(2747, OnPressureChanged)
    ON_BN_CLICKED(2748, OnPressureChanged)
    ON_BN_CLICKED(2761, OnFilterGroup)
    ON_BN_CLICKED(2762, OnFilterGroup)
    ON_BN_CLICKED(2763, OnFilterGroup)
    ON_BN_CLICKED(2704, OnFilterGroup)
    ON_BN_CLICKED(2764, OnFilterGroup)
    ON_BN_CLICKED(2768, OnBooster)
END_MESSAGE_MAP()

CDlgSgHouseConnection::CDlgSgHouseConnection(SG::tHouseConnData* record, CWnd* parent)
    : CDialogExt(IDD, parent, GeneratorRes::ResourceModule()), m_pRecord(record),
      m_data(record ? *record : SG::tHouseConnData())
{
}

void CDlgSgHouseConnection::enable(int id, bool on)
{
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
}

BOOL CDlgSgHouseConnection::OnInitDialog()
{
    const BOOL result = CDialogExt::OnInitDialog();
    AdjustControlWidths({IDC_REDFIL, IDC_SEPARATE, IDC_NONE, IDC_FILTER, IDC_REDUCER});
    AdjustControlWidths({IDC_BOOSTER});
    // Passing 0 means no control was clicked, so opening the dialog does not fill in reducer
    // defaults. Values left over from a connection without a reducer are cleared in the copy,
    // though.
    applyFilterRules(0);
    applyBoosterRule();
    return result;
}

void CDlgSgHouseConnection::DoDataExchange(CDataExchange* pDX)
{
    CDialogExt::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_AT_CLAMP, m_data.PressureMode);
    exchangeKpa(pDX, IDC_PRESSURE, m_data.MinPressure);
    exchangeKpa(pDX, IDC_LINE_LOSS, m_data.LineLoss);
    exchangeKpa(pDX, IDC_METER_LOSS, m_data.MeterLoss);
    DDX_Radio(pDX, IDC_REDFIL, m_data.FilterReducerKind);
    DDX_Check(pDX, IDC_FILTER, m_data.HasFilter);
    DDX_Check(pDX, IDC_REDUCER, m_data.HasReducer);
    DDX_Check(pDX, IDC_BOOSTER, m_data.HasBooster);
    exchangeKpa(pDX, IDC_BOOSTER_SETTING, m_data.BoosterSetting);
    exchangeKpa(pDX, IDC_REDUCER_SETTING, m_data.ReducerSetting);
    exchangeKpa(pDX, IDC_REDUCER_LOSS, m_data.ReducerLoss);
    // The distance: an empty field is no entry (0), an entered zero is kept
    // apart from it as 0.0001.
    CString distance;
    // The text is read raw because a number alone cannot tell an empty field from a zero.
    GetDlgItemText(IDC_DISTANCE, distance);
    if (pDX->m_bSaveAndValidate) {
        CString typed = distance;
        // Typing "0" stores 0.0001, which the test against 0.01 below shows as "0" again; an empty
        // field stores 0.0 and comes back empty. The price is that an entered distance under 0.01
        // m also shows as "0".
        typed.Trim();
        if (typed.IsEmpty()) m_data.Distance5LU = 0.0;
        else if (typed == CString("0")) m_data.Distance5LU = 0.0001;
        else DDX_TextEx(pDX, IDC_DISTANCE, m_data.Distance5LU);
    } else if (m_data.Distance5LU == 0.0) {
        SetDlgItemText(IDC_DISTANCE, CString());
    } else if (m_data.Distance5LU < 0.01) {
        SetDlgItemText(IDC_DISTANCE, CString("0"));
    } else {
        DDX_TextEx(pDX, IDC_DISTANCE, m_data.Distance5LU);
    }
    // The two losses can be entered only when the minimum pressure is given at the clamp, mode 0.
    enable(IDC_LINE_LOSS, m_data.PressureMode == 0);
    enable(IDC_METER_LOSS, m_data.PressureMode == 0);
    // This has to follow the pressure fields and the mode, so that the result is worked out from
    // the values just exchanged. It runs in both directions, so reading the fields also refreshes
    // the display.
    SetDlgItemText(IDC_AFTER_METER, StringUtils::DoubleToString(m_data.GetPressureAfterMeter() * 0.001, 0));
}

void CDlgSgHouseConnection::applyFilterRules(int clicked)
{
    const int mode = m_data.FilterReducerKind;
    enable(IDC_FILTER, mode == 1);
    enable(IDC_REDUCER, mode == 1);
    // Redfil always includes a reducer, separate fittings only when its box is ticked, and the
    // third choice never does. The tick itself is kept in the copy while another kind is chosen,
    // but counts only in mode 1.
    const bool reducer = mode == 0 || (mode == 1 && m_data.HasReducer);
    enable(IDC_REDUCER_SETTING, reducer);
    enable(IDC_REDUCER_LOSS, reducer);
    // Kept to find out at the end whether the fields need to be shown again.
    const SG::tHouseConnData before = m_data;
    if (reducer) {
        // Defaults appear only after a click that can bring in a reducer, and only where the value
        // is zero. Changing from none to Redfil gives 400 and 40 kPa, while a setting of 350 kPa
        // already there stays. A click on the filter box adds nothing.
        if (clicked == IDC_REDFIL || clicked == IDC_SEPARATE || clicked == IDC_REDUCER) {
            if (m_data.ReducerSetting == 0.0) m_data.ReducerSetting = kDefaultReducerSetting;
            if (m_data.ReducerLoss == 0.0) m_data.ReducerLoss = kDefaultReducerLoss;
        }
    } else {
        // Without a reducer both values must be zero, so no hidden pressure loss stays in the
        // record.
        m_data.ReducerSetting = 0.0;
        m_data.ReducerLoss = 0.0;
    }
    if (before.ReducerSetting != m_data.ReducerSetting || before.ReducerLoss != m_data.ReducerLoss) UpdateData(FALSE);
}

// Only the field is switched; a setting entered earlier stays in the copy when the booster is
// turned off.
void CDlgSgHouseConnection::applyBoosterRule() { enable(IDC_BOOSTER_SETTING, m_data.HasBooster != 0); }

void CDlgSgHouseConnection::OnPressureChanged()
{
    OnModified();
    // Reading already updates the enabled fields and the pressure after the meter; writing back
    // then shows the entries as they were understood. If reading fails, the typed text is left
    // alone.
    if (UpdateData(TRUE)) UpdateData(FALSE);
}

void CDlgSgHouseConnection::OnFilterGroup()
{
    OnModified();
    // The typed values must reach the copy first, because applyFilterRules may refresh the whole
    // dialog from it.
    if (!UpdateData(TRUE)) return;
    applyFilterRules(static_cast<int>(m_nLastCommandId));
}

void CDlgSgHouseConnection::OnBooster()
{
    OnModified();
    if (!UpdateData(TRUE)) return;
    applyBoosterRule();
}

void CDlgSgHouseConnection::OnOK()
{
    if (!UpdateData(TRUE)) return;
    // The whole structure is assigned, so members without a control return with the values they
    // came in with.
    if (m_pRecord) *m_pRecord = m_data;
    EndDialog(IDOK);
}
