#pragma once
// The heating strang options: strang valve, design temperatures, separate
// outlet, control valve, dirt trap and pump of the main manifold. Works on
// copies; OK writes them into the strang data when they pass the checks
// (the return temperature lies in 0 to the flow temperature).

#include "platform/basekit/win/CDialogExt.h"
#include "platform/basekit/win/CWideComboBox.h"
#include "platform/mfc/win/CComboBox.h"
#include "platform/mfc/win/DialogTemplate.h"
#include "scheme/model/SgStrangData.h"

class CDlgSgStrangOptionsHeating : public CDialogExt {
public:
    static constexpr UINT IDD = 4005;
    static constexpr int IDC_RL_TEMP = 2698;
    static constexpr int IDC_VL_TEMP = 2699;
    static constexpr int IDC_SINGLE_MIXED = 2700;
    static constexpr int IDC_VALVE_TYPE = 2701;
    static constexpr int IDC_PUMP_MEDIUM = 2702;
    static constexpr int IDC_CONTROL_VALVE = 2703;
    static constexpr int IDC_FILTER = 2704;
    static CDialogTemplate Layout();

    CDlgSgStrangOptionsHeating(SG::tStrangData* data, CWnd* parent);

    SG::tStrangData* m_pData;
    int m_singleMixed;
    double m_vlTemp;
    double m_rlTemp;
    int m_filter;
    int m_valveType;
    int m_controlValveType;
    int m_pumpMedium;
    CWideComboBox m_valveList; // the strang valves, each shown whole
    CComboBox m_controlList;
    CComboBox m_pumpList;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
