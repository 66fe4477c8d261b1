/*
 * Fills a palette with buttons for the symbols of a trade and handles the actions on them.
 * SetTrade leads to LoadPages, which gathers the symbol files and lists their pages in the combo
 * box; BuildPageButtons then lays out the chosen page followed by the user's own symbols. Buttons
 * form a pool that is reused from page to page, and each one's window user data leads back to its
 * symbol node. Menu actions find their symbol through that pointer, so a node may be deleted only
 * after the buttons have been rebuilt.
 */
#include "scheme/editor/CDlgSgSymbols.h"

#include "platform/basekit/Node.h"
#include "platform/basekit/win/CDynContextMenu.h"
#include "platform/designui/CSymbolFileManager.h"
#include "platform/designui/NodeFilters.h"
#include "platform/designui/win/CDlgSymbolProperties.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/MessageMap.h"
#include "scheme/editor/CSgSymbolButton.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/SymbolClipboard.h"
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/RadiatorRecord.h"
#include "scheme/model/SgRadiatorData.h"
#include "scheme/model/module/DataFolders.h"
#include "scheme/model/module/ModuleTexts.h"

#include <QString>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CDlgSgSymbols, CDlgSymbolToolbarBase)

BEGIN_MESSAGE_MAP(CDlgSgSymbols, CDlgSymbolToolbarBase)
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

// A user radiator shows its product and size instead of a picture.
CString radiatorText(const SG::tRadiatorData& radiator)
{
    namespace F = RadiatorRecord;
    // The casts match the %d placeholders and drop any fraction. Height 600, depth 100 and length
    // 1000 give "600/100/1000" on the second line.
    return CString::Formatted("%s %s %s\n%d/%d/%d", F::Get(radiator, F::Manufacturer), F::Get(radiator, F::Model),
                              F::Get(radiator, F::Type), static_cast<int>(radiator.Height),
                              static_cast<int>(radiator.Depth), static_cast<int>(radiator.Length));
}

bool startsWithNoCase(const CString& text, const CString& start)
{
    // Every text starts with an empty one, so an empty start is refused; otherwise an empty
    // generator key would make the first file the main file.
    return !start.IsEmpty() && text.ToQString().startsWith(start.ToQString(), Qt::CaseInsensitive);
}

} // namespace

CDlgSgSymbols::CDlgSgSymbols(CWnd* generator)
    : CDlgSymbolToolbarBase(GeneratorRes::IDD_SYMBOL_PALETTE, generator, GeneratorRes::IDC_PALETTE_PAGES,
                            GeneratorRes::ResourceModule()),
      m_generator(generator)
{
}

BOOL CDlgSgSymbols::OnInitDialog()
{
    CDlgSymbolToolbarBase::OnInitDialog();
    // The small font is for the radiator texts that showSymbol puts on buttons.
    m_font.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"MS Shell Dlg");
    return TRUE;
}

BOOL CDlgSgSymbols::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == GeneratorRes::IDC_PALETTE_PAGES && code == CBN_SELCHANGE) {
        // The page shows; the generator's palette-page message stays unsent,
        // as the page is the scheme's setting only where the scheme sets it.
        CDlgSymbolToolbarBase::OnCommand(wParam, lParam);
        return TRUE;
    }
    // Button ids run without gaps from FirstButtonId: with 5 buttons in the pool, the offsets 0 to
    // 4 are accepted. A plain click opens the same menu as a right click.
    if (id >= FirstButtonId && id < FirstButtonId + static_cast<UINT>(m_buttons.GetSize()) && code == BN_CLICKED) {
        ShowSymbolMenu(static_cast<int>(id));
        return TRUE;
    }
    return CDlgSymbolToolbarBase::OnCommand(wParam, lParam);
}

void CDlgSgSymbols::SetTrade(const CString& symbolPrefix, const CString& generatorKey)
{
    // The first call loads in any case; later ones only when the prefix differs by more than upper
    // and lower case. Both values are stored before LoadPages, which reads them.
    const bool changed = !m_loaded || symbolPrefix.CompareNoCase(m_symbolPrefix) != 0;
    m_symbolPrefix = symbolPrefix;
    m_generatorKey = generatorKey;
    if (changed) LoadPages();
}

