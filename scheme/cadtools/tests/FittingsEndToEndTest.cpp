// The fittings engine over an exact network of supply and return lines:
// splits, the fittings at their points and angles, the lines trimmed to
// their legs, the markers, a second pass that changes nothing, and the
// drawing saved, audited and read back. Then generated networks run with
// and without the grid give the same result.
#include "scheme/cadtools/CAutoFittings.h"
#include "scheme/cadtools/tests/FittingsFixture.h"

#include "platform/cadkit/tvkLayerUtil.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <set>
#include <string>

namespace {

std::vector<std::pair<AcDbObjectId, AcDbObjectId>> g_splits;
std::vector<double> g_cuts; // where each new piece starts when it is told
AcDbObjectId g_vetoed;
int Veto(AcDbObjectId line) { return line == g_vetoed ? 0 : 1; }
void Split(AcDbObjectId line, AcDbObjectId piece)
{
    g_splits.push_back({line, piece});
    AcDbLine* l = nullptr;
    if (acdbOpenObject(l, piece, AcDb::kForRead) != Acad::eOk) return;
    g_cuts.push_back(l->startPoint().y);
    l->close();
}

class FittingsNetwork : public FittingsFixture {
protected:
    void SetUp() override
    {
        FittingsFixture::SetUp();
        setVar(u"ZEICHNUNGSEINHEIT", 1.0);
        setVar(u"FITSCALE", 20.0);
        g_splits.clear();
        g_cuts.clear();
        // An earlier test's vetoed line belongs to a drawing that is gone;
        // a stub of this drawing may lie where its stub lay.
        g_vetoed = AcDbObjectId::kNull;
    }
    // One pass as the drawing runs it, over both layers.
    void pass(bool useIndex = true)
    {
        CAutoFittings engine(nullptr, nullptr, nullptr);
        engine.UseIndex = useIndex;
        engine.Bends = 1;
        engine.CrossTees = 1;
        engine.CleanUp = 0;
        engine.Warnings = 0;
        engine.PointTolerance = 0.1;
        engine.CanSplit = &Veto;
        engine.LineSplit = &Split;
        AcDbObjectIdArray layers;
        layers.append(layer(u"VL"));
        layers.append(layer(u"RL"));
        engine.AddLayers(layers);
        engine.ProcessLayers();
    }
    std::vector<std::tuple<std::string, AcGePoint3d, double, AcGeVector3d>> summary()
    {
        std::vector<std::tuple<std::string, AcGePoint3d, double, AcGeVector3d>> out;
        for (const FittingRef& f : fittingRefs()) out.emplace_back(f.Name.ToUtf8(), f.Position, f.Scale, f.Normal);
        return out;
    }
};

const FittingRef* find(const std::vector<FittingRef>& refs, const char16_t* name)
{
    for (const FittingRef& f : refs)
        if (f.Name == name) return &f;
    return nullptr;
}

TEST_F(FittingsNetwork, AnExactNetworkGetsItsFittings)
{
    const AcDbObjectId vl = layer(u"VL");
    const AcDbObjectId riser = line(vl, {0, 0, 0}, {0, 3000, 0});
    line(vl, {-1000, 1000, 0}, {0, 1000, 0});                     // L1
    line(vl, {0, 1000, 0}, {1000, 1000, 0});                      // R1
    line(vl, {1000, 1000, 0}, {1000, 600, 0});                    // V1
    line(vl, {-1000, 1000, 0}, {-1173.648, 1984.808, 0});         // D1, 100 degrees to L1
    line(vl, {0, 2000, 0}, {984.808, 2173.648, 0});               // R2, 80 degrees to the riser
    line(vl, {1000, 600, 0}, {1003, 600, 0});                     // S, too short
    g_vetoed = line(vl, {-1000, 2500, 0}, {1000, 2500, 0});       // E, kept whole
    line(layer(u"RL"), {-500, 500, 0}, {-500, 1500, 0});
    pass();

    ASSERT_EQ(g_splits.size(), 3u);
    EXPECT_EQ(g_splits[0].first, riser);
    for (const auto& split : g_splits) EXPECT_NE(split.first, g_vetoed);
    EXPECT_EQ(g_cuts, (std::vector<double>{1000, 2000, 2500}));

    const std::vector<FittingRef> refs = fittingRefs();
    ASSERT_EQ(refs.size(), 4u);
    const FittingRef* kt = find(refs, u"FIT_KT");
    const FittingRef* tee = find(refs, u"FIT_T");
    const FittingRef* r90 = find(refs, u"FIT_R90");
    const FittingRef* r105 = find(refs, u"FIT_R105");
    ASSERT_TRUE(kt && tee && r90 && r105);
    EXPECT_EQ(kt->Position, AcGePoint3d(0, 1000, 0));
    EXPECT_EQ(tee->Position, AcGePoint3d(0, 2000, 0));
    EXPECT_EQ(r90->Position, AcGePoint3d(1000, 1000, 0));
    EXPECT_EQ(r105->Position, AcGePoint3d(-1000, 1000, 0));
    for (const AcGePoint3d& p : {AcGePoint3d(0, 980, 0), AcGePoint3d(0, 1020, 0), AcGePoint3d(-20, 1000, 0),
                                 AcGePoint3d(20, 1000, 0), AcGePoint3d(0, 1980, 0), AcGePoint3d(0, 2020, 0),
                                 AcGePoint3d(20, 2000, 0), AcGePoint3d(980, 1000, 0), AcGePoint3d(1000, 980, 0),
                                 AcGePoint3d(-980, 1000, 0), AcGePoint3d(-1005.176, 1019.319, 0)})
        EXPECT_TRUE(hasLineEnd(p, 1e-3)) << p.x << " " << p.y;
    for (const FittingRef& f : refs) {
        EXPECT_DOUBLE_EQ(f.Scale, 20.0) << f.Name.ToUtf8();
        for (const AcGePoint3d& leg : legEnds(f)) EXPECT_TRUE(hasLineEnd(leg, 1e-9)) << f.Name.ToUtf8();
    }
    EXPECT_FALSE(hasLineEnd({0, 1000, 0})) << "trimmed away from the cross tee";
    EXPECT_TRUE(hasLineEnd({1000, 600, 0})) << "the short stub is an error point, no fitting";
    EXPECT_TRUE(hasLineEnd({0, 2500, 0})) << "no fitting where the kept line crosses";
    EXPECT_TRUE(hasLineEnd({-500, 500, 0}));
    const std::u16string text = printed();
    for (const char16_t* m : {u"\n1 Kreuz-T-Stücke werden eingesetzt", u"\n1 T-Stücke werden eingesetzt",
                              u"\n2 Bögen werden eingesetzt"})
        EXPECT_NE(text.find(m), std::u16string::npos) << CString(m).ToUtf8();
    EXPECT_EQ(text.find(u"eingesetzt."), std::u16string::npos) << "trailing full stops trimmed";
    EXPECT_EQ(text.find(u"Anschlusskreise"), std::u16string::npos) << "no count of 0 is printed";

    {
        CAutoFittings engine(nullptr, nullptr, nullptr);
        engine.RefreshFittingMarkers(TRUE, TRUE);
    }
    ASSERT_EQ(circles().size(), 1u);
    AcDbCircle* marker = nullptr;
    ASSERT_EQ(acdbOpenObject(marker, circles()[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(marker->center(), AcGePoint3d(0, 2000, 0));
    EXPECT_DOUBLE_EQ(marker->radius(), 20.0);
    marker->close();

    // A second pass finds every end served.
    const auto before = summary();
    const auto linesBefore = lines();
    g_splits.clear();
    pass();
    EXPECT_EQ(summary(), before);
    EXPECT_EQ(lines(), linesBefore);
    EXPECT_TRUE(g_splits.empty());
    EXPECT_EQ(acdbOpenObjectCount(), 0);

    const CString file = auditPath("fittings_network.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk);
    readBack(file);
    EXPECT_EQ(summary(), before) << "names, positions, scales and normals read back";
    bool mirrored = false;
    for (const auto& f : before) mirrored = mirrored || std::get<3>(f).z < 0;
    EXPECT_TRUE(mirrored) << "some fittings are mirrored";
    TORVEKVARS vars;
    ASSERT_EQ(circles().size(), 1u);
    int value = -1;
    EXPECT_TRUE(vars.get(CString(u"Marker"), value, kVarSaveObject, circles()[0]));
    EXPECT_EQ(value, 0);
}

// A generated network with every kind of meeting, drawn twice.
void DrawGrid(FittingsFixture& f, const AcDbObjectId& vl, const AcDbObjectId& rl, int rows, int columns)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const AcGePoint3d o(c * 400.0, r * 400.0, 0);
            const AcDbObjectId& on = (r + c) % 2 ? vl : rl;
            // A crossing, a tee on one side, a corner, a short stub.
            f.line(on, o, o + AcGeVector3d(300, 0, 0));
            f.line(on, o + AcGeVector3d(150, -100, 0), o + AcGeVector3d(150, 100, 0));
            f.line(on, o + AcGeVector3d(300, 0, 0), o + AcGeVector3d(300, 200, 0));
            f.line(on, o + AcGeVector3d(300, 200, 0), o + AcGeVector3d(200, 200, 0));
            f.line(on, o + AcGeVector3d(250, 200, 0), o + AcGeVector3d(250, 260, 0));
            f.line(on, o + AcGeVector3d(0, 0, 0), o + AcGeVector3d(-3, 0, 0));
        }
}

TEST_F(FittingsNetwork, TheGridGivesWhatEveryPairGives)
{
    std::vector<std::tuple<std::string, AcGePoint3d, double, AcGeVector3d>> results[2];
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> ends[2];
    long counts[2][4] = {};
    for (int useIndex = 0; useIndex < 2; ++useIndex) {
        TearDown();
        SetUp();
        DrawGrid(*this, layer(u"VL"), layer(u"RL"), 6, 6);
        pass(useIndex == 1);
        counts[useIndex][0] = static_cast<long>(g_splits.size());
        results[useIndex] = summary();
        ends[useIndex] = lines();
    }
    EXPECT_EQ(counts[0][0], counts[1][0]);
    EXPECT_GT(counts[1][0], 0);
    EXPECT_EQ(results[0], results[1]) << "the same fittings in the same order";
    EXPECT_EQ(ends[0], ends[1]);
    std::set<std::string> kinds;
    for (const auto& r : results[1]) kinds.insert(std::get<0>(r));
    EXPECT_EQ(kinds, (std::set<std::string>{"FIT_KT", "FIT_R90", "FIT_T"}));
}

// A generated network with every kind of meeting, exact and not: runs end
// to end along a lattice with upward runs at some nodes (straight runs,
// corners, tees and crosses at the nodes), branches ending on a run's
// interior, lines crossing a run, lines lying along part of a run, lines of
// no length, ends moved off their point by less and by more than the
// tolerance of 0.1, and lines on both layers.
void DrawRandomNetwork(FittingsFixture& f, const AcDbObjectId& vl, const AcDbObjectId& rl, unsigned seed, int size)
{
    std::mt19937 random(seed);
    const double offsets[] = {0.0, 0.0, 0.0, 0.0, 0.05, -0.05, 0.0999, -0.1001, 0.15, 1e-9};
    const auto off = [&] { return offsets[random() % std::size(offsets)]; };
    const auto near = [&](double x, double y) { return AcGePoint3d(x + off(), y + off(), 0.0); };
    const double step = 400.0;
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c) {
            const double x = c * step, y = r * step;
            const AcDbObjectId& on = random() % 4 == 0 ? rl : vl;
            f.line(on, near(x, y), near(x + step, y));
            if (random() % 2) f.line(on, near(x, y), near(x, y + step));
            switch (random() % 7) {
            case 0: // a branch ending on the run
                f.line(on, near(x + 150, y), near(x + 150, y + 120));
                break;
            case 1: // a line crossing the run
                f.line(on, near(x + 250, y - 100), near(x + 250, y + 100));
                break;
            case 2: // a line along part of the run
                f.line(on, near(x + 100, y), near(x + 220, y));
                break;
            case 3: // a line of no length on the run
            {
                const AcGePoint3d p = near(x + 300, y);
                f.line(on, p, p);
                break;
            }
            case 4: // a slanted branch at the node
                f.line(random() % 2 ? rl : vl, near(x, y), near(x - 90, y + 160));
                break;
            case 5: // a short stub at the node
                f.line(on, near(x, y), near(x - 3, y));
                break;
            default:
                break;
            }
        }
}

TEST_F(FittingsNetwork, RandomNetworksGetWithTheGridWhatEveryPairGives)
{
    struct Case {
        unsigned Seed;
        int Size;
    };
    for (const Case& c : {Case{1, 4}, Case{2, 6}, Case{3, 6}, Case{4, 8}, Case{5, 8}}) {
        std::vector<std::tuple<std::string, AcGePoint3d, double, AcGeVector3d>> results[2];
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> ends[2];
        std::vector<double> cuts[2];
        std::u16string printedText[2];
        for (int useIndex = 0; useIndex < 2; ++useIndex) {
            TearDown();
            SetUp();
            DrawRandomNetwork(*this, layer(u"VL"), layer(u"RL"), c.Seed, c.Size);
            pass(useIndex == 1);
            results[useIndex] = summary();
            ends[useIndex] = lines();
            cuts[useIndex] = g_cuts;
            printedText[useIndex] = printed();
        }
        SCOPED_TRACE("seed " + std::to_string(c.Seed));
        EXPECT_FALSE(cuts[1].empty()) << "lines are split";
        EXPECT_EQ(cuts[0], cuts[1]) << "the same splits in the same order";
        EXPECT_EQ(results[0], results[1]) << "the same fittings in the same order";
        EXPECT_EQ(ends[0], ends[1]);
        EXPECT_EQ(printedText[0], printedText[1]) << "the same counts and markers";
        std::set<std::string> kinds;
        for (const auto& r : results[1]) kinds.insert(std::get<0>(r));
        EXPECT_GE(kinds.size(), 3u) << "tees, cross tees and bends of several angles";
    }
}

TEST_F(FittingsNetwork, HugeAndNonFiniteCoordinatesAreSearchedInFull)
{
    const AcDbObjectId vl = layer(u"VL");
    line(vl, {0, 0, 0}, {200, 0, 0});
    line(vl, {100, 0, 0}, {100, 100, 0});
    line(vl, {1e20, 0, 0}, {1e20, 100, 0});
    line(vl, {-1e20, -1e20, 0}, {1e20, -1e20, 0});
    line(vl, {std::nan(""), 0, 0}, {0, 5000, 0});
    pass();
    EXPECT_NE(find(fittingRefs(), u"FIT_T"), nullptr);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

} // namespace
