#pragma once
// The control valve and pump of a hot-water tank; OK writes both choices
// into the tank record.

#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/CComboBox.h"
#include "platform/mfc/win/DialogTemplate.h"
#include "scheme/model/SgPropertyBlocks.h"

class CDlgSgHotWaterTank : public CDialogExt {
public:
    static constexpr UINT IDD = 4011;
    static constexpr int IDC_PUMP = 2702;
    static constexpr int IDC_VALVE = 2703;
    static CDialogTemplate Layout();

    CDlgSgHotWaterTank(SG::tHotWaterTankData* record, CWnd* parent);

    SG::tHotWaterTankData* m_pRecord;
    CComboBox m_valveList;
    CComboBox m_pumpList;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
