// The window hooks of the CAD interface: unset they answer null and 0; the
// program sets them through the export it finds by name.
#include "platform/netkit/CadInterfaceHooks.h"
#include "platform/mfc/ModuleHandles.h"

#include <gtest/gtest.h>

namespace {

// A made-up address that serves only for comparison; it must never be dereferenced.
CWnd* const kWindow = reinterpret_cast<CWnd*>(0x1234);

TEST(CadInterfaceHooks, UnsetSetByNameAndCleared)
{
    EXPECT_EQ(CadInterfaceHooks::MainWindow(), nullptr);
    EXPECT_EQ(CadInterfaceHooks::OpenHelpTopic(7), 0);

    using Setter = void (*)(CWnd* (*)(), int (*)(int));
    // Fetched by name as the main program does it, so a missing or mangled export fails here.
    // GetProcAddress knows no types: the cast must match the exported signature exactly.
    auto set = reinterpret_cast<Setter>(GetProcAddress(GetModuleHandleW(u"libnetkit.so"), "netkitSetCadInterfaceHooks"));
    ASSERT_NE(set, nullptr);
    set([] { return kWindow; }, [](int topic) { return topic + 1; });
    EXPECT_EQ(CadInterfaceHooks::MainWindow(), kWindow);
    // 7 comes back as 8, which shows that the topic reaches the hook and the hook's answer reaches
    // the caller.
    EXPECT_EQ(CadInterfaceHooks::OpenHelpTopic(7), 8);

    set(nullptr, nullptr);
    // The hooks outlive the test, so clearing them also keeps the lambdas from serving later
    // callers.
    EXPECT_EQ(CadInterfaceHooks::MainWindow(), nullptr);
    EXPECT_EQ(CadInterfaceHooks::OpenHelpTopic(7), 0);
}

// The dialog hooks: unset the box goes to the log, the cursor does nothing
// and the question is cancelled; set, each reaches its function.
struct DialogCalls {
    // Static, because the hooks are plain function pointers: the lambdas can't capture and need
    // somewhere fixed to record their calls.
    static inline CString shown;
    // Begin adds 1 and end adds 10, so the sum tells them apart: 1 inside the scope, 11 after it.
    static inline int waits = 0;
    static inline CString asked;
};

TEST(CadInterfaceHooks, DialogHooksUnsetSetAndCleared)
{
    // A text that no hook supplies, so an emptied or overwritten `chosen` would show.
    CString chosen("unverändert");
    EXPECT_FALSE(CadInterfaceHooks::AskSaveFile("Titel", "Filter|*.dwg|", "Label.dwg", chosen));
    EXPECT_EQ(chosen, CString("unverändert"));
    CadInterfaceHooks::ShowMessage("ins Protokoll");
    { CadWaitCursorScope wait; }

    using Setter = void (*)(void (*)(const CString&), void (*)(), void (*)(),
                            bool (*)(const CString&, const CString&, const CString&, CString&));
    auto set = reinterpret_cast<Setter>(
        GetProcAddress(GetModuleHandleW(u"libnetkit.so"), "netkitSetCadInterfaceDialogHooks"));
    ASSERT_NE(set, nullptr);
    set([](const CString& text) { DialogCalls::shown = text; }, [] { ++DialogCalls::waits; },
        [] { DialogCalls::waits += 10; },
        [](const CString& title, const CString& filter, const CString& proposed, CString& answer) {
            // Joined in order, so swapped arguments would change the recorded text.
            DialogCalls::asked = title + "/" + filter + "/" + proposed;
            answer = "C:\\Labels\\Label.dwg";
            return true;
        });
    CadInterfaceHooks::ShowMessage("Hallo");
    EXPECT_EQ(DialogCalls::shown, CString("Hallo"));
    { CadWaitCursorScope wait; EXPECT_EQ(DialogCalls::waits, 1); }
    EXPECT_EQ(DialogCalls::waits, 11);
    EXPECT_TRUE(CadInterfaceHooks::AskSaveFile("Titel", "Filter|*.dwg|", "Label.dwg", chosen));
    EXPECT_EQ(chosen, CString("C:\\Labels\\Label.dwg"));
    EXPECT_EQ(DialogCalls::asked, CString("Titel/Filter|*.dwg|/Label.dwg"));

    set(nullptr, nullptr, nullptr, nullptr);
    // A new marker, since `chosen` still holds the path from the successful question.
    chosen = "wieder";
    EXPECT_FALSE(CadInterfaceHooks::AskSaveFile("Titel", "Filter", "x", chosen));
    EXPECT_EQ(chosen, CString("wieder"));
    CadInterfaceHooks::ShowMessage("nicht mehr gezeigt");
    // Still the earlier text: the cleared hook was not called again.
    EXPECT_EQ(DialogCalls::shown, CString("Hallo"));
}

} // namespace
