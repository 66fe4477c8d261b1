/*
 * Runs the workbench pane: a tab control whose tabs show element trees or the module overview, and
 * the switching of modules that decides which tabs are visible. m_tabInfos runs index for index
 * with the tab control, m_trees holds one tree for a root element, and m_modules keeps the module
 * entries. Modules raise and lower the user counts of tabs, and a count of zero hides a tab. A
 * selection goes from SelectElement or a tab change into a tree and returns through OnTreeNotify
 * to the main window as WM_KIV_SHOW_ELEMENT. OnCreate must have run before AddTab can add a tab.
 */
#include "workbench/CWorkBenchBar.h"

#include "platform/basekit/CLocalizer.h"
#include "platform/mfc/win/CCmdUI.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CGdiObjects.h"
#include "platform/mfc/win/CMFCTabCtrl.h"
#include "platform/mfc/win/CMenu.h"
#include "platform/mfc/win/CView.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/MessageMap.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivMessages.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/projectcore/KivTreeHooks.h"
#include "platform/projectcore/win/CWBTreeCtrl.h"
#include "platform/projectcore/win/KivTreeImageList.h"
#include "platform/projectcore/win/KivWindowServices.h"
#include "platform/projectcore/win/ProNodeClipboard.h"
#include "workbench/CWorkBenchBarTabCtrl.h"
#include "workbench/CWorkBenchPaneMU.h"
#include "workbench/CWorkBenchTreeView.h"
#include "workbench/ModuleSortRank.h"
#include "workbench/WorkbenchText.h"

#include <QImageReader>

IMPLEMENT_DYNAMIC(CWorkBenchBar, CDockablePane)

