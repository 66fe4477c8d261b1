// The append that leaves its block closed against the steps it stands for:
// the block opened for write, the entity appended, the entity closed, the
// block closed. For every state of block and entity both ways give the same
// status and leave the same database: its change flag, its open counts, what
// its write logs list, the block's entities and the entity's owner and
// layer.
#include "AppendTrace.h"

#include "platform/arx/AcDb2dPolyline.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbLine.h"

#include <functional>
#include <vector>

namespace {

// A block that cannot be opened is reported before the entity is looked at, and id then stays as
// it was passed in.
Acad::ErrorStatus appendByOpening(AcDbObjectId blockId, AcDbObjectId& id, AcDbEntity* ent)
{
    AcDbBlockTableRecord* block = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    es = block->appendAcDbEntity(id, ent);
    if (es == Acad::eOk) ent->close();
    // The block is closed after a refused append as well; left open, it would show in the open
    // counts and block later opens.
    block->close();
    return es;
}

// What a case sets up in a fresh drawing: the block appended to, the entity,
// objects it holds open while the append runs, and the log's limit.
struct Arrangement {
    // Lets a case name just the block and the entity in braces; held and logLimit keep their
    // defaults until the case changes them.
    Arrangement(AcDbObjectId b, AcDbEntity* e) : block(b), entity(e) {}
    AcDbObjectId block;
    AcDbEntity* entity = nullptr;
    // Opened by setUp and closed by run once the watch has ended, so they count as open before and
    // after the append alike.
    std::vector<AcDbObject*> held;
    std::size_t logLimit = static_cast<std::size_t>(-1);
};

// The block's entities are read after a refusal too, to show that nothing was added. The three
// handles below them stay 0 in that case.
struct Outcome {
    Acad::ErrorStatus status = Acad::eOk;
    AppendTrace drawing;
    std::vector<Adesk::UInt64> blockEntities;
    Adesk::UInt64 entity = 0;
    Adesk::UInt64 owner = 0;
    Adesk::UInt64 layer = 0;
};

// Goes through the stub instead of opening the block, since some cases hold the block open for
// write and a second open would be refused. A null id, a handle without an object and an object of
// another class give an empty list.
std::vector<Adesk::UInt64> entityHandles(AcDbObjectId blockId)
{
    std::vector<Adesk::UInt64> out;
    AcDbStub* s = blockId.stub();
    if (const auto* block = s && s->object ? AcDbBlockTableRecord::cast(s->object) : nullptr)
        for (const AcDbStub* e : block->entities()) out.push_back(e->handle);
    return out;
}

using Appender = Acad::ErrorStatus (*)(AcDbObjectId, AcDbObjectId&, AcDbEntity*);

// Sets up a fresh drawing, appends in the given way and records what is left. The entity ends up
// with the drawing on success and is deleted here if it was new and refused.
Outcome run(const std::function<Arrangement(AcDbDatabase&)>& setUp, Appender append)
{
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    Arrangement setup = setUp(db);
    Outcome out;
    {
        // The counts start from the state setUp leaves, with the held objects already open.
        const AppendWatch watch(db, setup.logLimit);
        AcDbObjectId id;
        // Asked beforehand, as this decides who owns the entity after a refusal: a new one is
        // still the test's, any other is the database's.
        const bool wasNew = setup.entity && setup.entity->isNewObject();
        out.status = append(setup.block, id, setup.entity);
        out.drawing = watch.trace();
        out.blockEntities = entityHandles(setup.block);
        if (out.status == Acad::eOk) {
            // Taken from the id the append handed back, so a wrong or unset out parameter shows as
            // a difference.
            out.entity = id.handle().value();
            out.owner = setup.entity->ownerId().handle().value();
            out.layer = setup.entity->layerId().handle().value();
        } else if (wasNew) {
            delete setup.entity;
        }
    }
    // Must come before the database goes out of scope at the end of the function, as the held
    // objects live in it.
    for (AcDbObject* obj : setup.held) obj->close();
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    return out;
}

// Block and table are closed again before returning, since the append under test must be able to
// open the block for write.
AcDbObjectId newBlock(AcDbDatabase& db)
{
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    block->setName(u"Teil");
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, block), Acad::eOk);
    block->close();
    table->close();
    return id;
}

// The caller has to close the object, either itself or by putting it in held.
AcDbObject* openHeld(AcDbObjectId id, AcDb::OpenMode mode)
{
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenObject(obj, id, mode), Acad::eOk);
    return obj;
}

} // namespace

