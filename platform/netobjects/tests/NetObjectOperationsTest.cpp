// The operations the plug-ins and the scheme module call on a net object:
// setters keep, getters answer, the absent product's parts answer as absent.

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/basekit/Node.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"
#include "platform/netkit/CASCIIExport.h"
#include "platform/netkit/CadInterface.h"
#include "platform/netkit/tests/VirtualSlot.h"
#include "platform/netobjects/NetObjects.h"
#include "platform/netobjects/tests/TestDrawingCad.h"

#include <QFile>

#include <cstring>

namespace {

// Gives each test a drawing with three lines on layer "0". Their lengths do not matter to the
// tests; what counts is that a, b and c are handles of three different entities that exist in the
// drawing.
class NetObjectOperations : public DrawingTest {
protected:
    void SetUp() override
    {
        // The base class comes first, because the lines below need a working drawing to be put
        // into.
        DrawingTest::SetUp();
        CadInterface::Set(&cad);
        a = TestDrawing::Line("0", {0, 0, 0}, {1, 0, 0});
        b = TestDrawing::Line("0", {0, 0, 0}, {2, 0, 0});
        c = TestDrawing::Line("0", {0, 0, 0}, {3, 0, 0});
    }
    void TearDown() override
    {
        // CadInterface holds the address of the member cad, so it is cleared before the fixture
        // and its cad are destroyed.
        CadInterface::Set(nullptr);
        DrawingTest::TearDown();
    }
    TestDrawingCad cad;
    CString a, b, c;
};

} // namespace

TEST_F(NetObjectOperations, MaterialNameIsTheFourthPartOfTheEntry)
{
    CJozNetGas net;
    // Entries are separated by '|' and their parts by '#'. Entry 0 has five parts and answers its
    // fourth, "Stahlrohr"; entry 1 has exactly four. Entry 2 has a single part and entry 3,
    // "a#b#c#", an empty fourth one, so both answer an empty name, as do the indices 4, -1 and 99
    // that lie outside the list.
    net.SetMaterialLists("Stahl#1#DIN#Stahlrohr#x|Kupfer#2#EN#Kupferrohr|ohne Teile|a#b#c#", "2");
    struct Case {
        int index;
        const char* name;
    };
    const Case cases[] = {{0, "Stahlrohr"}, {1, "Kupferrohr"}, {2, ""}, {3, ""}, {4, ""}, {-1, ""}, {99, ""}};
    for (const Case& k : cases) {
        // The old content tells a name that was cleared from one the call left alone: for index 99
        // the answer has to be empty and not "alt".
        CString name = "alt";
        net.GetMaterialName(1, k.index, name);
        EXPECT_EQ(name, CString(k.name)) << k.index;
    }
    EXPECT_EQ(net.MaterialList(), CString("Stahl#1#DIN#Stahlrohr#x|Kupfer#2#EN#Kupferrohr|ohne Teile|a#b#c#"));
    EXPECT_EQ(net.DeactivatedList(), CString("2"));
    CString name = "alt";
    net.SetMaterialLists(CString(), CString());
    net.GetMaterialName(1, 0, name);
    EXPECT_TRUE(name.IsEmpty());
}

