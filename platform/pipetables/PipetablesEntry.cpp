// The medium tables are loaded by the CAD host like a CAD-side module. They
// have no commands and keep nothing per drawing: every message is accepted.

#include "platform/arx/AcRx.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode, void*)
{
    return AcRx::kRetOK;
}

extern "C" int acrxGetApiVersion()
{
    return kAcrxApiVersion;
}
