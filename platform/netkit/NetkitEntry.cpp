// The pipe-network library is loaded by the CAD host like a CAD-side module,
// so that its registries exist before the modules that use them. It has no
// commands and keeps nothing per drawing: every message is accepted.

#include "platform/arx/AcRx.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode, void*)
{
    return AcRx::kRetOK;
}

extern "C" int acrxGetApiVersion()
{
    return kAcrxApiVersion;
}
