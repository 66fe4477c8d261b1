// The entry of the scheme module as a CAD-side module: its application
// object lives from the library's load to its unload, and the CAD host's
// messages go to it through acrxEntryPoint.
#include "platform/arx/AcRx.h"
#include "scheme/model/module/SchemeUiApp.h"

#include <memory>

namespace {

std::unique_ptr<CApp>& App()
{
    static std::unique_ptr<CApp> app;
    return app;
}

// Made when the library is loaded, destroyed when it is unloaded.
struct ModuleLifetime {
    ModuleLifetime() { App() = std::make_unique<CApp>(nullptr); }
    ~ModuleLifetime() { App().reset(); }
} g_lifetime;

} // namespace

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    CApp* app = App().get();
    return app ? app->entryPoint(msg, appId) : AcRx::kRetError;
}

extern "C" __attribute__((visibility("default"))) int acrxGetApiVersion() { return kAcrxApiVersion; }
