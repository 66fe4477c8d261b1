// The filter of object ids that the point index record asks before its map
// of listed objects.
#include "scheme/cadtools/ObjectIdFilter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_set>

namespace {

AcDbObjectId Id(std::uintptr_t n) { return AcDbObjectId(reinterpret_cast<AcDbStub*>(n)); }

// Every inserted id is let through, for sets from none to past the largest
// table, with ids as stubs lie (apart by a stub's size, or scattered) and
// near neighbours; of the ids not inserted, few are, where the table has
// room for the set.
TEST(ObjectIdFilter, NeverMissesAnInsertedIdAndLetsFewOthersThrough)
{
    struct Case {
        const char* name;
        std::size_t count;
        std::uintptr_t stride; // 0: scattered
        double falseRate;      // at most, of ids not inserted
    };
    const Case cases[] = {
        {"none", 0, 48, 0.0},
        {"one", 1, 48, 0.01},
        {"a few, stubs in a row", 82, 48, 0.05},
        {"some, scattered", 428, 0, 0.05},
        {"neighbours", 428, 1, 0.05},
        {"many, in a row", 5000, 48, 0.05},
        {"past the largest table", 200000, 48, 1.0},
    };
    std::mt19937_64 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectIdFilter filter(c.count);
        std::unordered_set<AcDbObjectId> inserted;
        const std::uintptr_t base = 0x7f0000100000u;
        for (std::size_t i = 0; i < c.count; ++i) {
            const std::uintptr_t at = c.stride ? base + i * c.stride : base + (random() % (1u << 30)) * 16u;
            inserted.insert(Id(at));
            filter.Insert(Id(at));
        }
        for (const AcDbObjectId& id : inserted) ASSERT_TRUE(filter.MayContain(id)) << id.stub();
        std::size_t others = 0, through = 0;
        for (std::size_t i = 0; i < 20000; ++i) {
            const AcDbObjectId id = Id(base + 0x40000000u + i * 48u + (i % 3) * 16u);
            if (inserted.count(id)) continue;
            ++others;
            if (filter.MayContain(id)) ++through;
        }
        EXPECT_LE(static_cast<double>(through), c.falseRate * static_cast<double>(others));
    }
}

} // namespace
