// The entry of libschemeui as a CAD-side module, at the top of the scheme
// stack: it starts each layer when the library loads, bottom up, stops them
// when it unloads, and hands the CAD host's messages to the module's
// application object through acrxEntryPoint.
#include "platform/arx/AcRx.h"
#include "scheme/cadtools/CadtoolsRegistration.h"
#include "scheme/drawing/SchemeDrawingRegistration.h"
#include "scheme/model/module/SchemeModuleRegistration.h"
#include "scheme/model/module/SchemeUiApp.h"

// The editor's start and stop (scheme/editor/SchemeEditorRegistration.h):
// declared here, since the editor is a window part whose headers this
// window-free entry does not include.
void RegisterSchemeEditor();
void UnregisterSchemeEditor();

namespace {

struct LayerLifetime {
    LayerLifetime()
    {
        RegisterSchemeModule();
        RegisterSchemeCadtools();
        RegisterSchemeDrawing();
        RegisterSchemeEditor();
    }
    ~LayerLifetime()
    {
        UnregisterSchemeEditor();
        UnregisterSchemeDrawing();
        UnregisterSchemeCadtools();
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