BEGIN_MESSAGE_MAP(CWorkBenchBar, CDockablePane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_INITMENUPOPUP()
    ON_REGISTERED_MESSAGE(AFX_WM_CHANGE_ACTIVE_TAB, OnChangeActiveTab)
    ON_COMMAND(CWorkBenchBar::CopyCommand, OnCopyElement)
    ON_COMMAND(CWorkBenchBar::PasteCommand, OnPasteElement)
    ON_UPDATE_COMMAND_UI(CWorkBenchBar::PasteCommand, OnUpdatePasteElement)
END_MESSAGE_MAP()

namespace {
// Width and height of one tab icon; OnCreate also refuses a strip lower than this.
constexpr int kImageSize = 24;
// The icon strip is our own artwork; a larger file is not one of ours.
constexpr int kMaxImageSide = 4096;

constexpr const char* kPasteRefused = "Der Inhalt der Zwischenablage kann nicht eingefügt werden.";

// Root types whose trees carry the project's caption.
bool takesProjectCaption(int type)
{
    return type == 0 || type == 4500 || type == 4509 || type == 4516 || type == 6000 || type == 10000;
}
} // namespace

CWorkBenchBar::CWorkBenchBar() = default;

namespace {
// The bar whose trees answer the project core's tree services.
CWorkBenchBar* g_treeServicesOwner = nullptr;

// The root whose tree shows the element: a building section's own root is
// the project's building root.
CProElement* rootOf(CProElement* element)
{
    CProElement* root = element->GetTopParent();
    if (root->GetType() == PRO_BAUABSCHNITT)
        if (CProjekt* prj = kivPrj()) root = prj->getGebaeudeRootItem();
    // Without an open project a building section keeps its own top parent as root.
    return root;
}
} // namespace

// The handlers capture this bar as a raw pointer, so the destructor has to take them back.
// Registering a second bar replaces the first one as owner.
void CWorkBenchBar::RegisterTreeServices()
{
    g_treeServicesOwner = this;
    kivSetTreeOfElementLookup([this](CProElement* element) { return GetTreeOfElementShown(element); });
    kivSetCheckTreeItemHandler([this](CProElement* element) {
        if (CWBTreeCtrl* tree = GetTreeOfElementShown(element)) tree->RefreshElement(element);
    });
}

// Looks in this bar's own trees and then among the process-wide ones. Unlike GetTreeOfElement it
// does not fall back to the active tree, so the result is null when no tree has the root.
CWBTreeCtrl* CWorkBenchBar::GetTreeOfElementShown(CProElement* element) const
{
    if (!element) return nullptr;
    CProElement* root = rootOf(element);
    const auto it = m_trees.find(root);
    return it != m_trees.end() ? it->second.get() : CWBTreeCtrl::FindTreeOfRoot(root);
}

CWorkBenchBar::~CWorkBenchBar()
{
    // Another bar may have registered since; clearing the handlers then would cut off that bar's
    // trees.
    if (g_treeServicesOwner == this) {
        kivSetTreeOfElementLookup(nullptr);
        kivSetCheckTreeItemHandler(nullptr);
        g_treeServicesOwner = nullptr;
    }
    // The tab windows (and the trees' windows in them) go before the trees.
    if (m_pTabCtrl && m_pTabCtrl->m_hWnd) m_pTabCtrl->DestroyWindow();
    m_pTabCtrl.reset();
    m_trees.clear();
}

// Destroys the tab windows while the tree objects still live. The tab control object itself
// remains, which is why other methods test m_hWnd as well as the pointer.
BOOL CWorkBenchBar::DestroyWindow()
{
    if (m_pTabCtrl && m_pTabCtrl->m_hWnd) m_pTabCtrl->DestroyWindow();
    return CDockablePane::DestroyWindow();
}

int CWorkBenchBar::OnCreate(LPCREATESTRUCT lpcs)
{
    // The member takes the tab control over once its window exists. After a failed Create it stays
    // null and -1 aborts the creation of the pane.
    auto tabs = std::make_unique<CWorkBenchBarTabCtrl>();
    const CRect rect(0, 0, lpcs ? lpcs->cx : 0, lpcs ? lpcs->cy : 0);
    if (!tabs->Create(rect, this, TabCtrlId)) return -1;
    m_pTabCtrl = std::move(tabs);
    if (CanFloat()) m_pTabCtrl->HideSingleTab(TRUE);

    // A missing or unreadable strip leaves the list empty: the tabs are drawn without icons.
    m_images.Create(kImageSize, kImageSize, ILC_COLOR32, 0, 0);
    const CString path =
        CLocalizer::GetLocalizedFileEx(kivGetSupportPath() + CString("BaseWorkBenchBtns.png"), kivAppVersionName());
    // The size is asked for before the image is decoded, so an oversized file is turned down
    // without loading its pixels.
    QImageReader reader(path.ToQString());
    const QSize size = reader.size();
    if (size.isValid() && size.width() <= kMaxImageSide && size.height() <= kMaxImageSide) {
        const QImage strip = reader.read();
        if (!strip.isNull() && strip.height() >= kImageSize) m_images.Add(strip);
    }
    m_pTabCtrl->SetImageList(&m_images);
    // Registered last, when the tab control and its images are in place.
    RegisterTreeServices();
    return 0;
}

void CWorkBenchBar::OnSize(UINT, int, int)
{
    // The tab control covers the whole client area.
    CRect client;
    GetClientRect(&client);
    if (m_pTabCtrl && m_pTabCtrl->m_hWnd) m_pTabCtrl->MoveWindow(0, 0, client.Width(), client.Height());
}

void CWorkBenchBar::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    // Every item of a popup the bar owns gets its state from the bar's update handlers.
    if (bSysMenu || !pPopupMenu) return;
    CCmdUI ui;
    ui.m_pMenu = pPopupMenu;
    // The parent menu is set when the popup hangs directly in the menu bar of the top-level
    // window; for other popups it stays null.
    if (CWnd* top = GetTopLevelParent())
        if (CMenu* bar = top->GetMenu())
            for (UINT i = 0; i < bar->GetMenuItemCount(); ++i)
                if (bar->GetSubMenu(static_cast<int>(i)) == pPopupMenu) ui.m_pParentMenu = bar;
    for (UINT index = 0; index < pPopupMenu->GetMenuItemCount(); ++index) {
        UINT id = pPopupMenu->GetMenuItemID(static_cast<int>(index));
        // Separators have the id 0 and nothing to update.
        if (id == 0) continue;
        ui.m_pSubMenu = nullptr;
        if (id == static_cast<UINT>(-1)) {
            // A sub-menu is updated through its first item.
            CMenu* sub = pPopupMenu->GetSubMenu(static_cast<int>(index));
            id = sub ? sub->GetMenuItemID(0) : 0;
            if (id == 0 || id == static_cast<UINT>(-1)) continue;
            ui.m_pSubMenu = sub;
        }
        const UINT count = pPopupMenu->GetMenuItemCount();
        ui.m_nIndex = index;
        ui.m_nIndexMax = count;
        ui.m_nID = id;
        // FALSE leaves an item without an update handler as it is instead of disabling it.
        ui.DoUpdate(this, FALSE);
        // A handler that removed items: step back by as many, and past the
        // items that still carry this id, so that none is updated twice.
        const UINT after = pPopupMenu->GetMenuItemCount();
        if (after < count) {
            // If the handler at index 2 of five items removes its own item, four remain and the
            // index drops to 1; the loop then goes on with 2, where the following item now stands.
            // The min keeps the unsigned index from wrapping below zero.
            index -= std::min(index, count - after);
            while (index + 1 < after && pPopupMenu->GetMenuItemID(static_cast<int>(index + 1)) == id) ++index;
        }
    }
}

void CWorkBenchBar::GetContentRect(CRect& rect) const
{
    GetClientRect(&rect);
    rect.top += 28;
    rect.bottom -= 4;
}

// --- tabs ----------------------------------------------------------------------------------------------

