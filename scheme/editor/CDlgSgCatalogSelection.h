#pragma once
// The manufacturer catalogue of a net's scheme: the net object lists its
// catalogues (each entry's item data is the catalogue id as a wide text).
// OK on an entry writes its id and manufacturer into the settings, tells
// the net object at once and sets `changed` when the id is another one.
// Without a net object the list stays empty and OK does nothing.

#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/CComboBox.h"
#include "platform/mfc/win/DialogTemplate.h"

namespace SG {
struct tSchemeSettings;
}

class CDlgSgCatalogSelection : public CDialogExt {
public:
    static constexpr UINT IDD = 4022;
    static constexpr int IDC_CATALOGS = 2725;
    static CDialogTemplate Layout();

    CDlgSgCatalogSelection(int netType, SG::tSchemeSettings* settings, CWnd* parent);

    int changed = 0;
    int m_netType;
    SG::tSchemeSettings* m_pSettings;
    CComboBox m_catalogList;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void FillCatalogs();
};