void CDlgSgSymbols::LoadPages()
{
    // Forgets the files of the previous trade first, so that a trade without a user file or main
    // file does not keep the old ones.
    m_nShownFile = -1;
    m_userFile = nullptr;
    m_mainFile = nullptr;
    m_loaded = true;
    if (!m_cbPages.GetSafeHwnd()) return;
    m_cbPages.ResetContent();

    CSymbolFileManager* manager = CSymbolFileManager::GetInstance();
    manager->CollectFiles();
    manager->GetFilesForTrade(m_symbolPrefix, m_files, m_generatorKey, 0);
    manager->FilesChanged = FALSE;

    const QString userFolder = GetUserDataFolder().ToQString();
    for (INT_PTR i = 0; i < m_files.GetSize(); ++i) {
        CSymbolFile* file = m_files[i];
        // The first file whose short name starts with the generator key wins.
        if (!m_mainFile && startsWithNoCase(file->GetShortName(), m_generatorKey)) m_mainFile = file;
        if (!userFolder.isEmpty() && file->GetPath().ToQString().contains(userFolder, Qt::CaseInsensitive)) {
            // The user's own symbols join every page instead of having their own.
            m_userFile = file;
            break;
        }
        const CNode* pages = file->GetPages();
        if (!pages) continue;
        for (CNode* page = pages->FindChild(CString("Page")); page; page = pages->FindChild(CString("Page"), page)) {
            if (!NodeFilters::CheckPageFilters(page)) continue;
            const int item = m_cbPages.AddString(TranslateModuleText(page->GetStrValue(CString("DisplayName"))).GetString());
            // The page is attached at the position AddString returned, so text and node stay
            // paired wherever the box puts the item.
            m_cbPages.SetItemDataPtr(item, page);
        }
    }
    if (m_cbPages.GetCount() == 0) {
        HideButtons();
        UpdateData(FALSE);
        return;
    }
    m_cbPages.SetCurSel(0);
    // Selecting by code sends no CBN_SELCHANGE, so the page change has to be started here.
    OnPageChanged();
}

CNode* CDlgSgSymbols::userFirstPage() const
{
    const CNode* pages = m_userFile ? m_userFile->GetPages() : nullptr;
    return pages ? pages->FindChild(CString("Page")) : nullptr;
}

bool CDlgSgSymbols::isUserSymbol(const CNode* symbol) const
{
    // Only direct children of the user file's first page count. Without such a page nothing is a
    // user symbol, so a true result also means that m_userFile is set.
    const CNode* page = userFirstPage();
    return symbol && page && symbol->GetParent() == page;
}

CSgSymbolButton* CDlgSgSymbols::buttonAt(int index)
{
    // Returns the pooled button or creates the next one. A new button is appended, so the index
    // may be at most the pool's size; otherwise control id and pool position would no longer
    // match.
    if (index < m_buttons.GetSize()) return static_cast<CSgSymbolButton*>(m_buttons[index]);
    auto* button = new CSgSymbolButton;
    const int id = static_cast<int>(FirstButtonId) + index;
    if (!button->Create(u"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, m_sizeButton.cx, m_sizeButton.cy), this,
                        static_cast<UINT>(id))) {
        // A button that got no window never enters the pool, so it is deleted here.
        delete button;
        return nullptr;
    }
    button->SetNoDefaultButton(TRUE);
    button->SetDrawRoundCorners(FALSE);
    button->SetNoDrop(TRUE);
    button->SetAlwaysCopy(TRUE);
    m_buttons.Add(button);
    AddTooltip(static_cast<UINT>(id), CString());
    return button;
}

CSgSymbolButton* CDlgSgSymbols::GetSymbolButton(int index) const
{
    return static_cast<CSgSymbolButton*>(GetButton(index));
}

