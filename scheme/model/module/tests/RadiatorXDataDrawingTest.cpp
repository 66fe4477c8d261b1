// The radiator record on a drawn radiator block: writing, the upgrade to the
// 2114-byte form and its preservation, DXF round trips, the defaults from the
// drawing variables, and the extended-data text of a symbol.
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqRnModuleExports.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/module/RadiatorCatalogNames.h"
#include "scheme/model/module/RadiatorDefaults.h"
#include "scheme/model/RadiatorRecord.h"
#include "scheme/model/module/RadiatorXData.h"
#include "scheme/model/module/SchemeUiVars.h"
#include "scheme/model/module/SymbolXDataText.h"
#include "scheme/model/module/XDataBinary.h"
#include "platform/cadkit/tests/DrawingFixture.h"
#include "scheme/model/module/tests/SchemeMemory.h"
#include "scheme/model/module/tests/TestNetObjects.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObject.h"
#include "platform/cadkit/XData.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

namespace F = RadiatorRecord;

// The symbol's extended data as node-tree text; empty for none.
CString XDataText(const SG::tSymbol& symbol)
{
    CString text;
    if (symbol.xData) symbol.xData->WriteToString(text, false, false, false, 0, u':');
    return text;
}

// Supplies a drawing with a block reference to carry the record and a line to serve as the linked
// object, which is also the entity of the wrong kind. Its own variable store keeps the tests apart
// from the global one.
class RadiatorDrawing : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        SchemeUiVars::DeclareDwgVars(store);
        // Extended data can be attached only under application names registered in the drawing, so
        // this comes before any write.
        SchemeUiVars::RegisterApplicationNames();
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord;
        block->setName(u"Radiator_2");
        AcDbObjectId blockId;
        ASSERT_EQ(table->add(blockId, block), Acad::eOk);
        // The block and its table are closed before the reference is appended, since an object
        // open for writing blocks other opens.
        block->close();
        table->close();
        radiator = append(new AcDbBlockReference(AcGePoint3d(100, 50, 0), blockId));
        linked = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    }

    static SG::tRadiatorData Sample()
    {
        SG::tRadiatorData d{};
        F::Set(d, F::RoomName, CString("Wohnen"), 63);
        F::Set(d, F::Manufacturer, CString("kermi"), 63);
        d.HeatOutput = 1500;
        d.Length = 1600;
        return d;
    }

    // Returns a chain that the caller has to free with acutRelRb. A null name asks for the data of
    // all applications. The entity is closed before the return, so a test can open it again while
    // it holds the chain.
    resbuf* xdata(const char16_t* app) const
    {
        AcDbObject* obj = nullptr;
        EXPECT_EQ(acdbOpenObject(obj, radiator, AcDb::kForRead), Acad::eOk);
        if (!obj) return nullptr;
        resbuf* rb = obj->xData(app);
        obj->close();
        return rb;
    }

    // Reads from the chain of all applications, so the reader has to find the record's group
    // itself.
    SG::tRadiatorData readBack() const
    {
        resbuf* rb = xdata(nullptr);
        SG::tRadiatorData d{};
        EXPECT_EQ(ReadRadiatorXDataRecord(rb, d), 1);
        acutRelRb(rb);
        return d;
    }

    // Tells the short form, 1106 bytes, from the upgraded one, 2114, without decoding the record.
    int recordSize() const
    {
        resbuf* rb = xdata(u"TORVEK");
        const int n = GetXDataBinarySize(rb, CString("TORVEK"));
        acutRelRb(rb);
        return n;
    }

    TORVEKVARS store;
    // Not fixed for a whole test: after a reload the id has to be looked up again by handle.
    AcDbObjectId radiator;
    AcDbObjectId linked;
};

