#pragma once
// CConfigOnlineUpdate: the configuration sheet's page "Online
// Aktualisierung": the online switch and the proxy, from the system's
// settings or our own (OnlineSettings keeps the values and the rules).

#include "app/OnlineSettings.h"
#include "platform/mfc/win/CPropertySheet.h"
#include "platform/mfc/win/DynamicCreation.h"

class CConfigOnlineUpdate : public CMFCPropertyPage {
    DECLARE_DYNCREATE(CConfigOnlineUpdate)
public:
    enum {
        IDD = 4033,
        IDC_ONLINE = 1288,
        IDC_PROXY_GROUP = 1289,
        IDC_ADDRESS = 1290,
        IDC_PORT = 1291,
        IDC_USE_PROXY = 1292,
        IDC_USE_SYSTEM = 1293,
        IDC_USER = 1294,
        IDC_PASSWORD = 1295,
        IDC_SYSTEM_CREDENTIALS = 1296,
        IDC_BYPASS = 1017,
    };
    static constexpr DWORD HelpId = 0xFC10000;

    CConfigOnlineUpdate();
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    // The values the page shows and applies.
    const OnlineSettings::Values& Values() const { return m_values; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void readSwitches();
    void readTexts();
    void showValues();
    void applyEnabling();
    OnlineSettings::Values m_values;
};
