#include "platform/arx/ArxStubList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts around the block edges (64, 64 + 128, ..., and past the largest
// block): every stub made keeps its address and content while more come,
// and a walk (changing and reading) meets each exactly once in the order
// made.
TEST(ArxStubList, StubsKeepTheirPlaceAndAreWalkedInTheOrderMade)
{
    for (const std::size_t count : {0u, 1u, 63u, 64u, 65u, 192u, 193u, 8128u, 8129u, 12224u, 20000u}) {
        ArxStubList list;
        std::vector<AcDbStub*> made;
        for (std::size_t i = 0; i < count; ++i) {
            AcDbStub& s = list.emplace_back();
            EXPECT_EQ(s.object, nullptr);
            EXPECT_EQ(s.handle, 0u);
            EXPECT_FALSE(s.erased);
            s.handle = i + 1;
            made.push_back(&s);
        }
        ASSERT_EQ(list.size(), count);
        EXPECT_EQ(list.empty(), count == 0);
        std::size_t i = 0;
        for (AcDbStub& s : list) {
            ASSERT_LT(i, count) << count;
            EXPECT_EQ(&s, made[i]) << count << " at " << i;
            s.readers = static_cast<Adesk::UInt16>(i % 7);
            ++i;
        }
        EXPECT_EQ(i, count);
        const ArxStubList& read = list;
        i = 0;
        for (const AcDbStub& s : read) {
            ASSERT_LT(i, count);
            EXPECT_EQ(s.handle, i + 1) << count << " at " << i;
            EXPECT_EQ(s.readers, i % 7);
            ++i;
        }
        EXPECT_EQ(i, count);
    }
}

} // namespace
