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

using namespace drawn;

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

// The block references of model space named so (any case).
std::vector<AcDbObjectId> RefsNamed(const char16_t* name)
{
    std::vector<AcDbObjectId> out;
    ForEachEntity([&](const AcDbObjectId& id, AcDbEntity* e) {
        if (const AcDbBlockReference* ref = AcDbBlockReference::cast(e))
            if (getBlockname(ref).CompareNoCase(CString(name)) == 0) out.push_back(id);
    });
    return out;
}

AcDbExtents ExtentsOf(const AcDbObjectId& id)
{
    AcDbExtents e;
    GetEntityExtents(id, e);
    return e;
}

// The label height at the label text scale.
double LabelHeight(const char16_t* name, double scale)
{
    AcDbExtents b;
    GetBlockDefExtents(getBlockDefId(CString(name)), b);
    return (b.maxPoint().y - b.minPoint().y) * scale;
}

// One label of the kind at the point (0.1 u).
bool LabelAt(const char16_t* name, const AcGePoint3d& at)
{
    const std::vector<AcDbObjectId> labels = RefsNamed(name);
    return std::any_of(labels.begin(), labels.end(),
                       [&](const AcDbObjectId& id) { return PositionOf(id).distanceTo(at) <= 0.1; });
}

} // namespace

