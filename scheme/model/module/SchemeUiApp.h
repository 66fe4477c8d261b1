#pragma once
// The CAD-side application object of the scheme module. Made once when the
// module loads; the framework turns the module's entry-point messages into
// its calls. It creates the module's variable store g_pVarStore (when there
// is none yet; it frees the store it made when it goes), declares
// the application and tool variables when the CAD application starts, and
// for each drawing declares the drawing variables, the drawing type and the
// extended-data application names. It keeps the module's registry path
// and its default installation catalogue.

#include "platform/model3d/TvkAppDbx.h"

class CApp : public TvkAppDbx {
public:
    // The application name the framework knows the module by.
    static constexpr const char* AppName = "schemeui22";

    explicit CApp(void* hInstance);
    ~CApp() override;

    int InitModulePaths() override;
    BOOL isDemandLoadable() const override;
    int initDwg() override;
    int registerServices() override;
    int unRegisterServices() override;
    // 0 on success; 3 when the framework's start fails (nothing declared then).
    int initApp() override;
    void registerAppVars(TORVEKVARS* store) override;
    void registerDwgVars(TORVEKVARS* store) override;
    void registerToolVars(TORVEKVARS* store) override;

    const CString& GetRegistryPath() const { return m_registryPath; }
    // The installation catalogue the drinking-water options list from in the
    // editions that do not take it from the drawing; empty unless configured.
    const CString& GetDefaultInstallationCatalogId() const { return m_defaultInstallationCatalogId; }
    void SetDefaultInstallationCatalogId(const CString& id) { m_defaultInstallationCatalogId = id; }
    // The image of the calculator button, as initApp declares it.
    static CString CalculatorImageFile();

private:
    CString m_registryPath;
    CString m_defaultInstallationCatalogId;
};
