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
    // The scheme must be declared before the drawing: members are built in declaration order, and
    // the drawing's initializer takes the address of the scheme's filer.
    ChainScheme scheme;
    ChainTestDrawing<CSgDrawingSanitary> drawing{&scheme.filer};
    // Both point at symbols inside the scheme's filer and own nothing. The heater stays null in a
    // basement built without one.
    SG::tSymbol* manifold = nullptr;
    SG::tSymbol* heater = nullptr;

    Basement(int risers, bool withHeater, bool heaterInside = false) : scheme(SG::eNetDrinkingWater, 2, risers)
    {
        scheme.Put(0, 0, 0, 2, "HouseConnection").Type = SG::eSymHouseConnection;
        // On the left side a higher key lies further out, with the house connection outermost at
        // 2. Normally the heater has key 1 and the manifold 0; heaterInside swaps the two, so that
        // the heater comes after the manifold when reading from outside in.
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
        // Outlets are given in riser order, and risers beyond the end of the list keep the number
        // they have. Numbers set after a manifold has built its sections have no effect on it
        // until the sections are built again.
        for (size_t r = 0; r < outlets.size(); ++r)
            scheme.filer.GetStrangData(static_cast<int>(r)).TW.OutletNr = outlets[r];
    }
    void Check()
    {
        // Indexing has to come before the check of the scheme. The ASSERT leaves just this helper
        // when it fails, so the calling test goes on and reports its own failures as well.
        drawing.Index();
        CString message;
        SG::tSymbolPos at;
        ASSERT_TRUE(drawing.CheckScheme(message, at)) << message.ToUtf8();
    }
    // Each section as its riser indexes.
    static std::vector<std::vector<int>> Sections(const CSgManifoldSanitary& data)
    {
        // Sections are compared by riser index instead of by address, which keeps the expected
        // values readable and independent of where the records lie.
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
    // The expected sections fit one rule: a riser with -1 counts as having its own index as outlet
    // number, risers of equal number join, and sections follow in ascending number. For {-1, 2,
    // -1, 2} the numbers become 0, 2, 2, 2, giving {0} and {1, 2, 3}. For {3, 2, 1, 0} riser 3
    // comes first because it has outlet 0. With the single outlet 5, the unused numbers below it
    // leave no empty sections behind.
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
    // The parentheses around the expected vector are needed: without them the preprocessor would
    // split the braced list at its commas into extra macro arguments.
    EXPECT_EQ(Basement::Sections(data), (std::vector<std::vector<int>>{{0, 1}, {2}}));
    // Rebuilding empties the sections first; refreshing lists the symbols anew.
    b.scheme.filer.GetStrangData(2).TW.OutletNr = 0;
    // Riser 2 has just moved from outlet 1 to outlet 0, so the two sections merge into one.
    // Without emptying first, the old entries would show up beside the new ones.
    data.BuildSections(&b.drawing, *b.manifold, TRUE);
    EXPECT_EQ(Basement::Sections(data), (std::vector<std::vector<int>>{{0, 1, 2}}));
    // A null drawing still clears what the previous call built, so no stale riser pointers stay
    // behind.
    data.BuildSections(nullptr, *b.manifold, FALSE);
    EXPECT_TRUE(data.SectionStrangs.IsEmpty());
}

