// A waste-water scheme of four storeys and three risers: the house
// connection in the ground (or hanging below the lowest ceiling), a basin
// and a WC beside every riser in every storey, a service opening at each
// riser's foot and the roof vents above the top storey.
#include "scheme/cadtools/BlockExtents.h"
#include "scheme/drawing/tests/RealisticSchemeFixture.h"

#include "platform/cadkit/EntityUtils.h"

#include <cfloat>

namespace {

constexpr int kStoreys = 4;
constexpr int kRisers = 3;

// The riser pieces of run 0 at the riser's line, bottom up.
std::vector<drawn::Piece> RiserPieces(double x)
{
    std::vector<drawn::Piece> out;
    for (const drawn::Piece& p : drawn::Pipes())
        if (std::abs(p.a.x - x) < 1e-6 && std::abs(p.b.x - x) < 1e-6 && p.layer.CompareNoCase(u"S_ZEICHNEN_SW") == 0)
            out.push_back(p);
    std::sort(out.begin(), out.end(), [](const drawn::Piece& a, const drawn::Piece& b) {
        return std::min(a.a.y, a.b.y) < std::min(b.a.y, b.b.y);
    });
    return out;
}

// The service opening at x stands at y on the riser line, and the line is
// cut at it: one piece ends on each of its two points.
void ExpectServiceOpening(double x, double y)
{
    const auto openings = drawn::References(u"S_2");
    const auto it = std::find_if(openings.begin(), openings.end(),
                                 [&](const auto& o) { return std::abs(o.second.x - x) < 1e-6; });
    ASSERT_NE(it, openings.end()) << "riser at " << x;
    EXPECT_NEAR(it->second.y, y, 1e-6) << "riser at " << x;
    CArrayEx<ConnTypes::tAttrData> points;
    CPipeConnector::GetInstance()->GetConnectionPoints(it->first, 128, TRUE, points);
    ASSERT_EQ(points.GetSize(), 2) << "riser at " << x;
    const std::vector<drawn::Piece> pieces = RiserPieces(x);
    for (const ConnTypes::tAttrData& p : points) {
        EXPECT_NEAR(p.Position.x, x, 1e-6);
        EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [&](const drawn::Piece& l) {
            return l.a.distanceTo(p.Position) <= 0.1 || l.b.distanceTo(p.Position) <= 0.1;
        })) << "riser at " << x << ": no piece ends at " << p.Position.y;
    }
}

// The vent line runs from the riser line's upper end at x to 500 above the
// top storey, 12800, with the roof vent on its end.
void ExpectRoofVent(double x)
{
    const std::vector<drawn::Piece> pieces = RiserPieces(x);
    ASSERT_FALSE(pieces.empty()) << "riser at " << x;
    double top = -DBL_MAX;
    for (const drawn::Piece& p : pieces) top = std::max({top, p.a.y, p.b.y});
    const double ventTop = 12800.0;
    // The vent starts where the riser line ends: at its top piece, or, where
    // the last branch joins there, on the far leg of the tee the fittings
    // pass put at the riser line's end.
    const auto tees = drawn::References(u"FIT_T");
    bool vent = false;
    for (const drawn::Piece& p : drawn::Pipes()) {
        if (p.layer.CompareNoCase(u"S_ZEICHNEN_SWL") != 0 || std::abs(p.a.x - x) > 1e-6 || std::abs(p.b.x - x) > 1e-6 ||
            std::abs(p.b.y - ventTop) > 0.1)
            continue;
        const AcGePoint3d middle(x, (p.a.y + top) / 2, 0);
        vent = vent || std::abs(p.a.y - top) < 0.1 || std::any_of(tees.begin(), tees.end(), [&](const auto& t) {
                   return t.second.isEqualTo(middle, AcGeTol(0.1, 0.1));
               });
    }
    EXPECT_TRUE(vent) << "riser at " << x << ": no vent from " << top;
    const auto caps = drawn::References(u"S_RBL");
    EXPECT_TRUE(std::any_of(caps.begin(), caps.end(), [&](const auto& c) {
        return c.second.isEqualTo(AcGePoint3d(x, ventTop, 0), AcGeTol(0.1, 0.1));
    })) << "riser at " << x;
}

// Whether a pipe ends on the waste-water point of a drawn block.
bool Joined(const AcDbObjectId& block)
{
    CArrayEx<ConnTypes::tAttrData> points;
    if (CPipeConnector::GetInstance()->GetConnectionPoints(block, 128, FALSE, points) <= 0) return false;
    const std::vector<drawn::Piece> pipes = drawn::Pipes();
    for (const ConnTypes::tAttrData& p : points)
        for (const drawn::Piece& l : pipes)
            if (l.a.distanceTo(p.Position) <= 0.1 || l.b.distanceTo(p.Position) <= 0.1) return true;
    return false;
}

// A consumer's craftsman label: centred over it at its floor's label
// height, 1400 above the floor.
void ExpectCraftsmanLabel(const SG::tSymbol& consumer, double floor)
{
    const auto labels = drawn::References(u"Abwasser_Verbraucher_Handwerker");
    const double middle = consumer.RunTime.InsertPoint.X + (consumer.RunTime.Extents.Min.X + consumer.RunTime.Extents.Max.X) / 2;
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const auto& l) {
        AcDbExtents box;
        return std::abs(l.second.y - (floor + 1400.0)) < 1e-6 && GetEntityExtents(l.first, box) &&
               std::abs((box.minPoint().x + box.maxPoint().x) / 2 - middle) < 1.0;
    })) << "no label centred at " << middle << ", " << floor + 1400.0;
}

} // namespace

