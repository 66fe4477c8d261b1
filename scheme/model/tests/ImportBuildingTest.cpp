// Building a heating scheme from a calculation project's building.
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/SgModelServices.h"
#include "scheme/model/testsupport/CSgFilerZeqMemory.h"

#include <gtest/gtest.h>

#include <memory>

using namespace SG;

namespace {

// Reads the test building's own leaves: "Rad" count:pin:set:output and
// "Vert" pin:circuits.
class TestReader : public CSgBuildingReader {
public:
    // Counts the calls the import makes, so that a test can tell one call from none or several.
    int ArmatureCalls = 0;
    // Reads the leaf front to back, so the calls must keep the order of its values. "2:11:MNU:900"
    // gives Count 2, Pin 11, ConnSetName "MNU" and HeatOutput 900. Without a "Rad" leaf it returns
    // FALSE and leaves `out` untouched.
    BOOL ReadRadiator(const CNode& node, tSgBuildingRadiator& out) override
    {
        const CLeaf* leaf = node.FindLeaf(CString("Rad"));
        if (!leaf) return FALSE;
        leaf->InitGetValues(u':');
        leaf->GetFirstValue(out.Count);
        leaf->GetNextValue(out.Pin);
        leaf->GetNextValue(out.ConnSetName);
        int output = 0;
        leaf->GetNextValue(output);
        out.Data.HeatOutput = output;
        return TRUE;
    }
    // "77:4" gives pin 77, four circuits and eight connections, two for each circuit. A count of 0
    // still returns TRUE, so leaving out such a manifold is up to the import, not to this reader.
    BOOL ReadManifold(const CNode& node, tSgBuildingManifold& out) override
    {
        const CLeaf* leaf = node.FindLeaf(CString("Vert"));
        if (!leaf) return FALSE;
        int circuits = 0;
        leaf->InitGetValues(u':');
        leaf->GetFirstValue(out.Pin);
        leaf->GetNextValue(circuits);
        out.Data.CircuitCount = circuits;
        out.Data.ConnectionCount = 2 * circuits;
        return TRUE;
    }
    void ApplyGlobalArmatures(const CNode&) override { ++ArmatureCalls; }
};

// Returns the new node so that calls can be nested: the result of one call serves as the parent of
// the next, as with RAUM inside WOHNUNG and HEIZFLAECHE inside RAUM.
CNode* Child(CNode* parent, const char* name, std::initializer_list<std::pair<const char*, const char*>> leaves)
{
    CNode* node = parent->AddChild(CString(name));
    for (const auto& [leaf, value] : leaves) node->AddLeaf(CString(leaf), CString(value));
    return node;
}

// Two risers whose element order differs from their document order; two
// storeys, the first with two apartments.
std::unique_ptr<CNode> Building()
{
    // The nodes refer to each other by element number, the second value of "ProEl": 501 and 502
    // are risers, 901 and 902 storeys. A radiator names its riser in the third value of "GD", a
    // distributor its storey in the third value of "GD2". Change a number only together with the
    // leaves that refer to it.
    auto root = std::make_unique<CNode>(CString("Projekt"));
    root->AddLeaf(CString("VERSION"), 9);
    CNode* building = root->AddChild(CString("GEBAEUDE"));
    // 75 and 55 are the flow and return temperatures of the building, which a riser takes over
    // when its own "GD" is "0:0".
    CNode* warm = Child(building, "RootWarm", {{"GD", "75:55"}});
    // Comes first in the document but has order number 2, so it has to end up as riser 1, behind
    // "West" with order number 1.
    CNode* east = Child(warm, "STRANG", {{"ProEl", "2:502:x:Ost"}, {"GD", "0:0"}});
    Child(east, "FBHVERTEILER", {{"GD2", "0:0:902"}, {"Vert", "77:4"}});
    Child(east, "FBHVERTEILER", {{"GD2", "0:0:999"}, {"Vert", "78:0"}}); // no circuits: not placed
    Child(warm, "STRANG", {{"ProEl", "1:501:x:West"}, {"GD", "70:50"}});
    Child(warm, "STRANG", {}); // no element: no riser
    CNode* section = building->AddChild(CString("BAUABSCHNITT"));
    CNode* ground = Child(section, "GESCHOSS", {{"ProEl", "0:901:$NR2:Erdgeschoss"}, {"GD", "2.8"}});
    CNode* flatA = Child(ground, "WOHNUNG", {{"ProEl", "0:951"}});
    // Refers to riser 502, "Ost", and asks for two radiators from a single leaf.
    Child(Child(flatA, "RAUM", {}), "HEIZFLAECHE", {{"GD", "0:0:502"}, {"Rad", "2:11:MNU:900"}});
    CNode* flatB = Child(ground, "WOHNUNG", {{"ProEl", "0:952"}});
    Child(Child(flatB, "RAUM", {}), "HEIZFLAECHE", {{"GD", "0:0:501"}, {"Rad", "1:12:VK:1100"}});
    Child(Child(flatB, "RAUM", {}), "HEIZFLAECHE", {{"GD", "0:0:777"}, {"Rad", "1:13:VK:1"}}); // unknown riser
    // The height in "GD" is 0, so it has to come from the second value of "Exp", 3.05.
    Child(section, "GESCHOSS", {{"ProEl", "3:902:x:1. OG"}, {"GD", "0"}, {"Exp", "0:3.05"}});
    return root;
}

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The services hold a plain pointer to a member of the fixture, so it is set for each test
        // and TearDown has to clear it before the reader is gone.
        SgModelServices().BuildingReader = &reader;
        filer.SetZeqImplPtr(&zeq);
        filer.New(eNetHeating);
    }
    void TearDown() override { SgModelServices().BuildingReader = nullptr; }
    // Gives the whole scheme as text. Comparing it before and after a refused import shows a
    // change in whatever is written out, without checking field by field.
    CString Text() const
    {
        CString t;
        filer.WriteToString(t, false);
        return t;
    }

    TestReader reader;
    // Declared before `filer`, which holds a pointer to it: members are destroyed in reverse
    // order, so the filer goes first.
    CSgFilerZeqMemory zeq;
    CSgFiler filer;
};

} // namespace

