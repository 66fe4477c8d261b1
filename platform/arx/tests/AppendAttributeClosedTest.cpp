// The attribute appended closed against the two steps it stands for: the
// attribute appended open, then closed. For every state of reference and
// attribute both ways give the same status and leave the same database: its
// change flag, its open counts, what its write logs list, the reference's
// attributes, the attribute's owner, layer, colour and write count.
#include "AppendTrace.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbStub.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// After a refusal the attribute is left alone, as it may be null, still the caller's own, or
// already closed in the drawing.
Acad::ErrorStatus appendThenClose(AcDbBlockReference* ref, AcDbAttribute* attribute)
{
    const Acad::ErrorStatus es = ref->appendAttribute(attribute);
    if (es == Acad::eOk) attribute->close();
    return es;
}

// Gives the member function the plain signature that Appender asks for, so run can call both ways
// through one pointer type.
Acad::ErrorStatus appendClosedInOneStep(AcDbBlockReference* ref, AcDbAttribute* attribute)
{
    return ref->appendAttributeClosed(attribute);
}

// What a case sets up in a fresh drawing: the reference (in the drawing and
// open for write unless the case says otherwise), the attribute and the
// log's limit.
struct Arrangement {
    // Whatever setUp returns here is handed over to run, which closes or deletes the reference and
    // deletes a new attribute that was refused.
    AcDbBlockReference* ref = nullptr;
    AcDbAttribute* attribute = nullptr;
    // The largest std::size_t, which in practice means no limit; a case lowers it to make the log
    // give up.
    std::size_t logLimit = static_cast<std::size_t>(-1);
};

// Holds handles and plain values instead of pointers or ids, because the two outcomes compared
// come from two separate databases. The fields from attribute on are filled only after a
// successful append; after a refusal they keep these defaults in both runs and so compare equal.
struct Outcome {
    Acad::ErrorStatus status = Acad::eOk;
    AppendTrace drawing;
    std::vector<Adesk::UInt64> attributes;
    Adesk::UInt64 attribute = 0;
    Adesk::UInt64 owner = 0;
    Adesk::UInt64 layer = 0;
    int colour = -1;
    bool attributeOpen = false;
    Adesk::UInt32 writes = 0;
};

// The order of the attributes is kept and therefore compared too. The caller owns the iterator
// that attributeIterator returns.
std::vector<Adesk::UInt64> attributeHandles(const AcDbBlockReference* ref)
{
    std::vector<Adesk::UInt64> out;
    std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
    for (it->start(); !it->done(); it->step()) out.push_back(it->objectId().handle().value());
    return out;
}

using Appender = Acad::ErrorStatus (*)(AcDbBlockReference*, AcDbAttribute*);

// Runs one way of appending in a drawing of its own: set up, start the watch, append, take the
// trace, read the result, then clean up. Two calls with the same setUp start from like drawings,
// which is what makes their outcomes comparable.
Outcome run(const std::function<Arrangement(AcDbDatabase&)>& setUp, Appender append)
{
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    Arrangement setup = setUp(db);
    Outcome out;
    {
        // Started after setUp, so that the reference held open is part of the starting count and
        // the trace shows only what the append changed.
        const AppendWatch watch(db, setup.logLimit);
        // Has to be asked before the append, since a successful one makes the attribute part of
        // the drawing.
        const bool wasNew = setup.attribute && setup.attribute->isNewObject();
        out.status = append(setup.ref, setup.attribute);
        // Taken straight after the append, before the reads below could touch the counts or the
        // log.
        out.drawing = watch.trace();
        out.attributes = attributeHandles(setup.ref);
        if (out.status == Acad::eOk) {
            // The stub carries the open state and the write count, so both can be read without
            // opening the attribute, which would itself change the open state.
            AcDbStub* s = setup.attribute->objectId().stub();
            out.attribute = s->handle;
            out.owner = setup.attribute->ownerId().handle().value();
            out.layer = setup.attribute->layerId().handle().value();
            out.colour = setup.attribute->colorIndex();
            out.attributeOpen = s->writer || s->readers > 0;
            out.writes = s->writes;
        } else if (wasNew) {
            // A new attribute that was refused has no owner but this test. One that was in the
            // drawing before belongs to the database and must not be deleted here.
            delete setup.attribute;
        }
    }
    // A reference that never entered a drawing has a null id and is deleted; any other was opened
    // by setUp and is closed, whichever mode it was opened in.
    if (setup.ref->objectId().isNull())
        delete setup.ref;
    else
        setup.ref->close();
    // The database is a local variable, so the host must let go of its address before it is
    // destroyed.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    return out;
}

