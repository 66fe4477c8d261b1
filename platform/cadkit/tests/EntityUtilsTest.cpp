/*
 * Puts entities and block definitions into a fresh drawing through the helper functions, then
 * looks them up, explodes and erases them. New objects are handed over as raw pointers and are
 * mostly addressed by id from then on; the tests reopen an object by that id to check its owner
 * and geometry. What a test opens it closes again before the next helper works on it. Several
 * tests share the small block from makeBlock, whose known coordinates make the placed results easy
 * to work out by hand.
 */
#include "platform/cadkit/EntityUtils.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <functional>
#include <iterator>

namespace {

class EntityUtilsTest : public DrawingTest {
protected:
    // A block "Kreuz" with a line from (0,0) to (1,0) and a circle at (0,1).
    AcDbObjectId makeBlock(const char* name = "Kreuz")
    {
        // The record is handed to InsertBlockDef, which also closes it: the tests count no open
        // objects afterwards. From there on the block is filled through its id, line first and
        // circle second, and the explode test relies on that order.
        auto* block = new AcDbBlockTableRecord;
        block->setName(CString(name).GetString());
        const AcDbObjectId id = InsertBlockDef(block);
        EXPECT_FALSE(id.isNull());
        EXPECT_FALSE(appendAcDbEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), id).isNull());
        EXPECT_FALSE(appendAcDbEntity(new AcDbCircle(AcGePoint3d(0, 1, 0), AcGeVector3d::kZAxis, 0.5), id).isNull());
        return id;
    }
    AcDbObjectId reference(AcDbObjectId block, const AcGePoint3d& at, double scale)
    {
        auto* ref = new AcDbBlockReference(at, block);
        // The scale is set before the insert, because InsertEntity closes the reference and it
        // would have to be reopened by id to change it.
        ref->setScaleFactors(AcGeScale3d(scale));
        return InsertEntity(ref);
    }
};

TEST_F(EntityUtilsTest, NewEntitiesGoIntoTheirSpaceClosed)
{
    const AcDbObjectId line = InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)), 1);
    ASSERT_FALSE(line.isNull());
    EXPECT_EQ(line.database(), db.get());
    // Nothing may stay open after the insert. An entity left open here could not be opened for
    // writing by the next caller.
    EXPECT_EQ(db->openObjectCount(), 0);
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, line, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ent->ownerId(), db->modelSpaceId());
    ent->close();

    const AcDbObjectId block = makeBlock();
    EXPECT_EQ(entityCount(block), 2);
    // This overload finds the space by its block name, and the count of the same block goes from 2
    // to 3.
    EXPECT_FALSE(appendAcDbEntity(new AcDbLine(), CString("Kreuz")).isNull());
    EXPECT_EQ(entityCount(block), 3);
    // A missing space takes the entity and answers null.
    EXPECT_TRUE(appendAcDbEntity(new AcDbLine(), CString("Fehlt")).isNull());
    // This step comes last because InsertEntity puts its entity into the working drawing; without
    // one it has no target and answers null.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_TRUE(InsertEntity(new AcDbLine()).isNull());
}

