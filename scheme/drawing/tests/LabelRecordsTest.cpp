// The label records of the four nets as the net objects read them back from
// the entities: item by item, group code and value.
#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/CSgDrawingSewerage.h"
#include "scheme/drawing/LabelRecordWriter.h"

#include "scheme/model/SgSection.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/DbHelpers.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace {

using Value = std::variant<int, double, std::u16string>;
// One item of a record. std::variant compares the held type before the value, so an expected 1040
// item has to be written 0.0 and not 0, or the comparison fails although the numbers agree.
struct Item {
    int Code;
    Value V;
};
using Record = std::vector<Item>;

const std::u16string kEmpty = u"";
// What a 1005 handle item reads back as while no label is linked. The component tests expect a
// real handle at the same place in the record.
const std::u16string kNoHandle = u"0";

class LabelRecords_ : public DrawingTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the names are registered in the drawing, and
        // extended data can be attached only under a registered application name.
        DrawingTest::SetUp();
        // The module registers these in every drawing; the heating names it does not.
        for (const char16_t* app : {u"TVK_TW_BT", u"TVK_TW_ANS", u"TVK_TW_MAT", u"TVK_TW_TS", u"TVK_AW_BT",
                                    u"TVK_AW_ANS", u"TVK_AW_MAT", u"TVK_AW_TS", u"TVK_GAS_BT", u"TVK_GAS_TS"})
            DbRegApp(app);
    }

    // A new entity for each call, so a record written for one case cannot turn up in another.
    static AcDbObjectId line()
    {
        return InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
    }

    // The record of the application, after its 1001 item; empty when there is none.
    static Record read(const AcDbObjectId& id, const char16_t* app)
    {
        Record out;
        AcDbEntity* e = nullptr;
        // An entity that cannot be opened reads as an empty record, the same as one without data
        // for the application.
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return out;
        resbuf* chain = e->xData(app);
        // The list from xData belongs to the caller, so the entity can be closed before the walk
        // and the list is released after it. Closing here also keeps this helper out of the
        // open-object count that a later test checks.
        e->close();
        for (const resbuf* rb = chain ? chain->rbnext : nullptr; rb; rb = rb->rbnext) {
            // The kind of the group code decides which member of the resval union is valid. Both
            // integer widths end up as int, so a 1070 and a 1071 item with the same number differ
            // by Code alone. Texts and handles (1000, 1005) take the default branch.
            switch (acdbValueKindOf(rb->restype)) {
            case AcDbValueKind::kInt16: out.push_back({rb->restype, int(rb->resval.rint)}); break;
            case AcDbValueKind::kInt32: out.push_back({rb->restype, int(rb->resval.rlong)}); break;
            case AcDbValueKind::kReal: out.push_back({rb->restype, rb->resval.rreal}); break;
            default: out.push_back({rb->restype, std::u16string(rb->resval.rstring ? rb->resval.rstring : u"")});
            }
        }
        acutRelRb(chain);
        return out;
    }

    static void expectRecord(const Record& actual, const Record& expected, const char* what)
    {
        // The size check guards the indexing below. A failing ASSERT leaves this function but not
        // the calling test, which goes on with its next step.
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (size_t i = 0; i < expected.size(); ++i) {
            // The reported position counts from 1 and includes the 1001 item that read() drops, so
            // index 0 is reported as item 2.
            EXPECT_EQ(actual[i].Code, expected[i].Code) << what << " item " << i + 2;
            EXPECT_EQ(actual[i].V, expected[i].V) << what << " item " << i + 2;
        }
    }

    // Builds a section with the fields the section writers are tested on. Sizes fill Dim from
    // index 0, so {15, 22, 28} sets Dim[0] to Dim[2]; an empty list leaves Dim as the constructor
    // made it. The entities are added to Curves in the given order, which matters where a record
    // goes on the first one.
    static SG::tSection section(unsigned medium, int bends, int matInd, int useDefault, std::initializer_list<int> dim,
                                std::initializer_list<AcDbObjectId> entities)
    {
        SG::tSection s;
        s.RunTime.Medium = medium;
        s.AddBend90Count = bends;
        s.MatInd = matInd;
        s.UseDefaultMat = useDefault;
        int i = 0;
        for (int d : dim) s.Dim[i++] = d;
        for (const AcDbObjectId& id : entities) s.RunTime.Curves.Add(ToRecordId(id));
        return s;
    }
};

