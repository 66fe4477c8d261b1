// Open and close as the platform does it: readers or one writer, erased
// objects only when asked, and the counter of open objects.
#include "ArxTestSupport.h"

#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/ArxEntityWalk.h"

#include <algorithm>
#include <map>
#include <vector>

TEST_F(ArxDbTest, ReadersShareWriterIsAlone)
{
    const AcDbObjectId id = append(new AcDbLine());
    AcDbObject* r1 = nullptr;
    AcDbObject* r2 = nullptr;
    AcDbObject* w = nullptr;
    ASSERT_EQ(acdbOpenObject(r1, id, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(r2, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(r1, r2);
    EXPECT_EQ(db->openObjectCount(), 2);
    EXPECT_EQ(acdbOpenObject(w, id, AcDb::kForWrite), Acad::eWasOpenedForRead);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(r1->upgradeOpen(), Acad::eWasOpenedForRead); // another reader holds it
    r2->close();
    EXPECT_EQ(r1->upgradeOpen(), Acad::eOk);
    EXPECT_TRUE(r1->isWriteEnabled());
    EXPECT_EQ(acdbOpenObject(w, id, AcDb::kForWrite), Acad::eWasOpenedForWrite);
    EXPECT_EQ(acdbOpenObject(w, id, AcDb::kForRead), Acad::eWasOpenedForWrite);
    AcDbObject* n = nullptr;
    EXPECT_EQ(acdbOpenObject(n, id, AcDb::kForNotify), Acad::eOk);
    n->close();
    r1->close();
    EXPECT_EQ(r1->close(), Acad::eNotOpenForRead);
    EXPECT_EQ(db->openObjectCount(), 0);
}

TEST_F(ArxDbTest, SettersNeedAWriteOpen)
{
    const AcDbObjectId id = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->setEndPoint(AcGePoint3d(5, 5, 5)), Acad::eNotOpenForWrite);
    EXPECT_EQ(line->setColorIndex(1), Acad::eNotOpenForWrite);
    EXPECT_EQ(line->endPoint(), AcGePoint3d(1, 0, 0));
    line->close();
}

TEST_F(ArxDbTest, TypedOpenRefusesOtherClassesAndLeavesNothingOpen)
{
    const AcDbObjectId id = append(new AcDbLine());
    AcDbCircle* circle = nullptr;
    EXPECT_EQ(acdbOpenObject(circle, id, AcDb::kForRead), Acad::eNotThatKindOfClass);
    EXPECT_EQ(circle, nullptr);
    EXPECT_EQ(db->openObjectCount(), 0);
    AcDbEntity* ent = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
    ent->close();
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenObject(obj, AcDbObjectId::kNull, AcDb::kForRead), Acad::eNullObjectId);
}

TEST_F(ArxDbTest, EraseAndUneraseFollowTheOpenRules)
{
    const AcDbObjectId id = append(new AcDbLine());
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(obj->erase(), Acad::eNotOpenForWrite);
    obj->close();
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(obj->erase(), Acad::eOk);
    EXPECT_EQ(obj->erase(), Acad::eWasErased);
    obj->close();
    EXPECT_TRUE(id.isErased());
    EXPECT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eWasErased);
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite, true), Acad::eOk);
    EXPECT_EQ(obj->erase(false), Acad::eOk);
    EXPECT_EQ(obj->erase(false), Acad::eWasNotErased);
    obj->close();
    EXPECT_FALSE(id.isErased());
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
    obj->close();
}

TEST_F(ArxDbTest, ObjectsNotInTheDatabaseBelongToTheirCreator)
{
    auto* line = new AcDbLine();
    EXPECT_TRUE(line->isNewObject());
    EXPECT_TRUE(line->isWriteEnabled());
    EXPECT_EQ(line->close(), Acad::eNotInDatabase);
    EXPECT_EQ(line->erase(), Acad::eNotInDatabase);
    delete line;
    // Appending a resident entity again is refused.
    const AcDbObjectId id = append(new AcDbLine());
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(ms->appendAcDbEntity(ent), Acad::eAlreadyInDb);
    ms->close();
    ent->close();
}