// An entity already in the drawing is refused by every way in and stays
// the drawing's: its room is not given back for the next entity to take.
TEST_F(EntityUtilsTest, AnEntityAlreadyInTheDrawingIsRefusedAndKept)
{
    // The raw pointer is kept on purpose after the insert, so that the very same object can be
    // handed in again below.
    auto* line = new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
    const AcDbObjectId id = InsertEntity(line);
    ASSERT_FALSE(id.isNull());
    const AcDbObjectId block = makeBlock();
    AcDbDatabase other(true, true);
    // The calls cover the plain insert, a space given by name, a second drawing, a block id, and
    // an id that belongs to a layer and so names no space at all.
    const std::function<AcDbObjectId()> ways[] = {
        [&] { return InsertEntity(line); },
        [&] { return appendAcDbEntity(line, CString()); },
        [&] { return appendAcDbEntity(line, CString("Kreuz")); },
        [&] { return appendAcDbEntity(line, CString(), &other); },
        [&] { return appendAcDbEntity(line, block); },
        [&] { return appendAcDbEntity(line, db->layerZero()); },
    };
    for (std::size_t i = 0; i < std::size(ways); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ways[i]().isNull());
        // A new line of the same size made right after.
        const AcDbObjectId next = InsertEntity(new AcDbLine(AcGePoint3d(7, 7, 7), AcGePoint3d(8, 8, 8)));
        ASSERT_FALSE(next.isNull());
        AcDbLine* kept = nullptr;
        ASSERT_EQ(acdbOpenObject(kept, id, AcDb::kForRead), Acad::eOk);
        // The address alone would prove little: had the line been deleted, the new one could have
        // taken the same memory and would then show (7,7,7) as its start. So the pointer, both
        // points and the owner are compared together.
        EXPECT_EQ(kept, line);
        EXPECT_EQ(kept->startPoint(), AcGePoint3d(1, 2, 3));
        EXPECT_EQ(kept->endPoint(), AcGePoint3d(4, 5, 6));
        EXPECT_EQ(kept->ownerId(), db->modelSpaceId());
        kept->close();
    }
    EXPECT_EQ(db->openObjectCount(), 0);
    // Two of the refused calls aimed at this block, which must still hold just its own line and
    // circle.
    EXPECT_EQ(entityCount(block), 2);
}

TEST_F(EntityUtilsTest, AnonymousBlocksGetTheNextFreeName)
{
    // One record carries the bare "*U" and the other no name at all. Both are treated as anonymous
    // and numbered in the order of insertion, giving *U0 and *U1.
    auto* a = new AcDbBlockTableRecord;
    a->setName(u"*U");
    auto* b = new AcDbBlockTableRecord;
    const AcDbObjectId ia = InsertBlockDef(a);
    const AcDbObjectId ib = InsertBlockDef(b);
    ASSERT_FALSE(ia.isNull());
    ASSERT_FALSE(ib.isNull());
    EXPECT_NE(ia, ib);
    EXPECT_EQ(getBlockDefId("*U0"), ia);
    EXPECT_EQ(getBlockDefId("*U1"), ib);
    EXPECT_TRUE(getBlockDefId("Fehlt").isNull());
    // The name is looked up without regard to case, and the drawing's own spaces are found in the
    // same way as user blocks.
    EXPECT_EQ(getBlockDefId("*model_space"), db->modelSpaceId());
}

TEST_F(EntityUtilsTest, ExplodedPartsArePlacedAsTheReferencePlacesThem)
{
    const AcDbObjectId block = makeBlock();
    const AcDbObjectId ref = reference(block, AcGePoint3d(10, 20, 0), 2.0);
    EXPECT_EQ(getBlockname(ref), CString("Kreuz"));
    AcGePoint3d at;
    ASSERT_TRUE(GetBlockRefPos(ref, at));
    EXPECT_EQ(at, AcGePoint3d(10, 20, 0));

    AcDbObjectIdArray parts;
    ASSERT_TRUE(explodeBlockRef(ref, parts));
    ASSERT_EQ(parts.length(), 2);
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, parts[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->ownerId(), db->modelSpaceId());
    // The block's line runs from (0,0) to (1,0). Scaled by 2 and moved by (10,20) it starts at
    // (10,20) and ends at x = 10 + 2 * 1 = 12.
    EXPECT_TRUE(line->startPoint().isEqualTo(AcGePoint3d(10, 20, 0)));
    EXPECT_TRUE(line->endPoint().isEqualTo(AcGePoint3d(12, 20, 0)));
    line->close();
    AcDbCircle* circle = nullptr;
    ASSERT_EQ(acdbOpenObject(circle, parts[1], AcDb::kForRead), Acad::eOk);
    // The radius follows the scale as well: 0.5 * 2 = 1.
    EXPECT_DOUBLE_EQ(circle->radius(), 1.0);
    circle->close();
    EXPECT_FALSE(ref.isErased()); // the caller erases the reference

    // Not a block reference: nothing happens.
    AcDbObjectIdArray none;
    EXPECT_FALSE(explodeBlockRef(parts[0], none));
    EXPECT_EQ(none.length(), 0);
    EXPECT_FALSE(GetBlockRefPos(parts[0], at));
    EXPECT_EQ(getBlockname(parts[0]), CString());
}

