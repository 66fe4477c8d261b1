#pragma once
// COutputPane: the docking pane at the bottom of the main frame that shows
// the project core's output page. This is its least form: it lists the
// page's lines and check sections and keeps the entries it is handed; the
// tabs, the jump links and the report list come with the pane itself.

#include "platform/mfc/win/CBasePane.h"
#include "platform/mfc/win/CListBox.h"
#include "platform/projectcore/CAusgabePage.h"

#include <memory>
#include <vector>

class CProElement;

class COutputPane : public CDockablePane, public CAusgabePageView {
    DECLARE_DYNAMIC(COutputPane)
public:
    ~COutputPane() override;
    LRESULT SendOutputMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ActivateTab(int index) { m_nActiveTab = index; }
    int GetActiveTab() const { return m_nActiveTab; }
    int GetLineCount() const;
    // The remarks follow what the module area shows; this form only keeps it.
    void BindRemarks(CProElement* element, UINT moduleId)
    {
        m_pRemarksElement = element;
        m_nRemarksModule = moduleId;
    }
    CProElement* GetRemarksElement() const { return m_pRemarksElement; }
    UINT GetRemarksModule() const { return m_nRemarksModule; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void addLine(const CString& text);

    CListBox m_list;
    std::vector<std::unique_ptr<CAusgabePageHelper>> m_entries;
    int m_nActiveTab = 0;
    CProElement* m_pRemarksElement = nullptr;
    UINT m_nRemarksModule = 0;
};
