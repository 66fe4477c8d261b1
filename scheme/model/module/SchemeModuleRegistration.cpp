/*
 * Keeps the single application object in a function-local static; registering after an unregister
 * makes a new one.
 */
#include "scheme/model/module/SchemeModuleRegistration.h"

#include "scheme/model/module/SchemeUiApp.h"

#include <memory>

namespace {

std::unique_ptr<CApp>& App()
{
    static std::unique_ptr<CApp> app;
    return app;
}

} // namespace

void RegisterSchemeModule()
{
    if (!App()) App() = std::make_unique<CApp>(nullptr);
}

void UnregisterSchemeModule() { App().reset(); }

CApp* SchemeModuleApp() { return App().get(); }
