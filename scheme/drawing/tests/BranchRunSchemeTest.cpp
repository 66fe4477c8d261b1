// Branch pipe runs in a whole gas scheme: the run from a pipe-run start in
// storey 3 down to its end in storey 1, and the heater behind the end fed
// through it rather than through the riser; when the net refuses the run,
// the heater keeps its own riser.
#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/tests/RealisticSchemeFixture.h"
#include "scheme/drawing/tests/RefusedBranchRun.h"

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

namespace {

// A gas meter right behind the end, on the end's side, with a cooker behind
// it; the start in storey 3 on the same side of the same riser.
class GasMeterBehindBranchRunEnd : public BranchRunScheme {
protected:
    void SetUp() override
    {
        BranchRunScheme::SetUp();
        Scheme(SG::eNetGas, 4, 2);
        Put(0, 0, 0, 0, u"G_HAE");
        for (int s = 0; s < 4; ++s)
            for (int r = 0; r < 2; ++r) Put(s, r, 1, 0, u"X_UWH_V");
        Put(3, 1, 0, 0, u"PipeRunStart");
        Put(1, 1, 0, 0, u"PipeRunEnd");
        SG::tSymbol& meter = Put(1, 1, 0, 1, u"GasMeter");
        meter.Type = SG::eSymGasMeter;
        meter.GetGasMeterData() = {0, 0, 0, 0, 0, 0};
        Put(1, 1, 0, 2, u"X_KWH_V");
    }
};

} // namespace

// The end is passed over by the meter's own chain; the run still starts
// there, so the connector reaches it and the meter hangs on the run.
TEST_F(GasMeterBehindBranchRunEnd, TheRunReachesTheEndAndTheMeterWithoutAnOpenEnd)
{
    ASSERT_TRUE(DrawSaveAndReload("branchrun_gas_meter_behind_end.dxf"));
    const std::vector<drawn::Piece> pipes = drawn::Pipes();
    EXPECT_NE(drawn::PipeBetween(pipes, GasPoint(At(3, 1, 0, 0)), GasPoint(At(1, 1, 0, 0))), nullptr)
        << "the connector from the start down to the end";
    ASSERT_FALSE(Reloaded(At(1, 1, 0, 1)).isNull()) << "the meter is drawn";
    const auto branch = std::find_if(State().OtherChains.begin(), State().OtherChains.end(), [&](const auto& chain) {
        const INT_PTR e = chain->FindEntityOfSymbol(&At(1, 1, 0, 0));
        const INT_PTR m = chain->FindEntityOfSymbol(&At(1, 1, 0, 1));
        return chain->Name.IsEmpty() && e >= 0 && m >= 0 && chain->Entities[e].IsOpen() && chain->Entities[m].IsOpen();
    });
    EXPECT_NE(branch, State().OtherChains.end()) << "a branch-run chain holds the end and the meter open";
    ExpectJoinedAndRecorded(u"TVK_GAS_BT", {});
}

// The meter's own consumers hang on its outlet; what its chain reached
// across the riser (the heater right of it) hangs on the riser again.
TEST_F(GasMeterBehindBranchRunEnd, TheCookerBehindTheMeterAndTheHeaterAcrossAreJoined)
{
    ASSERT_TRUE(DrawSaveAndReload("branchrun_gas_meter_cooker.dxf"));
    const std::vector<drawn::Piece> pipes = drawn::Pipes();
    // A pipe ends at the symbol's gas connection.
    const auto joined = [&](SG::tSymbol& s) {
        CArrayEx<ConnTypes::tAttrData> points;
        CPipeConnector::GetInstance()->GetConnectionPoints(Reloaded(s), 8192, TRUE, points);
        return !points.IsEmpty() && std::any_of(pipes.begin(), pipes.end(), [&](const drawn::Piece& p) {
            return p.a.distanceTo(points[0].Position) <= 0.1 || p.b.distanceTo(points[0].Position) <= 0.1;
        });
    };
    EXPECT_TRUE(joined(At(1, 1, 0, 2))) << "the cooker behind the meter is joined";
    EXPECT_TRUE(joined(At(1, 1, 1, 0))) << "the heater across the riser is joined";
    ExpectJoinedAndRecorded(u"TVK_GAS_BT", {});
}

