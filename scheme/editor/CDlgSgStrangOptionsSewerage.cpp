/*
 * Edits a single flag of the strang data, which the constructor copies in, DoDataExchange ties to
 * the check box and OnOK copies back, so that cancelling leaves the data untouched.
 */
#include "scheme/editor/CDlgSgStrangOptionsSewerage.h"

#include "platform/mfc/win/DataExchange.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/SgDialogSupport.h"

CDialogTemplate CDlgSgStrangOptionsSewerage::Layout()
{
    CDialogTemplate t(CString("Strangoptionen"), CRect(0, 0, 170, 70));
    t.Add(CtlKind::GroupBox, -1, CRect(7, 7, 163, 42), CString("Fallleitung"));
    t.Add(CtlKind::CheckBox, IDC_SERVICE_OPENING, CRect(14, 21, 156, 31), CString("Reinigungsöffnung zeichnen"), WS_TABSTOP);
    t.Add(CtlKind::DefPushButton, IDOK, CRect(58, 49, 108, 63), CString("OK"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDCANCEL, CRect(113, 49, 163, 63), CString("Abbrechen"), WS_TABSTOP);
    return t;
}

// Without strang data the box starts cleared, and OnOK then closes the dialog without storing
// anything.
CDlgSgStrangOptionsSewerage::CDlgSgStrangOptionsSewerage(SG::tStrangData* data, CWnd* parent)
    : CDialogExt(IDD, parent, GeneratorRes::ResourceModule()), m_pData(data),
      m_serviceOpening(data ? data->AW.ServiceOpening : 0)
{
}

BOOL CDlgSgStrangOptionsSewerage::OnInitDialog()
{
    KeepDialogPosition(*this, "DlgStrangOptions_WndPos");
    return CDialogExt::OnInitDialog();
}

void CDlgSgStrangOptionsSewerage::DoDataExchange(CDataExchange* pDX)
{
    CDialogExt::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_SERVICE_OPENING, m_serviceOpening);
}

void CDlgSgStrangOptionsSewerage::OnOK()
{
    // A failed exchange keeps the dialog open and the strang data as it was.
    if (!UpdateData(TRUE)) return;
    if (m_pData) m_pData->AW.ServiceOpening = m_serviceOpening;
    EndDialog(IDOK);
}
