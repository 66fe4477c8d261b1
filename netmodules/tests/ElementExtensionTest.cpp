// The building, storey and riser extensions: synchronisation with the
// project elements, property requests and calculation phases.

#include "NetTestProject.h"

#include "netmodules/CElexGebaeude.h"
#include "netmodules/CElexGeschoss.h"
#include "netmodules/CElexStrang.h"
#include "netmodules/DefaultStrangName.h"
#include "platform/namedptr/NamedPointers.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "scheme/model/SgSymbol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace NetModules;

namespace {

// The lookup goes by ModuleKey(), which takes no argument, so the key comes from the current
// module and not from the element. The casts in these three helpers are unchecked: hand each one
// only the kind of element its cast expects.
CElexGeschoss* StoreyElex(CProElement* storey) { return static_cast<CElexGeschoss*>(storey->FindElex(ModuleKey())); }
CElexStrang* StrangElex(CProElement* riser) { return static_cast<CElexStrang*>(riser->FindElex(ModuleKey())); }
CElexGebaeude* BuildingElex(CProElement* building)
{
    return static_cast<CElexGebaeude*>(building->FindElex(ModuleKey()));
}

} // namespace

// Direction 0 carries project values into the scheme's record. Each case adds a further storey to
// the standard project and synchronises just that one, so the counts below belong to a single
// storey.
TEST(StoreySync, NameNumberHeightAndSlabFromTheStoreyElement)
{
    struct Case {
        int number;
        const char* text;
        double height;
        double slab;
        const char* name;
        int heightMm;
        int slabMm;
    };
    // Metres become whole millimetres: 2.9999 m is 2999.9 mm and is cut to 2999, 0.2549 m is 254.9
    // mm and is cut to 254. Of these numbers only 2 is put before the name; 0 and -1 leave the
    // text as it is, while NumberText carries the number in every case.
    const Case cases[] = {
        {0, "Erdgeschoss", 2.75, 0.2, "Erdgeschoss", 2750, 200},
        {2, "Obergeschoss", 2.9999, 0.2549, "2. Obergeschoss", 2999, 254}, // truncated, not rounded
        {-1, "Keller", 2.5, 0.3, "Keller", 2500, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NetTestProject p(SG::eNetDrinkingWater);
        p.BuildStandard();
        Geschoss* storey = p.AddStorey(c.text, c.number, c.height);
        storey->setDeDicke(c.slab);
        StoreyElex(storey)->SyncWithProject(0);
        const SG::tStorey& record = StoreyElex(storey)->Storey();
        EXPECT_EQ(record.Name, CString(c.name));
        EXPECT_EQ(record.NumberText, CString::Formatted("%i", c.number));
        EXPECT_EQ(record.Height, c.heightMm);
        EXPECT_EQ(record.Deckendicke, c.slabMm);
        // One riser entry per riser of the scheme.
        EXPECT_EQ(record.Strangs.GetSize(), 1);
        // Name, number, height and slab all change in this one call, yet the calculation is marked
        // outdated once, not once per field.
        EXPECT_EQ(p.controller.outdated, 1);
    }
}

// A project file may hold any number as a height or slab thickness: only
// finite metres whose millimetres fit an int are taken, every other counts as 0.
TEST(StoreySync, HeightsAreReadSafely)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The last two rows sit on either side of the int limit of 2147483647: 2147483.0 m gives
    // 2147483000 mm and still fits, 2147484.0 m would give 2147484000 and counts as 0. Negative
    // metres are valid input and keep their sign, so -2.8 becomes -2800.
    const struct {
        double metres;
        int mm;
    } cases[] = {{2.9999, 2999}, {-2.8, -2800}, {0, 0},     {std::nan(""), 0}, {inf, 0},
                 {-inf, 0},      {1e300, 0},    {-1e300, 0}, {2147483.0, 2147483000}, {2147484.0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metres);
        NetTestProject p(SG::eNetHeating);
        p.BuildStandard();
        Geschoss* storey = p.AddStorey("Erdgeschoss", 0, c.metres);
        // The same value goes in as slab thickness, so both conversions meet every bad input.
        storey->setDeDicke(c.metres);
        StoreyElex(storey)->SyncWithProject(0);
        EXPECT_EQ(StoreyElex(storey)->Storey().Height, c.mm);
        EXPECT_EQ(StoreyElex(storey)->Storey().Deckendicke, c.mm);
    }
}

