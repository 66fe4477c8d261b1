#pragma once
// The heating scheme options (4015): the base page with the label height
// above the floor and the global armatures of the heating net object.

#include "scheme/editor/CDlgSgOptionsBase.h"

class CDlgSgOptionsHeating : public CDlgSgOptionsBase {
public:
    static constexpr UINT IDD = 4015;
    static CDialogTemplate Layout() { return CDlgSgOptionsBase::Layout(IDD); }
    CDlgSgOptionsHeating(CSgFiler* scheme, CWnd* parent, bool modal = false);

protected:
    DWORD HelpContext() const override { return 0x0C2B; }
    void OnArmatures();
    DECLARE_MESSAGE_MAP()
};
