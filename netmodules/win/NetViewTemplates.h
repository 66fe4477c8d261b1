#pragma once
// The dialog templates of the module's views (scheme view, scheme settings,
// storey settings: empty forms that the hosted editor windows fill) and of
// the CAD view dialog. They are registered under the plug-in's own resource
// handle.

#include "platform/mfc/win/WinDef.h"

namespace NetModules {

// Later calls for the same module do nothing; a null module registers nothing.
void RegisterNetViewTemplates(HINSTANCE module);

} // namespace NetModules