TEST_F(RadiatorDrawing, WrittenRecordHasItsGroupsAndReadsBack)
{
    ASSERT_EQ(WriteRadiatorXData(radiator, Sample(), CString("Press 15"), linked), 1);
    resbuf* rb = xdata(nullptr);
    std::vector<std::pair<int, CString>> texts;
    int chunks = 0;
    // The group code decides which member of the value union is valid: 1070 holds an integer,
    // while the other codes written here, handles included, hold text. Binary groups are counted
    // and not compared.
    for (const resbuf* p = rb; p; p = p->rbnext) {
        if (p->restype == 1004) ++chunks;
        else if (p->restype == 1070) texts.emplace_back(1070, CString::Formatted(CString("%d"), p->resval.rint));
        else texts.emplace_back(p->restype, CString(p->resval.rstring));
    }
    acutRelRb(rb);
    const std::vector<std::pair<int, CString>> expected = {
        {1001, CString("TORVEK")}, {1002, CString("{")},     {1000, CString("Heizkörper")},
        {1000, CString("Standard Bauteile")}, {1000, CString("KER")}, {1002, CString("}")},
        {1005, ToHandle(linked)},  {1070, CString("0")},     {1001, RadiatorCatalogNames::PartsListName()},
        {1000, CString("Press 15")}};
    EXPECT_EQ(texts, expected);
    // A binary group holds at most 127 bytes. Eight groups would reach 1016, so 1106 bytes need
    // nine.
    EXPECT_EQ(chunks, 9);
    EXPECT_EQ(recordSize(), 1106);

    const SG::tRadiatorData back = readBack();
    const SG::tRadiatorData sample = Sample();
    EXPECT_EQ(std::memcmp(&back, &sample, sizeof back), 0);
    // An entity left open by the write would make later opens fail.
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

TEST_F(RadiatorDrawing, ChangedPartsListNameIsRegisteredWhenWritten)
{
    store.set(CString("MMDCATALOGS_STLHEIZUNG"), CString("STL_NEU"), kVarSaveDrawing);
    // Setting the variable alone changes nothing yet; the name in use is taken from the store by
    // this call.
    RadiatorCatalogNames::ReadCatalogNames(store);
    ASSERT_EQ(RadiatorCatalogNames::PartsListName(), "STL_NEU");
    EXPECT_EQ(WriteRadiatorXData(radiator, Sample(), CString("Press 15"), linked), 1);
    resbuf* rb = xdata(u"STL_NEU");
    ASSERT_NE(rb, nullptr);
    ASSERT_NE(rb->rbnext, nullptr);
    // The first node holds the application name, and the value follows it.
    EXPECT_EQ(CString(rb->rbnext->resval.rstring), "Press 15");
    acutRelRb(rb);
    // The name is kept outside the fixture, so it is read again from an emptied variable to keep
    // this test's value from the following ones.
    store.set(CString("MMDCATALOGS_STLHEIZUNG"), CString(), kVarSaveDrawing);
    RadiatorCatalogNames::ReadCatalogNames(store);
}

TEST_F(RadiatorDrawing, CatalogNamesAreWrittenBackAndReset)
{
    store.set(CString("MMDCATALOGS_STLHEIZUNG"), CString("STL_NEU"), kVarSaveDrawing);
    store.set(CString("MMDCATALOGS_KATALOGNAME"), CString("Katalog"), kVarSaveDrawing);
    RadiatorCatalogNames::ReadCatalogNames(store);
    // A second, empty store proves that the names are really written and were not just left over
    // from the first.
    TORVEKVARS other;
    RadiatorCatalogNames::WriteCatalogNames(other);
    EXPECT_EQ(other.getString(CString("MMDCATALOGS_STLHEIZUNG"), kVarSaveDrawing), "STL_NEU");
    EXPECT_EQ(other.getString(CString("MMDCATALOGS_KATALOGNAME"), kVarSaveDrawing), "Katalog");
    RadiatorCatalogNames::ResetCatalogNames();
    EXPECT_EQ(RadiatorCatalogNames::PartsListName(), RadiatorCatalogNames::DefaultPartsListName());
    EXPECT_EQ(RadiatorCatalogNames::CatalogName(), RadiatorCatalogNames::DefaultCatalogName());
    // Overwrites the "STL_NEU" still held by the store, which the reset itself doesn't touch.
    RadiatorCatalogNames::WriteCatalogNames(store);
    EXPECT_EQ(store.getString(CString("MMDCATALOGS_STLHEIZUNG"), kVarSaveDrawing),
              RadiatorCatalogNames::DefaultPartsListName());
}

TEST_F(RadiatorDrawing, WritingNeedsABlockReference)
{
    EXPECT_EQ(WriteRadiatorXData(linked, Sample(), CString(), AcDbObjectId::kNull), 0);
    EXPECT_EQ(WriteRadiatorXData(AcDbObjectId::kNull, Sample(), CString(), AcDbObjectId::kNull), 0);
    AcDbObject* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, linked, AcDb::kForRead), Acad::eOk);
    // The refused write must leave no partial data on the line.
    EXPECT_EQ(line->xData(), nullptr);
    line->close();
}

