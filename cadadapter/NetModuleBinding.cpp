/*
 * Connects this module with the net modules already loaded in the process. A table gives each net
 * its file stem and id, BuildModuleFileName makes the file name from the stem, and BindNetModule
 * looks that up, announces this module and fills a binding.
 */
#include "cadadapter/NetModuleBinding.h"

#include "cadadapter/AdapterModule.h"
#include "platform/arx/AcRx.h"
#include "platform/basekit/ModuleFileName.h"

#include <array>

namespace {

struct NetModuleRow {
    const ACHAR* stem;
    int netId;
};

// Indexed by NetModule, so the rows must keep the enum's order; a new enum value without a row
// would get a null stem.
constexpr std::array<NetModuleRow, static_cast<size_t>(NetModule::Count)> kNetModules{{
    {u"heatnetui", 1},
    {u"waternetui", 2},
    {u"drainnetui", 3},
    {u"ductnetui", 4},
    {u"gasnetui", 5},
    {u"firenetui", 8},
}};

// Cleared by static initialisation, filled by each start of the application.
std::array<NetModuleBinding, static_cast<size_t>(NetModule::Count)> g_bindings{};

// The digit of the release the module is built against in ".arx" names.
int ArxReleaseDigit()
{
    switch (kAcrxApiVersion) {
    case 21: return 7;
    case 22: return 8;
    case 23: return 9;
    default: return 0;
    }
}

} // namespace

// Splits at the first dot but judges by the last three characters, case-sensitively: "a.b.dll"
// becomes "a_140x64.b.dll", and "a.arx" for release 22 "a_2k8x64.arx".
CString BuildModuleFileName(const ACHAR* stem)
{
    const CString text(stem ? stem : u"");
    const int dot = text.Find(u'.');
    CString base = dot >= 0 ? text.Left(dot) : text;
    const CString extension = dot >= 0 ? text.Mid(dot) : CString(".dll");
    const CString last3 = extension.Right(3);
    if (last3 == "dll")
        base += "_140x64";
    else if (last3 == "arx")
        base += CString::Formatted(CString("_2k%dx64"), ArxReleaseDigit());
    return base + extension;
}

int BindNetModule(NetModuleBinding& binding, const ACHAR* stem, int netId)
{
    binding = NetModuleBinding{};
    const CString file = LinuxModuleFileName(BuildModuleFileName(stem));
    binding.moduleHandle = GetModuleHandleW(file.GetString());
    if (!binding.moduleHandle) return 0;
    using SetCallingModule = void (*)(void*);
    auto setCallingModule = reinterpret_cast<SetCallingModule>(GetProcAddress(binding.moduleHandle, "setCallingModule"));
    if (!setCallingModule) return 0;
    setCallingModule(AdapterModule::Handle());
    // May be null while the binding still counts as bound; test it before calling.
    binding.startCommand = GetProcAddress(binding.moduleHandle, "startCommand");
    binding.netId = netId;
    return 1;
}

// Count is no valid argument here or below, as it would index past the end.
NetModuleBinding& NetBinding(NetModule net) { return g_bindings[static_cast<size_t>(net)]; }
const ACHAR* NetModuleStem(NetModule net) { return kNetModules[static_cast<size_t>(net)].stem; }
int NetModuleNetId(NetModule net) { return kNetModules[static_cast<size_t>(net)].netId; }
