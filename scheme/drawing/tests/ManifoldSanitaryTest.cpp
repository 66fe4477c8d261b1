// The drinking-water main manifold: its sections, its sockets and the
// manifold the drawing finds for a riser.
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/ChainTestDrawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Storey 0 left of riser 0, outside in: the house connection, optionally
// the water heater, and the main manifold; a tap on every riser above.
struct Basement {
    ChainScheme scheme;
    ChainTestDrawing<CSgDrawingSanitary> drawing{&scheme.filer};
    SG::tSymbol* manifold = nullptr;
    SG::tSymbol* heater = nullptr;

    Basement(int risers, bool withHeater, bool heaterInside = false) : scheme(SG::eNetDrinkingWater, 2, risers)
    {
        scheme.Put(0, 0, 0, 2, "HouseConnection").Type = SG::eSymHouseConnection;
        const int heaterKey = heaterInside ? 0 : 1;
        const int manifoldKey = heaterInside ? 1 : 0;
        if (withHeater) scheme.Put(0, 0, 0, heaterKey, "WWB_Indirekt").Type = SG::eSymWaterHeater;
        scheme.Put(0, 0, 0, manifoldKey, "S_MainManifold").Type = SG::eSymMainManifold;
        for (int r = 0; r < risers; ++r) scheme.Put(1, r, 1, 0, "S_461");
        // Taken once every symbol is in: a later one may move the earlier ones.
        if (withHeater) heater = &scheme.filer.GetSymbol(SG::tSymbolPos(0, 0, SG::eSideLeft, heaterKey));
        manifold = &scheme.filer.GetSymbol(SG::tSymbolPos(0, 0, SG::eSideLeft, manifoldKey));
    }
    void SetOutlets(const std::vector<int>& outlets)
    {
        for (size_t r = 0; r < outlets.size(); ++r)
            scheme.filer.GetStrangData(static_cast<int>(r)).TW.OutletNr = outlets[r];
    }
    void Check()
    {
        drawing.Index();
        CString message;
        SG::tSymbolPos at;
        ASSERT_TRUE(drawing.CheckScheme(message, at)) << message.ToUtf8();
    }
    // Each section as its riser indexes.
    static std::vector<std::vector<int>> Sections(const CSgManifoldSanitary& data)
    {
        std::vector<std::vector<int>> out;
        for (const auto& section : data.SectionStrangs) {
            out.emplace_back();
            for (const SG::tStrangData* s : section) out.back().push_back(s->RunTime.Index);
        }
        return out;
    }
};

} // namespace

TEST(ManifoldSanitary, RisersSharingAnOutletFormASectionAndEmptySectionsGo)
{
    struct Case {
        const char* what;
        std::vector<int> outlets;
        std::vector<std::vector<int>> sections;
    };
    const Case cases[] = {
        {"-1, 0, 0, -1: riser 0 and the two of outlet 0, then riser 3 alone", {-1, 0, 0, -1}, {{0, 1, 2}, {3}}},
        {"no outlet numbers: one section per riser", {-1, -1, -1, -1}, {{0}, {1}, {2}, {3}}},
        {"all on outlet 5", {5, 5, 5, 5}, {{0, 1, 2, 3}}},
        {"outlets in reverse", {3, 2, 1, 0}, {{3}, {2}, {1}, {0}}},
        {"a shared outlet behind a gap", {-1, 2, -1, 2}, {{0}, {1, 2, 3}}},
    };
    for (const Case& c : cases) {
        Basement b(4, false);
        b.SetOutlets(c.outlets);
        b.drawing.Index();
        CSgManifoldSanitary data;
        data.BuildSections(&b.drawing, *b.manifold, FALSE);
        EXPECT_EQ(Basement::Sections(data), c.sections) << c.what;
    }
}

TEST(ManifoldSanitary, SectionsAreRebuiltAndTakeAllRisersWithoutUsedOnes)
{
    Basement b(3, false);
    b.SetOutlets({0, 0, 1});
    CSgManifoldSanitary data;
    // No used risers listed yet: every riser of the scheme.
    data.BuildSections(&b.drawing, *b.manifold, FALSE);
    EXPECT_EQ(Basement::Sections(data), (std::vector<std::vector<int>>{{0, 1}, {2}}));
    // Rebuilding empties the sections first; refreshing lists the symbols anew.
    b.scheme.filer.GetStrangData(2).TW.OutletNr = 0;
    data.BuildSections(&b.drawing, *b.manifold, TRUE);
    EXPECT_EQ(Basement::Sections(data), (std::vector<std::vector<int>>{{0, 1, 2}}));
    data.BuildSections(nullptr, *b.manifold, FALSE);
    EXPECT_TRUE(data.SectionStrangs.IsEmpty());
}