// The sync compares before it marks: a record that already matches its element must not make the
// calculation outdated. For storeys the transfer runs one way only, from project to scheme.
TEST(StoreySync, UnchangedStoreyLeavesTheCalculationAloneAndDirectionOneDoesNothing)
{
    NetTestProject p(SG::eNetHeating);
    p.BuildStandard();
    SyncSchemeWithProject(0);
    EXPECT_EQ(p.controller.outdated, 2); // both storeys were new to the scheme
    // The second run finds both records equal to their elements, so the counter stays at 2 instead
    // of rising to 4.
    SyncSchemeWithProject(0);
    EXPECT_EQ(p.controller.outdated, 2);
    // The project name now differs from the record. Had direction 1 read the element again, the
    // record would say "EG"; it must still hold the name from the earlier sync.
    p.storeys[0]->SetName("EG");
    SyncSchemeWithProject(1);
    EXPECT_EQ(StoreyElex(p.storeys[0])->Storey().Name, CString("Erdgeschoss"));
}

// A riser name has two possible sources. One of the default names from IsDefaultStrangName counts
// as "not named yet" and is replaced by the scheme's name; any other project name overwrites the
// scheme's.
TEST(StrangSync, DefaultProjectNameTakesTheSchemeNameOtherwiseTheProjectNameWins)
{
    for (int net : kAllNets) {
        SCOPED_TRACE(net);
        NetTestProject p(net);
        p.BuildStandard();
        // Riser number 2 is index 1 in the scheme, because GetStrangData counts from 0. The name
        // "unnamed" is one of the defaults, so this riser takes the scheme's name while "Strang 1"
        // at index 0 keeps its own.
        CProElement* unnamed = p.AddRiser("unnamed", 2);
        SyncSchemeWithProject(0);
        const CString schemeName = p.Zeq().GetStrangData(1).Name;
        EXPECT_FALSE(schemeName.IsEmpty());
        EXPECT_EQ(unnamed->GetName(), schemeName);
        EXPECT_EQ(p.Zeq().GetStrangData(0).Name, CString("Strang 1"));

        // Back into the project after a change in the scheme.
        p.Zeq().GetStrangData(0).Name = "Strang Nord";
        // Unlike storeys, risers do write back in direction 1, so the name edited in the scheme
        // reaches the project element.
        SyncSchemeWithProject(1);
        EXPECT_EQ(p.risers[0]->GetName(), CString("Strang Nord"));
        // A changed name alone asks for no warning, in the heating net too, since the temperatures
        // are the same on both sides.
        EXPECT_TRUE(p.warnings.empty());
    }
}

