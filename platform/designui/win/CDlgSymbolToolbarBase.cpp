/*
 * Fills the combo box with the pages of the symbol files and turns the chosen page into a grid of
 * buttons. A choice by the user, or a call of SelectPage, ends in OnPageChanged, which finds the
 * file that holds the page and has the buttons built. Combo items and buttons carry plain pointers
 * to nodes in the files' trees, so these trees must outlive what is shown. Buttons are made on
 * demand, kept for later pages and only hidden when unused. Each layout starts with
 * BeginButtonLayout, after which every CalcButtonRect call uses up one cell.
 */
#include "platform/designui/win/CDlgSymbolToolbarBase.h"

#include "platform/basekit/CFilePath.h"
#include "platform/basekit/PathFunctions.h"
#include "platform/designui/NodeFilters.h"

IMPLEMENT_DYNAMIC(CDlgSymbolToolbarBase, CModelessDialog)

CDlgSymbolToolbarBase::CDlgSymbolToolbarBase(UINT nIDTemplate, CWnd* pParent, UINT comboId, HINSTANCE hResourceModule)
    : CModelessDialog(nIDTemplate, pParent, hResourceModule), m_nComboId(comboId)
{
}

CDlgSymbolToolbarBase::CDlgSymbolToolbarBase(const CDialogTemplate& dialogTemplate, CWnd* pParent, UINT comboId)
    : CModelessDialog(dialogTemplate, pParent), m_nComboId(comboId)
{
}

CDlgSymbolToolbarBase::~CDlgSymbolToolbarBase()
{
    // The window goes first, while the objects of its child buttons still exist. The files in
    // m_files are not deleted, as they belong to the manager.
    if (m_hWnd) DestroyWindow();
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i) delete m_buttons[i];
}

BOOL CDlgSymbolToolbarBase::OnInitDialog()
{
    CModelessDialog::OnInitDialog();
    // Until this has run the combo box has no window, and the page methods answer -1, FALSE or
    // null.
    m_cbPages.SubclassDlgItem(m_nComboId, this);
    return TRUE;
}

BOOL CDlgSymbolToolbarBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == m_nComboId && HIWORD(wParam) == CBN_SELCHANGE) {
        OnPageChanged();
        return TRUE;
    }
    return CModelessDialog::OnCommand(wParam, lParam);
}

int CDlgSymbolToolbarBase::FindPageIndex(const CString& keyOrName) const
{
    if (!m_cbPages.GetSafeHwnd() || keyOrName.IsEmpty()) return -1;
    const int count = m_cbPages.GetCount();
    // The leaf name is the outer loop so that a Key on the last page still wins over a DisplayName
    // on the first.
    for (const char* leaf : {"Key", "DisplayName"})
        for (int i = 0; i < count; ++i)
            if (const auto* page = static_cast<const CNode*>(m_cbPages.GetItemDataPtr(i)))
                if (page->FindLeaf(CString(leaf)) && page->GetStrValue(CString(leaf)).CompareNoCase(keyOrName) == 0)
                    return i;
    return -1;
}

BOOL CDlgSymbolToolbarBase::SelectPage(int index)
{
    if (!m_cbPages.GetSafeHwnd() || index < 0 || index >= m_cbPages.GetCount()) return FALSE;
    m_cbPages.SetCurSel(index);
    // SetCurSel sends no CBN_SELCHANGE, so OnCommand does not see this change and the page change
    // must be started here.
    OnPageChanged();
    return TRUE;
}

CNode* CDlgSymbolToolbarBase::GetSelectedPage() const
{
    if (!m_cbPages.GetSafeHwnd()) return nullptr;
    const int sel = m_cbPages.GetCurSel();
    return sel < 0 ? nullptr : static_cast<CNode*>(m_cbPages.GetItemDataPtr(sel));
}

CSymbolFile* CDlgSymbolToolbarBase::GetShownFile() const
{
    return m_nShownFile >= 0 && m_nShownFile < m_files.GetSize() ? m_files[m_nShownFile] : nullptr;
}

CSymbolButton* CDlgSymbolToolbarBase::GetButton(int index) const
{
    return index >= 0 && index < m_buttons.GetSize() ? m_buttons[index] : nullptr;
}

