// Riser labels above the scheme and the transition blocks between pipe
// sections of different material or dimension.
#include "scheme/drawing/tests/TestDrawing.h"

#include "scheme/cadtools/EntityFunctions.h"
#include "scheme/model/SgModelServices.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbText.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <QDir>

#include <vector>

namespace {

// Runs the label and transition steps of a drawing over an in-memory document with two risers and
// checks what they leave in model space. The fixture sets by hand the state those steps read:
// riser names and temperatures, folders, used risers, scheme extents and riser lines. A test
// writes the small block drawings it needs into the test folder, calls the drawing, then reads the
// entities back by type and by attribute tag. Model space is not emptied between two calls in one
// test, so later labels are found by their index behind the earlier ones.
class RiserLabels : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        doc.filer.New(1);
        doc.filer.InitStorey(0);
        doc.filer.AddStrang(0);
        doc.filer.AddStrang(1);
        doc.filer.GetStrangData(0).Name = u"Strang A";
        doc.filer.GetStrangData(1).Name = u"Strang B";
        doc.filer.GetStrangData(0).HZ.VLTemp = 70.0;
        // The fraction matters: the label is expected to show whole degrees, 55 for 55.4.
        doc.filer.GetStrangData(0).HZ.RLTemp = 55.4;
        drawing = std::make_unique<TestDrawing>(&doc.filer);
        // The label drawings lie in "Labels" below the user data folder.
        SgModelServices().UserDataFolder = [this] { return path("") + u"/"; };
        ASSERT_TRUE(QDir().mkpath(path("Labels").ToQString()));
        CSgDrawing::tState& st = drawing->State();
        st.LabelFolder = path("") + u"/";
        st.SymbolFolder = path("") + u"/";
        // No test here lays out the scheme, so the used risers, the extents and the riser lines
        // below have to be given before a label can be placed.
        st.UsedStrangs.Add(0);
        st.UsedStrangs.Add(1);
        st.SchemeExtents.Extents.Min = {0, 0, 0};
        // The upper edge carries the label height: the tests expect the labels at 6900, which is
        // 100 above this 6800.
        st.SchemeExtents.Extents.Max = {5000, 6800, 0};
        for (int r = 0; r < 2; ++r) {
            drawing->GetStrangGeometry(r).X = 2000.0 + 1000.0 * r;
            // The two lines of a riser lie 100 apart and the label is centred between them: riser
            // 0 has 2000 and 2100, so its middle is 2050.
            drawing->GetStrangGeometry(r).SecondX = 2100.0 + 1000.0 * r;
        }
    }

    void TearDown() override
    {
        // The callback captures this fixture but is held by the shared model services, so it has
        // to go before the fixture does; otherwise a later caller would reach a destroyed object.
        SgModelServices().UserDataFolder = nullptr;
        DrawingTest::TearDown();
    }
    static bool writeLabel(const CString& file)
    {
        // The line gives the block its width of 20 units, from which the centring is worked out.
        // Each attribute has the default text "-", so a test can tell a value that was filled in
        // from one left alone.
        return WriteDrawingFile(file, [] {
            appendAcDbEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 8, 0)), CString());
            for (const char16_t* tag : {u"NR", u"NAME", u"VLT", u"RLT"})
                appendAcDbEntity(new AcDbAttributeDefinition(AcGePoint3d(1, 1, 0), u"-", tag, tag), CString());
        });
    }

    template <typename T>
    std::vector<AcDbObjectId> drawnOf()
    {
        // The ids keep the order of model space, which the tests rely on when they take the first
        // or third entry. Entities that cannot be opened are passed over, and each opened one is
        // closed again so that a test can open it itself.
        std::vector<AcDbObjectId> out;
        for (const AcDbObjectId& id : ModelSpaceIds()) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            if (T::cast(e)) out.push_back(id);
            e->close();
        }
        return out;
    }

    static CString attribute(const AcDbObjectId& ref, const char16_t* tag)
    {
        AcDbObjectId id;
        // A missing attribute or one that cannot be opened comes back as a marker text, so the
        // comparison in the test fails with a readable value.
        if (!FindAttributeOfBlockRef(id, ref, tag)) return u"<none>";
        AcDbAttribute* a = nullptr;
        if (acdbOpenObject(a, id, AcDb::kForRead) != Acad::eOk) return u"<closed>";
        // The text is copied before the close, because the pointer belongs to the open attribute.
        const CString text(a->textStringConst());
        a->close();
        return text;
    }

    // Declared before the drawing, which is built on a pointer into it: members are destroyed in
    // reverse order, so the document outlives the drawing.
    MemoryDocument doc;
    std::unique_ptr<TestDrawing> drawing;
};

