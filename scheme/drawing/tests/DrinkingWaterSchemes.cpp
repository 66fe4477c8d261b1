// The drinking-water schemes end to end: a main manifold fed by the house
// connection through the hot-water heater, and a water-meter board feeding
// a meter per riser and storey.
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/tests/RealisticSchemeFixture.h"

#include <algorithm>
#include <cmath>

using namespace drawn;

void RealisticScheme::LayDrinkingWaterMainManifold()
{
    Scheme(SG::eNetDrinkingWater, 4, 3);
    for (SG::tStrangData& data : doc.zeq.Strangs) {
        data.TW.MaxPipeType = 32;
        data.TW.OutletNr = -1;
    }
    doc.zeq.Strangs[2].TW.VentBlockName = CString(u"S_Entlueftung");
    // The manifold's pieces to each riser count to the riser's section.
    for (SG::tStrangData& data : doc.zeq.Strangs) data.ManifoldSection.Length = 4.0;
    // Outside in on the left of riser 0 in the basement.
    Put(0, 0, 0, 2, u"HouseConnection");
    Put(0, 0, 0, 1, u"WWB_Indirekt");
    Put(0, 0, 0, 0, u"S_MainManifold");
    Put(1, 0, 0, 0, u"S_Auslaufventil_5LU");
    for (int s = 1; s < 4; ++s)
        for (int r = 0; r < 3; ++r) {
            Put(s, r, 1, 0, u"S_WWZ");
            Put(s, r, 1, 1, u"ConnType_Reihe");
            Put(s, r, 1, 2, u"S_WT");
            Put(s, r, 1, 3, u"S_WT");
            Put(s, r, 1, 4, u"S_461");
        }
}

void RealisticScheme::LayDrinkingWaterMeterBoard()
{
    Scheme(SG::eNetDrinkingWater, 4, 3);
    for (SG::tStrangData& data : doc.zeq.Strangs) data.TW.MaxPipeType = 8;
    Put(0, 0, 0, 1, u"HouseConnection");
    Put(0, 0, 0, 0, u"MultiWaterCounter");
    for (int s = 1; s < 4; ++s)
        for (int r = 0; r < 3; ++r) Put(s, r, 1, 0, u"S_461");
}