void CDlgSymbolToolbarBase::OnPageChanged()
{
    // Reset first: if no file contains the page, GetShownFile answers null and BuildPageButtons
    // hides the buttons.
    m_nShownFile = -1;
    const CNode* page = GetSelectedPage();
    for (INT_PTR i = 0; page && i < m_files.GetSize(); ++i)
        if (m_files[i]->Contains(page)) {
            m_nShownFile = static_cast<int>(i);
            break;
        }
    BuildPageButtons();
}

void CDlgSymbolToolbarBase::BeginButtonLayout(int cx, int cy)
{
    m_sizeButton = CSize(cx, cy);
    m_layoutGrid.clear();
    CRect client;
    GetClientRect(&client);
    m_nAvailHeight = client.Height();
    m_nTop = m_nComboMargin;
    if (m_cbPages.GetSafeHwnd()) {
        CRect combo;
        m_cbPages.GetWindowRect(&combo);
        // GetWindowRect answers screen coordinates, while the grid is laid out in client
        // coordinates.
        ScreenToClient(&combo);
        m_nTop = combo.bottom + m_nComboMargin;
    }
}

CRect CDlgSymbolToolbarBase::CalcButtonRect(const CNode* /*symbol*/)
{
    CRect client;
    GetClientRect(&client);
    const int cx = std::max(1, static_cast<int>(m_sizeButton.cx));
    const int cy = std::max(1, static_cast<int>(m_sizeButton.cy));
    // A client width of 200 with margin 4 and 36 pixel buttons gives 192 / 36 = 5 columns. The
    // seventh call (n = 6) then gets column 1 of row 1, at x = 40 and y = m_nTop + 40. The lower
    // limit of 1 keeps a very narrow dialog at one column and avoids a division by zero.
    const int columns = std::max(1, (client.Width() - 2 * m_nComboMargin) / cx);
    const int n = static_cast<int>(m_layoutGrid.size());
    const int x = m_nComboMargin + (n % columns) * cx;
    const int y = m_nTop + (n / columns) * cy;
    m_layoutGrid.emplace_back(x, y, x + cx, y + cy);
    return m_layoutGrid.back();
}

void CDlgSymbolToolbarBase::HideButtons(int from)
{
    for (INT_PTR i = from; i < m_buttons.GetSize(); ++i)
        if (m_buttons[i]->GetSafeHwnd()) m_buttons[i]->ShowWindow(SW_HIDE);
}

CSymbolButton* CDlgSymbolToolbarBase::ButtonAt(int index)
{
    // `index` may be at most the number of buttons, since a new one is appended and its id is
    // derived from the index. BuildPageButtons keeps to this by counting up from 0.
    if (index < m_buttons.GetSize()) return m_buttons[index];
    auto* button = new CSymbolButton;
    if (!button->Create(u"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, m_sizeButton.cx, m_sizeButton.cy), this,
                        FirstButtonId + index)) {
        delete button;
        return nullptr;
    }
    button->SetSquareCorners(TRUE);
    m_buttons.Add(button);
    // Registers the tool with an empty text; BuildPageButtons sets the text for each symbol shown.
    AddTooltip(FirstButtonId + index, CString());
    return button;
}

CString CDlgSymbolToolbarBase::SlidePathOf(const CSymbolFile& file, const CNode& symbol)
{
    CString name;
    const CLeaf* leaf = symbol.FindLeaf(CString("SlideName"));
    // A "SlideName" that is there but empty also falls back on "BlockName".
    if (!leaf || !leaf->GetFirstValue(name) || name.IsEmpty()) {
        leaf = symbol.FindLeaf(CString("BlockName"));
        if (!leaf || !leaf->GetFirstValue(name)) return CString();
    }
    // Symbol files come from outside: a name that would leave the folder gives no picture.
    if (!IsPlainFileName(name)) return CString();
    CFilePath path(CFilePath(file.GetPath()).GetDirPath() + "Slides/" + name);
    // "H_701" becomes "Slides/H_701.sld" beside the symbol file, while "H_701.bmp" keeps its
    // extension and is later shown as a bitmap.
    if (path.GetFileExt().IsEmpty()) path.SetPath(path.GetPath() + ".sld");
    return path.GetPath();
}

