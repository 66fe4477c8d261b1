// Attaching symbols to pipes: sockets, connecting elements and tees, and
// fitting inline symbols into pipes.
#include "scheme/cadtools/SymbolClasses.h"
#include "scheme/cadtools/tests/CadtoolsFixture.h"
#include "platform/model3d/TvkAppDbx.h"

#include "platform/arx/AcDbPolyline.h"
#include "platform/cadkit/tvkLayerUtil.h"

#include <cmath>

namespace {

// Puts every test on a drawing of type 1 with the socket and tee blocks already defined. The base
// SetUp has to run first, because both the blocks and the type are stored in the drawing it
// creates.
class Attachment : public CadtoolsFixture {
protected:
    void SetUp() override
    {
        CadtoolsFixture::SetUp();
        fittings();
        setDrawingType(1);
    }

    static AcDbObjectId polyline(std::initializer_list<AcGePoint2d> vertices)
    {
        auto* pl = new AcDbPolyline;
        unsigned int i = 0;
        for (const AcGePoint2d& v : vertices) pl->addVertexAt(i++, v);
        return InsertEntity(pl);
    }

    // The references of the block in model space.
    int referencesOf(const char16_t* name) const
    {
        // Walks all of model space and compares block names. A failed open gives -1, which no
        // expected count can equal, so it cannot pass for "no references".
        int n = 0;
        AcDbBlockTableRecord* space = nullptr;
        if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            it->getEntityId(id);
            if (getBlockname(id) == name) ++n;
        }
        // The iterator was allocated by newIterator and belongs to the caller, so it is deleted
        // here.
        delete it;
        space->close();
        return n;
    }

    // Returns the first point the mask selects; these tests use 8 for the KW and KWA tags and 1
    // for VL. Finding none records a failure but does not stop the test, and the caller goes on
    // with a default point.
    ConnTypes::tAttrData pointOf(AcDbObjectId ref, UINT mask)
    {
        CArrayEx<ConnTypes::tAttrData> points;
        EXPECT_GE(pc.GetConnectionPoints(ref, mask, FALSE, points), 1);
        return points.GetSize() ? points[0] : ConnTypes::tAttrData();
    }

    // Reads the tee from the global g_LastTee, so it is meaningful only after a ConnectSymbol call
    // that inserted one.
    AcGePoint3d teePoint(const char16_t* tag)
    {
        ConnTypes::tAttrData p;
        EXPECT_TRUE(pc.FindConnectionPointByTag(g_LastTee, tag, p)) << CString(tag).ToUtf8();
        return p.Position;
    }
};

void ExpectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

