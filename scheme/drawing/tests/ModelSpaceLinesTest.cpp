// The walk over the lines of model space that the riser passes read.
#include "scheme/drawing/ModelSpaceIds.h"
#include "scheme/drawing/ModelSpaceLines.h"

#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <vector>

namespace {

struct SeenLine {
    AcDbObjectId id;
    AcGePoint3d start, end;
    bool operator==(const SeenLine&) const = default;
};

std::vector<SeenLine> Walked()
{
    std::vector<SeenLine> out;
    ForEachModelSpaceLine([&](const AcDbObjectId& id, const AcDbLine& line) {
        out.push_back({id, line.startPoint(), line.endPoint()});
    });
    return out;
}

// What a walk over the ids, each opened as a line, reads.
std::vector<SeenLine> OpenedOneByOne()
{
    std::vector<SeenLine> out;
    for (const AcDbObjectId& id : ModelSpaceIds()) {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
        out.push_back({id, line->startPoint(), line->endPoint()});
        line->close();
    }
    return out;
}

AcDbObjectId Line(double x0, double y0, double x1, double y1)
{
    return InsertEntity(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)));
}

class ModelSpaceLines : public DrawingTest {};

TEST_F(ModelSpaceLines, HandsOutTheLinesATypedOpenOfEachEntityReadsInDrawingOrder)
{
    const AcDbObjectId first = Line(0, 0, 100, 0);
    InsertEntity(new AcDbPoint(AcGePoint3d(5, 5, 0)));
    InsertEntity(new AcDbCircle(AcGePoint3d(10, 10, 0), AcGeVector3d::kZAxis, 3.0));
    auto* poly = new AcDbPolyline;
    poly->addVertexAt(0, AcGePoint2d(0, 0));
    poly->addVertexAt(1, AcGePoint2d(50, 0));
    InsertEntity(poly);
    const AcDbObjectId erased = Line(7, 7, 8, 8);
    const AcDbObjectId second = Line(100, 0, 100, 300);
    const AcDbObjectId heldOpen = Line(1, 2, 3, 4);
    const AcDbObjectId third = Line(-5, 1, -50, 1);
    ASSERT_TRUE(EraseObject(erased));

    // A line open for write elsewhere does not open for read: both walks
    // leave it out.
    AcDbLine* writer = nullptr;
    ASSERT_EQ(acdbOpenObject(writer, heldOpen, AcDb::kForWrite), Acad::eOk);
    const std::vector<SeenLine> walked = Walked();
    EXPECT_EQ(walked, OpenedOneByOne());
    writer->close();

    const std::vector<SeenLine> expected = {
        {first, AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)},
        {second, AcGePoint3d(100, 0, 0), AcGePoint3d(100, 300, 0)},
        {third, AcGePoint3d(-5, 1, 0), AcGePoint3d(-50, 1, 0)},
    };
    EXPECT_EQ(walked, expected);
    // Every line and model space are closed again.
    EXPECT_EQ(acdbOpenObjectCount(), 0);
    // Once closed elsewhere the line is walked again, in its place.
    const std::vector<SeenLine> again = Walked();
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[2].id, heldOpen);
    EXPECT_EQ(again, OpenedOneByOne());
}

TEST_F(ModelSpaceLines, WithoutAWorkingDrawingNothingIsWalked)
{
    Line(0, 0, 1, 1);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_TRUE(Walked().empty());
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    EXPECT_EQ(Walked().size(), 1u);
}

} // namespace