TEST_F(RiserLabels, WithoutLabelDrawingTheNamesAreCentredTexts)
{
    // This test writes no file into the Labels folder, so with an empty name there is no label
    // drawing to load and plain texts are drawn.
    doc.filer.Settings.StrangLabel.Empty();
    drawing->DrawRiserLabels();
    const std::vector<AcDbObjectId> texts = drawnOf<AcDbText>();
    ASSERT_EQ(texts.size(), 2u);
    AcDbText* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, texts[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(CString(t->textStringConst()), CString(u"Strang A"));
    EXPECT_DOUBLE_EQ(t->alignmentPoint().x, 2050.0);
    EXPECT_DOUBLE_EQ(t->alignmentPoint().y, 6900.0);
    EXPECT_DOUBLE_EQ(t->height(), 125.0);
    EXPECT_EQ(t->horizontalMode(), AcDb::kTextCenter);
    t->close();
    EXPECT_GT(drawing->State().SchemeExtents.Extents.Max.Y, 6900.0) << "the labels widen the extents";

    // A label name with a path never reaches the file system.
    doc.filer.Settings.StrangLabel = u"../Strangbeschriftung";
    EXPECT_TRUE(drawing->LoadStrangLabelBlock().isNull());
}

TEST_F(RiserLabels, TheLabelBlockGetsNumberNameAndHeatingTemperatures)
{
    ASSERT_TRUE(writeLabel(path("Labels/Strangbeschriftung.dxf")));
    doc.filer.Settings.StrangLabel = u"Strangbeschriftung";
    drawing->DrawRiserLabels();
    const std::vector<AcDbObjectId> refs = drawnOf<AcDbBlockReference>();
    ASSERT_EQ(refs.size(), 2u);
    AcGePoint3d at;
    ASSERT_TRUE(GetBlockRefPos(refs[0], at));
    // Centred: 20 block units at the sheet scale 50, half of it to the left.
    EXPECT_DOUBLE_EQ(at.x, 2050.0 - 500.0);
    EXPECT_DOUBLE_EQ(at.y, 6900.0);
    // The number shown counts from 1, while the riser index counts from 0.
    EXPECT_EQ(attribute(refs[0], u"NR"), CString(u"1"));
    EXPECT_EQ(attribute(refs[1], u"NR"), CString(u"2"));
    EXPECT_EQ(attribute(refs[0], u"NAME"), CString(u"Strang A"));
    EXPECT_EQ(attribute(refs[0], u"VLT"), CString(u"70"));
    EXPECT_EQ(attribute(refs[0], u"RLT"), CString(u"55"));

    // In another net the temperatures stay as the drawing has them.
    doc.filer.NetType = SG::eNetGas;
    // The second call adds two labels behind the first two, so index 2 is riser 0 as drawn for the
    // gas net.
    drawing->DrawRiserLabels();
    const std::vector<AcDbObjectId> again = drawnOf<AcDbBlockReference>();
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(attribute(again[2], u"VLT"), CString(u"-"));
}

// Without a name of its own a scheme takes its net's label drawing: the
// heating one in heating, the plain one in every other net.
TEST_F(RiserLabels, WithoutANameTheNetsLabelDrawingIsTaken)
{
    // Both drawings exist in both passes, so a wrong choice shows up as the wrong block name and
    // not merely as a block that is missing.
    ASSERT_TRUE(writeLabel(path("Labels/Heizung_Strang.dxf")));
    ASSERT_TRUE(writeLabel(path("Labels/Strang.dxf")));
    for (const SG::ENetType net : {SG::eNetHeating, SG::eNetGas}) {
        SCOPED_TRACE(static_cast<int>(net));
        doc.filer.NetType = net;
        doc.filer.Settings.StrangLabel.Empty();
        const AcDbObjectId block = drawing->LoadStrangLabelBlock();
        ASSERT_FALSE(block.isNull());
        AcDbBlockTableRecord* record = nullptr;
        ASSERT_EQ(acdbOpenObject(record, block, AcDb::kForRead), Acad::eOk);
        const ACHAR* name = nullptr;
        record->getName(name);
        // The name is compared while the record is still open, since getName hands out a pointer
        // to the record's own string.
        EXPECT_EQ(CString(name), CString(net == SG::eNetHeating ? u"Heizung_Strang" : u"Strang"));
        record->close();
    }
}

TEST_F(RiserLabels, TransitionsOnlyWhereMaterialOrDimensionChange)
{
    ASSERT_TRUE(WriteDrawingFile(path("H_426.dxf"), [] {
        appendAcDbEntity(new AcDbLine(AcGePoint3d(-2, 0, 0), AcGePoint3d(2, 0, 0)), CString());
    }));
    doc.filer.NetType = SG::eNetDrinkingWater;
    // Three lines end to end along y = 0. Lines a and c get the same section and b gets none,
    // which gives one pair that matches and one that differs.
    const AcDbObjectId a = InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
    const AcDbObjectId b = InsertEntity(new AcDbLine(AcGePoint3d(1000, 0, 0), AcGePoint3d(2000, 0, 0)));
    const AcDbObjectId c = InsertEntity(new AcDbLine(AcGePoint3d(2000, 0, 0), AcGePoint3d(3000, 0, 0)));
    SG::tSection own;
    // With the default switched off, the section counts with its own material index, so it differs
    // from a line that has no section.
    own.UseDefaultMat = 0;
    own.MatInd = 3;
    ASSERT_TRUE(drawing->AddStrangSection(8, own, a, FALSE));
    ASSERT_TRUE(drawing->AddStrangSection(8, own, c, FALSE));
    EXPECT_EQ(drawing->FindSectionOfEntity(AcDbObjectId::kNull), nullptr);
    EXPECT_EQ(drawing->FindSectionOfEntity(b), nullptr);
    ASSERT_NE(drawing->FindSectionOfEntity(a), nullptr);

    AcDbObjectId out;
    EXPECT_TRUE(drawing->InsertSectionTransition(out, a, c).isNull()) << "same material";
    ASSERT_FALSE(drawing->InsertSectionTransition(out, a, b).isNull()) << "a line without section differs";
    AcGePoint3d at;
    ASSERT_TRUE(GetBlockRefPos(out, at));
    // Line b starts at 1000, where a ends, and the block stands 50 further along b.
    EXPECT_DOUBLE_EQ(at.x, 1050.0) << "50 into the second line from its end at the first";
    EXPECT_EQ(getBlockname(out), CString(u"H_426"));

    doc.filer.NetType = SG::eNetWasteWater;
    // The same pair received a block just before, so the changed net type alone accounts for the
    // null result.
    EXPECT_TRUE(drawing->InsertSectionTransition(out, a, b).isNull()) << "waste water has no transitions";
}

} // namespace
