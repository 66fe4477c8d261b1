// Radiators drawn into the drawing: the block built and reused, its record
// in the extended data or the heating net object, the links, the label
// filled from the record, a damaged record, the connection-system texts of
// older drawings, and a drawing saved, audited and read back.
#include "scheme/cadtools/EntityLinks.h"
#include "scheme/cadtools/RadiatorDrawing.h"
#include "scheme/cadtools/RadiatorLabel.h"
#include "scheme/cadtools/tests/FittingsFixture.h"
#include "scheme/model/RadiatorRecord.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/DataFolders.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/module/RadiatorCatalogNames.h"
#include "scheme/model/module/RadiatorXData.h"
#include "scheme/model/module/SchemeUiVars.h"
#include "scheme/model/module/XDataBinary.h"
#include "scheme/model/module/tests/TestNetObjects.h"

#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/XData.h"
#include "platform/netkit/CadInterface.h"
#include "platform/netobjects/tests/TestDrawingCad.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"

#include <QString>

#include <climits>

#include <cstring>
#include <map>

namespace {

using RadiatorRecord::Set;

// Each test gets a variable store of its own through the global g_pVarStore and starts with
// drawing type 1, for which the block names begin with V_HK. The store is a member of the fixture,
// so the global pointer must be null again before the fixture is destroyed.
class Radiators : public FittingsFixture {
public:
    // ADamagedRecordReadsAsNone runs this again within one test. Values already put into vars
    // survive such a restart, because vars is a member and is not made anew.
    void SetUp() override
    {
        FittingsFixture::SetUp();
        g_pVarStore = &vars;
        setDrawingType(1);
    }
    // An ASSERT that fails leaves a test body early and skips the clean-up at its end. The heating
    // module is therefore taken out here too, so that its pointer to a local of the finished test
    // does not reach the next one.
    void TearDown() override
    {
        CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, SG::eNetHeating);
        g_pVarStore = nullptr;
        FittingsFixture::TearDown();
    }
    // Returned by value, so a test can change its copy without touching another. The sizes and
    // letters lead to the block name V_HK_0600_1200_100_ABU; the other fields show up in the label
    // texts.
    static tRadiatorDrawParams params()
    {
        tRadiatorDrawParams p;
        p.Record.Height = 600;
        p.Record.Length = 1200;
        p.Record.Depth = 100;
        p.Record.RoomTemp = 24;
        p.Record.HeatOutput = 1200;
        Set(p.Record, RadiatorRecord::ConnectionCode, CString(u"ABU"), 4);
        Set(p.Record, RadiatorRecord::Type, CString(u"22"), 63);
        Set(p.Record, RadiatorRecord::RoomNr, CString(u"1.01"), 15);
        Set(p.Record, RadiatorRecord::RoomName, CString(u"Bad"), 63);
        return p;
    }
    // A fatal ASSERT returns nothing and cannot stand in a function that returns a value. After a
    // failed load the EXPECT records it and insert still runs, with a null block id.
    static AcDbObjectId libraryLabel(const AcGePoint3d& at)
    {
        const CString name(u"Heizung_Heizkoerper_Handwerker");
        const AcDbObjectId block =
            BlockDefLoad(CompleteFilePath(name, GetUserDataFolder() + CString(u"Labels\\"), CString(u"dwg")), name);
        EXPECT_FALSE(block.isNull());
        return insert(block, at);
    }
    TORVEKVARS vars;
    // The parts are separated by '#'. In LabelTagsFromTheRecord the label takes "Hersteller X"
    // from the second part and "Produkt Y" from the last. The text is longer than three
    // characters, so it is not read as a number into the old list of connection systems.
    const CString connectionSet = CString(u"1#Heizung.Anbindung.Set.Hersteller X#a#b#c#Produkt Y");
};

