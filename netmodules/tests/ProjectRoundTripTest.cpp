// Each net's scheme travels in the project file through the extensions.

#include "NetTestProject.h"

#include "netmodules/CElexGebaeude.h"
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/SgSymbol.h"

#include <gtest/gtest.h>

using namespace NetModules;

namespace {

// The parameter is the net type. The suite runs once for each entry of kAllNets, and the body
// branches on GetParam() where nets differ.
class RoundTripEachNet : public ::testing::TestWithParam<int> {};

void AddUnit(CSgFiler& scheme, int id, const CString& name)
{
    SG::tUsageUnit unit;
    unit.Id = id;
    unit.Name = name;
    scheme.UsageUnits.Add(unit);
}

// Shared by FillScheme and the checks after reopening, so both address the same symbol.
const SG::tSymbolPos kSymbolPos(1, 0, SG::eSideRight, 4);

// Sets values both in the module's scheme document and in the storey and riser records behind zeq.
// It needs a project already built, since it addresses storey 1 and riser 0. The riser blocks of
// all four nets are changed whichever net runs, so the test can tell which block the file keeps.
void FillScheme(CSgFilerZeq& zeq)
{
    CSgFiler& scheme = SchemeDocument();
    scheme.Settings.MaterialList = "Benutzerdefiniert#Gas#Benutzerdefiniert#Stahl";
    scheme.Settings.CatId = "KAT7";
    scheme.Settings.DrawSheetFormat = 0;
    // GlobalArmatures holds text, so the node is serialized before it is added. The test parses
    // the entry back into a node and checks its leaf instead of comparing strings.
    CNode armature("Armature");
    armature.AddLeaf("Name", "KFE-Hahn");
    CString text;
    armature.WriteToString(text);
    scheme.Settings.GlobalArmatures.Add(text);
    SG::tStorey& storey = zeq.GetStorey(1);
    storey.LayerKey = "OG";
    storey.Bodenaufbau = 70;
    storey.Abhangdecke = 120;
    SG::tSymbol& symbol = scheme.GetSymbol(kSymbolPos);
    symbol.BlockName = "S_98";
    symbol.Pin = 4711;
    SG::tStrangData& data = zeq.GetStrangData(0);
    data.TW.Valves[1] = 0;
    data.HZ.Filter = 1;
    data.Gas.CutoffValveType = 2;
    data.AW.ServiceOpening = 1;
    // Only drinking water gets a usage unit; for the other nets the list must still be empty after
    // reopening.
    if (IsDrinkingWater()) AddUnit(scheme, 1, "Bad");
}

} // namespace

