// The write log: what it lists, when it gives up, and that a log which has
// given up, and so is told no more, lists again once cleared and still
// learns that its database is gone.
#include "ArxTestSupport.h"

#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/ArxWriteLog.h"

#include <vector>

namespace {

// Opens the object for write and closes it: one note for the logs.
void write(AcDbObjectId id)
{
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
    obj->close();
}

} // namespace

TEST_F(ArxDbTest, ALogListsWritesOnceInARowAndEveryAppendedObject)
{
    const AcDbObjectId a = append(new AcDbLine());
    const AcDbObjectId b = append(new AcDbLine());
    ArxWriteLog log(db.get());
    write(a);
    write(a);
    write(b);
    write(a);
    AcDbObject* reader = nullptr;
    ASSERT_EQ(acdbOpenObject(reader, b, AcDb::kForRead), Acad::eOk);
    reader->close(); // a read is no write
    const AcDbObjectId c = append(new AcDbLine());
    ASSERT_TRUE(log.complete());
    const std::vector<AcDbObjectId>& w = log.written();
    // The new line is listed when added (its close right after adds
    // nothing), then model space when closed.
    EXPECT_EQ(w, (std::vector<AcDbObjectId>{a, b, a, c, db->modelSpaceId()}));
}

// Logs of one database give up each at its own limit; one that gave up
// lists nothing more, and lists again from its clearing on, while the others
// go on listing all along.
TEST_F(ArxDbTest, AGivenUpLogListsAgainOnceClearedAndTheOthersListOn)
{
    std::vector<AcDbObjectId> lines;
    for (int i = 0; i < 8; ++i) lines.push_back(append(new AcDbLine()));
    ArxWriteLog unlimited(db.get());
    ArxWriteLog two(db.get());
    two.setLimit(2);
    ArxWriteLog five(db.get());
    five.setLimit(5);
    for (int i = 0; i < 7; ++i) write(lines[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(unlimited.complete());
    EXPECT_EQ(unlimited.written(), std::vector<AcDbObjectId>(lines.begin(), lines.begin() + 7));
    for (ArxWriteLog* log : {&two, &five}) {
        EXPECT_FALSE(log->complete());
        EXPECT_TRUE(log->written().empty());
        EXPECT_EQ(log->database(), db.get());
    }
    // Cleared, the first lists again; the second stays given up.
    two.clear();
    write(lines[7]);
    write(lines[0]);
    EXPECT_TRUE(two.complete());
    EXPECT_EQ(two.written(), (std::vector<AcDbObjectId>{lines[7], lines[0]}));
    EXPECT_FALSE(five.complete());
    EXPECT_TRUE(five.written().empty());
    EXPECT_EQ(unlimited.written().size(), 9u);
    // Past its limit again it gives up again, and cleared lists again.
    write(lines[1]);
    EXPECT_FALSE(two.complete());
    two.clear();
    five.clear();
    write(lines[2]);
    for (ArxWriteLog* log : {&two, &five}) EXPECT_EQ(log->written(), std::vector<AcDbObjectId>{lines[2]});
}

// A log learns that its database is gone whether it still listens or has
// given up, and a database made later does not reach it.
TEST(ArxWriteLogTest, ALogKnowsItsDatabaseIsGoneListeningOrNot)
{
    for (const bool gaveUp : {false, true}) {
        auto gone = std::make_unique<AcDbDatabase>();
        ArxWriteLog log(gone.get());
        if (gaveUp) {
            log.setLimit(0);
            write(gone->layerZero());
            ASSERT_FALSE(log.complete());
        }
        gone.reset();
        EXPECT_EQ(log.database(), nullptr) << gaveUp;
        EXPECT_FALSE(log.complete());
        AcDbDatabase later;
        write(later.layerZero());
        log.clear();
        write(later.layerZero());
        EXPECT_EQ(log.database(), nullptr);
        EXPECT_FALSE(log.complete());
        EXPECT_TRUE(log.written().empty());
    }
}

// The content exchanged after a read: a log gives up, and once cleared
// lists the new content's writes.
TEST_F(ArxDbTest, ALogGivesUpOnExchangedContentAndListsAgainOnceCleared)
{
    ArxWriteLog log(db.get());
    AcDbDatabase read;
    const AcDbObjectId line = appendClosed(read, new AcDbLine());
    db->swapContent(read);
    EXPECT_FALSE(log.complete());
    write(line);
    EXPECT_TRUE(log.written().empty());
    log.clear();
    write(line);
    EXPECT_TRUE(log.complete());
    EXPECT_EQ(log.written(), std::vector<AcDbObjectId>{line});
}

// The stub counts its object's writes with no log attached, so that a
// reader that kept what it read can ask whether it still holds: an append
// counts, every close after a write (an erase too) and a downgrade count;
// reads and notify opens do not.
TEST_F(ArxDbTest, AStubCountsTheWritesOfItsObjectWithoutALog)
{
    const AcDbObjectId id = append(new AcDbLine());
    AcDbStub* s = id.stub();
    ASSERT_EQ(s->writes, 2u) << "added, and closed after the write";
    struct Step {
        const char* name;
        AcDb::OpenMode mode;
        bool erase, downgrade;
        Adesk::UInt32 counted;
    } steps[] = {
        {"read", AcDb::kForRead, false, false, 0},
        {"notify", AcDb::kForNotify, false, false, 0},
        {"write", AcDb::kForWrite, false, false, 1},
        {"write, downgraded and closed", AcDb::kForWrite, false, true, 1},
        {"erased", AcDb::kForWrite, true, false, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const Adesk::UInt32 before = s->writes;
        AcDbObject* obj = nullptr;
        ASSERT_EQ(acdbOpenObject(obj, id, step.mode), Acad::eOk);
        if (step.erase) {
            EXPECT_EQ(obj->erase(), Acad::eOk);
        }
        if (step.downgrade) {
            EXPECT_EQ(obj->downgradeOpen(), Acad::eOk);
        }
        EXPECT_EQ(s->writes, before + (step.downgrade ? 1u : 0u)) << "counted on the close, not the open";
        obj->close();
        EXPECT_EQ(s->writes, before + step.counted);
    }
    // Appending to model space writes the space, not the other lines.
    const Adesk::UInt32 space = db->modelSpaceId().stub()->writes;
    append(new AcDbLine());
    EXPECT_EQ(s->writes, 5u) << "the append and the three counted steps";
    EXPECT_EQ(db->modelSpaceId().stub()->writes, space + 1u);
}
