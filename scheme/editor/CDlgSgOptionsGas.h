#pragma once
// The gas scheme options (4016): the base page; the module configuration
// also hands the net object's altitude to the project.

#include "scheme/editor/CDlgSgOptionsBase.h"

class CDlgSgOptionsGas : public CDlgSgOptionsBase {
public:
    static constexpr UINT IDD = 4016;
    static CDialogTemplate Layout() { return CDlgSgOptionsBase::Layout(IDD); }
    CDlgSgOptionsGas(CSgFiler* scheme, CWnd* parent, bool modal = false)
        : CDlgSgOptionsBase(IDD, scheme, parent, modal)
    {
    }

protected:
    DWORD HelpContext() const override { return 0x0C28; }
};
