#pragma once
// CDialogExt: the base of the program's dialogs. It creates and runs the
// dialog with its module's resources current (the handle given, or none to
// switch), keeps its window position in the registry, lets controls follow
// the dialog's size, and records the id of the command being routed.
//
// Position: SetRegistryPath names the registry key (for instance the
// module's path + "Dialogs") and the value, by default the class name
// without its leading 'C' followed by "_WndPos" ("DlgSchemeGenerator_WndPos").
// The value holds "left,top,right,bottom" in screen pixels; it is written
// when the window is destroyed and read by RestorePosition. A value that
// does not parse, has no area or lies off every screen is ignored.

#include "platform/basekit/win/CWindowResizing.h"
#include "platform/mfc/win/CDialog.h"

#include <initializer_list>
#include <vector>

class CTranslationModule;

class CDialogExt : public CDialog {
    DECLARE_DYNAMIC(CDialogExt)
public:
    CDialogExt();
    explicit CDialogExt(UINT nIDTemplate, CWnd* pParentWnd = nullptr, HINSTANCE hResourceModule = nullptr);
    CDialogExt(const CDialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);

    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) override;
    INT_PTR DoModal() override;
    void SetResourceModule(HINSTANCE hModule) { m_hResourceModule = hModule; }
    HINSTANCE GetResourceModule() const { return m_hResourceModule; }

    // --- position -------------------------------------------------------------------------------
    void SetRegistryPath(const CString& keyPath, const CString& valueName = CString());
    const CString& GetRegistryPath() const { return m_regPath; }
    const CString& GetRegistryValueName() const { return m_regValue; }
    // The stored place, when there is one: the position always, the size too when
    // bRestoreSize is set or the dialog is resizable. Without one the dialog gets
    // the default size (when cx, cy > 0) and stays centred. TRUE when a stored place was used.
    BOOL RestorePosition(BOOL bRestoreSize = TRUE, int cxDefault = -1, int cyDefault = -1);
    BOOL SavePosition();
    // "DlgSchemeGenerator_WndPos" for CDlgSchemeGenerator: the class name without 'C'.
    CString DefaultPositionValueName() const;

    // --- controls -------------------------------------------------------------------------------
    // Resizable dialog; controls follow by their alignment codes (CWindowResizing).
    void EnableResizing(BOOL bEnable = TRUE);
    void SetAligning(int nControlId, int nCode) { m_resizing.SetAligning(nControlId, nCode); }
    CWindowResizing& GetResizing() { return m_resizing; }
    // Widens the controls to fit their texts, all to the widest one; never narrower.
    void AdjustControlWidths(const std::vector<int>& ids);
    void AdjustControlWidths(std::initializer_list<int> ids) { AdjustControlWidths(std::vector<int>(ids)); }
    void ShowWindows(BOOL bShow, const std::vector<int>& ids);
    void ShowWindows(BOOL bShow, std::initializer_list<int> ids) { ShowWindows(bShow, std::vector<int>(ids)); }
    BOOL AddTooltip(int nControlId, const CString& text);
    BOOL SetTooltip(int nControlId, const CString& text);
    CString GetTooltip(int nControlId) const;
    // Change notifications of controls end here: the dialog counts as modified.
    virtual void OnModified();
    BOOL IsModified() const { return m_bModified; }
    void SetModified(BOOL bModified = TRUE) { m_bModified = bModified; }

    // The id of the command routed last (handlers that serve several controls read it).
    UINT m_nLastCommandId = 0;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnInitDialog() override;

protected:
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    HINSTANCE m_hResourceModule = nullptr;
    CString m_regPath;
    CString m_regValue;
    CWindowResizing m_resizing;
    BOOL m_bResizable = FALSE;
    BOOL m_bModified = FALSE;
};

// The common initialisation of the program's dialogs.
namespace DialogEx {
// Translates the dialog's caption and control texts with the module (when
// given), gives the dialog the help context id and each control that id
// plus its control id. Answers TRUE.
BOOL OnInitDialog(CDialog* pDialog, DWORD dwHelpId, const CTranslationModule* pModule);
// Whether the window runs as a modal dialog (or its owner is disabled by one).
BOOL IsModalDialog(CWnd* pWnd);
} // namespace DialogEx

// CModelessDialog: a CDialogExt that lives as a child or tool window beside
// the program: OK and Cancel hide it (its owner destroys it), and it can be
// shown again.
class CModelessDialog : public CDialogExt {
    DECLARE_DYNAMIC(CModelessDialog)
public:
    CModelessDialog() = default;
    explicit CModelessDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr, HINSTANCE hResourceModule = nullptr);
    CModelessDialog(const CDialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);
    // Creates the window from the template given at construction.
    BOOL CreateModeless();
    void OnOK() override;
    void OnCancel() override;
};
