// Branch stubs beside a riser where the pipes of both sides meet it at one
// height.
#include "scheme/drawing/tests/TestDrawing.h"

#include "scheme/model/testsupport/MemoryDocument.h"

#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"
#include "platform/cadkit/tvkLayerUtil.h"

#include <utility>
#include <vector>

namespace {

// Runs the step that draws branch stubs beside risers on a hand-built storey and checks the moved
// pipe ends, the added pieces and the riser's list of levels. The fixture draws a riser as a
// vertical line and records the same line in the riser's geometry. Each test then adds horizontal
// lines on the same layer as the pipes of the left and right side. The step is handed none of
// these lines and has to find them by where they end, so the tests read them again by id
// afterwards.
class RiserStubs : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        doc.filer.New(1);
        doc.filer.InitStorey(0);
        doc.filer.GetStorey(0).RunTime.BaseLevel = 1500.0;
        doc.filer.GetStorey(0).RunTime.TopLevel = 4050.0;
        doc.filer.AddStrang(0);
        drawing = std::make_unique<TestDrawing>(&doc.filer);
        // Set before the riser is added, because both the riser's line and its pipe record take
        // this layer.
        layer = tvkLayerUtil::getLayerId(u"VL", 7);
        riser = addRiser(0, 3000, {1500.0, 2000.0, 4050.0});
    }

    // Riser r's supply run at x through the storey, used by the drawing.
    AcDbObjectId addRiser(int r, double x, std::vector<double> levels)
    {
        drawing->State().UsedStrangs.Add(r);
        const AcDbObjectId id = line(x, 1500, x, 4050);
        SG::tStrangPipe& pipe = drawing->GetStrangGeometry(r).Pipes[0];
        pipe.Medium = 1;
        pipe.Layer = layer;
        // The segment carries the id of the drawn line, which ties the recorded geometry to the
        // entity in model space.
        pipe.Segments.Add(tLineSeg(AcGePoint3d(x, 1500, 0), AcGePoint3d(x, 4050, 0), id));
        // The levels run bottom up: lower end, branch height, upper end. The middle value has to
        // match the height at which a test draws the side pipes, 2000 for riser 0.
        pipe.Levels = std::move(levels);
        return id;
    }

    AcDbObjectId line(double x0, double y0, double x1, double y1)
    {
        auto* l = new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
        l->setLayer(layer);
        return InsertEntity(l);
    }
    static tLineSeg read(const AcDbObjectId& id)
    {
        tLineSeg s;
        // An EXPECT is used because a function that returns a value cannot hold an ASSERT; after a
        // failed read the test goes on with whatever the segment holds.
        EXPECT_TRUE(s.Read(id));
        return s;
    }

    MemoryDocument doc;
    std::unique_ptr<TestDrawing> drawing;
    AcDbObjectId layer, riser;
};

TEST_F(RiserStubs, BothSidesGoOverAStubUpwardsInModeZero)
{
    const AcDbObjectId left = line(2000, 2000, 3000, 2000);
    const AcDbObjectId right = line(3000, 2000, 4000, 2000);
    const size_t before = ModelSpaceIds().size();
    drawing->DrawRiserBranchStubs();
    EXPECT_EQ(ModelSpaceIds().size(), before + 2) << "a vertical and a horizontal piece";
    // Both pipes met the riser at 3000. Their ends now lie 70 to its right, at the foot of the
    // stub, whose horizontal piece leads back to the riser 70 higher, at 2070.
    EXPECT_DOUBLE_EQ(read(left).end.x, 3070.0);
    EXPECT_DOUBLE_EQ(read(right).start.x, 3070.0);
    const std::vector<double>& levels = drawing->GetStrangGeometry(0).Pipes[0].Levels;
    EXPECT_EQ(levels, (std::vector<double>{1500.0, 2070.0, 4050.0})) << "the branch meets the riser 70 higher";
    EXPECT_EQ(drawing->State().EntityStorey.Size(), 1u) << "the horizontal piece gets its storey";
}

TEST_F(RiserStubs, ModeOneLeadsOnlyTheRightSideOverTheStubAndModeTwoDrawsNone)
{
    doc.filer.Settings.StrangConnMode = 1;
    const AcDbObjectId left = line(2000, 2000, 3000, 2000);
    const AcDbObjectId right = line(3000, 2000, 4000, 2000);
    drawing->DrawRiserBranchStubs();
    // In this mode the left pipe still ends on the riser itself, and only the right one is moved
    // to 3070.
    EXPECT_DOUBLE_EQ(read(left).end.x, 3000.0);
    EXPECT_DOUBLE_EQ(read(right).start.x, 3070.0);

    doc.filer.Settings.StrangConnMode = 2;
    // Counted afresh, because the call in mode one has already added its pieces.
    const size_t before = ModelSpaceIds().size();
    drawing->DrawRiserBranchStubs();
    EXPECT_EQ(ModelSpaceIds().size(), before);
}

TEST_F(RiserStubs, SidesMeetingTheRiserAtDifferentHeightsGetNoStub)
{
    const AcDbObjectId left = line(2000, 2000, 3000, 2000);
    // It meets the riser 300 above the left pipe, so the two sides do not share a height.
    line(3000, 2300, 4000, 2300);
    const size_t before = ModelSpaceIds().size();
    drawing->DrawRiserBranchStubs();
    EXPECT_EQ(ModelSpaceIds().size(), before);
    EXPECT_DOUBLE_EQ(read(left).end.x, 3000.0);
}

TEST_F(RiserStubs, EveryRiserFindsItsSidesAmongLinesThatEndBesideNone)
{
    doc.filer.AddStrang(1);
    // The second riser has its branch at 2500 and not at 2000, so a side given to the wrong riser
    // would show in the ends and levels checked below.
    addRiser(1, 6000, {1500.0, 2500.0, 4050.0});
    // Level lines that end beside no riser, before and between the sides.
    const AcDbObjectId apart = line(4500, 1800, 4800, 1800);
    // This line lies at the branch height of riser 0 but starts 200 beside it, so height alone
    // must not make it a side.
    const AcDbObjectId near = line(3200, 2000, 3500, 2000);
    const AcDbObjectId left0 = line(2000, 2000, 3000, 2000);
    const AcDbObjectId right0 = line(3000, 2000, 4000, 2000);
    const AcDbObjectId left1 = line(5000, 2500, 6000, 2500);
    const AcDbObjectId right1 = line(6000, 2500, 7000, 2500);
    const size_t before = ModelSpaceIds().size();
    drawing->DrawRiserBranchStubs();
    EXPECT_EQ(ModelSpaceIds().size(), before + 4) << "two pieces beside each riser";
    EXPECT_DOUBLE_EQ(read(left0).end.x, 3070.0);
    EXPECT_DOUBLE_EQ(read(right0).start.x, 3070.0);
    EXPECT_DOUBLE_EQ(read(left1).end.x, 6070.0);
    EXPECT_DOUBLE_EQ(read(right1).start.x, 6070.0);
    EXPECT_DOUBLE_EQ(read(apart).start.x, 4500.0);
    EXPECT_DOUBLE_EQ(read(apart).end.x, 4800.0);
    EXPECT_DOUBLE_EQ(read(near).start.x, 3200.0) << "a line that does not reach the riser stays";
    // The second riser's level moves by the same 70 as the first one's, from 2500 to 2570.
    EXPECT_EQ(drawing->GetStrangGeometry(1).Pipes[0].Levels, (std::vector<double>{1500.0, 2570.0, 4050.0}));
}

} // namespace
