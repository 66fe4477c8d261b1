#pragma once
// The scheme options of one net: strang connection, materials, module
// configuration, armatures, plotting sizes and the net's own choices. The
// dialog edits a copy of the scheme settings; ApplySettings writes the whole
// copy back, and only when something was edited since the last load or
// apply. As a page of the plug-in's scheme settings view the view sends
// WM_SG_OPTIONS_LOAD and WM_SG_OPTIONS_SAVE; run modally, the copy is loaded
// when the dialog opens and written at OK.

#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/DialogTemplate.h"
#include "scheme/model/SgSchemeSettings.h"

class CSgFiler;

class CDlgSgOptionsBase : public CModelessDialog {
public:
    static constexpr int IDC_CONN_COLLECTED = 2553;
    static constexpr int IDC_CONN_SINGLE = 2554;
    static constexpr int IDC_CONN_CROSS = 2555;
    static constexpr int IDC_SUPPLY_CHAIN = 2758;
    static constexpr int IDC_SYMBOL_DIST = 2717;
    static constexpr int IDC_TEXT_HEIGHT = 2718;
    static constexpr int IDC_SHEET_FORMAT = 2723;
    static constexpr int IDC_SYMBOL_LABELS = 2724;
    static constexpr int IDC_FLOOR_HEIGHT = 2730;
    static constexpr int IDC_LOOP_CONNECTION = 2673;
    static constexpr int IDC_INSTALLATION_TYPE = 2046;
    static constexpr int IDC_STRANG_CIRC_THERMO = 2547;
    static constexpr int IDC_STRANG_CIRC_STATIC = 2548;
    static constexpr int IDC_STOREY_CIRC_THERMO = 2705;
    static constexpr int IDC_STOREY_CIRC_STATIC = 2706;
    static constexpr int IDC_SEWER_SINGLE = 2559;
    static constexpr int IDC_SEWER_DOUBLE = 2560;
    static constexpr int IDC_SEWER_AUTO = 2562;
    static constexpr int IDC_SEWER_NO_BEVEL = 2552;
    static constexpr int IDC_SEWER_BELOW_SLAB = 2538;
    static constexpr int IDC_SEWER_BELOW_CEILING = 2537;
    static constexpr int IDC_PIPE_MATERIALS = 2561;
    static constexpr int IDC_STRANG_MATERIAL = 2557;
    static constexpr int IDC_CELLAR_MATERIAL = 2558;
    static constexpr int IDC_MODULE_CONFIG = 2697;
    static constexpr int IDC_MANUFACTURER = 2047;
    static constexpr int IDC_ARMATURES = 2696;

    // The page of the template id (4014, 4015, 4016, 4028, 4029).
    static CDialogTemplate Layout(UINT templateId);
    // The same controls in a pop-up "Optionen" with OK and "Abbrechen" below,
    // for the generator's modal use.
    static CDialogTemplate ModalLayout(UINT templateId);

    // modal: built from ModalLayout, for DoModal.
    CDlgSgOptionsBase(UINT templateId, CSgFiler* scheme, CWnd* parent, bool modal = false);
    // Children of a settings view go with their window.
    void HandOverToWindow() { m_ownedByWindow = true; }

    // The copy := the scheme's settings, shown in the controls.
    void LoadSettings();
    // TRUE when nothing was edited or the copy was written back; FALSE when
    // the controls cannot be read (nothing written).
    BOOL ApplySettings();

    CSgFiler* scheme;
    SG::tSchemeSettings settings;
    int changed = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    // The high word of the dialog's help context.
    virtual DWORD HelpContext() const = 0;

    void OnSettingChanged();
    void OnPipeMaterials();
    void OnStrangMaterial();
    void OnCellarMaterial();
    void editDefaultMaterial(int cellar);
    void OnModuleConfig();
    void OnSelectManufacturer();
    bool has(int id) { return GetDlgItem(id) != nullptr; }
    // Fills the controls from the copy without counting it as an edit.
    void fillControls();
    DECLARE_MESSAGE_MAP()

private:
    bool m_ownedByWindow = false;
    bool m_filling = false;
};
