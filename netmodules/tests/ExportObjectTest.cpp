// The export objects' project-tree answers.

#include "NetTestProject.h"

#include "netmodules/CZeqNetHeatingImpl.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/KivWrappers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace NetModules;

// Truncation goes towards zero, so 12.7 becomes 12 and -3.9 becomes -3. Zero counts as "no
// altitude" and leaves the 250 in place, as do NaN, infinities and values outside int.
// 2147483647.5 is accepted because its whole part still fits.
TEST(GasExports, AltitudeIsTruncatedAndBadValuesLeaveItUnchanged)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double metres;
        int expected;
    };
    const Case cases[] = {
        {12.7, 12}, {-3.9, -3}, {0.0, 250}, {nan, 250}, {1e12, 250}, {-1e12, 250},
        {std::numeric_limits<double>::infinity(), 250}, {2147483647.5, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        NetTestProject p(SG::eNetGas);
        // The altitude starts at a value no accepted case produces, so an unchanged 250 means that
        // the input was rejected.
        p.prj->getAllgProdaten()->setHoeheNN(250);
        static_cast<CZeqNetGas*>(ExportObject())->SetAltitude(c.metres);
        EXPECT_EQ(p.prj->getAllgProdaten()->hoeheNN(), c.expected);
    }
}

TEST(CommonExports, TitleAndPrintLayoutFolder)
{
    NetTestProject p(SG::eNetWasteWater);
    p.prj->SetTitle("Schule Nord");
    CString out;
    EXPECT_EQ(ExportObject()->GetProjectTitle(out), CString("Schule Nord"));
    p.prj->Konfig().strDruckLayoutPfad = "Layouts/A3.lay";
    // A relative layout path is appended to the standard folder. Only the end is compared, because
    // the part before it depends on the installation.
    EXPECT_TRUE(ExportObject()->GetPrintLayoutFolder(out).ToQString().endsWith("Standards/PrintLayouts\\A3.lay")) << out;
    p.prj->Konfig().strDruckLayoutPfad = "/srv/layouts/A3.lay";
    // An absolute path is returned as it stands, without the standard folder in front.
    EXPECT_EQ(ExportObject()->GetPrintLayoutFolder(out), CString("/srv/layouts/A3.lay"));
}

namespace {

// Puts one radiator into a room of the upper storey. The room name contains a colon on purpose,
// because the exported values are themselves separated by colons.
struct HeatingProject : NetTestProject {
    HeatingProject() : NetTestProject(SG::eNetHeating)
    {
        BuildStandard();
        unit = Add(storeys[1], PRO_WOHNUNG, "W1");
        room = Add(unit, PRO_RAUM, "Bad: hinten", 7);
        radiator = Add(room, PRO_HEIZKOERPER, "HK 1");
        // This text, and not the room's name, supplies the "Bad" in the caption "Bad, HK 1"; the
        // room is called "Bad: hinten".
        radiator->SetText("Bad", 1);
    }
    // The cast is valid only because the constructor chose the heating net.
    CZeqNetHeating& Exports() { return *static_cast<CZeqNetHeating*>(ExportObject()); }
    CProElement* unit;
    CProElement* room;
    CProElement* radiator;
};

} // namespace

TEST(HeatingExports, PlacementFlagsAndSplitMarker)
{
    HeatingProject p;
    p.Exports().SetPlacedInScheme(p.radiator->GetPin(), 1);
    EXPECT_EQ(p.Exports().IsPlacedInScheme(p.radiator), 1);
    EXPECT_FALSE(p.radiator->GetIntProp(CZeqNetHeatingImpl::PropSplit, 0) == -1);
    // With a split count of 2, taking the radiator out of the scheme also sets its split marker to
    // -1. Placing it, with no count set, leaves the marker alone.
    p.radiator->SetIntProp(CZeqNetHeatingImpl::PropSplitCount, 2);
    p.Exports().SetPlacedInScheme(p.radiator->GetPin(), 0);
    EXPECT_EQ(p.radiator->GetIntProp(CZeqNetHeatingImpl::PropSplit), -1);
    EXPECT_EQ(p.Exports().IsPlacedInScheme(p.radiator), 0);
    EXPECT_EQ(p.Exports().IsPlacedInScheme(p.room), 0);
    EXPECT_EQ(p.Exports().IsPlacedInScheme(nullptr), 0);
}

TEST(HeatingExports, CaptionStoreyAndDistributor)
{
    HeatingProject p;
    CString caption("vorher");
    p.Exports().GetElementCaption(p.radiator->GetPin(), caption);
    EXPECT_EQ(caption, CString("Bad, HK 1"));
    // An unknown pin empties the caption, so no text of an earlier element is left standing.
    p.Exports().GetElementCaption(99999, caption);
    EXPECT_TRUE(caption.IsEmpty());

    int storey = -5;
    // The storey is the index of the one that holds the radiator, here storeys[1]. The room below
    // is not a consumer and is refused.
    EXPECT_TRUE(p.Exports().GetConsumerStorey(p.radiator, storey));
    EXPECT_EQ(storey, 1);
    EXPECT_FALSE(p.Exports().GetConsumerStorey(p.room, storey));

    EXPECT_FALSE(p.Exports().IsOnDistributor(p.radiator));
    CProElement* distributor = p.Add(p.risers[0], PRO_VERTEILER, "V1");
    // The link to the distributor is the supply pin alone; the radiator stays where it is in the
    // tree.
    p.radiator->SetIntProp(CZeqNetHeatingImpl::PropSupplyPin, distributor->GetPin());
    EXPECT_TRUE(p.Exports().IsOnDistributor(p.radiator));

    CArray<CNode*, CNode*> found;
    EXPECT_EQ(p.Exports().GetStrangDistributors(0, found), 0); // no outlets yet
    p.Add(distributor, PRO_HEIZKOERPER, "Abgang");
    EXPECT_EQ(p.Exports().GetStrangDistributors(0, found), 1);
    // There is no riser 4 and nothing is added, yet the answer stays 1: it counts what the array
    // already holds. The nodes belong to the caller, who frees them below.
    EXPECT_EQ(p.Exports().GetStrangDistributors(4, found), 1);
    for (CNode* node : found) delete node;
}

