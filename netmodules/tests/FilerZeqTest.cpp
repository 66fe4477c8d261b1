// The scheme document's callbacks on the project tree.

#include "NetTestProject.h"

#include "netmodules/CElexGeschoss.h"
#include "netmodules/CElexStrang.h"
#include "netmodules/CSgFilerZeqImpl.h"
#include "scheme/model/SgSymbol.h"

#include <gtest/gtest.h>

using namespace NetModules;

namespace {

// Collects the numbers in tree order, so one comparison checks both the order of the storeys and
// their numbering. The loop ends at the first index without a storey.
std::vector<int> StoreyNumbers(const CProElement* section)
{
    std::vector<int> numbers;
    for (int i = 0; const CProElement* s = CProElement::FindChildIndex(section, i, PRO_GESCHOSS); ++i)
        numbers.push_back(s->getNummer());
    return numbers;
}

// The parameter is the net type; each TEST_P below runs once for every net in kAllNets.
class FilerZeqEachNet : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(FilerZeqEachNet, InsertingStoreyZeroRenumbersTheOthers)
{
    NetTestProject p(GetParam());
    p.BuildStandard();
    // The new storey takes number 0 and the old 0 and 1 move up to 1 and 2. The existing elements
    // are kept and only renumbered, so pointers to them stay valid.
    p.Zeq().InsertStorey(0);
    EXPECT_EQ(StoreyNumbers(p.section), (std::vector<int>{0, 1, 2}));
    Geschoss* first = FindStoreyElement(0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, p.storeys[0]);
    EXPECT_EQ(FindStoreyElement(1), p.storeys[0]);
    // The new storey carries the module's record, so the scheme sees three.
    EXPECT_NE(dynamic_cast<CElexGeschoss*>(first->FindElex(ModuleKey())), nullptr);
    EXPECT_EQ(SchemeDocument().GetStoreyCount(), 3);
}

TEST_P(FilerZeqEachNet, InsertingAStoreyWithoutSectionCreatesTheSection)
{
    NetTestProject p(GetParam());
    p.AddBuilding(false);
    ASSERT_EQ(GetCurrentSection(), nullptr);
    EXPECT_EQ(p.Zeq().GetStoreyCount(), 0);
    // A storey needs a section as its parent, so the missing one is created under the building
    // first.
    p.Zeq().InsertStorey(0);
    ASSERT_NE(GetCurrentSection(), nullptr);
    EXPECT_EQ(GetCurrentSection()->GetParent(), p.building);
    EXPECT_EQ(p.Zeq().GetStoreyCount(), 1);
}

TEST_P(FilerZeqEachNet, InsertingWithoutBuildingDoesNothing)
{
    NetTestProject p(GetParam());
    // Without a building there is nothing to hang a section or riser on, and both calls must
    // return without creating anything.
    p.Zeq().InsertStorey(0);
    p.Zeq().InsertStrang(0);
    EXPECT_EQ(p.Zeq().GetStoreyCount(), 0);
    EXPECT_EQ(p.Zeq().GetStrangCount(), 0);
}

TEST_P(FilerZeqEachNet, InsertedStoreyAboveTakesItsNeighboursAttributes)
{
    NetTestProject p(GetParam());
    p.BuildStandard();
    // An unusual height makes it visible that the new storey copies its neighbour below and does
    // not start from general defaults.
    p.storeys[1]->setGeHoehe(3.1);
    p.Zeq().InsertStorey(2);
    auto* added = FindStoreyElement(2);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetName(), CString("Obergeschoss"));
    EXPECT_EQ(added->getNummer(), 2);
    EXPECT_DOUBLE_EQ(added->getGeHoehe(), 3.1);
}

TEST_P(FilerZeqEachNet, RemovingAStoreyRenumbersTheOnesAbove)
{
    NetTestProject p(GetParam());
    p.BuildStandard();
    p.AddStorey("Dach", 2);
    // From 0, 1, 2 the first is removed, and the remaining two move down to 0 and 1 so that no gap
    // is left.
    p.Zeq().RemoveStorey(0);
    EXPECT_EQ(StoreyNumbers(p.section), (std::vector<int>{0, 1}));
    EXPECT_EQ(FindStoreyElement(0)->GetName(), CString("Obergeschoss"));
    // A storey that is not there changes nothing.
    p.Zeq().RemoveStorey(5);
    EXPECT_EQ(p.Zeq().GetStoreyCount(), 2);
}