TEST_F(NetObjectOperations, SettersKeepAndTheProductsPartsAnswerAbsent)
{
    CJozNetWastewater net;
    net.SetModuleConfig("cfg");
    net.SetMaterialIndex(1, 4);
    // The first argument selects one of two separate indices. Setting 7 for 0 after 4 for 1 shows
    // that the second call does not overwrite the first.
    net.SetMaterialIndex(0, 7);
    net.SetCatalog("USER", "Benutzerdefiniert");
    net.SetLabelKey("DN");
    net.SetLabelTextHeight(2.5);
    EXPECT_EQ(net.ModuleConfig(), CString("cfg"));
    EXPECT_EQ(net.MaterialIndex(1), 4);
    EXPECT_EQ(net.MaterialIndex(0), 7);
    EXPECT_EQ(net.CatalogId(), CString("USER"));
    EXPECT_EQ(net.CatalogManufacturer(), CString("Benutzerdefiniert"));
    EXPECT_EQ(net.LabelKey(), CString("DN"));
    EXPECT_EQ(net.LabelTextHeight(), 2.5);

    // Marker values for the arguments the three edit calls could change. Each call answers FALSE,
    // and the caller's values have to come back as they went in, since a caller may go on using
    // them.
    int index = 3, rigid = 1, flexible = 2;
    CString list = "L", deactivated = "D", config = "cfg";
    EXPECT_FALSE(net.SelectSectionMaterial(nullptr, 1, index, list));
    EXPECT_FALSE(net.EditPipeMaterials(nullptr, rigid, flexible, list, deactivated));
    EXPECT_FALSE(net.EditModuleConfig(config));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(rigid, 1);
    EXPECT_EQ(flexible, 2);
    EXPECT_EQ(list, CString("L"));
    EXPECT_EQ(config, CString("cfg"));
    CArray<JozRnModule::tMaterialSize> sizes;
    // A leftover entry, so that the empty array afterwards proves GetMaterialSizes clears it and
    // does not merely add nothing.
    sizes.Add({20, 1});
    net.GetMaterialSizes(1, 0, sizes);
    EXPECT_TRUE(sizes.IsEmpty());
    EXPECT_TRUE(net.GetPrintThemes().IsEmpty());
    // Both arguments answer 1, so the result is not an echo of what was passed in.
    EXPECT_EQ(net.Activate(0), 1);
    EXPECT_EQ(net.Activate(1), 1);
    CASCIIExport exportList;
    net.FillMaterialExport(exportList);
    EXPECT_TRUE(exportList.IsEmpty());

    // The interface file is the product's: nothing is written, an old file stays.
    const CString file = path("netz.asd");
    {
        QFile f(file.ToQString());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    // Two targets are tried: an existing file must keep its content "alt", and a new name must not
    // leave even an empty file behind.
    EXPECT_FALSE(net.WriteAsdFile(file));
    EXPECT_FALSE(net.WriteAsdFile(path("neu.asd")));
    QFile f(file.ToQString());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("alt"));
    EXPECT_FALSE(QFile::exists(path("neu.asd").ToQString()));

    CStringArray choices;
    net.GetSectionChoices(choices);
    ASSERT_EQ(choices.GetSize(), 1);
    EXPECT_EQ(choices[0], CString("keine Angabe"));
    int v1 = 5, v2 = 6, v3 = 7;
    net.GetSectionValues("Kanalgrundrohr", v1, v2, v3);
    // Folds three values into one number for a single comparison: 5, 6 and 7 give 567.
    // "Kanalgrundrohr" is not among the choices and leaves the values alone, while "keine Angabe"
    // sets them to zero.
    EXPECT_EQ(v1 * 100 + v2 * 10 + v3, 567);
    net.GetSectionValues("keine Angabe", v1, v2, v3);
    EXPECT_EQ(v1 * 100 + v2 * 10 + v3, 0);
}

TEST_F(NetObjectOperations, LinksGoBothWaysAndOnlyBetweenEntities)
{
    CJozNetHeating2 net;
    CString linked = "alt";
    // Without a link the call answers FALSE and also empties the output, so the earlier "alt"
    // cannot be taken for a partner.
    EXPECT_FALSE(net.GetLinkedHandle(a, linked));
    EXPECT_TRUE(linked.IsEmpty());
    EXPECT_EQ(net.LinkHandles(a, b), 1);
    EXPECT_TRUE(net.GetLinkedHandle(b, linked));
    EXPECT_EQ(linked, a);
    EXPECT_TRUE(net.GetLinkedHandle(a, linked));
    EXPECT_EQ(linked, b);
    // Relinking a drops its old partner's link.
    EXPECT_EQ(net.LinkHandles(a, c), 1);
    // After a is linked to c, b must not still point at a; otherwise the two directions of a link
    // would contradict each other.
    EXPECT_FALSE(net.GetLinkedHandle(b, linked));
    EXPECT_TRUE(net.GetLinkedHandle(c, linked));
    EXPECT_EQ(linked, a);
    // Four ways of naming no entity: an empty handle, zero, text that is not hexadecimal, and a
    // well-formed number that this small drawing has not given out.
    for (const char* bad : {"", "0", "ZZ", "FFFFF"}) EXPECT_EQ(net.LinkHandles(a, bad), 0) << bad;
    EXPECT_EQ(net.LinkHandles(a, a), 0);
    // The refused calls above must leave the existing pair intact: a is still linked to c.
    EXPECT_TRUE(net.GetLinkedHandle(a, linked));
    EXPECT_EQ(linked, c);
}

