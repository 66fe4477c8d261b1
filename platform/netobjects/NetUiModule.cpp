// A CAD-side net module ("heatnetui", "waternetui", "drainnetui",
// "gasnetui", chosen by NET_MODULE_STEM at build time). It owns nothing:
// it publishes its net's object, which lives in the net-object library, by
// name while it is loaded, and withdraws it before it is unloaded.

#include "platform/arx/AcRx.h"
#include "platform/namedptr/NamedPointers.h"
#include "platform/netobjects/NetObjects.h"

namespace {
void* g_callingModule = nullptr;
}

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void*)
{
    const PublishedNetObject published = NetObjectOfModule(NET_MODULE_STEM);
    switch (msg) {
    case AcRx::kInitAppMsg:
        // A name taken by another object: this module does not start.
        if (!published.object || !NamedObjectRegister(published.name, published.object)) return AcRx::kRetError;
        return AcRx::kRetOK;
    case AcRx::kUnloadAppMsg:
        if (published.object) NamedObjectUnregister(published.name, published.object);
        return AcRx::kRetOK;
    default:
        return AcRx::kRetOK;
    }
}

extern "C" int acrxGetApiVersion()
{
    return kAcrxApiVersion;
}

// The CAD interface adapter hands over its own module when it binds this one.
extern "C" void setCallingModule(void* module)
{
    g_callingModule = module;
}

// This module has no commands; the adapter only takes the address.
extern "C" void startCommand() {}
