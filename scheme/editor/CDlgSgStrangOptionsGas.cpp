/*
 * Lets the user pick one of three valve kinds for a gas strang. The constructor copies the stored
 * kind, DoDataExchange ties it to the radio buttons, and OnOK alone writes it back.
 */
#include "scheme/editor/CDlgSgStrangOptionsGas.h"

#include "platform/mfc/win/DataExchange.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/SgDialogSupport.h"

CDialogTemplate CDlgSgStrangOptionsGas::Layout()
{
    CDialogTemplate t(CString("Strangoptionen"), CRect(0, 0, 170, 96));
    t.Add(CtlKind::GroupBox, -1, CRect(7, 7, 163, 68), CString("Strangventile zeichnen"));
    // The order gives the stored value: 0 no valve, 1 without TAE, 2 with TAE.
    t.Add(CtlKind::RadioButton, IDC_NO_VALVE, CRect(14, 20, 150, 30), CString("kein Absperrventil"), WS_GROUP | WS_TABSTOP);
    t.Add(CtlKind::RadioButton, IDC_WITHOUT_TAE, CRect(14, 34, 150, 44), CString("ohne TAE"));
    t.Add(CtlKind::RadioButton, IDC_WITH_TAE, CRect(14, 48, 150, 58), CString("mit TAE"));
    t.Add(CtlKind::DefPushButton, IDOK, CRect(58, 75, 108, 89), CString("OK"), WS_GROUP | WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDCANCEL, CRect(113, 75, 163, 89), CString("Abbrechen"), WS_TABSTOP);
    return t;
}

// Without data the choice starts at 0 and OK closes the dialog without storing anything.
CDlgSgStrangOptionsGas::CDlgSgStrangOptionsGas(SG::tStrangData* data, CWnd* parent)
    : CDialogExt(IDD, parent, GeneratorRes::ResourceModule()), m_pData(data),
      m_cutoffValveType(data ? data->Gas.CutoffValveType : 0)
{
}

BOOL CDlgSgStrangOptionsGas::OnInitDialog()
{
    // The heating strang options use the same key, so both dialogs share one remembered position.
    KeepDialogPosition(*this, "DlgStrangOptions_WndPos");
    const BOOL result = CDialogExt::OnInitDialog();
    AdjustControlWidths({IDC_NO_VALVE, IDC_WITHOUT_TAE, IDC_WITH_TAE});
    return result;
}

void CDlgSgStrangOptionsGas::DoDataExchange(CDataExchange* pDX)
{
    CDialogExt::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_NO_VALVE, m_cutoffValveType);
}

void CDlgSgStrangOptionsGas::OnOK()
{
    if (!UpdateData(TRUE)) return;
    if (m_pData) m_pData->Gas.CutoffValveType = m_cutoffValveType;
    EndDialog(IDOK);
}
