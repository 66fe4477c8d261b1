#include "platform/arx/ArxShortStubList.h"

#include "platform/arx/AcDbStub.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts around the room kept in the list (three) and past each doubling
// of the heap's: every stub appended is read back in the order appended,
// by index and by a walk, while more come.
TEST(ArxShortStubList, StubsAreKeptInTheOrderAppended)
{
    std::vector<AcDbStub> stubs(30);
    for (const std::size_t count : {0u, 1u, 2u, 3u, 4u, 6u, 7u, 12u, 13u, 30u}) {
        ArxShortStubList list;
        for (std::size_t i = 0; i < count; ++i) {
            list.push_back(&stubs[i]);
            ASSERT_EQ(list.size(), i + 1);
            for (std::size_t j = 0; j <= i; ++j) ASSERT_EQ(list[j], &stubs[j]) << count << " at " << j;
        }
        EXPECT_EQ(list.empty(), count == 0);
        const std::vector<AcDbStub*> walked(list.begin(), list.end());
        ASSERT_EQ(walked.size(), count);
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(walked[i], &stubs[i]) << count << " at " << i;
    }
}

} // namespace
