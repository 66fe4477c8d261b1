#pragma once
// The start of one pipe-network plug-in library. Each of the four libraries
// is the shared code base plus one small file that names its net and
// exports hvacdeskFunc10 through these two calls.

class CKivExtensionModule;

#define NETPLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace NetModules {

// While the library loads (static initialisation): the application object,
// then the export object with its one look-up of the net object. Once per
// library; answers true so a static initialiser can hold it.
bool LoadPlugin(int netType);
// The export's steps: resources and translations of the library, the module
// key, and the application's InitInstance; answers the module interface,
// the same object on every call (InitInstance runs once).
CKivExtensionModule* StartPlugin(int netType);

} // namespace NetModules