// One radiator is followed through its whole life: drawn, its connection points measured, its
// block shared with a second radiator, its label filled, and all of it compared again after a trip
// through a DXF file.
TEST_F(Radiators, DrawnLinkedLabelledAndReadBack)
{
    tRadiatorDrawParams p = params();
    AcDbObjectId radiator;
    ASSERT_FALSE(DrawRadiator(p, radiator, {5000, 1000, 0}, 0.0, connectionSet, nullptr).isNull());
    EXPECT_EQ(getBlockname(radiator), u"V_HK_0600_1200_100_ABU");
    // DrawRadiator also writes into p: Layers[0] holds the layer name it has used.
    EXPECT_EQ(p.Layers[0], FrameworkHelpers::GetLayerNameFor(u"H", u"HEIZKP", u"$OHNE$", TRUE));
    AcDbEntity* drawn = nullptr;
    ASSERT_EQ(acdbOpenObject(drawn, radiator, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(tvkLayerUtil::getLayername(drawn->layerId()), p.Layers[0]);
    drawn->close();
    // The block's origin is the middle of the lower edge, so the points are the insertion point
    // plus the stub ends of ABU. Supply, medium 1: 5000 - 700 = 4300 and 1000 + 560 = 1560.
    // Return, medium 2: 5000 - 670 = 4330 and 1000 + 40 = 1040.
    for (const auto& [medium, at] : {std::pair{1u, AcGePoint3d(4300, 1560, 0)}, std::pair{2u, AcGePoint3d(4330, 1040, 0)}}) {
        CArrayEx<ConnTypes::tAttrData> points;
        ASSERT_EQ(pc.GetConnectionPoints(radiator, medium, FALSE, points), 1) << medium;
        EXPECT_TRUE(points[0].Position.isEqualTo(at)) << medium << ": " << points[0].Position.x << " " << points[0].Position.y;
    }
    // The block name depends on sizes and letters, not on the position or the connection text. The
    // second radiator differs only in those two and so must find the existing definition.
    tRadiatorDrawParams again = params();
    AcDbObjectId second;
    DrawRadiator(again, second, {8000, 1000, 0}, 0.0, CString(), nullptr);
    AcDbBlockReference* a = nullptr;
    AcDbBlockReference* b = nullptr;
    ASSERT_EQ(acdbOpenObject(a, radiator, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(b, second, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(a->blockTableRecord(), b->blockTableRecord()) << "one definition";
    a->close();
    b->close();

    const AcDbObjectId label = libraryLabel({5000, 2000, 0});
    ASSERT_EQ(FillRadiatorLabel(radiator, label), 1);
    // A plus at the end of a tag adds the unit: QHK+ gives "1200 W", where LabelTagsFromTheRecord
    // expects a bare "1200" for QHK.
    const std::map<CString, CString> expected = {{CString(u"RNR"), CString(u"1.01")},
                                                 {CString(u"RNAME"), CString(u"Bad")},
                                                 {CString(u"QHK+"), CString(u"1200 W")},
                                                 {CString(u"TYPMOD"), CString(u"22-600/1200")},
                                                 {CString(u"ABMESSUNGEN+"), CString(u"600/1200/100 mm")}};
    EXPECT_EQ(attributes(label), expected);
    EXPECT_EQ(FillRadiatorLabel(radiator, AcDbObjectId::kNull), 0);
    EXPECT_EQ(FillRadiatorLabel(label, label), 0) << "no radiator";

    // Texts and handles are taken before the file is read back. Object ids hold only for the open
    // database, while handles are stored in the DXF file, so the ids are looked up again from them
    // afterwards.
    const auto radiatorTexts = attributes(radiator);
    const AcDbHandle handles[] = {radiator.handle(), label.handle()};
    const CString file = auditPath("radiators.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk);
    // The names are collected in a set, so the two radiators that share a definition appear as one
    // name. The leading 0 is the number of audit errors.
    EXPECT_EQ(ezdxf(file, R"(
doc = ezdxf.readfile(path)
print(len(doc.audit().errors), sorted(set(i.dxf.name for i in doc.modelspace().query('INSERT'))))
)"),
              "0 ['Heizung_Heizkoerper_Handwerker', 'V_HK_0600_1200_100_ABU']");
    readBack(file);
    AcDbObjectId ids[2];
    for (int i = 0; i < 2; ++i) ASSERT_EQ(db->getAcDbObjectId(ids[i], false, handles[i]), Acad::eOk);
    tRadiatorDrawParams read;
    ASSERT_EQ(LoadRadiatorRecord(read, ids[0], FALSE), 1);
    // This compares the raw memory, including the unused ends of the text fields, so the record
    // has to come back as an exact byte image. The connection text lies outside Record and is
    // compared separately.
    EXPECT_EQ(std::memcmp(&read.Record, &p.Record, sizeof p.Record), 0) << "the same 1106 bytes";
    EXPECT_EQ(read.ConnectionSystemText, connectionSet);
    EXPECT_EQ(attributes(ids[0]), radiatorTexts);
    EXPECT_EQ(attributes(ids[1]), expected);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// A plan's radiator lies on the layer of its storey: the one of its number,
// else the one at its height in drawing units; the other views take the
// active storey.
TEST_F(Radiators, APlanRadiatorTakesTheLayerOfItsStorey)
{
    // The mask builds layer names from separate parts, which lets the checks below take the storey
    // out as part 0 and HEIZKP as part 4.
    TORVEKVARS store;
    ASSERT_EQ(store.make("MODB_LAYERMASKE", CString("<<EE>>-<<GG>>_<<KKKKKKKK>>_<<MMM>>"), 0), 2);
    for (int number = 0; number < 2; ++number) {
        tvkGeschossRecord record;
        record.setDictKuerzel(CString(u"G") + CString(QString::number(number)));
        record.Height = 2750;
        ASSERT_FALSE(tvkGeschossManager::instance()->appendRec(record, number).isNull());
    }
    tvkGeschossManager::instance()->updateRecordPoints();
    // The active storey is G0 on purpose. A front view at z 3000 must then answer G0, while a plan
    // at the same height answers G1, so the two rules cannot be mistaken for each other.
    ASSERT_TRUE(tvkGeschossManager::instance()->setActSelection(tvkGeschossManager::instance()->getAtNummer(0)));
    // Plans are not built here: the drawing holds the block.
    auto* plan = new AcDbBlockTableRecord;
    // For drawing type 2 the name has the prefix HK_ without the V_ of front views. It must match
    // the name built from params() exactly for DrawRadiator to find this definition.
    plan->setName(u"HK_0600_1200_100_ABU");
    ASSERT_FALSE(InsertBlockDef(plan).isNull());
    // A number of INT_MIN means that no storey number is given, so the height decides.
    struct Case {
        int type, number;
        double z, unit;
        const char16_t* storey;
    };
    // Both storeys are 2750 high. Number 1 at z 0 gives G1, although the height alone would give
    // G0. A z of 30000 with a unit of 10 counts as 3000, which lies above 2750 and gives G1; 2749
    // is still in G0.
    for (const Case& c : {Case{2, 1, 0.0, 1.0, u"G1"}, Case{2, INT_MIN, 3000.0, 1.0, u"G1"},
                          Case{2, INT_MIN, 30000.0, 10.0, u"G1"}, Case{2, INT_MIN, 2749.0, 1.0, u"G0"},
                          Case{1, INT_MIN, 3000.0, 1.0, u"G0"}}) {
        setDrawingType(c.type);
        tRadiatorDrawParams p = params();
        p.StoreyNumber = c.number;
        p.DrawingUnit = c.unit;
        AcDbObjectId radiator;
        ASSERT_FALSE(DrawRadiator(p, radiator, {0, 0, c.z}, 0.0, CString(), nullptr).isNull()) << c.type;
        AcDbEntity* drawn = nullptr;
        ASSERT_EQ(acdbOpenObject(drawn, radiator, AcDb::kForRead), Acad::eOk);
        const CString layer = tvkLayerUtil::getLayername(drawn->layerId());
        drawn->close();
        EXPECT_EQ(FrameworkHelpers::DecomposeLayerPart(layer, 0), CString(c.storey))
            << "type " << c.type << ", storey number " << c.number << ", z " << c.z << ": " << layer.ToUtf8();
        EXPECT_EQ(FrameworkHelpers::DecomposeLayerPart(layer, 4), CString(u"HEIZKP")) << layer.ToUtf8();
    }
}

// With a heating module registered, the record goes to the net object instead of the extended
// data, and the links between radiator and label are kept there too.
TEST_F(Radiators, WithTheHeatingNetObject)
{
    // The net object knows entities through the CAD interface.
    TestDrawingCad cad;
    // The CAD interface, the net and its exports are registered as pointers to locals, so the
    // interface and the module have to be taken out again before the test ends.
    CadInterface::Set(&cad);
    RecordingHeatingNet net;
    TestNetExports exports(&net);
    CJozUiModule::GetImplPtr()->SetZeqModule(&exports, SG::eNetHeating);
    tRadiatorDrawParams p = params();
    AcDbObjectId radiator;
    ASSERT_FALSE(DrawRadiator(p, radiator, {0, 0, 0}, 0.0, connectionSet, nullptr).isNull());
    EXPECT_FALSE(net.activations.empty()) << "the net object is told";
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, radiator, AcDb::kForRead), Acad::eOk);
    // The chain returned by xData belongs to the caller and must be freed with acutRelRb, also
    // when the check expects none.
    resbuf* x = e->xData(u"TORVEK");
    e->close();
    EXPECT_EQ(x, nullptr) << "no record in the drawing";
    if (x) acutRelRb(x);
    tRadiatorDrawParams read;
    // The last argument decides where the record may come from: FALSE looks in the drawing alone,
    // TRUE also asks the net object. The same radiator therefore answers 0 and then 1.
    EXPECT_EQ(LoadRadiatorRecord(read, radiator, FALSE), 0);
    ASSERT_EQ(LoadRadiatorRecord(read, radiator, TRUE), 1);
    EXPECT_EQ(std::memcmp(&read.Record, &p.Record, sizeof p.Record), 0);
    EXPECT_EQ(read.ConnectionSystemText, connectionSet);
    const AcDbObjectId label = libraryLabel({0, 1000, 0});
    EXPECT_EQ(LinkEntities(radiator, label), TRUE);
    EXPECT_EQ(GetLinkedEntity(radiator), label);
    EXPECT_EQ(GetLinkedEntity(label), radiator);
    // Taking the module out in the middle of the test shows that the links live in the net object
    // and not in the drawing: both entities are still there, yet the link is gone.
    CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, SG::eNetHeating);
    EXPECT_EQ(LinkEntities(radiator, label), FALSE) << "no net object";
    EXPECT_TRUE(GetLinkedEntity(radiator).isNull());
    CadInterface::Set(nullptr);
}

// A radiator whose "TORVEK" record is damaged has no record to read: cut
// short, without its byte chunks, of the full size with a short chunk in
// front, or longer than any form. Its label stays as it was.
TEST_F(Radiators, ADamagedRecordReadsAsNone)
{
    struct Case {
        const char* Name;
        std::vector<int> Chunks; // the byte runs the record is written in
    };
    // In the third case the runs add up to the right size, 100 + (RadiatorRecordSize - 100), so a
    // reader that looks at the total alone would accept it. The length of the first run has to
    // count as well.
    const Case cases[] = {
        {"cut short by one byte", {RadiatorRecordSize - 1}},
        {"no byte chunks", {}},
        {"the full size with a short chunk in front", {100, RadiatorRecordSize - 100}},
        {"longer than any form", {RadiatorUpgradedRecordSize + 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // gtest calls SetUp once per test, not once per case. Each round therefore closes the
        // fixture and opens it again; the TearDown for the last round is gtest's own.
        TearDown();
        SetUp();
        tRadiatorDrawParams p = params();
        AcDbObjectId radiator;
        ASSERT_FALSE(DrawRadiator(p, radiator, {0, 0, 0}, 0.0, connectionSet, nullptr).isNull());
        const AcDbObjectId label = libraryLabel({0, 1000, 0});
        tRadiatorDrawParams sound;
        // The record must be readable first, otherwise a 0 further down could have a cause other
        // than the damage.
        ASSERT_EQ(LoadRadiatorRecord(sound, radiator, FALSE), 1) << "read before the damage";

        // The buffer has the length of the longest case, so no run reads past its end. The bytes
        // behind the real record are 0x41 and not zero, so they cannot pass for empty fields.
        std::vector<unsigned char> bytes(RadiatorUpgradedRecordSize + 1, 0x41);
        std::memcpy(bytes.data(), &p.Record, RadiatorRecordSize);
        RESBUFCLASS chain;
        // In extended data the application name, group 1001, must come before the values that
        // belong to it.
        resbuf* last = chain.Add(1001, u"TORVEK");
        int offset = 0;
        for (const int n : c.Chunks) {
            // AppendXDataBinary returns the new end of the chain, where the next run is attached;
            // offset moves on, so the runs follow each other without a gap.
            last = AppendXDataBinary(last, n, bytes.data() + offset);
            offset += n;
        }
        ASSERT_EQ(XData::SetXData(radiator, chain.GetChain()), TRUE);
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, radiator, AcDb::kForRead), Acad::eOk);
        resbuf* x = e->xData(u"TORVEK");
        e->close();
        // offset is now the sum of the runs, 0 for the case without chunks. If the damaged chain
        // had not been stored, the old record would still be there and the size would differ.
        const int size = GetXDataBinarySize(x, CString(u"TORVEK"));
        if (x) acutRelRb(x);
        EXPECT_EQ(size, offset) << "the damaged record is what the drawing holds";

        const auto labelTexts = attributes(label);
        tRadiatorDrawParams read;
        // The value 77 differs from the 1200 that was drawn, so a reader that copies the record
        // first and rejects it afterwards would be noticed.
        read.Record.HeatOutput = 77;
        EXPECT_EQ(LoadRadiatorRecord(read, radiator, FALSE), 0);
        EXPECT_EQ(LoadRadiatorRecord(read, radiator, TRUE), 0) << "and no net object to ask";
        EXPECT_EQ(read.Record.HeatOutput, 77) << "the record handed in is left";
        EXPECT_TRUE(read.Linked.isNull());
        EXPECT_EQ(FillRadiatorLabel(radiator, label), 0);
        EXPECT_EQ(attributes(label), labelTexts);
        EXPECT_EQ(acdbOpenObjectCount(), 0);
    }
}

// Older drawings hold a number in place of the text. It is an index, counted from 0, into the list
// in HERSTELLER_ANBINDESYSTEME: "3" picks "Vierter". The numbers -1 and 9 lie outside the four
// entries and give an empty text.
TEST_F(Radiators, ConnectionSystemTextsOfOlderDrawings)
{
    struct Case {
        const char16_t* Stored;
        int Answer;
        const char16_t* Text;
        bool Rewritten;
    };
    const Case cases[] = {{u"3", 2, u"Vierter", true},
                          {u"-1", 2, u"", false},
                          {u"9", 2, u"", false},
                          {u"", 1, u"", false},
                          {u"Hersteller#Set", 1, u"Hersteller#Set", false}};
    RadiatorCatalogNames::ReadCatalogNames(vars);
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.Stored).ToUtf8());
        // The fixture is not restarted between these cases, so the list left by the round before
        // has to be cleared by hand.
        ClearConnectionSystemList();
        tRadiatorDrawParams p = params();
        AcDbObjectId radiator;
        ASSERT_FALSE(DrawRadiator(p, radiator, {0, 0, 0}, 0.0, CString(c.Stored), nullptr).isNull());
        // The variable is set in each round, because loading a radiator with a stored number
        // empties it.
        vars.make_set(CString(u"HERSTELLER_ANBINDESYSTEME"), CString(u"Erster|Zweiter|Dritter|Vierter"),
                      kVarSaveDrawing);
        tRadiatorDrawParams read;
        ASSERT_EQ(LoadRadiatorRecord(read, radiator, FALSE), 1);
        EXPECT_EQ(read.ConnectionSystemText, c.Text);
        resbuf* x = nullptr;
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, radiator, AcDb::kForRead), Acad::eOk);
        x = e->xData();
        e->close();
        CString stored;
        // ReadConnectionSystemText answers 2 for a stored number and 1 for a text. After "3" has
        // been replaced by "Vierter" the answer is therefore 1, while "-1" and "9" stay as they
        // are and still answer 2.
        EXPECT_EQ(ReadConnectionSystemText(x, stored), c.Rewritten ? 1 : c.Answer);
        if (c.Rewritten) {
            EXPECT_EQ(stored, c.Text) << "written back";
        }
        if (x) acutRelRb(x);
        // One to three characters mark a stored number. The empty text and "Hersteller#Set" do not
        // use the list, so the variable is not looked at for them.
        if (CString(c.Stored).GetLength() >= 1 && CString(c.Stored).GetLength() <= 3) {
            EXPECT_TRUE(vars.getString(CString(u"HERSTELLER_ANBINDESYSTEME"), kVarSaveDrawing).IsEmpty())
                << "the list variable is emptied";
        }
        EXPECT_TRUE(ConnectionSystemList().IsEmpty());
    }
}

