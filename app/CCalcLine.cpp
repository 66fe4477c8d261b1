/*
 * Lends an edit field a one-line calculator: opening the dialog copies the field's text into the
 * line, and OK parses that line and writes the result back. The target is kept as a window handle
 * and looked up again at each use, so SetTarget has to run before the dialog opens.
 */
#include "app/CCalcLine.h"

#include "platform/mfc/win/CFrameWnd.h"
#include "platform/mfc/win/CWinThread.h"
#include "platform/mfc/win/DialogTemplate.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/WinMessages.h"
#include "platform/projectcore/CValString.h"

namespace {
// Registered with each dialog: the program's resources may have been
// replaced since (a new application object).
void registerTemplate()
{
    CDialogTemplate t("TKH-MiniCalc", CRect(0, 0, 200, 22));
    t.Add(CtlKind::Static, -1, CRect(4, 6, 34, 14), "Rechner")
        .Add(CtlKind::Edit, CCalcLine::IDC_LINE, CRect(36, 4, 150, 16), CString(), ES_AUTOHSCROLL)
        .Add(CtlKind::DefPushButton, IDOK, CRect(154, 3, 196, 17), "OK");
    AfxRegisterDialogTemplate(AfxGetInstanceHandle(), CCalcLine::IDD, t);
}
} // namespace

CCalcLine::CCalcLine(CWnd* pParent) : CDialog(IDD, pParent) { registerTemplate(); }

void CCalcLine::SetTarget(CWnd* target) { m_hTarget = target ? target->m_hWnd : nullptr; }

bool CCalcLine::Evaluate(const CString& line, CString& value)
{
    const CValString parsed(line);
    if (parsed.HasError()) return false;
    // Rounded to two decimals, so 3.14159 is handed on as 3.14. On an error value keeps what the
    // caller had in it.
    value = CString::Formatted("%.2f", parsed.GetValue());
    return true;
}

BOOL CCalcLine::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(u"TKH-MiniCalc");
    if (CWnd* target = CWnd::FromHandle(m_hTarget)) {
        CString text;
        target->GetWindowText(text);
        SetDlgItemText(IDC_LINE, text.GetString());
    }
    // At the bottom left of the main frame's status bar.
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        if (CWnd* bar = frame->GetDlgItem(AFX_IDW_STATUS_BAR)) {
            CRect barRect, own;
            bar->GetWindowRect(&barRect);
            GetWindowRect(&own);
            // With a bar bottom of 800 and a dialog height of 30 the top becomes 772, so the lower
            // edge lies 2 pixels below the bar's.
            MoveWindow(barRect.left, barRect.bottom + 2 - own.Height(), own.Width() - 2, own.Height());
        }
    return TRUE;
}

void CCalcLine::OnOK()
{
    CString line, value;
    GetDlgItemText(IDC_LINE, line);
    if (!Evaluate(line, value)) {
        MessageBeep(MB_ICONHAND);
        return; // the dialog stays
    }
    // The field may have gone while the dialog was open; the result is then dropped and the dialog
    // still closes.
    if (CWnd* target = CWnd::FromHandle(m_hTarget); target && IsWindow(m_hTarget)) {
        target->SetWindowText(value.GetString());
        // After the text, because in Win32 setting an edit field's text clears its modify flag.
        target->SendMessage(EM_SETMODIFY, TRUE);
    }
    EndDialog(IDOK);
}
