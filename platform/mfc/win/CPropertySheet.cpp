/*
 * Runs a set of dialog pages inside one outer dialog whose template is built in memory. DoModal
 * sizes that template from the largest page, and SheetDialog passes buttons, tab or list choices
 * and F1 back to the sheet. A page gets its window from showPage when it is first shown, so hiding
 * and applying skip pages without one. The sheet holds plain pointers to its pages and does not
 * delete them. m_dialog is set only while DoModal runs, and m_active goes back to -1 afterwards.
 */
#include "platform/mfc/win/CPropertySheet.h"

#include "platform/mfc/win/CListBox.h"
#include "platform/mfc/win/CTabCtrl.h"
#include "platform/mfc/win/Resources.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)
IMPLEMENT_DYNAMIC(CMFCPropertyPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CMFCPropertySheet, CPropertySheet)

// --- pages ----------------------------------------------------------------------------------------

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate), m_nIDCaption(nIDCaption) {}

CPropertyPage::CPropertyPage(const CDialogTemplate& t, const CString& caption) : CDialog(t), m_caption(caption) {}

BOOL CPropertyPage::OnApply()
{
    // An override that does not call this base leaves IsPageModified true after the apply.
    SetModified(FALSE);
    return TRUE;
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    m_bModified = bChanged;
    // Only a change is reported. Clearing the flag leaves the button alone, since other pages may
    // still hold changes; apply() disables it once all created pages have agreed.
    if (bChanged && m_pSheet) m_pSheet->PageChanged();
}

// The page's own text wins, then the string resource, then the template's caption; with none of
// them the caption is empty.
CString CPropertyPage::GetCaption() const
{
    if (!m_caption.IsEmpty()) return m_caption;
    CString text;
    if (m_nIDCaption && AfxLoadString(m_nIDCaption, text)) return text;
    const CDialogTemplate* t = FindTemplate();
    return t ? t->caption : CString();
}

// --- the sheet's dialog ---------------------------------------------------------------------------------

class CPropertySheet::SheetDialog : public CDialog {
public:
    SheetDialog(CPropertySheet* sheet, const CDialogTemplate& t, CWnd* parent) : CDialog(t, parent), m_sheet(sheet) {}
    CPropertySheet* m_sheet;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The tab control and the list share one id, so the cast decides which of the two loops
        // fills its entries.
        if (auto* tabs = dynamic_cast<CTabCtrl*>(GetDlgItem(IDC_PAGE_TABS)))
            for (int i = 0; i < m_sheet->GetPageCount(); ++i) tabs->InsertItem(i, m_sheet->GetPage(i)->GetCaption().GetString());
        if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_PAGE_TABS)))
            for (int i = 0; i < m_sheet->GetPageCount(); ++i) list->AddString(m_sheet->GetPage(i)->GetCaption().GetString());
        if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) apply->EnableWindow(FALSE);
        m_sheet->OnInitSheet();
        // The wanted page is forced into range: with 3 pages, 7 becomes 2. The inner max keeps the
        // upper bound at 0 when OnInitSheet removed every page, as std::clamp needs low <= high;
        // showPage then finds no page and returns.
        m_sheet->showPage(std::clamp<int>(static_cast<int>(m_sheet->m_initialPage), 0, std::max(0, m_sheet->GetPageCount() - 1)));
        return TRUE;
    }
    void OnOK() override
    {
        // A page that refuses in OnKillActive or OnApply keeps the sheet open.
        if (m_sheet->apply()) EndDialog(IDOK);
    }
    void OnCancel() override
    {
        for (CPropertyPage* p : m_sheet->m_pages)
            if (p->m_hWnd) p->CPropertyPage::OnCancel();
        // Neither OnKillActive nor OnApply runs on this way out, and what an earlier apply took
        // over is not undone here.
        EndDialog(IDCANCEL);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // The high bit of GetKeyState means the key is down, so only F1 without Shift and Ctrl
        // asks for help; the other combinations go on to the base.
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1 && !(GetKeyState(VK_SHIFT) & 0x8000) &&
            !(GetKeyState(VK_CONTROL) & 0x8000)) {
            m_sheet->OnHelp();
            return TRUE;
        }
        return CDialog::PreTranslateMessage(pMsg);
    }
    BOOL OnCommand(WPARAM w, LPARAM l) override
    {
        if (LOWORD(w) == ID_APPLY_NOW && HIWORD(w) == BN_CLICKED) {
            m_sheet->apply();
            return TRUE;
        }
        if (LOWORD(w) == IDHELP && HIWORD(w) == BN_CLICKED) {
            m_sheet->OnHelp();
            return TRUE;
        }
        if (LOWORD(w) == IDC_PAGE_TABS && HIWORD(w) == LBN_SELCHANGE) {
            // With nothing selected the index is negative, GetPage finds no page and SetActivePage
            // changes nothing.
            if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_PAGE_TABS))) m_sheet->SetActivePage(list->GetCurSel());
            return TRUE;
        }
        return CDialog::OnCommand(w, l);
    }
    BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* r) override
    {
        auto* nm = reinterpret_cast<NMHDR*>(l);
        if (nm && nm->idFrom == IDC_PAGE_TABS && nm->code == TCN_SELCHANGE) {
            // The tab has already moved when this arrives; if the old page refuses, SetActivePage
            // moves it back through showPage.
            if (auto* tabs = dynamic_cast<CTabCtrl*>(GetDlgItem(IDC_PAGE_TABS))) m_sheet->SetActivePage(tabs->GetCurSel());
            return TRUE;
        }
        return CDialog::OnNotify(w, l, r);
    }
};

