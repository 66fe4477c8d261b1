/*
 * Lets the user edit one multi-line text in a resizable dialog built from a template in code. The
 * constructor copies the caller's string into m_text, DoDataExchange moves it between m_text and
 * the edit control, and only OnOK writes it back, so cancelling leaves the caller's string as it
 * was.
 */
#include "scheme/editor/CDlgSgWaterHeater.h"

#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/DataExchange.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/SgDialogSupport.h"

CDialogTemplate CDlgSgWaterHeater::Layout()
{
    CDialogTemplate t(CString("Wassererwärmer"), CRect(0, 0, 200, 110),
                      WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_SETFONT);
    t.Add(CtlKind::Static, -1, CRect(7, 7, 193, 17), CString("Beschriftung"));
    t.Add(CtlKind::Edit, IDC_TEXT, CRect(7, 19, 193, 82), CString(),
          ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP);
    t.Add(CtlKind::DefPushButton, IDOK, CRect(88, 89, 138, 103), CString("OK"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDCANCEL, CRect(143, 89, 193, 103), CString("Abbrechen"), WS_TABSTOP);
    return t;
}

CDlgSgWaterHeater::CDlgSgWaterHeater(CString* text, CWnd* parent)
    : CDialogExt(IDD, parent, GeneratorRes::ResourceModule()), m_pText(text), m_text(text ? *text : CString())
{
    EnableResizing();
    SetAligning(IDC_TEXT, 16);
    SetAligning(IDOK, 10);
}

BOOL CDlgSgWaterHeater::OnInitDialog()
{
    KeepDialogPosition(*this, "DlgSgWaterHeater_WndPos");
    CDialogExt::OnInitDialog();
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_TEXT))) {
        edit->SetFocus();
        const int end = m_text.GetLength();
        // An empty selection at the text length puts the caret behind the last character; it marks
        // nothing, so the first key typed replaces nothing.
        edit->SetSel(end, end);
    }
    return FALSE; // the focus is set
}

void CDlgSgWaterHeater::DoDataExchange(CDataExchange* pDX)
{
    CDialogExt::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEXT, m_text);
}

void CDlgSgWaterHeater::OnOK()
{
    // A failed exchange keeps the dialog open and the caller's string untouched.
    if (!UpdateData(TRUE)) return;
    if (m_pText) *m_pText = m_text;
    EndDialog(IDOK);
}
