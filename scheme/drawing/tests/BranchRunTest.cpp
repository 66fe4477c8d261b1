// The connector of a branch pipe run between its start and its end: one
// straight pipe up to 40 units of offset, else three with the bend at two
// thirds of the height.
#include "scheme/drawing/tests/ChainDrawingFixture.h"

namespace {

class BranchRunConnector : public ChainDrawingTest {
protected:
    // Builds a start or end symbol whose connection position is set apart from its insert point,
    // so a test can give it a valid place and still leave the connection at the origin. The
    // connection is filed under medium 1, the medium of the chains from Pair and the key of the
    // later Find(1, FALSE) calls.
    SG::tSymbol& Point(int type, const AcGePoint3d& at, const AcGePoint3d& connection)
    {
        SG::tSymbol& s = Place(0, SG::eSideRight, type == SG::eSymPipeRunStart ? u"PipeRunStart" : u"PipeRunEnd", {}, at, type);
        ConnTypes::tAttrData d;
        d.Medium = 1;
        d.Position = connection;
        s.GetOrCreateAttrConns().AddOrUpdate(d);
        return s;
    }
    SG::tSymbolChain Pair(SG::tSymbol& start, SG::tSymbol& end)
    {
        SG::tSymbolChain chain(1);
        chain.SetName(u"Nebenstrang");
        AddSymbol(chain, start);
        AddSymbol(chain, end);
        return chain;
    }
};

} // namespace

TEST_F(BranchRunConnector, FortyUnitsAcrossStayStraightFortyOneBendAtTwoThirds)
{
    // The 40-unit limit counts drawing units, so the offsets are multiplied by u while the heights
    // are plain coordinates.
    const double u = drawing.State().DrawingUnit;
    const AcGePoint3d a(3500, 9000, 0);
    const AcGePoint3d straightEnd(3500 + 40 * u, 3500, 0);
    SG::tSymbol& start = Point(SG::eSymPipeRunStart, a, a);
    SG::tSymbol& end = Point(SG::eSymPipeRunEnd, straightEnd, straightEnd);
    SG::tSymbolChain straight = Pair(start, end);
    ASSERT_TRUE(drawing.DrawBranchRunConnector(straight));
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(HasLine(a, straightEnd));
    // One pipe serves both symbols, so both connections must record the same line id.
    EXPECT_EQ(start.GetOrCreateAttrConns().Find(1, FALSE)->Seg.id, end.GetOrCreateAttrConns().Find(1, FALSE)->Seg.id);

    const AcGePoint3d b(3500 + 41 * u, 3500, 0);
    SG::tSymbol& start2 = Point(SG::eSymPipeRunStart, a, a);
    SG::tSymbol& end2 = Point(SG::eSymPipeRunEnd, b, b);
    SG::tSymbolChain bent = Pair(start2, end2);
    ASSERT_TRUE(drawing.DrawBranchRunConnector(bent));
    // From 9000 down to 3500 this gives 9000 - 2/3 * 5500, about 5333.3.
    const double mid = a.y + 2.0 / 3.0 * (b.y - a.y);
    // The first connector's line is still in the drawing: one straight pipe plus three pieces make
    // four.
    EXPECT_EQ(Lines().size(), 4u);
    EXPECT_TRUE(HasLine(a, AcGePoint3d(a.x, mid, 0)));
    EXPECT_TRUE(HasLine(AcGePoint3d(a.x, mid, 0), AcGePoint3d(b.x, mid, 0)));
    EXPECT_TRUE(HasLine(AcGePoint3d(b.x, mid, 0), b));
    // Each end keeps the piece that reaches it.
    const tLineSeg& first = start2.GetOrCreateAttrConns().Find(1, FALSE)->Seg;
    const tLineSeg& last = end2.GetOrCreateAttrConns().Find(1, FALSE)->Seg;
    EXPECT_TRUE(Joins(first, a, AcGePoint3d(a.x, mid, 0)));
    EXPECT_TRUE(Joins(last, AcGePoint3d(b.x, mid, 0), b));
}

TEST_F(BranchRunConnector, WithoutBothEndsOrTheirPointsNothingIsDrawn)
{
    const AcGePoint3d a(3500, 9000, 0);
    SG::tSymbol& start = Point(SG::eSymPipeRunStart, a, a);
    // The insert point is valid; a connection still at the origin is what makes the connector
    // refuse the pair.
    SG::tSymbol& unplaced = Point(SG::eSymPipeRunEnd, AcGePoint3d(3600, 3500, 0), AcGePoint3d::kOrigin);
    SG::tSymbolChain noPoint = Pair(start, unplaced);
    EXPECT_FALSE(drawing.DrawBranchRunConnector(noPoint));
    // A chain with one end missing is refused too, and neither refusal may leave a line behind.
    SG::tSymbolChain onlyStart(1);
    AddSymbol(onlyStart, start);
    EXPECT_FALSE(drawing.DrawBranchRunConnector(onlyStart));
    EXPECT_TRUE(Lines().empty());
}
