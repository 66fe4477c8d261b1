// Branch pipe runs in a whole gas scheme: the run from a pipe-run start in
// storey 3 down to its end in storey 1, and the heater behind the end fed
// through it rather than through the riser.
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/drawing/tests/RealisticSchemeFixture.h"

namespace {

class BranchRunScheme : public RealisticScheme {
protected:
    // Two risers, a heater right of each in every storey; the branch run on
    // the left of riser 1, with a cooker behind its end. `outer` puts a
    // second cooker between the riser and the start.
    void Lay(bool outer)
    {
        Scheme(SG::eNetGas, 4, 2);
        Put(0, 0, 0, 0, u"G_HAE");
        for (int s = 0; s < 4; ++s)
            for (int r = 0; r < 2; ++r) Put(s, r, 1, 0, u"X_UWH_V");
        const int key = outer ? 1 : 0;
        if (outer) Put(3, 1, 0, 0, u"X_KWH_V");
        Put(3, 1, 0, key, u"PipeRunStart");
        Put(1, 1, 0, 0, u"PipeRunEnd");
        Put(1, 1, 0, 1, u"X_KWH_V");
    }

    // Where the chain of a pipe-run start or end met it: its gas connection.
    static AcGePoint3d GasPoint(SG::tSymbol& s)
    {
        const SG::tAttrConn* c = s.GetOrCreateAttrConns().Find(static_cast<ConnTypes::EPipeType>(8192), FALSE);
        EXPECT_NE(c, nullptr);
        return c ? c->Position : AcGePoint3d::kOrigin;
    }
};

} // namespace

TEST_F(BranchRunScheme, AStartAboveItsEndIsJoinedByOneStraightPipeThatCarriesItsRecord)
{
    Lay(false);
    ASSERT_TRUE(DrawSaveAndReload("branchrun_gas_straight.dxf"));
    ExpectJoinedAndRecorded(u"TVK_GAS_BT", {});
    SG::tSymbol& start = At(3, 1, 0, 0);
    SG::tSymbol& end = At(1, 1, 0, 0);
    EXPECT_NEAR(start.RunTime.InsertPoint.X, end.RunTime.InsertPoint.X, 40.0);
    const std::vector<drawn::Piece> pipes = drawn::Pipes();
    const drawn::Piece* run = drawn::PipeBetween(pipes, GasPoint(start), GasPoint(end));
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(drawn::HasXDataOf(run->id, CString(u"TVK_GAS_BT")));
    // The cooker behind the end is joined; nothing of the end's storey
    // reaches the riser on that side.
    CArrayEx<ConnTypes::tAttrData> cooker;
    CPipeConnector::GetInstance()->GetConnectionPoints(Reloaded(At(1, 1, 0, 1)), 8192, TRUE, cooker);
    ASSERT_FALSE(cooker.IsEmpty());
    EXPECT_TRUE(std::any_of(pipes.begin(), pipes.end(), [&](const drawn::Piece& p) {
        return p.a.distanceTo(cooker[0].Position) <= 0.1 || p.b.distanceTo(cooker[0].Position) <= 0.1;
    }));
}

TEST_F(BranchRunScheme, AStartFartherOutThanItsEndBendsAtTwoThirdsOfTheWayDown)
{
    Lay(true);
    ASSERT_TRUE(DrawSaveAndReload("branchrun_gas_bent.dxf"));
    SG::tSymbol& start = At(3, 1, 0, 1);
    SG::tSymbol& end = At(1, 1, 0, 0);
    // The other side of the end's riser holds its heater: the run is not
    // moved under its start.
    ASSERT_GT(std::fabs(start.RunTime.InsertPoint.X - end.RunTime.InsertPoint.X), 40.0);
    const AcGePoint3d s = GasPoint(start);
    const AcGePoint3d e = GasPoint(end);
    const double mid = s.y + 2.0 / 3.0 * (e.y - s.y);
    const std::vector<drawn::Piece> pipes = drawn::Pipes();
    const drawn::Piece* down = drawn::PipeBetween(pipes, s, AcGePoint3d(s.x, mid, 0));
    const drawn::Piece* across = drawn::PipeBetween(pipes, AcGePoint3d(s.x, mid, 0), AcGePoint3d(e.x, mid, 0));
    const drawn::Piece* last = drawn::PipeBetween(pipes, AcGePoint3d(e.x, mid, 0), e);
    ASSERT_NE(down, nullptr);
    ASSERT_NE(across, nullptr);
    ASSERT_NE(last, nullptr);
    // The pieces at the two symbols carry their records.
    EXPECT_TRUE(drawn::HasXDataOf(down->id, CString(u"TVK_GAS_BT")));
    EXPECT_TRUE(drawn::HasXDataOf(last->id, CString(u"TVK_GAS_BT")));
    EXPECT_EQ(drawn::CountOnLayer(u"Report"), 0);
}
