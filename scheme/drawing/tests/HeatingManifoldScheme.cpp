// The heating scheme with its main manifold end to end: four storeys, three
// risers in two temperature groups, the exploded boiler, the hot-water tank
// and the manifold in the basement, consumers on every riser above, a
// floor-heating manifold and a heat meter with its shut-off valve.
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/tests/RealisticSchemeFixture.h"
#include "scheme/model/module/XDataBinary.h"

#include "platform/cadkit/RESBUFCLASS.h"

#include <cmath>
#include <cstring>

using namespace drawn;

void RealisticScheme::LayHeatingManifold()
{
    Scheme(SG::eNetHeating, 4, 3);
    for (int r = 0; r < 3; ++r) {
        SG::tStrangDataHZ& hz = doc.zeq.Strangs[static_cast<size_t>(r)].HZ;
        hz.VLTemp = r < 2 ? 70.0 : 55.0;
        hz.RLTemp = r < 2 ? 50.0 : 45.0;
        hz.ValveType = 1;
    }
    // Outside in on the left of riser 0 in the basement.
    Put(0, 0, 0, 2, u"X_KESSELKomponente_V");
    SG::tHotWaterTankData& tank = Put(0, 0, 0, 1, u"X_TE_SIB_V").GetHotWaterTankData();
    tank.TankValve = 1;
    tank.TankPump = 1;
    Put(0, 0, 0, 0, u"H_MainManifold");
    for (int s = 1; s < 4; ++s)
        for (int r = 0; r < 3; ++r)
            for (int side = 0; side < 2; ++side) Put(s, r, side, 0, u"H_VERBRAUCHER");
    Put(2, 1, 1, 1, u"FHManifold").GetFHManifoldData().CircuitCount = 8;
    // The one-riser group's pieces count to the riser's manifold section.
    doc.zeq.Strangs[2].ManifoldSection.Length = 4.0;
    // The shut-off valve nearest the riser, the heat meter behind it.
    Put(1, 2, 1, 0, u"H_701");
    Put(1, 2, 1, 1, u"H_WMZ");
    Put(1, 2, 1, 2, u"H_VERBRAUCHER");
    State().SymbolProps[CString(u"X_KESSELKomponente_V")].Explode = 1;
}

namespace {

// The block references of model space named so, with their positions.
std::vector<AcGePoint3d> PlacesOf(const char16_t* name)
{
    std::vector<AcGePoint3d> out;
    ForEachEntity([&](const AcDbObjectId&, AcDbEntity* e) {
        if (const AcDbBlockReference* ref = AcDbBlockReference::cast(e))
            if (getBlockname(ref).CompareNoCase(CString(name)) == 0) out.push_back(ref->position());
    });
    return out;
}

AcDbObjectId RefNamedAt(const char16_t* name, double x, double tolerance)
{
    AcDbObjectId found;
    ForEachEntity([&](const AcDbObjectId& id, AcDbEntity* e) {
        if (const AcDbBlockReference* ref = AcDbBlockReference::cast(e))
            if (getBlockname(ref).CompareNoCase(CString(name)) == 0 && std::abs(ref->position().x - x) <= tolerance)
                found = id;
    });
    return found;
}

// The standard-component block of the entity: its byte record.
std::vector<unsigned char> ComponentRecord(const AcDbObjectId& id)
{
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return {};
    RESBUFCLASS xdata(e->xData(u"TORVEK"));
    e->close();
    const int size = GetXDataBinarySize(xdata.GetChain(), CString(u"TORVEK"));
    std::vector<unsigned char> out(static_cast<size_t>(std::max(size, 0)));
    if (size <= 0 || !ReadXDataBinary(xdata.GetChain(), size, out.data(), CString(u"TORVEK"), true)) return {};
    return out;
}

} // namespace

