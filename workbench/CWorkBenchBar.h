#pragma once
// CWorkBenchBar: the pane at the left of the main window. Its tabs (the
// module overview first, then the element trees) are stacked buttons of
// its tab control. It keeps one entry per calculation module in sort
// order with its activation state, counts for every tab the active modules
// that use it (a tab is shown while one does; -1 pins a tab), keeps the
// current element and module, and maps each root element to its tree.
//
// The frame creates it with EnableTabCaption, Create and AddTab for its
// tabs; modules add buttons and tabs through the frame's messages.

#include "platform/mfc/win/CBasePane.h"
#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/CommCtrl.h"
#include "platform/projectcore/CWorkBenchTabInfo.h"
#include "workbench/CWbModuleAktivButton.h"

#include <map>
#include <memory>
#include <vector>

class CCmdUI;
class CKivModuleItem;
class CMenu;
class CProElement;
class CWBTreeCtrl;
class CWorkBenchBarTabCtrl;

class CWorkBenchBar : public CDockablePane {
    DECLARE_DYNAMIC(CWorkBenchBar)
public:
    static constexpr UINT TabCtrlId = 111;
    static constexpr UINT TreeCtrlId = 113;
    static constexpr UINT FirstViewId = 0xE900;
    static constexpr UINT CopyCommand = 32775;
    static constexpr UINT PasteCommand = 32776;
    // Modules at or above this id (master data ...) are never switched off.
    static constexpr UINT FixedModuleIds = 0x10000;
    static constexpr int TabProjectData = 16384;
    static constexpr int TabRestore = 32768;

    CWorkBenchBar();
    ~CWorkBenchBar() override;

    // --- creation and layout -------------------------------------------------------
    void EnableTabCaption() { m_bCompactStyle = true; }
    virtual BOOL CanSetCaptionTextToTabName() const { return m_bCompactStyle; }
    // The client rectangle less 28 pixels at the top and 4 at the bottom.
    virtual void GetContentRect(CRect& rect) const;
    virtual void OnStyleBitsChanged(DWORD, DWORD) {}
    BOOL DestroyWindow() override;

    // --- tabs -----------------------------------------------------------------------
    // Takes ownership of the description. A tab whose view cannot be made
    // (its class is no window, or its window fails) is not added, and the
    // description is deleted.
    void AddTab(CWorkBenchTabInfo* info);
    void SetActiveTab(int index);
    void ShowFirstTab() { SetActiveTab(0); }
    int FindTab(int tabId) const;
    BOOL IsTabVisible(int tabId) const;
    void PinTab(int tabId);
    int ChangeTabUsers(int tabId, bool add);
    void ChangeTabUsersForMask(DWORD mask, bool add);
    void RecalcTabs();
    int GetTabCount() const { return static_cast<int>(m_tabInfos.size()); }
    const CWorkBenchTabInfo& GetTab(int index) const { return *m_tabInfos[static_cast<size_t>(index)]; }
    int GetActiveTab() const;
    // The icon index a tab without a bitmap gets from its tab id.
    static int IconOfTabId(int tabId);
    // A new root element for the tab (a project was read or reset): its tree is built again.
    void ReplaceRootElement(int index, CProElement* root);
    CWorkBenchBarTabCtrl* GetTabCtrl() const { return m_pTabCtrl.get(); }
    CImageList& GetImageList() { return m_images; }

    // --- module entries ---------------------------------------------------------------
    void AddModuleButton(CKivModuleItem* item);
    void ResetModules();
    void ActivateModule(CWbModuleItem* entry);
    BOOL ApplyModuleActivation();
    BOOL SetModuleActive(UINT moduleId, bool on) { return SwitchModule(moduleId, on, true); }
    // SetModuleActive without its recalculation, for callers that recalculate
    // themselves (the module overview recalculates everything).
    BOOL SwitchModule(UINT moduleId, bool on, bool recalculate);
    int GetModuleButtonCount() const { return static_cast<int>(m_modules.size()); }
    CWbModuleItem* GetModuleEntry(int index) const;
    CKivModuleItem* GetCurrentModuleItem() const { return m_pCurrentModuleItem; }
    // Module ids and sort ranks of the entries, in order.
    int GetModuleSortRankOf(const CWbModuleItem& entry) const;

    // --- trees and elements ---------------------------------------------------------------
    void InsertElementTree(CWBTreeCtrl* tree, CProElement* element, HTREEITEM parent, bool filtered);
    CWBTreeCtrl* GetActiveTree() const;
    CWBTreeCtrl* GetTreeOfItem(HTREEITEM item) const;
    CWBTreeCtrl* GetTreeOfElement(CProElement* element) const;
    // The tree that shows the element's root; null when none does (unlike
    // GetTreeOfElement, no fall-back to the active tree).
    CWBTreeCtrl* GetTreeOfElementShown(CProElement* element) const;
    void ActivateTabOfTree(CWBTreeCtrl* tree);
    void SelectElement(CProElement* element, UINT moduleId);
    UINT GetCurrentModuleId() const;
    void SetCurrentModuleId(UINT moduleId);
    void RefreshActiveTree();
    void UpdateProjectCaption();
    // The element whose views the module tab window shows; null when none.
    CProElement* GetCurrentElement() const { return m_pCurrentElement; }
    void SetCurrentElement(CProElement* element) { m_pCurrentElement = element; }
    // The element selected in the active tree.
    CProElement* GetSelectedElement() const;

    // --- commands ---------------------------------------------------------------------------
    void OnCopyElement();
    void OnPasteElement();
    void OnUpdatePasteElement(CCmdUI* pCmdUI);
    // Notifications of a tab's tree (handed on by its view).
    BOOL OnTreeNotify(NMHDR* header, LRESULT* result);
    LRESULT OnChangeActiveTab(WPARAM, LPARAM);

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    DECLARE_MESSAGE_MAP()

private:
    // The project core asks this bar for the tree of an element and to show
    // an element anew (kivGetTreeCtrl, kivCheckTreeItem).
    void RegisterTreeServices();
    void layoutModuleOverview();
    void repaint();
    CProElement* copySource() const;

    std::unique_ptr<CWorkBenchBarTabCtrl> m_pTabCtrl;
    std::vector<std::unique_ptr<CWorkBenchTabInfo>> m_tabInfos;
    std::vector<std::unique_ptr<CWbModuleItem>> m_modules;
    std::map<CProElement*, std::unique_ptr<CWBTreeCtrl>> m_trees;
    CKivModuleItem* m_pCurrentModuleItem = nullptr;
    CProElement* m_pCurrentElement = nullptr;
    CImageList m_images;
    bool m_bCompactStyle = false;
    bool m_bFirstTabChange = true;
};