// A reference in model space, coloured so that an attribute that takes its
// properties shows it, left open in the given mode.
AcDbBlockReference* openReference(AcDbDatabase& db, AcDb::OpenMode mode)
{
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    block->setName(u"Teil");
    AcDbObjectId blockId;
    EXPECT_EQ(table->add(blockId, block), Acad::eOk);
    block->close();
    table->close();
    auto* ref = new AcDbBlockReference(AcGePoint3d(2, 3, 0), blockId);
    ref->setDatabaseDefaults(&db);
    // Set after the defaults, which would otherwise overwrite the colour.
    ref->setColorIndex(3);
    const AcDbObjectId id = appendClosed(db, ref);
    AcDbBlockReference* open = nullptr;
    // The id is opened afresh, so the reference is held in just the mode the case asks for.
    EXPECT_EQ(acdbOpenObject(open, id, mode), Acad::eOk);
    return open;
}

// Layer and colour are deliberately left unset; a case that wants the attribute to keep its own
// properties sets them itself.
AcDbAttribute* newAttribute(const ACHAR* tag)
{
    auto* attribute = new AcDbAttribute;
    attribute->setTag(tag);
    attribute->setTextString(u"1");
    return attribute;
}

} // namespace

TEST(ArxAppendAttributeClosed, AnswersAndLeavesTheDrawingAsAppendingAndClosingDoes)
{
    struct Case {
        const char* what;
        // A function and not a finished arrangement, because it is called twice, once for each
        // way, with a different database.
        std::function<Arrangement(AcDbDatabase&)> setUp;
        Acad::ErrorStatus expected;
    };
    const Case cases[] = {
        {"an attribute without a layer takes the reference's properties",
         [](AcDbDatabase& db) { return Arrangement{openReference(db, AcDb::kForWrite), newAttribute(u"NR")}; },
         Acad::eOk},
        {"an attribute on a layer of its own drawing keeps it",
         [](AcDbDatabase& db) {
             AcDbAttribute* attribute = newAttribute(u"NR");
             attribute->setDatabaseDefaults(&db);
             // Differs from the reference's colour 3, so an attribute that wrongly took over the
             // reference's properties would show 3 instead of 5.
             attribute->setColorIndex(5);
             return Arrangement{openReference(db, AcDb::kForWrite), attribute};
         },
         Acad::eOk},
        {"the reference's second attribute",
         [](AcDbDatabase& db) {
             AcDbBlockReference* ref = openReference(db, AcDb::kForWrite);
             // The first attribute goes in by the same two steps in both runs and before the watch
             // starts, so only the second append is compared.
             EXPECT_EQ(appendThenClose(ref, newAttribute(u"NR")), Acad::eOk);
             return Arrangement{ref, newAttribute(u"DN")};
         },
         Acad::eOk},
        {"a log that takes no listing",
         [](AcDbDatabase& db) {
             Arrangement s{openReference(db, AcDb::kForWrite), newAttribute(u"NR")};
             s.logLimit = 0;
             return s;
         },
         Acad::eOk},
        {"a reference open for read",
         [](AcDbDatabase& db) { return Arrangement{openReference(db, AcDb::kForRead), newAttribute(u"NR")}; },
         Acad::eNotOpenForWrite},
        {"a reference in no drawing",
         [](AcDbDatabase& db) {
             return Arrangement{new AcDbBlockReference(AcGePoint3d(0, 0, 0), db.modelSpaceId()),
                                newAttribute(u"NR")};
         },
         Acad::eNotInDatabase},
        {"an attribute already in the drawing",
         [](AcDbDatabase& db) {
             AcDbBlockReference* ref = openReference(db, AcDb::kForWrite);
             AcDbAttribute* attribute = newAttribute(u"NR");
             // Leaves the attribute closed but in the drawing, so run finds it not new and does
             // not delete it when the second append is refused.
             EXPECT_EQ(appendThenClose(ref, attribute), Acad::eOk);
             return Arrangement{ref, attribute};
         },
         Acad::eAlreadyInDb},
        {"no attribute",
         [](AcDbDatabase& db) { return Arrangement{openReference(db, AcDb::kForWrite), nullptr}; },
         Acad::eNullObjectPointer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome twoSteps = run(c.setUp, appendThenClose);
        const Outcome oneStep = run(c.setUp, appendClosedInOneStep);
        // Only the two steps are checked against the expected status; the one step is then checked
        // against them, which ties it to the same value.
        EXPECT_EQ(twoSteps.status, c.expected);
        EXPECT_EQ(oneStep.status, twoSteps.status);
        expectSameTrace(oneStep.drawing, twoSteps.drawing);
        EXPECT_EQ(oneStep.attributes, twoSteps.attributes);
        // Handles can be compared across the two drawings because both were built by the same
        // steps. A way that used up one handle more would show here or in the handseed.
        EXPECT_EQ(oneStep.attribute, twoSteps.attribute);
        EXPECT_EQ(oneStep.owner, twoSteps.owner);
        EXPECT_EQ(oneStep.layer, twoSteps.layer);
        EXPECT_EQ(oneStep.colour, twoSteps.colour);
        EXPECT_EQ(oneStep.attributeOpen, twoSteps.attributeOpen);
        EXPECT_EQ(oneStep.writes, twoSteps.writes);
    }
}