TEST(ManifoldSanitary, AWaterHeaterSortingBeforeTheManifoldIsSocketZeroAndTheSectionsFollow)
{
    // One placement of the water heater with the socket index it must get. Index 2 means behind
    // both riser sections, 0 before them.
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
        // These outlets make two sections, risers 0 to 2 and riser 3 alone, in each case; the
        // heater adds a third socket that holds no riser.
        b.SetOutlets({-1, 0, 0, -1});
        b.Check();
        CSgManifoldSanitary* data = b.manifold->GetOrCreateManifoldSanitary();
        ASSERT_NE(data, nullptr);
        // The medium is in place as soon as the draw data exists, before Init has built a socket.
        EXPECT_EQ(data->Medium, 8);
        ASSERT_TRUE(data->Init(&b.drawing, *b.manifold)) << c.what;
        const size_t count = c.heater ? 3u : 2u;
        ASSERT_EQ(data->Sockets.size(), count) << c.what;
        // Collects the riser counts of the sockets other than the heater's in socket order, so one
        // expectation, 3 then 1, holds wherever the heater's socket falls.
        std::vector<size_t> sections;
        for (size_t i = 0; i < count; ++i) {
            const CSgManifoldSocketSanitary& s = *data->Sockets[i];
            EXPECT_EQ(s.Index, static_cast<int>(i)) << c.what;
            EXPECT_EQ(s.Drawing, &b.drawing) << c.what;
            EXPECT_EQ(s.Chain.Medium, 8) << c.what;
            // Current stays null until a chain entity is connected to the socket; building the
            // sockets does not choose one.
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
    // The heater takes socket 0, risers 0 to 2 share socket 1 and riser 3 has socket 2, which
    // gives the indexes expected below.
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
    // The symbol passed in need not be a water heater itself. The manifold's own symbol gets
    // socket 0 here, while in the plain basement at the end of this test the same kind of call
    // returns null, because no socket there holds a heater.
    EXPECT_EQ(data.FindSocket(nullptr, b.manifold), data.Sockets[0].get()) << "the heater's socket is a water heater";
    // A riser record that belongs to none of the sections must not fall back to some other socket,
    // and neither must a call with two null arguments.
    const SG::tStrangData stranger;
    EXPECT_EQ(data.FindSocket(&stranger, nullptr), nullptr);
    EXPECT_EQ(data.FindSocket(nullptr, nullptr), nullptr);

    Basement plain(2, false);
    plain.Check();
    CSgManifoldSanitary& none = *plain.manifold->GetOrCreateManifoldSanitary();
    ASSERT_TRUE(none.Init(&plain.drawing, *plain.manifold));
    EXPECT_EQ(none.FindSocket(nullptr, plain.manifold), nullptr) << "no heater's socket";
}

TEST(ManifoldSanitary, ASectionIsActiveWhileAColdChainHoldsItsFirstRiserOrItsPipeRunManifoldOpen)
{
    Basement b(3, false);
    // Riser 0 counts as outlet 0 and joins riser 1; riser 2 with outlet 7 forms the second
    // section. No heater is placed, so sections and sockets have the same indexes.
    b.SetOutlets({-1, 0, 7});
    b.scheme.Put(0, 1, 1, 0, "S_PipeRunManifold").Type = SG::eSymPipeRunManifold;
    b.Check();
    CSgManifoldSanitary& data = *b.manifold->GetOrCreateManifoldSanitary();
    ASSERT_TRUE(data.Init(&b.drawing, *b.manifold));
    ASSERT_EQ(data.Sockets.size(), 2u);
    const CSgManifoldSocketSanitary& first = *data.Sockets[0];  // risers 0 and 1
    EXPECT_FALSE(first.IsActive()) << "no chain yet";
    // The first argument is the socket to start from, the second the direction of the search: 1
    // towards higher indexes, -1 towards lower ones.
    EXPECT_EQ(data.FindActiveSocket(0, 1), nullptr);

    // This is a reference to the drawing's own list of chains for medium 8, so what is pushed here
    // is what IsActive sees. The chain moves into the list, which is why later steps reach it
    // through chains.back().
    auto& chains = b.drawing.GetRunChainList(8);
    auto chain = std::make_unique<SG::tSymbolChain>(8);
    SG::tSymbolEntity riser;
    riser.Kind = SG::tSymbolEntity::eStrang;
    // The chain's entity is riser 0 in storey 1, although the manifold stands in storey 0. The
    // section is active all the same, so the storey of the entity does not matter here.
    riser.Strang = b.drawing.GetStoreyStrang(1, 0);
    chain->Entities.Add(riser);
    chains.push_back(std::move(chain));
    EXPECT_TRUE(first.IsActive()) << "its first riser open";
    // Starting at socket 1, whose riser 2 is in no chain, the search goes down and stops at socket
    // 0. The next call looks upwards from the same place and finds nothing.
    EXPECT_EQ(data.FindActiveSocket(1, -1), &first);
    EXPECT_EQ(data.FindActiveSocket(1, 1), nullptr);
    // Mind the sense of the flag: after SetDrawn(FALSE) the entity counts as drawn and no longer
    // holds the socket open, while SetDrawn(TRUE) makes it open again, as the end of this test
    // shows.
    chains.back()->Entities[0].SetDrawn(FALSE);
    EXPECT_FALSE(first.IsActive()) << "its first riser drawn";

    // The second section's riser 1 has a pipe-run manifold in storey 0: its
    // entity decides, even where the riser is open too.
    b.scheme.filer.GetStrangData(1).TW.OutletNr = 5;
    b.scheme.filer.GetStrangData(2).TW.OutletNr = 0;
    // A separate set of draw data is needed because Init keeps existing sockets and would not take
    // up the new outlet numbers. They now stand for 0, 5 and 0, so risers 0 and 2 form the first
    // section and riser 1 the second.
    CSgManifoldSanitary second;
    second.Init(&b.drawing, *b.manifold);
    ASSERT_EQ(second.Sockets.size(), 2u);
    const CSgManifoldSocketSanitary& withRun = *second.Sockets[1];
    ASSERT_EQ(withRun.Strangs.GetSize(), 1);
    // The pointer is taken from the drawing's own list, so the chain below refers to the very
    // symbol the drawing indexed for riser 1.
    SG::tSymbol* run = b.drawing.m_pipeRunManifolds.IsEmpty() ? nullptr : b.drawing.m_pipeRunManifolds[0];
    ASSERT_NE(run, nullptr);
    auto runChain = std::make_unique<SG::tSymbolChain>(8);
    runChain->AddSymbol(run);
    SG::tSymbolEntity riser1;
    riser1.Kind = SG::tSymbolEntity::eStrang;
    riser1.Strang = b.drawing.GetStoreyStrang(1, 1);
    runChain->Entities.Add(riser1);
    // Entity 0 is the pipe-run manifold, entity 1 the riser. Marking just the first as drawn sets
    // the two against each other, and the expected FALSE proves that the manifold's entity takes
    // precedence.
    runChain->Entities[0].SetDrawn(FALSE);
    chains.push_back(std::move(runChain));
    EXPECT_FALSE(withRun.IsActive()) << "the pipe-run manifold drawn, though the riser is open";
    chains.back()->Entities[0].SetDrawn(TRUE);
    EXPECT_TRUE(withRun.IsActive());
}

TEST(ManifoldSanitary, TheDrinkingWaterDrawingFindsTheManifoldServingARiser)
{
    Basement b(3, false);
    b.Check();
    // Init is not called in this test: the lookup itself has to build the sockets, which the
    // IsValid check further down confirms.
    EXPECT_EQ(b.drawing.FindMainManifoldOfRiser(0), b.manifold);
    EXPECT_EQ(b.drawing.FindMainManifoldOfRiser(2), b.manifold);
    // The basement has risers 0 to 2, so 3 lies one past the end and -1 before the start; both
    // must give null instead of reading outside the risers.
    EXPECT_EQ(b.drawing.FindMainManifoldOfRiser(3), nullptr);
    EXPECT_EQ(b.drawing.FindMainManifoldOfRiser(-1), nullptr);
    const CSgManifoldSanitary* data = b.manifold->GetManifoldSanitary();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->IsValid()) << "its sockets were built on the way";
    EXPECT_TRUE(data->ServesStrang(1));
    EXPECT_FALSE(data->ServesStrang(7));

    // Without a manifold in the scheme none serves.
    ChainScheme scheme(SG::eNetDrinkingWater, 2, 1);
    // The scheme is a complete one that passes the check, with a house connection and a tap, so
    // the null result comes from the lack of a main manifold and not from a faulty scheme.
    scheme.Put(0, 0, 0, 0, "HouseConnection").Type = SG::eSymHouseConnection;
    scheme.Put(1, 0, 1, 0, "S_461");
    ChainTestDrawing<CSgDrawingSanitary> drawing(&scheme.filer);
    drawing.Index();
    CString message;
    SG::tSymbolPos at;
    ASSERT_TRUE(drawing.CheckScheme(message, at)) << message.ToUtf8();
    EXPECT_EQ(drawing.FindMainManifoldOfRiser(0), nullptr);
}

// ---------------------------------------------------------------------------
// The manifold's drawing on a fresh database with the library's blocks.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/tests/ConnectionModelSpace.h"
#include "scheme/drawing/tests/ConnectionSchemes.h"
#include "scheme/drawing/tests/HeatingLibraryDrawing.h"

#include "platform/arx/AcDb.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbObject.h"
#include "platform/model3d/FrameworkHelpers.h"

#include <cfloat>

