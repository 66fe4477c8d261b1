// The entity update writes the least record of the net once, keeps what is
// there, and the record survives the drawing file.

#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"
#include "platform/netkit/CadInterface.h"
#include "platform/netobjects/NetObjects.h"
#include "platform/netobjects/tests/TestDrawingCad.h"

namespace {

// Joins the base fixture's drawing to a TestDrawingCad installed as the global CAD interface, so
// that the net objects under test and record() look at the same entities.
class UpdateEntityData : public DrawingTest {
protected:
    void SetUp() override
    {
        // The base goes first here and last in TearDown, so the interface is installed only while
        // the base fixture is set up.
        DrawingTest::SetUp();
        CadInterface::Set(&cad);
    }
    void TearDown() override
    {
        // cad is a member of the fixture: a pointer left installed would dangle once the test
        // object is destroyed.
        CadInterface::Set(nullptr);
        DrawingTest::TearDown();
    }
    // The record of the application as (code, value text) pairs.
    std::vector<std::pair<int, CString>> record(const CString& handle, const char* app)
    {
        // The answer of GetXData is not looked at; an entity without the record shows as an empty
        // list, which the tests check with empty().
        ResultBufferList items;
        cad.GetXData(handle, items, CString(app).GetString());
        std::vector<std::pair<int, CString>> out;
        for (const resbuf* rb = items.First(); rb; rb = rb->rbnext) {
            const AcDbValueKind kind = acdbValueKindOf(rb->restype);
            // Anything that is not text is read as a long and printed in decimal, so 1071 with 4
            // becomes {1071, "4"}. The helper therefore suits records of texts and long integers
            // only.
            out.emplace_back(rb->restype, kind == AcDbValueKind::kText ? CString(rb->resval.rstring)
                                                                        : CString::Formatted("%d", rb->resval.rlong));
        }
        return out;
    }

    TestDrawingCad cad;
};

using Record = std::vector<std::pair<int, CString>>;

} // namespace

TEST_F(UpdateEntityData, WritesTheLeastRecordOfEachNetOnce)
{
    struct Case {
        CJozRnModuleExports* net;
        const char* app;
    };
    // The four nets are called through their common base, so one loop checks that each writes
    // under its own application name.
    const Case cases[] = {{&HeatingNetObject(), "TVK_HZ_BT"},
                          {&DrinkingWaterNetObject(), "TVK_TW_BT"},
                          {&WasteWaterNetObject(), "TVK_AW_BT"},
                          {&GasNetObject(), "TVK_GAS_BT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.app);
        const CString h = TestDrawing::Line("0", {0, 0, 0}, {10, 0, 0});
        // The line starts bare, so whatever is read afterwards was written by the update.
        ASSERT_TRUE(record(h, c.app).empty());
        EXPECT_EQ(c.net->UpdateEntityData(h, nullptr), TRUE);
        const Record least{{1001, c.app}, {1071, "1"}, {1071, "0"}, {1071, "-1"}, {1005, "0"}};
        EXPECT_EQ(record(h, c.app), least);
        // The second call must succeed as well and leave exactly these five items; a record
        // appended again would break the comparison.
        EXPECT_EQ(c.net->UpdateEntityData(h, nullptr), TRUE);
        EXPECT_EQ(record(h, c.app), least);
    }
}

TEST_F(UpdateEntityData, KeepsAnExistingRecordAndRefusesWhatDoesNotResolve)
{
    const CString h = TestDrawing::Line("0", {0, 0, 0}, {10, 0, 0});
    // The 4 differs from the 1 the update writes itself, so an overwritten record would show.
    TestDrawing::AddRecord(h, "TVK_HZ_BT"); // 1071 4
    TestDrawing::AddRecord(h, "TVK_TW_BT"); // another net's record stays too
    CJozNetHeating2& net = HeatingNetObject();
    EXPECT_EQ(net.UpdateEntityData(h, nullptr), TRUE);
    EXPECT_EQ(record(h, "TVK_HZ_BT"), (Record{{1001, "TVK_HZ_BT"}, {1071, "4"}}));
    EXPECT_EQ(record(h, "TVK_TW_BT"), (Record{{1001, "TVK_TW_BT"}, {1071, "4"}}));

    const CString erased = TestDrawing::Line("0", {0, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(EraseObject(objIdFromHandleString(erased)));
    // In turn no handle at all, the null handle, text that is not hexadecimal, and a well-formed
    // handle that this small drawing does not hold.
    for (const char* stale : {"", "0", "XYZ", "FFFFFF"})
        EXPECT_EQ(net.UpdateEntityData(stale, nullptr), FALSE) << stale;
    EXPECT_EQ(net.UpdateEntityData(erased, nullptr), FALSE);

    // With no interface installed the update must answer FALSE. The line can still be made,
    // because the builders work on the working database directly.
    CadInterface::Set(nullptr);
    const CString other = TestDrawing::Line("0", {0, 0, 0}, {10, 0, 0});
    EXPECT_EQ(net.UpdateEntityData(other, nullptr), FALSE);
    CadInterface::Set(&cad);
    // The refused call must not have left a record behind either.
    EXPECT_TRUE(record(other, "TVK_HZ_BT").empty());
}

TEST_F(UpdateEntityData, TheRecordSurvivesTheDrawingFile)
{
    const CString h = TestDrawing::Line("H_ROHRE_VL", {0, 0, 0}, {10, 0, 0});
    ASSERT_EQ(GasNetObject().UpdateEntityData(h, nullptr), TRUE);
    const CString file = path("net.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk) << db->lastDxfError();
    // A reader independent of our own code must find no errors and the same values. Its list has
    // no 1001 item, whereas record() returns the application name first.
    EXPECT_EQ(ezdxf(file, R"(
doc = ezdxf.readfile(path)
auditor = doc.audit()
line = doc.modelspace().query('LINE')[0]
print(len(auditor.errors), [(t.code, t.value) for t in line.get_xdata('TVK_GAS_BT')])
)"),
              QStringLiteral("0 [(1071, 1), (1071, 0), (1071, -1), (1005, '0')]"));
    // The entity is looked up by its old handle afterwards, so the handle has to survive the round
    // trip too.
    saveAndReload();
    EXPECT_EQ(record(h, "TVK_GAS_BT"), (Record{{1001, "TVK_GAS_BT"}, {1071, "1"}, {1071, "0"}, {1071, "-1"}, {1005, "0"}}));
}