namespace {

// The gas drawing with a chain check that refuses every branch run.
class BranchRunRefusingGasDrawing : public CSgDrawingGas {
public:
    using CSgDrawingGas::CSgDrawingGas;
    BOOL CheckChain(SG::tSymbolChain*& chain) override
    {
        if (chain && IsRefusedBranchRun(*chain)) return FALSE;
        return CSgDrawingGas::CheckChain(chain);
    }
};

// The pipes of the layer reached from the points, through pipe ends and
// through the connection points of the blocks they meet (0.1 u).
std::vector<drawn::Piece> PipesReachedFrom(const char16_t* layer, std::vector<AcGePoint3d> ends)
{
    std::vector<drawn::Piece> pipes;
    for (const drawn::Piece& p : drawn::Pipes())
        if (p.layer.CompareNoCase(CString(layer)) == 0) pipes.push_back(p);
    std::vector<std::vector<AcGePoint3d>> blocks;
    drawn::ForEachEntity([&](const AcDbObjectId& id, AcDbEntity* e) {
        CArrayEx<ConnTypes::tAttrData> points;
        if (!AcDbBlockReference::cast(e) || CPipeConnector::GetInstance()->GetConnectionPoints(id, 0xFFFFFFFF, TRUE, points) <= 0)
            return;
        blocks.emplace_back();
        for (const ConnTypes::tAttrData& p : points) blocks.back().push_back(p.Position);
    });
    std::vector<drawn::Piece> reached;
    std::vector<bool> pipeTaken(pipes.size(), false), blockTaken(blocks.size(), false);
    for (size_t n = 0; n < ends.size(); ++n) {
        const AcGePoint3d at = ends[n];
        for (size_t i = 0; i < pipes.size(); ++i)
            if (!pipeTaken[i] && drawn::OnSegment(at, pipes[i], 0.1)) {
                pipeTaken[i] = true;
                reached.push_back(pipes[i]);
                ends.push_back(pipes[i].a);
                ends.push_back(pipes[i].b);
            }
        for (size_t i = 0; i < blocks.size(); ++i)
            if (!blockTaken[i] && std::any_of(blocks[i].begin(), blocks[i].end(),
                                              [&](const AcGePoint3d& q) { return q.distanceTo(at) <= 0.1; })) {
                blockTaken[i] = true;
                ends.insert(ends.end(), blocks[i].begin(), blocks[i].end());
            }
    }
    return reached;
}

} // namespace

TEST_F(BranchRunScheme, ARefusedBranchRunLeavesTheConsumersBehindItsEndOnTheirOwnRiser)
{
    CSgDrawing::SetFactory([](CSgFiler* f) -> CSgDrawing* { return new BranchRunRefusingGasDrawing(f); });
    Lay(false);
    ASSERT_TRUE(DrawSaveAndReload("branchrun_gas_refused.dxf"));
    SG::tSymbol& start = At(3, 1, 0, 0);
    SG::tSymbol& end = At(1, 1, 0, 0);
    SG::tSymbol& cooker = At(1, 1, 0, 1);

    // No connector, and no chain feeds the end; the cooker stays open in a
    // chain that reaches the riser.
    const auto& chains = State().OtherChains;
    const auto openIn = [](const SG::tSymbolChain& chain, const SG::tSymbol& s) {
        const INT_PTR i = chain.FindEntityOfSymbol(&s);
        return i >= 0 && chain.Entities[i].IsOpen();
    };
    for (const auto& chain : chains) {
        EXPECT_NE(chain->Name, CString(u"Nebenstrang"));
        EXPECT_FALSE(openIn(*chain, end)) << "the end of a refused branch run is fed by no chain";
        EXPECT_FALSE(openIn(*chain, start)) << "nor is its start";
    }
    const bool viaRiser = std::any_of(chains.begin(), chains.end(), [&](const auto& chain) {
        const bool riser = std::any_of(chain->Entities.begin(), chain->Entities.end(),
                                       [](const SG::tSymbolEntity& x) { return x.IsStrang() && x.IsOpen(); });
        return riser && openIn(*chain, cooker);
    });
    EXPECT_TRUE(viaRiser) << "the cooker's chain with its riser";

    // The cooker is drawn, and its pipes lead to riser 1's line in storey 1.
    ASSERT_FALSE(Reloaded(cooker).isNull()) << "the cooker is drawn";
    CArrayEx<ConnTypes::tAttrData> points;
    CPipeConnector::GetInstance()->GetConnectionPoints(Reloaded(cooker), 8192, TRUE, points);
    ASSERT_FALSE(points.IsEmpty());
    const double riserX = Drawing().GetStrangGeometry(1).GetPipe(8192).Segments[0].start.x;
    const double base = 1500.0 + 2750.0;
    std::vector<AcGePoint3d> from;
    for (const ConnTypes::tAttrData& p : points) from.push_back(p.Position);
    const std::vector<drawn::Piece> reached = PipesReachedFrom(u"G_ZEICHNEN_GAS", from);
    // A piece of the riser line within storey 1.
    EXPECT_TRUE(std::any_of(reached.begin(), reached.end(), [&](const drawn::Piece& p) {
        return std::fabs(p.a.x - riserX) <= 0.1 && std::fabs(p.b.x - riserX) <= 0.1 &&
               std::max(p.a.y, p.b.y) > base && std::min(p.a.y, p.b.y) < base + 2750.0;
    })) << "a pipe from the cooker reaches the riser line at x " << riserX;
    ExpectJoinedAndRecorded(u"TVK_GAS_BT", {});
}
