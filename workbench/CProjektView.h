#pragma once
// CProjektView: the project data form — project number, EDP number, date,
// remarks and the five addresses (project, firm, client, architect,
// planner) on one tab control. Every edit is written into the open project
// as it is typed, and only a text that differs from the stored one marks the
// project modified (so the view's own fills mark nothing). The date is
// stored only when the user changes it. The view gives the output page its
// report list, "Projekt ( <title> )".

#include "platform/mfc/CStringList.h"
#include "platform/mfc/CTime.h"
#include "platform/mfc/win/CTabCtrl.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/win/CTvkformView.h"

class CAllgProdaten;
class CCmdUI;
struct CProjektAdresse;

class CProjektView : public CTvkformView {
    DECLARE_DYNCREATE(CProjektView)
public:
    enum : int {
        IDC_ADRESSBUCH = 1016,
        IDC_ADRESS_TABS = 1046,
        IDC_EDV_NR = 1068,
        IDC_DATUM = 1070,
        IDC_PROJEKT_NR = 1073,
        IDC_BEMERKUNGEN = 1078,
        IDC_ADR_NAME = 1100,
        IDC_ADR_STRASSE = 1101,
        IDC_ADR_LKZ = 1102,
        IDC_ADR_PLZ = 1103,
        IDC_ADR_ORT = 1104,
        IDC_ADR_TELEFON = 1105,
        IDC_ADR_FAX = 1106,
        IDC_ADR_EMAIL = 1108,
        IDC_ADR_SACHBEARBEITER = 1109,
    };
    static constexpr UINT ID_ZOOM_ELEMENT = 30211;
    static constexpr UINT ID_EDIT_SELECT_ALL = 57642;
    // Module and element type the view is registered for.
    static constexpr UINT MasterDataModuleId = kMasterDataModuleId;
    static constexpr int ProjectDataType = 4500;

    CProjektView();

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // Selected address tab: 0 project, 1 firm, 2 client, 3 architect, 4 planner.
    UINT GetAddressTab() const { return m_nAddressTab; }
    const CTime& GetDate() const { return m_date; }
    // The one report list of the program run, as handed to the output page.
    static const CStringList& ReportList();

protected:
    void OnChangeProjektNr();
    void OnChangeEdvNr();
    void OnChangeBemerkungen();
    void OnChangeAddress(UINT id);
    void OnDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);
    void OnAddressBook();
    void OnZoomElement();
    void OnUpdateZoomElement(CCmdUI* pCmdUI);
    void OnSelectAll();
    LRESULT OnGetHelpPage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ShowAddress();
    void UpdateReportList();
    void readDate();
    void insertAddressTabs();
    void storeIfDifferent(int controlId, CString& field);
    CProjektAdresse* selectedAddress() const;

    CTabCtrl m_tabs;
    CTime m_date;
    CString m_strProjektNr;
    CString m_strEdvNr;
    UINT m_nAddressTab = 0;
};