// The symbol stands at x = 300, 200 above or below a pipe along y = 0, so the foot is (300, 0)
// both times. The tee's x axis follows the pipe and its y axis points to the symbol.
TEST_F(Attachment, TeeAxesAboveAndBelowAHorizontalPipe)
{
    // Below the pipe the z axis has to flip along with y to keep the tee right-handed: (1, 0, 0) ×
    // (0, -1, 0) = (0, 0, -1). A tee that was mirrored instead would keep z at +1 and fail.
    const struct {
        double symbolY;
        double axis; // the tee's own y and z axes: +1 above, -1 below
    } cases[] = {{200, 1}, {-200, -1}};
    for (const auto& c : cases) {
        const AcDbObjectId pipe = polyline({{0, 0}, {1000, 0}});
        const AcDbObjectId outlet = insert(libraryBlock(u"S_461"), {300, c.symbolY, 0});
        ConnTypes::tAttrData kw = pointOf(outlet, 8);
        AcDbObjectId element;
        pc.ConnectSymbol(element, kw, pipe, nullptr, nullptr);
        ASSERT_FALSE(element.isNull()) << c.symbolY;
        ASSERT_EQ(getBlockname(g_LastTee), "FIT_TF");
        AcDbBlockReference* tee = nullptr;
        ASSERT_EQ(acdbOpenObject(tee, g_LastTee, AcDb::kForRead), Acad::eOk);
        const AcGeMatrix3d m = tee->blockTransform();
        ExpectNear(tee->position(), {300, 0, 0}, "at the foot");
        tee->close();
        AcGePoint3d origin;
        AcGeVector3d x;
        AcGeVector3d y;
        AcGeVector3d z;
        m.getCoordSystem(origin, x, y, z);
        // The axes taken from the block transform carry the insertion scale, so they are
        // normalized before being compared with unit vectors.
        ExpectNear(AcGePoint3d::kOrigin + x.normal(), {1, 0, 0}, "own x");
        ExpectNear(AcGePoint3d::kOrigin + y.normal(), {0, c.axis, 0}, "own y");
        ExpectNear(AcGePoint3d::kOrigin + z.normal(), {0, 0, c.axis}, "own z");
        // The connecting polyline ends at the tee's branch, FITSCALE 20 off the pipe.
        const auto v = vertices(element);
        ASSERT_EQ(v.size(), 2u);
        ExpectNear(v[0], {300, c.symbolY, 0}, "from the symbol");
        // The fallback tee has P2 at (0, 1) and P3 at (1, 0). Scaled by 20 and placed at (300, 0),
        // they land at (300, ±20) and (320, 0).
        ExpectNear(v[1], {300, 20 * c.axis, 0}, "to P2");
        ExpectNear(teePoint(u"P2"), v[1], "P2");
        ExpectNear(teePoint(u"P3"), {320, 0, 0}, "P3 along the pipe");
        // A point that got its connection is recorded under its attribute id.
        EXPECT_TRUE(pc.UsedPoints.Contains(kw.AttributeId));
    }
    // A count of zero shows that every object opened along the way was closed again; the other
    // tests end with the same check.
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// The same KWA point is connected twice, first to a pipe below and then to one above. The first
// call inserts a socket and records it in Junctions under the attribute id; the second must find
// that entry rather than insert another.
TEST_F(Attachment, SocketOnTheFirstAttachmentAndReuseOnTheSecond)
{
    const AcDbObjectId symbol = insert(symbolBlock(u"S_A", {{u"KWA", u"", {0, 0, 0}}}), {300, 200, 0});
    const ConnTypes::tAttrData kwa = pointOf(symbol, 8);
    ASSERT_EQ(kwa.NeedsJunction, 1);
    const AcDbObjectId below = polyline({{0, 0}, {1000, 0}});
    const AcDbObjectId above = polyline({{0, 400}, {1000, 400}});

    AcDbObjectId first;
    pc.ConnectSymbol(first, kwa, below, nullptr, nullptr);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(referencesOf(u"Dose"), 1);
    ASSERT_EQ(pc.Junctions.count(kwa.AttributeId), 1u);
    const AcDbObjectId socket = pc.Junctions.at(kwa.AttributeId);
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, socket, AcDb::kForRead), Acad::eOk);
    // The fallback socket's points lie 13.125 to either side of its origin, 26.25 apart, and are
    // scaled to a distance of 20. Turned by 90 degrees at (300, 200), they sit 10 below and 10
    // above it, at y = 190 and y = 210.
    EXPECT_NEAR(ref->scaleFactors().sx, 20.0 / 26.25, 1e-12) << "the fitting size";
    EXPECT_NEAR(ref->rotation(), M_PI / 2, 1e-12);
    ref->close();
    ExpectNear(vertices(first)[0], {300, 190, 0}, "the socket's point nearest the lower pipe");

    AcDbObjectId second;
    pc.ConnectSymbol(second, kwa, above, nullptr, nullptr);
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(referencesOf(u"Dose"), 1) << "reused";
    ExpectNear(vertices(second)[0], {300, 210, 0}, "the socket's point nearest the upper pipe");
    // Only the socket is shared: each connection puts its own tee on its own pipe.
    EXPECT_EQ(referencesOf(u"FIT_TF"), 2);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// Covers the two refusals of ConnectSymbol: a pipe that is a plain line, and drawing types 0, 2
