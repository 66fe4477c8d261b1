#pragma once
// The supply pressure and fittings of a drinking-water house connection.
// Pressures show in kPa and are kept in pascal; the pressure after the
// meter is computed as the fields change. Works on a copy; OK writes it
// into the caller's record (the water-softener flag carried through).

#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/DialogTemplate.h"
#include "scheme/model/SgPropertyBlocks.h"

class CDlgSgHouseConnection : public CDialogExt {
public:
    static constexpr UINT IDD = 4031;
    static constexpr int IDC_AT_CLAMP = 2747;
    static constexpr int IDC_AT_METER = 2748;
    static constexpr int IDC_PRESSURE = 2749;
    static constexpr int IDC_LINE_LOSS = 2750;
    static constexpr int IDC_METER_LOSS = 2751;
    static constexpr int IDC_AFTER_METER = 2754;
    static constexpr int IDC_REDFIL = 2761;
    static constexpr int IDC_SEPARATE = 2762;
    static constexpr int IDC_NONE = 2763;
    static constexpr int IDC_FILTER = 2704;
    static constexpr int IDC_REDUCER = 2764;
    static constexpr int IDC_BOOSTER = 2768;
    static constexpr int IDC_BOOSTER_SETTING = 2731;
    static constexpr int IDC_REDUCER_SETTING = 2732;
    static constexpr int IDC_REDUCER_LOSS = 2755;
    static constexpr int IDC_DISTANCE = 2756;
    static CDialogTemplate Layout();

    CDlgSgHouseConnection(SG::tHouseConnData* record, CWnd* parent);

    SG::tHouseConnData* m_pRecord;
    SG::tHouseConnData m_data;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnPressureChanged();
    void OnFilterGroup();
    void OnBooster();
    DECLARE_MESSAGE_MAP()

private:
    // The filter group's rules; clicked is the control clicked, 0 for none.
    void applyFilterRules(int clicked);
    void applyBoosterRule();
    void enable(int id, bool on);
};