TEST_F(EntityUtilsTest, EraseOneOrMany)
{
    const AcDbObjectId a = InsertEntity(new AcDbLine());
    const AcDbObjectId b = InsertEntity(new AcDbLine());
    EXPECT_TRUE(EraseObject(a));
    EXPECT_TRUE(a.isErased());
    // Erasing twice counts as success, since the object is gone either way. That is why the list
    // below, which starts with the erased a, still answers true.
    EXPECT_TRUE(EraseObject(a)); // erased already
    AcDbObjectIdArray ids;
    ids.append(a);
    ids.append(b);
    EXPECT_TRUE(EraseObjects(ids));
    EXPECT_TRUE(b.isErased());
    ids.append(AcDbObjectId::kNull);
    // One null id is enough to make the whole call answer false, even though the other two ids are
    // fine.
    EXPECT_FALSE(EraseObjects(ids));
    EXPECT_FALSE(EraseObject(AcDbObjectId::kNull));
}

} // namespace

// A block that nests an attributed block: the nested reference comes out of
// the explode with its attributes, placed as the outer reference places it.
TEST_F(EntityUtilsTest, ANestedReferenceKeepsItsAttributesWhenTheOuterOneExplodes)
{
    auto* inner = new AcDbBlockTableRecord;
    inner->setName(u"Innen");
    const AcDbObjectId innerId = InsertBlockDef(inner);
    // The definition lies at (1,0,0) in the inner block. A reference to that block at (5,0,0)
    // therefore shows its attribute at x = 5 + 1 = 6, the position given to the attribute below.
    appendAcDbEntity(new AcDbAttributeDefinition(AcGePoint3d(1, 0, 0), u"", u"P1", u"P1"), innerId);
    auto* outer = new AcDbBlockTableRecord;
    outer->setName(u"Aussen");
    const AcDbObjectId outerId = InsertBlockDef(outer);
    const AcDbObjectId nested = appendAcDbEntity(new AcDbBlockReference(AcGePoint3d(5, 0, 0), innerId), outerId);
    {
        AcDbBlockReference* ref = nullptr;
        // The reference must be open for writing to take an attribute. Both are closed again
        // before the outer block is exploded, which has to read them.
        ASSERT_EQ(acdbOpenObject(ref, nested, AcDb::kForWrite), Acad::eOk);
        auto* attribute = new AcDbAttribute(AcGePoint3d(6, 0, 0), u"VL", u"P1");
        ASSERT_EQ(ref->appendAttribute(attribute), Acad::eOk);
        attribute->close();
        ref->close();
    }
    const AcDbObjectId ref = reference(outerId, AcGePoint3d(100, 50, 0), 2.0);
    AcDbObjectIdArray parts;
    ASSERT_TRUE(explodeBlockRef(ref, parts));
    // Exploding goes one level deep: the outer block holds a single entity, and that nested
    // reference comes out whole instead of being broken up too.
    ASSERT_EQ(parts.length(), 1);
    AcDbBlockReference* part = nullptr;
    ASSERT_EQ(acdbOpenObject(part, parts[0], AcDb::kForRead), Acad::eOk);
    // The iterator belongs to the caller, so the unique_ptr deletes it.
    std::unique_ptr<AcDbObjectIterator> it(part->attributeIterator());
    std::vector<std::pair<CString, AcGePoint3d>> seen;
    for (; !it->done(); it->step()) {
        AcDbAttribute* a = nullptr;
        ASSERT_EQ(acdbOpenObject(a, it->objectId(), AcDb::kForRead), Acad::eOk);
        // Tag and text are copied into a CString while the attribute is open, as the pointers it
        // returns belong to the attribute.
        seen.emplace_back(CString(a->tagConst()) + u"=" + CString(a->textStringConst()), a->position());
        a->close();
    }
    part->close();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, CString(u"P1=VL"));
    // The attribute sat at x 6 in the outer block, so the outer reference places it at 100 + 2 * 6
    // = 112. Without the transform it would have stayed at (6,0,0).
    EXPECT_TRUE(seen[0].second.isEqualTo(AcGePoint3d(112, 50, 0)));
}
