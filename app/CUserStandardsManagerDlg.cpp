/*
 * Lists the user's standards files and copies a shipped file back over the chosen one. fill loads
 * m_files and the list box in the same order, so a list row is also the index into m_files, and
 * OnSelChange and OnRestore both depend on that. A successful restore ends in another fill, which
 * reads the folders again and brings the button up to date.
 */
#include "app/CUserStandardsManagerDlg.h"

#include "app/ShellTranslation.h"
#include "app/UserStandards.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/mfc/win/CListBox.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/MessageMap.h"

namespace {
CDialogTemplate managerTemplate()
{
    CDialogTemplate t("Benutzeranpassungen verwalten", CRect(0, 0, 260, 180));
    // The styles must not gain LBS_SORT: a sorted list box would order its rows differently from
    // m_files, and a restore would then hit the wrong file.
    t.Add(CtlKind::ListBox, CUserStandardsManagerDlg::IDC_FILES, CRect(7, 7, 253, 138), CString(),
          WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY)
        .Add(CtlKind::Static, CUserStandardsManagerDlg::IDC_NOTE, CRect(7, 142, 253, 154), CString())
        .Add(CtlKind::PushButton, CUserStandardsManagerDlg::IDC_RESTORE, CRect(7, 159, 87, 173), "Wiederherstellen")
        .Add(CtlKind::DefPushButton, IDCANCEL, CRect(193, 159, 253, 173), "Schließen");
    return t;
}
} // namespace

BEGIN_MESSAGE_MAP(CUserStandardsManagerDlg, CDialogExt)
    ON_LBN_SELCHANGE(CUserStandardsManagerDlg::IDC_FILES, OnSelChange)
    ON_BN_CLICKED(CUserStandardsManagerDlg::IDC_RESTORE, OnRestore)
END_MESSAGE_MAP()

CUserStandardsManagerDlg::CUserStandardsManagerDlg(const CString& userFolder, const CString& shippedFolder,
                                                   bool onlyChanged, CWnd* pParent)
    : CDialogExt(managerTemplate(), pParent), m_user(userFolder), m_shipped(shippedFolder), m_onlyChanged(onlyChanged)
{
    SetRegistryPath(CRegUtil::getAppRegPath(), CString(PositionValue));
}

BOOL CUserStandardsManagerDlg::OnInitDialog()
{
    CDialogExt::OnInitDialog();
    DialogEx::OnInitDialog(this, 0, ShellTranslation());
    RestorePosition(FALSE);
    fill();
    return TRUE;
}

void CUserStandardsManagerDlg::fill()
{
    m_files = m_onlyChanged ? UserStandards::ListChanged(m_user, m_shipped) : UserStandards::List(m_user);
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_FILES));
    if (!list) return;
    list->ResetContent();
    for (const QString& file : m_files) list->AddString(CString(file).GetString());
    const char* note = !m_files.isEmpty()    ? ""
                       : m_onlyChanged        ? "Keine Benutzeranpassung weicht von den mitgelieferten Dateien ab."
                                              : "Es sind keine Benutzeranpassungen vorhanden.";
    SetDlgItemText(IDC_NOTE, ShellTranslate(CString(note)).GetString());
    // Refilling from code sends no selection notification, so the handler is called directly. With
    // the rows new and none selected, it disables the restore button.
    OnSelChange();
}

void CUserStandardsManagerDlg::OnSelChange()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_FILES));
    const int at = list ? list->GetCurSel() : -1;
    // The range is tested before m_files is indexed, since no selection gives -1. A file that
    // exists only in the user folder has nothing to be restored from and leaves the button
    // disabled.
    const bool restorable = at >= 0 && at < m_files.size() && UserStandards::HasShipped(m_shipped, m_files[at]);
    if (CWnd* button = GetDlgItem(IDC_RESTORE)) button->EnableWindow(restorable ? TRUE : FALSE);
}

void CUserStandardsManagerDlg::OnRestore()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_FILES));
    const int at = list ? list->GetCurSel() : -1;
    if (at < 0 || at >= m_files.size()) return;
    const CString file(m_files[at]);
    const CString question =
        CString::Formatted(ShellTranslate(CString("Soll %s durch die mitgelieferte Datei ersetzt werden?")), file);
    // MB_DEFBUTTON2 makes No the default, so pressing Enter at once does not replace the user's
    // file.
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    CString error;
    if (!UserStandards::RestoreShipped(m_shipped, m_user, m_files[at], error)) {
        AfxMessageBox(error, MB_ICONERROR);
        return;
    }
    // Set only after a successful restore and not reset, so Restored() stays true even if a later
    // attempt fails.
    m_restored = true;
    fill();
}
