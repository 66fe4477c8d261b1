#pragma once
// The waste-water strang options: whether the down pipe gets a cleaning
// opening. Works on a copy; OK writes it into the strang data.

#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/DialogTemplate.h"
#include "scheme/model/SgStrangData.h"

class CDlgSgStrangOptionsSewerage : public CDialogExt {
public:
    static constexpr UINT IDD = 4012;
    static constexpr int IDC_SERVICE_OPENING = 2508;
    static CDialogTemplate Layout();

    CDlgSgStrangOptionsSewerage(SG::tStrangData* data, CWnd* parent);

    SG::tStrangData* m_pData;
    int m_serviceOpening;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
