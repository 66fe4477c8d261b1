// Module file names of the maker's layout for this build (release 21).
#include "cadadapter/NetModuleBinding.h"

#include <gtest/gtest.h>

namespace {

// Checks how module file names are built, which stem and id belong to each net, and what a failed
// binding leaves behind. None of the tests needs a loaded module.
TEST(BuildModuleFileName, ByExtension)
{
    // The last three characters choose the suffix, which is inserted before the first '.'. A stem
    // without an extension gets the suffix and ".dll", and other endings stay unchanged.
    const struct {
        const char16_t* stem;
        const char* expected;
    } cases[] = {
        {u"heatnetui", "heatnetui_140x64.dll"},
        {u"firenetui", "firenetui_140x64.dll"},
        {u"heatnetui.dll", "heatnetui_140x64.dll"},
        {u"pipe3dui.arx", "pipe3dui_2k7x64.arx"},
        {u"tool.xdll", "tool_140x64.xdll"},   // the last three characters count
        {u"notes.txt", "notes.txt"},
        {u"data.DLL", "data.DLL"},            // exact case
        {u"a.b.arx", "a_2k7x64.b.arx"},       // the extension starts at the first '.'
        {u"", "_140x64.dll"},
    };
    for (const auto& c : cases) EXPECT_EQ(BuildModuleFileName(c.stem), CString(c.expected)) << CString(c.stem);
    EXPECT_EQ(BuildModuleFileName(nullptr), "_140x64.dll");
}

TEST(NetModules, TheSixBindingsInDeclaredOrder)
{
    // The ids are not positions in the list: Fire is sixth but has id 8.
    const struct {
        NetModule net;
        const char* stem;
        int netId;
    } cases[] = {{NetModule::Heat, "heatnetui", 1}, {NetModule::Water, "waternetui", 2},
                 {NetModule::Drain, "drainnetui", 3}, {NetModule::Duct, "ductnetui", 4},
                 {NetModule::Gas, "gasnetui", 5}, {NetModule::Fire, "firenetui", 8}};
    for (const auto& c : cases) {
        EXPECT_EQ(CString(NetModuleStem(c.net)), c.stem);
        EXPECT_EQ(NetModuleNetId(c.net), c.netId) << c.stem;
    }
}

TEST(BindNetModule, AModuleThatIsNotLoadedStaysUnbound)
{
    NetModuleBinding binding;
    // Set beforehand so that the clearing can be seen; the id 4 passed below must not be stored
    // either.
    binding.netId = 7;
    EXPECT_EQ(BindNetModule(binding, u"ductnetui", 4), 0);
    EXPECT_EQ(binding.moduleHandle, nullptr);
    EXPECT_EQ(binding.netId, 0) << "a stale binding is cleared";
    EXPECT_EQ(binding.startCommand, nullptr);
}

} // namespace
