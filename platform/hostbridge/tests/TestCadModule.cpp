// A CAD-side module for the host tests, built in several variants (see
// CMakeLists.txt). It appends every message it gets to the log that the test
// registered under "HOSTBRIDGE_TEST_LOG".

#include "platform/arx/AcRx.h"
#include "platform/hostbridge/tests/TestModuleLog.h"
#include "platform/namedptr/NamedPointers.h"

#ifndef TEST_MODULE_NO_ENTRY
namespace {

void record(AcRx::AppMsgCode msg, void* packet)
{
    auto* log = static_cast<TestModuleLog*>(NamedObjectLookup("HOSTBRIDGE_TEST_LOG", 0));
    if (!log || log->count >= TestModuleLog::kCapacity) return;
    log->module[log->count] = TEST_MODULE_ID;
    log->msg[log->count] = msg;
    log->packetSet[log->count] = packet != nullptr;
    ++log->count;
}

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    record(msg, appId);
#ifdef TEST_MODULE_REFUSE_INIT
    if (msg == AcRx::kInitAppMsg) return AcRx::kRetError;
#endif
    return AcRx::kRetOK;
}
#endif

extern "C" int acrxGetApiVersion()
{
#ifdef TEST_MODULE_API_VERSION
    return TEST_MODULE_API_VERSION;
#else
    return kAcrxApiVersion;
#endif
}
