#pragma once
// CWorkBenchBar: the docking bar at the left of the main frame with the
// workbench tabs and the module buttons. This is its least form, which the
// frame needs to stand: it keeps the tabs and buttons it is given (and owns
// them), lists them, and remembers the selected element, the active tab and
// the current module. The trees and pages come with the workbench itself.

#include "platform/mfc/win/CBasePane.h"
#include "platform/mfc/win/CListBox.h"
#include "platform/mfc/win/CTreeCtrl.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/CWorkBenchTabInfo.h"

#include <memory>
#include <vector>

class CProElement;
class CWBTreeCtrl;

class CWorkBenchBar : public CDockablePane {
    DECLARE_DYNAMIC(CWorkBenchBar)
public:
    static constexpr int NoTab = -1;

    // Takes ownership of the description.
    void AddTab(CWorkBenchTabInfo* info);
    // The bar keeps its own copy of the module's entry.
    void AddModuleButton(const CKivModuleItem& item);
    // Makes the element and module current and has the frame show the
    // element, as a tree's selection does.
    void SelectElement(CProElement* element, UINT moduleId);
    // The element the module area shows; null when none.
    CProElement* GetCurrentElement() const { return m_pCurrentElement; }
    void SetCurrentElement(CProElement* element) { m_pCurrentElement = element; }
    // Switches the ordinary modules off and forgets the current module.
    void ResetModules();
    // FALSE when no module of that id changes its state.
    BOOL SetModuleActive(UINT moduleId, bool on);
    BOOL ApplyModuleActivation() { return TRUE; }
    int FindTab(UINT tabId) const;
    // Counts a user of the tab up or down (pinned tabs stay); the new count, 0 for no such tab.
    int ChangeTabUsers(UINT tabId, bool add);
    void RecalcTabs() { fillList(); }
    // This form keeps no trees: no element or item has one, and nothing is inserted.
    CWBTreeCtrl* GetTreeOfItem(HTREEITEM) const { return nullptr; }
    CWBTreeCtrl* GetTreeOfElement(CProElement*) const { return nullptr; }
    void InsertElementTree(CWBTreeCtrl*, CProElement*, HTREEITEM, BOOL) {}
    // The project roots of the tabs show "Projekt (<name>)".
    void UpdateProjectCaption();
    void SetActiveTab(int index);
    void ShowFirstTab() { SetActiveTab(0); }
    void RefreshActiveTree() { ++m_nRefreshCount; }

    int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
    const CWorkBenchTabInfo& GetTab(int index) const { return *m_tabs[static_cast<size_t>(index)]; }
    int GetActiveTab() const { return m_nActiveTab; }
    int GetModuleButtonCount() const { return static_cast<int>(m_modules.size()); }
    const CKivModuleItem& GetModuleButton(int index) const { return m_modules[static_cast<size_t>(index)]; }
    UINT GetCurrentModuleId() const { return m_nCurrentModule; }
    CProElement* GetSelectedElement() const { return m_pSelected; }
    int GetRefreshCount() const { return m_nRefreshCount; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void fillList();

    CListBox m_list;
    std::vector<std::unique_ptr<CWorkBenchTabInfo>> m_tabs;
    std::vector<CKivModuleItem> m_modules;
    int m_nActiveTab = NoTab;
    UINT m_nCurrentModule = 0;
    CProElement* m_pSelected = nullptr;
    CProElement* m_pCurrentElement = nullptr;
    int m_nRefreshCount = 0;
};
