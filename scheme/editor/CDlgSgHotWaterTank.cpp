/*
 * Offers the control valve and the pump of a hot-water tank as two lists and stores the chosen
 * positions in the caller's record. OnInitDialog fills the lists and selects the stored positions,
 * and OnOK reads them back; the data exchange only binds the list controls. The record is written
 * directly, and only on OK.
 */
#include "scheme/editor/CDlgSgHotWaterTank.h"

#include "platform/mfc/win/DataExchange.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/GeneratorTexts.h"
#include "scheme/model/SgTranslate.h"

CDialogTemplate CDlgSgHotWaterTank::Layout()
{
    CDialogTemplate t(CString("Warmwasserspeicher"), CRect(0, 0, 180, 96));
    t.Add(CtlKind::GroupBox, -1, CRect(7, 7, 173, 35), CString("Regelventil"));
    // The rectangle's height includes the opened list, which is why it reaches over the controls
    // below.
    t.Add(CtlKind::ComboBox, IDC_VALVE, CRect(14, 18, 166, 90), CString(), WS_VSCROLL | WS_TABSTOP);
    t.Add(CtlKind::GroupBox, -1, CRect(7, 40, 173, 68), CString("Pumpe"));
    t.Add(CtlKind::ComboBox, IDC_PUMP, CRect(14, 51, 166, 120), CString(), WS_VSCROLL | WS_TABSTOP);
    t.Add(CtlKind::DefPushButton, IDOK, CRect(68, 75, 118, 89), CString("OK"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDCANCEL, CRect(123, 75, 173, 89), CString("Abbrechen"), WS_TABSTOP);
    return t;
}

CDlgSgHotWaterTank::CDlgSgHotWaterTank(SG::tHotWaterTankData* record, CWnd* parent)
    : CDialogExt(IDD, parent, GeneratorRes::ResourceModule()), m_pRecord(record)
{
}

BOOL CDlgSgHotWaterTank::OnInitDialog()
{
    const BOOL result = CDialogExt::OnInitDialog();
    // The position in the list is the value stored in TankValve, 0 to 2, so the entries must keep
    // this order.
    for (int i = 0; i <= 2; ++i) m_valveList.AddString(GetControlValveText(i));
    // The same holds for TankPump: 0 is no pump, 1 the supply line and 2 the return line.
    for (const char* pump : {"keine Pumpe", "Vorlaufleitung", "Rücklaufleitung"}) m_pumpList.AddString(SG::Translate(pump));
    // Without a record the lists are still filled, but nothing is selected and OK merely closes.
    if (m_pRecord) {
        m_valveList.SetCurSel(m_pRecord->TankValve);
        m_pumpList.SetCurSel(m_pRecord->TankPump);
    }
    return result;
}

void CDlgSgHotWaterTank::DoDataExchange(CDataExchange* pDX)
{
    CDialogExt::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VALVE, m_valveList);
    DDX_Control(pDX, IDC_PUMP, m_pumpList);
}

void CDlgSgHotWaterTank::OnOK()
{
    if (!UpdateData(TRUE)) return;
    if (m_pRecord) {
        m_pRecord->TankValve = m_valveList.GetCurSel();
        m_pRecord->TankPump = m_pumpList.GetCurSel();
    }
    EndDialog(IDOK);
}
