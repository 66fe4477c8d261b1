#pragma once
// COutputPane: the docking pane at the bottom of the main frame that holds
// the project core's report windows, each on a tab of its own: the check log
// ("Protokoll"), the results pages ("Ergebnisse") and the remarks
// ("Bemerkungen"). It owns no data. It is the output page's view from its
// construction; its window and tabs are made once, when the modules are
// initialised (delegate event 2), and only when some module asks for a tab.
// Messages that reach it before its window exists are not delivered.

#include "platform/mfc/win/CBasePane.h"
#include "platform/projectcore/CAusgabePage.h"

class CBemerkungView;
class CErgebnissView;
class CFrameWndEx;
class CProElement;
class CProtokollView;
class CReittabCtrl;
class CWnd;

// What output command 7 points to: a print template and the data tree that fills it.
struct KivResultsPageRecord {
    LPCTSTR templatePath = nullptr;
    const class CDataTree* data = nullptr;
};
// What output command 9 points to: the two sides of a table.
struct KivResultsTableRecord {
    const CStringList* left = nullptr;
    const CStringList* right = nullptr;
};

class COutputPane : public CBaseTabbedPane, public CAusgabePageView {
    DECLARE_DYNAMIC(COutputPane)
public:
    enum : UINT { IDC_PANE = 114, IDC_TABS = 115, IDC_CHECK_LOG = 116, IDC_RESULTS = 117, IDC_REMARKS = 118 };
    static constexpr UINT MaxCommand = 13;

    COutputPane();
    ~COutputPane() override;

    // The project core's delegate event 2: the main window's output pane makes its tabs.
    static void OnCreatePaneDelegate(CProElement* element, void* data);
    // Creates the pane and the tabs some module asks for; false when none
    // asks (the pane then stays without a window) or creation fails.
    bool CreateOutputTabs(CFrameWndEx* frame);
    // The remarks follow the element (null: the project) and module the module area shows.
    void BindRemarks(CProElement* element, UINT moduleId);
    // At a reset: the remarks store what was typed and bind nothing.
    void UnbindRemarks();
    // Makes the tab of that index active; an index beyond the tabs changes nothing.
    void ActivateTab(int index);
    int GetActiveTab() const;
    int GetTabCount() const;

    void ShowPane(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
    LRESULT SendOutputMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    CProtokollView* GetCheckLog() const { return m_pProtokoll; }
    CErgebnissView* GetResults() const { return m_pErgebniss; }
    CBemerkungView* GetRemarks() const { return m_pBemerkung; }
    // The element the remarks were last bound to; null after an unbind.
    CProElement* GetRemarksElement() const { return m_pRemarksElement; }

    // The pane that is the output page's view now, or null.
    static COutputPane* Current();

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnOutputCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnOutputAddText(WPARAM wParam, LPARAM lParam);
    LRESULT OnOutputAddEntry(WPARAM wParam, LPARAM lParam);
    LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool addTab(CWnd* window, const char* caption, UINT id);
    void loadResultsPage(const KivResultsPageRecord& record);

    CProtokollView* m_pProtokoll = nullptr;
    CErgebnissView* m_pErgebniss = nullptr;
    CBemerkungView* m_pBemerkung = nullptr;
    CProElement* m_pRemarksElement = nullptr;
    CWnd* m_pHelpBrowser = nullptr; // no help tab in this program
};