TEST(HeatingExports, ConsumerDataCarriesTheRoomWithItsNameEscaped)
{
    HeatingProject p;
    p.radiator->SetIntProp(KivPropId("LEIS"), 900);
    std::unique_ptr<CNode> tree(p.Exports().GetConsumerData(p.radiator));
    ASSERT_NE(tree, nullptr);
    const CLeaf* room = tree->FindLeaf("Room");
    ASSERT_NE(room, nullptr);
    // Reading starts at the first value and goes on in order, number before name. An unescaped
    // colon would end the name after "Bad".
    room->InitGetValues();
    int number = 0;
    CString name;
    EXPECT_TRUE(room->GetNextValue(number));
    EXPECT_TRUE(room->GetNextValue(name));
    EXPECT_EQ(number, 7);
    EXPECT_EQ(name, CString("Bad: hinten"));
    EXPECT_EQ(p.Exports().GetConsumerData(p.room), nullptr);
    EXPECT_EQ(p.Exports().GetDistributorData(p.radiator), nullptr);
    // A made-up address that is never followed: it shows that a refused call leaves the pointer
    // alone. Only the root of the buildings is accepted, not the building itself, and the node
    // then returned must be deleted here.
    CNode* building = reinterpret_cast<CNode*>(0x1);
    EXPECT_FALSE(p.Exports().GetBuildingData(p.building, building));
    EXPECT_EQ(building, reinterpret_cast<CNode*>(0x1));
    EXPECT_TRUE(p.Exports().GetBuildingData(p.prj->getGebaeudeRootItem(), building));
    delete building;
}

TEST(HeatingExports, LinksToRisers)
{
    HeatingProject p;
    // The radiator reaches its riser in two steps, over the reference element. Linking therefore
    // changes the target of the reference, whereas the unit further down points to the riser
    // directly.
    CProElement* reference = p.Add(p.room, PRO_STRANG_REF, "Ref");
    p.radiator->SetRefPinel(reference->GetPin());
    p.Exports().LinkConsumerToStrang(p.radiator->GetPin(), 0);
    EXPECT_EQ(reference->GetRefElement(), p.risers[0]);
    p.Exports().LinkConsumerToStrang(p.radiator->GetPin(), 3); // no such riser: unchanged
    EXPECT_EQ(reference->GetRefElement(), p.risers[0]);
    p.Exports().SetElementStrang(p.unit->GetPin(), 0);
    EXPECT_EQ(p.unit->GetRefElement(), p.risers[0]);
    p.Exports().SetElementName(p.unit->GetPin(), "W2");
    EXPECT_EQ(p.unit->GetName(), CString("W2"));
    EXPECT_TRUE(p.Exports().ShowElementProperties(424242));
}

TEST(HeatingExports, DefaultRadiatorThroughTheProjectCommand)
{
    HeatingProject p;
    // Nobody offers the command: no radiator, but the unit and room exist.
    EXPECT_EQ(p.Exports().CreateDefaultRadiator(0, 0, 1, 2, 3, 4, 0.5), 0);
    EXPECT_NE(p.storeys[0]->FindChildOfType(PRO_WOHNUNG), nullptr);

    CString seen;
    // The answer holds the new pin before the colon, so "321:0" gives 321. The handler writes to a
    // local string, which is why it is withdrawn before the test ends.
    kivDefWrapper("CreateDefHk", [&](const CProNodeBase& request) -> CProNodeBase* {
        seen = request.GetLeaf(0) ? request.GetLeaf(0)->GetValue() : CString();
        auto* answer = new CProNodeBase;
        answer->AddLeaf(CString(), "321:0");
        return answer;
    });
    EXPECT_EQ(p.Exports().CreateDefaultRadiator(1, 0, 1, 2, 3, 4, 0.5), 321);
    // The arguments 1, 2, 3, 4 arrive as 4, 2, 1, 3. The existing room of storey 1 is used, and
    // its pin and the riser's lead the request.
    EXPECT_EQ(seen, CString::Formatted("%i:%i:4:2:1:3:0.500000", p.room->GetPin(), p.risers[0]->GetPin()));
    EXPECT_EQ(p.Exports().CreateDefaultRadiator(1, 5, 1, 2, 3, 4, 0.5), 0); // no such riser
    kivDefWrapper("CreateDefHk", {});
    EXPECT_EQ(kivFindWrapper("CreateDefHk"), nullptr);
}
