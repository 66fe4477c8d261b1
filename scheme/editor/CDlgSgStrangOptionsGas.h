#pragma once
// The gas strang options: which shut-off valve the strang gets. Works on a
// copy; OK writes it into the strang data.

#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/DialogTemplate.h"
#include "scheme/model/SgStrangData.h"

class CDlgSgStrangOptionsGas : public CDialogExt {
public:
    static constexpr UINT IDD = 4026;
    static constexpr int IDC_NO_VALVE = 2111;
    static constexpr int IDC_WITHOUT_TAE = 2112;
    static constexpr int IDC_WITH_TAE = 2113;
    static CDialogTemplate Layout();

    CDlgSgStrangOptionsGas(SG::tStrangData* data, CWnd* parent);

    SG::tStrangData* m_pData;
    int m_cutoffValveType;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
