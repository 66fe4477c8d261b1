// Joining symbols and manifolds with connecting polylines.
#include "scheme/cadtools/ConnectingPolylines.h"
#include "scheme/cadtools/tests/CadtoolsFixture.h"

#include "platform/arx/AcDbPolyline.h"
#include "platform/cadkit/ObjectFilters.h"
#include "platform/cadkit/RESBUFCLASS.h"

namespace {

// Draws connecting polylines between symbols and manifolds in a test drawing and checks what is
// left there. The tests join two block references with pc.ConnectAlongPipes, or two connection
// points directly with pc.DrawConnection; both hand back the polyline's id in out, null when
// nothing was drawn. Used outlets are remembered in pc.UsedPoints by attribute id, so usedManifold
// can fill a manifold without drawing pipes.
class Manifolds : public CadtoolsFixture {
protected:
    void SetUp() override
    {
        CadtoolsFixture::SetUp();
        fittings();
    }

    static int countOf(const char* type)
    {
        // Group code 0 filters by entity type; the ids are dropped and just the count is returned.
        RESBUFCLASS filter;
        filter.Add(0, type);
        AcDbObjectIdArray ids;
        return CollectObjectsByFilter(ids, filter);
    }

    static AcGePoint3d firstVertex(AcDbObjectId id)
    {
        AcGePoint3d p;
        AcDbPolyline* pl = nullptr;
        // If the open fails, the origin is returned, which cannot pass for the expected vertex at
        // x 40.
        if (acdbOpenObject(pl, id, AcDb::kForRead) != Acad::eOk) return p;
        pl->getPointAt(0, p);
        pl->close();
        return p;
    }

