// The module layer's start-up as the library's entry drives it: one
// application object from registration to unregistration.
#include "scheme/model/module/SchemeModuleRegistration.h"
#include "scheme/model/module/SchemeUiApp.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/cadkit/TORVEKVARS.h"

#include <gtest/gtest.h>

namespace {

// Takes the scheme module through registration and unregistration, each done twice, and watches
// the one application object and the variable store made with it. The fixture sets the global
// store pointer to null first, so a store found later must come from the registration.
class SchemeModuleRegistrationTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved = g_pVarStore;
        g_pVarStore = nullptr;
    }
    void TearDown() override
    {
        // Unregistering comes before the delete, so an application object left by an aborted test
        // is gone before the store pointer is handled here.
        UnregisterSchemeModule();
        delete g_pVarStore;
        g_pVarStore = saved;
    }
    TORVEKVARS* saved = nullptr;
};

TEST_F(SchemeModuleRegistrationTest, OneApplicationObjectFromRegistrationToUnregistration)
{
    EXPECT_EQ(SchemeModuleApp(), nullptr);
    RegisterSchemeModule();
    CApp* app = SchemeModuleApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->appName(), CApp::AppName);
    EXPECT_NE(g_pVarStore, nullptr) << "the application object makes the module's store";

    RegisterSchemeModule();
    EXPECT_EQ(SchemeModuleApp(), app) << "a second registration keeps the first object";

    UnregisterSchemeModule();
    EXPECT_EQ(SchemeModuleApp(), nullptr);
    UnregisterSchemeModule();
    EXPECT_EQ(SchemeModuleApp(), nullptr);
}

} // namespace