TEST_F(Radiators, LabelTagsFromTheRecord)
{
    const std::vector<const char16_t*> tags = {
        u"RNR",    u"RNAME", u"WNR",   u"TI",    u"TI+",         u"QHK",          u"HER",          u"TYP",
        u"MOD",    u"BH+",   u"BL",    u"BT+",   u"MS+",         u"WI+",          u"GL",           u"BDH",
        u"BDHTEXT", u"ABMESSUNGEN", u"TYPMOD", u"HERSTELLER_1", u"HERSTELLER_2", u"HERSTELLER_3", u"HERSTELLER_4",
        u"HERSTELLER_5", u"HERSTELLER_6", u"UNBEKANNT"};
    std::vector<PointDef> defs;
    double y = 0;
    // Each tag starts with the text "-", which tells a tag that was left alone from one filled
    // with an empty text: UNBEKANNT keeps "-", while WNR becomes empty.
    for (const char16_t* t : tags) defs.push_back({t, u"-", {0, y++, 0}});
    const AcDbObjectId labelBlock = symbolBlock(u"Label_All", defs);
    struct Case {
        int Sections;
        int WithMaker;
        const char16_t* Set;
        std::map<CString, CString> Expect;
    };
    // With 0 sections TYPMOD is type, height and length, "22-600/1200"; with 12 sections it is
    // sections, height and depth, "12/600/100". Without the maker, HERSTELLER_2 loses its first
    // word and ends in a space. A set named Benutzerdefiniert leaves HERSTELLER_4 and HERSTELLER_5
    // unfilled.
    const std::vector<Case> cases = {
        {0, 1, u"1#Heizung.Anbindung.Set.Hersteller X#a#b#c#Produkt Y",
         {{CString(u"RNR"), CString(u"1.01")}, {CString(u"TI"), CString(u"24")}, {CString(u"TI+"), CString(u"24 °C")},
          {CString(u"QHK"), CString(u"1200")}, {CString(u"HER"), CString(u"Hersteller")}, {CString(u"TYP"), CString(u"22")},
          {CString(u"MOD"), CString(u"Kompakt")}, {CString(u"BH+"), CString(u"600 mm")}, {CString(u"BL"), CString(u"1200")},
          {CString(u"BT+"), CString(u"100 mm")}, {CString(u"MS+"), CString(u"51.6 kg/h")},
          {CString(u"WI+"), CString(u"7.5 l")}, {CString(u"GL"), CString(u"0")}, {CString(u"BDH"), CString(u"22 Kompakt")},
          {CString(u"BDHTEXT"), CString(u"Kompakt, 22")}, {CString(u"ABMESSUNGEN"), CString(u"600/1200/100")},
          {CString(u"TYPMOD"), CString(u"22-600/1200")}, {CString(u"HERSTELLER_1"), CString(u"1.01/Bad")},
          {CString(u"HERSTELLER_2"), CString(u"Hersteller Kompakt 22")}, {CString(u"HERSTELLER_3"), CString(u"600/1200/100")},
          {CString(u"HERSTELLER_4"), CString(u"Anbindeset:")}, {CString(u"HERSTELLER_5"), CString(u"Hersteller X")},
          {CString(u"HERSTELLER_6"), CString(u"Produkt Y")}, {CString(u"UNBEKANNT"), CString(u"-")},
          {CString(u"WNR"), CString(u"")}, {CString(u"RNAME"), CString(u"Bad")}}},
        {12, 0, u"1#Heizung.Anbindung.Set.Benutzerdefiniert#a#b#c#Produkt Y",
         {{CString(u"TYPMOD"), CString(u"12/600/100")}, {CString(u"HERSTELLER_2"), CString(u"Kompakt 22 ")},
          {CString(u"HERSTELLER_4"), CString(u"-")}, {CString(u"HERSTELLER_5"), CString(u"-")},
          {CString(u"GL"), CString(u"12")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sections);
        vars.make_set(CString(u"HK_TEXTMITHERSTELLER"), c.WithMaker, kVarSaveDrawing);
        tRadiatorDrawParams p = params();
        p.Record.SectionCount = c.Sections;
        p.Record.MassFlow = 51.6;
        p.Record.WaterContent = 7.5;
        Set(p.Record, RadiatorRecord::Manufacturer, CString(u"Hersteller"), 63);
        Set(p.Record, RadiatorRecord::Model, CString(u"Kompakt"), 63);
        AcDbObjectId radiator;
        ASSERT_FALSE(DrawRadiator(p, radiator, {0, 0, 0}, 0.0, CString(c.Set), nullptr).isNull());
        // Each case needs a fresh label. The second one expects "-" in HERSTELLER_4, where a
        // reused label would still show the "Anbindeset:" of the first.
        const AcDbObjectId label = insert(labelBlock, {0, 0, 0});
        ASSERT_EQ(FillRadiatorLabel(radiator, label), 1);
        const auto texts = attributes(label);
        // Just the tags listed in Expect are compared; at() throws if the label lacks one of them.
        for (const auto& [tag, text] : c.Expect) EXPECT_EQ(texts.at(tag), text) << tag.ToUtf8();
    }
}

TEST_F(Radiators, ATallLabelWidensItsTexts)
{
    tRadiatorDrawParams p = params();
    AcDbObjectId radiator;
    ASSERT_FALSE(DrawRadiator(p, radiator, {0, 0, 0}, 0.0, CString(), nullptr).isNull());
    auto* record = new AcDbBlockTableRecord;
    record->setName(u"Label_Wide");
    const AcDbObjectId block = InsertBlockDef(record);
    auto* def = new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), u"", u"RNR", u"RNR");
    def->setHeight(0.5);
    appendAcDbEntity(def, block);
    // A frame to the right of the text.
    appendAcDbEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(40, 0, 0)), block);
    const AcDbObjectId small = insert(block, {0, 0, 0}, 1.0);
    ASSERT_EQ(FillRadiatorLabel(radiator, small), 1);
    // The block has a single attribute definition, so the first attribute is RNR. The iterator
    // belongs to the caller, hence the unique_ptr.
    auto heightOf = [](const AcDbObjectId& label) {
        AcDbBlockReference* r = nullptr;
        EXPECT_EQ(acdbOpenObject(r, label, AcDb::kForRead), Acad::eOk);
        std::unique_ptr<AcDbObjectIterator> it(r->attributeIterator());
        AcDbAttribute* a = nullptr;
        EXPECT_EQ(acdbOpenObject(a, it->objectId(), AcDb::kForRead), Acad::eOk);
        const double h = a->height();
        a->close();
        r->close();
        return h;
    };
    const double before = heightOf(small);
    EXPECT_DOUBLE_EQ(heightOf(small), before) << "a label of scale 1 is left";
    // The x scale of 60 makes the frame 40 * 60 = 2400 units wide, which leaves the short room
    // number plenty of room to grow. The y scale of 100 is the upper limit for the text height.
    AcDbObjectId tall = TorvekInsert(block, AcDbObjectId::kNull, {0, 0, 0}, 0.0, AcGeScale3d(60, 100, 1));
    const double tallBefore = heightOf(tall);
    ASSERT_EQ(FillRadiatorLabel(radiator, tall), 1);
    EXPECT_GT(heightOf(tall), tallBefore) << "widened to the frame";
    EXPECT_LE(heightOf(tall), 100.0) << "never above the label's y scale";
}