// Temperatures are read in direction 0 and written back in direction 1. Only the way back can
// warn, because only there does a change made in the scheme alter the riser in the project.
TEST(StrangSync, HeatingTemperaturesBothWaysWithOneWarning)
{
    // Both texts are compared in full, so any change to the module's wording, umlauts and
    // punctuation included, has to be made here too.
    const CString flowWarning("Das Ändern der Vorlauftemperatur verändert die Massenströme bei allen Heizkörpern "
                              "in dem aktuellen Strang. Bitte Heizkörper ggf. neu auslegen.");
    const CString returnWarning("Das Ändern der Rücklauftemperatur verändert die Auslastung bei allen Heizkörpern "
                                "in dem aktuellen Strang. Bitte Heizkörper ggf. neu auslegen.");
    struct Case {
        double flow, ret;
        std::vector<CString> warnings;
    };
    // Every case starts from 70/50 on both sides. 75/45 changes both values, 75/50 and 70/45 one
    // each, and 70/50 writes back what is already there and so must stay silent.
    const Case cases[] = {
        {75.0, 45.0, {flowWarning}}, // both changed: only the flow warning
        {75.0, 50.0, {flowWarning}},
        {70.0, 45.0, {returnWarning}},
        {70.0, 50.0, {}},
    };
    for (const Case& c : cases) {
        NetTestProject p(SG::eNetHeating);
        p.BuildStandard();
        auto* riser = static_cast<CStrang*>(p.risers[0]);
        riser->setHeizTemperatur(70.0);
        riser->setRuecklauf(50.0, 0);
        // This read has to come first: it fills the record from the riser, and a record without
        // data is not written back, as RiserWithoutDataIsNotWrittenBack shows.
        StrangElex(riser)->SyncWithProject(0);
        EXPECT_DOUBLE_EQ(p.Zeq().GetStrangData(0).HZ.VLTemp, 70.0);
        EXPECT_DOUBLE_EQ(p.Zeq().GetStrangData(0).HZ.RLTemp, 50.0);
        p.Zeq().GetStrangData(0).HZ.VLTemp = c.flow;
        p.Zeq().GetStrangData(0).HZ.RLTemp = c.ret;
        StrangElex(riser)->SyncWithProject(1);
        // Both temperatures must arrive even when only the flow warning is given; the single
        // message does not mean that a single value was written.
        EXPECT_DOUBLE_EQ(riser->getHeizTemperatur(), c.flow);
        EXPECT_DOUBLE_EQ(riser->getRuecklauf(0), c.ret);
        EXPECT_EQ(p.warnings, c.warnings);
    }
}

// No direction 0 sync is called before the write back, so the record has nothing to offer. The
// riser must then keep its name instead of receiving an empty one.
TEST(StrangSync, RiserWithoutDataIsNotWrittenBack)
{
    NetTestProject p(SG::eNetGas);
    p.BuildStandard();
    StrangElex(p.risers[0])->SyncWithProject(1);
    EXPECT_EQ(p.risers[0]->GetName(), CString("Strang 1"));
}

TEST(DefaultStrangName, TheSixNamesExactly)
{
    for (const char* name : {"Unbenannt", "unnamed", "Sans nom", "inconnu", "Senza nome", "Naamloos"})
        EXPECT_TRUE(IsDefaultStrangName(name)) << name;
    // The comparison is exact: a different first letter or one trailing blank makes an ordinary
    // name of it, which the riser sync then treats as chosen by the user. An empty name is not a
    // default either.
    for (const char* name : {"unbenannt", "Unnamed", "Strang 1", "", "Naamloos "})
        EXPECT_FALSE(IsDefaultStrangName(name)) << name;
}

TEST(Navigation, IndexInParentCountsOnlyTheSameType)
{
    NetTestProject p(SG::eNetHeating);
    p.BuildStandard();
    // The unit stands between the second and the third storey. Were all children counted, the
    // third storey would be at index 3; counting storeys alone gives 2.
    p.Add(p.section, PRO_WOHNUNG, "dazwischen");
    Geschoss* third = p.AddStorey("Dach", 2);
    EXPECT_EQ(GetIndexInParent(third), 2);
    EXPECT_EQ(GetIndexInParent(p.storeys[0]), 0);
    EXPECT_EQ(GetIndexInParent(nullptr), -1);
    EXPECT_EQ(GetIndexInParent(p.prj->getGebaeudeRootItem()), -1);
    // An element that was created but never added has no parent and so no index. No tree owns it
    // either, so the test frees it itself.
    std::unique_ptr<CProElement> loose(p.prj->CreateProElement(PRO_GESCHOSS));
    EXPECT_EQ(GetIndexInParent(loose.get()), -1);
    EXPECT_EQ(GetStrangRoot(), p.supply);
    // With three storeys the valid indices are 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(FindStoreyElement(3), nullptr);
}

