// A plug-in that loads: its export hands out one module object, which
// notes its initialisation in its tab mask so the test can see it.
#include "platform/projectcore/CKivExtensionModule.h"

namespace {
class FakeNetModule : public CKivExtensionModule {
public:
    FakeNetModule() : CKivExtensionModule(4242)
    {
        m_strModuleTitle = "Testnetz";
        m_nModuleFlags = FLAG_BUILDING | FLAG_RESULTS;
    }
    void InitModule() override { ++m_nTabMask; }
};
} // namespace

extern "C" __attribute__((visibility("default"))) CKivExtensionModule* hvacdeskFunc10()
{
    static FakeNetModule module;
    return &module;
}