void RealisticScheme::LayWasteWater(int sewerConnPos)
{
    Scheme(SG::eNetWasteWater, kStoreys, kRisers);
    doc.filer.Settings.AW.SewerConnPos = sewerConnPos;
    for (int r = 0; r < kRisers; ++r) doc.zeq.Strangs[static_cast<size_t>(r)].AW.ServiceOpening = 1;
    Put(0, 0, 0, 0, u"S_98");
    for (int s = 0; s < kStoreys; ++s)
        for (int r = 0; r < kRisers; ++r) {
            Put(s, r, 1, 0, u"S_WT");
            Put(s, r, 1, 1, u"S_77");
        }
    Put(1, 1, 0, 0, u"S_28");
    OffPalette(u"S_28");
}

TEST_F(RealisticScheme, WasteWater)
{
    LayWasteWater(0);
    ASSERT_TRUE(DrawSaveAndReload("realistic_wastewater.dxf"));
    ExpectJoinedAndRecorded(u"TVK_AW_BT", {CString(u"S_ZEICHNEN_SWL")});

    // The house connection in the ground left of the layout, its extents
    // grown by 15 at the outer corner.
    const SG::tSymbol& hc = At(0, 0, 0, 0);
    EXPECT_NEAR(hc.RunTime.InsertPoint.X, State().LayoutExtents.minPoint().x - 200, 1e-6);
    EXPECT_NEAR(hc.RunTime.InsertPoint.Y, 900, 1e-6);
    AcDbExtents drawnBox;
    ASSERT_TRUE(GetEntityExtents(Reloaded(hc), drawnBox));
    EXPECT_NEAR(hc.RunTime.Extents.Min.X, drawnBox.minPoint().x - 15, 1e-6);
    EXPECT_NEAR(hc.RunTime.Extents.Min.Y, drawnBox.minPoint().y - 15, 1e-6);
    EXPECT_NEAR(hc.RunTime.Extents.Max.X, drawnBox.maxPoint().x, 1e-6);
    EXPECT_NEAR(hc.RunTime.Extents.Max.Y, drawnBox.maxPoint().y, 1e-6);

    // Each riser: the service opening at 30 % of storey 0, the vent above.
    for (int r = 0; r < kRisers; ++r) {
        ExpectServiceOpening(Drawing().GetStrangLineX(r, 0), 1500 + 0.3 * 2550);
        ExpectRoofVent(Drawing().GetStrangLineX(r, 0));
    }
    EXPECT_EQ(drawn::References(u"S_2").size(), static_cast<size_t>(kRisers));

    // The floor gully placed below its pipe level is drawn 120 above it.
    const SG::tSymbol& gully = At(1, 1, 0, 0);
    const double level = Drawing().GetPipeLevelAt(SG::tStrangPos(1, 1), SG::tPipesPos(0), 128) -
                         Drawing().GetRunOffset(1, 128);
    EXPECT_LT(gully.RunTime.InsertPoint.Y, level + 120);
    const auto gullies = drawn::References(u"S_28");
    ASSERT_EQ(gullies.size(), 1u);
    EXPECT_NEAR(gullies[0].second.y, level + 120, 1e-6);
    EXPECT_NEAR(gullies[0].second.x, gully.RunTime.InsertPoint.X, 1e-6);
    EXPECT_TRUE(Joined(Reloaded(gully)));

    // Every basin and WC is joined.
    for (int s = 0; s < kStoreys; ++s)
        for (int r = 0; r < kRisers; ++r)
            for (int k : {0, 1}) EXPECT_TRUE(Joined(Reloaded(At(s, r, 1, k)))) << s << "/" << r << "/" << k;

    // Every basin and WC carries its craftsman label, and nothing else does.
    EXPECT_EQ(drawn::References(u"Abwasser_Verbraucher_Handwerker").size(), static_cast<size_t>(kStoreys * kRisers * 2));
    for (int s = 0; s < kStoreys; ++s) {
        const double floor = doc.zeq.Storeys[static_cast<size_t>(s)].RunTime.FloorLevel;
        for (int r = 0; r < kRisers; ++r)
            for (int k : {0, 1}) {
                SCOPED_TRACE(testing::Message() << s << "/" << r << "/" << k);
                ExpectCraftsmanLabel(At(s, r, 1, k), floor);
            }
    }
}

TEST_F(RealisticScheme, WasteWaterHanging)
{
    LayWasteWater(1);
    ASSERT_TRUE(DrawSaveAndReload("realistic_wastewater_hanging.dxf"));
    ExpectJoinedAndRecorded(u"TVK_AW_BT", {CString(u"S_ZEICHNEN_SWL")});

    // Hanging below storey 0's ceiling: its top 4050 less 300, less the
    // largest run offset (none in this net).
    const SG::tSymbol& hc = At(0, 0, 0, 0);
    EXPECT_NEAR(hc.RunTime.InsertPoint.Y, 3750, 1e-6);
    // Each riser line starts at the house connection's pipe, which the
    // fitting at its foot trims; the service opening stands 130 above.
    for (int r = 0; r < kRisers; ++r) {
        ExpectServiceOpening(Drawing().GetStrangLineX(r, 0), 3750 + 130);
        ExpectRoofVent(Drawing().GetStrangLineX(r, 0));
    }
    // Storey 0's consumers hang above the house connection: their chains
    // are dropped; the storeys above are joined.
    for (int r = 0; r < kRisers; ++r)
        for (int k : {0, 1}) {
            EXPECT_FALSE(Joined(Reloaded(At(0, r, 1, k)))) << r << "/" << k;
            for (int s = 1; s < kStoreys; ++s) EXPECT_TRUE(Joined(Reloaded(At(s, r, 1, k)))) << s << "/" << r << "/" << k;
        }
}
