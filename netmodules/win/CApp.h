#pragma once
// The plug-in's application object: what the project core knows of the
// module (the fourteen interface operations) and what the library starts
// and ends. It is a CWinApp of its own but never the program's application
// object: AfxGetApp, the application name and the registry profile stay the
// main program's.

#include "platform/mfc/win/CWinApp.h"
#include "platform/netkit/CASCIIExport.h"
#include "platform/projectcore/CDruckThema.h"
#include "platform/projectcore/CKivExtensionModule.h"

#include <memory>
#include <vector>

namespace NetModules {

class CApp : public CWinApp, public CKivExtensionModule {
public:
    explicit CApp(int netType);
    ~CApp() override;

    // Registers the export object and the main program's message ids with
    // the scheme module and the callbacks with the scheme document.
    BOOL InitInstance() override;
    // Withdraws what InitInstance registered and frees the print themes.
    int ExitInstance() override;

    void ResetData() override;
    bool QueryTrueDefault() override { return true; }
    CString DefinePrintThemes() override;
    void InitModule() override;
    void OnModuleActivation(int moduleId, bool active) override;
    void OnProjectUpdate() override;
    bool QueryFalseDefault() override { return false; }
    bool GetData(int id, CString& out) override;
    CString GetTextDefault() override { return CString(); }
    bool QueryFalseDefault2() override { return false; }
    bool ExportMaterials(bool checkOnly) override;
    void OnProjectDataChanged(int code) override;
    int OnAction(CString action, CString argument) override;

    // The print theme "Calc": draws and calculates the net when needed.
    static bool PrintThemeCalc(int a, int b);
    // The scheme's settings, or the net's defaults, into the net object.
    void ApplySchemeSettingsToNet();

    const CString& RegistryKey() const { return m_strRegistryKey; }
    const CDruckThema& PrintThemeRoot() const { return m_printRoot; }

    static constexpr int SCHEME_TEXT_REQUEST = 2365;

private:
    void FreePrintThemes();

    CString m_strRegistryKey;
    CDruckThema m_printRoot;
    std::vector<std::unique_ptr<CDruckThema>> m_printThemes; // every theme below the root
    CASCIIExport m_materialExport;
};

// The library's one application object; LoadPlugin makes it.
CApp* TheApp();
class CRnCalcController;
// The library's calculation controller, made with the application object.
CRnCalcController* TheCalcController();

} // namespace NetModules
