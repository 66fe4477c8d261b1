// The exports of libRererudu as a CAD-side module. The application object
// is made when the library loads and deleted when it unloads; the host's
// messages go to it through acrxEntryPoint.
#include "cadadapter/AdapterModule.h"
#include "cadadapter/CadWrapperImpl.h"
#include "cadadapter/DazozuroRuVur.h"
#include "platform/arx/AcRx.h"

#include <memory>

namespace {

std::unique_ptr<DazozuroRuVur>& App()
{
    static std::unique_ptr<DazozuroRuVur> app;
    return app;
}

struct ModuleLifetime {
    ModuleLifetime() { App() = std::make_unique<DazozuroRuVur>(AdapterModule::Handle()); }
    ~ModuleLifetime() { App().reset(); }
} g_lifetime;

} // namespace

DazozuroRuVur* AdapterApp() { return App().get(); }

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* packet)
{
    DazozuroRuVur* app = AdapterApp();
    return app ? app->entryPoint(msg, packet) : AcRx::kRetError;
}

extern "C" __attribute__((visibility("default"))) int acrxGetApiVersion() { return kAcrxApiVersion; }

extern "C" __attribute__((visibility("default"))) CADWrapper* getCADInstance() { return CadWrapperInstance(); }