using PipeWriter = BOOL (*)(int, double, const AcDbObjectId&);

// One net's pipe writer with the record it must produce. MarkIndex counts from 0 without the 1001
// item: for TW, index 6 is the closing 1071 item with the value 2.
struct PipeCase {
    const char* Net;
    PipeWriter Write;
    const char16_t* App;
    Record Expected; // for the length 2.5
    int MarkIndex;   // the item that turns 0 for the connection-line length; -1 none
};

TEST_F(LabelRecords_, PipeRecordsOfEveryNetItemByItem)
{
    // The layouts differ in item order, group codes and the leading number (3 for gas, 1 for the
    // others), so each is spelled out in full.
    const std::vector<PipeCase> cases = {
        {"TW", &CSgDrawingSanitary::WritePipeLabel, u"TVK_TW_BT",
         {{1071, 1}, {1071, 0}, {1071, -1}, {1005, kNoHandle}, {1040, 2.5}, {1040, -100.0}, {1071, 2}}, 6},
        {"HZ", &CSgDrawingHeating::WritePipeLabel, u"TVK_HZ_BT",
         {{1071, 1}, {1071, 0}, {1071, -1}, {1005, kNoHandle}, {1005, kNoHandle}, {1000, kEmpty}, {1040, 2.5},
          {1040, 0.0}, {1070, 0}, {1070, 0}, {1070, 2}},
         10},
        {"AW", &CSgDrawingSewerage::WritePipeLabel, u"TVK_AW_BT",
         {{1071, 1}, {1071, 0}, {1071, -1}, {1005, kNoHandle}, {1000, kEmpty}, {1040, 2.5}, {1070, 2}}, 6},
        {"GAS", &CSgDrawingGas::WritePipeLabel, u"TVK_GAS_BT",
         {{1071, 3}, {1071, 0}, {1071, -1}, {1000, kEmpty}, {1000, kEmpty}, {1070, 0}, {1005, kNoHandle},
          {1040, 2.5}, {1000, kEmpty}},
         -1},
    };
    for (const PipeCase& c : cases) {
        const AcDbObjectId zero = line(), normal = line(), connection = line(), nearly = line();
        // A zero length must be refused and must leave the entity without a record, not with an
        // empty or partial one.
        EXPECT_FALSE(c.Write(0, 0.0, zero)) << c.Net;
        EXPECT_TRUE(read(zero, c.App).empty()) << c.Net;

        ASSERT_TRUE(c.Write(0, 2.5, normal)) << c.Net;
        expectRecord(read(normal, c.App), c.Expected, c.Net);

        ASSERT_TRUE(c.Write(0, LabelRecords::kConnectionLineLength, connection));
        // 0.11336 still has to read as an ordinary pipe with mark 2, while the constant itself
        // gives 0. A tolerance wide enough to take in 0.11336 would fail here.
        ASSERT_TRUE(c.Write(0, 0.11336, nearly));
        const Record a = read(connection, c.App), b = read(nearly, c.App);
        ASSERT_EQ(a.size(), c.Expected.size());
        if (c.MarkIndex >= 0) {
            EXPECT_EQ(std::get<int>(a[c.MarkIndex].V), 0) << c.Net;
            EXPECT_EQ(std::get<int>(b[c.MarkIndex].V), 2) << c.Net;
        } else {
            // Gas has no connection-line mark: both records read alike but for the length.
            EXPECT_EQ(a.back().V, c.Expected.back().V);
            EXPECT_EQ(b.back().V, c.Expected.back().V);
        }
    }
    // A length that is no number gets no record either.
    const AcDbObjectId nan = line();
    // A test for length <= 0 catches neither value: NaN compares false with everything, and
    // infinity is above zero.
    EXPECT_FALSE(CSgDrawingHeating::WritePipeLabel(1, std::numeric_limits<double>::quiet_NaN(), nan));
    EXPECT_FALSE(CSgDrawingGas::WritePipeLabel(8192, std::numeric_limits<double>::infinity(), nan));
    EXPECT_TRUE(read(nan, u"TVK_HZ_BT").empty());
    // A pipe that is no entity of the drawing gets nothing.
    EXPECT_FALSE(CSgDrawingSanitary::WritePipeLabel(8, 1.0, AcDbObjectId::kNull));
}