TEST_F(RadiatorDrawing, UpgradeWritesTheLongFormWhichLaterWritesKeep)
{
    ASSERT_EQ(WriteRadiatorXData(radiator, Sample(), CString("Set"), linked), 1);
    CJozUiModule* module = CJozUiModule::GetImplPtr();
    // The text has three values and no fourth, which is the flag; a flag taken as TRUE stops the
    // upgrade, and the record keeps its 1106 bytes.
    EXPECT_FALSE(module->UpgradeRadiatorXData(radiator, CString("a:b:c"), CString())) << "flags default to TRUE";
    EXPECT_EQ(recordSize(), 1106);
    EXPECT_FALSE(module->UpgradeRadiatorXData(linked, CString("a:b:c:0"), CString())) << "no record to upgrade";

    const CString longText(u'z', 150);
    // The fourth value, "0", permits the upgrade. The third is longer than its field on purpose.
    ASSERT_TRUE(module->UpgradeRadiatorXData(radiator, CString("Nr1:Name:") + longText + ":0", CString()));
    ASSERT_EQ(recordSize(), 2114);

    // Copies the full long form out of the chain, so the state before and after a rewrite can be
    // compared.
    auto upgraded = [&] {
        std::vector<unsigned char> bytes(2114);
        resbuf* rb = xdata(u"TORVEK");
        EXPECT_TRUE(ReadXDataBinary(rb, 2114, bytes.data(), CString("TORVEK"), true));
        acutRelRb(rb);
        return bytes;
    };
    const std::vector<unsigned char> bytes = upgraded();
    // The first added block starts right behind the short record. Its texts have two bytes per
    // character: 11 characters fill 22 bytes, 102 more end at 226, and 133 more end at 492.
    const unsigned char* a = bytes.data() + 1106;
    EXPECT_EQ(GetWideText(a, {0, 11}), "Nr1");
    EXPECT_EQ(GetWideText(a, {22, 102}), "Name");
    EXPECT_EQ(GetWideText(a, {226, 133}), CString(u'z', 132)) << "cut to fit";
    double factor = 0;
    std::int32_t two = 0, flags = 0;
    // Copied instead of read through a pointer, because 2090 is not a multiple of 8, nor are 2106
    // and 2110 multiples of 4.
    std::memcpy(&factor, bytes.data() + 2090, 8);
    std::memcpy(&two, bytes.data() + 2106, 4);
    std::memcpy(&flags, bytes.data() + 2110, 4);
    EXPECT_DOUBLE_EQ(factor, 2.5);
    EXPECT_EQ(two, 2);
    EXPECT_EQ(flags, 1);
    // The second block runs from 1106 + 492 = 1598 to 1598 + 492 = 2090. It stays zero because its
    // text was empty.
    EXPECT_TRUE(std::all_of(bytes.begin() + 1598, bytes.begin() + 2090, [](unsigned char c) { return c == 0; }));

    // The record reads like the short one, and rewriting it keeps the upgrade.
    SG::tRadiatorData changed = Sample();
    changed.HeatOutput = 2100;
    ASSERT_EQ(WriteRadiatorXData(radiator, changed, CString("Set"), linked), 1);
    EXPECT_EQ(recordSize(), 2114);
    EXPECT_EQ(readBack().HeatOutput, 2100);
    const std::vector<unsigned char> after = upgraded();
    // The comparison starts at 1106, since the bytes before it belong to the changed record.
    EXPECT_TRUE(std::equal(bytes.begin() + 1106, bytes.end(), after.begin() + 1106));

    const CString handle = ToHandle(radiator);
    saveAndReload();
    // The reload replaced the database, so the old id can't be used any more.
    radiator = ToObjectId(handle);
    EXPECT_EQ(recordSize(), 2114);
    EXPECT_EQ(readBack().HeatOutput, 2100);
}

