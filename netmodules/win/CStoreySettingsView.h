#pragma once
// The storey settings beside the scheme view of a storey: hosts the scheme
// module's storey options; a refused save keeps the view.

#include "netmodules/win/CSchemeSettingsView.h"

namespace NetModules {

class CStoreySettingsView : public CHostingSettingsView {
    DECLARE_DYNCREATE(CStoreySettingsView)
public:
    static constexpr UINT IDD = 13503;
    CStoreySettingsView() : CHostingSettingsView(IDD) {}

    // For a current storey element, its index goes to the storey options.
    void SelectStoreyInDialog();

protected:
    CWnd* CreateHosted(CSgFiler* scheme) override;
    void DoDataExchange(CDataExchange* pDX) override;
};

} // namespace NetModules