TEST_P(RoundTripEachNet, SchemeReadsBackEqualAfterSaveAndReopen)
{
    NetTestProject p(GetParam());
    p.BuildStandard();
    FillScheme(p.Zeq());
    QByteArray data;
    ASSERT_TRUE(p.prj->WriteToData(data));

    // Everything the file should bring back is overwritten first.
    CSgFiler& scheme = SchemeDocument();
    // FileVersion is set to 1 by hand so that the later comparison with CurrentVersion does not
    // rest on a value left by New.
    scheme.New(GetParam());
    scheme.FileVersion = 1;
    // These records are reached through Zeq() and get replaced separately, so that 70, 120 and the
    // riser values can only come from the data read below.
    p.Zeq().GetStorey(1) = SG::tStorey();
    p.Zeq().GetStrangData(0) = SG::tStrangData();

    ASSERT_TRUE(p.prj->ReadFromData(data, 0)) << p.prj->GetLastFileError().ToUtf8();
    EXPECT_EQ(scheme.FileVersion, CSgFiler::CurrentVersion);
    EXPECT_EQ(scheme.Settings.MaterialList, CString("Benutzerdefiniert#Gas#Benutzerdefiniert#Stahl"));
    EXPECT_EQ(scheme.Settings.CatId, CString("KAT7"));
    EXPECT_EQ(scheme.Settings.DrawSheetFormat, 0);
    ASSERT_EQ(scheme.Settings.GlobalArmatures.GetSize(), 1);
    CNode armature;
    ASSERT_TRUE(TreeItems::ReadFromString(scheme.Settings.GlobalArmatures[0], armature));
    EXPECT_EQ(armature.GetStrValue("Name"), CString("KFE-Hahn"));
    ASSERT_EQ(scheme.GetStoreyCount(), 2);
    ASSERT_EQ(scheme.GetStrangCount(), 1);
    const SG::tStorey& storey = p.Zeq().GetStorey(1);
    EXPECT_EQ(storey.LayerKey, CString("OG"));
    EXPECT_EQ(storey.Bodenaufbau, 70);
    EXPECT_EQ(storey.Abhangdecke, 120);
    // The cast picks the const overload of GetSymbol, so the lookup cannot alter the document it
    // checks.
    const SG::tSymbol& symbol = static_cast<const CSgFiler&>(scheme).GetSymbol(kSymbolPos);
    EXPECT_EQ(symbol.BlockName, CString("S_98"));
    EXPECT_EQ(symbol.Pin, 4711);
    const SG::tStrangData& riser = p.Zeq().GetStrangData(0);
    // Each net keeps its own block of the riser data.
    const SG::tStrangData fresh;
    // For gas, CutoffValveType must come back as 2, while Valves[1], Filter and ServiceOpening
    // must equal a newly constructed record, although FillScheme had changed them too.
    EXPECT_EQ(riser.TW.Valves[1], GetParam() == SG::eNetDrinkingWater ? 0 : fresh.TW.Valves[1]);
    EXPECT_EQ(riser.HZ.Filter, GetParam() == SG::eNetHeating ? 1 : fresh.HZ.Filter);
    EXPECT_EQ(riser.Gas.CutoffValveType, GetParam() == SG::eNetGas ? 2 : fresh.Gas.CutoffValveType);
    EXPECT_EQ(riser.AW.ServiceOpening, GetParam() == SG::eNetWasteWater ? 1 : fresh.AW.ServiceOpening);
    if (GetParam() == SG::eNetDrinkingWater) {
        ASSERT_EQ(scheme.UsageUnits.GetSize(), 1);
        EXPECT_EQ(scheme.UsageUnits[0].Name, CString("Bad"));
    } else {
        EXPECT_EQ(scheme.UsageUnits.GetSize(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Nets, RoundTripEachNet, ::testing::ValuesIn(kAllNets));

TEST(BuildingNode, OldDrinkingWaterNodeKeepsItsUnitsOnTheNodeItself)
{
    NetTestProject p(SG::eNetDrinkingWater);
    p.BuildStandard();
    CSgFiler& scheme = SchemeDocument();
    AddUnit(scheme, 1, "Bad");
    AddUnit(scheme, 2, "Küche: oben");
    CProNodeBase units;
    // The current writer supplies the leaf names and values, so the old layout is built from real
    // output and not spelled out by hand.
    const CProNodeBase* written = SgFilerIO::AddUsageUnits(&units, scheme);
    ASSERT_NE(written, nullptr);

    // Before the units had a node of their own they were leaves of the building node.
    auto* old = new CProNodeBase("netdrinkwater");
    // This attribute must turn up as scheme.FileVersion, checked below as 2.
    old->AddAttr("Version", "2");
    for (int i = 0; i < written->GetLeafCount(); ++i)
        old->AddLeaf(written->GetLeaf(i)->GetName(), written->GetLeaf(i)->GetValue());
    // Emptied after the leaves were copied, so the two units found later can only come from the
    // old node.
    scheme.UsageUnits.RemoveAll();
    auto* elex = static_cast<CElexGebaeude*>(p.building->FindElex(ModuleKey()));
    EXPECT_TRUE(elex->setProNode(old)); // takes the node
    EXPECT_EQ(scheme.FileVersion, 2);
    ASSERT_EQ(scheme.UsageUnits.GetSize(), 2);
    EXPECT_EQ(scheme.UsageUnits[1].Name, CString("Küche: oben"));
}

// A building node without children gives the net's defaults (not what the
// module held before: that belongs to another project); a storey node
// whose values are damaged keeps the record's values.
TEST(BuildingNode, MissingVersionReadsAsOneMissingChildrenGiveDefaultsDamagedValuesKeepTheRecord)
{
    NetTestProject p(SG::eNetGas);
    p.BuildStandard();
    CSgFiler& scheme = SchemeDocument();
    // A leftover that reading the childless node must replace with the value a new gas scheme has.
    scheme.Settings.CatId = "vom vorigen Projekt";
    auto* elex = static_cast<CElexGebaeude*>(p.building->FindElex(ModuleKey()));
    EXPECT_TRUE(elex->setProNode(new CProNodeBase("netgas")));
    EXPECT_EQ(scheme.FileVersion, 1);
    CSgFiler fresh;
    fresh.New(SG::eNetGas);
    EXPECT_EQ(scheme.Settings.CatId, fresh.Settings.CatId);
    // A null node is refused with false instead of being read as an empty one.
    EXPECT_FALSE(elex->setProNode(nullptr));

    p.Zeq().GetStorey(0).LayerKey = "EG";
    CProElex* storeyElex = p.storeys[0]->FindElex(ModuleKey());
    auto* damaged = new CProNodeBase("netgas");
    // The Storey child names no layer key and gives text where a number belongs. Reading still
    // returns true, LayerKey stays "EG" and Bodenaufbau is 0.
    damaged->AddChild("Storey")->AddAttr("Bodenaufbau", "kein Wert");
    EXPECT_TRUE(storeyElex->setProNode(damaged));
    EXPECT_EQ(p.Zeq().GetStorey(0).LayerKey, CString("EG"));
    EXPECT_EQ(p.Zeq().GetStorey(0).Bodenaufbau, 0);
}