TEST_F(ArxDbTest, ModelSpaceIterationSkipsErasedUnlessAsked)
{
    AcDbObjectId ids[3];
    for (auto& id : ids) id = append(new AcDbLine());
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, ids[1], AcDb::kForWrite), Acad::eOk);
    obj->erase();
    obj->close();
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    for (const bool skip : {true, false}) {
        AcDbBlockTableRecordIterator* it = nullptr;
        ms->newIterator(it, true, skip);
        std::vector<AcDbObjectId> seen;
        for (; !it->done(); it->step(true, skip)) {
            AcDbObjectId id;
            it->getEntityId(id);
            seen.push_back(id);
        }
        delete it;
        if (skip) EXPECT_EQ(seen, (std::vector<AcDbObjectId>{ids[0], ids[2]}));
        else EXPECT_EQ(seen, (std::vector<AcDbObjectId>{ids[0], ids[1], ids[2]}));
    }
    ms->close();
}

// A walk longer than the stretch the iterator reads ahead, both ways, with
// erased entities at both ends, in runs and alone: every live entity once,
// in block order, and each opens to itself.
TEST_F(ArxDbTest, LongWalksBothWaysMeetEveryLiveEntityInOrder)
{
    constexpr int kCount = 50;
    std::vector<AcDbObjectId> ids;
    for (int i = 0; i < kCount; ++i) ids.push_back(append(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0))));
    const auto erased = [](int i) { return i == 0 || i == 1 || i == 7 || (i >= 20 && i < 37) || i == kCount - 1; };
    for (int i = 0; i < kCount; ++i) {
        if (!erased(i)) continue;
        AcDbObject* obj = nullptr;
        ASSERT_EQ(acdbOpenObject(obj, ids[static_cast<std::size_t>(i)], AcDb::kForWrite), Acad::eOk);
        obj->erase();
        obj->close();
    }
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    for (const bool forward : {true, false}) {
        std::vector<AcDbObjectId> expected;
        for (int k = 0; k < kCount; ++k) {
            const int i = forward ? k : kCount - 1 - k;
            if (!erased(i)) expected.push_back(ids[static_cast<std::size_t>(i)]);
        }
        AcDbBlockTableRecordIterator* it = nullptr;
        ms->newIterator(it, forward, true);
        std::vector<AcDbObjectId> seen;
        for (; !it->done(); it->step(forward, true)) {
            AcDbEntity* ent = nullptr;
            ASSERT_EQ(it->getEntity(ent, AcDb::kForRead), Acad::eOk);
            seen.push_back(ent->objectId());
            EXPECT_EQ(static_cast<AcDbLine*>(ent)->startPoint().x, static_cast<double>(
                std::find(ids.begin(), ids.end(), ent->objectId()) - ids.begin()));
            ent->close();
        }
        delete it;
        EXPECT_EQ(seen, expected) << (forward ? "forward" : "backward");
    }
    ms->close();
}