// and 3. Neither may leave an entity behind or mark the point as used.
TEST_F(Attachment, NoTeeOnALineAndNothingForOtherDrawingTypes)
{
    const AcDbObjectId outlet = insert(libraryBlock(u"S_461"), {300, 200, 0});
    ConnTypes::tAttrData kw = pointOf(outlet, 8);
    const AcDbObjectId line = InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
    const AcDbObjectId pipe = polyline({{0, 0}, {1000, 0}});
    // Counted after the symbol, the line and the pipe are in place, so anything ConnectSymbol adds
    // would show as a difference.
    const int before = entityCount(db->modelSpaceId());
    // The id starts out non-null, so the first check proves that ConnectSymbol clears its output
    // rather than leaving it alone.
    AcDbObjectId element(reinterpret_cast<AcDbStub*>(0x10));
    pc.ConnectSymbol(element, kw, line, nullptr, nullptr);
    EXPECT_TRUE(element.isNull()) << "a line has no foot";
    for (int type : {0, 2, 3}) {
        setDrawingType(type);
        pc.ConnectSymbol(element, kw, pipe, nullptr, nullptr);
        EXPECT_TRUE(element.isNull()) << type;
    }
    EXPECT_EQ(entityCount(db->modelSpaceId()), before);
    EXPECT_EQ(pc.UsedPoints.Size(), 0u) << "the point stays free";
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// In drawing type 4 the tee block depends on the direction of the pipe segment, and the connection
// runs along y from the symbol. One point is connected to three pipes in turn: slanted, level and
// parallel to y.
TEST_F(Attachment, IsometricDrawingTakesTheTeeOfItsSegment)
{
    setDrawingType(4);
    const AcDbObjectId outlet = insert(libraryBlock(u"S_461"), {300, 500, 0});
    ConnTypes::tAttrData kw = pointOf(outlet, 8);
    const AcDbObjectId slanted = polyline({{0, 0}, {1000, 1000}});
    AcDbObjectId element;
    pc.ConnectSymbol(element, kw, slanted, nullptr, nullptr);
    ASSERT_FALSE(element.isNull());
    EXPECT_EQ(getBlockname(g_LastTee), "FIT_TF_ISO45");
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, element, AcDb::kForRead), Acad::eOk) << "a line in this drawing";
    // The slanted pipe is the line y = x, so going down from (300, 500) at x = 300 meets it at
    // (300, 300). The perpendicular foot would be (400, 400).
    ExpectNear(line->endPoint(), {300, 300, 0}, "along y onto the pipe");
    line->close();

    const AcDbObjectId level = polyline({{0, 0}, {1000, 0}});
    pc.ConnectSymbol(element, kw, level, nullptr, nullptr);
    ASSERT_FALSE(element.isNull());
    EXPECT_EQ(getBlockname(g_LastTee), "FIT_TF");
    ExpectNear(teePoint(u"P2"), {300, 20, 0}, "oriented toward the symbol");

    // The symbol at (300, 500) lies on the long first segment, which is parallel to the
    // connection's direction. The short last segment does touch x = 300, at y = 900, but it must
    // not be taken as a substitute for the nearest one.
    const AcDbObjectId riser = polyline({{300, -100}, {300, 900}, {310, 900}});
    const AcDbObjectId teeBefore = g_LastTee;
    pc.ConnectSymbol(element, kw, riser, nullptr, nullptr);
    EXPECT_TRUE(element.isNull()) << "the nearest segment runs along y: no meeting";
    // A refused connection leaves g_LastTee at the tee of the previous call, so a caller cannot
    // tell success from it and has to look at the element id.
    EXPECT_EQ(g_LastTee, teeBefore);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// Both tags end at (100, 110), for opposite reasons. VL turns there from (110, 100), while TYP was