namespace {

// Opens the drawing's inner state to the tests, which use it to set folders, connector and medium
// order without a full drawing run, and to read back the current layer and the excluded lines.
class ExposedSanitaryDrawing : public CSgDrawingSanitary {
public:
    using CSgDrawingSanitary::CSgDrawingSanitary;
    CSgDrawing::tState& St() { return State(); }
};

constexpr double kTol = 1e-6;

// Two storeys, three risers; a manifold at (1000, 1500) in storey 0 with
// the water heater's socket first and one socket per riser behind it.
class ManifoldSanitaryDrawing : public DrawingTest {
protected:
    // Builds the sockets by hand instead of through Init, so the tests know their order exactly.
    // Storeys and risers must have their final size before the sockets are filled, because the
    // sockets store addresses of riser records and a later resize could move them. Layout comes
    // last, since it needs the drawing, the insertion point and the numbered sockets.
    void SetUp() override
    {
        DrawingTest::SetUp();
        CPipeConnector::GetInstance()->AttachSymbolsToPipes();
        doc.filer.NetType = SG::eNetDrinkingWater;
        TwoStoreys(doc);
        for (SG::tStorey& s : doc.zeq.Storeys) s.Strangs.SetSize(3);
        doc.zeq.Strangs.resize(3);
        CArrayEx<const SG::tSymbol*> all;
        doc.filer.IndexSymbols(all);
        drawing = std::make_unique<ExposedSanitaryDrawing>(&doc.filer);
        drawing->St().SymbolFolder = LibraryFolder(u"Sanitaer");
        drawing->St().PipeConnector = CPipeConnector::GetInstance();
        for (int m : {8, 16, 32}) drawing->St().MediumOrder.Add(m);
        manifold.Type = SG::eSymMainManifold;
        manifold.SetBlockName(CString(u"S_MainManifold"));
        // Key 1 for the manifold and 2 for the heater put the heater further out on the left side,
        // which matches its place as the first socket.
        manifold.RunTime.Pos.Set(0, 0, SG::eSideLeft, 1);
        SgDraw::SetInsertPoint(manifold, AcGePoint3d(1000, 1500, 0));
        heater.Type = SG::eSymWaterHeater;
        heater.SetBlockName(CString(u"WWB_Indirekt"));
        heater.RunTime.Pos.Set(0, 0, SG::eSideLeft, 2);
        data.Drawing = drawing.get();
        data.AddSocket(TRUE)->Symbol = &heater;
        // Riser r ends up at socket r + 1, behind the heater's. With 500 between sockets that puts
        // riser 0 at x 1500, riser 1 at 2000 and riser 2 at 2500.
        for (int r = 0; r < 3; ++r) data.AddSocket(TRUE)->Strangs.Add(&doc.filer.GetStrangData(r));
        // AddSocket is not relied on for the numbering. The index decides how far a chain is
        // lowered, so it has to match the position in the list.
        for (size_t i = 0; i < data.Sockets.size(); ++i) data.Sockets[i]->Index = static_cast<int>(i);
        ASSERT_TRUE(data.Layout(manifold, FALSE));
    }
    void TearDown() override
    {
        // The drawing goes first, while the fixture's base still has its environment up; resetting
        // it after the base's TearDown would reverse that order.
        drawing.reset();
        DrawingTest::TearDown();
    }
    // Makes a chain entity for riser r in storey 0, the storey of the manifold. It is returned by
    // value and belongs to no chain until a test adds it to one.
    SG::tSymbolEntity Riser(int r)
    {
        SG::tSymbolEntity e;
        e.Kind = SG::tSymbolEntity::eStrang;
        e.Strang = drawing->GetStoreyStrang(0, r);
        return e;
    }
    std::vector<AcGePoint3d> References(const char16_t* name) const
    {
        std::vector<AcGePoint3d> out;
        for (const auto& [n, at] : ModelSpaceReferences(db.get()))
            if (n == CString(name)) out.push_back(at);
        return out;
    }
    // Compares whole lines in either direction, within 0.01. A line cut in two is not found by its
    // outer ends, which the tests use to prove that a line was split or that a header is missing.
    bool HasLine(const AcGePoint3d& a, const AcGePoint3d& b) const
    {
        const AcGeTol tol(0.01, 0.01);
        for (const tLineSeg& s : ModelSpaceLines(db.get()))
            if ((s.start.isEqualTo(a, tol) && s.end.isEqualTo(b, tol)) ||
                (s.start.isEqualTo(b, tol) && s.end.isEqualTo(a, tol)))
                return true;
        return false;
    }

    // The document stands before the drawing because the drawing points to its filer, and the
    // heater before the draw data because a socket points to it. Members are destroyed in reverse
    // order, so the sockets go before what they refer to.
    MemoryDocument doc;
    std::unique_ptr<ExposedSanitaryDrawing> drawing;
    SG::tSymbol manifold;
    SG::tSymbol heater;
    CSgManifoldSanitary data;
};

} // namespace

TEST_F(ManifoldSanitaryDrawing, FourSocketsLieOnTheHeader500ApartAndTheManifoldSpansThem)
{
    ASSERT_EQ(data.Sockets.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const tLineSeg& drop = data.Sockets[i]->DropLine;
        // The start points are at x 1000, 1500, 2000 and 2500, which also gives the extents
        // checked below, from the first socket to the last.
        EXPECT_TRUE(drop.start.isEqualTo(AcGePoint3d(1000 + 500.0 * static_cast<double>(i), 1500, 0))) << i;
        EXPECT_TRUE(drop.end.isEqualTo(drop.start)) << "no drop before its chain: " << i;
        EXPECT_TRUE(drop.id.isNull());
    }
    const SG::tExtents3& e = manifold.RunTime.Extents;
    EXPECT_NEAR(e.Min.X, 1000, kTol);
    EXPECT_NEAR(e.Max.X, 2500, kTol);
    EXPECT_EQ(drawing->St().CurrentLayer, drawing->GetMediumLayer(8, 0));
    EXPECT_TRUE(ModelSpaceIds(db.get()).empty()) << "the layout draws nothing";

    // With no socket there is nothing to span, and Layout reports that by returning FALSE.
    CSgManifoldSanitary empty;
    empty.Drawing = drawing.get();
    EXPECT_FALSE(empty.Layout(manifold, FALSE));
}

TEST_F(ManifoldSanitaryDrawing, AChainReachingARiserSocketLies85PerSocketIndexPlusTwoBelow)
{
    // One link to a riser, or to the pipe-run manifold standing at that riser, with the chain's
    // level before and after the call. DBL_MAX stands for a chain that has no level yet.
    struct Case {
        const char* what;
        int riser;     // of the link's riser, -1 none
        bool pipeRun;  // the link starts at the riser's pipe-run manifold
        double level;  // the chain's level before
        BOOL accepted;
        double expected;
    };
    // The drop is 85 times the socket index plus 2. Riser 0 at socket 1 gives 3 x 85 = 255 and so
    // 2745, riser 1 gives 2660 and riser 2 gives 2575. The steps keep the chains of neighbouring
    // sockets from lying on one another.
    const Case cases[] = {
        {"riser 0 at socket 1", 0, false, DBL_MAX, TRUE, 3000 - 3 * 85.0},
        {"riser 1 at socket 2: 4 x 85 below", 1, false, DBL_MAX, TRUE, 3000 - 4 * 85.0},
        {"the pipe-run manifold of riser 2", 2, true, DBL_MAX, TRUE, 3000 - 5 * 85.0},
        {"a level set before stays", 1, false, 2000.0, TRUE, 2000.0},
    };
    for (const Case& c : cases) {
        SG::tSymbolChain chain(8);
        chain.Level = c.level;
        SG::tSymbol run;
        run.Type = SG::eSymPipeRunManifold;
        // The socket of a pipe-run manifold is found through the riser in its position, not
        // through its address: this symbol is a local one that no socket knows.
        run.RunTime.Pos.Set(0, c.riser, SG::eSideRight, 0);
        if (c.pipeRun) chain.AddSymbol(&run);
        else chain.Entities.Add(Riser(c.riser));
        // A riser follows in both variants, because the entity behind the link's first one counts
        // too: a riser followed by a tap is refused further down.
        chain.Entities.Add(Riser(c.riser));
        EXPECT_EQ(data.SetChainLevel(chain, &chain.Entities[0], 3000.0), c.accepted) << c.what;
        EXPECT_NEAR(chain.Level, c.expected, kTol) << c.what;
    }
    // Refused: a link of a consumer first, a riser entry before a symbol, no link.
    SG::tSymbol tap;
    tap.SetBlockName(CString(u"S_461"));
    SG::tSymbolChain other(8);
    other.AddSymbol(&tap);
    other.Entities.Add(Riser(0));
    EXPECT_FALSE(data.SetChainLevel(other, &other.Entities[0], 3000.0));
    SG::tSymbolChain riserFirst(8);
    riserFirst.Entities.Add(Riser(0));
    riserFirst.AddSymbol(&tap);
    EXPECT_FALSE(data.SetChainLevel(riserFirst, &riserFirst.Entities[0], 3000.0));
    EXPECT_FALSE(data.SetChainLevel(riserFirst, nullptr, 3000.0));
    // A refused call must leave the level unset, otherwise the chain would keep a height that no
    // socket gave it.
    EXPECT_EQ(riserFirst.Level, DBL_MAX);
}

