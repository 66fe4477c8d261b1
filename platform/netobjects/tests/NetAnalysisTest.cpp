// The grid index answers like a search over every item, also for long
// diagonals, points on cell borders and far-off coordinates.

#include "platform/netobjects/NetAnalysis.h"
#include "platform/netobjects/SegmentIndex.h"
#include "platform/designui/CSymbolFileManager.h"
#include "platform/model3d/TvkAppDbx.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

double segmentDistance(const tvkBasePoint3d& p, const tvkBasePoint3d& a, const tvkBasePoint3d& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l = dx * dx + dy * dy;
    const double t = l > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

} // namespace

TEST(SegmentIndex, AnswersLikeASearchOverEveryItem)
{
    struct Case {
        const char* name;
        double spread;    // coordinates in [0, spread)
        double maxLength; // segment extent
        double tolerance;
    };
    const Case cases[] = {
        {"short segments", 1000, 20, 1},
        {"long diagonals among short ones", 1000, 900, 1},
        {"tolerance above the segment size", 100, 0.5, 5},
        {"far-off coordinates", 1e9, 1e6, 10},
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        std::uniform_real_distribution<double> at(0, c.spread), step(-c.maxLength, c.maxLength);
        std::vector<std::pair<tvkBasePoint3d, tvkBasePoint3d>> items;
        SegmentIndex index;
        for (int i = 0; i < 400; ++i) {
            const tvkBasePoint3d a{at(random), at(random), 0};
            const tvkBasePoint3d b = i % 5 == 0 ? a : tvkBasePoint3d{a.x + step(random), a.y + step(random), 0};
            items.emplace_back(a, b);
            index.add(a, b, i);
        }
        index.build(c.tolerance);
        int near = 0;
        for (int q = 0; q < 4000; ++q) {
            // Half of the queries close to an item, so both answers occur.
            tvkBasePoint3d p{at(random), at(random), 0};
            if (q % 2) {
                const auto& [a, b] = items[q % items.size()];
                const double t = (q % 7) / 6.0;
                p = {a.x + t * (b.x - a.x) + (q % 3 - 1) * c.tolerance * 0.9, a.y + t * (b.y - a.y), 0};
            }
            const int skip = q % 11;
            bool expected = false;
            for (std::size_t i = 0; i < items.size(); ++i)
                if (static_cast<int>(i) != skip && segmentDistance(p, items[i].first, items[i].second) <= c.tolerance)
                    expected = true;
            const bool found = index.anyNear(p, [skip](int owner) { return owner != skip; });
            ASSERT_EQ(found, expected) << c.name << " query " << q << " at " << p.x << ", " << p.y;
            near += found;
        }
        EXPECT_GT(near, 500) << c.name;
    }
}

TEST(NetAnalysis, BrokenCoordinatesConnectNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CollectedNet net;
    net.pipes.push_back({0, "A", {{0, 0, 0}, {100, 0, 0}}, true});
    net.pipes.push_back({1, "B", {{100, 0, 0}, {nan, 0, 0}}, true});     // one usable vertex: no segment
    net.pipes.push_back({2, "C", {{0, 0, 0}}, true});                     // a single vertex
    net.symbols.push_back({3, "S", "Pumpe", {nan, nan, 0}, {{nan, 0, 0}}}); // port cannot touch
    const std::vector<JozRnModule::tMessage> m = NetAnalysis::Analyse(net, 1.0);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].Text, CString("Offenes Rohrende bei (0, 0)."));
    EXPECT_EQ(m[1].Text, CString("Offenes Rohrende bei (100, 0)."));
    ASSERT_EQ(m[1].Handles.GetSize(), 1); // the symbol has no usable position
    EXPECT_EQ(m[2].Text, CString("Symbol 'Pumpe' ist nicht angeschlossen."));
    EXPECT_EQ(m[3].Text, CString("3 Leitungen, 1 Symbole, Gesamtlänge 0.10 m."));
}

