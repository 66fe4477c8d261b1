#pragma once
// The per-net CAD-side modules this module binds when its CAD application
// starts: only modules that are loaded already, never loading one.

#include "platform/arx/base/AcChar.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/ModuleHandles.h"

struct NetModuleBinding {
    // The module's "startCommand"; kept, never called here.
    void (*startCommand)() = nullptr;
    int netId = 0;
    // The loaded module, null when it is not loaded.
    HMODULE moduleHandle = nullptr;
};

// The module file name of the maker's layout for this build: a stem without
// extension is a ".dll"; ".dll" gets "_140x64", ".arx" "_2k<n>x64" for the
// release built against (n 7, 8, 9 for 21, 22, 23, else 0); any other
// extension nothing. "heatnetui" -> "heatnetui_140x64.dll".
CString BuildModuleFileName(const ACHAR* stem);

// Looks the module up among the loaded libraries (through the one rule for
// Linux file names). When it is loaded and exports "setCallingModule", that
// is called with this module's handle, "startCommand" and the net id are
// kept and the answer is 1; else 0 (the handle is kept when loaded). The
// binding starts empty, so a net id other than 0 means "bound".
int BindNetModule(NetModuleBinding& binding, const ACHAR* stem, int netId);

// The six bindings, in declared order: heatnetui 1, waternetui 2,
// drainnetui 3, ductnetui 4, gasnetui 5, firenetui 8.
enum class NetModule { Heat, Water, Drain, Duct, Gas, Fire, Count };
NetModuleBinding& NetBinding(NetModule net);
const ACHAR* NetModuleStem(NetModule net);
int NetModuleNetId(NetModule net);
