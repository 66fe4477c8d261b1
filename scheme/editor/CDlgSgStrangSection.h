#pragma once
// The material of a default section of the scheme settings: the strang's
// (`StrangMaterial`) or, with `cellar`, the cellar's (`KellerMaterial`),
// always of rigid pipe. Works on a copy; OK writes it into the settings
// when the project setting or the material index differs.

#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/DialogTemplate.h"
#include "scheme/model/SgSection.h"

namespace SG {
struct tSchemeSettings;
}

class CDlgSgStrangSection : public CDialogExt {
public:
    static constexpr UINT IDD = 4020;
    static constexpr int IDC_MATERIAL = 2561;
    static constexpr int IDC_MATERIAL_TEXT = 2665;
    static constexpr int IDC_DEFAULT_MAT = 2716;
    static CDialogTemplate Layout();

    CDlgSgStrangSection(int netType, SG::tSchemeSettings* settings, CWnd* parent);

    int changed = 0;
    int cellar = 0;
    int netType;
    SG::tSchemeSettings* settings;
    SG::tSection section;
    CString materialText;

    void LoadSection();
    void UpdateMaterialText();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnDefaultMaterial();
    void OnMaterial();
    void ApplySection();
    DECLARE_MESSAGE_MAP()

private:
    SG::tSection& target();
};