TEST_F(RealisticScheme, GasWithSingleMeters)
{
    GasSingleMeters();
    DrawAndSave("realistic_gas_single.dxf");
    const CSgDrawing::tState& st = State();
    const double scale = st.LabelTextScale.sx;

    // The entry meter 1000 u above storey 0's base; the main shut-off at
    // its gas connection, its "G_HAE" part standing for it.
    SG::tSymbol& entry = At(0, 0, 0, 1);
    EXPECT_NEAR(SgDraw::InsertPoint(entry).y, 2500.0, 1e-6);
    const SG::tSymbol& hae = At(0, 0, 0, 2);
    ASSERT_FALSE(SgDraw::DrawnEntity(hae).isNull());
    EXPECT_EQ(getBlockname(SgDraw::DrawnEntity(hae)), CString(u"G_HAE"));
    CSgGasMeter* entryRow = entry.GetGasMeter();
    ASSERT_NE(entryRow, nullptr);
    const SgDraw::tArmature::tMedium* entryGas = entryRow->GetMedium(8192, FALSE);
    ASSERT_TRUE(entryGas && entryGas->Connections);
    const SG::tAttrConn* inlet = entryGas->Connections->FindNearest(
        static_cast<ConnTypes::EPipeType>(1024), TRUE, SgDraw::InsertPoint(entry) + AcGeVector3d(0, 100, 0),
        SG::tAttrConn::eFilterAny);
    ASSERT_NE(inlet, nullptr);
    EXPECT_NEAR(SgDraw::InsertPoint(hae).y, inlet->Position.y, 1e-6) << "the main shut-off at the meter's gas connection";

    // Each meter's row touches connection to connection; its meter block
    // stands for it; the corner valves above are "G_AEH".
    const std::vector<Piece> pipesDrawn = Pipes();
    const std::vector<SG::tSymbol*> meters = OfType(SG::eSymGasMeter);
    ASSERT_EQ(meters.size(), 10u);
    for (SG::tSymbol* meter : meters) {
        const SG::tSymbolPos pos = meter->RunTime.Pos;
        const CString expected = meter->GetGasMeterData().MeterPipes ? u"G_GZZ" : u"G_GZE";
        EXPECT_EQ(getBlockname(SgDraw::DrawnEntity(*meter)), expected) << pos.Storey << "/" << pos.Strang;
        const CSgGasMeter* data = meter->GetGasMeter();
        ASSERT_NE(data, nullptr);
        std::vector<AcDbObjectId> parts;
        for (SG::tObjectId id : data->Entities) parts.push_back(ToId(id));
        ASSERT_GE(parts.size(), 2u);
        if (pos.Storey > 0) { EXPECT_EQ(getBlockname(parts.front()), CString(u"G_AEH")); }
        for (size_t i = 0; i + 1 < parts.size(); ++i) {
            const std::vector<AcGePoint3d> a = GasPoints(parts[i]), b = GasPoints(parts[i + 1]);
            EXPECT_TRUE(std::any_of(a.begin(), a.end(), [&](const AcGePoint3d& p) { return Touch(p, b); }))
                << getBlockname(parts[i]).ToUtf8() << " and " << getBlockname(parts[i + 1]).ToUtf8() << " at "
                << pos.Storey << "/" << pos.Strang;
        }
        // The row's outer connections, the first part's that its neighbour
        // does not take and the last part's likewise, each carry a pipe: the
        // entry's from the main shut-off and on to its riser.
        const auto outer = [&](size_t part, size_t neighbour) {
            std::vector<AcGePoint3d> out;
            const std::vector<AcGePoint3d> own = GasPoints(parts[part]), next = GasPoints(parts[neighbour]);
            for (const AcGePoint3d& p : own)
                if (!Touch(p, next)) out.push_back(p);
            return out;
        };
        for (const AcGePoint3d& c : outer(0, 1))
            EXPECT_TRUE(std::any_of(pipesDrawn.begin(), pipesDrawn.end(), [&](const Piece& pc) {
                return pc.layer == CString(u"G_ZEICHNEN_GAS") && (pc.a.distanceTo(c) <= 0.1 || pc.b.distanceTo(c) <= 0.1);
            })) << "no pipe at the inlet of the meter at " << pos.Storey << "/" << pos.Strang;
        for (const AcGePoint3d& c : outer(parts.size() - 1, parts.size() - 2))
            EXPECT_TRUE(std::any_of(pipesDrawn.begin(), pipesDrawn.end(), [&](const Piece& pc) {
                return pc.layer == CString(u"G_ZEICHNEN_GAS") && (pc.a.distanceTo(c) <= 0.1 || pc.b.distanceTo(c) <= 0.1);
            })) << "no pipe at the outlet of the meter at " << pos.Storey << "/" << pos.Strang;
        // Its label below it, centred.
        const AcDbExtents e = ExtentsOf(SgDraw::DrawnEntity(*meter));
        const AcGePoint3d at((e.minPoint().x + e.maxPoint().x) / 2,
                             e.minPoint().y - 50.0 - LabelHeight(u"tvkGasZaehler", scale), 0);
        EXPECT_TRUE(LabelAt(u"tvkGasZaehler", at)) << "meter label at " << pos.Storey << "/" << pos.Strang;
    }
    EXPECT_EQ(RefsNamed(u"tvkGasZaehler").size(), 10u);

    // The flow monitors' labels: below the symbol, above the main
    // shut-off's part.
    const AcDbExtents monitor = ExtentsOf(SgDraw::DrawnEntity(At(2, 2, 0, 0)));
    EXPECT_TRUE(LabelAt(u"tvkGasGS", AcGePoint3d((monitor.minPoint().x + monitor.maxPoint().x) / 2,
                                                 monitor.minPoint().y - 50.0 - LabelHeight(u"tvkGasGS", scale), 0)));
    const std::vector<AcDbObjectId> haeParts = RefsNamed(u"G_GS");
    AcDbObjectId part;
    for (const AcDbObjectId& id : haeParts)
        if (id != SgDraw::DrawnEntity(At(2, 2, 0, 0))) part = id;
    ASSERT_FALSE(part.isNull()) << "the main shut-off's flow monitor part";
    const AcDbExtents p = ExtentsOf(part);
    EXPECT_TRUE(LabelAt(u"tvkGasGS", AcGePoint3d((p.minPoint().x + p.maxPoint().x) / 2, p.maxPoint().y + 50.0, 0)));
    EXPECT_EQ(RefsNamed(u"tvkGasGS").size(), 2u);

    // A heater's label at its floor's label height.
    const std::vector<SG::tSymbol*> heaters = OfType(SG::eSymSmallHeater);
    ASSERT_EQ(heaters.size(), 10u);
    const std::vector<AcDbObjectId> consumerLabels = RefsNamed(u"Gas_Verbraucher_Handwerker");
    EXPECT_EQ(consumerLabels.size(), 10u);
    for (const SG::tSymbol* heater : heaters) {
        // The storey heaters exploded: their body part stands for them and
        // their connection line is read.
        if (heater->BlockName == CString(u"X_UWH_V")) {
            EXPECT_EQ(getBlockname(SgDraw::DrawnEntity(*heater)), CString(u"X_UWH_Koerper"));
            const SgDraw::tHeaterConn* conn = const_cast<SG::tSymbol*>(heater)->GetHeaterConn();
            ASSERT_NE(conn, nullptr);
            EXPECT_FALSE(conn->Lines[SgDraw::tHeaterConn::GetSlot(8192)].isNull());
        }
        const double floor = doc.zeq.Storeys[static_cast<size_t>(heater->RunTime.Pos.Storey)].RunTime.FloorLevel;
        EXPECT_TRUE(std::any_of(consumerLabels.begin(), consumerLabels.end(), [&](const AcDbObjectId& id) {
            // Centred over the heater, at the floor's label height.
            const AcDbExtents box = ExtentsOf(id);
            const double middle = SgDraw::InsertPoint(*heater).x + (heater->RunTime.Extents.Min.X + heater->RunTime.Extents.Max.X) / 2;
            return std::abs(PositionOf(id).y - (floor + 1400.0)) < 1e-6 &&
                   std::abs((box.minPoint().x + box.maxPoint().x) / 2 - middle) < 1.0;
        })) << "heater label in storey " << heater->RunTime.Pos.Storey;
    }

    // The riser valves: "G_AH_TAE" at 0.75 of the symbol factor, turned
    // upright, the riser line cut at it.
    const std::vector<AcDbObjectId> valves = RefsNamed(u"G_AH_TAE");
    std::set<int> risersWithValve;
    const std::vector<Piece> pipes = Pipes();
    for (const AcDbObjectId& id : valves) {
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForRead), Acad::eOk);
        const double sy = std::abs(ref->scaleFactors().sy), rotation = ref->rotation();
        ref->close();
        if (std::abs(sy - 18.75) > 1e-6) continue; // the entry meter's own TAE valve
        EXPECT_NEAR(rotation, M_PI / 2, 1e-9);
        const AcGePoint3d at = PositionOf(id);
        for (int r = 0; r < 3; ++r)
            if (std::abs(at.x - Drawing().GetStrangGeometry(r).GetPipe(8192).Segments[0].start.x) < 1e-6)
                risersWithValve.insert(r);
        for (const AcGePoint3d& q : GasPoints(id))
            EXPECT_TRUE(std::any_of(pipes.begin(), pipes.end(), [&](const Piece& pc) {
                return std::abs(pc.a.x - pc.b.x) < 1e-6 && (pc.a.distanceTo(q) <= 0.1 || pc.b.distanceTo(q) <= 0.1);
            })) << "a riser piece ends on the valve's point " << q.x << ", " << q.y;
    }
    EXPECT_EQ(risersWithValve.size(), 3u) << "a riser valve on every riser";

    ExpectPipesJoined(u"G_ZEICHNEN_GAS", u"TVK_GAS_BT");
    ExpectNothingInTheTitleBlock("realistic_gas_single_sheet.dxf");
    ExpectSameAfterReadBack("realistic_gas_single_reread.dxf", u"G_ZEICHNEN_GAS", u"TVK_GAS_BT");
}

