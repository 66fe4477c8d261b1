/*
 * Lets the user pick one of four valve kinds for a symbol. The list position is the stored kind
 * itself, so filling the list in order at start and reading the selection on OK need no
 * translation table.
 */
#include "scheme/editor/CDlgConsumerArmaturesHeating.h"

#include "platform/mfc/win/DataExchange.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/GeneratorTexts.h"
#include "scheme/editor/SgDialogSupport.h"
#include "scheme/model/SgSymbol.h"

CDialogTemplate CDlgConsumerArmaturesHeating::Layout()
{
    CDialogTemplate t(CString("Armaturen wählen"), CRect(0, 0, 180, 62));
    t.Add(CtlKind::GroupBox, -1, CRect(7, 7, 173, 35), CString("Ventil"));
    t.Add(CtlKind::ComboBox, IDC_VALVE, CRect(14, 18, 166, 90), CString(), WS_VSCROLL | WS_TABSTOP);
    t.Add(CtlKind::DefPushButton, IDOK, CRect(68, 41, 118, 55), CString("OK"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDCANCEL, CRect(123, 41, 173, 55), CString("Abbrechen"), WS_TABSTOP);
    return t;
}

CDlgConsumerArmaturesHeating::CDlgConsumerArmaturesHeating(SG::tSymbol* symbol, CWnd* parent)
    : CDialogExt(IDD, parent, GeneratorRes::ResourceModule()), m_pSymbol(symbol)
{
}

BOOL CDlgConsumerArmaturesHeating::OnInitDialog()
{
    KeepDialogPosition(*this, "DlgConsumerArmaturesHeating_WndPos");
    const BOOL result = CDialogExt::OnInitDialog();
    RestorePosition(FALSE);
    // Filled after the base call, whose data exchange attaches `m_valveList` to its control. The
    // order must stay 0 to 3, because OnOK stores the index as the valve kind.
    for (int i = 0; i <= 3; ++i) m_valveList.AddString(GetStrangValveText(i));
    if (m_pSymbol) m_valveList.SetCurSel(m_pSymbol->ValveType);
    return result;
}

void CDlgConsumerArmaturesHeating::DoDataExchange(CDataExchange* pDX)
{
    CDialogExt::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VALVE, m_valveList);
}

void CDlgConsumerArmaturesHeating::OnOK()
{
    const int selected = m_valveList.GetCurSel();
    // No selection (an unknown kind) keeps the stored kind.
    if (m_pSymbol && selected >= 0 && selected != m_pSymbol->ValveType) {
        m_pSymbol->ValveType = selected;
        // Set on a real change alone, so pressing OK on the same kind leaves the caller nothing to
        // update.
        changed = 1;
    }
    EndDialog(IDOK);
}
