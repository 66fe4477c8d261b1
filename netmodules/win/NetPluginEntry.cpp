#include "netmodules/NetPluginEntry.h"

#include "netmodules/CRnCalcController.h"
#include "netmodules/NetModuleState.h"
#include "netmodules/win/CApp.h"
#include "platform/basekit/Translation.h"
#include "platform/mfc/ModuleHandles.h"

#include <memory>

namespace NetModules {
namespace {

// The application object lives as long as the library; its ExitInstance
// runs when the library unloads (or the process ends).
struct PluginLifetime {
    std::unique_ptr<CApp> app;
    std::unique_ptr<CRnCalcController> controller;
    bool started = false;
    ~PluginLifetime()
    {
        if (app && started) app->ExitInstance();
    }
};

PluginLifetime& Lifetime()
{
    // What ExitInstance still uses is made first, so that it is destroyed
    // after the application object: the module state and the print-theme list.
    IsNetSelected();
    CDruckenDlg::GetThemaCount();
    static PluginLifetime lifetime;
    return lifetime;
}

} // namespace

CApp* TheApp() { return Lifetime().app.get(); }

CRnCalcController* TheCalcController() { return Lifetime().controller.get(); }

bool LoadPlugin(int netType)
{
    PluginLifetime& lifetime = Lifetime();
    if (lifetime.app) return true;
    lifetime.app = std::make_unique<CApp>(netType);
    SelectNet(netType);
    // Made after the export object: it resets the net object's results.
    lifetime.controller = std::make_unique<CRnCalcController>();
    return true;
}

CKivExtensionModule* StartPlugin(int netType)
{
    LoadPlugin(netType);
    PluginLifetime& lifetime = Lifetime();
    if (lifetime.started) return lifetime.app.get();
    // The library's own handle is its resource handle.
    CApp& app = *lifetime.app;
    app.m_hInstance = ModuleOfAddress(reinterpret_cast<const void*>(&StartPlugin));
    SetTranslationModule(CTranslationManager::GetInstance()->AddModule(CurrentNet().moduleKey));
    lifetime.started = true;
    app.InitInstance();
    return &app;
}

} // namespace NetModules