TEST_F(ManifoldSanitaryDrawing, ARiserDropsThroughTheValveWithDrain200BelowItsHeaderPointOnce)
{
    SG::tSymbolChain chain(8);
    const SG::tSymbolEntity riser = Riser(1);
    tLineSeg line(AcGePoint3d(1800, 1200, 0), AcGePoint3d(4000, 1200, 0));
    // The last argument names the end of the line that lies at the manifold, 0 for the start and 1
    // for the end. That end moves to the socket's x, while the other keeps its x and just follows
    // to the new height.
    ASSERT_TRUE(data.ConnectChainEntity(chain, manifold, riser, line, 0));
    // Socket 2 at x 2000; the chain without level lies 4 x 85 lower.
    const double y = 1200 - 4 * 85.0;
    EXPECT_TRUE(line.start.isEqualTo(AcGePoint3d(2000, y, 0)));
    EXPECT_NEAR(line.end.y, y, kTol);
    EXPECT_NEAR(line.end.x, 4000, kTol);
    const CSgManifoldSocketSanitary& socket = *data.Sockets[2];
    EXPECT_NEAR(socket.DropLine.end.y, y, kTol);
    EXPECT_FALSE(socket.DropLine.id.isNull()) << "the drop is drawn";
    const std::vector<AcGePoint3d> valves = References(u"S_VALVE_W_DRAIN");
    ASSERT_EQ(valves.size(), 1u);
    // The header lies at y 1500, so 200 below it is 1300. The position depends on the header alone
    // and not on the chain's height.
    EXPECT_TRUE(valves[0].isEqualTo(AcGePoint3d(2000, 1300, 0)))
        << "200 below the header point, not at " << valves[0].x << ", " << valves[0].y;
    ASSERT_EQ(socket.Parts.size(), 1u);
    ASSERT_NE(socket.Current, nullptr);
    EXPECT_EQ(socket.Current->Connected, 1);
    // Valve to header, valve to the chain level, and the header piece from
    // the heater's socket (always active; socket 1 has no open chain).
    SG::AttrConnList* valveConns = socket.Parts[0]->GetAttrConns();
    ASSERT_NE(valveConns, nullptr);
    ASSERT_EQ(valveConns->GetCount(), 2);
    AcGePoint3d upper = (*valveConns)[0].Position;
    AcGePoint3d lower = (*valveConns)[1].Position;
    // The block's two connections may come in either order, so they are sorted by height before
    // the lines are checked against them.
    if (upper.y < lower.y) std::swap(upper, lower);
    EXPECT_NEAR(upper.x, 2000, kTol);
    EXPECT_NEAR(lower.x, 2000, kTol);
    EXPECT_GT(upper.y, 1300);
    EXPECT_LT(lower.y, 1300);
    EXPECT_TRUE(HasLine(AcGePoint3d(2000, 1500, 0), upper));
    EXPECT_TRUE(HasLine(lower, AcGePoint3d(2000, y, 0)));
    // The header is a single piece from x 1000 to 2000. It passes socket 1 at x 1500, which is
    // inactive, and reaches back to the nearest active socket.
    EXPECT_TRUE(HasLine(AcGePoint3d(1000, 1500, 0), AcGePoint3d(2000, 1500, 0)));
    // Counted after the first connection, so that the second can be shown to add no entity at all.
    const size_t entities = ModelSpaceIds(db.get()).size();

    // A second chain of the section reaching the socket changes nothing but its line.
    tLineSeg second(AcGePoint3d(4500, 1000, 0), AcGePoint3d(1800, 1000, 0));
    // With a level set, no 85 steps are subtracted: the line stays at 1000 and its end moves from
    // x 1800 to the socket's 2000. The socket already has its valve and drop, so these are not
    // drawn again.
    chain.Level = 1000;
    ASSERT_TRUE(data.ConnectChainEntity(chain, manifold, riser, second, 1));
    EXPECT_TRUE(second.end.isEqualTo(AcGePoint3d(2000, 1000, 0))) << "a chain with a level keeps it";
    EXPECT_EQ(ModelSpaceIds(db.get()).size(), entities);
    EXPECT_EQ(References(u"S_VALVE_W_DRAIN").size(), 1u);
}

TEST_F(ManifoldSanitaryDrawing, TheFirstSocketsRiserLeavesAnInvisibleMarkerOnTheFormatLayer)
{
    CSgDrawing::InitLayerFramework(); // which knows the format layer
    // Without the heater's socket riser 0 takes socket 0 at the manifold's point.
    data.Sockets.erase(data.Sockets.begin());
    // Renumbering is needed after the erase: riser 0 would otherwise keep index 1 and its chain
    // would lie 3 x 85 below instead of 2 x 85. Layout then has to run again to move the header
    // points to the new places.
    for (size_t i = 0; i < data.Sockets.size(); ++i) data.Sockets[i]->Index = static_cast<int>(i);
    ASSERT_TRUE(data.Layout(manifold, FALSE));
    SG::tSymbolChain chain(8);
    tLineSeg line(AcGePoint3d(900, 1200, 0), AcGePoint3d(3000, 1200, 0));
    ASSERT_TRUE(data.ConnectChainEntity(chain, manifold, Riser(0), line, 0));
    // Index 0 gives 2 x 85 = 170, so the chain lies at 1030.
    EXPECT_TRUE(line.start.isEqualTo(AcGePoint3d(1000, 1200 - 2 * 85.0, 0)));
    const AcDbObjectId format = FrameworkHelpers::GetLayerId(nullptr, u"@FORMAT", nullptr, FALSE);
    ASSERT_FALSE(format.isNull());
    int markers = 0;
    int invisible = 0;
    for (const AcDbObjectId& id : ModelSpaceIds(db.get())) {
        AcDbEntity* entity = nullptr;
        // An entity that cannot be opened is skipped. One that opens must be closed again, since
        // an entity left open gets in the way of later access to it.
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        if (entity->layerId() == format) ++markers;
        if (entity->visibility() == AcDb::kInvisible) ++invisible;
        entity->close();
    }
    EXPECT_EQ(markers, 1);
    EXPECT_EQ(invisible, 1);
    // Measured from the header point at 1500, this line runs from 75 to 175 below it, above the
    // valve's insertion point at 1300.
    EXPECT_TRUE(HasLine(AcGePoint3d(1000, 1425, 0), AcGePoint3d(1000, 1325, 0)));
    // No header: no active socket lies before the first.
    EXPECT_FALSE(HasLine(AcGePoint3d(1000, 1500, 0), AcGePoint3d(1500, 1500, 0)));
}