TEST_P(FilerZeqEachNet, RisersAreInsertedNumberedAndRemoved)
{
    NetTestProject p(GetParam());
    p.BuildStandard();
    p.AddRiser("Strang 2", 2);
    // Indices count from 0 but riser numbers from 1: the riser inserted at index 1 gets number 2,
    // and the former "Strang 2" becomes number 3 while its name stays.
    p.Zeq().InsertStrang(1);
    ASSERT_EQ(p.Zeq().GetStrangCount(), 3);
    EXPECT_EQ(FindStrangElement(0)->getNummer(), 1);
    EXPECT_EQ(FindStrangElement(1)->getNummer(), 2);
    EXPECT_EQ(FindStrangElement(2), p.risers[1]);
    EXPECT_EQ(p.risers[1]->getNummer(), 3);
    p.Zeq().SetStrangName(1, "Neu");
    EXPECT_EQ(FindStrangElement(1)->GetName(), CString("Neu"));
    p.Zeq().RemoveStrang(1);
    EXPECT_EQ(p.Zeq().GetStrangCount(), 2);
    p.Zeq().RemoveStrang(9);
    EXPECT_EQ(p.Zeq().GetStrangCount(), 2);
}

TEST_P(FilerZeqEachNet, RecordsBelongToTheExtensionsAndDefaultsForgetWrites)
{
    NetTestProject p(GetParam());
    p.BuildStandard();
    // For a storey of the project the reference leads straight into the record of its extension,
    // so writes are kept and repeated calls give the same object.
    SG::tStorey& own = p.Zeq().GetStorey(1);
    own.LayerKey = "OG";
    EXPECT_EQ(&p.Zeq().GetStorey(1), &own);
    EXPECT_EQ(&static_cast<CElexGeschoss*>(p.storeys[1]->FindElex(ModuleKey()))->Storey(), &own);

    // Beyond the project: the shared default, handed out fresh each time.
    SG::tStorey& stray = p.Zeq().GetStorey(7);
    stray.LayerKey = "leftover";
    stray.Height = 999;
    // Asking again resets the shared default, so what was written through the earlier reference is
    // gone. Do not hold such a reference across another call.
    const SG::tStorey& again = p.Zeq().GetStorey(7);
    EXPECT_TRUE(again.LayerKey.IsEmpty());
    EXPECT_EQ(again.Height, SG::tStorey().Height);
    EXPECT_EQ(p.Zeq().GetStorey(1).LayerKey, CString("OG"));

    // An index below zero gets the default as well, and here too a later call must not see what
    // was written.
    SG::tStrangData& strayData = p.Zeq().GetStrangData(-1);
    strayData.Name = "leftover";
    strayData.HZ.Filter = 5;
    EXPECT_TRUE(p.Zeq().GetStrangData(3).Name.IsEmpty());
    EXPECT_EQ(p.Zeq().GetStrangData(3).HZ.Filter, 0);
}

TEST_P(FilerZeqEachNet, SetModifiedMarksProjectAndCalculation)
{
    NetTestProject p(GetParam());
    p.BuildStandard();
    // Building the project may have set the mark already, so it is cleared to let the check show
    // the effect of this one call.
    p.prj->SetModified(FALSE);
    p.Zeq().SetModified(1);
    EXPECT_TRUE(p.prj->IsModified());
    EXPECT_EQ(p.controller.outdated, 1);
}

INSTANTIATE_TEST_SUITE_P(Nets, FilerZeqEachNet, ::testing::ValuesIn(kAllNets));

TEST(FilerZeq, RisersOfAnotherNetAreNotCounted)
{
    NetTestProject p(SG::eNetGas);
    p.BuildStandard();
    // A riser element of the heating type under the same supply element: it must neither count for
    // the gas net nor be found at index 1.
    p.Add(p.supply, PRO_STRANG, "Heizstrang", 2);
    EXPECT_EQ(p.Zeq().GetStrangCount(), 1);
    EXPECT_EQ(FindStrangElement(1), nullptr);
}

