#pragma once
// The form of a gas meter: meter kind, valve form, shut-off fitting, outlet
// shut-off valve (only on a two-pipe meter of angle or straight form that
// is no multiple meter) and pressure regulator. Works on a copy; OK writes
// it into the symbol's gas-meter record.

#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/DialogTemplate.h"
#include "scheme/model/SgPropertyBlocks.h"

namespace SG {
struct tSymbol;
}

class CDlgSgGasMeterOptions : public CDialogExt {
public:
    static constexpr UINT IDD = 4032;
    static constexpr int IDC_ONE_PIPE = 2104;
    static constexpr int IDC_TWO_PIPE = 2105;
    static constexpr int IDC_ANGLE = 2106;
    static constexpr int IDC_STRAIGHT = 2107;
    static constexpr int IDC_NO_SHUTOFF = 2108;
    static constexpr int IDC_TAE = 2109;
    static constexpr int IDC_GS = 2110;
    static constexpr int IDC_OUTLET_VALVE = 2726;
    static constexpr int IDC_REGULATOR = 2733;
    static constexpr int IDC_REGULATOR_GS = 2734;
    static CDialogTemplate Layout();

    CDlgSgGasMeterOptions(SG::tSymbol* symbol, CWnd* parent);

    SG::tSymbol* m_pSymbol;
    SG::tGasMeterData m_data;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnMeterOrForm();
    DECLARE_MESSAGE_MAP()

private:
    bool outletValveAllowed() const;
    bool m_multiple = false;
};
