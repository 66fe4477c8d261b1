#include "platform/arx/ArxHandleTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Handles in the order a drawing and a file hand them out: one after the
// other, far apart, again under a handle already taken, and a far one that
// the growing array later covers. Each is found as last entered, and no
// other handle is.
TEST(ArxHandleTable, EveryHandleFindsTheStubLastEnteredUnderIt)
{
    std::vector<AcDbStub*> stubs;
    for (int i = 0; i < 8; ++i) stubs.push_back(reinterpret_cast<AcDbStub*>(static_cast<std::uintptr_t>(0x1000 + 16 * i)));
    const struct {
        Adesk::UInt64 handle;
        int stub;
    } steps[] = {
        {1, 0}, {2, 1}, {0xFFFFFFFFFFull, 2}, {200000, 3}, {2, 4}, {70000, 5}, {0xFFFFFFFFFFull, 6},
    };
    ArxHandleTable table;
    std::vector<std::pair<Adesk::UInt64, AcDbStub*>> expected;
    for (const auto& step : steps) {
        table.set(step.handle, stubs[static_cast<size_t>(step.stub)]);
        std::erase_if(expected, [&](const auto& e) { return e.first == step.handle; });
        expected.emplace_back(step.handle, stubs[static_cast<size_t>(step.stub)]);
        for (const auto& [handle, stub] : expected) EXPECT_EQ(table.find(handle), stub) << handle;
    }
    // Handles enough to carry the array past the far ones entered before.
    for (Adesk::UInt64 h = 3; h < 300000; ++h) table.set(h == 70000 || h == 200000 ? 1 : h, stubs[7]);
    EXPECT_EQ(table.find(70000), stubs[5]);
    EXPECT_EQ(table.find(200000), stubs[3]);
    EXPECT_EQ(table.find(0xFFFFFFFFFFull), stubs[6]);
    EXPECT_EQ(table.find(2), stubs[4]);
    EXPECT_EQ(table.find(1), stubs[7]);
    EXPECT_EQ(table.find(299999), stubs[7]);
    for (Adesk::UInt64 absent : {Adesk::UInt64(0), Adesk::UInt64(300000), Adesk::UInt64(0xFFFFFFFFFEull)})
        EXPECT_EQ(table.find(absent), nullptr) << absent;
}

} // namespace
