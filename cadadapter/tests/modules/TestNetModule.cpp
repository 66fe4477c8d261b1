// A stand-in per-net CAD-side module for the adapter's binding tests: it
// starts and stops, and (with WITH_CALLING_MODULE) takes the adapter's
// module handle and offers "startCommand".
#include "platform/arx/AcRx.h"

#define TEST_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

TEST_MODULE_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode, void*) { return AcRx::kRetOK; }
TEST_MODULE_EXPORT int acrxGetApiVersion() { return kAcrxApiVersion; }

#ifdef WITH_CALLING_MODULE
namespace {
void* g_callingModule = nullptr;
}
TEST_MODULE_EXPORT void setCallingModule(void* module) { g_callingModule = module; }
TEST_MODULE_EXPORT void startCommand() {}
// The handle the adapter gave, for the test to compare.
TEST_MODULE_EXPORT void* testCallingModule() { return g_callingModule; }
#endif
