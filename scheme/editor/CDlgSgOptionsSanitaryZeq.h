#pragma once
// The drinking-water scheme options as a page of the settings view: 4014,
// or the smaller 4029 of the partner edition (GetTemplateId). Besides the
// base page: the looped connection, the installation type and the
// circulation valves, and the global armatures of the drinking-water net
// object. The installation-type list is filled by the installation
// catalogue, which is not built yet: it stays empty and the scheme's
// installation type is kept as it is.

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
    // The base's choice; another catalogue fills the installation types anew.
    void OnSelectManufacturer();
    DECLARE_MESSAGE_MAP()

private:
    void reloadInstallationTypes();
};