TEST_F(ManifoldSanitaryDrawing, WithoutAnActiveSocketBeforeItARisersHeaderStartsAtTheManifoldsPoint)
{
    // With neither a symbol nor risers the socket keeps its place and index but can no longer be
    // active. The header for riser 1 therefore falls back to the manifold's insertion point, which
    // has the same x as socket 0.
    data.Sockets[0]->Symbol = nullptr; // no heater: an empty, inactive socket
    SG::tSymbolChain chain(8);
    tLineSeg line(AcGePoint3d(1800, 1200, 0), AcGePoint3d(4000, 1200, 0));
    ASSERT_TRUE(data.ConnectChainEntity(chain, manifold, Riser(1), line, 0));
    EXPECT_TRUE(HasLine(AcGePoint3d(1000, 1500, 0), AcGePoint3d(2000, 1500, 0)));

    // A water heater's drop draws no header without an active socket before it.
    SG::tSymbolEntity h;
    h.Kind = SG::tSymbolEntity::eSymbol;
    h.Symbol = &heater;
    // The heater now sits at socket 1, x 1500, behind the inactive socket 0. Unlike a riser, it
    // gets no header from the manifold's point in that situation.
    data.Sockets[1]->Symbol = &heater; // the first socket holding a water heater
    data.Sockets[0]->Strangs.RemoveAll();
    const size_t lines = ModelSpaceLines(db.get()).size();
    tLineSeg toHeater(AcGePoint3d(600, 1200, 0), AcGePoint3d(1600, 1200, 0));
    ASSERT_TRUE(data.ConnectChainEntity(chain, manifold, h, toHeater, 1));
    EXPECT_TRUE(toHeater.end.isEqualTo(AcGePoint3d(1500, 1115, 0)));
    // The two new lines run from the header to the valve and from the valve to the chain; a header
    // piece would make it three.
    EXPECT_EQ(ModelSpaceLines(db.get()).size(), lines + 2) << "the two pieces of the drop, no header";
}

TEST_F(ManifoldSanitaryDrawing, TheWaterHeaterDrops85BelowTheChainLineAndAPipeRunManifoldFromTheManifoldsPoint)
{
    SG::tSymbolChain chain(8);
    SG::tSymbolEntity h;
    h.Kind = SG::tSymbolEntity::eSymbol;
    h.Symbol = &heater;
    tLineSeg line(AcGePoint3d(600, 1200, 0), AcGePoint3d(1200, 1200, 0));
    ASSERT_TRUE(data.ConnectChainEntity(chain, manifold, h, line, 1));
    // A heater lowers the line by a single 85, from 1200 to 1115, regardless of the 85 steps per
    // socket that apply to risers.
    EXPECT_TRUE(line.end.isEqualTo(AcGePoint3d(1000, 1115, 0)));
    EXPECT_NEAR(line.start.y, 1115, kTol);
    EXPECT_NEAR(data.Sockets[0]->DropLine.end.y, 1115, kTol);
    EXPECT_EQ(References(u"S_VALVE_W_DRAIN").size(), 1u);

    // The pipe-run manifold of riser 0 at socket 1; socket 0 is active, so
    // the header runs from it.
    SG::tSymbol run;
    run.Type = SG::eSymPipeRunManifold;
    run.RunTime.Pos.Set(0, 0, SG::eSideRight, 0);
    SG::tSymbolEntity r;
    r.Kind = SG::tSymbolEntity::eSymbol;
    r.Symbol = &run;
    tLineSeg toRun(AcGePoint3d(1400, 1200, 0), AcGePoint3d(3000, 1200, 0));
    // The same chain is used again and still takes the full 3 x 85 from 1200 down to 945. The
    // heater's connection has therefore left no level in the chain, since a level once set would
    // have been kept.
    ASSERT_TRUE(data.ConnectChainEntity(chain, manifold, r, toRun, 0));
    EXPECT_TRUE(toRun.start.isEqualTo(AcGePoint3d(1500, 1200 - 3 * 85.0, 0)));
    EXPECT_TRUE(HasLine(AcGePoint3d(1000, 1500, 0), AcGePoint3d(1500, 1500, 0)));
    EXPECT_EQ(References(u"S_VALVE_W_DRAIN").size(), 2u);
}

TEST_F(ManifoldSanitaryDrawing, AHouseConnectionJoinsTheFirstActiveSocketOfItsEnd)
{
    SG::tSymbol hc;
    hc.Type = SG::eSymHouseConnection;
    // Key 3 lies further out than the manifold's 1, and this order decides from which end of the
    // manifold the search for an active socket starts.
    hc.RunTime.Pos.Set(0, 0, SG::eSideLeft, 3); // outside the manifold: before it
    ConnTypes::tAttrData point;
    point.Position = AcGePoint3d(400, 1500, 0);
    point.Medium = 8;
    SG::tAttrConn* conn = hc.GetOrCreateAttrConns().Add(point);
    conn->Seg = tLineSeg(AcGePoint3d(200, 1500, 0), AcGePoint3d(400, 1500, 0));
    // The segment is drawn first so that it has an entity in the database; the call then has a
    // line to lengthen and an id to hand over to the chain's line.
    conn->Seg.Draw(256, AcDb::kLnWtByLayer, drawing->GetMediumLayer(8, 0));
    SG::tSymbolEntity e;
    e.Kind = SG::tSymbolEntity::eSymbol;
    e.Symbol = &hc;
    SG::tSymbolChain chain(8);
    tLineSeg line;
    // The line goes in empty. For a house connection it is an output: it takes over the
    // connection's own segment instead of being moved to a socket.
    ASSERT_TRUE(data.ConnectChainEntity(chain, manifold, e, line, 1));
    EXPECT_EQ(conn->Connected, 1);
    EXPECT_TRUE(conn->Seg.end.isEqualTo(AcGePoint3d(1000, 1500, 0))) << "onto the heater's socket, the first active";
    EXPECT_EQ(line.id, conn->Seg.id);
    EXPECT_TRUE(HasLine(AcGePoint3d(200, 1500, 0), AcGePoint3d(1000, 1500, 0))) << "written back";
    // A second one finds no free connection.
    EXPECT_FALSE(data.ConnectChainEntity(chain, manifold, e, line, 1));
    // Without an active socket of that end none is joined.
    conn->Connected = 0;
    data.Sockets[0]->Symbol = nullptr;
    EXPECT_FALSE(data.ConnectChainEntity(chain, manifold, e, line, 1));
}