TEST_F(ImportTest, StoreysRisersRadiatorsAndManifolds)
{
    const auto building = Building();
    ASSERT_TRUE(filer.ImportBuilding(*building));
    // Three STRANG nodes but two risers, as the one without "ProEl" yields none.
    ASSERT_EQ(filer.GetStrangCount(), 2);
    EXPECT_EQ(filer.GetStrangData(0).Name, CString("West")); // element order
    EXPECT_EQ(filer.GetStrangData(1).Name, CString("Ost"));
    EXPECT_DOUBLE_EQ(filer.GetStrangData(0).HZ.VLTemp, 70.0);
    EXPECT_DOUBLE_EQ(filer.GetStrangData(1).HZ.VLTemp, 75.0); // both 0: the building's
    EXPECT_DOUBLE_EQ(filer.GetStrangData(1).HZ.RLTemp, 55.0);

    ASSERT_EQ(filer.GetStoreyCount(), 2);
    const tStorey& ground = filer.GetStorey(0);
    EXPECT_EQ(ground.Name, CString("Erdgeschoss"));
    EXPECT_EQ(ground.LayerKey, CString("00"));
    // Metres in the project become millimetres in the scheme: 2.8 gives 2800, and 3.05 from "Exp"
    // gives 3050 for the upper storey.
    EXPECT_EQ(ground.Height, 2800);
    EXPECT_EQ(filer.GetStorey(1).Height, 3050);

    // The first apartment's radiators on the left, the second's on the right.
    const tStrangSide& eastLeft = ground.Strangs[1].Sides[0];
    ASSERT_EQ(eastLeft.Symbols.GetSize(), 2);
    EXPECT_EQ(eastLeft.Symbols[0].BlockName, CString("Radiator1"));
    EXPECT_EQ(eastLeft.Symbols[0].ConnMode, 1);
    EXPECT_EQ(eastLeft.Symbols[1].Pin, 11);
    EXPECT_EQ(eastLeft.Symbols[1].ConnSetName, CString("MNU"));
    EXPECT_EQ(eastLeft.Symbols[1].FindRadiatorData()->HeatOutput, 900);
    const tStrangSide& westRight = ground.Strangs[0].Sides[1];
    // Only pin 12 is here: the second radiator of that apartment names riser 777, which does not
    // exist, and is dropped without failing the import.
    ASSERT_EQ(westRight.Symbols.GetSize(), 1);
    EXPECT_EQ(westRight.Symbols[0].Pin, 12);

    // The manifold sits on the riser it belongs to, in the storey it names.
    const tStrangSide& eastUpperRight = filer.GetStorey(1).Strangs[1].Sides[1];
    // Riser and storey come from different places: the riser is the STRANG node around the
    // distributor, the storey is element 902 from its "GD2".
    ASSERT_EQ(eastUpperRight.Symbols.GetSize(), 1);
    EXPECT_EQ(eastUpperRight.Symbols[0].BlockName, CString("FHManifold"));
    EXPECT_EQ(eastUpperRight.Symbols[0].Pin, 77);
    EXPECT_EQ(eastUpperRight.Symbols[0].FindFHManifoldData()->ConnectionCount, 8);
    EXPECT_TRUE(filer.GetStorey(1).Strangs[0].Sides[1].Symbols.IsEmpty());

    // The heat generator at the start of the scheme.
    const tStrangSide& westLeft = ground.Strangs[0].Sides[0];
    // No radiator of the first apartment hangs on "West", so the heat generator stands alone on
    // this side.
    ASSERT_EQ(westLeft.Symbols.GetSize(), 1);
    EXPECT_EQ(westLeft.Symbols[0].Type, eSymHeatGenerator);
    EXPECT_EQ(filer.Settings.ActualStrangInd, 0);
    EXPECT_TRUE(filer.IsModified());
    EXPECT_EQ(reader.ArmatureCalls, 1);
}

