/*
 * Asks for a number in a dialog whose layout is built in code, so no resource template is needed.
 * The constructor stores the texts and the start value, OnInitDialog fills the labels, and the
 * data exchange moves m_dValue to and from the field.
 */
#include "platform/basekit/win/CDlgInput.h"

#include "platform/basekit/win/DataExchangeEx.h"
#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/DialogTemplate.h"

namespace {

CDialogTemplate inputLayout(const CString& caption)
{
    CDialogTemplate t(caption, CRect(0, 0, 200, 62));
    t.Add(CtlKind::Static, CDlgInput::IDC_PROMPT, CRect(7, 7, 193, 17));
    t.Add(CtlKind::Edit, CDlgInput::IDC_VALUE, CRect(7, 19, 150, 33), CString(), ES_AUTOHSCROLL | WS_TABSTOP);
    t.Add(CtlKind::Static, CDlgInput::IDC_UNIT, CRect(155, 22, 193, 32));
    t.Add(CtlKind::DefPushButton, IDOK, CRect(88, 41, 138, 55), CString("OK"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDCANCEL, CRect(143, 41, 193, 55), CString("Abbrechen"), WS_TABSTOP);
    return t;
}

} // namespace

CDlgInput::CDlgInput(const CString& prompt, const CString& caption, const CString& unit, double value, CWnd* parent)
    : CDialogExt(inputLayout(caption), parent), m_dValue(value), m_prompt(prompt), m_unit(unit)
{
}

BOOL CDlgInput::OnInitDialog()
{
    CDialogExt::OnInitDialog();
    SetDlgItemText(IDC_PROMPT, m_prompt);
    SetDlgItemText(IDC_UNIT, m_unit);
    if (CWnd* edit = GetDlgItem(IDC_VALUE)) {
        edit->SetFocus();
        // Selects the whole value so that typing replaces it. The cast relies on inputLayout
        // creating this control as an edit field.
        static_cast<CEdit*>(edit)->SetSel(0, -1);
    }
    return FALSE; // the focus is set
}

void CDlgInput::DoDataExchange(CDataExchange* pDX)
{
    CDialogExt::DoDataExchange(pDX);
    // One line serves both directions; pDX decides whether the field is filled or read.
    DDX_TextEx(pDX, IDC_VALUE, m_dValue);
}