// there from the start and would have gone to (90, 100) had it turned with the block.
TEST_F(Attachment, TurningKeepsTheTypeAttribute)
{
    const AcDbObjectId ref = insert(symbolBlock(u"S_T", {{u"VL", u"", {10, 0, 0}}, {u"TYP", u"", {0, 10, 0}}}),
                                    {100, 100, 0});
    double delta = 0.0;
    ASSERT_TRUE(RotateBlockKeepingType(ref, M_PI / 2, {100, 100, 0}, &delta));
    EXPECT_NEAR(delta, M_PI / 2, 1e-12);
    ExpectNear(pointOf(ref, 1).Position, {100, 110, 0}, "VL turns");
    ConnTypes::tAttrData typ;
    ASSERT_TRUE(pc.FindConnectionPointByTag(ref, u"TYP", typ));
    ExpectNear(typ.Position, {100, 110, 0}, "TYP keeps its place");
    // A reference that cannot be opened is reported as FALSE.
    EXPECT_FALSE(RotateBlockKeepingType(AcDbObjectId::kNull, 1.0, {0, 0, 0}, nullptr));
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// A symbol with points 10 units apart, fitted into a pipe piece of the
// given length: shrunk by (length ÷ 10) × 0.65 when the piece is shorter
// than 12.5.
TEST_F(Attachment, OversizedSymbolsShrinkBeforeThePipeIsCut)
{
    // At scale 1 the points are 10 apart. A piece of 8 gives 8 ÷ 10 × 0.65 = 0.52, whereas 12.5 is
    // the limit itself and leaves the scale alone.
    const AcDbObjectId block = symbolBlock(u"S_V", {{u"P1", u"XW", {-5, 0, 0}}, {u"P2", u"XW", {5, 0, 0}}});
    const struct {
        double piece;
        double scale;
    } cases[] = {{8, 0.52}, {12.5, 1.0}};
    double y = 0;
    for (const auto& c : cases) {
        // Each case gets its own height, so the pipe and symbol of the first stay clear of the
        // second.
        y += 100;
        const AcDbObjectId pipe = polyline({{0, y}, {100, y}, {100 + c.piece, y}, {200, y}});
        const AcDbObjectId symbol = insert(block, {100 + c.piece / 2, y, 0});
        AcDbObjectId piece;
        // The symbol sits in the middle of the short inner segment. The original pipe keeps the
        // part up to the symbol, and the part behind it comes back as a new entity in piece.
        ASSERT_TRUE(pc.ConnectPipeToSymbol(symbol, pipe, &piece)) << c.piece;
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, symbol, AcDb::kForRead), Acad::eOk);
        EXPECT_NEAR(ref->scaleFactors().sx, c.scale, 1e-12) << c.piece;
        ref->close();
        // The cut has to use the points after shrinking. For the piece of 8 the half distance is 5
        // × 0.52 = 2.6 around x = 104, so the pipe ends at 101.4 and the new piece starts at
        // 106.6.
        const double half = 5 * c.scale;
        // Both lists are read after the cut: "before" and "after" mean the sides of the symbol,
        // not points in time.
        const auto before = vertices(pipe);
        const auto after = vertices(piece);
        // Calling back() or front() on an empty vector is undefined, so the test stops here if a
        // polyline did not open or has no vertices.
        ASSERT_FALSE(before.empty());
        ASSERT_FALSE(after.empty());
        ExpectNear(before.back(), {100 + c.piece / 2 - half, y, 0}, "the pipe ends at the first point");
        ExpectNear(after.front(), {100 + c.piece / 2 + half, y, 0}, "the new piece starts at the second");
        ExpectNear(after.back(), {200, y, 0}, "and runs on");
    }
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// The line counterpart of the polyline cut, with the symbol at x = 103 and its points at 98 and
// 108. It covers a full split, a pipe that ends inside the symbol, and input that is refused.
TEST_F(Attachment, FittingIntoLines)
{
    const AcDbObjectId block = symbolBlock(u"S_V", {{u"P1", u"XW", {-5, 0, 0}}, {u"P2", u"XW", {5, 0, 0}}});
    const AcDbObjectId pipe = InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(200, 0, 0)));
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, pipe, AcDb::kForWrite), Acad::eOk);
    // The colour is set before the cut, so finding it on the second piece shows that the new line
    // takes over the pipe's properties.
    l->setColorIndex(3);
    l->close();
    const AcDbObjectId symbol = insert(block, {103, 0, 0});
    AcDbObjectId piece;
    ASSERT_TRUE(pc.ConnectPipeToSymbol(symbol, pipe, &piece));
    ASSERT_EQ(acdbOpenObject(l, pipe, AcDb::kForRead), Acad::eOk);
    ExpectNear(l->endPoint(), {98, 0, 0}, "shortened to the first point");
    l->close();
    ASSERT_EQ(acdbOpenObject(l, piece, AcDb::kForRead), Acad::eOk);
    ExpectNear(l->startPoint(), {108, 0, 0}, "the second piece");
    ExpectNear(l->endPoint(), {200, 0, 0}, "runs to the old end");
    EXPECT_EQ(l->colorIndex(), 3) << "with the pipe's properties";
    l->close();

    // The far end lies between the symbol's points: shortened, no second line.
    const AcDbObjectId shortPipe = InsertEntity(new AcDbLine(AcGePoint3d(0, 50, 0), AcGePoint3d(104, 50, 0)));
    const AcDbObjectId other = insert(block, {103, 50, 0});
    const int before = entityCount(db->modelSpaceId());
    AcDbObjectId none;
    ASSERT_TRUE(pc.ConnectPipeToSymbol(other, shortPipe, &none));
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(entityCount(db->modelSpaceId()), before);
    ASSERT_EQ(acdbOpenObject(l, shortPipe, AcDb::kForRead), Acad::eOk);
    ExpectNear(l->endPoint(), {98, 50, 0}, "ends at the first point");
    l->close();

    const AcDbObjectId lone = insert(symbolBlock(u"S_1", {{u"VL", u"", {0, 0, 0}}}), {0, 0, 0});
    // Fitting needs two points to cut between, so a symbol with one is refused, as is a null pipe.
    EXPECT_FALSE(pc.ConnectPipeToSymbol(lone, pipe, &none)) << "one point";
    EXPECT_FALSE(pc.ConnectPipeToSymbol(symbol, AcDbObjectId::kNull, &none));
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// The pipe begins exactly at the symbol's first point, x = 98, so the part in front of the symbol
// would have length 0. The original entity then keeps the far part, and no new piece is made.
TEST_F(Attachment, NoPieceRunsThroughASymbolAtThePipesEnd)
{
    const AcDbObjectId block = symbolBlock(u"S_V", {{u"P1", u"XW", {-5, 0, 0}}, {u"P2", u"XW", {5, 0, 0}}});
    const AcDbObjectId pipe = polyline({{98, 0}, {150, 0}, {200, 0}});
    const AcDbObjectId symbol = insert(block, {103, 0, 0});
    AcDbObjectId piece;
    ASSERT_TRUE(pc.ConnectPipeToSymbol(symbol, pipe, &piece));
    const auto v = vertices(pipe);
    // The vertex count stays at 3: the first vertex moves from 98 to 108 and the others remain.
    ASSERT_EQ(v.size(), 3u);
    ExpectNear(v.front(), {108, 0, 0}, "the pipe starts at the symbol's far point");
    ExpectNear(v.back(), {200, 0, 0}, "and keeps its end");
    EXPECT_TRUE(piece.isNull()) << "nothing else is left";
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// Checks the helpers beneath the attachment one by one, mainly at their borders and with
// degenerate input.
TEST_F(Attachment, BuildingBlocks)
{
    const AcDbExtents box(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 10));
    const struct {
        AcGePoint3d p;
        BOOL inside;
    } cases[] = {{{5, 5, 5}, TRUE}, {{0, 5, 5}, FALSE}, {{5, 10, 5}, FALSE}, {{5, 5, 0}, TRUE}, {{5, 5, 10}, FALSE}};
    // Points on the faces are treated differently: x = 0, y = 10 and z = 10 count as outside,
    // while z = 0 counts as inside.
    for (const auto& c : cases) EXPECT_EQ(IsInsideExtents(box, c.p), c.inside) << c.p.x << c.p.y << c.p.z;

    // The doubled first vertex makes a segment of length 0, which has no direction to orient a
    // fitting by.
    const AcDbObjectId pl = polyline({{0, 0}, {0, 0}, {100, 0}, {100, 100}});
    AcGeLineSeg3d seg;
    // The point (90, 60) is 60 away from the level segment but only 10 from the upright one, which
    // starts at (100, 0).
    ASSERT_TRUE(FindSegmentNearPoint(pl, {90, 60, 0}, seg));
    ExpectNear(seg.startPoint(), {100, 0, 0}, "the nearer segment");
    // From (-5, 1) the empty segment and the level one are equally near, both at (0, 0), so only
    // skipping the empty one settles the choice.
    ASSERT_TRUE(FindSegmentNearPoint(pl, {-5, 1, 0}, seg));
    ExpectNear(seg.startPoint(), {0, 0, 0}, "the segment of length 0 is skipped");
    ExpectNear(seg.endPoint(), {100, 0, 0}, "");
    // A single vertex forms no segment, so there is nothing to find.
    EXPECT_FALSE(FindSegmentNearPoint(polyline({{5, 5}}), {0, 0, 0}, seg));

    AcGePoint3d foot;
    // The whole upright segment lies at x = 100, so every height on it would do. The end of the
    // level segment comes first in vertex order and wins, even though the given point has y = 50.
    ASSERT_TRUE(FindPipeFootAtX(pl, {100, 50, 0}, foot));
    ExpectNear(foot, {100, 0, 0}, "the first meeting in vertex order");
    EXPECT_FALSE(FindPipeFootAtX(pl, {150, 0, 0}, foot));

    const AcDbObjectId layer = tvkLayerUtil::getLayerId("H_RL", 1);
    const AcDbObjectId onLayer = InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, onLayer, AcDb::kForWrite), Acad::eOk);
    e->setLayer(layer);
    // Closed before the layer is asked for, because an object open for write cannot be opened for
    // read at the same time.
    e->close();
    AcDbObjectId out;
    GetEntityLayer(out, onLayer, nullptr);
    EXPECT_EQ(out, layer);
    GetEntityLayer(out, AcDbObjectId::kNull, &layer);
    EXPECT_EQ(out, layer) << "the fallback";
    // With neither an entity nor a fallback the result is reset to null, although it still held
    // the layer from the call before.
    GetEntityLayer(out, AcDbObjectId::kNull, nullptr);
    EXPECT_TRUE(out.isNull());

    // Starts non-null to show that the call clears the id even when, as with these arguments, it
    // inserts nothing.
    AcDbObjectId marker(reinterpret_cast<AcDbStub*>(0x10));
    const int count = entityCount(db->modelSpaceId());
    InsertPointMarker(marker, {1, 1, 0}, 1, nullptr);
    EXPECT_TRUE(marker.isNull());
    EXPECT_EQ(entityCount(db->modelSpaceId()), count);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