TEST_F(NetObjectOperations, HeatingKeepsRecordsByEntityAsBytes)
{
    CJozNetHeating2 net;
    // The records are kept as raw bytes of a fixed size, so the test works on byte buffers and
    // passes them through reinterpret_cast as the structures the interface asks for. A change to
    // one of these sizes changes what is copied and compared here.
    unsigned char record[NetObjectRecords::kRadiatorDataSize];
    unsigned char blockA[NetObjectRecords::kRadiatorBlockASize];
    unsigned char blockB[NetObjectRecords::kRadiatorBlockBSize];
    // Neighbouring bytes differ (0, 7, 14 and so on, wrapping at 256), so a copy that is shifted
    // or cut short shows up in memcmp. The two blocks get different fill bytes so that they cannot
    // be swapped unnoticed.
    for (std::size_t i = 0; i < sizeof record; ++i) record[i] = static_cast<unsigned char>(i * 7);
    std::memset(blockA, 0xA1, sizeof blockA);
    std::memset(blockB, 0xB2, sizeof blockB);
    auto& asRadiator = *reinterpret_cast<SG::tRadiatorData*>(record);
    CString system = "VL-RL";
    // Despite its name this call stores: it takes the caller's record, both blocks and the system
    // under the handle and answers 1. LoadRadiatorData is the one that reads them back. The handle
    // "0" names no entity, so nothing is stored and the answer is 0.
    EXPECT_EQ(net.GetRadiatorData(a, asRadiator, blockA, blockB, system), 1);
    EXPECT_EQ(net.GetRadiatorData("0", asRadiator, blockA, blockB, system), 0);

    unsigned char back[NetObjectRecords::kRadiatorDataSize] = {};
    unsigned char backA[NetObjectRecords::kRadiatorBlockASize] = {};
    unsigned char backB[NetObjectRecords::kRadiatorBlockBSize] = {};
    CString systemBack;
    EXPECT_EQ(net.LoadRadiatorData(b, *reinterpret_cast<SG::tRadiatorData*>(back), backA, backB, systemBack), 0);
    // Nothing was stored for b, so the buffer has to stay zero. Byte 1 is looked at because it
    // would be 7 in the stored record, whereas byte 0 is zero there as well.
    EXPECT_EQ(back[1], 0);
    EXPECT_EQ(net.LoadRadiatorData(a, *reinterpret_cast<SG::tRadiatorData*>(back), backA, backB, systemBack), 1);
    EXPECT_EQ(std::memcmp(back, record, sizeof record), 0);
    EXPECT_EQ(std::memcmp(backA, blockA, sizeof blockA), 0);
    EXPECT_EQ(std::memcmp(backB, blockB, sizeof blockB), 0);
    EXPECT_EQ(systemBack, CString("VL-RL"));

    unsigned char manifold[NetObjectRecords::kFHManifoldDataSize];
    std::memset(manifold, 0x5C, sizeof manifold);
    unsigned char manifoldBack[NetObjectRecords::kFHManifoldDataSize] = {};
    // This reference is a view of manifoldBack, so whatever GetManifoldData writes through it is
    // what memcmp later compares.
    auto& asManifold = *reinterpret_cast<SG::tFHManifoldData*>(manifoldBack);
    EXPECT_EQ(net.GetManifoldData(c, asManifold), 0);
    net.SetStationHeatingData(c, *reinterpret_cast<SG::tFHManifoldData*>(manifold));
    // An empty handle is dropped without a result to tell the caller; the last line of the test
    // confirms that nothing was kept under it.
    net.SetStationHeatingData("", *reinterpret_cast<SG::tFHManifoldData*>(manifold));
    EXPECT_EQ(net.GetManifoldData(c, asManifold), 1);
    EXPECT_EQ(std::memcmp(manifoldBack, manifold, sizeof manifold), 0);
    EXPECT_EQ(net.GetManifoldData("", asManifold), 0);
}