// --- the sheet -------------------------------------------------------------------------------------------

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_caption(pszCaption), m_pParent(pParentWnd), m_initialPage(iSelectPage)
{
}

CPropertySheet::~CPropertySheet() = default;

// The page stays the caller's and must outlive its time in the sheet. Tab and list entries are
// made in OnInitDialog, so pages belong here before DoModal.
void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage) return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount()) return;
    CPropertyPage* p = m_pages[static_cast<size_t>(nPage)];
    if (p->m_hWnd) p->DestroyWindow();
    // Cuts the way back, so that a later SetModified on the removed page no longer reaches this
    // sheet.
    p->m_pSheet = nullptr;
    m_pages.erase(m_pages.begin() + nPage);
    if (m_active >= GetPageCount()) m_active = GetPageCount() - 1;
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

CWnd* CPropertySheet::GetSheetWindow() const { return m_dialog; }

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(m_active);
}

void CPropertySheet::showPage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page || !m_dialog) return;
    if (!page->m_hWnd) {
        const CDialogTemplate* t = page->FindTemplate();
        if (!t) return;
        // Works on a copy, so the page's own template keeps its styles. The frame styles go and
        // WS_CHILD comes in, because the page has to sit inside the sheet's window.
        CDialogTemplate child = *t;
        child.style = (child.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) | WS_CHILD;
        if (!page->CreateIndirect(child, m_dialog)) return;
        page->MoveWindow(m_pageArea.left, m_pageArea.top, m_pageArea.Width(), m_pageArea.Height());
    }
    for (CPropertyPage* p : m_pages)
        if (p->m_hWnd && p != page) p->ShowWindow(SW_HIDE);
    // Set before OnSetActive, so that a page asking the sheet for the active page there gets
    // itself.
    m_active = index;
    page->OnSetActive();
    page->ShowWindow(SW_SHOW);
    // Keeps the selection in step when the page was chosen by code or the old page refused.
    // m_active already equals index, so a selection notice coming back would end at the equality
    // test in SetActivePage.
    if (auto* tabs = dynamic_cast<CTabCtrl*>(m_dialog->GetDlgItem(IDC_PAGE_TABS))) tabs->SetCurSel(index);
    if (auto* list = dynamic_cast<CListBox*>(m_dialog->GetDlgItem(IDC_PAGE_TABS))) list->SetCurSel(index);
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (!GetPage(nPage)) return FALSE;
    // Choosing the shown page again succeeds without OnKillActive, so its data is not taken.
    if (nPage == m_active) return TRUE;
    if (CPropertyPage* old = GetActivePage(); old && old->m_hWnd && !old->OnKillActive()) {
        // The page refused to let go: the choice goes back to it.
        showPage(m_active);
        return FALSE;
    }
    showPage(nPage);
    return TRUE;
}