TEST_F(RadiatorDrawing, SecondUpgradeBlockNeedsItsFlags)
{
    ASSERT_EQ(WriteRadiatorXData(radiator, Sample(), CString(), linked), 1);
    CJozUiModule* module = CJozUiModule::GetImplPtr();
    // With an empty first text the upgrade is refused, even though the second one is filled in.
    EXPECT_FALSE(module->UpgradeRadiatorXData(radiator, CString(), CString("x:y:z:0:0")));
    // "FALSE" permits the upgrade just as "0" does, and the second text now fills its block too.
    ASSERT_TRUE(module->UpgradeRadiatorXData(radiator, CString("a:b:c:FALSE"), CString("x:y:z:0")));
    std::vector<unsigned char> bytes(2114);
    resbuf* rb = xdata(u"TORVEK");
    ASSERT_TRUE(ReadXDataBinary(rb, 2114, bytes.data(), CString("TORVEK"), true));
    acutRelRb(rb);
    EXPECT_EQ(GetWideText(bytes.data() + 1598, {22, 102}), "y");
    std::int32_t flags = 0;
    std::memcpy(&flags, bytes.data() + 2110, 4);
    // With both blocks filled the value is 7, where the first block alone gave 1.
    EXPECT_EQ(flags, 7);
}

TEST_F(RadiatorDrawing, DefaultsComeFromTheDrawingVariables)
{
    // The defaults are read through a global pointer, so it is turned to the fixture's store for
    // this call.
    TORVEKVARS* saved = g_pVarStore;
    g_pVarStore = &store;
    store.set(CString("HK_RAUMNR"), CString("12345678901234567890"), kVarSaveDrawing);
    store.set(CString("HK_ANSCHLUSS"), CString("ABUXY"), kVarSaveDrawing);
    store.set(CString("HK_BL"), 1800, kVarSaveDrawing);
    // SetUp declares the drawing variables; the application variables are declared here, before
    // one of them is set.
    SchemeUiVars::DeclareAppVars(store, false);
    store.set(CString("ACT_ANBINDESYSTEM"), CString("Klemm 15"), kVarSaveApplication);

    SG::tRadiatorData d{};
    CString system;
    ReadRadiatorDefaults(d, system);
    // Restored straight after the call and before the checks, so the global pointer can't outlast
    // the fixture's store.
    g_pVarStore = saved;
    // The heat output was not set above; the declared 0 is replaced by 1000.
    EXPECT_EQ(d.HeatOutput, 1000) << "HK_QHK 0";
    EXPECT_EQ(F::Get(d, F::RoomNr), "123456789012345");
    EXPECT_EQ(F::Get(d, F::ConnectionCode), "ABUX");
    EXPECT_EQ(d.Height, 500);
    // The value set above wins, while the height, not set here, comes from its declaration.
    EXPECT_EQ(d.Length, 1800);
    EXPECT_EQ(system, "Klemm 15");
}

// ---- the extended-data text of a symbol ---------------------------------------

// The extended data of a symbol as XData::SaveToNode gives it: a child per
// application, a leaf per value.
std::unique_ptr<CNode> PartsListTree(const char* app, int kind)
{
    // The tests address this tree by position: child 1 is the parts-list application, its leaves 0
    // to 3 have the name "1071", and leaf 4 is the text "1000".
    auto tree = std::make_unique<CNode>(CString("XData"));
    tree->AddChild(CString("TORVEK"))->AddLeaf(CString("1000"), CString("Bauteil"));
    CNode* parts = tree->AddChild(CString(app));
    parts->AddLeaf(CString("1071"), CString::Formatted(CString("%i"), kind));
    for (const char* v : {"0", "-1", "0"}) parts->AddLeaf(CString("1071"), CString(v));
    parts->AddLeaf(CString("1000"), CString("Rest"));
    return tree;
}