TEST_F(ImportTest, RefusedImportsLeaveTheSchemeAsItWas)
{
    filer.GetStrangData(0);
    // Puts something into the scheme first, so that a refused import that emptied it would show in
    // the text.
    filer.GetSymbol(tSymbolPos(0, 0, eSideLeft, 0)).SetBlockName(CString("H_701"));
    const CString before = Text();

    auto onePipe = Building();
    // The risers lie three levels below the root, under GEBAEUDE and RootWarm, so the search has
    // to go deeper than the direct children.
    CNode* riser = onePipe->FindChild(CString("STRANG"), nullptr, true);
    riser->AddChild(CString("EINROHRSTRANG"))->AddLeaf(CString("EINROHRSTRANG"), CString("0:0:0:1"));
    EXPECT_FALSE(filer.ImportBuilding(*onePipe));
    // The message is compared word for word, so a new wording has to be changed here as well.
    EXPECT_EQ(CSgFiler::SchemeErrorText,
              CString("Das Zeichnen der Einrohrheizung wird im Schemagenerator noch nicht unterstüzt."));
    EXPECT_EQ(Text(), before);

    auto old = Building();
    old->FindLeaf(CString("VERSION"))->SetValue(7);
    EXPECT_FALSE(filer.ImportBuilding(*old));
    // Version 7 is refused without a message. The text left by the one-pipe refusal above must be
    // gone, so each import has to clear it.
    EXPECT_TRUE(CSgFiler::SchemeErrorText.IsEmpty());
    EXPECT_EQ(Text(), before);

    EXPECT_FALSE(filer.ImportBuildingFile(CString("/nicht/da.hvd")));
    EXPECT_EQ(Text(), before);
}

TEST_F(ImportTest, RadiatorsAndDistributorsAsTheProjectKeepsThem)
{
    // With no reader set, the import has to read the project's own leaves, so the tree below uses
    // neither "Rad" nor "Vert". It has no "VERSION" leaf either and is still accepted.
    SgModelServices().BuildingReader = nullptr;
    auto root = std::make_unique<CNode>(CString("Projekt"));
    CNode* building = root->AddChild(CString("GEBAEUDE"));
    CNode* warm = building->AddChild(CString("RootWarm"));
    CNode* riser = Child(warm, "STRANG", {{"ProEl", "1:501:x:West"}});
    // The third value of "Exp", 6 circuits, gives 12 connections, and the second, 35, gives a
    // pressure loss of 3500. Pin 31 and the name "Bad" come from "ProEl".
    Child(riser, "FBHVERTEILER", {{"ProEl", "3:31:x:Bad"}, {"GD2", "0:0:901"}, {"Exp", "120.5:35:6:4200"}});
    CNode* storey = Child(building->AddChild(CString("BAUABSCHNITT")), "GESCHOSS", {{"ProEl", "0:901:x:EG"}});
    // Riser element 501 in the third value of "GD", two radiators in the fourth.
    Child(Child(storey->AddChild(CString("WOHNUNG")), "RAUM", {}), "HEIZFLAECHE",
          {{"ProEl", "0:21"}, {"GD", "0:0:501:2:600:1000:100"}, {"AnbSet", "VK"}});
    ASSERT_TRUE(filer.ImportBuilding(*root));
    const tStrang& west = filer.GetStorey(0).Strangs[0];
    ASSERT_EQ(west.Sides[0].Symbols.GetSize(), 3); // two radiators and the heat generator
    // The middle one of three is a radiator whether the heat generator stands at the start or the
    // end of the side.
    const tSymbol& radiator = west.Sides[0].Symbols[1];
    EXPECT_EQ(radiator.Pin, 21);
    EXPECT_EQ(radiator.ConnSetName, CString("VK"));
    // The sixth value of "GD".
    EXPECT_EQ(radiator.FindRadiatorData()->Length, 1000);
    ASSERT_EQ(west.Sides[1].Symbols.GetSize(), 1);
    const tFHManifoldData* manifold = west.Sides[1].Symbols[0].FindFHManifoldData();
    ASSERT_NE(manifold, nullptr);
    EXPECT_EQ(west.Sides[1].Symbols[0].Pin, 31);
    EXPECT_EQ(manifold->ConnectionCount, 12);
    EXPECT_DOUBLE_EQ(manifold->PressureLoss, 3500.0);
    EXPECT_EQ(GetManifoldDataName(*manifold), CString("Bad"));
}