TEST_F(ManifoldSanitaryDrawing, WhatTheManifoldRefuses)
{
    SG::tSymbolChain chain(8);
    tLineSeg line(AcGePoint3d(1800, 3000, 0), AcGePoint3d(4000, 3000, 0));
    SG::tSymbol gas;
    gas.SetBlockName(CString(u"G_DS"));
    SG::tSymbolEntity e;
    e.Kind = SG::tSymbolEntity::eSymbol;
    e.Symbol = &gas;
    EXPECT_FALSE(data.ConnectChainEntity(chain, manifold, e, line, 0)) << "a symbol of another net";
    EXPECT_FALSE(data.ConnectChainEntity(chain, manifold, SG::tSymbolEntity(), line, 0)) << "an empty entity";
    // Takes away socket 3, which served riser 2. Both the riser itself and a pipe-run manifold
    // standing at it then have nowhere to connect.
    data.Sockets.pop_back();
    EXPECT_FALSE(data.ConnectChainEntity(chain, manifold, Riser(2), line, 0)) << "a riser without socket";
    SG::tSymbol run;
    run.Type = SG::eSymPipeRunManifold;
    run.RunTime.Pos.Set(0, 2, SG::eSideRight, 0);
    e.Symbol = &run;
    EXPECT_FALSE(data.ConnectChainEntity(chain, manifold, e, line, 0)) << "a pipe-run manifold without socket";
    // Refusal has to come before the first change: neither the caller's line nor the drawing may
    // carry traces of a failed connection.
    EXPECT_TRUE(line.start.isEqualTo(AcGePoint3d(1800, 3000, 0))) << "the line is left as it was";
    EXPECT_TRUE(ModelSpaceIds(db.get()).empty());
}

TEST_F(ManifoldSanitaryDrawing, TheChainDrawingHandsALinkAtTheManifoldToItsDrawData)
{
    CSgManifoldSanitary* own = manifold.GetOrCreateManifoldSanitary();
    ASSERT_NE(own, nullptr);
    own->Drawing = data.Drawing;
    // The drawing works on the draw data belonging to the manifold symbol, so the fixture's
    // sockets are moved there. After this the fixture's own data no longer holds them and must not
    // be asked for a socket.
    own->Sockets = std::move(data.Sockets);
    CSgDrawing& base = *drawing;
    SG::tSymbolChain down(8);
    down.AddSymbol(&manifold);
    down.Entities.Add(Riser(1));
    tLineSeg seg(AcGePoint3d(900, 3000, 0), AcGePoint3d(4000, 3000, 0));
    // The index names the first entity of the link and the last argument the end of the line, here
    // the start. Riser 1 has socket 2, hence x 2000.
    ASSERT_TRUE(base.DrawMainManifold(down, manifold, 0, seg, 0));
    EXPECT_NEAR(seg.start.x, 2000, kTol) << "the manifold at the link's start";
    EXPECT_FALSE(base.DrawMainManifold(down, manifold, 1, seg, 0)) << "no entity behind the last";

    // A two-symbol chain only makes the draw data and draws nothing.
    SG::tSymbol fresh;
    fresh.Type = SG::eSymMainManifold;
    SG::tSymbolChain pair(8);
    pair.AddSymbol(&fresh);
    pair.AddSymbol(&heater);
    const size_t entities = ModelSpaceIds(db.get()).size();
    // FALSE does not mean that nothing happened here: the symbol had no draw data before the call
    // and has it afterwards, as the lookup without creation shows.
    EXPECT_FALSE(base.DrawMainManifoldChain(pair, fresh));
    EXPECT_NE(fresh.GetManifoldSanitary(FALSE), nullptr);
    EXPECT_EQ(ModelSpaceIds(db.get()).size(), entities);
}

// ---------------------------------------------------------------------------
// The pipe-run manifold at the foot of riser 0.

#include "scheme/model/module/DataFolders.h"

namespace {

// Adds a pipe-run manifold and a tap at riser 0, and a cold chain leading from the main manifold
// to the pipe-run manifold. Its member data hides the inherited one of the same name, so inside
// these tests data means the pipe-run manifold's draw data, which belongs to the symbol run.
class PipeRunManifoldDrawing : public ManifoldSanitaryDrawing {
protected:
    void SetUp() override
    {
        ManifoldSanitaryDrawing::SetUp();
        drawing->St().FittingsFolder = GetStandardDataFolder() + CString(u"Fittings\\");
        run.Type = SG::eSymPipeRunManifold;
        run.SetBlockName(CString(u"S_PipeRunManifold"));
        run.RunTime.Pos.Set(0, 0, SG::eSideRight, 0);
        SgDraw::SetInsertPoint(run, AcGePoint3d(3000, 2000, 0));
        tap.SetBlockName(CString(u"S_461"));
        tap.RunTime.Pos.Set(0, 0, SG::eSideRight, 1);
        SgDraw::SetInsertPoint(tap, AcGePoint3d(3500, 2500, 0));
        data = run.GetOrCreatePipeRunManifold();
        ASSERT_TRUE(data->Init(drawing.get(), run));
        chain.AddSymbol(&manifold);
        chain.AddSymbol(&run);
    }
    // Gives the manifold something to feed in one medium, a chain from it to the tap. The medium's
    // record is created if needed and takes ownership of the chain. Without such a chain the
    // manifold refuses to be drawn for that medium.
    void GiveSubChain(int medium)
    {
        auto sub = std::make_unique<SG::tSymbolChain>(medium);
        sub->AddSymbol(&run);
        sub->AddSymbol(&tap);
        data->GetMedium(medium, TRUE)->SubChain = std::move(sub);
    }

    SG::tSymbol run;
    SG::tSymbol tap;
    CSgPipeRunManifold* data = nullptr;
    SG::tSymbolChain chain{8};
};

} // namespace

TEST_F(PipeRunManifoldDrawing, WithoutASubChainItIsNotDrawnAndTheLinkFails)
{
    tLineSeg line(AcGePoint3d(1000, 1200, 0), AcGePoint3d(3000, 1200, 0));
    // The link names the manifold as entity 1 of the chain, at the line's end. The missing
    // sub-chain is what stops it; the same set-up with one succeeds in the next test.
    EXPECT_FALSE(data->ConnectChainLink(chain, &chain.Entities[1], line, 1));
    EXPECT_TRUE(ModelSpaceIds(db.get()).empty());
    EXPECT_TRUE(SgDraw::InsertPoint(run).isEqualTo(AcGePoint3d(3000, 2000, 0))) << "not moved";
    EXPECT_FALSE(data->ConnectChainLink(chain, nullptr, line, 1));
    // Through the chain drawing, by net.
    CSgDrawing& base = *drawing;
    EXPECT_FALSE(base.DrawPipeRunManifold(chain, run, line, 1));
}

