#pragma once
// The valve in front of a heating consumer; after OK `changed` tells
// whether the symbol's valve kind changed.

#include "platform/basekit/win/CDialogExt.h"
#include "platform/basekit/win/CWideComboBox.h"
#include "platform/mfc/win/DialogTemplate.h"

namespace SG {
struct tSymbol;
}

class CDlgConsumerArmaturesHeating : public CDialogExt {
public:
    static constexpr UINT IDD = 4036;
    static constexpr int IDC_VALVE = 2701;
    static CDialogTemplate Layout();

    CDlgConsumerArmaturesHeating(SG::tSymbol* symbol, CWnd* parent);

    SG::tSymbol* m_pSymbol;
    int changed = 0;
    CWideComboBox m_valveList; // the valve kinds, each shown whole

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