TEST_F(NetObjectOperations, WhatIsKeptByEntityBelongsToItsDrawing)
{
    CJozNetHeating2 net;
    // Sets the first byte to 7 and the rest to zero; the 7 is looked for again once the first
    // drawing is back.
    unsigned char manifold[NetObjectRecords::kFHManifoldDataSize] = {7};
    unsigned char back[NetObjectRecords::kFHManifoldDataSize] = {};
    auto& asManifold = *reinterpret_cast<SG::tFHManifoldData*>(back);
    net.SetStationHeatingData(a, *reinterpret_cast<SG::tFHManifoldData*>(manifold));
    net.SetSupplyTemperatures(a, 70.0, 50.0);
    ASSERT_EQ(net.LinkHandles(a, b), 1);

    // Another drawing whose first entities carry the same handles.
    AcDbDatabase other(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(&other);
    const CString sameA = TestDrawing::Line("0", {0, 0, 0}, {1, 0, 0});
    const CString sameB = TestDrawing::Line("0", {0, 0, 0}, {2, 0, 0});
    // The handles have to coincide, or the misses below would prove nothing. With equal handles
    // they show that records, temperatures and links are looked up by drawing as well as by
    // handle.
    ASSERT_EQ(sameA, a);
    ASSERT_EQ(sameB, b);
    CString linked;
    EXPECT_EQ(net.GetManifoldData(a, asManifold), 0);
    EXPECT_EQ(net.SupplyTemperaturesOf(a), nullptr);
    EXPECT_FALSE(net.GetLinkedHandle(a, linked));

    // Switching drawings hides the first drawing's data but does not discard it, so all three
    // kinds are found again. This also takes other out of use before it is destroyed at the end of
    // the test.
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    EXPECT_EQ(net.GetManifoldData(a, asManifold), 1);
    EXPECT_EQ(back[0], 7);
    EXPECT_NE(net.SupplyTemperaturesOf(a), nullptr);
    EXPECT_TRUE(net.GetLinkedHandle(a, linked));
    EXPECT_EQ(linked, b);
    // Handles are hexadecimal: the letter case does not matter.
    CString lower = b;
    EXPECT_TRUE(net.GetLinkedHandle(lower.MakeLower(), linked));
    EXPECT_EQ(linked, a);
}

TEST_F(NetObjectOperations, HeatingSettingsAndTheirReset)
{
    CJozNetHeating2 net;
    CStringArray armatures;
    armatures.Add("Ventil A");
    net.SetGlobalArmatureList(armatures);
    CNode node("Armature");
    node.AddLeaf("Name", CString("Ventil A"));
    net.SetGlobalArmatures(&node);
    // Added to the caller's node only after it was handed over, which is what makes a stored copy
    // distinguishable from a stored pointer.
    node.AddLeaf("Spaeter", CString("x"));
    net.SetValveNames("V1", "R1");
    net.SetRiserValveSettings("STRV", "DontShowOldValves");
    const CString valve = "Thermostat";
    // A null pointer means that the value is not given. It is kept as an optional without a value,
    // which differs from an empty name.
    net.SetConsumerValveSettings(a, &valve, nullptr);
    // Both values are given here, but "0" names no entity, so no record may appear for it.
    net.SetConsumerValveSettings("0", &valve, &valve);
    net.SetSupplyTemperatures(b, 70.0, 50.0);
    EXPECT_EQ(net.AskOldValves(), 1);
    ASSERT_NE(net.GlobalArmatures(), nullptr);
    EXPECT_EQ(net.GlobalArmatures()->GetStrValue("Name"), CString("Ventil A"));
    EXPECT_EQ(net.GlobalArmatures()->FindLeaf("Spaeter"), nullptr); // a copy, not the caller's node
    EXPECT_EQ(net.GlobalArmatureList().GetSize(), 1);
    ASSERT_NE(net.ConsumerValvesOf(a), nullptr);
    EXPECT_EQ(net.ConsumerValvesOf(a)->valve, std::optional<CString>("Thermostat"));
    EXPECT_FALSE(net.ConsumerValvesOf(a)->returnFitting.has_value());
    EXPECT_EQ(net.ConsumerValvesOf("0"), nullptr);
    ASSERT_NE(net.SupplyTemperaturesOf(b), nullptr);
    EXPECT_EQ(net.SupplyTemperaturesOf(b)->returnFlow, 50.0);

    CArrayEx<CString> list;
    CString value = "V";
    EXPECT_FALSE(net.EditSettings(list));
    EXPECT_FALSE(net.EditArmature(value, 4446));
    EXPECT_EQ(value, CString("V"));

    // The reset covers the valve settings kept for single entities too, so the record of a goes
    // together with the global lists and names.
    net.ResetArmatureDefaults();
    EXPECT_EQ(net.GlobalArmatures(), nullptr);
    EXPECT_TRUE(net.GlobalArmatureList().IsEmpty());
    EXPECT_TRUE(net.ValveName().IsEmpty());
    EXPECT_TRUE(net.RiserValveSettings().IsEmpty());
    EXPECT_EQ(net.ConsumerValvesOf(a), nullptr);
    EXPECT_NE(net.SupplyTemperaturesOf(b), nullptr); // temperatures are no armature setting
    // A null node is accepted and means that there are no armatures; the setter must not try to
    // copy it.
    net.SetGlobalArmatures(nullptr);
    EXPECT_EQ(net.GlobalArmatures(), nullptr);
}

TEST_F(NetObjectOperations, DrinkingWaterAndGasKeepWhatTheyAreGiven)
{
    CJozNetDrinkwater water;
    EXPECT_EQ(water.GetWaterHeaterMode(), 0);
    EXPECT_EQ(water.GetRegionalVariant(), 0);
    float cold = 1.5f, warm = 2.5f;
    EXPECT_EQ(water.GetSymbolValues(a, cold, warm), 0);
    // An answer of 0 leaves the caller's numbers alone, so cold still holds its starting value.
    EXPECT_EQ(cold, 1.5f);
    CString label = "x";
    EXPECT_FALSE(water.GetConsumerLabelData(a, label));
    water.SetPendingCatalogs("S", "T");
    EXPECT_EQ(water.PendingTstrv(), CString("T"));

    CStringArray none;
    CStringArray handles;
    handles.Add(a);
    handles.Add("0");
    handles.Add(b);
    water.AddUsageUnit("alt", none, TRUE);
    water.AddUsageUnit("", none, TRUE); // a new run
    // Of the three calls a single unit remains: "alt" was given before the new run and is gone,
    // and the call that opened the run leaves no unit itself. From the handles a, "0" and b only a
    // and b are kept, in the order given.
    water.AddUsageUnit("Wohnung 1", handles, FALSE);
    water.EndUsageUnits();
    ASSERT_EQ(water.UsageUnits().size(), 1u);
    EXPECT_EQ(water.UsageUnits()[0].name, CString("Wohnung 1"));
    EXPECT_EQ(water.UsageUnits()[0].handles, (std::vector<CString>{a, b}));
    EXPECT_TRUE(water.UsageUnitsComplete());

    water.SetReducerValues(a, 4.0f, 0.5f);
    // The second setter for a adds to the record the first one made: the reducer drop of 0.5 must
    // survive when the booster gain of 1.25 arrives. The pressure is set for b only, so
    // hasPressure stays false for a.
    water.SetBoosterGain(a, 1.25f);
    water.SetHouseConnectionPressure(b, 1, 800000.0, 20000.0, 65000.0);
    water.SetBoosterGain("", 9.0f);
    ASSERT_NE(water.ValuesOf(a), nullptr);
    EXPECT_TRUE(water.ValuesOf(a)->hasReducer);
    EXPECT_EQ(water.ValuesOf(a)->reducerDrop, 0.5f);
    EXPECT_EQ(water.ValuesOf(a)->boosterGain, 1.25f);
    EXPECT_FALSE(water.ValuesOf(a)->hasPressure);
    ASSERT_NE(water.ValuesOf(b), nullptr);
    EXPECT_EQ(water.ValuesOf(b)->meterLoss, 65000.0);
    EXPECT_EQ(water.ValuesOf(""), nullptr);

    CJozNetGas gas;
    EXPECT_EQ(gas.GetAltitude(), 0.0);
    gas.SetAltitude(512);
    EXPECT_EQ(gas.GetAltitude(), 512.0);
}

TEST(NetObjectSlots, EntityUpdateSecondActivationFifteenth)
{
    // The destructor comes first and takes two table entries in our ABI
    // (the complete and the deleting one), so operation n sits in slot n.
    EXPECT_TRUE(std::has_virtual_destructor_v<CJozRnModuleExports>);
    // Slots count from 0. The destructor is the first operation and fills slots 0 and 1, so the
    // second operation lands in slot 2 and the fifteenth in slot 15. A virtual method inserted
    // before Activate would push it to 16, and callers that go by table position would reach the
    // wrong function.
    EXPECT_EQ(VirtualSlot(&CJozRnModuleExports::UpdateEntityData), 2);
    EXPECT_EQ(VirtualSlot(&CJozRnModuleExports::Activate), 15);
    // The nets' own operations follow the common ones.
    EXPECT_GT(VirtualSlot(&CJozNetHeating2::SetGlobalArmatureList), VirtualSlot(&CJozRnModuleExports::GetLinkedHandle));
    EXPECT_GT(VirtualSlot(&CJozNetGas::GetAltitude), VirtualSlot(&CJozRnModuleExports::GetLinkedHandle));
}
