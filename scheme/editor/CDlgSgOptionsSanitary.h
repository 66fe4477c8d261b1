#pragma once
// The drinking-water scheme options the generator runs modally (4030): the
// strang connection, the connection to the supply chain, the looped
// connection, the consumer distance and the installation type. The
// installation types are loaded just after the dialog shows (a 20 ms
// timer), so that the dialog opens at once; until then the list holds the
// none entry. "..." beside the list opens the installation catalogues; it
// shows only where the base rule and this dialog's rule both allow it.

#include "platform/basekit/win/CWideComboBox.h"
#include "scheme/editor/CDlgSgOptionsBase.h"

class CDlgSgOptionsSanitary : public CDlgSgOptionsBase {
public:
    static constexpr UINT IDD = 4030;
    static constexpr UINT IDT_LOAD_TYPES = 1024;
    static CDialogTemplate Layout();
    CDlgSgOptionsSanitary(CSgFiler* scheme, CWnd* parent);

    CWideComboBox m_installationTypes;

protected:
    DWORD HelpContext() const override { return 0x0C1C; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(UINT_PTR id);
    void OnInstallationTypeChanged();
    void OnCatalogMenu();
    DECLARE_MESSAGE_MAP()
};
