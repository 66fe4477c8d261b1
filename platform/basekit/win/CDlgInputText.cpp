/*
 * Asks for a line of text in a dialog laid out in code. The constructor keeps prompt and proposal,
 * the labels are set once the window exists, and the data exchange carries m_strText to the field
 * and back.
 */
#include "platform/basekit/win/CDlgInputText.h"

#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/DialogTemplate.h"

namespace {

CDialogTemplate inputTextLayout(const CString& caption)
{
    CDialogTemplate t(caption, CRect(0, 0, 220, 62));
    t.Add(CtlKind::Static, CDlgInputText::IDC_PROMPT, CRect(7, 7, 213, 17));
    t.Add(CtlKind::Edit, CDlgInputText::IDC_TEXT, CRect(7, 19, 213, 33), CString(), ES_AUTOHSCROLL | WS_TABSTOP);
    t.Add(CtlKind::DefPushButton, IDOK, CRect(108, 41, 158, 55), CString("OK"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDCANCEL, CRect(163, 41, 213, 55), CString("Abbrechen"), WS_TABSTOP);
    return t;
}

} // namespace

CDlgInputText::CDlgInputText(const CString& caption, const CString& prompt, const CString& text, CWnd* parent)
    : CDialogExt(inputTextLayout(caption), parent), m_strText(text), m_prompt(prompt)
{
}

BOOL CDlgInputText::OnInitDialog()
{
    // The base call comes first because it fills the field from m_strText; the selection below
    // then covers that text.
    CDialogExt::OnInitDialog();
    SetDlgItemText(IDC_PROMPT, m_prompt);
    if (CWnd* edit = GetDlgItem(IDC_TEXT)) {
        edit->SetFocus();
        // From 0 to -1 means everything, so the first key typed replaces the proposal.
        static_cast<CEdit*>(edit)->SetSel(0, -1);
    }
    return FALSE; // the focus is set
}

void CDlgInputText::DoDataExchange(CDataExchange* pDX)
{
    CDialogExt::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEXT, m_strText);
}