TEST(BuildingExtension, HeatingPropertyRequestsWithoutNetObject)
{
    NetTestProject p(SG::eNetHeating);
    p.BuildStandard();
    CElexGebaeude* elex = BuildingElex(p.building);
    // The answers below hold only without a net object; with one, the requests are passed on to it
    // and give other results.
    ASSERT_EQ(NetObject(), nullptr);
    // 77 is a value that no request returns, so it shows whether the output was written. The
    // settings request succeeds and leaves it alone, the two fitting requests set it to 0, and an
    // unknown id fails without touching it.
    int out = 77;
    EXPECT_TRUE(elex->getIntProp(CElexGebaeude::PropEditSettings, out));
    EXPECT_EQ(out, 77);
    for (int id : {CElexGebaeude::PropEditValve, CElexGebaeude::PropEditReturnFitting}) {
        out = 77;
        EXPECT_TRUE(elex->getIntProp(id, out));
        EXPECT_EQ(out, 0) << id;
    }
    out = 77;
    EXPECT_FALSE(elex->getIntProp(12345, out));
    EXPECT_EQ(out, 77);
}

TEST(BuildingExtension, OtherNetsAnswerNoPropertyRequest)
{
    NetTestProject p(SG::eNetDrinkingWater);
    p.BuildStandard();
    int out = 77;
    // The heating net answers this same id with true. Here the request is refused and the output
    // keeps its 77.
    EXPECT_FALSE(BuildingElex(p.building)->getIntProp(CElexGebaeude::PropEditValve, out));
    EXPECT_EQ(out, 77);
}

// All three phases succeed, but only phase 3 passes the messages on, so the report counter must
// not move before it.
TEST(BuildingExtension, PhaseThreeReportsTheMessages)
{
    NetTestProject p(SG::eNetWasteWater);
    p.BuildStandard();
    CElexGebaeude* elex = BuildingElex(p.building);
    EXPECT_TRUE(elex->phaseCalculate(1));
    EXPECT_TRUE(elex->phaseCalculate(2));
    EXPECT_EQ(p.controller.reports, 0);
    EXPECT_TRUE(elex->phaseCalculate(3));
    EXPECT_EQ(p.controller.reports, 1);
    // Through the project core's run, only when reporting is asked for.
    CKivModuleItem item("Rererudu Abwasser", CurrentNet().moduleId);
    // The module has to be known to the project under the net's id before that id can be activated
    // for the run.
    p.prj->DefKivModule(&item);
    p.prj->activateModule(CurrentNet().moduleId, true);
    // The flag decides about reporting: the run with false leaves the counter at 1, the run with
    // true adds exactly one.
    p.prj->Calculate(false);
    EXPECT_EQ(p.controller.reports, 1);
    p.prj->Calculate(true);
    EXPECT_EQ(p.controller.reports, 2);
}

