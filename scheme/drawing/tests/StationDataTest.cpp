// A station's data read back from the drawing: its entity variables, its
// heating and drinking-water records item by item for both station types,
// and the floor-heating record the heating net object is handed.
#include "scheme/drawing/StationData.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/module/SchemeUiVars.h"
#include "scheme/model/module/tests/TestNetObjects.h"

#include "platform/arx/AcDbLine.h"
#include "platform/arx/ResBuf.h"
#include "platform/basekit/Node.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

namespace {

// One record item as "code:value".
std::vector<std::string> Items(const AcDbObjectId& id, const char16_t* app)
{
    // An object that cannot be opened and one without data for the application both give an empty
    // list, so a test can check for a missing record with empty().
    std::vector<std::string> out;
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return out;
    // xData returns a chain that belongs to the caller. It may therefore be read after the object
    // is closed, and it has to be released at the end.
    resbuf* chain = o->xData(app);
    o->close();
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        std::string value;
        // Code 1040 is a real and 1071 a 32-bit integer. The other codes met here, such as 1000,
        // 1001 and 1005, carry strings, and a null string is shown as empty, as in "1005:".
        switch (rb->restype) {
        case 1040: value = std::to_string(rb->resval.rreal); break;
        case 1071: value = std::to_string(rb->resval.rlong); break;
        default: value = rb->resval.rstring ? CString(rb->resval.rstring).ToUtf8() : std::string(); break;
        }
        out.push_back(std::to_string(rb->restype) + ":" + value);
    }
    acutRelRb(chain);
    return out;
}

// Keeps what it is handed for the stations.
class StationRecordingNet : public RecordingHeatingNet {
public:
    void SetStationHeatingData(const CString& handle, const SG::tFHManifoldData& data) override
    {
        handles.push_back(handle);
        records.push_back(data);
    }
    // Both lists grow together in one call: handles[i] belongs to records[i].
    std::vector<CString> handles;
    std::vector<SG::tFHManifoldData> records;
};

// Formats an expected value just as Items formats a read one. Both use std::to_string, so 8.5 is
// "1040:8.500000" on either side and the texts can be compared directly.
std::string R(double v) { return "1040:" + std::to_string(v); }
std::string I(int v) { return "1071:" + std::to_string(v); }

} // namespace

// Puts a variable store of its own in place of the global one and supplies a line entity to write
// to. Tests build a station node, pass it to the code under test, and read the results back
// through Var and Items.
class StationData : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        saved = g_pVarStore;
        g_pVarStore = &vars;
        entity = InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    }
    void TearDown() override
    {
        // The global must not keep pointing at vars, which is destroyed with the fixture.
        g_pVarStore = saved;
        DrawingTest::TearDown();
    }
    static void Values(CNode* node, std::initializer_list<std::pair<const char16_t*, double>> values)
    {
        for (const auto& [name, value] : values) node->AddLeaf(CString(name), value);
    }
    // A station's property node as the catalogue gives it.
    CNode Station(int type)
    {
        // Three leaves and seven children. The values differ from one another wherever a mix-up of
        // two fields should show up in the records. Tests remove single children to see which part
        // of the output depends on them.
        CNode node(CString(u"Station"));
        node.AddLeaf(CString(u"StationType"), type);
        node.AddLeaf(CString(u"BlockFile2D"), CString(u"C:\\Stationen\\WS_1.dwg"));
        node.AddLeaf(CString(u"Hersteller"), CString(u"Werk"));
        node.AddChild(CString(u"WOST"))->AddLeaf(CString(u"NAME"), CString(u"Station Nord"));
        node.AddChild(CString(u"PUMPEN_HZ"))->AddChild(CString(u"PUMPEN"))->AddLeaf(CString(u"Typ"), CString(u"P1"));
        node.AddChild(CString(u"PUMPEN_Z"))->AddChild(CString(u"PUMPEN"))->AddLeaf(CString(u"Typ"), CString(u"P2"));
        Values(node.AddChild(CString(u"HzEed")),
               {{u"Q", 8.5}, {u"Volumen1", 1.25}, {u"t_RL", 40.0}, {u"t_VL", 60.0}, {u"auslTemp_K_VL", 3.0},
                {u"auslTemp_K_RL", 4.0}, {u"kv-Wert_HZ_Prim", 2.5}, {u"kv-Wert_HZ_Sek", 3.5}, {u"dpMax_HZ_Prim", 250.0}});
        // The flags are integers, so they are added apart from Values, which stores doubles. They
        // differ, 1 for primary and 0 for secondary, so that an exchange would be noticed.
        node.FindChild(CString(u"HzEed"))->AddLeaf(CString(u"bKvWert_HZ_Prim"), 1);
        node.FindChild(CString(u"HzEed"))->AddLeaf(CString(u"bKvWert_HZ_Sek"), 0);
        Values(node.AddChild(CString(u"TwEed")),
               {{u"kv-Wert_PWC", 1.5}, {u"dp(Oeffn)_PWC", 0.2}, {u"kv-Wert_PWH", 1.6}, {u"dp(Oeffn)_PWH", 0.3},
                {u"kv-Wert_PWH-C", 1.7}, {u"PWH-Temperatur", 55.0}, {u"dp(Oeffn)_PWH-C", 0.4}});
        Values(node.AddChild(CString(u"FbhEed")), {{u"waermestrom", 1200.0}, {u"druckverlust", 8000.0}, {u"volumen", 12.5}});
        node.FindChild(CString(u"FbhEed"))->AddLeaf(CString(u"heizkreise"), 4);
        node.AddChild(CString(u"ProductData"))->AddLeaf(CString(u"Art"), CString(u"1"));
        return node;
    }
    CString Var(const char16_t* name)
    {
        CString text;
        return vars.get(CString(name), text, kVarSaveObject, entity) ? text : CString(u"<none>");
    }

    TORVEKVARS vars;
    TORVEKVARS* saved = nullptr;
    AcDbObjectId entity;
};

