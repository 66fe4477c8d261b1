#pragma once
// The waste-water scheme options (4028): the base page with the branch
// fitting at the soil stack and the place of the sewer connection.

#include "scheme/editor/CDlgSgOptionsBase.h"

class CDlgSgOptionsSewerage : public CDlgSgOptionsBase {
public:
    static constexpr UINT IDD = 4028;
    static CDialogTemplate Layout() { return CDlgSgOptionsBase::Layout(IDD); }
    CDlgSgOptionsSewerage(CSgFiler* scheme, CWnd* parent, bool modal = false);

protected:
    DWORD HelpContext() const override { return 0x0C46; }
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()
};