// A copied storey brings along a copy of its scheme record, whose symbols still carry the pins of
// the source radiators. They must be moved to the pins of the copied radiators, or two storeys
// would share one element.
TEST(StoreyExtension, HeatingCopyLinksTheSymbolsToTheCopiedRadiators)
{
    NetTestProject p(SG::eNetHeating);
    p.BuildStandard();
    CProElement* unit = p.Add(p.storeys[0], PRO_WOHNUNG, "W1");
    CProElement* room = p.Add(unit, PRO_RAUM, "Bad");
    p.Add(room, PRO_HEIZKOERPER, "HK A");
    CProElement* second = p.Add(room, PRO_HEIZKOERPER, "HK B");
    // The symbol is tied to the second radiator on purpose: linking simply to the first radiator
    // of the copied room would then fail the test.
    SG::tSymbol& symbol = SchemeDocument().GetSymbol(SG::tSymbolPos(0, 0, SG::eSideLeft, 1));
    symbol.BlockName = "H_701";
    symbol.Pin = second->GetPin();

    CProElement* copy = p.section->InsertChildCopy(-1, *p.storeys[0]);
    ASSERT_NE(copy, nullptr);
    std::vector<CProElement*> copied;
    CProElement* copiedRoom = copy->FindChildOfType(PRO_WOHNUNG)->FindChildOfType(PRO_RAUM);
    ASSERT_EQ(copiedRoom->GetChildCount(), 2);
    CProElement* copiedSecond = copiedRoom->GetChild(1);
    // GEBD is 1 on a radiator that has a symbol in the scheme. Only the copy of the linked
    // radiator may carry it; the copy of "HK A" stays at 0.
    EXPECT_EQ(copiedSecond->GetIntProp(KivPropId("GEBD")), 1);
    EXPECT_EQ(copiedRoom->GetChild(0)->GetIntProp(KivPropId("GEBD")), 0);
    const SG::tStorey& copiedRecord = StoreyElex(copy)->Storey();
    ASSERT_GE(copiedRecord.Strangs.GetSize(), 1);
    // The source keeps its link.
    EXPECT_EQ(symbol.Pin, second->GetPin());
    // The search goes through both the sides and their symbols by block name, so the test does not
    // depend on where in the record the copied symbol ends up.
    const SG::tSymbol* copiedSymbol = nullptr;
    for (const SG::tStrangSide& side : copiedRecord.Strangs[0].Sides)
        for (const SG::tSymbol& s : side.Symbols)
            if (s.BlockName == CString("H_701")) copiedSymbol = &s;
    ASSERT_NE(copiedSymbol, nullptr);
    EXPECT_EQ(copiedSymbol->Pin, copiedSecond->GetPin());
}

// The order matters: the name is registered before the project is built, because the lookup
// happens once, when the export object is made. The net object is declared before the project and
// so outlives it, which the kept pointer needs.
TEST(BuildingExtension, HeatingPropertyRequestsGoToTheNetObjectLookedUpOnce)
{
    CJozNetHeating2 net;
    ASSERT_TRUE(NamedObjectRegister("JOZNETHEATING2_PTR", static_cast<CJozRnModuleExports*>(&net)));
    NetTestProject p(SG::eNetHeating);
    NamedObjectUnregister("JOZNETHEATING2_PTR", static_cast<CJozRnModuleExports*>(&net));
    // Looked up when the export object was made; withdrawing the name later changes nothing.
    ASSERT_EQ(NetObject(), &net);
    p.BuildStandard();
    CProElement* room = p.Add(p.Add(p.storeys[0], PRO_WOHNUNG), PRO_RAUM);
    CProElement* radiator = p.Add(room, PRO_HEIZKOERPER, "HK");
    radiator->SetStrProp(CElexGebaeude::PropEditValve, "Ventil A");
    // The request carries only an id and an output, so the radiator meant has to be made the
    // current element first.
    p.prj->SetCurrentPinel(radiator->GetPin());
    CElexGebaeude* elex = BuildingElex(p.building);
    // Building the project may already have marked the scheme as modified. Clearing the mark makes
    // the last check speak for the requests alone.
    SchemeDocument().Modified = 0;

    // The net object's dialogs answer "nothing edited": no change anywhere.
    int out = 77;
    // With a net object the settings request does write its output, so 77 becomes 0, unlike the
    // case without one.
    EXPECT_TRUE(elex->getIntProp(CElexGebaeude::PropEditSettings, out));
    EXPECT_EQ(out, 0);
    out = 77;
    EXPECT_TRUE(elex->getIntProp(CElexGebaeude::PropEditValve, out));
    EXPECT_EQ(out, 0);
    EXPECT_EQ(radiator->GetStrProp(CElexGebaeude::PropEditValve), CString("Ventil A"));
    EXPECT_FALSE(SchemeDocument().IsModified());
}

