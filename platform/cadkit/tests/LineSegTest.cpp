/*
 * Draws line segments and polylines into a drawing, reads them back by id, moves their ends and
 * writes them again. A segment remembers the id of the entity it drew or read, and Write goes back
 * to that entity, so Draw or Read has to succeed first. Edge 0 is the start and edge 1 the end
 * throughout. The tests also check that a refused call changes neither the segment nor the
 * drawing.
 */
#include "platform/cadkit/tLineSeg.h"

#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"
#include "platform/cadkit/tvkLayerUtil.h"

namespace {

using LineSegTest = DrawingTest;

TEST_F(LineSegTest, DrawReadMoveAndWriteBack)
{
    // The layer has to be there before Draw is called with its name, because Draw does not make
    // it.
    const AcDbObjectId layer = tvkLayerUtil::getLayerId("H_ZEICHNEN_VL", 10);
    tLineSeg seg(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 3000, 0));
    // Colour 256 means "by layer", and 35 is the lineweight in hundredths of a millimetre, read
    // back below as kLnWt035.
    const AcDbObjectId id = seg.Draw(256, 35, "H_ZEICHNEN_VL");
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(seg.id, id);
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->layerId(), layer);
    EXPECT_EQ(line->lineWeight(), AcDb::kLnWt035);
    EXPECT_EQ(line->colorIndex(), 256);
    line->close();

    tLineSeg back;
    ASSERT_TRUE(back.Read(id));
    EXPECT_EQ(back.start, AcGePoint3d(0, 0, 0));
    EXPECT_EQ(back.GetEdgePoint(1), AcGePoint3d(0, 3000, 0));
    // This changes the segment in memory only; the line in the drawing moves with Write. A third
    // segment reads it afresh to prove that.
    back.SetEdgePoint(1, AcGePoint3d(0, 2500, 0));
    ASSERT_TRUE(back.Write());
    tLineSeg again;
    ASSERT_TRUE(again.Read(id));
    EXPECT_EQ(again.end, AcGePoint3d(0, 2500, 0));

    EXPECT_TRUE(seg.Draw(7, 25, "Fehlt").isNull()); // a missing layer is not made here
    // The failed Draw leaves the id of the line drawn before, so the segment still refers to
    // something real.
    EXPECT_EQ(seg.id, id);
    tLineSeg none;
    // Without an id there is no entity to write to, and a layer's id leads to no line that could
    // be read.
    EXPECT_FALSE(none.Write());
    EXPECT_FALSE(none.Read(layer));
}

