// The choice of one text: what the user sees and what each pick answers.

#include "platform/basekit/win/CDlgStringSelect.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WndDispatch.h"

#include <gtest/gtest.h>

namespace {

TEST(StringSelect, AnswersTheIndexPickedOrMinusOne)
{
    AfxEnsureQtApplication();
    CStringArray names;
    names.Add(CString("Verteiler EG"));
    names.Add(CString("Verteiler OG"));
    const struct {
        UINT menuId;
        int answer;
    } cases[] = {{3, 1}, {2, 0}, {0, -1}, {1, -1}}; // the second, the first, dismissed, the title
    for (const auto& c : cases) {
        CUiScriptScope script;
        script->ChooseMenuItem(c.menuId);
        EXPECT_EQ(CDlgStringSelect::ShowSelection(CString("Verteiler wählen"), names, nullptr), c.answer) << c.menuId;
        ASSERT_EQ(script->Menus().size(), 1u);
        EXPECT_EQ(script->Menus()[0].texts,
                  (std::vector<CString>{CString("Verteiler wählen"), CString(), CString("Verteiler EG"), CString("Verteiler OG")}));
    }
    // Nothing to pick: no choice shown.
    CUiScriptScope script;
    EXPECT_EQ(CDlgStringSelect::ShowSelection(CString("Verteiler wählen"), CStringArray(), nullptr), -1);
    EXPECT_TRUE(script->Menus().empty());
}

} // namespace
