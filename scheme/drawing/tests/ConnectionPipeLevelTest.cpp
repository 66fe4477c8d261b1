// The heights of a storey's horizontal pipes at a riser and the offsets of
// the runs: tables of pure cases on a three-storey scheme.
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/tests/ConnectionTestDrawing.h"
#include "platform/mfc/Exceptions.h"

#include <gtest/gtest.h>

namespace {

class PipeLevels : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.filer.NetType = SG::eNetHeating;
        // Base, floor, top of three storeys, drawn with u = 2.
        const double levels[3][3] = {{1000, 1300, 5800}, {6200, 6500, 11000}, {11400, 11700, 16200}};
        for (const auto& l : levels) {
            SG::tStorey s;
            s.Strangs.SetSize(2);
            for (int r = 0; r < 2; ++r) s.Strangs[r].PipesPos.Set(0);
            s.RunTime.BaseLevel = l[0];
            s.RunTime.FloorLevel = l[1];
            s.RunTime.TopLevel = l[2];
            doc.zeq.Storeys.push_back(s);
        }
        doc.zeq.Strangs.resize(2);
        drawing.State().DrawingUnit = 2.0;
    }

    void SetPipes(int storey, int riser, int value, int direction)
    {
        SG::tPipesPos& p = doc.zeq.Storeys[static_cast<size_t>(storey)].Strangs[riser].PipesPos;
        p.Value = value;
        p.Direction = direction;
    }

    static SG::tPipesPos Pos(int value, int direction)
    {
        SG::tPipesPos p;
        p.Value = value;
        p.Direction = direction;
        return p;
    }

    MemoryDocument doc;
    ConnectionTestDrawing drawing{&doc.filer};
};

} // namespace

TEST_F(PipeLevels, ByPipePositionAndStorey)
{
    const double u = 2.0, h = 25.0 * u;
    struct Case {
        int storey, value, direction, medium;
        double expected;
    };
    const Case cases[] = {
        {0, 1, 0, 1, 6500 - h},           // in the next storey's floor build-up
        {2, 1, 0, 1, 16200 + 350 * u - h}, // the topmost storey: above its top level
        {0, 1, 1, 1, 5800 - h},           // under the upper slab
        {2, 1, 1, 1, 16200 - h},
        {1, 0, 1, 1, 5800 - h},           // under the lower slab: the previous storey's top
        {0, 0, 1, 1, 1000 - h},           // storey 0: its own base
        {1, 0, 0, 1, 6500 - h},           // in the own floor build-up
        {1, 1, 0, 128, 6500 - h},         // waste water always lies in the floor build-up
        {1, 0, 1, 128, 6500 - h},
        {1, 5, 0, 1, 0.0},                // any other value
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(drawing.GetPipeLevel(c.storey, 0, Pos(c.value, c.direction), c.medium), c.expected)
            << c.storey << " " << c.value << "/" << c.direction << " medium " << c.medium;
}

TEST_F(PipeLevels, TwoStoreysMeetingInOneSlabZoneStand200Apart)
{
    const double u = 2.0;
    SetPipes(1, 1, 0, 1);   // riser 1 in storey 1 under its lower slab
    const double upper = drawing.GetPipeLevel(0, 1, Pos(1, 1), 1);
    const double lower = drawing.GetPipeLevel(1, 1, Pos(0, 1), 1);
    EXPECT_DOUBLE_EQ(lower - upper, 200.0 * u);
    EXPECT_DOUBLE_EQ(drawing.GetPipeLevel(0, 0, Pos(1, 1), 1), lower);   // the other riser is not lowered

    SetPipes(0, 0, 1, 0);   // riser 0 in storey 0 in the next floor build-up
    EXPECT_DOUBLE_EQ(drawing.GetPipeLevel(1, 0, Pos(0, 0), 1), 6500 - 25 * u + 200 * u);
    EXPECT_DOUBLE_EQ(drawing.GetPipeLevelAt(SG::tStrangPos(1, 0), Pos(0, 0), 1), 6500 - 25 * u + 200 * u);
}

TEST_F(PipeLevels, RunOffsetsFollowTheMediumOrder)
{
    const double u = 2.0;
    CArrayEx<ConnTypes::EPipeType>& order = drawing.State().MediumOrder;
    order.Add(16);
    order.Add(32);
    order.Add(8);
    doc.filer.Settings.TW.DrawDistTW = 50;
    doc.filer.Settings.HZ.DrawDistHZ = 100;
    EXPECT_DOUBLE_EQ(drawing.GetRunOffset(0, 16), 0.0);
    EXPECT_DOUBLE_EQ(drawing.GetRunOffset(0, 32), 50 * u);
    EXPECT_DOUBLE_EQ(drawing.GetRunOffset(0, 8), 100 * u);
    EXPECT_DOUBLE_EQ(drawing.GetRunOffset(0, 2), 100 * u);   // the heating return

    order.RemoveAll();
    order.Add(1);
    order.Add(2);
    EXPECT_DOUBLE_EQ(drawing.GetRunOffset(0, 1), 0.0);
    EXPECT_DOUBLE_EQ(drawing.GetRunOffset(0, 2), 100 * u);
    // A medium the order does not hold needs an entry the order lacks.
    EXPECT_THROW(drawing.GetRunOffset(0, 8192), CInvalidArgException);
}

TEST_F(PipeLevels, RunLineOffsetsDependOnWhichRunsTheRiserHas)
{
    const double u = 2.0;
    CArrayEx<ConnTypes::EPipeType>& order = drawing.State().MediumOrder;
    order.Add(16);
    order.Add(32);
    order.Add(8);
    doc.filer.Settings.TW.TraceDistTW = 120;
    doc.filer.Settings.HZ.HorTraceDist = 40;
    SG::tStrangGeometry& g = drawing.GetStrangGeometry(0);
    EXPECT_DOUBLE_EQ(drawing.GetRunLineOffset(0, 16), 0.0);
    EXPECT_DOUBLE_EQ(drawing.GetRunLineOffset(0, 32), 0.0);   // no hot-water run
    EXPECT_DOUBLE_EQ(drawing.GetRunLineOffset(0, 8), 0.0);    // neither run
    g.GetPipe(16).Medium = 16;
    EXPECT_DOUBLE_EQ(drawing.GetRunLineOffset(0, 32), 120 * u);
    EXPECT_DOUBLE_EQ(drawing.GetRunLineOffset(0, 8), 120 * u);   // one of the two
    g.GetPipe(32).Medium = 32;
    EXPECT_DOUBLE_EQ(drawing.GetRunLineOffset(0, 8), 240 * u);
    EXPECT_DOUBLE_EQ(drawing.GetRunLineOffset(0, 2), 40 * u);
}