// The branch run of riser 1 (storey 3 down to storey 1, a heater behind
// its end) joined by its connector. The meter across from the end feeds
// its own side only; the start is fed by the meter across from it.
TEST_F(RealisticScheme, GasBranchRunConnector)
{
    GasSingleMeters();
    Put(3, 1, 0, 0, u"PipeRunStart").Type = SG::eSymPipeRunStart;
    Put(1, 1, 0, 0, u"PipeRunEnd").Type = SG::eSymPipeRunEnd;
    Put(1, 1, 0, 1, u"X_KWH_V");
    DrawAndSave("realistic_gas_branch_run.dxf");
    // Where the chains met the start and the end: their gas connections.
    const auto gasPoint = [&](SG::tSymbol& s) {
        const SG::tAttrConn* c = s.GetOrCreateAttrConns().Find(static_cast<ConnTypes::EPipeType>(8192), FALSE);
        EXPECT_NE(c, nullptr);
        return c ? c->Position : AcGePoint3d::kOrigin;
    };
    const AcGePoint3d p = gasPoint(At(3, 1, 0, 0)), q = gasPoint(At(1, 1, 0, 0));
    // One pipe when the two lie within 40 u across, else three with the
    // bend level at two thirds of the way down.
    const std::vector<Piece> pipes = Pipes();
    bool drawn = false;
    if (std::abs(p.x - q.x) <= 40.0) {
        drawn = PipeBetween(pipes, p, q) != nullptr;
    } else {
        const double bend = p.y + (q.y - p.y) * 2.0 / 3.0;
        drawn = PipeBetween(pipes, p, AcGePoint3d(p.x, bend, 0)) && PipeBetween(pipes, AcGePoint3d(p.x, bend, 0), AcGePoint3d(q.x, bend, 0)) &&
                PipeBetween(pipes, AcGePoint3d(q.x, bend, 0), q);
    }
    EXPECT_TRUE(drawn) << "the branch run's connector";

    // The meter beside the end keeps its own side; the end and the heater
    // behind it are fed through the branch run and drawn.
    SG::tSymbol& end = At(1, 1, 0, 0);
    SG::tSymbol& cooker = At(1, 1, 0, 1);
    SgDraw::tArmature* meter = At(1, 1, 1, 0).GetArmature();
    const SgDraw::tArmature::tMedium* behind = meter ? meter->GetMedium(8192, FALSE) : nullptr;
    ASSERT_TRUE(behind && behind->SubChain) << "the meter's consumers";
    EXPECT_LT(behind->SubChain->FindEntityOfSymbol(&end), 0);
    EXPECT_LT(behind->SubChain->FindEntityOfSymbol(&cooker), 0);
    const bool fedByRun = std::any_of(State().OtherChains.begin(), State().OtherChains.end(), [&](const auto& chain) {
        const INT_PTR e = chain->FindEntityOfSymbol(&end), h = chain->FindEntityOfSymbol(&cooker);
        const bool viaRiser = std::any_of(chain->Entities.begin(), chain->Entities.end(),
                                          [](const SG::tSymbolEntity& x) { return x.IsStrang() && x.IsOpen(); });
        return !viaRiser && e >= 0 && h >= 0 && chain->Entities[h].IsOpen();
    });
    EXPECT_TRUE(fedByRun) << "the branch run's chain";
    EXPECT_FALSE(SgDraw::DrawnEntity(cooker).isNull());
    ExpectPipesJoined(u"G_ZEICHNEN_GAS", u"TVK_GAS_BT");
    ExpectSameAfterReadBack("realistic_gas_branch_run_reread.dxf", u"G_ZEICHNEN_GAS", u"TVK_GAS_BT");
}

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
    ExpectSameAfterReadBack("realistic_gas_board_reread.dxf", u"G_ZEICHNEN_GAS", u"TVK_GAS_BT");
}
