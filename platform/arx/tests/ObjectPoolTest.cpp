// Where the objects' memory comes from: the working database's pool, and
// what happens to objects that outlive the database whose pool made them.
#include "ArxTestSupport.h"

#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/ArxObjectPool.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

AcGePoint3d pointOf(int i) { return AcGePoint3d(i, 2.0 * i, -0.5 * i); }

// A drawing with many lines and circles of its own, made and dropped: it
// takes whatever memory was given back just before.
void drawAndDropAnotherDrawing()
{
    AcDbDatabase* before = acdbHostApplicationServices()->workingDatabase();
    auto other = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(other.get());
    for (int i = 0; i < 2000; ++i) {
        appendClosed(*other, new AcDbLine(AcGePoint3d(-1, -1, -1), AcGePoint3d(-2, -2, -2)));
        appendClosed(*other, new AcDbCircle(AcGePoint3d(-3, -3, -3), AcGeVector3d::kZAxis, 7.0));
    }
    acdbHostApplicationServices()->setWorkingDatabase(before);
    other.reset();
}

// An object that no pool serves.
struct LargeObject : AcDbObject {
    unsigned char payload[ArxObjectPool::kMaxPooled] = {};
};

} // namespace

// Lines made and deleted over and over reuse the same room: the pool does
// not grow past its first chunk, and objects made one after the other lie
// next to each other in it.
TEST_F(ArxDbTest, DeletedObjectsRoomIsTakenAgainAndNeighboursLieTogether)
{
    if (!ArxObjectPool::enabled()) GTEST_SKIP() << "objects come from the heap in this build";
    std::vector<std::uintptr_t> at;
    for (int i = 0; i < 50; ++i) at.push_back(reinterpret_cast<std::uintptr_t>(new AcDbCircle));
    const auto [low, high] = std::minmax_element(at.begin(), at.end());
    // Each room is the object rounded to 16 bytes.
    EXPECT_LT(*high - *low, 50 * (sizeof(AcDbCircle) + 16)) << "the circles are spread out";
    for (std::uintptr_t a : at) delete reinterpret_cast<AcDbCircle*>(a);

    ArxObjectPool& pool = db->objectPool();
    const std::size_t chunks = pool.chunkCount();
    for (int round = 0; round < 5000; ++round) {
        std::vector<AcDbLine*> lines;
        for (int i = 0; i < 20; ++i) lines.push_back(new AcDbLine(pointOf(i), pointOf(i + 1)));
        for (AcDbLine* line : lines) delete line;
    }
    EXPECT_LE(pool.chunkCount(), chunks + 1);
}

// Objects that outlive the database whose pool made them: a line made while
// the database was the working one but never added (its creator deletes it),
// and a line added to another database. Both keep their content while other
// drawings are made and dropped, and are deleted in the end.
TEST_F(ArxDbTest, ObjectsOutlivingTheirPoolsDatabaseKeepTheirContent)
{
    auto maker = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(maker.get());
    auto* loose = new AcDbLine(pointOf(1), pointOf(2));
    std::vector<AcDbObjectId> kept;
    for (int i = 0; i < 300; ++i) kept.push_back(appendClosed(*db, new AcDbLine(pointOf(i), pointOf(i + 7))));
    appendClosed(*maker, new AcDbLine(pointOf(3), pointOf(4)));
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    maker.reset();

    drawAndDropAnotherDrawing();
    drawAndDropAnotherDrawing();

    EXPECT_EQ(loose->startPoint(), pointOf(1));
    EXPECT_EQ(loose->endPoint(), pointOf(2));
    EXPECT_TRUE(loose->isNewObject());
    for (int i = 0; i < 300; ++i) {
        AcDbLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, kept[static_cast<size_t>(i)], AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(line->startPoint(), pointOf(i)) << i;
        EXPECT_EQ(line->endPoint(), pointOf(i + 7)) << i;
        line->close();
    }
    delete loose;
    // Erased and deleted one by one with the database: nothing else to see
    // but that it does not fail.
    AcDbLine* first = nullptr;
    ASSERT_EQ(acdbOpenObject(first, kept.front(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(first->erase(), Acad::eOk);
    first->close();
}

// Objects made without a working database, and objects too large for a
// pool, are made and deleted like the others.
TEST_F(ArxDbTest, ObjectsWithoutWorkingDatabaseAndLargeObjectsAreMadeAndDeleted)
{
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    auto* line5 = new AcDbLine(pointOf(5), pointOf(6));
    auto* large = new LargeObject;
    large->payload[ArxObjectPool::kMaxPooled - 1] = 42;
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    const AcDbObjectId id = append(line5);
    drawAndDropAnotherDrawing();
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->endPoint(), pointOf(6));
    line->close();
    EXPECT_EQ(large->payload[ArxObjectPool::kMaxPooled - 1], 42);
    AcDbObject* asBase = large;
    delete asBase;
}

// A pool gives its chunks back (all but one) once none of its objects
// lives, and not while one does: the process's pool would otherwise keep
// the memory of a large drawing read without a working database.
TEST(ArxObjectPool, ChunksGoBackOnceTheLastObjectIsDeleted)
{
    auto* pool = new ArxObjectPool;
    constexpr std::size_t kSize = 176;
    std::vector<void*> rooms;
    for (int i = 0; i < 3000; ++i) rooms.push_back(pool->allocate(kSize));
    const std::size_t grown = pool->chunkCount();
    EXPECT_GE(grown, 3000 * kSize / ArxObjectPool::kChunkBytes);
    for (std::size_t i = 1; i < rooms.size(); ++i) ArxObjectPool::deallocate(rooms[i], kSize);
    EXPECT_EQ(pool->chunkCount(), grown) << "a living object's pool kept less than it had";
    ArxObjectPool::deallocate(rooms[0], kSize);
    EXPECT_EQ(pool->chunkCount(), 1u);
    // Making and deleting one object over and over stays in that chunk.
    for (int i = 0; i < 1000; ++i) ArxObjectPool::deallocate(pool->allocate(kSize), kSize);
    EXPECT_EQ(pool->chunkCount(), 1u);
    // The room handed out after the trim is usable to its last byte.
    rooms.clear();
    for (int i = 0; i < 1000; ++i) {
        auto* room = static_cast<unsigned char*>(pool->allocate(kSize));
        room[0] = room[kSize - 1] = static_cast<unsigned char>(i);
        rooms.push_back(room);
    }
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const auto* room = static_cast<const unsigned char*>(rooms[i]);
        EXPECT_EQ(room[0], static_cast<unsigned char>(i));
        EXPECT_EQ(room[kSize - 1], static_cast<unsigned char>(i));
    }
    for (void* room : rooms) ArxObjectPool::deallocate(room, kSize);
    pool->release();
}