// The iterator's read in place, and the read in place of an id as a line,
// answer as the open for read would, in every state an entity can be in, and
// leave nothing open: a plain line, one a reader holds, one held by a writer,
// one with all readers taken, an erased one (walked with and without erased
// entities), an object that is no entity, one that is no line, and the
// walk's end.
TEST_F(ArxDbTest, ReadingInPlaceAnswersAsTheOpenForRead)
{
    const AcDbObjectId plain = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    const AcDbObjectId read = append(new AcDbLine());
    const AcDbObjectId written = append(new AcDbCircle());
    const AcDbObjectId full = append(new AcDbLine());
    const AcDbObjectId erased = append(new AcDbLine());
    const AcDbObjectId circle = append(new AcDbCircle());
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, erased, AcDb::kForWrite), Acad::eOk);
    obj->erase();
    obj->close();
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    // An object that is no entity, entered as the file reader enters what
    // it finds in a block.
    AcDbStub* layer = db->layerZero().stub();
    ms->appendEntityInternal(layer);

    std::vector<AcDbObject*> held;
    ASSERT_EQ(acdbOpenObject(obj, read, AcDb::kForRead), Acad::eOk);
    held.push_back(obj);
    ASSERT_EQ(acdbOpenObject(obj, written, AcDb::kForWrite), Acad::eOk);
    held.push_back(obj);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(acdbOpenObject(obj, full, AcDb::kForRead), Acad::eOk);
        held.push_back(obj);
    }
    ASSERT_EQ(acdbOpenObject(obj, full, AcDb::kForRead), Acad::eAtMaxReaders);

    struct Case {
        AcDbObjectId id;
        bool openErased;
        Acad::ErrorStatus expected;
    };
    const Case cases[] = {
        {plain, false, Acad::eOk},
        {read, false, Acad::eOk},
        {written, false, Acad::eWasOpenedForWrite},
        {full, false, Acad::eAtMaxReaders},
        {erased, false, Acad::eWasErased},
        {erased, true, Acad::eOk},
        {AcDbObjectId(layer), false, Acad::eNotThatKindOfClass},
        {circle, false, Acad::eOk},
    };
    AcDbBlockTableRecordIterator* raw = nullptr;
    ms->newIterator(raw, true, false);
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    for (const Case& c : cases) {
        ASSERT_EQ(it->seek(c.id), Acad::eOk);
        const int openBefore = acdbOpenObjectCount();
        const AcDbEntity* inPlace = reinterpret_cast<const AcDbEntity*>(&c);
        const Acad::ErrorStatus es = it->readEntity(inPlace, c.openErased);
        EXPECT_EQ(acdbOpenObjectCount(), openBefore);
        AcDbEntity* opened = reinterpret_cast<AcDbEntity*>(&obj);
        EXPECT_EQ(it->getEntity(opened, AcDb::kForRead, c.openErased), es);
        EXPECT_EQ(es, c.expected) << c.id.handle().value();
        EXPECT_EQ(inPlace, opened);
        if (es == Acad::eOk) {
            EXPECT_EQ(inPlace->objectId(), c.id);
            opened->close();
        }
        // By its id and as a line (no line: the circle and the layer).
        const AcDbLine* lineInPlace = reinterpret_cast<const AcDbLine*>(&c);
        const Acad::ErrorStatus lineEs = arxReadObject(c.id.stub(), c.openErased, lineInPlace);
        EXPECT_EQ(acdbOpenObjectCount(), openBefore);
        AcDbLine* lineOpened = reinterpret_cast<AcDbLine*>(&obj);
        EXPECT_EQ(acdbOpenObject(lineOpened, c.id, AcDb::kForRead, c.openErased), lineEs);
        EXPECT_EQ(lineInPlace, lineOpened);
        EXPECT_EQ(lineEs, c.id == circle ? Acad::eNotThatKindOfClass : c.expected) << c.id.handle().value();
        if (lineEs == Acad::eOk) lineOpened->close();
        EXPECT_EQ(acdbOpenObjectCount(), openBefore);
    }
    // At the walk's end.
    while (!it->done()) it->step(true, false);
    const AcDbEntity* inPlace = reinterpret_cast<const AcDbEntity*>(&held);
    EXPECT_EQ(it->readEntity(inPlace), Acad::eInvalidIndex);
    EXPECT_EQ(inPlace, nullptr);
    // A line read in place holds what an open reads.
    ASSERT_EQ(it->seek(plain), Acad::eOk);
    ASSERT_EQ(it->readEntity(inPlace), Acad::eOk);
    EXPECT_EQ(static_cast<const AcDbLine*>(inPlace)->endPoint(), AcGePoint3d(1, 0, 0));

    for (AcDbObject* o : held) o->close();
    ms->removeEntityInternal(layer);
    ms->close();
}

