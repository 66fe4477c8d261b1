/*
 * Scans the templates folder and settles on one project template, with or without showing the
 * dialog. DoModal does the scan and lets TemplateChooser decide; if the user is to be asked,
 * OnInitDialog fills the list from the same m_items. m_strSelected carries the result in both
 * cases, and list rows correspond to indexes in m_items.
 */
#include "app/CVorlagenDlg.h"

#include "app/ShellTranslation.h"

#include "platform/basekit/CLocalizer.h"
#include "platform/mfc/win/CListBox.h"
#include "platform/mfc/win/MessageMap.h"
#include "platform/projectcore/KivPaths.h"

namespace {
// One flag for the whole process, shared by all instances of the dialog.
bool g_firstUse = true;

CDialogTemplate templateOfDialog()
{
    CDialogTemplate t("Vorlage wählen", CRect(0, 0, 220, 160));
    t.Add(CtlKind::ListBox, CVorlagenDlg::IDC_TEMPLATE_LIST, CRect(7, 7, 213, 132), CString(),
          WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY);
    t.Add(CtlKind::DefPushButton, IDOK, CRect(163, 139, 213, 153), "OK");
    return t;
}
} // namespace

BEGIN_MESSAGE_MAP(CVorlagenDlg, CDialogExt)
    ON_LBN_SELCHANGE(CVorlagenDlg::IDC_TEMPLATE_LIST, OnSelChange)
    ON_LBN_DBLCLK(CVorlagenDlg::IDC_TEMPLATE_LIST, OnDblClk)
END_MESSAGE_MAP()

CVorlagenDlg::CVorlagenDlg(CWnd* pParent) : CDialogExt(templateOfDialog(), pParent)
{
    m_strTemplatesFolder = TemplatesFolder();
    m_strDefaultTemplate = CLocalizer::GetLocalizedFileEx(m_strTemplatesFolder + "Standard.pro", kivAppVersionName());
}

CString CVorlagenDlg::TemplatesFolder()
{
    return CLocalizer::GetLocalizedFile(kivGetRootPath() + "User-Standards/Templates/");
}

void CVorlagenDlg::ResetFirstUse() { g_firstUse = true; }

INT_PTR CVorlagenDlg::DoModal()
{
    m_items = TemplateChooser::Scan(m_strTemplatesFolder, ".pro");
    const int defaultItem = TemplateChooser::FindByPath(m_items, m_strDefaultTemplate);
    const TemplateChooser::Decision d = TemplateChooser::Decide(m_items, defaultItem, g_firstUse);
    // Set before the decision to ask, because the early return below already needs the path. A
    // negative index gives an empty path together with IDOK, so a caller has to check
    // m_strSelected as well as the return value.
    m_strSelected = d.selected >= 0 ? m_items[static_cast<size_t>(d.selected)].path : CString();
    if (!d.ask) return IDOK;
    m_initial = d.selected;
    return CDialogExt::DoModal();
}

BOOL CVorlagenDlg::OnInitDialog()
{
    CDialogExt::OnInitDialog();
    DialogEx::OnInitDialog(this, HelpId, ShellTranslation());
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_TEMPLATE_LIST))) {
        for (const auto& item : m_items) list->AddString(item.text.GetString());
        // An m_initial of -1 leaves the list without a selection.
        list->SetCurSel(m_initial);
    }
    m_strSelected = m_initial >= 0 ? m_items[static_cast<size_t>(m_initial)].path : CString();
    return TRUE;
}

void CVorlagenDlg::OnSelChange()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_TEMPLATE_LIST));
    const int sel = list ? list->GetCurSel() : -1;
    // Without a valid row the previous choice is kept.
    if (sel >= 0 && sel < static_cast<int>(m_items.size())) m_strSelected = m_items[static_cast<size_t>(sel)].path;
}

void CVorlagenDlg::OnDblClk()
{
    // Takes the path of the current row before closing, so the result does not depend on an
    // earlier selection notification.
    OnSelChange();
    EndDialog(IDOK);
}
