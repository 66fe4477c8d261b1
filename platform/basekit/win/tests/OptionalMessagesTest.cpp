// Hints the user can switch off: remembered per key below the path set at
// start-up, and always shown without one.

#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/win/OptionalMessages.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WndDispatch.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

// Gives each test a temporary settings folder and a path for the hints, and takes both back
// afterwards.
class OptionalMessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        ASSERT_TRUE(config.isValid());
        // Set before the registry key and the path, which are built on it.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        ASSERT_TRUE(CRegUtil::setRegistryKey("Firma Beispiel", "HVAC Desk Pro"));
        OptionalMessages::SetRegistryPath(CRegUtil::getAppRegPath() + CString("Warnings"));
    }
    void TearDown() override
    {
        // The path is static and outlives the test, so it would otherwise carry over into the next
        // one.
        OptionalMessages::SetRegistryPath(CString());
        CRegUtil::setRegistryKey("", "");
        qunsetenv("XDG_CONFIG_HOME");
    }
    QTemporaryDir config;
};

TEST_F(OptionalMessagesTest, ATickedHintStaysAwayForItsKeyOnly)
{
    // The answers and ticks are queued in the order of the boxes: the first is left unticked, the
    // second is ticked, and the third has only an answer.
    CUiScriptScope script;
    script->AnswerMessageBox(IDOK);
    script->TickCheckBox(false);
    script->AnswerMessageBox(IDOK);
    script->TickCheckBox(true);
    script->AnswerMessageBox(IDOK);
    const CString text("Die temperaturorientierte Leitungsführung wird empfohlen.");
    EXPECT_EQ(OptionalMessages::ShowMessage(CString("PipesTempOptimized"), text), IDOK); // not ticked
    EXPECT_EQ(OptionalMessages::ShowMessage(CString("PipesTempOptimized"), text), IDOK); // ticked
    // No box opens here, so the third answer is still waiting for the other key below.
    EXPECT_EQ(OptionalMessages::ShowMessage(CString("PipesTempOptimized"), text), 0);    // gone
    EXPECT_TRUE(OptionalMessages::IsSuppressed(CString("PipesTempOptimized")));
    EXPECT_EQ(OptionalMessages::ShowMessage(CString("Andere"), text), IDOK);
    // Four calls but three boxes, as the switched-off hint showed none.
    ASSERT_EQ(script->Boxes().size(), 3u);
    EXPECT_EQ(script->Boxes()[0].text, text);
    EXPECT_EQ(script->Boxes()[0].checkBox, CString("Hinweis nicht mehr anzeigen"));
    // The call gave no type, so this is the default one; the mask leaves out the bits for the
    // buttons.
    EXPECT_EQ(script->Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    // Reads the registry directly, to pin down where the tick is kept and as what number.
    EXPECT_EQ(CRegUtil::getInt(CRegUtil::getAppRegPath() + CString("Warnings"), CString("PipesTempOptimized"), 0), 1);
    OptionalMessages::Reset(CString("PipesTempOptimized"));
    EXPECT_FALSE(OptionalMessages::IsSuppressed(CString("PipesTempOptimized")));
}

TEST_F(OptionalMessagesTest, WithoutAPathTheHintAlwaysShows)
{
    // Takes away the path that SetUp has set.
    OptionalMessages::SetRegistryPath(CString());
    CUiScriptScope script;
    script->AnswerMessageBox(IDOK);
    // The first box is ticked, so the second would stay away if the tick had been remembered
    // anywhere.
    script->TickCheckBox(true);
    script->AnswerMessageBox(IDOK);
    EXPECT_EQ(OptionalMessages::ShowMessage(CString("PipesTempOptimized"), CString("Hinweis")), IDOK);
    EXPECT_EQ(OptionalMessages::ShowMessage(CString("PipesTempOptimized"), CString("Hinweis")), IDOK);
    EXPECT_EQ(script->Boxes().size(), 2u);
}
