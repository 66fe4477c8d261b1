#include "netmodules/NetConstants.h"

#include <gtest/gtest.h>

TEST(NetConstants, Placeholder) { EXPECT_EQ(NetModules::NetConstantsTable().size(), 4u); }