int CDlgSgSymbols::GetShownButtonCount() const
{
    int shown = 0;
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i)
        if (m_buttons[i]->GetSafeHwnd() && (m_buttons[i]->GetStyle() & WS_VISIBLE)) ++shown;
    return shown;
}

int CDlgSgSymbols::showSymbol(CSgSymbolButton& button, CNode& symbol, const CSymbolFile& file, bool userPass)
{
    const CString path = SlidePathOf(file, symbol);
    // The button may still carry the text of a radiator from an earlier page.
    button.SetWindowText(u"");
    bool pictured = false;
    if (userPass) {
        SG::tSymbol read;
        // The order of the tests matters: the symbol is examined only after it was read
        // successfully, and its radiator data is dereferenced only when present.
        if (SgFilerIO::ReadSymbolNode(symbol, read) && read.Is(SG::eSymRadiator) && read.FindRadiatorData()) {
            // Slide and bitmap of the button's previous symbol are cleared so that the text takes
            // their place.
            button.SetSlideFile(CString());
            button.SetBitmapFile(CString());
            button.SetFont(&m_font);
            button.SetWindowText(radiatorText(*read.FindRadiatorData()));
            pictured = true;
        }
    }
    if (!pictured) ShowSymbolPicture(button, path);
    const CString name = symbol.GetStrValue(CString("DisplayName"));
    SetTooltip(static_cast<UINT>(button.GetDlgCtrlID()), name.IsEmpty() ? CString() : TranslateModuleText(name));
    const CRect r = CalcButtonRect(&symbol);
    button.MoveWindow(&r);
    button.ShowWindow(SW_SHOW);
    button.Invalidate();
    return r.bottom;
}

void CDlgSgSymbols::BuildPageButtons()
{
    const CSymbolFile* file = GetShownFile();
    CNode* page = GetSelectedPage();
    if (!file || !page) {
        HideButtons();
        return;
    }
    CString pageName;
    m_cbPages.GetWindowText(pageName);
    SetTooltip(GeneratorRes::IDC_PALETTE_PAGES, pageName);
    BeginButtonLayout(ButtonWidth, ButtonHeight);

    struct tPass {
        CNode* page;
        const CSymbolFile* file;
        bool user;
    };
    // The chosen page comes first, the user's page second. Each pass keeps its own file, because a
    // symbol's picture path is worked out from the file it belongs to.
    std::vector<tPass> passes{{page, file, false}};
    if (CNode* own = userFirstPage()) passes.push_back({own, m_userFile, true});

    int used = 0;
    int bottom = 0;
    std::vector<CSymbolButton*> shown;
    for (const tPass& pass : passes) {
        for (CNode* symbol = pass.page->FindChild(CString("Symbol")); symbol;
             symbol = pass.page->FindChild(CString("Symbol"), symbol)) {
            if (!NodeFilters::CheckSymbolFilters(symbol)) continue;
            CSgSymbolButton* button = buttonAt(used);
            if (!button) break;
            // Counts hidden symbols too, as each takes a button but no place in the layout. Three
            // page symbols, one of them with HideButton, and two user symbols use 5 buttons and
            // show 4.
            ++used;
            button->SetWindowLongPtr(GWLP_USERDATA, reinterpret_cast<LONG_PTR>(symbol));
            if (symbol->FindLeaf(CString("HideButton"))) {
                button->ShowWindow(SW_HIDE);
                continue;
            }
            bottom = std::max(bottom, showSymbol(*button, *symbol, *pass.file, pass.user));
            shown.push_back(button);
        }
    }

    ShrinkButtonsToFit(bottom, shown);
    // Pool buttons from this index on are left over from a page with more symbols.
    HideButtons(used);
}

void CDlgSgSymbols::OnSize(UINT nType, int cx, int cy)
{
    CDlgSymbolToolbarBase::OnSize(nType, cx, cy);
    // A size message can arrive before the combo box has its window.
    if (m_cbPages.GetSafeHwnd()) {
        CRect combo;
        m_cbPages.GetWindowRect(&combo);
        ScreenToClient(&combo);
        m_cbPages.MoveWindow(combo.left, combo.top, std::max(1, cx - 2 * m_nComboMargin), combo.Height(), TRUE);
    }
    // Small height changes do not rebuild the buttons: with an available height of 400, anything
    // from 395 to 410 keeps the layout.
    if (m_nAvailHeight > 0 && (cy < m_nAvailHeight - 5 || cy > m_nAvailHeight + 10)) BuildPageButtons();
}

