// The heating main manifold's riser groups, sockets and branch layout.
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/ChainTestDrawing.h"

#include <gtest/gtest.h>

namespace {

// Tests the steps that lead from a scheme to a laid-out heating manifold. Basement fills a small
// scheme, and Check indexes and validates it and fetches the manifold symbol. Init then forms the
// sockets from tank, source and riser groups, and Layout places their branches from the manifold's
// insertion point, so a test has to change the scheme before Check and set the point before
// Layout. Other tests check the grouping and the height factor on their own, or run BuildChains
// and inspect the resulting chains.
constexpr double kTol = 1e-9;

// Four storeys of 2750 mm; the generator, the tank and the manifold outside
// in on the left of riser 0 in storey 0, a radiator on each riser above.
struct Basement {
    // The drawing is given the address of this scheme's filer, so the scheme has to be declared,
    // and thereby constructed, before the drawing.
    ChainScheme scheme;
    ChainTestDrawing<CSgDrawingHeating> drawing{&scheme.filer};
    SG::tSymbol* manifold = nullptr;

    // Leaving out the source or tank leaves out its symbol, while the manifold and one radiator
    // per riser are placed in any case.
    explicit Basement(int risers, bool source = true, bool tank = true) : scheme(SG::eNetHeating, 4, risers)
    {
        if (source) scheme.Put(0, 0, 0, 2, "X_KESSELKomponente_V");
        if (tank) scheme.Put(0, 0, 0, 1, "X_TE_SIB_V");
        scheme.Put(0, 0, 0, 0, "H_MainManifold");
        for (int r = 0; r < risers; ++r) {
            // Equal temperatures on all risers give a single group, so any split in a test comes
            // from the value that the test changes.
            scheme.filer.GetStrangData(r).HZ.VLTemp = 70.0;
            scheme.filer.GetStrangData(r).HZ.RLTemp = 50.0;
            scheme.Put(1, r, 1, 0, "H_VERBRAUCHER");
        }
        // The media are fixed to 1 and then 2, whatever order the drawing held before.
        drawing.State().MediumOrder.RemoveAll();
        drawing.State().MediumOrder.Add(static_cast<ConnTypes::EPipeType>(1));
        drawing.State().MediumOrder.Add(static_cast<ConnTypes::EPipeType>(2));
    }
    // Indexed and checked as a run does it, which files sources and tanks.
    void Check()
    {
        drawing.Index();
        CString message;
        SG::tSymbolPos at;
        ASSERT_TRUE(drawing.CheckScheme(message, at)) << message.ToUtf8();
        manifold = &scheme.filer.GetSymbol(SG::tSymbolPos(0, 0, SG::eSideLeft, 0));
        ASSERT_TRUE(manifold->Is(SG::eSymMainManifold));
    }
};

} // namespace

TEST(ManifoldHeating, RisersOfEqualTemperaturesFormOneGroupAndADifferentOneSplitsThem)
{
    struct Case {
        const char* what;
        double flow[4];
        int singleMixed[4];
        std::vector<std::pair<int, int>> groups;
    };
    // Grouping compares neighbours and does not gather equal risers from afar: with 70, 70, 55, 70
    // the last riser forms its own group although it matches the first two. A different
    // SingleMixed splits just the same at equal temperatures.
    const Case cases[] = {
        {"four equal risers", {70, 70, 70, 70}, {0, 0, 0, 0}, {{0, 3}}},
        {"a different riser between", {70, 70, 55, 70}, {0, 0, 0, 0}, {{0, 1}, {2, 2}, {3, 3}}},
        {"a separate mixing circuit", {70, 70, 70, 70}, {0, 1, 0, 0}, {{0, 0}, {1, 1}, {2, 3}}},
        {"the last riser differs", {70, 70, 70, 55}, {0, 0, 0, 0}, {{0, 2}, {3, 3}}},
    };
    for (const Case& c : cases) {
        Basement b(4, true, false);
        for (int r = 0; r < 4; ++r) {
            // The values are overwritten before Index, and the groups are built from the indexed
            // drawing without Init or a manifold's data.
            b.scheme.filer.GetStrangData(r).HZ.VLTemp = c.flow[r];
            b.scheme.filer.GetStrangData(r).HZ.SingleMixed = c.singleMixed[r];
        }
        b.drawing.Index();
        const CArrayEx<SG::tRange> groups = CSgManifoldHeating::BuildStrangGroups(b.drawing);
        ASSERT_EQ(groups.GetSize(), static_cast<INT_PTR>(c.groups.size())) << c.what;
        for (size_t i = 0; i < c.groups.size(); ++i) {
            EXPECT_EQ(groups[static_cast<INT_PTR>(i)].From, c.groups[i].first) << c.what;
            EXPECT_EQ(groups[static_cast<INT_PTR>(i)].To, c.groups[i].second) << c.what;
        }
    }
}

