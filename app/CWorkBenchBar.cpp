/*
 * Keeps the workbench tabs and module buttons and mirrors them in one list box. AddTab and
 * AddModuleButton change the stored vectors and then rebuild the list through fillList. Selecting
 * an element is passed on to the main window, and switching a module is passed on to the open
 * project. The caption and user count methods change the stored tab data without refilling the
 * list.
 */
#include "app/CWorkBenchBar.h"

#include "workbench/ModuleSortRank.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivMessages.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CWorkBenchBar, CDockablePane)

BEGIN_MESSAGE_MAP(CWorkBenchBar, CDockablePane)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

int CWorkBenchBar::OnCreate(LPCREATESTRUCT)
{
    CRect rect(0, 0, 200, 800);
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, rect, this, 1)) return -1;
    return 0;
}

void CWorkBenchBar::OnSize(UINT, int cx, int cy)
{
    if (m_list.m_hWnd) m_list.MoveWindow(0, 0, cx, cy);
}

void CWorkBenchBar::AddTab(CWorkBenchTabInfo* info)
{
    if (!info) return;
    m_tabs.emplace_back(info);
    fillList();
}

void CWorkBenchBar::AddModuleButton(const CKivModuleItem& item)
{
    // Buttons stand in module rank order; equal ranks keep their order of arrival.
    const int rank = GetModuleSortRank(item.m_nModulId);
    // Finds the first button of a higher rank and inserts before it. With ranks 1, 3, 3, 5 a new 3
    // goes in front of the 5, behind both existing 3s; if no rank is higher, the button goes to
    // the end.
    const auto at = std::find_if(m_modules.begin(), m_modules.end(),
                                 [rank](const CKivModuleItem& m) { return GetModuleSortRank(m.m_nModulId) > rank; });
    m_modules.insert(at, item);
    fillList();
}

void CWorkBenchBar::SelectElement(CProElement* element, UINT moduleId)
{
    m_pSelected = element;
    m_nCurrentModule = moduleId;
    // SendMessage returns only after the frame has handled the message, so the element and module
    // are stored first and the handler already sees the new values. A null element is just
    // recorded.
    if (element)
        if (CWnd* main = kivgd()->pMainWnd; main && IsWindow(main->m_hWnd))
            main->SendMessage(WM_KIV_SHOW_ELEMENT, reinterpret_cast<WPARAM>(element));
}

void CWorkBenchBar::ResetModules()
{
    // Modules with ids from 0x10000 up keep their state.
    for (CKivModuleItem& module : m_modules)
        if (module.m_nModulId < 0x10000) module.setIsAktiv(FALSE);
    m_nCurrentModule = 0;
    m_pSelected = nullptr;
}

BOOL CWorkBenchBar::SetModuleActive(UINT moduleId, bool on)
{
    // The stored state is reduced to true or false before the comparison. A module already in the
    // wanted state is passed over, so asking twice neither notifies the project nor calculates
    // again.
    for (CKivModuleItem& module : m_modules)
        if (module.m_nModulId == moduleId && (module.getIsAktiv() != FALSE) != on) {
            module.setIsAktiv(on);
            if (CProjekt* prj = kivPrj()) {
                prj->activateModule(moduleId, on);
                // Switching a module on recalculates the project; switching it off does not.
                if (on) prj->Calculate(true);
            }
            return TRUE;
        }
    return FALSE;
}

void CWorkBenchBar::UpdateProjectCaption()
{
    CProjekt* prj = kivPrj();
    if (!prj) return;
    const CString caption = CString("Projekt (") + prj->GetTitle() + ")";
    for (const auto& tab : m_tabs) {
        CProElement* root = tab->m_pRootElement;
        if (!root) continue;
        // Roots of other types keep their own display names.
        switch (root->GetType()) {
        case 0: case 4500: case 4509: case 4516: case 6000: case 10000: root->SetDisplayName(caption); break;
        default: break;
        }
    }
}

int CWorkBenchBar::FindTab(UINT tabId) const
{
    for (int i = 0; i < GetTabCount(); ++i)
        if (static_cast<UINT>(m_tabs[static_cast<size_t>(i)]->m_nTabId) == tabId) return i;
    return NoTab;
}

int CWorkBenchBar::ChangeTabUsers(UINT tabId, bool add)
{
    const int index = FindTab(tabId);
    if (index == NoTab) return 0;
    CWorkBenchTabInfo& tab = *m_tabs[static_cast<size_t>(index)];
    // A count of -1 marks a pinned tab and is left alone. Otherwise the count stops at 0: removing
    // a user from 1 or from 0 gives 0, so it cannot slip to -1 and pin the tab.
    if (tab.m_nUserCount != -1) tab.m_nUserCount = add ? tab.m_nUserCount + 1 : std::max(0, tab.m_nUserCount - 1);
    return tab.m_nUserCount;
}

void CWorkBenchBar::SetActiveTab(int index)
{
    // An index out of range becomes NoTab, which is -1 and clears the list's selection.
    m_nActiveTab = index >= 0 && index < GetTabCount() ? index : NoTab;
    if (m_list.m_hWnd) m_list.SetCurSel(m_nActiveTab);
}

void CWorkBenchBar::fillList()
{
    if (!m_list.m_hWnd) return;
    m_list.ResetContent();
    // Tabs must come before modules: the selection below uses the tab index directly as the row
    // number.
    for (const auto& tab : m_tabs) m_list.AddString(tab->m_strTitle.GetString());
    for (const CKivModuleItem& module : m_modules) {
        const CString title = CString(module.m_strText.ToQString().section(u'\n', 0, 0));
        m_list.AddString((CString("  ") + title).GetString());
    }
    m_list.SetCurSel(m_nActiveTab);
}