CNode* CDlgSgSymbols::GetSymbolNode(int controlId) const
{
    // The offset from FirstButtonId is the pool index, so the id of another control leads to an
    // index without a button.
    const CSymbolButton* button = GetButton(controlId - static_cast<int>(FirstButtonId));
    if (!button || !button->GetSafeHwnd()) return nullptr;
    return reinterpret_cast<CNode*>(button->GetWindowLongPtr(GWLP_USERDATA));
}

void CDlgSgSymbols::OnContextMenu(CWnd* pWnd, CPoint)
{
    if (pWnd && pWnd != this && GetSymbolNode(pWnd->GetDlgCtrlID())) ShowSymbolMenu(pWnd->GetDlgCtrlID());
}

void CDlgSgSymbols::ShowSymbolMenu(int controlId)
{
    CNode* symbol = GetSymbolNode(controlId);
    if (!symbol) return;
    CDynContextMenu menu(true);
    // Only a user symbol gets this entry; RunSymbolAction checks the same condition again, as it
    // can be called with any key.
    if (isUserSymbol(symbol)) menu.AddMenuItem(CString("RemoveSymbol"), TranslateModuleText(CString("Entfernen")));
    if (!menu.InitMenu(this, FALSE)) return;
    POINT at{-1, -1};
    const CString key = menu.getCommandFromContextMenu(1, &at);
    if (!key.IsEmpty()) RunSymbolAction(controlId, key);
}

BOOL CDlgSgSymbols::RunSymbolAction(int controlId, const CString& key)
{
    CNode* symbol = GetSymbolNode(controlId);
    if (!symbol) return FALSE;
    if (key == "CopySymbol") {
        SG::tSymbol& clipboard = SymbolClipboard();
        // Starts from an empty symbol so that nothing of the previous copy is left among the
        // values read.
        clipboard = SG::tSymbol();
        SgFilerIO::ReadSymbolNode(*symbol, clipboard);
        return TRUE;
    }
    if (key == "SymbolProps") {
        ShowSymbolProperties(symbol);
        return TRUE;
    }
    if (key != "RemoveSymbol" || !isUserSymbol(symbol)) return FALSE;

    CNode* page = symbol->GetParent();
    std::vector<CNode*> behind;
    // The following siblings are noted before the detach, since the removed node's place cannot be
    // found from it afterwards.
    for (CNode* next = page->GetNextChild(symbol); next; next = page->GetNextChild(next)) behind.push_back(next);
    // From here the node belongs to this method: it is either put back into the page or deleted at
    // the end.
    CNode* removed = page->DetachChild(symbol);
    CSymbolFileManager::GetInstance()->SymbolsChanged();
    if (!m_userFile->Save()) {
        // The page as it was, every node where it stood: buttons hold them.
        page->AddChild(removed);
        // Moving each later sibling to the end restores the order. With A B C D and B removed,
        // adding B gives A C D B, moving C gives A D B C, and moving D gives A B C D.
        for (CNode* node : behind) page->AddChild(page->DetachChild(node));
        CSymbolFileManager::GetInstance()->SymbolsChanged();
        AfxMessageBox(CString::Formatted(TranslateModuleText(CString("Die Symboldatei %s konnte nicht gespeichert werden.")),
                                         m_userFile->GetPath()),
                      MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // The buttons still hold the node until they are rebuilt.
    BuildPageButtons();
    delete removed;
    return TRUE;
}

void CDlgSgSymbols::ShowSymbolProperties(CNode* symbol)
{
    if (!symbol) return;
    CDlgSymbolProperties dialog(nullptr);
    dialog.SetData(m_mainFile, symbol);
    dialog.DoModal();
}