TEST_F(StationData, TheEntityVariablesHoldTheDescriptionPumpsAndTheRestOfTheNode)
{
    CNode node = Station(0);
    // Writing strips the node it is given, so the expected texts have to come from a copy taken
    // beforehand.
    const CNode copy = node;
    WriteStationData(node, entity);
    EXPECT_EQ(Var(u"WOST_DATEN"), WriteNodeText(*copy.FindChild(CString(u"WOST"))));
    // The inner PUMPEN node is what is stored, without the PUMPEN_HZ or PUMPEN_Z node around it.
    EXPECT_EQ(Var(u"PUMPENDATEN_WOST_HZ"),
              WriteNodeText(*copy.FindChild(CString(u"PUMPEN_HZ"))->FindChild(CString(u"PUMPEN"))));
    EXPECT_EQ(Var(u"PUMPENDATEN_WOST_Z"),
              WriteNodeText(*copy.FindChild(CString(u"PUMPEN_Z"))->FindChild(CString(u"PUMPEN"))));
    // What is left: the station type and the maker, not the files or the
    // station's own children.
    CNode rest;
    ASSERT_TRUE(TreeItems::ReadFromString(Var(u"DrawStation"), rest));
    EXPECT_EQ(rest.GetIntValue(CString(u"StationType"), -1), 0);
    EXPECT_EQ(rest.GetStrValue(CString(u"Hersteller")), CString(u"Werk"));
    EXPECT_EQ(rest.FindLeaf(CString(u"BlockFile2D")), nullptr);
    EXPECT_EQ(rest.GetChildCount(), 0);
    EXPECT_EQ(node.GetChildCount(), 0) << "the temporary node is stripped";
}

TEST_F(StationData, TheHeatingRecordFollowsTheStationTypeAndTheWaterRecordIsOneForBoth)
{
    // Both heating records open with these same items; what follows depends on the station type.
    // Order and item codes are compared as well as values, so moving an item fails the test.
    const std::vector<std::string> head = {"1001:TVK_HZ_BT", I(1), I(0), I(-1), "1005:", "1005:", "1000:"};
    // Type 0 takes nearly everything from HzEed: Q and volume, return before supply temperature,
    // the two spreads 3 and 4, both kv values with their flags after them, and the pressure limit
    // of 250 last.
    std::vector<std::string> type0 = head;
    for (const std::string& s : {R(8.5), R(1.25), R(40), R(60), I(0), R(3), R(4), R(2.5), R(3.5), I(1), I(0), R(0),
                                 R(250)})
        type0.push_back(s);
    // Type 1 has a longer record with other places: the volume comes seventh, the temperatures
    // near the end, and the primary flag stands before its kv value. The spreads, the secondary kv
    // value and the pressure limit do not appear in it.
    std::vector<std::string> type1 = head;
    for (const std::string& s : {R(8.5), R(0), I(0), R(0), R(0), R(0), R(1.25), R(0), R(0), I(0), I(0), I(0),
                                 std::string("1005:"), std::string("1000:"), std::string("1000:"), R(0), R(0), R(0),
                                 R(40), R(60), I(1), R(2.5), R(0)})
        type1.push_back(s);
    // The water record has a shorter opening, with one handle and no text after it. The PWC and
    // PWH values stand in pairs of kv value and opening pressure, but the opening pressure for
    // PWH-C, 0.4, comes last, after the temperature of 55.
    std::vector<std::string> water = {"1001:TVK_TW_BT", I(1), I(0), I(-1), "1005:"};
    for (const std::string& s : {R(0), R(0), R(0), R(0), R(0), R(0), I(0), std::string("1000:"), R(0), R(0), R(0),
                                 I(1), R(1.5), R(0.2), R(0), I(1), R(1.6), R(0.3), I(1), R(1.7), I(0), I(1), R(0),
                                 R(0), R(55), R(0.4)})
        water.push_back(s);

    for (int type : {0, 1}) {
        // A fresh entity for each type, so that the second pass cannot read a record left by the
        // first.
        entity = InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
        CNode node = Station(type);
        WriteStationData(node, entity);
        EXPECT_EQ(Items(entity, u"TVK_HZ_BT"), type ? type1 : type0) << "station type " << type;
        EXPECT_EQ(Items(entity, u"TVK_TW_BT"), water) << "station type " << type;
    }
}

