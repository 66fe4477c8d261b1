// Realistic gas schemes end to end: single meters behind an outside-building
// entry, and a meter board feeding every storey riser.
#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/tests/RealisticSchemeFixture.h"

#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/BlockDefs.h"
#include "scheme/cadtools/BlockExtents.h"
#include "scheme/model/module/ObjectHandles.h"

#include <cmath>
#include <map>
#include <set>

namespace {

AcGePoint3d PositionOf(const AcDbObjectId& id)
{
    AcGePoint3d p(1e300, 1e300, 0);
    GetBlockRefPos(id, p);
    return p;
}

std::vector<AcGePoint3d> GasPoints(const AcDbObjectId& block)
{
    CArrayEx<ConnTypes::tAttrData> points;
    CPipeConnector::GetInstance()->GetConnectionPoints(block, 0xFFFFFFFF, TRUE, points);
    std::vector<AcGePoint3d> out;
    for (const ConnTypes::tAttrData& p : points) out.push_back(p.Position);
    return out;
}

bool Touch(const AcGePoint3d& p, const std::vector<AcGePoint3d>& points)
{
    return std::any_of(points.begin(), points.end(), [&](const AcGePoint3d& q) { return q.distanceTo(p) <= 0.1; });
}

} // namespace

TEST_F(RealisticScheme, GasWithMeterBoard)
{
    Storeys(SG::eNetGas, 3);
    Put(0, 0, 0, 0, u"G_HAE");
    SG::tSymbol& board = Put(0, 0, 0, 1, u"MultiGasMeter");
    board.Type = SG::eSymMultiGasMeter;
    board.GetGasMeterData() = {1, 1, 0, 1, 1, 0}; // two-pipe, TAE, outlet valve, regulator
    for (int s = 1; s < 4; ++s)
        for (int r = 0; r < 3; ++r) Put(s, r, 1, 0, u"X_UWH_V");
    DrawAndSave("realistic_gas_board.dxf");
    const CSgDrawing::tState& st = State();
    auto& gas = dynamic_cast<CSgDrawingGas&>(Drawing());
    EXPECT_EQ(CSgDrawingGas::MultiGasMeterBlockFile(At(0, 0, 0, 1).GetGasMeterData()),
              CString(u"ZWEIROHR_ECK_TAE_DRG_2V_VERT.dwg"));

    // Nine sockets, by riser, the upper storey first.
    SG::tSymbol& b = At(0, 0, 0, 1);
    CSgMultiGasMeter* data = b.GetMultiGasMeter();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Sockets.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(data->Sockets[i]->Position.Strang, static_cast<int>(i / 3)) << i;
        EXPECT_EQ(data->Sockets[i]->Position.Storey, 3 - static_cast<int>(i % 3)) << i;
    }
    for (int r = 0; r < 3; ++r) EXPECT_EQ(gas.FindMultiGasMeterOfRiser(r), &b) << "the board serves riser " << r;

    // The meters side by side from the board's insertion point; each riser
    // segment rises (9 × 70 + 500) less 70 per index from its meter's inlet.
    const double rise = 9 * 70 + 500;
    double lastX = -1e300;
    std::set<double> heights;
    for (size_t i = 0; i < 9; ++i) {
        const CSgMultiGasMeterSocket& s = *data->Sockets[i];
        ASSERT_FALSE(s.ValveBlock.isNull()) << i;
        EXPECT_EQ(getBlockname(s.ValveBlock), CString(u"G_VB"));
        const AcGePoint3d valve = PositionOf(s.ValveBlock);
        EXPECT_GT(valve.x, lastX + 1) << "meter " << i << " right of the one before";
        lastX = valve.x;
        EXPECT_NEAR(s.RiserSegment.end.y - s.RiserSegment.start.y, rise - 70.0 * static_cast<double>(i), 1e-6) << i;
        EXPECT_NEAR(s.RiserSegment.start.x, valve.x, 1e-6) << "the segment rises from the meter";
        ASSERT_FALSE(s.RiserSegment.id.isNull()) << "segment " << i << " drawn";
        heights.insert(std::round(s.RiserSegment.end.y * 1000) / 1000);
    }
    EXPECT_EQ(heights.size(), 9u) << "the horizontal lines at distinct heights";

    // Each horizontal line runs from its segment's end to its riser, later
    // sockets of a riser further on; no riser line from the riser pass.
    const std::vector<Piece> pipes = Pipes();
    for (size_t i = 0; i < 9; ++i) {
        const CSgMultiGasMeterSocket& s = *data->Sockets[i];
        const double riserX = Drawing().GetStrangGeometry(s.Position.Strang).GetPipe(8192).Segments[0].start.x;
        const double endX = riserX + 70.0 * static_cast<double>(i % 3);
        const double y = s.RiserSegment.end.y;
        // Corners carry fittings, which trim the pipes to their legs.
        const double leg = 25;
        EXPECT_TRUE(std::any_of(pipes.begin(), pipes.end(), [&](const Piece& p) {
            return std::abs(p.a.y - y) < 1e-6 && std::abs(p.b.y - y) < 1e-6 &&
                   std::abs(std::min(p.a.x, p.b.x) - s.RiserSegment.end.x) <= leg &&
                   std::abs(std::max(p.a.x, p.b.x) - endX) <= leg;
        })) << "horizontal line of socket " << i;
        // The vertical pipe from there up to the storey's heater line.
        const double base = doc.zeq.Storeys[static_cast<size_t>(s.Position.Storey)].RunTime.BaseLevel;
        EXPECT_TRUE(std::any_of(pipes.begin(), pipes.end(), [&](const Piece& p) {
            const double lo = std::min(p.a.y, p.b.y), hi = std::max(p.a.y, p.b.y);
            return std::abs(p.a.x - endX) < 1e-6 && std::abs(p.b.x - endX) < 1e-6 && std::abs(lo - y) <= leg &&
                   hi > base;
        })) << "vertical pipe of socket " << i;
    }
    for (int r = 0; r < 3; ++r) {
        const double riserX = Drawing().GetStrangGeometry(r).GetPipe(8192).Segments[0].start.x;
        for (const AcDbObjectId& id : st.StrangLines) {
            tLineSeg line;
            if (line.Read(id)) {
                EXPECT_GT(std::abs(line.start.x - riserX), 1e-6) << "riser line on riser " << r;
            }
        }
    }

    // The main shut-off, nearer the riser than the board, sorts after it:
    // it is linked to the last socket's valve block.
    const SG::tSymbol& hae = At(0, 0, 0, 0);
    ASSERT_GT(SG::CompareSymbolPos(hae.RunTime.Pos, b.RunTime.Pos), 0);
    const std::vector<AcGePoint3d> valvePoints = GasPoints(data->Sockets.back()->ValveBlock);
    const std::vector<AcGePoint3d> haePoints = GasPoints(SgDraw::DrawnEntity(hae));
    EXPECT_TRUE(std::any_of(pipes.begin(), pipes.end(), [&](const Piece& p) {
        return (Touch(p.a, valvePoints) && Touch(p.b, haePoints)) || (Touch(p.b, valvePoints) && Touch(p.a, haePoints));
    })) << "the link from the main shut-off to the first socket";

    ExpectPipesJoined(u"G_ZEICHNEN_GAS", u"TVK_GAS_BT");
    ExpectNothingInTheTitleBlock("realistic_gas_board_sheet.dxf");
}
