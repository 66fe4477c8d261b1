// The entry of libschemeui as a CAD-side module, at the top of the scheme
// stack: it starts each layer when the library loads, bottom up, stops them
// when it unloads, and hands the CAD host's messages to the module's
// application object through acrxEntryPoint.
#include "platform/arx/AcRx.h"
#include "scheme/drawing/SchemeDrawingRegistration.h"
#include "scheme/model/module/SchemeModuleRegistration.h"
#include "scheme/model/module/SchemeUiApp.h"

// The editor layer's start and stop (scheme/editor/SymbolProps.h): declared
// here because the entry is no window code and may not include the editor's.
void RegisterSchemeEditor();
void UnregisterSchemeEditor();

namespace {

struct LayerLifetime {
    LayerLifetime()
    {
        RegisterSchemeModule();
        RegisterSchemeDrawing();
        RegisterSchemeEditor();
    }
    ~LayerLifetime()
    {
        UnregisterSchemeEditor();
        UnregisterSchemeDrawing();
        UnregisterSchemeModule();
    }
} g_lifetime;

} // namespace

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    CApp* app = SchemeModuleApp();
    return app ? app->entryPoint(msg, appId) : AcRx::kRetError;
}

extern "C" __attribute__((visibility("default"))) int acrxGetApiVersion() { return kAcrxApiVersion; }