// The shown page gives up its data first, then the created pages apply in the order they were
// added. The first refusal stops the run: if the second of three refuses, the first has applied,
// the third is not asked and "Übernehmen" keeps its state.
BOOL CPropertySheet::apply()
{
    if (CPropertyPage* active = GetActivePage(); active && active->m_hWnd && !active->OnKillActive()) return FALSE;
    for (CPropertyPage* p : m_pages)
        if (p->m_hWnd && !p->OnApply()) return FALSE;
    if (m_dialog)
        if (CWnd* apply = m_dialog->GetDlgItem(ID_APPLY_NOW)) apply->EnableWindow(FALSE);
    return TRUE;
}

void CPropertySheet::PageChanged()
{
    if (m_dialog)
        if (CWnd* apply = m_dialog->GetDlgItem(ID_APPLY_NOW)) apply->EnableWindow(TRUE);
}

INT_PTR CPropertySheet::DoModal()
{
    // -1 tells "nothing to show" apart from IDOK and IDCANCEL.
    if (m_pages.empty()) return -1;
    // The page area is as large as the largest page.
    CRect largest(0, 0, 100, 60);
    // Sizes are in dialog units and never fall below 100 by 60; a page without a template does not
    // count.
    for (CPropertyPage* p : m_pages)
        if (const CDialogTemplate* t = p->FindTemplate()) {
            largest.right = std::max<LONG>(largest.right, t->rect.Width());
            largest.bottom = std::max<LONG>(largest.bottom, t->rect.Height());
        }
    // Turns the list's pixel width into dialog units with a floor of 40: 100 gives 66, while 30
    // gives 20 and is raised to 40.
    const int nav = m_look == 1 ? std::max(40, m_listWidth * 4 / 6) : 0; // dialog units
    const int top = m_look == 1 ? 7 : 21;
    // Example in the list look with width 100 and a largest page of 200 by 150: nav is 66, so the
    // sheet is 14 + 66 + 200 + 4 = 284 wide and 7 + 150 + 28 = 185 high. The page area then starts
    // at 11 + 66 = 77 and ends at 277, 7 units from the right edge.
    CDialogTemplate t(m_caption, CRect(0, 0, 14 + nav + largest.Width() + (nav ? 4 : 0), top + largest.Height() + 28));
    if (m_look == 1) t.Add(CtlKind::ListBox, IDC_PAGE_TABS, CRect(7, 7, 7 + nav, top + largest.Height()));
    else t.Add(CtlKind::TabCtrl, IDC_PAGE_TABS, CRect(7, 5, t.rect.right - 7, 19));
    const int by = top + largest.Height() + 8;
    const int right = t.rect.right - 7;
    // The buttons are placed from the right edge, each 50 units wide with gaps of 4, so "Hilfe"
    // can be added on the left without moving the others.
    t.Add(CtlKind::DefPushButton, IDOK, CRect(right - 162, by, right - 112, by + 14), "OK")
        .Add(CtlKind::PushButton, IDCANCEL, CRect(right - 108, by, right - 58, by + 14), "Abbrechen")
        .Add(CtlKind::PushButton, ID_APPLY_NOW, CRect(right - 54, by, right, by + 14), "Ü&bernehmen");
    if (m_bHelpButton) t.Add(CtlKind::PushButton, IDHELP, CRect(right - 216, by, right - 166, by + 14), "Hilfe");
    const int left = m_look == 1 ? 11 + nav : 7;
    // Kept in pixels because showPage hands it straight to MoveWindow.
    m_pageArea = AfxDialogUnitsToPixels(CRect(left, top, left + largest.Width(), top + largest.Height()));
    SheetDialog dialog(this, t, m_pParent);
    // Has to be set before the inner DoModal, as OnInitDialog calls showPage, which does nothing
    // without it. The dialog is local to this function, so the pointer is cleared right after.
    m_dialog = &dialog;
    const INT_PTR result = dialog.DoModal();
    m_dialog = nullptr;
    m_active = -1;
    return result;
}

// DoModal reads both values while it builds the template, so a call during the run does not change
// the open sheet.
void CMFCPropertySheet::SetLook(PropSheetLook look, int nNavControlWidth)
{
    m_look = look;
    m_listWidth = nNavControlWidth;
}