// Where a drawn line goes and what it is given: model space of its layer's
// drawing (the working one without a layer) or the owner block, the colour,
// lineweight and layer asked for; a refusal (no drawing, a colour that is no
// index, the space held open elsewhere) draws nothing anywhere.
TEST_F(LineSegTest, ALineGoesToItsLayersDrawingOrItsOwnerAndARefusalDrawsNothing)
{
    AcDbDatabase other(true, true);
    const AcDbObjectId here = tvkLayerUtil::getLayerId("H_ZEICHNEN_VL", 10);
    // getLayerId works on the working drawing, so that is switched to make a layer in the other
    // one, and switched back before anything else is set up.
    acdbHostApplicationServices()->setWorkingDatabase(&other);
    const AcDbObjectId there = tvkLayerUtil::getLayerId("H_ZEICHNEN_RL", 10);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    block->setName(u"Teil");
    AcDbObjectId owner;
    ASSERT_EQ(table->add(owner, block), Acad::eOk);
    // The new block and its table are closed here, since Draw has to open the block for writing to
    // put a line into it.
    block->close();
    table->close();
    AcDbObject* reader = nullptr;

    struct Case {
        const char* what;
        AcDbDatabase* working;
        int colour;
        AcDbObjectId layer;
        // When set, this block gets the line instead of model space.
        AcDbObjectId owner;
        bool holdModelSpace;
        AcDbDatabase* expectedDrawing; // null: nothing drawn
        AcDbObjectId expectedLayer;
    };
    const Case cases[] = {
        {"no layer", db.get(), 3, AcDbObjectId::kNull, AcDbObjectId::kNull, false, db.get(), db->layerZero()},
        {"a layer here", db.get(), 3, here, AcDbObjectId::kNull, false, db.get(), here},
        {"a layer of another drawing", db.get(), 256, there, AcDbObjectId::kNull, false, &other, there},
        {"an owner block", db.get(), 0, here, owner, false, db.get(), here},
        {"no drawing at all", nullptr, 3, AcDbObjectId::kNull, AcDbObjectId::kNull, false, nullptr, {}},
        {"a colour that is no index", db.get(), 300, here, AcDbObjectId::kNull, false, nullptr, {}},
        {"model space held open", db.get(), 3, here, AcDbObjectId::kNull, true, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        acdbHostApplicationServices()->setWorkingDatabase(c.working);
        if (c.holdModelSpace) {
            // Being open for reading elsewhere is enough to make Draw fail, as it needs model
            // space for writing.
            ASSERT_EQ(acdbOpenObject(reader, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        }
        // Counting before each case catches a half-made line: a refusal must leave the number of
        // objects unchanged in both drawings, not just answer null.
        const int objectsHere = db->numberOfObjects();
        const int objectsThere = other.numberOfObjects();
        tLineSeg seg(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
        const AcDbObjectId id = seg.Draw(c.colour, 50, c.layer, c.owner);
        // The reader is closed before the counts below, where it would show up as one open object.
        if (c.holdModelSpace) reader->close();
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        EXPECT_EQ(db->openObjectCount(), 0);
        EXPECT_EQ(other.openObjectCount(), 0);
        if (!c.expectedDrawing) {
            EXPECT_TRUE(id.isNull());
            EXPECT_TRUE(seg.id.isNull());
            EXPECT_EQ(db->numberOfObjects(), objectsHere);
            EXPECT_EQ(other.numberOfObjects(), objectsThere);
            continue;
        }
        ASSERT_FALSE(id.isNull());
        EXPECT_EQ(seg.id, id);
        EXPECT_EQ(id.database(), c.expectedDrawing);
        AcDbLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
        // The expected owner is taken from the drawing the line should land in, which for a layer
        // of the other drawing is not the working one.
        EXPECT_EQ(line->ownerId(), c.owner.isNull() ? c.expectedDrawing->modelSpaceId() : c.owner);
        EXPECT_EQ(line->layerId(), c.expectedLayer);
        EXPECT_EQ(line->colorIndex(), c.colour);
        EXPECT_EQ(line->lineWeight(), AcDb::kLnWt050);
        // An object id is valid in one drawing only, so "by layer" must be the linetype record of
        // the drawing that holds the line.
        EXPECT_EQ(line->linetypeId(), c.expectedDrawing->byLayerLinetype());
        line->close();
    }
}

TEST_F(LineSegTest, EdgesByPoint)
{
    tLineSeg seg(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    struct Case {
        AcGePoint3d p;
        double tol;
        int nearest;
        int at;
    };
    // The nearest edge is found at whatever distance, while the edge at a point must lie within
    // the tolerance, or the answer is -1. (5,0,0) is 5 from both ends: the start wins the tie, but
    // neither is within 0.1. (10,0,0.2) shows that z counts, as 0.2 is more than 0.1.
    const Case cases[] = {
        {AcGePoint3d(0.05, 0, 0), 0.1, 0, 0},
        {AcGePoint3d(9.95, 0.05, 0), 0.1, 1, 1},
        {AcGePoint3d(5, 0, 0), 0.1, 0, -1},
        {AcGePoint3d(6, 0, 0), 0.1, 1, -1},
        {AcGePoint3d(10, 0, 0.2), 0.1, 1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(seg.GetNearestEdge(c.p), c.nearest) << c.p.x;
        EXPECT_EQ(seg.GetEdgeAtPoint(c.p, c.tol), c.at) << c.p.x;
    }
    seg.Reverse();
    EXPECT_EQ(seg.start, AcGePoint3d(10, 0, 0));
    EXPECT_TRUE(seg.IsValid());
    // A segment whose ends coincide has no direction and is not valid.
    EXPECT_FALSE(tLineSeg(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0)).IsValid());
    // A segment shorter than twice the tolerance: the nearer edge wins.
    const tLineSeg tiny(AcGePoint3d(0, 0, 0), AcGePoint3d(0.1, 0, 0));
    // The point is 0.08 from the start and 0.02 from the end, both within 0.1. Taking the first
    // edge that fits would give 0.
    EXPECT_EQ(tiny.GetEdgeAtPoint(AcGePoint3d(0.08, 0, 0), 0.1), 1);
}

TEST_F(LineSegTest, PolylinesHaveEdgesToo)
{
    // The three points share the height 5. A polyline keeps a single elevation for its vertices,
    // so z has to survive the way into the drawing and back.
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 5));
    points.append(AcGePoint3d(100, 0, 5));
    points.append(AcGePoint3d(100, 50, 5));
    tCurve curve;
    const AcDbObjectId id = curve.DrawPolyline(points, 7, 25, CString());
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(curve.end, AcGePoint3d(100, 50, 5));
    tCurve back;
    ASSERT_TRUE(back.Read(id));
    EXPECT_EQ(back.start, AcGePoint3d(0, 0, 5));
    // For a polyline edge 1 is the last vertex, here index 2. Write moves that vertex and adds
    // none, so the count stays at 3.
    back.SetEdgePoint(1, AcGePoint3d(100, 80, 5));
    ASSERT_TRUE(back.Write());
    AcDbPolyline* poly = nullptr;
    ASSERT_EQ(acdbOpenObject(poly, id, AcDb::kForRead), Acad::eOk);
    AcGePoint3d last;
    poly->getPointAt(2, last);
    EXPECT_EQ(last, AcGePoint3d(100, 80, 5));
    EXPECT_EQ(poly->numVerts(), 3u);
    poly->close();
    // Lines read through the same record.
    const AcDbObjectId line = InsertEntity(new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(3, 4, 0)));
    // The record that held the polyline is simply read again; the new ends replace the old.
    ASSERT_TRUE(back.Read(line));
    EXPECT_EQ(back.end, AcGePoint3d(3, 4, 0));
    AcGePoint3dArray one;
    one.append(AcGePoint3d());
    // One point makes no polyline, and the call answers null.
    EXPECT_TRUE(curve.DrawPolyline(one, 7, 25, CString()).isNull());
}

TEST_F(LineSegTest, PolylinesReadAsTheirFirstAndLastVertex)
{
    auto* poly = new AcDbPolyline;
    poly->addVertexAt(0, AcGePoint2d(0, 0));
    // The third argument is the bulge, which turns the stretch to the next vertex into an arc.
    // Reading ignores it, just as it ignores the middle vertex: the segment runs straight from
    // (0,0) to (50,70).
    poly->addVertexAt(1, AcGePoint2d(50, 0), 0.4);
    poly->addVertexAt(2, AcGePoint2d(50, 70));
    const AcDbObjectId id = InsertEntity(poly);
    tLineSeg seg;
    ASSERT_TRUE(seg.Read(id));
    EXPECT_EQ(seg.start, AcGePoint3d(0, 0, 0));
    EXPECT_EQ(seg.end, AcGePoint3d(50, 70, 0));
    EXPECT_EQ(seg.id, id);
    seg.end = AcGePoint3d(60, 70, 0);
    // tLineSeg reads polylines but does not write them back; tCurve in the test above does both.
    EXPECT_FALSE(seg.Write()) << "writing stays for lines";

    auto* single = new AcDbPolyline;
    single->addVertexAt(0, AcGePoint2d(5, 5));
    const AcDbObjectId lone = InsertEntity(single);
    tLineSeg untouched(AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2));
    EXPECT_FALSE(untouched.Read(lone)) << "one vertex is no pipe";
    // A failed Read must leave the segment as it was, points and id alike.
    EXPECT_EQ(untouched.start, AcGePoint3d(1, 1, 1));
    EXPECT_TRUE(untouched.id.isNull());

    // Besides 0 and 1 everything gives -1, so the "no edge" answer of GetEdgeAtPoint can be passed
    // on without a check.
    const int cases[][2] = {{0, 1}, {1, 0}, {-1, -1}, {2, -1}};
    for (const auto& c : cases) EXPECT_EQ(LineUtils::GetOppLineEdge(c[0]), c[1]) << c[0];
}

} // namespace
