// The flat map from object ids to values.
#include "scheme/cadtools/ObjectIdMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

namespace {

AcDbObjectId Id(std::uintptr_t n) { return AcDbObjectId(reinterpret_cast<AcDbStub*>(n)); }

// Against a standard map, through growth from the smallest table: ids as
// stubs lie apart (multiples of 16 and 48) and as near neighbours (1, 2, 3).
TEST(ObjectIdMap, AnswersAsAStandardMapThroughGrowth)
{
    ObjectIdMap<int> map;
    std::unordered_map<AcDbObjectId, int> expected;
    for (int i = 1; i <= 5000; ++i) {
        const AcDbObjectId id = Id(i % 3 == 0 ? static_cast<std::uintptr_t>(i) : 16u * i + (i % 2) * 48u * i);
        const bool entered = expected.emplace(id, i).second;
        ASSERT_EQ(map.Insert(id, i), entered) << i;
    }
    EXPECT_EQ(map.Size(), expected.size());
    for (const auto& [id, value] : expected) {
        const int* found = map.Find(id);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, value) << "an id entered twice keeps its first value";
    }
    EXPECT_EQ(map.Find(Id(16u * 5001)), nullptr);
    EXPECT_EQ(map.Find(Id(1)), nullptr) << "a near neighbour of entered ids";
}

// Every entry is visited once with its value; a cleared map holds none and
// fills again as a new one.
TEST(ObjectIdMap, VisitsEachEntryOnceAndClearsForAFreshFill)
{
    ObjectIdMap<int> map(8);
    std::unordered_map<AcDbObjectId, int> expected;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int i = 1; i <= 300; ++i) {
            const AcDbObjectId id = Id(16u * (i + round * 1000));
            map.Insert(id, i + round);
            expected.emplace(id, i + round);
        }
        std::unordered_map<AcDbObjectId, int> visited;
        map.ForEach([&](const AcDbObjectId& id, int value) { EXPECT_TRUE(visited.emplace(id, value).second); });
        EXPECT_EQ(visited, expected);
        map.Clear();
        EXPECT_EQ(map.Size(), 0u);
        for (const auto& [id, value] : expected) EXPECT_EQ(map.Find(id), nullptr);
        int left = 0;
        map.ForEach([&](const AcDbObjectId&, int) { ++left; });
        EXPECT_EQ(left, 0);
        expected.clear();
    }
}

// Set, Erase and Find against a standard map through a long random run on
// few keys, so that runs of taken slots wrap around the table's end and
// entries are taken out of their middles and refilled.
TEST(ObjectIdMap, SetAndEraseAnswerAsAStandardMap)
{
    std::mt19937 random(7);
    for (const std::size_t keys : {5u, 40u, 700u}) {
        SCOPED_TRACE(keys);
        ObjectIdMap<int> map;
        std::unordered_map<AcDbObjectId, int> expected;
        std::uniform_int_distribution<std::uintptr_t> key(1, keys);
        for (int step = 0; step < 20000; ++step) {
            const AcDbObjectId id = Id(16u * key(random));
            if (random() % 3 == 0) {
                ASSERT_EQ(map.Erase(id), expected.erase(id) == 1) << step;
            } else {
                map.Set(id, step);
                expected[id] = step;
            }
            ASSERT_EQ(map.Size(), expected.size()) << step;
            if (step % 97 == 0)
                for (std::uintptr_t k = 1; k <= keys; ++k) {
                    const auto want = expected.find(Id(16u * k));
                    const int* found = map.Find(Id(16u * k));
                    ASSERT_EQ(found != nullptr, want != expected.end()) << step << " key " << k;
                    if (found) ASSERT_EQ(*found, want->second) << step << " key " << k;
                }
        }
    }
}

TEST(ObjectIdMap, TheNullIdIsNoKey)
{
    ObjectIdMap<int> map(4);
    EXPECT_FALSE(map.Insert(AcDbObjectId(), 1));
    EXPECT_EQ(map.Size(), 0u);
    EXPECT_EQ(map.Find(AcDbObjectId()), nullptr);
    EXPECT_TRUE(map.Insert(Id(32), 2));
    EXPECT_EQ(map.Find(AcDbObjectId()), nullptr) << "a null id finds no free slot's value";
    ASSERT_NE(map.Find(Id(32)), nullptr);
    EXPECT_EQ(*map.Find(Id(32)), 2);
    map.Set(AcDbObjectId(), 3);
    EXPECT_FALSE(map.Erase(AcDbObjectId()));
    EXPECT_EQ(map.Size(), 1u);
}

} // namespace
