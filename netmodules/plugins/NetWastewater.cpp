// The waste-water plug-in: the shared code base on its row of the net table.

#include "netmodules/NetPluginEntry.h"
#include "scheme/model/SgEnums.h"

namespace {
[[maybe_unused]] const bool g_loaded = NetModules::LoadPlugin(SG::eNetWasteWater);
}

NETPLUGIN_EXPORT CKivExtensionModule* hvacdeskFunc10() { return NetModules::StartPlugin(SG::eNetWasteWater); }