TEST_F(PipeRunManifoldDrawing, TheManifoldBlockIsInsertedOnceHalfRound100AboveTheChainLine)
{
    // The insertion x differs by medium: cold water keeps the riser's 3000, warm water lies 30 to
    // its left.
    struct Case {
        int medium;
        double x; // of the insertion point
    };
    for (const Case c : {Case{8, 3000.0}, Case{16, 2970.0}}) {
        SG::tSymbolChain line8(c.medium);
        line8.AddSymbol(&manifold);
        line8.AddSymbol(&run);
        // Drawing moves the symbol, so the second pass has to start from the original point again,
        // or its expected 2970 would not hold. The drawing itself is not cleared between the
        // passes, which is why the count of outlet blocks goes from one to two.
        SgDraw::SetInsertPoint(run, AcGePoint3d(3000, 2000, 0));
        GiveSubChain(c.medium);
        tLineSeg line(AcGePoint3d(1000, 1200, 0), AcGePoint3d(3000, 1200, 0));
        CSgDrawing& base = *drawing;
        ASSERT_TRUE(base.DrawPipeRunManifold(line8, run, line, 1)) << c.medium;
        EXPECT_TRUE(SgDraw::InsertPoint(run).isEqualTo(AcGePoint3d(c.x, 1300, 0))) << c.medium;
        const SgDraw::tArmature::tMedium* record = data->GetMedium(c.medium, FALSE);
        ASSERT_NE(record, nullptr);
        ASSERT_FALSE(record->Block.isNull()) << c.medium;
        EXPECT_EQ(References(u"VV_L01").size(), c.medium == 8 ? 1u : 2u) << "one outlet, right of the riser";
        // The outlet nearest the chain's far end, 100 further along the
        // header's direction, then down to the chain line.
        SgDraw::tArmature::tMedium& r = *data->GetMedium(c.medium, FALSE);
        SG::tAttrConn* joined = nullptr;
        for (int i = 0; i < SgDraw::ConnectionsOf(r).GetCount(); ++i)
            if (SgDraw::ConnectionsOf(r)[i].Connected) joined = &SgDraw::ConnectionsOf(r)[i];
        ASSERT_NE(joined, nullptr) << c.medium;
        EXPECT_NEAR(joined->Position.y, 1300, kTol);
        // For cold water ex is 2800: the joined outlet is at (2900, 1300), a stub of 100 leads
        // left to (2800, 1300), and from there the line drops 100 to the chain at 1200. For warm
        // water the same points lie 30 further left, at 2870 and 2770.
        const double ex = c.x - 200.0;
        EXPECT_NEAR(joined->Position.x, ex + 100.0, kTol);
        EXPECT_TRUE(line.end.isEqualTo(AcGePoint3d(ex, 1200, 0))) << c.medium;
        EXPECT_TRUE(HasLine(joined->Position, AcGePoint3d(ex, 1300, 0))) << "the stub";
        EXPECT_TRUE(HasLine(AcGePoint3d(ex, 1300, 0), AcGePoint3d(ex, 1200, 0))) << "down to the chain line";
        EXPECT_EQ(joined->Seg.end, line.end) << "the outlet takes the chain line";
        // Warm water draws its chain line here; cold water leaves it to the link.
        EXPECT_EQ(HasLine(AcGePoint3d(1000, 1200, 0), AcGePoint3d(ex, 1200, 0)), c.medium == 16) << c.medium;
        const size_t entities = ModelSpaceIds(db.get()).size();
        // The second line has another height, 1100, so that drawing again would have to add
        // entities. The call still returns TRUE, because the manifold already being there is no
        // failure.
        tLineSeg again(AcGePoint3d(1000, 1100, 0), AcGePoint3d(3000, 1100, 0));
        EXPECT_TRUE(base.DrawPipeRunManifold(line8, run, again, 1)) << "drawn once";
        EXPECT_EQ(ModelSpaceIds(db.get()).size(), entities);
    }
}

TEST_F(PipeRunManifoldDrawing, TheCirculationRisesBesideTheWarmWaterConnectionIntoItsSplitLine)
{
    // A joined warm-water connection at x 3000 whose line runs left at 1400.
    SgDraw::tArmature::tMedium& warm = *data->GetMedium(16, TRUE);
    ConnTypes::tAttrData point;
    point.Position = AcGePoint3d(3000, 1400, 0);
    point.Medium = 1024;
    SG::tAttrConn* c = SgDraw::ConnectionsOf(warm).Add(point);
    // Set up by hand as if the warm water had been drawn before: the circulation looks for a
    // connection marked as joined and needs that connection's line in the database to be able to
    // split it.
    c->Connected = 1;
    c->Seg = tLineSeg(AcGePoint3d(1000, 1400, 0), AcGePoint3d(3000, 1400, 0));
    c->Seg.Draw(256, AcDb::kLnWtByLayer, drawing->GetMediumLayer(16, 0));
    SG::tSymbolChain circulation(32);
    circulation.AddSymbol(&manifold);
    circulation.AddSymbol(&run);
    tLineSeg line(AcGePoint3d(1000, 1250, 0), AcGePoint3d(3000, 1250, 0));
    // The rise is placed at 3000 - 200 = 2800 and leads from the circulation's 1250 up to the warm
    // line at 1400. There the warm line is cut into 1000 to 2800 and 2800 to 3000.
    ASSERT_TRUE(data->ConnectChainLink(circulation, &circulation.Entities[1], line, 1));
    // The line's other end lies left of the connection: 200 to the left.
    EXPECT_TRUE(line.end.isEqualTo(AcGePoint3d(2800, 1250, 0)));
    EXPECT_TRUE(HasLine(AcGePoint3d(2800, 1250, 0), AcGePoint3d(2800, 1400, 0))) << "the rise";
    EXPECT_TRUE(HasLine(AcGePoint3d(1000, 1400, 0), AcGePoint3d(2800, 1400, 0))) << "the warm line up to the join";
    EXPECT_TRUE(HasLine(AcGePoint3d(2800, 1400, 0), AcGePoint3d(3000, 1400, 0))) << "its rest";
    // The uncut line must be gone, otherwise it would lie on top of its two halves.
    EXPECT_FALSE(HasLine(AcGePoint3d(1000, 1400, 0), AcGePoint3d(3000, 1400, 0))) << "split";
    EXPECT_TRUE(data->GetMedium(32, FALSE) != nullptr);
}

