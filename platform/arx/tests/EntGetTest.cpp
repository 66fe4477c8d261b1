// Entities as lists: the description of acdbEntGet and changes by acdbEntMod.
#include "ArxTestSupport.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbEntGet.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPolyline.h"

#include <string>

namespace {

// Gives the first group with this code, or null if there is none. Where a code repeats, later
// groups can't be reached through it.
const resbuf* find(const resbuf* rb, int code)
{
    for (; rb; rb = rb->rbnext)
        if (rb->restype == code) return rb;
    return nullptr;
}

} // namespace

TEST_F(ArxDbTest, EntGetDescribesTheEntity)
{
    const AcDbObjectId id = append(new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)));
    ads_name en;
    ASSERT_EQ(acdbGetAdsName(en, id), Acad::eOk);
    resbuf* rb = acdbEntGet(en);
    ASSERT_NE(rb, nullptr);
    // The list opens with the entity's own name under -1, and acdbEntMod finds its entity by that.
    EXPECT_EQ(rb->restype, -1);
    EXPECT_EQ(acdbNameToId(rb->resval.rlname), id);
    EXPECT_EQ(std::u16string(find(rb, 0)->resval.rstring), u"LINE");
    EXPECT_EQ(std::u16string(find(rb, 8)->resval.rstring), u"0");
    ACHAR handle[17];
    id.handle().getIntoAsciiBuffer(handle);
    EXPECT_EQ(std::u16string(find(rb, 5)->resval.rstring), handle);
    EXPECT_EQ(acdbNameToId(find(rb, 330)->resval.rlname), db->modelSpaceId());
    const resbuf* start = find(rb, 10);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->resval.rpoint[0], 1.0);
    EXPECT_EQ(start->resval.rpoint[2], 3.0);
    EXPECT_EQ(find(rb, 11)->resval.rpoint[1], 5.0);
    acutRelRb(rb);
    ads_name none = {0, 0};
    EXPECT_EQ(acdbEntGet(none), nullptr);
}

TEST_F(ArxDbTest, EntModChangesWhatTheListSays)
{
    registerApp(u"TORVEK");
    const AcDbObjectId id = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    ads_name en;
    acdbGetAdsName(en, id);
    resbuf* rb = acdbEntGet(en);
    // Moves only the y of the end point, so x must still be 1 afterwards.
    for (resbuf* p = rb; p; p = p->rbnext)
        if (p->restype == 11) p->resval.rpoint[1] = 7.5;
    resbuf* tail = rb;
    while (tail->rbnext) tail = tail->rbnext;
    // The additions are linked to the end of the list, so the single acutRelRb below frees them
    // too. The extended data under -3 comes after the ordinary groups.
    tail->rbnext = acutBuildList(62, 3, -3, 1001, u"TORVEK", 1000, u"neu", 0);
    EXPECT_EQ(acdbEntMod(rb), RTNORM);
    acutRelRb(rb);
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->endPoint(), AcGePoint3d(1, 7.5, 0));
    EXPECT_EQ(line->colorIndex(), 3);
    resbuf* xd = line->xData(u"TORVEK");
    ASSERT_NE(xd, nullptr);
    // The first node holds the application's name, the second the string.
    EXPECT_EQ(std::u16string(xd->rbnext->resval.rstring), u"neu");
    acutRelRb(xd);
    line->close();

    // A list that changes the type or names an unregistered application
    // changes nothing.
    rb = acdbEntGet(en);
    // Relies on the entity type being the second group, right behind the name.
    acutRbSetString(rb->rbnext, u"CIRCLE");
    EXPECT_EQ(acdbEntMod(rb), RTERROR);
    acutRelRb(rb);
    // Colour 5 would be fine by itself and stands ahead of the unknown application. That the
    // colour is still 3 afterwards shows the list isn't applied in part.
    rb = acutBuildList(-1, en, 62, 5, -3, 1001, u"UNBEKANNT", 1000, u"x", 0);
    EXPECT_EQ(acdbEntMod(rb), RTERROR);
    acutRelRb(rb);
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->colorIndex(), 3) << "a refused list changes nothing";
    line->close();
}

TEST_F(ArxDbTest, EntModReplacesPolylineVertices)
{
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(0, 0));
    pl->addVertexAt(1, AcGePoint2d(10, 0), 1.0);
    pl->addVertexAt(2, AcGePoint2d(10, 10));
    const AcDbObjectId id = append(pl);
    ads_name en;
    acdbGetAdsName(en, id);
    resbuf* rb = acdbEntGet(en);
    EXPECT_EQ(find(rb, 90)->resval.rlong, 3);
    // The list goes back unchanged. The vertices must be replaced and not added, so three stay
    // three instead of becoming six, and the bulge must remain at index 1.
    EXPECT_EQ(acdbEntMod(rb), RTNORM);
    acutRelRb(rb);
    AcDbPolyline* back = nullptr;
    ASSERT_EQ(acdbOpenObject(back, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(back->numVerts(), 3u);
    double bulge = 0;
    back->getBulgeAt(1, bulge);
    EXPECT_EQ(bulge, 1.0);
    back->close();
}