TEST(ManifoldHeating, LowStoreysShrinkTheDropsByTheirHeightOverGroupsAndBase)
{
    struct Case {
        double height;
        int groups;
        double unit;
        double factor;
    };
    // The divisor is 2400 + 100 * groups * unit: three groups give 2700 at unit 1 and 2550 at unit
    // 0.5, one group gives 2500. A height of 2400 still yields 1 although it is below 2700, so the
    // shrinking starts below 2400 and not at the divisor.
    const Case cases[] = {
        {2000.0, 3, 1.0, 2000.0 / 2700.0},
        {2000.0, 3, 0.5, 2000.0 / 2550.0},
        {-2000.0, 1, 1.0, 2000.0 / 2500.0}, // a storey below ground counts by its size
        {2400.0, 3, 1.0, 1.0},
        {2750.0, 2, 1.0, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CSgManifoldHeating::HeightFactor(c.height, c.groups, c.unit), c.factor, kTol) << c.height;
}

TEST(ManifoldHeating, TheTankAndTheSourceSitInFrontOfTheGroupsWhenTheySortBeforeTheManifold)
{
    Basement b(3);
    // The lower flow temperature splits riser 2 off, giving the groups 0 to 1 and 2 to 2, and with
    // tank and source four sockets.
    b.scheme.filer.GetStrangData(2).HZ.VLTemp = 55.0;
    b.Check();
    CSgManifoldHeating data;
    ASSERT_TRUE(data.Init(&b.drawing, *b.manifold));
    ASSERT_EQ(data.Sockets.size(), 4u);
    const SG::tSymbol& source = b.scheme.filer.GetSymbol(SG::tSymbolPos(0, 0, SG::eSideLeft, 2));
    const SG::tSymbol& tank = b.scheme.filer.GetSymbol(SG::tSymbolPos(0, 0, SG::eSideLeft, 1));
    // The tank comes before the source although its place on the side is 1 and the source's is 2,
    // so the sockets do not follow the numbering of the places.
    EXPECT_EQ(data.Sockets[0]->Symbol, &tank);
    EXPECT_EQ(data.Sockets[1]->Symbol, &source);
    EXPECT_EQ(data.Sockets[2]->StrangGroup.From, 0);
    EXPECT_EQ(data.Sockets[2]->StrangGroup.To, 1);
    EXPECT_EQ(data.Sockets[3]->StrangGroup.From, 2);
    for (size_t i = 0; i < data.Sockets.size(); ++i) EXPECT_EQ(data.Sockets[i]->Index, static_cast<int>(i));
    // A symbol's socket refers to the symbol's own section, while a group's socket refers to the
    // manifold's.
    EXPECT_EQ(data.Sockets[0]->Section, &tank.Section1);
    EXPECT_EQ(data.Sockets[2]->Section, &b.manifold->Section1);
    // An invalid range marks a socket that serves a symbol and no riser.
    EXPECT_FALSE(data.Sockets[1]->StrangGroup.IsValid());

    // Searches: by riser, by symbol; a second Init keeps what it built.
    EXPECT_EQ(data.FindSocket(1, nullptr), data.Sockets[2].get());
    EXPECT_EQ(data.FindSocket(2, nullptr), data.Sockets[3].get());
    EXPECT_EQ(data.FindSocket(-1, &source), data.Sockets[1].get());
    // Riser -1 with no symbol must find nothing, even though the group sockets have no symbol
    // either and a plain comparison of pointers could match them.
    EXPECT_EQ(data.FindSocket(-1, nullptr), nullptr);
    EXPECT_EQ(data.FindSocket(5, nullptr), nullptr);
    EXPECT_TRUE(data.HasSocketFor(0));
    EXPECT_FALSE(data.HasSocketFor(3));
    CSgManifoldSocketHeating* first = data.Sockets[0].get();
    EXPECT_TRUE(data.Init(&b.drawing, *b.manifold));
    EXPECT_EQ(data.Sockets.size(), 4u);
    // The pointer is compared as well as the count, since four newly built sockets would pass the
    // count alone while breaking references held elsewhere.
    EXPECT_EQ(data.Sockets[0].get(), first);
}

TEST(ManifoldHeating, ARiserGroupIsActiveOnlyWhileASupplyChainHoldsOneOfItsRisersOpen)
{
    Basement b(2);
    b.Check();
    CSgManifoldHeating data;
    data.Init(&b.drawing, *b.manifold);
    ASSERT_EQ(data.Sockets.size(), 3u); // tank, source, one group
    CSgManifoldSocketHeating& group = *data.Sockets[2];
    EXPECT_TRUE(data.Sockets[0]->IsActive()) << "a socket with a symbol";
    EXPECT_FALSE(group.IsActive()) << "no chain yet";
    // The tank's neighbour from the front is the source; from the group's end
    // the source as well, the group itself not being active.
    EXPECT_EQ(data.GetEndNeighbour(*data.Sockets[0]), data.Sockets[1].get());
    EXPECT_EQ(data.GetEndNeighbour(group), data.Sockets[1].get());
    EXPECT_EQ(data.GetEndNeighbour(*data.Sockets[1]), nullptr) << "not an end";
    // The arguments are the starting index and the step. The start itself is examined, and here it
    // is the inactive group with nothing behind it.
    EXPECT_EQ(data.FindActiveSocket(2, 1), nullptr);
    // Index 3 is one past the last socket. The search gives up at once instead of stepping back to
    // a valid index.
    EXPECT_EQ(data.FindActiveSocket(3, -1), nullptr) << "start beyond the end";
    EXPECT_EQ(data.FindActiveSocket(-1, -1), nullptr);

    auto chain = std::make_unique<SG::tSymbolChain>(1);
    SG::tSymbolEntity riser;
    riser.Kind = SG::tSymbolEntity::eStrang;
    // Riser 1 is the second of the group 0 to 1, so one open riser is enough and it need not be
    // the first.
    riser.Strang = b.drawing.GetStoreyStrang(1, 1);
    ASSERT_NE(riser.Strang, nullptr);
    chain->Entities.Add(riser);
    b.drawing.GetRunChainList(1).push_back(std::move(chain));
    // The same socket object changes its answer without a new Init, so the state is taken from the
    // chain lists when asked.
    EXPECT_TRUE(group.IsActive());
    EXPECT_EQ(data.FindActiveSocket(2, 1), &group);
    // The group is active now, yet the source is still nearer to the tank, so the neighbour does
    // not change.
    EXPECT_EQ(data.GetEndNeighbour(*data.Sockets[0]), data.Sockets[1].get());
    b.drawing.GetRunChainList(1).back()->Entities[0].SetDrawn(FALSE);
    EXPECT_FALSE(group.IsActive()) << "a skipped riser does not count";
    b.drawing.GetRunChainList(1).clear();
}

TEST(ManifoldHeating, TheBranchesRunFromTheHeader500Apart)
{
    // The return offset is run as 0 and 60 to show that it shortens the return's end and leaves
    // the supply alone.
    for (const int returnOffset : {0, 60}) {
        Basement b(3);
        b.scheme.filer.GetStrangData(2).HZ.VLTemp = 55.0;
        b.scheme.filer.Settings.HZ.DrawDistHZ = returnOffset;
        b.Check();
        // Layout measures from this point, so it must be set first, and the pointer is valid only
        // after Check.
        SgDraw::SetInsertPoint(*b.manifold, AcGePoint3d(2000.0, 1500.0, 0.0));
        CSgManifoldHeating data;
        data.Init(&b.drawing, *b.manifold);
        ASSERT_TRUE(data.Layout(*b.manifold, FALSE));
        ASSERT_EQ(data.Sockets.size(), 4u);
        // tank 1550, source 1450, the groups 1625 and 1725 (f = 1)
        const double drop[4] = {1550.0, 1450.0, 1625.0, 1725.0};
        for (size_t i = 0; i < 4; ++i) {
            const CSgManifoldSocketHeating& s = *data.Sockets[i];
            const double x = 2000.0 + 500.0 * static_cast<double>(i);
            EXPECT_NEAR(s.Branches[0].BranchLine.start.x, x, kTol) << i;
            EXPECT_NEAR(s.Branches[0].BranchLine.start.y, 1500.0, kTol) << i;
            EXPECT_NEAR(s.Branches[0].BranchLine.end.y, 1500.0 + drop[i], kTol) << i;
            EXPECT_NEAR(s.Branches[1].BranchLine.start.x, x + 200.0, kTol) << i;
            EXPECT_NEAR(s.Branches[1].BranchLine.start.y, 1600.0, kTol) << i;
            // The end is measured from the supply header at 1500 and not from the return's start
            // at 1600. For the tank with offset 60 it is 1500 + 1550 - 60 = 2990.
            EXPECT_NEAR(s.Branches[1].BranchLine.end.y, 1500.0 + drop[i] - returnOffset, kTol) << i;
            EXPECT_EQ(s.Branches[0].Chain.Medium, 1);
            EXPECT_EQ(s.Branches[1].Chain.Medium, 2);
        }
        double level = 0.0;
        ASSERT_TRUE(data.GetBranchLevel(2, nullptr, 0, level));
        EXPECT_NEAR(level, 1500.0 + 1725.0, kTol);
        ASSERT_TRUE(data.GetBranchLevel(-1, data.Sockets[1]->Symbol, 1, level));
        EXPECT_NEAR(level, 1500.0 + 1450.0 - returnOffset, kTol);
        EXPECT_FALSE(data.GetBranchLevel(7, nullptr, 0, level));
        // Riser 0 has a socket, so this refusal comes from branch index 2, as a socket has the
        // branches 0 and 1.
        EXPECT_FALSE(data.GetBranchLevel(0, nullptr, 2, level));
        // The header and the return's offset start span the extents.
        const SG::tExtents3& e = b.manifold->RunTime.Extents;
        EXPECT_NEAR(e.Min.X, 2000.0, kTol);
        // The last of four sockets stands at 3 * 500 = 1500, and its return lies 200 further,
        // giving 3700. The drops are not part of the extents, which is why the height is just 100.
        EXPECT_NEAR(e.Max.X, 2000.0 + 1500.0 + 200.0, kTol);
        EXPECT_NEAR(e.Min.Y, 1500.0, kTol);
        EXPECT_NEAR(e.Max.Y, 1600.0, kTol);
    }
}

TEST(ManifoldHeating, ALowStoreyShrinksTheDropsAndABufferTankMovesTheSourcesReturn)
{
    Basement b(3);
    b.scheme.filer.GetStrangData(2).HZ.VLTemp = 55.0;
    b.scheme.filer.GetStorey(0).Height = 2000;
    // No return offset, so that the source's return shows the effect of the buffer tank alone.
    b.scheme.filer.Settings.HZ.DrawDistHZ = 0;
    b.Check();
    SgDraw::SetInsertPoint(*b.manifold, AcGePoint3d(0.0, 0.0, 0.0));
    SG::tSymbol buffer;
    buffer.RunTime.Pos = SG::tSymbolPos(0, 0, SG::eSideLeft, 3); // outside the manifold: sorts before it
    b.drawing.m_bufferTank = &buffer;
    CSgManifoldHeating data;
    data.Init(&b.drawing, *b.manifold);
    ASSERT_TRUE(data.Layout(*b.manifold, FALSE));
    const double f = 2000.0 / 2600.0; // two groups
    EXPECT_NEAR(data.Sockets[0]->Branches[0].BranchLine.end.y, 1550.0 * f, kTol);
    EXPECT_NEAR(data.Sockets[1]->Branches[0].BranchLine.end.y, 1450.0 * f, kTol);
    EXPECT_NEAR(data.Sockets[2]->Branches[0].BranchLine.end.y, 1625.0 * f, kTol);
    // The 100 between groups is not scaled: 1625 * 2000 / 2600 = 1250 for the first group and 1350
    // for the second. Scaling 1725 as a whole would give about 1327.
    EXPECT_NEAR(data.Sockets[3]->Branches[0].BranchLine.end.y, 100.0 + 1625.0 * f, kTol);
    // The return header lies 100 above the manifold's point: 1200 below that.
    EXPECT_NEAR(data.Sockets[1]->Branches[1].BranchLine.start.y, 100.0 - 1200.0, kTol);
    EXPECT_NEAR(data.Sockets[1]->Branches[1].BranchLine.end.y, 100.0 - 1200.0, kTol);
    EXPECT_NEAR(data.Sockets[0]->Branches[1].BranchLine.end.y, 1550.0 * f, kTol) << "the tank keeps its drop";

    buffer.RunTime.Pos = SG::tSymbolPos(0, 1, SG::eSideLeft, 0); // on the next riser: after the manifold
    // Laying out again without Init picks up the buffer's new position. The source's return now
    // ends 1100 above the return header, also unscaled by the low storey.
    data.Layout(*b.manifold, FALSE);
    EXPECT_NEAR(data.Sockets[1]->Branches[1].BranchLine.end.y, 100.0 + 1100.0, kTol);
    // The buffer is declared after the Basement and so destroyed before it. The pointer is cleared
    // while both still exist.
    b.drawing.m_bufferTank = nullptr;
}

TEST(ManifoldHeating, AManifoldWithoutSocketsLaysOutNothing)
{
    CSgManifoldHeating data;
    SG::tSymbol manifold;
    // A value is written into the extents beforehand, so that finding them empty proves that
    // Layout clears them even when it then refuses.
    manifold.RunTime.Extents.Min.X = 5.0;
    EXPECT_FALSE(data.IsValid());
    EXPECT_FALSE(data.Layout(manifold, FALSE));
    EXPECT_TRUE(manifold.RunTime.Extents.IsEmpty()) << "emptied first";
    double level = 0.0;
    EXPECT_FALSE(data.GetBranchLevel(0, nullptr, 0, level));
    EXPECT_EQ(data.FindActiveSocket(0, 1), nullptr);
}

// The plan of a scheme whose generator the manifold serves: per medium one
// supply chain per riser group starting at the manifold, its risers opened
// by the radiators' side chains, the chains to tank and source, and no
// supply chain of the generator's own.
TEST(ManifoldHeatingPlan, TheManifoldFeedsTheGroupsTankAndSourceInsteadOfTheGenerator)
{
    Basement b(3);
    b.scheme.filer.GetStrangData(2).HZ.VLTemp = 55.0;
    b.Check();
    b.drawing.BuildChains();
    SG::tSymbol& tank = b.scheme.filer.GetSymbol(SG::tSymbolPos(0, 0, SG::eSideLeft, 1));
    SG::tSymbol& source = b.scheme.filer.GetSymbol(SG::tSymbolPos(0, 0, SG::eSideLeft, 2));
    for (int m : {1, 2}) {
        std::vector<std::vector<int>> groupChains; // the risers of each chain that starts at the manifold
        int toTank = 0, toSource = 0, fromGenerator = 0;
        auto scan = [&](const CSgDrawing::tChainList& list) {
            for (const auto& chain : list) {
                // Both media are scanned over the same OtherChains, so chains of the other medium
                // must be skipped. The check for an empty chain protects the access to the first
                // entity below.
                if (chain->Medium != m || chain->Entities.IsEmpty()) continue;
                const SG::tSymbolEntity& first = chain->Entities[0];
                if (first.Symbol == &source) ++fromGenerator;
                if (first.Symbol != b.manifold) continue;
                if (chain->GetCount() == 2 && chain->Entities[1].Symbol == &tank) ++toTank;
                if (chain->GetCount() == 2 && chain->Entities[1].Symbol == &source) ++toSource;
                std::vector<int> risers;
                for (const SG::tSymbolEntity& e : chain->Entities)
                    if (e.IsStrang()) {
                        risers.push_back(e.GetStrangPos().Strang);
                        EXPECT_TRUE(e.IsOpen()) << "filed skipped, opened again by the radiator's side chain";
                    }
                // The chains to tank and source hold no riser and are left out here, so that the
                // later comparison sees the group chains alone.
                if (!risers.empty()) {
                    groupChains.push_back(risers);
                    EXPECT_EQ(chain->PipesPos.Value, 1);
                }
            }
        };
        // A chain may be filed in either list, so the counters run on over both scans and the
        // expected 1 and 0 are totals.
        scan(b.drawing.GetRunChainList(m));
        scan(b.drawing.State().OtherChains);
        EXPECT_EQ(groupChains, (std::vector<std::vector<int>>{{0, 1}, {2}})) << m;
        EXPECT_EQ(toTank, 1) << m;
        EXPECT_EQ(toSource, 1) << m;
        EXPECT_EQ(fromGenerator, 0) << m;
        EXPECT_TRUE(tank.HasClaim(static_cast<unsigned>(m)));
        EXPECT_TRUE(b.manifold->HasClaim(static_cast<unsigned>(m)));
    }
}