TEST_F(ManifoldSanitaryDrawing, ARiserToRiserColdChainWithTheManifoldLiesAtItsSocketsLevel)
{
    CSgManifoldSanitary* own = manifold.GetOrCreateManifoldSanitary();
    own->Drawing = data.Drawing;
    // The level is looked up in the symbol's own draw data, reached through the chain's manifold
    // entity, so the prepared sockets have to be there.
    own->Sockets = std::move(data.Sockets);
    SG::tSymbolChain chain(8);
    chain.AddSymbol(&manifold);
    chain.Entities.Add(Riser(1));
    chain.Entities.Add(Riser(2));
    chain.Entities[0].SetDrawn(FALSE); // the manifold's own link is drawn
    tLineSeg seg(AcGePoint3d(2000, 1200, 0), AcGePoint3d(2000, 1200, 0));
    // Open manifold needed: as filed, the manifold's entity is open.
    chain.Entities[0].SetDrawn(TRUE);
    // The link starts at entity 1, riser 1, and ends at riser 2. The latter's socket 3 gives 5 x
    // 85 = 425, so the chain comes to lie at 775; riser 1 would have given 860.
    ASSERT_TRUE(drawing->ApplyManifoldChainLevel(chain, chain.Entities[1], seg));
    EXPECT_NEAR(chain.Level, 1200 - 5 * 85.0, kTol) << "the link's second riser, 2, at socket 3";
    EXPECT_NEAR(seg.start.y, chain.Level, kTol);
    EXPECT_NEAR(seg.end.y, chain.Level, kTol);
    // Warm water and a chain without the manifold keep their heights.
    SG::tSymbolChain warm(16);
    warm.AddSymbol(&manifold);
    warm.Entities.Add(Riser(1));
    warm.Entities.Add(Riser(2));
    tLineSeg w(AcGePoint3d(2000, 1200, 0), AcGePoint3d(2000, 1200, 0));
    EXPECT_FALSE(drawing->ApplyManifoldChainLevel(warm, warm.Entities[1], w));
    SG::tSymbolChain bare(8);
    bare.Entities.Add(Riser(1));
    bare.Entities.Add(Riser(2));
    EXPECT_FALSE(drawing->ApplyManifoldChainLevel(bare, bare.Entities[0], w));
    // The same line went through both refused calls, so this one check covers the two of them.
    EXPECT_NEAR(w.start.y, 1200, kTol);
    EXPECT_EQ(bare.Level, DBL_MAX);
}

TEST_F(ManifoldSanitaryDrawing, TheSymbolPassBuildsAndLaysOutTheManifoldAndGivesThePipeRunManifoldItsDrawing)
{
    // Three risers without outlet numbers and no water heater: three sockets.
    SG::tSymbol fresh;
    // The fixture's heater is a loose symbol that is not filed in the document, so the sockets
    // built from the scheme do not include it, unlike those made by hand in SetUp.
    fresh.Type = SG::eSymMainManifold;
    fresh.SetBlockName(CString(u"S_MainManifold"));
    fresh.RunTime.Pos.Set(0, 0, SG::eSideLeft, 1);
    SgDraw::SetInsertPoint(fresh, AcGePoint3d(700, 1500, 0));
    // TRUE asks for the preparing pass and FALSE, further down, for the drawing pass. The sockets
    // are built and laid out here already, so chains can find their places before anything is
    // drawn.
    ASSERT_TRUE(drawing->DrawNetSymbol(fresh, TRUE));
    const CSgManifoldSanitary* laid = fresh.GetManifoldSanitary(FALSE);
    ASSERT_NE(laid, nullptr);
    ASSERT_EQ(laid->Sockets.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The new insertion point gives the sockets x 700, 1200 and 1700.
        EXPECT_TRUE(laid->Sockets[i]->DropLine.start.isEqualTo(AcGePoint3d(700 + 500.0 * static_cast<double>(i), 1500, 0)));
        EXPECT_EQ(laid->Sockets[i]->Strangs.GetSize(), 1);
    }
    EXPECT_TRUE(drawing->DrawNetSymbol(fresh, FALSE)) << "the drawing pass lays it out again";
    EXPECT_TRUE(ModelSpaceIds(db.get()).empty()) << "the manifold draws no entity of its own";

    SG::tSymbol run;
    run.Type = SG::eSymPipeRunManifold;
    run.SetBlockName(CString(u"S_PipeRunManifold"));
    run.RunTime.Pos.Set(0, 1, SG::eSideRight, 0);
    EXPECT_TRUE(drawing->DrawNetSymbol(run, TRUE));
    ASSERT_NE(run.GetPipeRunManifold(FALSE), nullptr);
    // The manifold needs its drawing before a chain reaches it, because that chain is what later
    // triggers the insertion of its block.
    EXPECT_EQ(run.GetPipeRunManifold(FALSE)->Drawing, drawing.get());
    EXPECT_TRUE(ModelSpaceIds(db.get()).empty()) << "its block comes with its chain";
}

TEST_F(ManifoldSanitaryDrawing, ALinkFromTheManifoldToARiserRunsFromItsDropAndTheFittingsLeaveItAlone)
{
    CSgManifoldSanitary* own = manifold.GetOrCreateManifoldSanitary();
    own->Drawing = data.Drawing;
    own->Sockets = std::move(data.Sockets);
    drawing->SetStrangLineX(1, 4000, 4100);
    // Riser 1 gets a cold pipe at x 4000 by hand, from 1500 up to 4050, so that the link has a
    // riser line to lead to.
    SG::tStrangPipe& cold = drawing->GetStrangGeometry(1).GetPipe(8);
    cold.Medium = 8;
    cold.Segments.Add(tLineSeg(AcGePoint3d(4000, 1500, 0), AcGePoint3d(4000, 4050, 0)));
    SG::tSymbolChain chain(8);
    chain.AddSymbol(&manifold);
    chain.Entities.Add(Riser(1));
    // The line starts without length at the manifold's insertion point. Its start then has to move
    // to the riser's socket, which shows that the link does not simply begin at the manifold.
    tLineSeg seg(AcGePoint3d(1000, 1200, 0), AcGePoint3d(1000, 1200, 0));
    ASSERT_TRUE(drawing->DrawChainLink(chain, 0, 1, seg, SG::tPipesPos(0), 0.0, 0.0));
    // Riser 1's socket is the third (x 2000); the link lies 4 x 85 lower.
    EXPECT_TRUE(seg.start.isEqualTo(AcGePoint3d(2000, 1200 - 4 * 85.0, 0)));
    EXPECT_NEAR(seg.end.y, seg.start.y, kTol);
    ASSERT_FALSE(seg.id.isNull());
    // Being listed among the excluded lines is what keeps the fittings off this link. The entry is
    // made by entity id, so the line must have been drawn first, as the check before this one
    // requires.
    EXPECT_EQ(drawing->St().ExcludedLines.count(seg.id), 1u);
    EXPECT_EQ(References(u"S_VALVE_W_DRAIN").size(), 1u);
}