// The walk in place meets what a walk of the iterator opening each entity
// for read gets, in the same order: erased entities (alone, in runs, at
// both ends), entities held by a writer and an object that is no entity
// are passed over, and nothing is left open.
TEST_F(ArxDbTest, TheWalkInPlaceMeetsWhatTheIteratorOpens)
{
    constexpr int kCount = 60;
    std::vector<AcDbObjectId> ids;
    for (int i = 0; i < kCount; ++i)
        ids.push_back(i % 3 ? append(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0)))
                            : append(new AcDbCircle(AcGePoint3d(i, 0, 0), AcGeVector3d::kZAxis, 1.0)));
    const auto erased = [](int i) { return i == 0 || i == 5 || (i >= 20 && i < 31) || i == kCount - 1; };
    std::vector<AcDbObject*> writers;
    for (int i = 0; i < kCount; ++i) {
        AcDbObject* obj = nullptr;
        if (erased(i)) {
            ASSERT_EQ(acdbOpenObject(obj, ids[static_cast<std::size_t>(i)], AcDb::kForWrite), Acad::eOk);
            obj->erase();
            obj->close();
        } else if (i % 7 == 3) {
            ASSERT_EQ(acdbOpenObject(obj, ids[static_cast<std::size_t>(i)], AcDb::kForWrite), Acad::eOk);
            writers.push_back(obj);
        }
    }
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbStub* layer = db->layerZero().stub();
    ms->appendEntityInternal(layer);

    std::vector<const AcDbEntity*> opened;
    AcDbBlockTableRecordIterator* raw = nullptr;
    ms->newIterator(raw);
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
        opened.push_back(e);
        e->close();
    }
    const int openBefore = acdbOpenObjectCount();
    std::vector<const AcDbEntity*> walked;
    arxReadEntities(*ms, [&](const AcDbEntity* e) {
        walked.push_back(e);
        EXPECT_EQ(acdbOpenObjectCount(), openBefore);
    });
    EXPECT_EQ(walked, opened);
    // The walk that asks ahead meets the same, and tells of each object of
    // the block before it is visited: at stage 0 six steps before, and
    // where that answered yes (here: for the lines) at 1 two steps before;
    // those nearer the start than six steps are not told.
    const std::vector<AcDbStub*>& stubs = ms->entities();
    const auto stagesDue = [&](const AcDbObject* o) {
        const auto at = std::find_if(stubs.begin(), stubs.end(), [&](const AcDbStub* s) { return s->object == o; });
        if (at - stubs.begin() < 6) return std::vector<int>{};
        return AcDbLine::cast(o) ? std::vector<int>{0, 1} : std::vector<int>{0};
    };
    std::map<const AcDbObject*, std::vector<int>> told;
    std::vector<const AcDbEntity*> walkedAhead;
    arxReadEntities(
        *ms,
        [&](const AcDbEntity* e) {
            walkedAhead.push_back(e);
            EXPECT_EQ(told[e], stagesDue(e));
        },
        [&](const AcDbObject* o, int stage) {
            told[o].push_back(stage);
            return AcDbLine::cast(o) != nullptr;
        });
    EXPECT_EQ(walkedAhead, walked);
    std::size_t objects = 0;
    for (const AcDbStub* s : stubs) {
        if (!s->object) continue;
        EXPECT_EQ(told[s->object], stagesDue(s->object));
        ++objects;
    }
    EXPECT_EQ(told.size(), objects); // no other object told of
    // Those erased or held by a writer were passed over (the object that is
    // no entity counts in neither), and the rest met.
    int refused = static_cast<int>(writers.size());
    for (int i = 0; i < kCount; ++i) refused += erased(i) ? 1 : 0;
    EXPECT_EQ(refused, 14 + 7);
    EXPECT_EQ(walked.size(), static_cast<std::size_t>(kCount - refused));

    for (AcDbObject* o : writers) o->close();
    ms->removeEntityInternal(layer);
    ms->close();
}
