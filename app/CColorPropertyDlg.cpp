/*
 * Edits the style's colours in place: the visual manager fills the grid, and a changed property
 * hands over the address of a COLORREF as its data, through which the new colour is written before
 * the manager is told and the main window repaints. Because changes take effect at once, OK has no
 * colours to apply and only stores which groups are open.
 */
#include "app/CColorPropertyDlg.h"

#include "app/ShellTranslation.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/mfc/win/CWinThread.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/MessageMap.h"
#include "platform/projectcore/win/CtvkVisualManager.h"

namespace {
CDialogTemplate colorTemplate()
{
    CDialogTemplate t("Farbeinstellungen", CRect(0, 0, 260, 230));
    t.Add(CtlKind::Static, CColorPropertyDlg::IDC_GRID_PLACE, CRect(7, 7, 253, 200))
        .Add(CtlKind::PushButton, CColorPropertyDlg::IDC_SAVE, CRect(7, 209, 57, 223), "Speichern")
        .Add(CtlKind::DefPushButton, IDOK, CRect(149, 209, 199, 223), "OK")
        .Add(CtlKind::PushButton, IDCANCEL, CRect(203, 209, 253, 223), "Abbrechen");
    return t;
}
} // namespace

BEGIN_MESSAGE_MAP(CColorPropertyDlg, CDialogExt)
    ON_BN_CLICKED(CColorPropertyDlg::IDC_SAVE, OnSave)
    ON_MESSAGE(AFX_WM_PROPERTY_CHANGED, OnPropertyChanged)
END_MESSAGE_MAP()

CColorPropertyDlg::CColorPropertyDlg(CWnd* pParent) : CDialogExt(colorTemplate(), pParent) {}

CString CColorPropertyDlg::ExpandValueName(const CString& group)
{
    return CString::Formatted("CColorPropertyDlg-%s-Expand", group);
}

BOOL CColorPropertyDlg::OnInitDialog()
{
    CDialogExt::OnInitDialog();
    DialogEx::OnInitDialog(this, HelpId, ShellTranslation());
    CRect place;
    if (CWnd* p = GetDlgItem(IDC_GRID_PLACE)) {
        p->GetWindowRect(&place);
        // GetWindowRect answers in screen coordinates, but the grid is created as a child and
        // needs client coordinates of the dialog.
        ScreenToClient(&place);
        p->ShowWindow(SW_HIDE);
    }
    m_grid.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, place, this, IDC_GRID);
    m_grid.EnableDescriptionArea();
    m_grid.SetVSDotNetLook();
    m_grid.MarkModifiedProperties();
    CtvkVisualManager::GetInstance().buildColorPropertyGridCtrl(m_grid);
    // Only after the manager has filled the grid are there groups to expand. A group without a
    // stored value opens, since the default is 1.
    for (int i = 0; i < m_grid.GetPropertyCount(); ++i) {
        CMFCPropertyGridProperty* group = m_grid.GetProperty(i);
        group->Expand(CRegUtil::getInt(CRegUtil::getAppRegPath(), ExpandValueName(group->GetName()), 1) != 0);
    }
    return TRUE;
}

LRESULT CColorPropertyDlg::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    auto* prop = reinterpret_cast<CMFCPropertyGridColorProperty*>(lParam);
    auto* variable = prop ? reinterpret_cast<COLORREF*>(prop->GetData()) : nullptr;
    // A property without data stands for no variable; it is ignored and nothing repaints.
    if (!variable) return 0;
    *variable = prop->GetColor();
    CtvkVisualManager::GetInstance().someStyleColrChanged();
    // Every window shows the new colour at once.
    if (CWnd* main = AfxGetMainWnd()) main->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    return 1;
}

void CColorPropertyDlg::OnSave()
{
    CString error;
    if (!CtvkVisualManager::GetInstance().SaveAppStyleFile(error)) AfxMessageBox(error, MB_ICONERROR);
}

void CColorPropertyDlg::OnOK()
{
    // Uses the same value names as OnInitDialog; a group called Menu is stored under
    // CColorPropertyDlg-Menu-Expand. Cancel skips this, so the states stored before remain.
    for (int i = 0; i < m_grid.GetPropertyCount(); ++i) {
        CMFCPropertyGridProperty* group = m_grid.GetProperty(i);
        CRegUtil::writeInt(CRegUtil::getAppRegPath(), ExpandValueName(group->GetName()), group->IsExpanded() ? 1 : 0);
    }
    CDialogExt::OnOK();
}

void CColorPropertyDlg::OnCancel()
{
    CtvkVisualManager::GetInstance().ResetAppStyleFilePath();
    CDialogExt::OnCancel();
}