TEST(Navigation, SyncSkipsTheHalfWithoutSectionOrSupply)
{
    {
        // The inner scope ends this project before the next one is built, since the module
        // functions work on whichever project is current.
        NetTestProject p(SG::eNetHeating);
        p.AddBuilding(false);
        p.AddRiser("unnamed", 1);
        SyncSchemeWithProject(0); // no section: the risers still sync
        EXPECT_NE(p.risers[0]->GetName(), CString("unnamed"));
    }
    // One project at a time is the current one.
    NetTestProject q(SG::eNetHeating);
    q.AddBuilding();
    Geschoss* storey = q.AddStorey("EG", 0);
    SyncSchemeWithProject(0); // no supply element: the storeys still sync
    EXPECT_EQ(StoreyElex(storey)->Storey().Name, CString("EG"));
    // A storey has one riser entry per riser of the scheme, so without risers the list is empty
    // and not missing.
    EXPECT_EQ(StoreyElex(storey)->Storey().Strangs.GetSize(), 0);
}

namespace {
// Reports its own destruction through a flag owned by the test. The flag must outlive the node,
// which is why it is declared before the node is created.
struct TrackedNode : CProNodeBase {
    explicit TrackedNode(bool& deleted) : CProNodeBase("netgas"), m_deleted(deleted) {}
    ~TrackedNode() override { m_deleted = true; }
    bool& m_deleted;
};
} // namespace

TEST(ElementExtensions, ReadingTakesAndFreesTheNode)
{
    NetTestProject p(SG::eNetGas);
    p.BuildStandard();
    // The braces need one common pointer type, hence the cast of the storey to its base class.
    for (CProElement* element : {p.building, static_cast<CProElement*>(p.storeys[0]), p.risers[0]}) {
        bool deleted = false;
        // setProNode takes ownership of the node and frees it before returning, so the caller must
        // neither delete nor use it afterwards. A node without any content is still accepted.
        EXPECT_TRUE(element->FindElex(ModuleKey())->setProNode(new TrackedNode(deleted)));
        EXPECT_TRUE(deleted) << element->GetType();
        EXPECT_TRUE(element->FindElex(ModuleKey())->QueryTrueDefault());
        // In the other direction the extension hands out a new node that the caller has to free.
        std::unique_ptr<CProNodeBase> written(element->FindElex(ModuleKey())->CreateProNode());
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(written->GetName(), CString("netgas"));
    }
}

// A building node read after another project's keeps nothing of that
// project's scheme: settings and usage units the node lacks are the net's
// defaults, not what the module held before.
TEST(BuildingExtension, ANodeWithoutSettingsGivesTheNetsDefaultsNotThePreviousProjects)
{
    for (int net : {SG::eNetDrinkingWater, SG::eNetHeating, SG::eNetGas, SG::eNetWasteWater}) {
        SCOPED_TRACE(net);
        NetTestProject p(net);
        p.BuildStandard();
        // A separate document set up for the same net supplies the expected defaults, so no
        // default value is written down here.
        CSgFiler fresh;
        fresh.New(net);
        SchemeDocument().Settings.StrangLabel = "Vorheriges Projekt";
        // Inverting the default guarantees a difference whatever the default is; a fixed value
        // might happen to equal it and prove nothing.
        SchemeDocument().Settings.DrawSheetFormat = !fresh.Settings.DrawSheetFormat;
        // The node holds a version and no settings at all. It is not freed here because setProNode
        // does that.
        auto* node = new CProNodeBase(ModuleKey());
        node->AddAttr("Version", "3");
        EXPECT_TRUE(p.building->FindElex(ModuleKey())->setProNode(node));
        EXPECT_EQ(SchemeDocument().Settings.StrangLabel, fresh.Settings.StrangLabel);
        EXPECT_EQ(SchemeDocument().Settings.DrawSheetFormat, fresh.Settings.DrawSheetFormat);
    }
}