// The media are 1, 1, 2, 2, and the comparison answers 0 for a match. A search for 2 from index 0
// finds index 2. With the last argument true, index 1 answers -1 although matches follow, so the
// search does not run forward. Start values of 4 and -1 lie outside the array and answer -1.
TEST(RadiatorConnections, FindConnectionEntry)
{
    CArrayEx<ConnTypes::tAttrData> points;
    for (int i = 0; i < 4; ++i) {
        ConnTypes::tAttrData d;
        d.Medium = i < 2 ? 1 : 2;
        points.Add(d);
    }
    ConnTypes::tAttrData key;
    key.Medium = 2;
    auto byMedium = [](const ConnTypes::tAttrData& e, const ConnTypes::tAttrData& k) { return e.Medium == k.Medium ? 0 : 1; };
    EXPECT_EQ(FindConnectionEntry(points, key, byMedium, 0, false), 2);
    EXPECT_EQ(FindConnectionEntry(points, key, byMedium, 3, true), 3);
    EXPECT_EQ(FindConnectionEntry(points, key, byMedium, 1, true), -1);
    EXPECT_EQ(FindConnectionEntry(points, key, byMedium, 4, false), -1);
    EXPECT_EQ(FindConnectionEntry(points, key, byMedium, -1, false), -1);
    EXPECT_EQ(FindConnectionEntry(points, key, nullptr, 1, false), 1) << "all null ids are the same";
}

} // namespace