TEST_F(LabelRecords_, HeatingBendsAreTaggedInTheFloatAndTheHeatingNamesRegistered)
{
    // 258 is 0x102, so its low byte is 2, and it must give the same value as 2. The section with
    // two bends below expects this number as the last item of its fitting record.
    EXPECT_EQ(LabelRecords::TaggedBendValue(2), 23365695832064.0);
    EXPECT_EQ(LabelRecords::TaggedBendValue(258), 23365695832064.0);

    // Has to run before the first heating write. SetUp leaves the name out, so finding it
    // afterwards shows that the writer registered it.
    resbuf* before = DbTblSearch(u"APPID", u"TVK_HZ_TS");
    EXPECT_EQ(before, nullptr);
    const AcDbObjectId first = line(), second = line();
    // Two bends, material 7 with the default switched off, and size 20 in Dim[0]: enough to bring
    // about all three heating records. The size and material records go on both entities.
    SG::tSection s = section(1, 2, 7, 0, {20, 0, 0}, {first, second});
    CSgDrawingHeating::WriteSectionLabel(s);
    expectRecord(read(first, u"TVK_HZ_TS"), {{1071, 1}, {1040, 0.0}, {1040, 0.0}, {1040, 23365695832064.0}}, "TS");
    EXPECT_TRUE(read(second, u"TVK_HZ_TS").empty()) << "the fitting record goes on the first entity only";
    for (const AcDbObjectId& id : {first, second}) {
        expectRecord(read(id, u"TVK_HZ_ANS"), {{1071, 1}, {1070, 20}, {1070, 1}}, "ANS");
        expectRecord(read(id, u"TVK_HZ_MAT"),
                     {{1071, 1}, {1000, kEmpty}, {1000, kEmpty}, {1000, kEmpty}, {1071, 0}, {1071, -1}, {1071, 7}},
                     "MAT");
    }
    resbuf* after = DbTblSearch(u"APPID", u"TVK_HZ_TS");
    EXPECT_NE(after, nullptr);
    acutRelRb(after);
}

TEST_F(LabelRecords_, DrinkingWaterSectionsTakeTheDimensionOfTheirMedium)
{
    struct Case {
        unsigned Medium;
        int Expected; // the connection size, 0 for no record
    };
    // The medium picks the entry of Dim: 8 takes Dim[0] = 15, 16 takes Dim[1] = 22, 32 takes
    // Dim[2] = 28. Medium 4 gets no record although all three sizes are set.
    for (const Case& c : {Case{8, 15}, Case{16, 22}, Case{32, 28}, Case{4, 0}}) {
        const AcDbObjectId id = line();
        SG::tSection s = section(c.Medium, 0, -1, 1, {15, 22, 28}, {id});
        CSgDrawingSanitary::WriteSectionLabel(s);
        const Record r = read(id, u"TVK_TW_ANS");
        if (c.Expected == 0) {
            EXPECT_TRUE(r.empty()) << c.Medium;
            continue;
        }
        expectRecord(r, {{1071, 1}, {1071, 0}, {1071, -1}, {1071, c.Expected}, {1070, 1}}, "TW_ANS");
        EXPECT_TRUE(read(id, u"TVK_TW_MAT").empty()) << "default material: no material record";
        EXPECT_TRUE(read(id, u"TVK_TW_TS").empty()) << "no bends: no fitting record";
    }
    const AcDbObjectId id = line();
    // The opposite case: three bends and material 4 with the default off. The material index
    // closes its record, and the bends stand as a plain 1071 integer at index 4, not as a tagged
    // real like in heating.
    SG::tSection s = section(8, 3, 4, 0, {}, {id});
    CSgDrawingSanitary::WriteSectionLabel(s);
    expectRecord(read(id, u"TVK_TW_MAT"), {{1071, 2}, {1071, 0}, {1071, -1}, {1071, -1}, {1071, 4}}, "TW_MAT");
    expectRecord(read(id, u"TVK_TW_TS"),
                 {{1071, 1}, {1071, 0}, {1071, -1}, {1071, 0}, {1071, 3}, {1040, 0.0}, {1040, 0.0}, {1040, 100.0},
                  {1040, 0.0}, {1071, 0}, {1071, 0}, {1071, 0}, {1071, 0}, {1070, 0}, {1071, 0}},
                 "TW_TS");
}