// A symbol that is not connected is named as the palette names it, with
// its block after it; a block the symbol files do not know by its block.
TEST(NetAnalysis, AnUnconnectedSymbolIsNamedByItsGermanNameAndBlock)
{
    QTemporaryDir support;
    const QString folder = support.path() + "/Standard/Symbol Toolbars/Gas";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + "/Generator_Gas.sym");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%NODETREE 1 :\n+Symbole\n  +Pages\n    +Page\n      .DisplayName:Armaturen\n"
               "      +Symbol\n        .BlockName:G_HAE\n        .DisplayName:Hauptabsperreinrichtung\n      -\n"
               "    -\n  -\n-\n");
    file.close();
    TvkAppDbx::SetSupportFolder(CString(support.path()));
    CSymbolFileManager::GetInstance()->CollectFiles();

    CollectedNet net;
    net.symbols.push_back({0, "A", "G_HAE", {0, 0, 0}, {{0, 0, 0}}});
    net.symbols.push_back({1, "B", "G_UNBEKANNT", {500, 0, 0}, {{500, 0, 0}}});
    const std::vector<JozRnModule::tMessage> m = NetAnalysis::Analyse(net, 1.0);
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[0].Text, CString("Symbol 'Hauptabsperreinrichtung (G_HAE)' ist nicht angeschlossen."));
    EXPECT_EQ(m[1].Text, CString("Symbol 'G_UNBEKANNT' ist nicht angeschlossen."));

    TvkAppDbx::SetSupportFolder(CString(support.path() + "/leer"));
    CSymbolFileManager::GetInstance()->CollectFiles();
    TvkAppDbx::SetSupportFolder(CString());
}

TEST(NetAnalysis, LengthsThatOverflowAreRefusedAndTheSumStaysFinite)
{
    const double big = 1.5e308;
    CollectedNet net;
    // Ends that meet: no open end, but a length past the largest number.
    net.pipes.push_back({0, "A", {{-big, 0, 0}, {big, 0, 0}, {big, 1, 0}, {-big, 0, 0}}, true});
    const std::vector<JozRnModule::tMessage> one = NetAnalysis::Analyse(net, 1.0);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0].Text, CString("Die Länge der Leitung ist zu groß; sie wird nicht mitgezählt."));
    EXPECT_EQ(one[0].Handle, CString("A"));
    EXPECT_EQ(one[1].Text, CString("1 Leitungen, 0 Symbole, Gesamtlänge 0.00 m."));

    // Two lengths that are each finite and whose sum is not.
    net.pipes = {{0, "B", {{0, 0, 0}, {big, 0, 0}}, true}, {1, "C", {{big, 0, 0}, {0, 0, 0}}, true}};
    const std::vector<JozRnModule::tMessage> two = NetAnalysis::Analyse(net, 1.0);
    ASSERT_FALSE(two.empty());
    EXPECT_EQ(two[two.size() - 2].Text, CString("Die Gesamtlänge der Leitungen ist zu groß, um sie anzugeben."));
    EXPECT_EQ(two.back().Text, CString("2 Leitungen, 0 Symbole."));

    // A refused length stands beside the findings with no place of its own,
    // so the pipes without record keep theirs.
    net.pipes[0].hasRecord = false;
    std::vector<NetAnalysis::Finding> where;
    const std::vector<JozRnModule::tMessage> three = NetAnalysis::Analyse(net, 1.0, &where);
    ASSERT_EQ(where.size(), three.size());
    int checked = 0;
    for (std::size_t i = 0; i < three.size(); ++i) {
        if (three[i].Text == CString("1 Leitungen ohne Leitungsdaten.")) {
            EXPECT_EQ(where[i].kind, NetAnalysis::Finding::PipesWithoutRecord);
            ++checked;
        }
        if (three[i].Text == CString("Die Gesamtlänge der Leitungen ist zu groß, um sie anzugeben.")) {
            EXPECT_EQ(where[i].kind, NetAnalysis::Finding::Other);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2);
}
