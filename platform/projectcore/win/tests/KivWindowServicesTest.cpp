// The modules' button requests reach the main window as its private messages.

#include "platform/projectcore/win/KivWindowServices.h"

#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivMessages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CMainStandIn : public CWnd {
public:
    std::vector<KivToolButtonRecord> added;
    std::vector<std::pair<UINT, LPARAM>> hidden;

protected:
    LRESULT OnAddButton(WPARAM wParam, LPARAM)
    {
        // Copied, because wParam is only a pointer and the test reads the record after the call
        // has returned.
        added.push_back(*reinterpret_cast<const KivToolButtonRecord*>(wParam));
        return 0;
    }
    LRESULT OnHideButton(WPARAM wParam, LPARAM lParam)
    {
        hidden.emplace_back(static_cast<UINT>(wParam), lParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainStandIn, CWnd)
    ON_MESSAGE(WM_KIV_ADD_BUTTON, OnAddButton)
    ON_MESSAGE(WM_KIV_HIDE_BUTTON, OnHideButton)
END_MESSAGE_MAP()

} // namespace

TEST(KivWindowServices, ButtonRequestsReachTheMainWindowAndNothingWithoutOne)
{
    AfxEnsureQtApplication();
    CImageList images;
    kivgd()->pMainWnd = nullptr;
    kivAddButton(&images, 1, 13005, 0); // no main window: nothing happens

    CMainStandIn main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"Hauptfenster", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    kivgd()->pMainWnd = &main;
    kivAddButton(&images, 1, 13005, 0);
    kivAddButton(&images, 5, 13016, 1);
    kivHideButton(13016, true);
    // Cleared before the assertions: a failing ASSERT leaves the test at once, and the global
    // would keep pointing at the destroyed local window.
    kivgd()->pMainWnd = nullptr;

    // No messages are pumped before this, so the requests must have been delivered during the
    // calls.
    ASSERT_EQ(main.added.size(), 2u);
    EXPECT_EQ(main.added[0].images, &images);
    EXPECT_EQ(main.added[0].imageIndex, 1);
    EXPECT_EQ(main.added[0].commandId, 13005u);
    EXPECT_EQ(main.added[0].flag, 0);
    EXPECT_EQ(main.added[1].imageIndex, 5);
    EXPECT_EQ(main.added[1].commandId, 13016u);
    EXPECT_EQ(main.added[1].flag, 1);
    ASSERT_EQ(main.hidden.size(), 1u);
    // The true of the hide call arrives as 1 in lParam.
    EXPECT_EQ(main.hidden[0], (std::pair<UINT, LPARAM>{13016, 1}));
}