// A building larger than a scheme holds is refused with the reader's
// message, before anything changes; one at the bounds is taken whole.
TEST_F(ImportTest, ABuildingTooLargeForASchemeIsRefusedWhole)
{
    filer.GetStrangData(0);
    filer.GetSymbol(tSymbolPos(0, 0, eSideLeft, 0)).SetBlockName(CString("H_701"));
    const CString before = Text();
    struct Case {
        const char* what;
        int risers;
        int storeys;
        int radiators; // on the left of the first riser in the first storey
        bool taken;
    } cases[] = {
        {"more risers than a scheme holds", CSgFiler::MaxStrangs + 1, 1, 0, false},
        {"more storeys than a scheme holds", 1, CSgFiler::MaxStoreys + 1, 0, false},
        {"more riser cells", 401, 250, 0, false},
        {"a side over full with the boiler", 1, 1, SgFilerIO::MaxSymbolsPerSide, false},
        {"a side full with the boiler", 1, 1, SgFilerIO::MaxSymbolsPerSide - 1, true}, // last: it changes the scheme
    };
    // `before` is taken once for all cases, so every refused case must come ahead of the one that
    // changes the scheme. The case with 401 risers and 250 storeys aims at their product, 100250
    // cells, rather than at either count.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = std::make_unique<CNode>(CString("Projekt"));
        CNode* building = root->AddChild(CString("GEBAEUDE"));
        CNode* warm = building->AddChild(CString("RootWarm"));
        // Riser r gets element 1000 + r, so the radiators below, which name 1000, hang on the
        // first one. The temporary text behind c_str() lives until the whole call ends, which is
        // long enough for Child.
        for (int r = 0; r < c.risers; ++r)
            Child(warm, "STRANG", {{"ProEl", CString::Formatted("%d:%d:x:S%d", r, 1000 + r, r).ToUtf8().c_str()}});
        CNode* section = building->AddChild(CString("BAUABSCHNITT"));
        for (int st = 0; st < c.storeys; ++st) {
            CNode* storey = Child(section, "GESCHOSS", {{"ProEl", "0:0:x:G"}});
            if (st == 0 && c.radiators > 0)
                Child(Child(storey->AddChild(CString("WOHNUNG")), "RAUM", {}), "HEIZFLAECHE",
                      {{"GD", "0:0:1000"}, {"Rad", CString::Formatted("%d:5:VK:700", c.radiators).ToUtf8().c_str()}});
        }
        // The text is static and shared by all filers. Starting from a foreign value shows that
        // success empties it and refusal replaces it.
        CSgFiler::SchemeErrorText = "alt";
        EXPECT_EQ(filer.ImportBuilding(*root) != FALSE, c.taken);
        if (c.taken) {
            EXPECT_TRUE(CSgFiler::SchemeErrorText.IsEmpty());
            // One radiator fewer than the bound plus the heat generator fills the side exactly.
            EXPECT_EQ(filer.GetStorey(0).Strangs[0].Sides[eSideLeft].Symbols.GetSize(), SgFilerIO::MaxSymbolsPerSide);
            continue;
        }
        EXPECT_EQ(CSgFiler::SchemeErrorText, CString("Das Strangschema ist zu groß und kann nicht gelesen werden."));
        EXPECT_EQ(Text(), before);
    }
}