namespace {

bool Near(const AcGePoint3d& p, double x, double y, double tol = 0.1)
{
    return std::abs(p.x - x) <= tol && std::abs(p.y - y) <= tol;
}

// A vertical piece's lower end at a corner of the level y: on it, or
// trimmed by the bend's leg there.
bool AtCorner(double low, double y) { return low >= y - 0.1 && low <= y + 20.0 + 0.1; }

// The cold-water line from (x0, y0) to (x1, y1), either way round, its ends
// trimmed at most by a fitting's leg; null when there is none.
const Piece* ColdLine(const std::vector<Piece>& pipes, double x0, double y0, double x1, double y1)
{
    std::vector<Piece> cold;
    for (const Piece& p : pipes)
        if (p.layer.CompareNoCase(CString(u"S_ZEICHNEN_TWK")) == 0) cold.push_back(p);
    const Piece* found = PipeBetween(cold, AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
    if (!found) return nullptr;
    for (const Piece& p : pipes)
        if (p.id == found->id) return &p;
    return nullptr;
}

} // namespace

void RealisticScheme::ExpectDrinkingWaterMeterBoard()
{
    SG::tSymbol& board = At(0, 0, 0, 0);
    const CSgMultiWaterCounter* data = board.GetMultiWaterCounter();
    ASSERT_NE(data, nullptr);
    // A socket per storey riser, by riser and upper storey first.
    ASSERT_EQ(data->Sockets.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(data->Sockets[i]->Position.Strang, static_cast<int>(i / 3)) << i;
        EXPECT_EQ(data->Sockets[i]->Position.Storey, 3 - static_cast<int>(i % 3)) << i;
    }
    const std::vector<Piece> pipes = Pipes();
    const AcGePoint3d p0 = SgDraw::InsertPoint(board);
    const double rise = 9 * 70.0 + 500.0;
    // Eight distribution pieces of 200 along the board.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(ColdLine(pipes, p0.x + 200.0 * i, p0.y, p0.x + 200.0 * (i + 1), p0.y) != nullptr)
            << "distribution piece " << i;
    // The house connection's stub of 150 at the first socket, outwards.
    EXPECT_TRUE(ColdLine(pipes, p0.x - 150.0, p0.y, p0.x, p0.y) != nullptr) << "the house connection's stub";

    const std::vector<std::pair<AcDbObjectId, AcGePoint3d>> meters = References(u"S_WWZ");
    EXPECT_EQ(meters.size(), 9u);
    std::vector<double> horizontalEnds[3];
    for (size_t i = 0; i < 9; ++i) {
        const CSgMultiWaterCounterSocket& socket = *data->Sockets[i];
        const double x = p0.x + 200.0 * static_cast<double>(i);
        // The riser segment rises from the distribution line, its end
        // lowered 70 per index; its meter 200 above the start, upright.
        EXPECT_TRUE(Near(socket.RiserSegment.start, x, p0.y)) << i;
        const double top = p0.y + rise - 70.0 * static_cast<double>(i);
        EXPECT_TRUE(Near(socket.RiserSegment.end, x, top)) << i;
        EXPECT_TRUE(std::any_of(meters.begin(), meters.end(), [&](const auto& m) {
            return Near(m.second, x, p0.y + 200.0);
        })) << "the meter of socket " << i;
        // The horizontal line to the riser, 70 further on per earlier
        // socket of the riser.
        const int r = socket.Position.Strang;
        const double riserX = Drawing().GetStrangLineX(r, 0) + Drawing().GetRunLineOffset(r, 8);
        const double end = riserX + 70.0 * static_cast<double>(i % 3);
        const Piece* line = ColdLine(pipes, x, top, end, top);
        EXPECT_TRUE(line) << "the horizontal line of socket " << i;
        if (line) { EXPECT_TRUE(HasXDataOf(line->id, CString(u"TVK_TW_BT"))) << "the horizontal line's record " << i; }
        horizontalEnds[r].push_back(top);
        // From its end the riser's piece rises to the storey's level.
        EXPECT_TRUE(std::any_of(pipes.begin(), pipes.end(), [&](const Piece& p) {
            return p.layer.CompareNoCase(CString(u"S_ZEICHNEN_TWK")) == 0 && std::abs(p.a.x - end) <= 0.1 &&
                   std::abs(p.b.x - end) <= 0.1 && AtCorner(std::min(p.a.y, p.b.y), top) &&
                   std::max(p.a.y, p.b.y) > top + 100.0;
        })) << "the riser piece of socket " << i;
    }
    // Every pipe joined, nothing marked; every pipe carries its record but
    // the risers' pieces the board draws up from its lines, and the
    // house connection's link down to the board's stub.
    ExpectJoinedAndRecorded(u"TVK_TW_BT", {}, [&](const Piece& p) {
        if (std::abs(p.a.y - p.b.y) <= 1e-6) return std::abs(p.a.y - p0.y) <= 0.1 && std::max(p.a.x, p.b.x) <= p0.x + 0.1;
        if (std::abs(p.a.x - p.b.x) > 1e-6) return false;
        if (std::abs(p.a.x - (p0.x - 150.0)) <= 0.1) return true;
        const double low = std::min(p.a.y, p.b.y);
        for (const std::vector<double>& ends : horizontalEnds)
            if (std::any_of(ends.begin(), ends.end(), [&](double y) { return AtCorner(low, y); })) return true;
        return false;
    });

    // The riser pass draws no cold run of its own on the served risers:
    // every vertical cold line near a riser starts at a socket's line.
    for (int r = 0; r < 3; ++r) {
        const double riserX = Drawing().GetStrangLineX(r, 0) + Drawing().GetRunLineOffset(r, 8);
        for (const Piece& p : pipes) {
            if (p.layer.CompareNoCase(CString(u"S_ZEICHNEN_TWK")) != 0 || std::abs(p.a.x - p.b.x) > 1e-6) continue;
            if (p.a.x < riserX - 0.1 || p.a.x > riserX + 2 * 70.0 + 0.1) continue;
            const double low = std::min(p.a.y, p.b.y);
            if (std::abs(p.a.x - riserX - 70.0 * std::round((p.a.x - riserX) / 70.0)) > 0.1) continue;
            EXPECT_TRUE(std::any_of(horizontalEnds[r].begin(), horizontalEnds[r].end(),
                                    [&](double y) { return AtCorner(low, y); }))
                << "a cold line of its own on riser " << r << " from " << low;
        }
    }
}

void RealisticScheme::ExpectDrinkingWaterMainManifold()
{
    ExpectJoinedAndRecorded(u"TVK_TW_BT", {});
    const std::vector<Piece> pipes = Pipes();

    // The house connection's row towards -x: valve, filter, non-return
    // valve and meter, each at its offset from the previous outlet.
    SG::tSymbol& hc = At(0, 0, 0, 2);
    const CSgHouseConnection* row = hc.GetHouseConnection();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Direction, 0);
    ASSERT_EQ(row->Parts.size(), 4u);
    AcGePoint3d from = SgDraw::InsertPoint(hc);
    const double offsets[] = {200, 256, 178, 150};
    const char16_t* names[] = {u"S_VALVE", u"S_FILTER", u"S_NONRETURN_VALVE_COMB", u"S_HWZ_L"};
    for (size_t i = 0; i < 4; ++i) {
        const SgDraw::tArmature::tMedium* part = row->Parts[i]->GetMedium(8, FALSE);
        ASSERT_TRUE(part && part->Connections) << i;
        const AcGePoint3d at = PositionOfReloaded(part->Block);
        EXPECT_EQ(getBlockname(ReloadedId(part->Block)), CString(names[i]));
        EXPECT_NEAR(at.x, from.x - offsets[i], 1e-6) << CString(names[i]).ToUtf8();
        EXPECT_NEAR(at.y, from.y, 1e-6) << CString(names[i]).ToUtf8();
        // The outlet: the part's connection furthest towards -x.
        auto& conns = static_cast<SG::AttrConnList&>(*part->Connections);
        ASSERT_GT(conns.GetCount(), 0);
        from = conns[0].Position;
        for (int k = 1; k < conns.GetCount(); ++k)
            if (conns[k].Position.x < from.x) from = conns[k].Position;
    }