int CWorkBenchBar::IconOfTabId(int tabId)
{
    // Positions in the icon strip that OnCreate loads; ids not named here share the first icon.
    switch (tabId) {
    case 4: return 1;
    case 8: return 2;
    case 8192: return 3;
    case TabRestore: return 4;
    case TabProjectData: return 5;
    default: return 0;
    }
}

// Takes ownership of the info from the call on: when the tab cannot be made the info is deleted,
// so the caller must not use it after the call.
void CWorkBenchBar::AddTab(CWorkBenchTabInfo* info)
{
    if (!info) return;
    std::unique_ptr<CWorkBenchTabInfo> owned(info);
    if (!m_pTabCtrl || !m_pTabCtrl->m_hWnd) return;

    int icon = IconOfTabId(info->m_nTabId);
    // Magenta pixels of the bitmap become transparent. The new image goes to the end of the list
    // and its index replaces the standard icon; if adding fails, the standard icon stays.
    if (info->m_pBitmap) {
        const int added = m_images.Add(info->m_pBitmap, RGB(255, 0, 255));
        if (added >= 0) icon = added;
        m_pTabCtrl->SetImageList(&m_images);
    }
    const CRuntimeClass* viewClass = info->m_pViewClass ? info->m_pViewClass : RUNTIME_CLASS(CWorkBenchTreeView);
    std::unique_ptr<CObject> object(AfxCreateObject(viewClass));
    auto* view = dynamic_cast<CWnd*>(object.get());
    // A class that is not a window leaves no trace: the object and the info are both freed by
    // their owners here.
    if (!view) return;
    object.release();
    // Ids follow the order of arrival, not the tab position: the first view gets FirstViewId, the
    // third FirstViewId + 2.
    const UINT id = FirstViewId + static_cast<UINT>(m_tabInfos.size());
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 30, 30), this, id, nullptr)) {
        delete view;
        return;
    }
    if (auto* pane = dynamic_cast<CWorkBenchPaneMU*>(view)) pane->SetWorkBenchBar(this);
    if (auto* treeView = dynamic_cast<CWorkBenchTreeView*>(view)) treeView->SetWorkBenchBar(this);

    CWBTreeCtrl* tree = nullptr;
    // One tree per root: a second tab of the same root shows no tree of its own.
    if (info->m_pRootElement && !m_trees.count(info->m_pRootElement)) {
        auto made = std::make_unique<CWBTreeCtrl>();
        made->SetRootElement(info->m_pRootElement);
        // The view must own a control with the id TreeCtrlId for the tree to take over. Otherwise
        // the tree is still filed under its root but has no window, and later methods must test
        // m_hWnd before they touch its items.
        if (view->GetDlgItem(TreeCtrlId) && made->SubclassDlgItem(TreeCtrlId, view)) {
            made->ModifyStyle(0, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
            made->CreateImages();
            made->ModifyStyleEx(WS_EX_NOPARENTNOTIFY, 0);
        }
        tree = made.get();
        m_trees[info->m_pRootElement] = std::move(made);
    }

    // After every info of an equal or smaller id: equal ids keep their order of arrival.
    size_t at = 0;
    while (at < m_tabInfos.size() && m_tabInfos[at]->m_nTabId <= info->m_nTabId) ++at;
    const int tabId = info->m_nTabId;
    // The tab and its info go in at the same index, because GetActiveTree and ChangeTabUsers use
    // one index for both. With ids 4 and 8 present, another 4 lands at index 1.
    m_pTabCtrl->InsertTab(view, info->m_strTitle.GetString(), static_cast<int>(at), icon);
    m_tabInfos.insert(m_tabInfos.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
    // Filled after the info is stored, so lookups by tab or root already find the new tree.
    if (tree && tree->m_hWnd) InsertElementTree(tree, tree->GetRootElement(), nullptr, false);
    // Brings visibility into line with the count: 0 stays 0 and hides the tab, -1 keeps it shown,
    // and a preset 1 drops to 0 and hides it.
    ChangeTabUsers(tabId, false);
}

int CWorkBenchBar::GetActiveTab() const { return m_pTabCtrl ? m_pTabCtrl->GetActiveTab() : -1; }

void CWorkBenchBar::SetActiveTab(int index)
{
    if (m_pTabCtrl) m_pTabCtrl->SetActiveTab(index);
}

// Ids can repeat; the first tab with the id is answered, so the calls that take a tab id act on
// that one.
int CWorkBenchBar::FindTab(int tabId) const
{
    for (size_t i = 0; i < m_tabInfos.size(); ++i)
        if (m_tabInfos[i]->m_nTabId == tabId) return static_cast<int>(i);
    return -1;
}

BOOL CWorkBenchBar::IsTabVisible(int tabId) const
{
    const int index = FindTab(tabId);
    return index >= 0 && m_pTabCtrl && m_pTabCtrl->IsTabVisible(index);
}

// A count of -1 means permanently in use: ChangeTabUsers no longer counts it and
// ApplyModuleActivation does not reset it. The tab is not shown here, but by the next
// ChangeTabUsers call for its id.
void CWorkBenchBar::PinTab(int tabId)
{
    const int index = FindTab(tabId);
    if (index >= 0) m_tabInfos[static_cast<size_t>(index)]->m_nUserCount = -1;
}

// Counts the modules that use a tab and returns the new count, or 0 for an unknown id. From 0, a
// first add gives 1 and shows the tab, a second gives 2 and changes nothing on screen, and two
// removals bring it back to 0 and hide it. Removing at 0 has no effect.
int CWorkBenchBar::ChangeTabUsers(int tabId, bool add)
{
    const int index = FindTab(tabId);
    if (index < 0) return 0;
    CWorkBenchTabInfo& info = *m_tabInfos[static_cast<size_t>(index)];
    const int old = info.m_nUserCount;
    if (old != -1) {
        if (add) ++info.m_nUserCount;
        else if (info.m_nUserCount > 0) --info.m_nUserCount;
    }
    if (!m_pTabCtrl) return info.m_nUserCount;
    // The number of full buttons follows only a real change of visibility.
    const bool wasVisible = m_pTabCtrl->IsTabVisible(index) != FALSE;
    const bool visible = info.m_nUserCount != 0;
    if (visible != wasVisible) {
        const int full = m_pTabCtrl->GetFullButtons();
        if (full >= 0) m_pTabCtrl->SetFullButtons(visible ? full + 1 : std::max(0, full - 1));
        // The last argument keeps the tab control from activating a tab merely because it is
        // shown.
        m_pTabCtrl->ShowTab(index, visible ? TRUE : FALSE, TRUE, FALSE);
    }
    return info.m_nUserCount;
}

// Each set bit of the mask is itself a tab id: 0x2004 stands for the tabs 4 and 8192. Bits above
// 0x10000000 are ignored.
void CWorkBenchBar::ChangeTabUsersForMask(DWORD mask, bool add)
{
    for (DWORD bit = 1; bit != 0 && bit <= 0x10000000u; bit <<= 1)
        if (mask & bit) ChangeTabUsers(static_cast<int>(bit), add);
    if (m_pTabCtrl) m_pTabCtrl->RecalcLayout();
}

void CWorkBenchBar::RecalcTabs()
{
    if (!m_pTabCtrl) return;
    int shown = 0;
    // Pinned tabs count as well, since -1 is not 0.
    for (const auto& info : m_tabInfos)
        if (info->m_nUserCount != 0) ++shown;
    m_pTabCtrl->SetFullButtons(shown);
}

// Moves the existing tree to the new root, so its window and its tab survive. With a null root the
// tree is destroyed at the end of this method and the tab stays without one. If the old root had
// no tree, just the info changes.
void CWorkBenchBar::ReplaceRootElement(int index, CProElement* root)
{
    if (index < 0 || index >= GetTabCount()) return;
    CWorkBenchTabInfo& info = *m_tabInfos[static_cast<size_t>(index)];
    auto it = m_trees.find(info.m_pRootElement);
    std::unique_ptr<CWBTreeCtrl> tree;
    if (it != m_trees.end()) {
        tree = std::move(it->second);
        m_trees.erase(it);
    }
    info.m_pRootElement = root;
    if (!tree) return;
    // The shown element belonged to the old root.
    m_pCurrentElement = nullptr;
    // The old root must go first: InsertElementTree sets the filter and the new root on a tree
    // that has none, and would otherwise keep the old one.
    tree->SetRootElement(nullptr);
    if (root) {
        CWBTreeCtrl* raw = tree.get();
        m_trees[root] = std::move(tree);
        if (raw->m_hWnd) InsertElementTree(raw, root, nullptr, raw->IsFiltered());
    }
}

// --- module entries ----------------------------------------------------------------------------------------

CWbModuleItem* CWorkBenchBar::GetModuleEntry(int index) const
{
    return index >= 0 && index < GetModuleButtonCount() ? m_modules[static_cast<size_t>(index)].get() : nullptr;
}

int CWorkBenchBar::GetModuleSortRankOf(const CWbModuleItem& entry) const
{
    return entry.m_pItem ? GetModuleSortRank(entry.m_pItem->m_nModulId) : 9990;
}

// Entries are ordered by rank, and equal ranks keep their order of arrival: with 10, 20 and 30
// listed, another 20 goes in just before the 30. The bar keeps a plain pointer to the item, so the
// item must outlive its entry.
void CWorkBenchBar::AddModuleButton(CKivModuleItem* item)
{
    if (!item) return;
    auto entry = std::make_unique<CWbModuleItem>(item);
    const int rank = GetModuleSortRank(item->m_nModulId);
    bool placed = false;
    for (size_t i = 0; i < m_modules.size(); ++i) {
        const CKivModuleItem* other = m_modules[i]->m_pItem;
        // Setting the low four bits on both sides ignores them: with equal texts, 0x120 and 0x12F
        // are the same module, 0x130 is another.
        if (other->m_strText == item->m_strText && (other->m_nModulId | 0xF) == (item->m_nModulId | 0xF)) {
            // The same module announced again.
            if (item->m_nModulId >= FixedModuleIds) item->setIsAktiv(TRUE);
            entry.reset();
            placed = true;
            break;
        }
        if (GetModuleSortRank(other->m_nModulId) > rank) {
            m_modules.insert(m_modules.begin() + static_cast<std::ptrdiff_t>(i), std::move(entry));
            placed = true;
            break;
        }
    }
    // Reached when no listed entry ranks higher, so the new one goes to the end; ids from
    // FixedModuleIds on are switched on and hidden here.
    if (!placed) {
        if (item->m_nModulId >= FixedModuleIds) {
            item->setIsAktiv(TRUE);
            entry->SetVisible(FALSE);
            entry->SetHidden(TRUE);
        }
        m_modules.push_back(std::move(entry));
    }
    // The project knows every module the bar lists (an item it holds already stays as it is).
    if (CProjekt* prj = kivPrj()) prj->DefKivModule(item);
    layoutModuleOverview();
}

void CWorkBenchBar::layoutModuleOverview()
{
    if (!m_pTabCtrl) return;
    // Does nothing unless the first tab is the module overview.
    if (auto* pane = dynamic_cast<CWorkBenchPaneMU*>(m_pTabCtrl->GetTabWnd(0))) pane->LayoutModules();
}

void CWorkBenchBar::repaint()
{
    if (m_hWnd) Invalidate();
    if (m_pTabCtrl && m_pTabCtrl->m_hWnd) {
        m_pTabCtrl->Invalidate();
        if (CWnd* active = m_pTabCtrl->GetActiveWnd()) active->Invalidate();
    }
}

// Switches the active modules off, except those from FixedModuleIds on, and forgets the selections
// of trees and views. The flag is cleared before the module is told, so the module already finds
// the new state. User counts and tabs are left alone.
void CWorkBenchBar::ResetModules()
{
    for (auto& [root, tree] : m_trees) {
        if (tree->m_hWnd) tree->ClearSelection();
        tree->SetCurrentModuleId(0);
    }
    if (CProjekt* prj = kivPrj())
        for (int i = 0; i < prj->GetViewParamCount(); ++i) prj->GetViewParam(i)->clearCurSel();
    for (auto& entry : m_modules) {
        CKivModuleItem* item = entry->m_pItem;
        if (item->m_nModulId >= FixedModuleIds || !item->getIsAktiv()) continue;
        item->setIsAktiv(FALSE);
        if (item->m_pModule) item->m_pModule->OnModuleActivation(static_cast<int>(item->m_nModulId), false);
    }
    // Without this, activating the same module again would end at the early return in
    // ActivateModule.
    m_pCurrentModuleItem = nullptr;
    repaint();
}

// Makes a module current, brings its tree to the front and selects an element the module can show.
// Choosing the module that is already current does nothing.
void CWorkBenchBar::ActivateModule(CWbModuleItem* entry)
{
    if (!entry || !entry->m_pItem || entry->m_pItem == m_pCurrentModuleItem) return;
    CKivModuleItem* item = entry->m_pItem;
    item->setIsAktiv(TRUE);
    if (item->m_pModule) item->m_pModule->OnModuleActivation(static_cast<int>(item->m_nModulId), true);
    m_pCurrentModuleItem = item;
    // This reaches the tree that is active now; the module's own tree, which may be another, is
    // set below.
    SetCurrentModuleId(item->m_nModulId);

    CWBTreeCtrl* tree = GetTreeOfElement(item->m_pRootElement);
    if (!tree) return;
    // The module's own tree is the one that shows its element next, so it takes the module too.
    tree->SetCurrentModuleId(item->m_nModulId);
    ActivateTabOfTree(tree);
    if (!tree->m_hWnd) return;
    HTREEITEM selected = tree->GetSelectedItem();
    if (!selected) {
        // Something must be selected before its type can be checked against the module's views.
        tree->SelectElement(item->m_pRootElement);
        selected = tree->GetSelectedItem();
    }
    CProjekt* prj = kivPrj();
    const CProElement* element = tree->GetItemElement(selected);
    const bool hasView = prj && element && prj->FindViewParam(item->m_nModulId, element->GetType());
    // Selecting an item that is already selected reports no change, so the selection is cleared
    // first. It returns to the same item if the module has a view for its type, else it goes to
    // the module's root element.
    tree->ClearSelection();
    if (hasView) tree->SelectItem(selected);
    else tree->SelectElement(item->m_pRootElement);
}

// Rebuilds the tab counts from the modules' flags. Tabs are first reset to 0 and hidden, then each
// active module adds its mask, so a tab used by two modules ends at 2. Inactive modules are told
// their state too, and the project is calculated once, after the last module.
BOOL CWorkBenchBar::ApplyModuleActivation()
{
    if (m_pTabCtrl) {
        m_pTabCtrl->SetFullButtons(GetTabCount());
        for (int i = 0; i < GetTabCount(); ++i) {
            CWorkBenchTabInfo& info = *m_tabInfos[static_cast<size_t>(i)];
            // Tab 0, the project data tab and pinned tabs keep their counts and stay as they are.
            if (info.m_nTabId == 0 || info.m_nTabId == TabProjectData || info.m_nUserCount == -1) continue;
            info.m_nUserCount = 0;
            m_pTabCtrl->ShowTab(i, FALSE, TRUE, FALSE);
        }
    }
    CProjekt* prj = kivPrj();
    for (auto& entry : m_modules) {
        CKivModuleItem* item = entry->m_pItem;
        const bool on = item->getIsAktiv() != FALSE;
        item->setIsAktiv(on);
        if (item->m_pModule) item->m_pModule->OnModuleActivation(static_cast<int>(item->m_nModulId), on);
        if (on) {
            ChangeTabUsersForMask(item->m_pModule ? item->m_pModule->m_nTabMask : 0, true);
            if (prj) prj->activateModule(item->m_nModulId, true);
        }
    }
    RecalcTabs();
    repaint();
    if (prj) prj->Calculate(true);
    return TRUE;
}

// Looks for an entry with this id whose state differs from the wanted one, so FALSE means either
// an unknown id or nothing to change.
BOOL CWorkBenchBar::SwitchModule(UINT moduleId, bool on, bool recalculate)
{
    CWbModuleItem* entry = nullptr;
    for (auto& e : m_modules)
        if (e->m_pItem->m_nModulId == moduleId && (e->m_pItem->getIsAktiv() != FALSE) != on) {
            entry = e.get();
            break;
        }
    if (!entry) return FALSE;
    CKivModuleItem* item = entry->m_pItem;
    item->setIsAktiv(on);
    if (item->m_pModule) item->m_pModule->OnModuleActivation(static_cast<int>(moduleId), on);
    ChangeTabUsersForMask(item->m_pModule ? item->m_pModule->m_nTabMask : 0, on);
    repaint();
    // Switching off does not reach the project, and recalculate counts only when switching on.
    if (on)
        if (CProjekt* prj = kivPrj()) {
            prj->activateModule(moduleId, true);
            if (recalculate) prj->Calculate(true);
        }
    return TRUE;
}

// --- trees and elements -----------------------------------------------------------------------------------------

void CWorkBenchBar::InsertElementTree(CWBTreeCtrl* tree, CProElement* element, HTREEITEM parent, bool filtered)
{
    if (!tree) tree = GetActiveTree();
    if (!tree || !element) return;
    // A tree that already has a root keeps that root and its filter setting; the filtered argument
    // then decides just whether this element is left out.
    if (!tree->GetRootElement()) {
        tree->SetFiltered(filtered);
        tree->SetRootElement(element);
    }
    if (filtered && element->GetType() == CWBTreeCtrl::FilteredType) return;
    if (!parent) {
        tree->SetImageList(nullptr, TVSIL_NORMAL);
        tree->SetImageList(kivGetTreeImageList(), TVSIL_NORMAL);
    }
    tree->InsertBranch(element, parent);
    tree->UpdateLayout();
}

// The index of the active tab is also the index of its info. GetTreeOfElement falls back to this
// method, so a tab's root needs a tree that it can find.
CWBTreeCtrl* CWorkBenchBar::GetActiveTree() const
{
    const int active = GetActiveTab();
    if (!m_pTabCtrl || active < 0 || active >= GetTabCount()) return nullptr;
    CProElement* root = m_tabInfos[static_cast<size_t>(active)]->m_pRootElement;
    return root ? GetTreeOfElement(root) : nullptr;
}

// A null item means the active tree. Trees without a window hold no items and are passed over.
CWBTreeCtrl* CWorkBenchBar::GetTreeOfItem(HTREEITEM item) const
{
    if (!item) return GetActiveTree();
    for (const auto& [root, tree] : m_trees)
        if (tree->m_hWnd && tree->IsItem(item)) return tree.get();
    return CWBTreeCtrl::FindTreeOfItem(item);
}

CWBTreeCtrl* CWorkBenchBar::GetTreeOfElement(CProElement* element) const
{
    if (!element) return GetActiveTree();
    // This bar's own trees first: another bar of the process may show the same root.
    if (CWBTreeCtrl* shown = GetTreeOfElementShown(element)) return shown;
    // The root is an item inside some tree but has no tree of its own, so the active tree would be
    // the wrong answer.
    if (CWBTreeCtrl::FindItemInAnyTree(rootOf(element))) return nullptr;
    return GetActiveTree();
}

void CWorkBenchBar::ActivateTabOfTree(CWBTreeCtrl* tree)
{
    if (!tree || !m_pTabCtrl) return;
    for (int i = 0; i < GetTabCount(); ++i)
        if (m_tabInfos[static_cast<size_t>(i)]->m_pRootElement == tree->GetRootElement()) {
            m_pTabCtrl->SetActiveTab(i);
            // Called directly, so the selection is renewed even if the tab control reports no
            // change because the tab was already active.
            OnChangeActiveTab(static_cast<WPARAM>(i), 0);
            return;
        }
}

// Shows an element for a module: finds its tree, brings the tab forward, adds a missing item, and
// selects the element or its nearest ancestor that has a view for the module.
void CWorkBenchBar::SelectElement(CProElement* element, UINT moduleId)
{
    if (!element) return;
    CProElement* root = element->GetTopParent();
    if (!CWBTreeCtrl::FindItemInAnyTree(root))
        if (CWBTreeCtrl* rootTree = GetTreeOfElement(root)) {
            ActivateTabOfTree(rootTree);
            if (rootTree->m_hWnd) rootTree->checkStatus(root);
        }
    CProjekt* prj = kivPrj();
    m_pCurrentModuleItem = prj ? prj->FindKivModule(moduleId) : nullptr;

    CWBTreeCtrl* tree = GetTreeOfElement(element);
    if (!tree || !tree->m_hWnd) return;
    // The element's item may not have been inserted yet, and an item must exist before it can be
    // selected.
    if (!tree->FindItem(element)) {
        tree->EnsureItem(element);
        tree->UpdateLayout();
    }
    if (tree != GetActiveTree()) ActivateTabOfTree(tree);
    // Set before the selection below, so code that reacts to the selection gets the new module
    // from GetCurrentModuleId.
    if (CWBTreeCtrl* active = GetActiveTree()) active->SetCurrentModuleId(moduleId);

    const CProElement* target = element;
    // Climbs from the element itself: if neither it nor its parent has a view for the module but
    // the grandparent does, the grandparent is selected. If none is found, the element stays the
    // target.
    for (const CProElement* e = element; e && prj; e = e->GetParent())
        if (prj->FindViewParam(moduleId, e->GetType())) {
            target = e;
            break;
        }
    tree->ClearSelection();
    tree->SelectElement(target);
}

// The module id is kept in the tree, so the answer changes with the active tab; 0 when there is no
// active tree.
UINT CWorkBenchBar::GetCurrentModuleId() const
{
    const CWBTreeCtrl* tree = GetActiveTree();
    return tree ? tree->GetCurrentModuleId() : 0;
}

void CWorkBenchBar::SetCurrentModuleId(UINT moduleId)
{
    if (CWBTreeCtrl* tree = GetActiveTree()) tree->SetCurrentModuleId(moduleId);
}

void CWorkBenchBar::RefreshActiveTree()
{
    CWBTreeCtrl* tree = GetActiveTree();
    if (!tree || !tree->GetRootElement()) return;
    // The elements are refreshed first, so the branches rebuilt below show their new state.
    tree->GetRootElement()->OnEvent(PRO_EVENT_REFRESH, 1, 0);
    if (tree->m_hWnd) tree->UpdateChildBranches(tree->GetRootElement());
}

void CWorkBenchBar::UpdateProjectCaption()
{
    CProjekt* prj = kivPrj();
    if (!prj) return;
    const CString caption = WbTranslate("Projekt") + CString(" (") + prj->GetTitle() + CString(")");
    for (auto& [root, tree] : m_trees) {
        if (!root || !takesProjectCaption(root->GetType())) continue;
        // The element takes the caption even when its tree has no window; the item text follows
        // where an item exists.
        root->SetDisplayName(caption);
        if (tree->m_hWnd)
            if (const HTREEITEM item = tree->FindItem(root)) tree->SetItemText(item, CWBTreeCtrl::ItemText(*root).GetString());
    }
}

CProElement* CWorkBenchBar::GetSelectedElement() const
{
    const CWBTreeCtrl* tree = GetActiveTree();
    return tree && tree->m_hWnd ? tree->GetSelectedElement() : nullptr;
}

// Renews the selection of the newly active tree so that the main window shows its element. A tab
// without a tree ends at once and leaves m_bFirstTabChange untouched.
LRESULT CWorkBenchBar::OnChangeActiveTab(WPARAM, LPARAM)
{
    CWBTreeCtrl* tree = GetActiveTree();
    if (!tree) return 0;
    CProElement* root = tree->GetRootElement();
    if (CProjekt* prj = kivPrj()) prj->fireDelegates(4, root, tree);
    if (root && root->GetType() == 4509 && tree->m_hWnd) tree->UpdateChildBranches(root);
    const bool first = m_bFirstTabChange;
    m_bFirstTabChange = false;
    if (tree->m_hWnd) {
        if (const HTREEITEM selected = tree->GetSelectedItem()) {
            // Clearing first turns the reselection of the same item into a real change that the
            // tree reports.
            tree->ClearSelection();
            tree->SelectItem(selected);
        } else if (root) {
            if (first && root->GetType() == 9500) return 0;
            // A root without a name and with a single child is skipped in favour of that child.
            const CProElement* target =
                root->GetDisplayName().IsEmpty() && root->GetChildCount() == 1 ? root->GetChild(0) : root;
            if (!tree->FindItem(target)) return 0;
            tree->ClearSelection();
            tree->SelectElement(target);
        }
    } else if (root) {
        // A tree without a window cannot report a selection, so its root is sent to the main
        // window directly.
        if (CWnd* main = kivgd()->pMainWnd) main->SendMessage(WM_KIV_SHOW_ELEMENT, reinterpret_cast<WPARAM>(root), 0);
    }
    return 0;
}

// Handles notifications from this bar's own trees; TRUE means finished here, FALSE passes the
// message on.
BOOL CWorkBenchBar::OnTreeNotify(NMHDR* header, LRESULT* result)
{
    if (!header) return FALSE;
    CWBTreeCtrl* tree = nullptr;
    for (auto& [root, t] : m_trees)
        if (t->m_hWnd == header->hwndFrom) tree = t.get();
    if (!tree) return FALSE;
    switch (header->code) {
    case TVN_KEYDOWN:
        if (result) *result = 0;
        return TRUE;
    case NM_DBLCLK:
        if (CProElement* element = tree->GetSelectedElement()) element->OnEvent(PRO_EVENT_DOUBLE_CLICK, 0, 0);
        // A nonzero result stops the tree control's own double-click action, which would expand or
        // collapse the item.
        if (result) *result = 1;
        return TRUE;
    case TVN_SELCHANGED: {
        // The main frame shows the newly selected element with its views.
        const auto* nm = reinterpret_cast<const NMTREEVIEW*>(header);
        CProElement* element = tree->GetItemElement(nm->itemNew.hItem);
        if (element)
            if (CWnd* main = kivgd()->pMainWnd) main->SendMessage(WM_KIV_SHOW_ELEMENT, reinterpret_cast<WPARAM>(element), 0);
        // FALSE lets other handlers see the selection change as well.
        return FALSE;
    }
    default: return FALSE;
    }
}

// --- copy and paste of elements --------------------------------------------------------------------------

CProElement* CWorkBenchBar::copySource() const
{
    // Copy, paste and the paste button's state share this choice, so they agree on the element:
    // the current one, else the project's building root.
    if (CProElement* current = kivGetCurrentPinel()) return current;
    CProjekt* prj = kivPrj();
    return prj ? prj->getGebaeudeRootItem() : nullptr;
}

void CWorkBenchBar::OnCopyElement()
{
    CProElement* element = copySource();
    if (!element) return;
    // The node is named after the class the element may be pasted into: its parent's.
    const CProElement* holder = element->GetParent();
    // A parent that no tree shows is passed over for its own parent, if it has one.
    if (holder && !CWBTreeCtrl::FindItemInAnyTree(holder) && holder->GetParent()) holder = holder->GetParent();
    std::unique_ptr<CProNodeBase> own(element->CreateProNode());
    // An element that yields no node leaves the clipboard unchanged.
    if (!own) return;
    CProNodeBase node((holder ? holder : element)->GetProClassName());
    node.AddChild(own.release());
    ClipboardOut(node, true, true);
}

void CWorkBenchBar::OnPasteElement()
{
    CProElement* target = copySource();
    if (!target) return;
    CProNodeBase node;
    // The clipboard is read first, so the target is not touched when the content does not fit its
    // class. Both kinds of refusal give the same message and leave the project unmarked.
    if (!ClipboardIn(target->GetProClassName(), node) || !target->InsertProNode(node, -1)) {
        AfxMessageBox(WbTranslate(kPasteRefused), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    kivMarkModified();
    // The current module's root and the target can sit in different trees, so both branches are
    // rebuilt.
    if (m_pCurrentModuleItem && m_pCurrentModuleItem->m_pRootElement)
        if (CWBTreeCtrl* tree = GetTreeOfElement(m_pCurrentModuleItem->m_pRootElement))
            if (tree->m_hWnd) tree->UpdateChildBranches(m_pCurrentModuleItem->m_pRootElement);
    if (CWBTreeCtrl* tree = GetTreeOfElement(target))
        if (tree->m_hWnd) tree->UpdateChildBranches(target);
}

void CWorkBenchBar::OnUpdatePasteElement(CCmdUI* pCmdUI)
{
    if (!pCmdUI) return;
    const CProElement* target = copySource();
    // Asks for the same class name that OnPasteElement reads with; without a target the command is
    // disabled.
    pCmdUI->Enable(target && ClipboardHasNode(target->GetProClassName()) ? TRUE : FALSE);
}