TEST(SymbolXDataText, OldPartsListGroupIsReplaced)
{
    // Kinds between 5 and 9 are rewritten to 4. The last "1071" leaf turns into "1005" while the
    // text stays at position 4, so the group keeps its length.
    for (int kind : {5, 7, 9}) {
        auto tree = PartsListTree("TVK_TW_BT", kind);
        CString text;
        // The call changes the tree itself besides filling the text, so the tree is built anew for
        // each kind.
        ASSERT_TRUE(MakeSymbolXDataText(*tree, text));
        const CNode* parts = tree->GetChild(1);
        EXPECT_EQ(parts->GetLeaf(0)->GetValue(), "4") << kind;
        EXPECT_EQ(parts->GetLeaf(3)->GetName(), "1005") << kind;
        EXPECT_EQ(parts->GetLeaf(4)->GetName(), "1000") << kind;
        EXPECT_NE(text.Find(CString("1005")), -1);
    }
    // The values just outside that range leave the group as it was.
    for (int kind : {4, 10}) {
        auto tree = PartsListTree("TVK_TW_BT", kind);
        CString text;
        ASSERT_TRUE(MakeSymbolXDataText(*tree, text));
        EXPECT_EQ(tree->GetChild(1)->GetLeaf(3)->GetName(), "1071") << kind;
    }
    // Kind 7 would be rewritten under "TVK_TW_BT", so the application name decides here.
    auto gas = PartsListTree("TVK_GAS_BT", 7);
    CString text;
    ASSERT_TRUE(MakeSymbolXDataText(*gas, text));
    EXPECT_EQ(gas->GetChild(1)->GetLeaf(0)->GetValue(), "7") << "gas keeps its group";
}

using SymbolXDataModule = DrawingFixture;

// The parts-list tree of an application as extended-data text.
CString Text(const char* app)
{
    CString text;
    EXPECT_TRUE(PartsListTree(app, 7)->WriteToString(text));
    return text;
}

TEST_F(SymbolXDataModule, TextIsStoredOnceItChanged)
{
    const AcDbObjectId drawn = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
    CJozUiModule* module = CJozUiModule::GetImplPtr();
    ZeqMemory zeq;
    CSgFiler filer;
    InitScheme(filer, zeq, SG::eNetDrinkingWater, 1, 1);
    SG::tSymbol& symbol = PutSymbol(zeq, 0, 0, 0, 0, SG::eSymPotableConsumer);
    symbol.RunTime.DrawnId = ToRecordId(drawn);
    // The symbol already has a drawn entity, so the absent net object is the reason for the
    // refusal.
    EXPECT_FALSE(module->UpdateSymbolXData(&filer, &symbol, nullptr)) << "no net object";

    ScriptedDrinkingWaterNet net;
    TestNetExports exports(&net);
    module->SetZeqModule(&exports, SG::eNetDrinkingWater);
    std::vector<CString> updated;
    BOOL answer = TRUE;
    // The net object rewrites the entity's extended data when it is asked.
    const char* app = "TVK_TW_BT";
    // The callback captures its variables by reference, so changing "app" or "answer" below
    // changes what the next call writes and returns.
    net.update = [&](const CString& handle, CWnd*) {
        updated.push_back(handle);
        EXPECT_TRUE(XData::SetXData(ToObjectId(handle), Text(app)));
        return answer;
    };

    EXPECT_TRUE(module->UpdateSymbolXData(&filer, &symbol, nullptr));
    // The text written to the entity has no "1005" group, so finding one shows that the symbol got
    // the replaced form.
    EXPECT_NE(XDataText(symbol).Find(CString("1005")), -1);
    EXPECT_FALSE(module->UpdateSymbolXData(&filer, &symbol, nullptr)) << "unchanged entity";
    // The net object is asked on both calls; the second returns FALSE because the result equals
    // what the symbol holds.
    EXPECT_EQ(updated, (std::vector<CString>{ToHandle(drawn), ToHandle(drawn)}));

    app = "TVK_GAS_BT";
    EXPECT_TRUE(module->UpdateSymbolXData(&filer, &symbol, nullptr));
    // The changed application name makes the text differ, so it is stored, but the gas group keeps
    // its "1071" values.
    EXPECT_EQ(XDataText(symbol).Find(CString("1005")), -1) << "stored without replacement";

    answer = FALSE;
    // Holding a second reference keeps the old tree alive, so the comparison below proves that the
    // symbol still has the very same object.
    const std::shared_ptr<const CNode> before = symbol.xData;
    app = "TVK_AW_BT";
    // The callback has already written the new data to the entity; its FALSE alone keeps that from
    // reaching the symbol.
    EXPECT_FALSE(module->UpdateSymbolXData(&filer, &symbol, nullptr)) << "the net object refused";
    EXPECT_EQ(symbol.xData, before);

    // The exports and the net object are local, so the shared module is detached before they go
    // out of scope.
    module->SetZeqModule(nullptr, SG::eNetDrinkingWater);
}

} // namespace