    // Four sockets 500 apart along +x from the manifold, the heater's
    // first; each drop's valve with drain 200 below its header point.
    SG::tSymbol& manifold = At(0, 0, 0, 0);
    SG::tSymbol& heater = At(0, 0, 0, 1);
    const CSgManifoldSanitary* data = manifold.GetManifoldSanitary();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Sockets.size(), 4u);
    EXPECT_EQ(data->Sockets[0]->Symbol, &heater);
    const AcGePoint3d m = SgDraw::InsertPoint(manifold);
    const std::vector<std::pair<AcDbObjectId, AcGePoint3d>> drains = References(u"S_VALVE_W_DRAIN");
    EXPECT_EQ(drains.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const CSgManifoldSocketSanitary& socket = *data->Sockets[i];
        const double x = m.x + 500.0 * static_cast<double>(i);
        EXPECT_TRUE(Near(socket.DropLine.start, x, m.y)) << "socket " << i;
        EXPECT_LT(socket.DropLine.end.y, m.y) << "the drop of socket " << i << " runs down";
        if (i > 0) { EXPECT_EQ(socket.Strangs.GetSize(), 1) << "one riser per outlet section"; }
        EXPECT_TRUE(std::any_of(drains.begin(), drains.end(), [&](const auto& d) { return Near(d.second, x, m.y - 200.0); }))
            << "the valve with drain of socket " << i;
    }

    // The water heater exploded into its connection lines; its part stands
    // for it.
    EXPECT_NE(heater.GetHeaterConn(), nullptr);
    EXPECT_FALSE(Reloaded(heater).isNull()) << "the water heater's part stands for it";

    // The vent block on riser 2's cold and warm lines, which end at two
    // thirds of the top storey's height.
    const double ventY = doc.zeq.Storeys[3].RunTime.BaseLevel + 2.0 / 3.0 * 2750.0;
    const std::vector<std::pair<AcDbObjectId, AcGePoint3d>> vents = References(u"S_Entlueftung");
    ASSERT_EQ(vents.size(), 2u);
    for (const int medium : {8, 16}) {
        const double x = Drawing().GetStrangGeometry(2).GetPipe(medium).Segments[0].start.x;
        EXPECT_TRUE(std::any_of(vents.begin(), vents.end(), [&](const auto& v) { return Near(v.second, x, ventY); }))
            << "the vent on the run of " << medium;
        EXPECT_TRUE(std::any_of(pipes.begin(), pipes.end(), [&](const Piece& p) {
            return std::abs(p.a.x - x) <= 0.1 && std::abs(p.b.x - x) <= 0.1 &&
                   std::abs(std::max(p.a.y, p.b.y) - ventY) <= 0.1;
        })) << "the run of " << medium << " ends at the vent";
    }

    // The circulation junctions of every riser, from the circulation line to
    // the warm one: o below the warm run's top. None o above its foot: the
    // warm run's foot lies less than two line spacings below the
    // circulation run's, which the manifold's chains join there.
    for (int r = 0; r < 3; ++r) {
        const tLineSeg w = Drawing().GetStrangGeometry(r).GetPipe(16).GetSpan();
        const tLineSeg z = Drawing().GetStrangGeometry(r).GetPipe(32).GetSpan();
        const double o = CSgDrawingSanitary::CirculationJunctionOffset(w.end.y - w.start.y, 1.0);
        const auto junctionsAt = [&](double y) {
            return std::count_if(pipes.begin(), pipes.end(), [&](const Piece& p) {
                return p.layer.CompareNoCase(CString(u"S_ZEICHNEN_TWZ")) == 0 && std::abs(p.a.y - y) <= 0.1 &&
                       std::abs(p.b.y - y) <= 0.1 && PipeBetween({p}, AcGePoint3d(z.start.x, y, 0), AcGePoint3d(w.start.x, y, 0));
            });
        };
        EXPECT_EQ(junctionsAt(w.end.y - o), 1) << "the upper junction of riser " << r;
        EXPECT_EQ(junctionsAt(w.start.y + o), 0) << "no lower junction on riser " << r;
        EXPECT_GE(w.start.y, z.start.y - 2.0 * doc.filer.Settings.TW.DrawDistTW) << r;
    }

    // The riser valves: shut-off valves on the cold and warm risers, a
    // thermostatic control valve on each circulation riser.
    const std::vector<std::pair<AcDbObjectId, AcGePoint3d>> valves = References(u"S_VALVE");
    const std::vector<std::pair<AcDbObjectId, AcGePoint3d>> controls = References(u"S_CONTROLVALVE_THST");
    for (int r = 0; r < 3; ++r) {
        const auto onRun = [&](const std::vector<std::pair<AcDbObjectId, AcGePoint3d>>& refs, int medium) {
            const double x = Drawing().GetStrangGeometry(r).GetPipe(medium).GetSpan().start.x;
            return std::any_of(refs.begin(), refs.end(), [&](const auto& v) { return std::abs(v.second.x - x) <= 0.1; });
        };
        EXPECT_TRUE(onRun(valves, 8)) << "shut-off valve on the cold riser " << r;
        EXPECT_TRUE(onRun(valves, 16)) << "shut-off valve on the warm riser " << r;
        EXPECT_TRUE(onRun(controls, 32)) << "control valve on the circulation riser " << r;
    }
    EXPECT_EQ(controls.size(), 3u);

    // A flat's meters on its cold and warm supply, and the series
    // connection's pieces for both.
    EXPECT_EQ(References(u"S_WWZ").size(), 18u);
    EXPECT_EQ(References(u"pex_starr").size(), 18u);
    // A craftsman's label for each consumer and fitting of the flats.
    EXPECT_EQ(References(u"Trinkwasser_Verbraucher_Handwerker").size(), 28u);
}