TEST_F(LabelRecords_, WasteWaterFittingRecordAlsoForASewerPipeTypeWithoutBends)
{
    const AcDbObjectId id = line();
    // The bend count is 0, yet the fitting record must be written. The distinct values 11, 12 and
    // 13 show which item each Sewerage entry reaches: indexes 13, 20 and 22. The 3 itself appears
    // in no item.
    SG::tSection s = section(128, 0, -1, 1, {100, 0, 0}, {id});
    s.Sewerage[0] = 3;
    s.Sewerage[1] = 11;
    s.Sewerage[2] = 12;
    s.Sewerage[3] = 13;
    CSgDrawingSewerage::WriteSectionLabel(s);
    expectRecord(read(id, u"TVK_AW_ANS"), {{1071, 1}, {1070, 100}, {1070, 1}}, "AW_ANS");
    expectRecord(read(id, u"TVK_AW_TS"),
                 {{1071, 1}, {1040, 0.0}, {1040, 0.0}, {1040, 0.0}, {1071, 0}, {1070, 1}, {1040, 0.0}, {1040, 0.0},
                  {1070, 0}, {1070, 0}, {1070, 0}, {1070, 0}, {1070, 0}, {1070, 11}, {1070, 0}, {1070, 0}, {1070, 0},
                  {1070, 0}, {1070, 0}, {1071, 0}, {1071, 12}, {1071, 0}, {1070, 13}},
                 "AW_TS");
}

TEST_F(LabelRecords_, SixteenBitItemsHoldOutOfRangeValuesAtTheirLimit)
{
    const AcDbObjectId heating = line(), waste = line();
    // A 1070 item holds 16 bits. Simply cut down, 40000 would wrap to -25536; the writer must
    // store the limit 32767 instead.
    SG::tSection h = section(1, 0, -1, 1, {40000, 0, 0}, {heating});
    CSgDrawingHeating::WriteSectionLabel(h);
    expectRecord(read(heating, u"TVK_HZ_ANS"), {{1071, 1}, {1070, 32767}, {1070, 1}}, "HZ_ANS");
    // Cut to 16 bits, -40000 would turn into 25536 and pass for a positive size, so no size record
    // may appear. The 70000 bends still call for the fitting record.
    SG::tSection w = section(128, 70000, -1, 1, {-40000, 0, 0}, {waste});
    CSgDrawingSewerage::WriteSectionLabel(w);
    EXPECT_TRUE(read(waste, u"TVK_AW_ANS").empty()) << "no positive dimension";
    const Record ts = read(waste, u"TVK_AW_TS");
    // Guards the access to index 12, the bend item. 70000 must be held at 32767 there, where
    // wrapping would give 4464.
    ASSERT_EQ(ts.size(), 23u);
    EXPECT_EQ(ts[12].V, Value(32767)) << "the bends";
}

TEST_F(LabelRecords_, GasSectionsOnlyWhenSomethingIsSetAndThenOnEveryEntity)
{
    const AcDbObjectId a = line(), b = line();
    // Material 4 is given, but UseDefaultMat is 1 and there are no bends, so nothing counts as
    // set. The section below differs in that flag alone and gets its record on both entities,
    // ending in the 4.
    SG::tSection plain = section(8192, 0, 4, 1, {}, {a, b});
    CSgDrawingGas::WriteSectionLabel(plain);
    EXPECT_TRUE(read(a, u"TVK_GAS_TS").empty());
    EXPECT_TRUE(read(b, u"TVK_GAS_TS").empty());

    SG::tSection material = section(8192, 0, 4, 0, {}, {a, b});
    CSgDrawingGas::WriteSectionLabel(material);
    for (const AcDbObjectId& id : {a, b})
        expectRecord(read(id, u"TVK_GAS_TS"), {{1071, 3}, {1071, 0}, {1071, -1}, {1071, 0}, {1071, 0}, {1071, 0},
                                               {1071, 4}},
                     "GAS_TS");
}