TEST(FilerZeq, HeatingRiserTakesItsTemperaturesWhenInserted)
{
    NetTestProject p(SG::eNetHeating);
    p.BuildStandard();
    p.Zeq().InsertStrang(1);
    auto* riser = static_cast<CStrang*>(FindStrangElement(1));
    ASSERT_NE(riser, nullptr);
    riser->setHeizTemperatur(70.0);
    riser->setRuecklauf(50.0, 0);
    // The temperatures are set after the insertion, so the record has to be filled from the riser
    // again before the scheme can show them.
    static_cast<CElexStrang*>(riser->FindElex(ModuleKey()))->InitFromRiser();
    EXPECT_DOUBLE_EQ(p.Zeq().GetStrangData(1).HZ.VLTemp, 70.0);
    EXPECT_DOUBLE_EQ(p.Zeq().GetStrangData(1).HZ.RLTemp, 50.0);
}

namespace {

// A room with one radiator in storey 0 and the scheme's symbol on it.
struct CopyCase : NetTestProject {
    explicit CopyCase(int netType) : NetTestProject(netType)
    {
        BuildStandard();
        unit = Add(storeys[0], PRO_WOHNUNG, "Wohnung 1", 1);
        room = Add(unit, PRO_RAUM, "Bad", 3);
        room->SetIntProp(KivPropId("FLAE"), 12);
        radiator = Add(room, PRO_HEIZKOERPER, "HK 1");
        SG::tSymbol& symbol = NetModules::SchemeDocument().GetSymbol(from);
        symbol.BlockName = "H_701";
        symbol.Pin = radiator->GetPin();
        // The target symbol already has its block name but no element, as if the drawing had been
        // copied and only the link were still open. CopySymbolElement has to supply that link.
        NetModules::SchemeDocument().GetSymbol(to).BlockName = "H_701";
    }
    // The order is storey, riser, side, position. The two places differ only in the storey, so
    // both belong to the same riser.
    SG::tSymbolPos from{0, 0, SG::eSideLeft, 2};
    SG::tSymbolPos to{1, 0, SG::eSideLeft, 2};
    CProElement* unit = nullptr;
    CProElement* room = nullptr;
    CProElement* radiator = nullptr;
};

} // namespace

TEST(FilerZeq, CopiedRadiatorLinksTheFreeRadiatorOfTheMatchingRoom)
{
    CopyCase c(SG::eNetHeating);
    // Names in different case must still match, while the numbers 1 and 3 are the same as in the
    // source.
    CProElement* unit = c.Add(c.storeys[1], PRO_WOHNUNG, "wohnung 1", 1);
    CProElement* room = c.Add(unit, PRO_RAUM, "BAD", 3);
    CProElement* placed = c.Add(room, PRO_HEIZKOERPER, "HK placed");
    // GEBD set to 1 marks this radiator as already placed. It comes first in the room, so the
    // search has to pass over it to reach the free one.
    placed->SetIntProp(KivPropId("GEBD"), 1);
    CProElement* free = c.Add(room, PRO_HEIZKOERPER, "HK free");
    EXPECT_EQ(c.Zeq().CopySymbolElement(c.from, c.to), 1);
    EXPECT_EQ(free->GetIntProp(KivPropId("GEBD")), 1);
    EXPECT_EQ(SchemeDocument().GetSymbol(c.to).Pin, free->GetPin());
    // The matching unit and room were found case-insensitively, none made.
    EXPECT_EQ(c.storeys[1]->GetChildCount(), 1);
}

TEST(FilerZeq, CopiedRadiatorWithoutRoomOrReferenceIsNotKept)
{
    CopyCase c(SG::eNetHeating);
    // No free radiator there and the source has no riser reference: 0,
    // but unit and room are there now, the room like its source.
    EXPECT_EQ(c.Zeq().CopySymbolElement(c.from, c.to), 0);
    CProElement* unit = c.storeys[1]->FindChildOfType(PRO_WOHNUNG);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetName(), CString("Wohnung 1"));
    CProElement* room = unit->FindChildOfType(PRO_RAUM);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetName(), CString("Bad"));
    EXPECT_EQ(room->getNummer(), 3);
    EXPECT_EQ(room->GetIntProp(KivPropId("FLAE")), 12);
}