TEST_F(StationData, AnotherStationTypeWritesNothingAndAMissingChildOnlyItsOwnPart)
{
    // Types other than 0 and 1 are refused before anything is written or stripped: the node keeps
    // all seven children and the entity stays empty, so it can be used again below.
    for (int type : {2, -1}) {
        CNode node = Station(type);
        WriteStationData(node, entity);
        EXPECT_EQ(Var(u"WOST_DATEN"), CString(u"<none>")) << type;
        EXPECT_EQ(Var(u"DrawStation"), CString(u"<none>")) << type;
        EXPECT_TRUE(Items(entity, u"TVK_HZ_BT").empty()) << type;
        EXPECT_EQ(node.GetChildCount(), 7) << "left as it was";
    }
    // Without pumps and heating values the rest is still written.
    CNode node = Station(1);
    // Each part depends on its own child: the heating pumps and the heating record go missing,
    // while the other pumps, the water record and the remaining node are still written.
    node.RemoveChild(node.FindChild(CString(u"PUMPEN_HZ")));
    node.RemoveChild(node.FindChild(CString(u"HzEed")));
    WriteStationData(node, entity);
    EXPECT_EQ(Var(u"PUMPENDATEN_WOST_HZ"), CString(u"<none>"));
    EXPECT_NE(Var(u"PUMPENDATEN_WOST_Z"), CString(u"<none>"));
    EXPECT_TRUE(Items(entity, u"TVK_HZ_BT").empty());
    EXPECT_FALSE(Items(entity, u"TVK_TW_BT").empty());
    EXPECT_NE(Var(u"DrawStation"), CString(u"<none>"));
}

TEST_F(StationData, TheFloorHeatingValuesReachTheActiveHeatingNetAsAStationRecord)
{
    StationRecordingNet net;
    TestNetExports exports{&net};
    // The net is reached through this global module. Both exports and net are locals, so the
    // module is cleared again at the end of the test.
    CJozUiModule::GetImplPtr()->SetZeqModule(&exports, 1);
    CNode node = Station(0);
    PassStationHeatingData(node, entity);
    ASSERT_EQ(net.activations, std::vector<int>{1});
    ASSERT_EQ(net.records.size(), 1u);
    EXPECT_EQ(net.handles[0], ToHandle(entity));
    const SG::tFHManifoldData record = net.records[0];
    // The record is checked by byte offset rather than by member name, which pins its memory
    // layout: inserting or moving a member fails here even if the code still compiles. memcpy
    // reads the values without alignment or aliasing trouble.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    double d = 0;
    std::int32_t i = 0;
    std::memcpy(&d, bytes + 0, 8);
    EXPECT_EQ(d, 1200.0);
    std::memcpy(&d, bytes + 24, 8);
    EXPECT_EQ(d, 8000.0);
    std::memcpy(&i, bytes + 40, 4);
    EXPECT_EQ(i, 5) << "a station's kind";
    std::memcpy(&d, bytes + 200, 8);
    EXPECT_EQ(d, 12.5);
    std::memcpy(&i, bytes + 208, 4);
    EXPECT_EQ(i, 4);
    // All bytes outside the five checked values must be zero, so the whole record has to be
    // cleared before it is filled. The last range, 200 to 211, covers the volume's eight bytes and
    // the circuit count's four.
    for (size_t k = 0; k < sizeof record; ++k) {
        const bool named = k < 8 || (k >= 24 && k < 32) || (k >= 40 && k < 44) || (k >= 200 && k < 212);
        if (!named) { EXPECT_EQ(bytes[k], 0) << "byte " << k; }
    }

    // A heating net that does not activate, or no floor-heating values: nothing.
    const AcDbObjectId other = InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
    // The two reasons are tried one at a time: first the net refuses with the values present, then
    // it accepts with the values removed. The count of one is the record from the first call.
    net.activateAnswer = 0;
    PassStationHeatingData(node, other);
    net.activateAnswer = 1;
    node.RemoveChild(node.FindChild(CString(u"FbhEed")));
    PassStationHeatingData(node, other);
    EXPECT_EQ(net.records.size(), 1u);
    CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, 1);
}
