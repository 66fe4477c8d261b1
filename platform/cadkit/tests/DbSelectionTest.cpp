// The selection service: all model-space entities by filter, and block
// references strictly inside a box.
#include "platform/cadkit/DbSelection.h"
#include "platform/cadkit/tests/DrawingFixture.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/RESBUFCLASS.h"

namespace {

class DbSelectionTest : public DrawingFixture {
protected:
    // The base SetUp makes the drawing, so it has to run before append opens model space. The
    // three references sit at x 5, 10 and 20 on y 5: against a box from 0 to 10 that is one
    // inside, one on the edge and one outside. With the line this makes four entities.
    void SetUp() override
    {
        DrawingFixture::SetUp();
        line = append(new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 2, 0)));
        for (const AcGePoint3d& p : {AcGePoint3d(5, 5, 0), AcGePoint3d(10, 5, 0), AcGePoint3d(20, 5, 0)})
            refs.append(append(new AcDbBlockReference(p, db->modelSpaceId())));
    }
    AcDbObjectId line;
    AcDbObjectIdArray refs;
};

TEST_F(DbSelectionTest, EverythingThatPassesTheFilter)
{
    AcDbObjectIdArray ids;
    EXPECT_EQ(DbSsGet(CString("_X"), nullptr, nullptr, nullptr, ids), RTNORM);
    EXPECT_EQ(ids.length(), 4);

    RESBUFCLASS inserts;
    inserts.Add(0, "INSERT");
    AcDbObjectIdArray only;
    EXPECT_EQ(DbSsGet(CString("X"), nullptr, nullptr, inserts, only), RTNORM);
    EXPECT_EQ(only.length(), 3);
    EXPECT_FALSE(only.contains(line));

    RESBUFCLASS circles;
    circles.Add(0, "CIRCLE");
    AcDbObjectIdArray none;
    // A filter that matches nothing is answered with RTERROR, not with RTNORM and an empty list.
    EXPECT_EQ(DbSsGet(CString("_X"), nullptr, nullptr, circles, none), RTERROR);
    EXPECT_EQ(none.length(), 0);
}

TEST_F(DbSelectionTest, CrossingKeepsBlockReferencesStrictlyInside)
{
    AcDbObjectIdArray ids;
    ids.append(line); // kept: the call appends
    // These are the lower right and upper left corners, so the call has to sort the coordinates
    // itself to get x 0 to 10 and y 0 to 10.
    const AcGePoint3d a(10, 0, 0), b(0, 10, 0);
    EXPECT_EQ(DbSsGet(CString("_C"), &a, &b, nullptr, ids), RTNORM);
    // The line from (1,1) to (2,2) also lies in the box, yet it is not added a second time.
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], line);
    EXPECT_EQ(ids[1], refs[0]) << "the one on the box's edge is outside";

    const AcGePoint3d c(30, 30, 0);
    AcDbObjectIdArray none;
    EXPECT_EQ(DbSsGet(CString("_C"), &a, nullptr, nullptr, none), RTERROR) << "needs both points";
    EXPECT_EQ(DbSsGet(CString("_C"), &c, &c, nullptr, none), RTERROR);
    EXPECT_EQ(DbSsGet(CString("_W"), &a, &b, nullptr, none), RTERROR) << "no other mode";
    EXPECT_EQ(none.length(), 0);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

} // namespace