TEST(ManifoldSanitary, AWaterHeaterSortingBeforeTheManifoldIsSocketZeroAndTheSectionsFollow)
{
    struct Case {
        const char* what;
        bool heater;
        bool heaterInside; // sorts after the manifold
        int heaterSocket;  // -1 none
    };
    const Case cases[] = {
        {"heater outside the manifold", true, false, 0},
        {"heater inside the manifold", true, true, 2},
        {"no heater", false, false, -1},
    };
    for (const Case& c : cases) {
        Basement b(4, c.heater, c.heaterInside);
        b.SetOutlets({-1, 0, 0, -1});
        b.Check();
        CSgManifoldSanitary* data = b.manifold->GetOrCreateManifoldSanitary();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->Medium, 8);
        ASSERT_TRUE(data->Init(&b.drawing, *b.manifold)) << c.what;
        const size_t count = c.heater ? 3u : 2u;
        ASSERT_EQ(data->Sockets.size(), count) << c.what;
        std::vector<size_t> sections;
        for (size_t i = 0; i < count; ++i) {
            const CSgManifoldSocketSanitary& s = *data->Sockets[i];
            EXPECT_EQ(s.Index, static_cast<int>(i)) << c.what;
            EXPECT_EQ(s.Drawing, &b.drawing) << c.what;
            EXPECT_EQ(s.Chain.Medium, 8) << c.what;
            EXPECT_EQ(s.Current, nullptr) << c.what;
            if (static_cast<int>(i) == c.heaterSocket) {
                EXPECT_EQ(s.Symbol, b.heater) << c.what;
                EXPECT_TRUE(s.Strangs.IsEmpty()) << c.what;
                EXPECT_TRUE(s.IsActive()) << c.what << ": a heater's socket is always active";
            } else {
                EXPECT_EQ(s.Symbol, nullptr) << c.what;
                sections.push_back(static_cast<size_t>(s.Strangs.GetSize()));
            }
        }
        EXPECT_EQ(sections, (std::vector<size_t>{3, 1})) << c.what;
        // A second Init keeps the sockets as they are.
        const CSgManifoldSocketSanitary* first = data->Sockets[0].get();
        EXPECT_TRUE(data->Init(&b.drawing, *b.manifold));
        EXPECT_EQ(data->Sockets.size(), count);
        EXPECT_EQ(data->Sockets[0].get(), first);
    }
}

TEST(ManifoldSanitary, SocketsAreFoundByRiserDataOrByTheirWaterHeater)
{
    Basement b(4, true);
    b.SetOutlets({-1, 0, 0, -1});
    b.Check();
    CSgManifoldSanitary& data = *b.manifold->GetOrCreateManifoldSanitary();
    ASSERT_TRUE(data.Init(&b.drawing, *b.manifold));
    CSgFiler& filer = b.scheme.filer;
    EXPECT_EQ(data.FindSocket(&filer.GetStrangData(0), nullptr), data.Sockets[1].get());
    EXPECT_EQ(data.FindSocket(&filer.GetStrangData(2), nullptr), data.Sockets[1].get());
    EXPECT_EQ(data.FindSocket(&filer.GetStrangData(3), nullptr), data.Sockets[2].get());
    EXPECT_EQ(data.FindSocket(nullptr, b.heater), data.Sockets[0].get());
    // Any water heater finds the heater's socket; another symbol none.
    SG::tSymbol other;
    other.Type = SG::eSymWaterHeater;
    EXPECT_EQ(data.FindSocket(nullptr, &other), data.Sockets[0].get());
    EXPECT_EQ(data.FindSocket(nullptr, b.manifold), data.Sockets[0].get()) << "the heater's socket is a water heater";
    const SG::tStrangData stranger;
    EXPECT_EQ(data.FindSocket(&stranger, nullptr), nullptr);
    EXPECT_EQ(data.FindSocket(nullptr, nullptr), nullptr);

    Basement plain(2, false);
    plain.Check();
    CSgManifoldSanitary& none = *plain.manifold->GetOrCreateManifoldSanitary();
    ASSERT_TRUE(none.Init(&plain.drawing, *plain.manifold));
    EXPECT_EQ(none.FindSocket(nullptr, plain.manifold), nullptr) << "no heater's socket";
}

TEST(ManifoldSanitary, TheDrinkingWaterDrawingFindsTheManifoldServingARiser)
{
    Basement b(3, false);
    b.Check();
    EXPECT_EQ(b.drawing.FindMainManifoldOfRiser(0), b.manifold);
    EXPECT_EQ(b.drawing.FindMainManifoldOfRiser(2), b.manifold);
    EXPECT_EQ(b.drawing.FindMainManifoldOfRiser(3), nullptr);
    EXPECT_EQ(b.drawing.FindMainManifoldOfRiser(-1), nullptr);
    const CSgManifoldSanitary* data = b.manifold->GetManifoldSanitary();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->IsValid()) << "its sockets were built on the way";
    EXPECT_TRUE(data->ServesStrang(1));
    EXPECT_FALSE(data->ServesStrang(7));

    // Without a manifold in the scheme none serves.
    ChainScheme scheme(SG::eNetDrinkingWater, 2, 1);
    scheme.Put(0, 0, 0, 0, "HouseConnection").Type = SG::eSymHouseConnection;
    scheme.Put(1, 0, 1, 0, "S_461");
    ChainTestDrawing<CSgDrawingSanitary> drawing(&scheme.filer);
    drawing.Index();
    CString message;
    SG::tSymbolPos at;
    ASSERT_TRUE(drawing.CheckScheme(message, at)) << message.ToUtf8();
    EXPECT_EQ(drawing.FindMainManifoldOfRiser(0), nullptr);
}
