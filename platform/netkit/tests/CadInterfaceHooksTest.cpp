// The window hooks of the CAD interface: unset they answer null and 0; the
// program sets them through the export it finds by name.
#include "platform/netkit/CadInterfaceHooks.h"
#include "platform/mfc/ModuleHandles.h"

#include <gtest/gtest.h>

namespace {

CWnd* const kWindow = reinterpret_cast<CWnd*>(0x1234);

TEST(CadInterfaceHooks, UnsetSetByNameAndCleared)
{
    EXPECT_EQ(CadInterfaceHooks::MainWindow(), nullptr);
    EXPECT_EQ(CadInterfaceHooks::OpenHelpTopic(7), 0);

    using Setter = void (*)(CWnd* (*)(), int (*)(int));
    auto set = reinterpret_cast<Setter>(GetProcAddress(GetModuleHandleW(u"libnetkit.so"), "netkitSetCadInterfaceHooks"));
    ASSERT_NE(set, nullptr);
    set([] { return kWindow; }, [](int topic) { return topic + 1; });
    EXPECT_EQ(CadInterfaceHooks::MainWindow(), kWindow);
    EXPECT_EQ(CadInterfaceHooks::OpenHelpTopic(7), 8);

    set(nullptr, nullptr);
    EXPECT_EQ(CadInterfaceHooks::MainWindow(), nullptr);
    EXPECT_EQ(CadInterfaceHooks::OpenHelpTopic(7), 0);
}

} // namespace