TEST_F(Attachment, MissingFittingsLeaveWhatWasDrawn)
{
    // A support folder without the fittings' drawings.
    QTemporaryDir empty;
    TvkAppDbx::SetSupportFolder(CString(empty.path()));
    // The support folder is a global setting, so a destructor restores it even when a failed
    // ASSERT leaves the test early. Being declared after the temporary folder, it runs before that
    // folder is removed.
    struct RestoreSupportFolder {
        ~RestoreSupportFolder() { TvkAppDbx::SetSupportFolder(CString()); }
    } restore;
    // A new drawing is needed because SetUp already loaded the fittings into the old one. After
    // the swap db holds the new drawing, and fresh keeps the old one alive until the end.
    auto fresh = std::make_unique<AcDbDatabase>(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(fresh.get());
    db.swap(fresh);
    // The drawing type is stored in the drawing and the connector was last attached during SetUp,
    // so both steps are repeated for the new one.
    setDrawingType(1);
    pc.AttachSymbolsToPipes();
    const AcDbObjectId outlet = insert(symbolBlock(u"S_A", {{u"KWA", u"", {0, 0, 0}}, {u"KW", u"", {5, 0, 0}}}),
                                       {300, 200, 0});
    const AcDbObjectId pipe = polyline({{0, 0}, {1000, 0}});
    CArrayEx<ConnTypes::tAttrData> points;
    // The points come in the order of their definitions: points[0] is KWA, which needs a socket,
    // and points[1] is KW, which does not.
    ASSERT_EQ(pc.GetConnectionPoints(outlet, 8, FALSE, points), 2);
    AcDbObjectId element;
    pc.ConnectSymbol(element, points[0], pipe, nullptr, nullptr);
    EXPECT_TRUE(element.isNull()) << "no socket drawing: no junction, no candidate";
    EXPECT_TRUE(pc.Junctions.empty());
    // Cleared because the global may still name a tee from an earlier call, and only then does a
    // null afterwards prove that none was inserted.
    g_LastTee = AcDbObjectId::kNull;
    pc.ConnectSymbol(element, points[1], pipe, nullptr, nullptr);
    EXPECT_FALSE(element.isNull()) << "the connecting element stays without its tee";
    EXPECT_TRUE(g_LastTee.isNull());
    // The old drawing becomes the working one before the swap back, so the temporary drawing is no
    // longer in use when fresh deletes it.
    acdbHostApplicationServices()->setWorkingDatabase(fresh.get());
    db.swap(fresh);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// A drawing that has not declared its type is a scheme drawing.
using UndeclaredDrawing = CadtoolsFixture;

// Runs on the base fixture, whose SetUp sets no drawing type. Besides the value read back, it
// checks that ConnectSymbol acts on it by connecting and placing the plain tee.
TEST_F(UndeclaredDrawing, TypeReadsAsTheSchemeDrawing)
{
    EXPECT_EQ(GetDrawingType(), 1);
    fittings();
    const AcDbObjectId outlet = insert(libraryBlock(u"S_461"), {300, 200, 0});
    CArrayEx<ConnTypes::tAttrData> kw;
    ASSERT_EQ(pc.GetConnectionPoints(outlet, 8, FALSE, kw), 1);
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(0, 0));
    pl->addVertexAt(1, AcGePoint2d(1000, 0));
    const AcDbObjectId pipe = InsertEntity(pl);
    AcDbObjectId element;
    pc.ConnectSymbol(element, kw[0], pipe, nullptr, nullptr);
    EXPECT_FALSE(element.isNull());
    EXPECT_EQ(getBlockname(g_LastTee), "FIT_TF");
}

} // namespace