void RealisticScheme::ExpectHeatingManifold()
{
    // Every pipe end of the net meets a connection point or another pipe,
    // and nothing is marked.
    EXPECT_GT(ExpectPipeEndsJoined(), 200);
    const std::vector<Piece> pipes = Pipes();
    EXPECT_TRUE(PlacesOf(u"Error").empty()) << "error markers";
    EXPECT_EQ(drawn::CountOnLayer(u"Report"), 0);
    int recorded = 0;
    for (const Piece& p : pipes)
        if (HasXDataOf(p.id, CString(u"TVK_HZ_BT"))) ++recorded;
    EXPECT_GT(recorded, 50) << "the chains' pipes carry the pipe record";

    SG::tSymbol& manifold = At(0, 0, 0, 0);
    SG::tSymbol& tank = At(0, 0, 0, 1);
    SG::tSymbol& boiler = At(0, 0, 0, 2);
    const CSgManifoldHeating* data = manifold.GetManifoldHeating(FALSE);
    ASSERT_NE(data, nullptr);
    const AcGePoint3d m = SgDraw::InsertPoint(manifold);

    // Four sockets 500 apart: the tank, the source, then the two groups.
    ASSERT_EQ(data->Sockets.size(), 4u);
    EXPECT_EQ(data->Sockets[0]->Symbol, &tank);
    EXPECT_EQ(data->Sockets[1]->Symbol, &boiler);
    EXPECT_TRUE(data->Sockets[2]->StrangGroup.From == 0 && data->Sockets[2]->StrangGroup.To == 1);
    EXPECT_TRUE(data->Sockets[3]->StrangGroup.From == 2 && data->Sockets[3]->StrangGroup.To == 2);
    // The branch ends by the layout at full storey height: 1550 for the
    // tank, 1450 for the source, 1625 and 1725 for the groups above the
    // header, less the medium's offset in the riser; the return's header
    // 200 right and 100 up.
    const double drop[4] = {1550, 1450, 1625, 1725};
    for (size_t i = 0; i < 4; ++i)
        for (int k = 0; k < 2; ++k) {
            const tLineSeg& branch = data->Sockets[i]->Branches[k].BranchLine;
            const double o = Drawing().GetRunOffset(0, k + 1);
            EXPECT_NEAR(branch.start.x, m.x + 500.0 * static_cast<double>(i) + 200.0 * k, 1e-6) << i << "/" << k;
            EXPECT_NEAR(branch.start.y, m.y + 100.0 * k, 1e-6) << i << "/" << k;
            EXPECT_NEAR(branch.end.y, m.y + drop[i] - o, 1e-6) << i << "/" << k;
        }

    // The groups' hydraulics: on the supply from y0 = header + 300 the
    // shut-off valve, the mixing valve 250 higher, the pump 300 and the
    // check valve 250 above it, the closing valve 250 higher; on the return
    // from y0 = header + 300 the valve, the tee 250 higher and the closing
    // valve at y0 + 800 + 250.
    for (size_t i = 2; i < 4; ++i) {
        const double vx = data->Sockets[i]->Branches[0].BranchLine.start.x;
        const double rx = data->Sockets[i]->Branches[1].BranchLine.start.x;
        const double y0 = m.y + 300.0;
        const std::pair<const char16_t*, double> supply[] = {
            {u"H_701", y0}, {u"H_MIXERVALVE_Armatur", y0 + 250}, {u"H_PUMP2", y0 + 550}, {u"H_731", y0 + 800}};
        for (const auto& [name, y] : supply) {
            const std::vector<AcGePoint3d> at = PlacesOf(name);
            EXPECT_TRUE(std::any_of(at.begin(), at.end(), [&](const AcGePoint3d& p) {
                return p.distanceTo(AcGePoint3d(vx, y, 0)) <= 1e-6;
            })) << CString(name).ToUtf8() << " of socket " << i;
        }
        const double ry0 = m.y + 100.0 + 200.0;
        const std::vector<AcGePoint3d> valves = PlacesOf(u"H_701");
        for (double y : {ry0, ry0 + 800.0 + 250.0})
            EXPECT_TRUE(std::any_of(valves.begin(), valves.end(), [&](const AcGePoint3d& p) {
                return p.distanceTo(AcGePoint3d(rx, y, 0)) <= 1e-6;
            })) << "return valve at " << y << " of socket " << i;
        EXPECT_FALSE(RefNamedAt(u"FIT_T", rx, 1e-6).isNull()) << "the return's tee of socket " << i;
    }
    // The first group's mixing-valve record: flow and return in kelvin,
    // 0.3, 0.0, -1 and four zero bytes.
    unsigned char want[40];
    CSgManifoldSocketHeating::MixingValveRecord(70.0, 50.0, want);
    const std::vector<unsigned char> record =
        ComponentRecord(RefNamedAt(u"H_MIXERVALVE_Armatur", data->Sockets[2]->Branches[0].BranchLine.start.x, 1e-6));
    ASSERT_EQ(record.size(), 40u);
    EXPECT_EQ(std::memcmp(record.data(), want, 40), 0);
    double kelvin[2];
    std::memcpy(kelvin, record.data(), sizeof kelvin);
    EXPECT_DOUBLE_EQ(kelvin[0], 343.15);
    EXPECT_DOUBLE_EQ(kelvin[1], 323.15);

    // The boiler without its pump (a manifold drives it, no buffer tank):
    // one line from its body up to the supply chain.
    const double boilerX = SgDraw::InsertPoint(boiler).x;
    for (const AcGePoint3d& p : PlacesOf(u"H_PUMP2"))
        EXPECT_GT(p.x, boilerX + boiler.RunTime.Extents.Max.X) << "a pump left at the boiler";
    const double flowX = boilerX - 3 * 25.0;
    int flowLines = 0;
    for (const Piece& p : Pipes())
        if (std::abs(p.a.x - flowX) < 1e-6 && std::abs(p.b.x - flowX) < 1e-6) {
            ++flowLines;
            EXPECT_NEAR(std::min(p.a.y, p.b.y), SgDraw::InsertPoint(boiler).y + 12 * 25.0, 1e-6) << "from the body";
            EXPECT_NEAR(std::max(p.a.y, p.b.y), data->Sockets[1]->Branches[0].BranchLine.end.y, 1e-6) << "to the chain";
        }
    EXPECT_EQ(flowLines, 1);

    // The riser valves: "H_701" on each flow riser, "H_STRV" on each return.
    for (int r = 0; r < 3; ++r) {
        const double vl = Drawing().GetStrangGeometry(r).GetPipe(1).Segments[0].start.x;
        const double rl = Drawing().GetStrangGeometry(r).GetPipe(2).Segments[0].start.x;
        EXPECT_FALSE(RefNamedAt(u"H_701", vl, 1e-6).isNull()) << "flow valve on riser " << r;
        EXPECT_FALSE(RefNamedAt(u"H_STRV", rl, 1e-6).isNull()) << "return valve on riser " << r;
    }

    // The floor-heating manifold's block of 8 circuits with its record.
    const std::vector<AcGePoint3d> fh = PlacesOf(u"FBHVVL08");
    ASSERT_EQ(fh.size(), 1u);
    const std::vector<unsigned char> fhRecord = ComponentRecord(RefNamedAt(u"FBHVVL08", fh[0].x, 1e-6));
    ASSERT_EQ(fhRecord.size(), sizeof(SG::tFHManifoldData));
    SG::tFHManifoldData fhData{};
    std::memcpy(&fhData, fhRecord.data(), sizeof fhData);
    EXPECT_EQ(fhData.CircuitCount, 8);
    // Its block file is drawn in millimetres: at the unit scale, mirrored
    // on the right side.
    AcDbBlockReference* fhRef = nullptr;
    ASSERT_EQ(acdbOpenObject(fhRef, RefNamedAt(u"FBHVVL08", fh[0].x, 1e-6), AcDb::kForRead), Acad::eOk);
    const AcGeScale3d fhScale = fhRef->scaleFactors();
    fhRef->close();
    EXPECT_DOUBLE_EQ(fhScale.sx, -1.0);
    EXPECT_DOUBLE_EQ(fhScale.sy, 1.0);

    // The heat meter's block on the return; the flow passes it.
    EXPECT_EQ(PlacesOf(u"H_WMZ").size(), 1u);
    // The consumers on both sides of riser 2 in storey 1 hang behind the
    // meter: per run the riser is left there by one pipe, the link through
    // the valve, and the pipe to the consumer across passes the riser
    // without a link of its own to it.
    const double storey1 = doc.zeq.Storeys[1].RunTime.BaseLevel;
    for (int run : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "medium " << run);
        const double x = Drawing().GetStrangGeometry(2).GetPipe(run).Segments[0].start.x;
        const QString layer = run == 1 ? QStringLiteral("H_ZEICHNEN_VL") : QStringLiteral("H_ZEICHNEN_RL");
        int leaving = 0, passing = 0;
        for (const Piece& p : pipes) {
            if (!p.layer.ToQString().startsWith(layer, Qt::CaseInsensitive)) continue;
            if (std::abs(p.a.y - p.b.y) > 1e-6 || p.a.y < storey1 || p.a.y > storey1 + 500.0) continue;
            const double lo = std::min(p.a.x, p.b.x), hi = std::max(p.a.x, p.b.x);
            if (hi <= x) continue;
            if (lo >= x - 0.1 && lo <= x + 50.0) ++leaving;
            else if (lo < x) ++passing;
        }
        EXPECT_EQ(leaving, 1) << "one link leaves the riser on the meter's side";
        EXPECT_EQ(passing, 1) << "the consumer across is fed from behind the meter";
    }
}