TEST(ArxAppendClosed, AnswersAndLeavesTheDrawingAsOpeningTheBlockDoes)
{
    // Makes a new line at each call, because a line that one run has given to its drawing or
    // deleted cannot serve the other.
    const auto line = [] { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)); };
    struct Case {
        const char* what;
        std::function<Arrangement(AcDbDatabase&)> setUp;
        Acad::ErrorStatus expected;
    };
    const Case cases[] = {
        {"model space", [&](AcDbDatabase& db) { return Arrangement{db.modelSpaceId(), line()}; }, Acad::eOk},
        {"a block definition, the line on a layer of its own drawing",
         [&](AcDbDatabase& db) {
             AcDbLine* l = line();
             // Gives the line a layer before the append, whereas the other lines arrive without
             // one.
             l->setDatabaseDefaults(&db);
             return Arrangement{newBlock(db), l};
         },
         Acad::eOk},
        {"a polyline whose vertices are added after it",
         [](AcDbDatabase& db) {
             AcGePoint3dArray points;
             points.append(AcGePoint3d(0, 0, 0));
             points.append(AcGePoint3d(1, 0, 0));
             points.append(AcGePoint3d(1, 1, 0));
             // Adds several objects with one call, so the trace also compares the object count,
             // the handseed and the order in which the log lists them.
             return Arrangement{db.modelSpaceId(), new AcDb2dPolyline(AcDb::k2dSimplePoly, points)};
         },
         Acad::eOk},
        {"a log that gives up at the entity's second listing",
         [&](AcDbDatabase& db) {
             Arrangement s{db.modelSpaceId(), line()};
             // The append must still succeed when the log is full; the trace then compares whether
             // the log calls itself complete and what it did list.
             s.logLimit = 1;
             return s;
         },
         Acad::eOk},
        {"model space held by a reader",
         [&](AcDbDatabase& db) {
             Arrangement s{db.modelSpaceId(), line()};
             // A reader is enough to refuse the open for write that an append needs, and the
             // status tells a reader from a writer.
             s.held.push_back(openHeld(s.block, AcDb::kForRead));
             return s;
         },
         Acad::eWasOpenedForRead},
        {"model space held by a writer",
         [&](AcDbDatabase& db) {
             Arrangement s{db.modelSpaceId(), line()};
             s.held.push_back(openHeld(s.block, AcDb::kForWrite));
             return s;
         },
         Acad::eWasOpenedForWrite},
        {"an erased block",
         [&](AcDbDatabase& db) {
             const AcDbObjectId block = newBlock(db);
             AcDbObject* obj = openHeld(block, AcDb::kForWrite);
             EXPECT_EQ(obj->erase(), Acad::eOk);
             // Without this close the append would meet a block held by a writer and answer
             // eWasOpenedForWrite instead of eWasErased.
             obj->close();
             return Arrangement{block, line()};
         },
         Acad::eWasErased},
        {"a layer, no block", [&](AcDbDatabase& db) { return Arrangement{db.layerZero(), line()}; },
         Acad::eNotThatKindOfClass},
        {"no block", [&](AcDbDatabase&) { return Arrangement{AcDbObjectId::kNull, line()}; }, Acad::eNullObjectId},
        {"a handle without an object",
         [&](AcDbDatabase& db) {
             AcDbObjectId id;
             // The true asks for an id to be made for a handle not in use, which gives a stub with
             // no object behind it.
             EXPECT_EQ(db.getAcDbObjectId(id, true, AcDbHandle(0x7000)), Acad::eOk);
             return Arrangement{id, line()};
         },
         Acad::ePermanentlyErased},
        {"an entity already in the drawing",
         [&](AcDbDatabase& db) {
             AcDbLine* l = line();
             // Done before the watch starts, so the trace shows only the refused second append,
             // which must leave the line in the block just once.
             appendClosed(db, l);
             return Arrangement{db.modelSpaceId(), l};
         },
         Acad::eAlreadyInDb},
        {"no entity", [](AcDbDatabase& db) { return Arrangement{db.modelSpaceId(), nullptr}; },
         Acad::eNullObjectPointer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome opening = run(c.setUp, appendByOpening);
        // A static member with the signature of Appender, so it needs no wrapper.
        const Outcome closed = run(c.setUp, AcDbBlockTableRecord::appendClosed);
        EXPECT_EQ(opening.status, c.expected);
        EXPECT_EQ(closed.status, opening.status);
        // Compared for refused appends as well: a refusal must leave the same flag, counts and log
        // in both ways.
        expectSameTrace(closed.drawing, opening.drawing);
        EXPECT_EQ(closed.blockEntities, opening.blockEntities);
        EXPECT_EQ(closed.entity, opening.entity);
        EXPECT_EQ(closed.owner, opening.owner);
        EXPECT_EQ(closed.layer, opening.layer);
    }
}