void CDlgSymbolToolbarBase::LoadPages()
{
    m_nShownFile = -1;
    if (!m_cbPages.GetSafeHwnd()) return;
    m_cbPages.ResetContent();
    for (INT_PTR i = 0; i < m_files.GetSize(); ++i) {
        const CNode* pages = m_files[i]->GetPages();
        if (!pages) continue;
        for (CNode* page = pages->FindChild(CString("Page")); page; page = pages->FindChild(CString("Page"), page)) {
            if (!NodeFilters::CheckPageFilters(page)) continue;
            const int item = m_cbPages.AddString(page->GetStrValue(CString("DisplayName")).GetString());
            // The index comes from AddString because a sorted combo box may insert the text
            // anywhere, not just at the end.
            m_cbPages.SetItemDataPtr(item, page);
        }
    }
    // With no page to select, no page change runs, so the buttons of the previous page have to be
    // hidden here.
    if (m_cbPages.GetCount() == 0) {
        HideButtons();
        return;
    }
    SelectPage(0);
}

void CDlgSymbolToolbarBase::BuildPageButtons()
{
    const CSymbolFile* file = GetShownFile();
    const CNode* page = GetSelectedPage();
    if (!file || !page) {
        HideButtons();
        return;
    }
    // Must come before ButtonAt, which creates buttons in the current size, and it undoes the
    // shrinking of an earlier page.
    BeginButtonLayout(36, 40);
    int used = 0;
    int bottom = 0;
    std::vector<CSymbolButton*> shown;
    for (CNode* symbol = page->FindChild(CString("Symbol")); symbol; symbol = page->FindChild(CString("Symbol"), symbol)) {
        if (!NodeFilters::CheckSymbolFilters(symbol)) continue;
        CSymbolButton* button = ButtonAt(used);
        if (!button) break;
        ++used;
        button->SetWindowLongPtr(GWLP_USERDATA, reinterpret_cast<LONG_PTR>(symbol));
        // Such a symbol takes a button but no grid cell: of three symbols with the second hidden,
        // buttons 0 and 2 stand in cells 0 and 1.
        if (symbol->FindLeaf(CString("HideButton"))) {
            button->ShowWindow(SW_HIDE);
            continue;
        }
        ShowSymbolPicture(*button, SlidePathOf(*file, *symbol));
        SetTooltip(button->GetDlgCtrlID(), symbol->GetStrValue(CString("DisplayName")));
        const CRect r = CalcButtonRect(symbol);
        button->MoveWindow(&r);
        button->ShowWindow(SW_SHOW);
        button->Invalidate();
        bottom = std::max(bottom, static_cast<int>(r.bottom));
        shown.push_back(button);
    }
    ShrinkButtonsToFit(bottom, shown);
    // Hides what an earlier page with more symbols has left over.
    HideButtons(used);
}

void CDlgSymbolToolbarBase::ShowSymbolPicture(CSymbolButton& button, const CString& path)
{
    // The other kind is cleared before the new one is set, so a reused button never keeps the
    // picture of its last symbol. An empty path clears both.
    if (CFilePath(path).IsFileExt(CString("bmp"))) {
        button.SetSlideFile(CString());
        button.SetBitmapFile(path);
    } else {
        button.SetBitmapFile(CString());
        button.SetSlideFile(path);
    }
}

void CDlgSymbolToolbarBase::ShrinkButtonsToFit(int bottom, const std::vector<CSymbolButton*>& shown)
{
    if (bottom <= m_nAvailHeight || bottom <= m_nTop) return;
    // With the top at 30, a height of 230 and a lowest edge at 430, the factor is 200 / 400, and
    // 36 x 40 becomes 18 x 20. Narrower buttons may also give more columns, so the grid can end
    // well above the edge.
    const int cx = (m_nAvailHeight - m_nTop) * static_cast<int>(m_sizeButton.cx) / (bottom - m_nTop);
    const int cy = (m_nAvailHeight - m_nTop) * static_cast<int>(m_sizeButton.cy) / (bottom - m_nTop);
    // Buttons that would get too small keep their full size, and the grid runs past the lower
    // edge.
    if (cx <= MinButtonSize || cy <= MinButtonSize) return;
    m_sizeButton = CSize(cx, cy);
    // The cells are handed out again from the first one; m_nTop still holds from
    // BeginButtonLayout.
    m_layoutGrid.clear();
    for (CSymbolButton* button : shown) {
        const CRect r = CalcButtonRect(reinterpret_cast<const CNode*>(button->GetWindowLongPtr(GWLP_USERDATA)));
        button->MoveWindow(&r);
    }
}
