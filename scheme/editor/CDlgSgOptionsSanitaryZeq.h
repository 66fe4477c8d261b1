#pragma once
// The drinking-water scheme options as a page of the settings view: 4014,
// or the smaller 4029 of the partner edition (GetTemplateId). Besides the
// base page: the looped connection, the installation type and the
// circulation valves, and the global armatures of the drinking-water net
// object. The installation-type list is the module's (InstallationTypes.h),
// loaded when the page opens and again after a manufacturer change.

#include "platform/mfc/win/CComboBox.h"
#include "scheme/editor/CDlgSgOptionsBase.h"

class CDlgSgOptionsSanitaryZeq : public CDlgSgOptionsBase {
public:
    static constexpr UINT IDD = 4014;
    static constexpr UINT IDD_PARTNER = 4029;
    static UINT GetTemplateId(const CSgFiler* scheme);
    CDlgSgOptionsSanitaryZeq(CSgFiler* scheme, CWnd* parent);

    CComboBox m_installationTypes;

protected:
    DWORD HelpContext() const override { return 0x0C2A; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnArmatures();
    void OnInstallationTypeChanged();
    // The base's choice; another catalogue fills the installation types anew.
    void OnSelectManufacturer();
    DECLARE_MESSAGE_MAP()
};