TEST(FilerZeq, CopiedRadiatorWithReferenceIsCopiedAndLinkedToTheTargetRiser)
{
    CopyCase c(SG::eNetHeating);
    // The source radiator points to this reference, which in turn belongs to the riser. That is
    // what allows a new radiator to be made when the target room has no free one.
    CProElement* reference = c.Add(c.risers[0], PRO_STRANG_REF, "Ref");
    c.radiator->SetRefPinel(reference->GetPin());
    ASSERT_EQ(c.Zeq().CopySymbolElement(c.from, c.to), 1);
    const int pin = SchemeDocument().GetSymbol(c.to).Pin;
    CProElement* copy = c.prj->GetPinel(pin);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, c.radiator);
    EXPECT_EQ(copy->GetName(), CString("HK 1"));
    EXPECT_EQ(copy->GetParent()->GetName(), CString("Bad"));
    // The copy needs a reference of its own; sharing the source's would make a later change of
    // riser affect both radiators. Both lead to risers[0] because the target place lies on riser
    // 0.
    CProElement* newReference = copy->GetRefElement();
    ASSERT_NE(newReference, nullptr);
    EXPECT_NE(newReference, reference);
    EXPECT_EQ(newReference->GetRefElement(), c.risers[0]);
}

// In these nets the call prepares the unit and room but returns 0 every time, so a caller must not
// take 0 to mean that the project is unchanged.
TEST(FilerZeq, OtherNetsMakeTheRoomButNeverKeepTheCopiedSymbol)
{
    for (int net : {SG::eNetDrinkingWater, SG::eNetGas, SG::eNetWasteWater}) {
        SCOPED_TRACE(net);
        CopyCase c(net);
        EXPECT_EQ(c.Zeq().CopySymbolElement(c.from, c.to), 0);
        CProElement* unit = c.storeys[1]->FindChildOfType(PRO_WOHNUNG);
        ASSERT_NE(unit, nullptr);
        EXPECT_NE(unit->FindChildOfType(PRO_RAUM), nullptr);
        // A second copy finds the room and makes no other.
        EXPECT_EQ(c.Zeq().CopySymbolElement(c.from, c.to), 0);
        EXPECT_EQ(unit->CountChildrenOfType(PRO_RAUM), 1);
    }
}

TEST(FilerZeq, CopyRefusedForDistributorsAndMissingParts)
{
    CopyCase c(SG::eNetHeating);
    // The project has only storeys 0 and 1 and a single riser, so storey 5 as target and riser 40
    // as source both lead nowhere.
    SG::tSymbolPos nowhere{5, 0, SG::eSideLeft, 2};
    EXPECT_EQ(c.Zeq().CopySymbolElement(c.from, nowhere), 0);
    SG::tSymbolPos badRiser{0, 40, SG::eSideLeft, 2};
    EXPECT_EQ(c.Zeq().CopySymbolElement(badRiser, c.to), 0);
    // A free radiator waits there, but the target is no place in the scheme.
    CProElement* unit = c.Add(c.storeys[1], PRO_WOHNUNG, "Wohnung 1");
    CProElement* free = c.Add(c.Add(unit, PRO_RAUM, "Bad"), PRO_HEIZKOERPER, "HK frei");
    // Each target has a valid storey but a negative riser or position. The place has to be checked
    // before a radiator is chosen, or the waiting one would be marked as placed without a symbol.
    for (const SG::tSymbolPos& target : {SG::tSymbolPos(1, -1, SG::eSideLeft, 2), SG::tSymbolPos(1, 0, SG::eSideLeft, -1)})
        EXPECT_EQ(c.Zeq().CopySymbolElement(c.from, target), 0);
    EXPECT_EQ(free->GetIntProp(KivPropId("GEBD")), 0);
    // The unit is removed so that the child count of 0 at the end proves something: a refused
    // distributor must not leave a new unit or room behind.
    c.storeys[1]->RemoveChild(unit, true);
    CProElement* distributor = c.Add(c.room, PRO_VERTEILER, "V1");
    SchemeDocument().GetSymbol(c.from).Pin = distributor->GetPin();
    EXPECT_EQ(c.Zeq().CopySymbolElement(c.from, c.to), 0);
    EXPECT_EQ(c.storeys[1]->GetChildCount(), 0);
}