TEST_F(LabelRecords_, ComponentRecordsLinkTheLabel)
{
    // One symbol serves all the nets in turn, because extended data is kept separately for each
    // application name.
    const AcDbObjectId symbol = line(), label = line(), other = line();
    const std::u16string handle = ToHandle(label).GetString();
    const std::u16string otherHandle = ToHandle(other).GetString();

    // Waste water: written, then the handle replaced.
    ASSERT_TRUE(CSgDrawingSewerage::WriteComponentLabel(symbol, label));
    expectRecord(read(symbol, u"TVK_AW_BT"), {{1071, 1}, {1071, 0}, {1071, -1}, {1005, handle}}, "AW");
    ASSERT_TRUE(CSgDrawingSewerage::WriteComponentLabel(symbol, other));
    expectRecord(read(symbol, u"TVK_AW_BT"), {{1071, 1}, {1071, 0}, {1071, -1}, {1005, otherHandle}}, "AW again");

    // Drinking water without a net object: the second call leaves the record.
    ASSERT_TRUE(CSgDrawingSanitary::WriteComponentLabel(symbol, label));
    // Returns true although nothing changes: the record keeps the first label's handle, whereas
    // waste water above takes over the new one.
    ASSERT_TRUE(CSgDrawingSanitary::WriteComponentLabel(symbol, other));
    expectRecord(read(symbol, u"TVK_TW_BT"), {{1071, 1}, {1071, 0}, {1071, -1}, {1005, handle}}, "TW");
    // The count is taken after the call that left the record alone, so that path has to close the
    // symbol as well.
    EXPECT_EQ(acdbOpenObjectCount(), 0) << "the symbol is closed once";

    // Gas: the pipe layout without its length.
    ASSERT_TRUE(CSgDrawingGas::WriteComponentLabel(symbol, label));
    expectRecord(read(symbol, u"TVK_GAS_BT"),
                 {{1071, 3}, {1071, 0}, {1071, -1}, {1000, kEmpty}, {1000, kEmpty}, {1070, 0}, {1005, handle},
                  {1000, kEmpty}},
                 "GAS");

    // Heating keeps no record; without a heating net object nothing is linked.
    EXPECT_FALSE(CSgDrawingHeating::WriteComponentLabel(symbol, label));
    EXPECT_TRUE(read(symbol, u"TVK_HZ_BT").empty());

    EXPECT_FALSE(CSgDrawingSewerage::WriteComponentLabel(AcDbObjectId::kNull, label));
}

TEST_F(LabelRecords_, GasComponentRecordOfTheNewerLayout)
{
    const AcDbObjectId fresh = line(), linked = line(), label = line();
    const std::u16string handle = ToHandle(label).GetString();
    // Writes a gas record that starts with 5, where the pipe writer's own starts with 3. The 1001
    // item must come first, as it names the application the rest belongs to. The flag lands at
    // index 6 after it and tells whether a label is linked.
    auto give = [](const AcDbObjectId& id, int flag) {
        RESBUFCLASS r;
        r.Add(1001, u"TVK_GAS_BT");
        r.Add(1071, 5);
        r.Add(1071, 0);
        r.Add(1071, -1);
        r.Add(1000, CString());
        r.Add(1000, CString());
        r.Add(1070, 0);
        r.Add(1071, flag);
        r.Add(1040, 1.5);
        ASSERT_TRUE(LabelRecords::SetOnEntity(id, r));
    };
    give(fresh, 0);
    give(linked, 1);
    ASSERT_TRUE(CSgDrawingGas::WriteComponentLabel(fresh, label));
    ASSERT_TRUE(CSgDrawingGas::WriteComponentLabel(linked, label));
    const Record head = {{1071, 5}, {1071, 0}, {1071, -1}, {1000, kEmpty}, {1000, kEmpty}, {1070, 0}};
    Record expectFresh = head, expectLinked = head;
    // With flag 0, linking turns the flag to 1 and inserts two handles, the label's and an empty
    // "0", ahead of the length 1.5, so 8 items become 10. With flag 1 the call succeeds and the
    // record stays as it was.
    expectFresh.insert(expectFresh.end(), {{1071, 1}, {1005, handle}, {1005, kNoHandle}, {1040, 1.5}});
    expectLinked.insert(expectLinked.end(), {{1071, 1}, {1040, 1.5}});
    expectRecord(read(fresh, u"TVK_GAS_BT"), expectFresh, "newer layout, not linked yet");
    expectRecord(read(linked, u"TVK_GAS_BT"), expectLinked, "newer layout, linked already");
}

} // namespace