    // A manifold with `outlets` supply outlets 20 apart, all used.
    AcDbObjectId usedManifold(const char16_t* name, int outlets)
    {
        std::vector<PointDef> points;
        for (int i = 0; i < outlets; ++i) points.push_back({u"VL", u"", {20.0 * i, 0, 0}});
        const AcDbObjectId ref = insert(symbolBlock(name, points), {0, 0, 0});
        CArrayEx<ConnTypes::tAttrData> list;
        pc.GetConnectionPoints(ref, 1, FALSE, list);
        // With each outlet marked, a later join finds no free one and has to deal with a full
        // manifold.
        for (INT_PTR i = 0; i < list.GetSize(); ++i) pc.MarkConnected(list[i], TRUE);
        return ref;
    }
};

TEST_F(Manifolds, AFullManifoldGrowsToItsNextVariant)
{
    const AcDbObjectId manifold = usedManifold(u"VV_R08", 2);
    // The outlets at 0 and 20 repeat those of VV_R08, both taken, so the one at 40 is the only
    // place the new pipe can start.
    symbolBlock(u"VV_R09", {{u"VL", u"", {0, 0, 0}}, {u"VL", u"", {20, 0, 0}}, {u"VL", u"", {40, 0, 0}}});
    const AcDbObjectId consumer = symbol(u"S_C", {{u"VL", u"", {0, 0, 0}}}, {500, -300, 0});
    AcDbObjectId out;
    pc.ConnectAlongPipes(out, manifold, consumer, 1, -100, nullptr);
    ASSERT_FALSE(out.isNull());
    EXPECT_TRUE(manifold.isErased()) << "the caller's id names the erased block";
    EXPECT_EQ(firstVertex(out), AcGePoint3d(40, 0, 0)) << "the new outlet";

    // The swap leaves a new reference with its own id, so it is looked up by block name, group
    // code 2.
    AcDbObjectIdArray refs;
    RESBUFCLASS filter;
    filter.Add(2, "VV_R09");
    ASSERT_EQ(CollectObjectsByFilter(refs, filter), 1);
    CArrayEx<ConnTypes::tAttrData> outlets;
    ASSERT_EQ(pc.GetConnectionPoints(refs[0], 1, FALSE, outlets), 3);
    // The new reference has attributes of its own, so the marks of the two old outlets must be
    // carried over to them; the third is marked by the join itself.
    for (INT_PTR i = 0; i < 3; ++i) EXPECT_TRUE(pc.UsedPoints.Contains(outlets[i].AttributeId)) << i;
    CArrayEx<ConnTypes::tAttrData> free;
    EXPECT_EQ(pc.CollectFreeConnectionPoints(refs[0], 1, FALSE, free), 0);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

TEST_F(Manifolds, TheLargestManifoldStays)
{
    // The single outlet is taken and no larger variant follows, so the join gives up without
    // drawing or erasing.
    AcDbObjectId manifold = usedManifold(u"VV_R16", 1);
    const AcDbObjectId consumer = symbol(u"S_C", {{u"VL", u"", {0, 0, 0}}}, {500, -300, 0});
    AcDbObjectId out;
    pc.ConnectAlongPipes(out, manifold, consumer, 1, -100, nullptr);
    EXPECT_TRUE(out.isNull());
    EXPECT_FALSE(manifold.isErased());
    EXPECT_EQ(countOf("LWPOLYLINE"), 0);
    // Refused replacements must leave the caller's id alone: a step of 0 or -1, a name without an
    // underscore and a null id are all turned down.
    const AcDbObjectId before = manifold;
    EXPECT_FALSE(ReplaceManifoldBlock(manifold, 0));
    EXPECT_FALSE(ReplaceManifoldBlock(manifold, -1));
    AcDbObjectId noUnderscore = insert(symbolBlock(u"VVR08", {}), {0, 0, 0});
    EXPECT_FALSE(ReplaceManifoldBlock(noUnderscore, 1));
    AcDbObjectId nothing;
    EXPECT_FALSE(ReplaceManifoldBlock(nothing, 1));
    EXPECT_EQ(manifold, before);
}

TEST_F(Manifolds, ATwoPointSymbolIsBridged)
{
    // Both points carry the medium asked for by 8, so the pipe from the meter can end at one and
    // run on from the other.
    const AcDbObjectId bridge =
        symbol(u"S_63", {{u"KWA1", u"", {-50, 0, 0}}, {u"KWA2", u"", {50, 0, 0}}}, {0, 0, 0});
    const AcDbObjectId meter = symbol(u"S_M", {{u"KW", u"", {0, 0, 0}}}, {-300, -300, 0});
    AcDbObjectId out;
    pc.ConnectAlongPipes(out, meter, bridge, 8, -150, nullptr);
    ASSERT_FALSE(out.isNull());
    EXPECT_EQ(countOf("LWPOLYLINE"), 2) << "the join and the bridge between the sockets";
    EXPECT_EQ(pc.Junctions.size(), 2u) << "a socket at each point";
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

TEST_F(Manifolds, PointsWithoutAttributesAreNeverJoined)
{
    ConnTypes::tAttrData a;
    ConnTypes::tAttrData b;
    // Positions alone are not enough: neither end has an attribute id.
    a.Position = AcGePoint3d(0, 0, 0);
    b.Position = AcGePoint3d(100, -100, 0);
    // A made-up id that is not null, so the null afterwards shows that DrawConnection resets out
    // even when it draws nothing.
    AcDbObjectId out(reinterpret_cast<AcDbStub*>(0x10));
    pc.DrawConnection(out, a, b, -50, nullptr, 0, 0);
    EXPECT_TRUE(out.isNull());
    EXPECT_EQ(countOf("LWPOLYLINE"), 0);

    const AcDbObjectId one = symbol(u"S_1", {{u"VL", u"", {0, 0, 0}}}, {0, 0, 0});
    pc.ConnectAlongPipes(out, one, one, 1, 0, nullptr);
    EXPECT_TRUE(out.isNull()) << "one object with itself";
    const AcDbObjectId gas = symbol(u"S_G", {{u"G_1", u"", {0, 0, 0}}}, {100, 0, 0});
    pc.ConnectAlongPipes(out, one, gas, 1, 0, nullptr);
    EXPECT_TRUE(out.isNull()) << "no shared medium";
}

TEST_F(Manifolds, JogConnectionsInTheDrawing)
{
    const AcDbObjectId a = symbol(u"S_A1", {{u"VL", u"", {0, 0, 0}}}, {0, 0, 0});
    const AcDbObjectId b = symbol(u"S_B1", {{u"VL", u"", {0, 0, 0}}}, {600, -400, 0});
    CArrayEx<ConnTypes::tAttrData> pa;
    CArrayEx<ConnTypes::tAttrData> pb;
    pc.GetConnectionPoints(a, 1, FALSE, pa);
    pc.GetConnectionPoints(b, 1, FALSE, pb);
    AcDbObjectId out;
    pc.DrawConnection(out, pa[0], pb[0], -100, nullptr, 300, 100);
    ASSERT_FALSE(out.isNull());
    AcDbPolyline* pl = nullptr;
    // ASSERT ends the test on a failed open, before the null pointer would be used.
    ASSERT_EQ(acdbOpenObject(pl, out, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(pl->numVerts(), 10u);
    // Colour 256 is ByLayer, so the polyline shows the colour of its layer.
    EXPECT_EQ(pl->colorIndex(), 256);
    pl->close();
    EXPECT_EQ(pc.UsedPoints.Size(), 2u) << "both ends used";
}

} // namespace
