// Without an online service: no check without a product name, never news.
#include "platform/webcheck/WebCheck.h"

#include <gtest/gtest.h>

TEST(WebCheckTest, NoProductNameNoCheckAndNeverNews)
{
    EXPECT_FALSE(webcheck::ExecAsync(CString(), nullptr));
    EXPECT_FALSE(webcheck::WasStarted());
    EXPECT_TRUE(webcheck::ExecAsync(CString("HVAC Desk"), nullptr));
    EXPECT_TRUE(webcheck::WasStarted());
    bool notified = false;
    LiveAnnouncement::InitNotification([&] { notified = true; });
    EXPECT_FALSE(LiveAnnouncement::HasInfo());
    EXPECT_FALSE(LiveAnnouncement::StartInstaller(false));
    EXPECT_FALSE(notified);
}
