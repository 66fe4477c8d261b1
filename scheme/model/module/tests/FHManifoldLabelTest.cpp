// Drawn floor-heating manifolds: the manifold block test, the record from
// the heating net object, and the label texts it gives.
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqRnModuleExports.h"
#include "scheme/model/module/FHManifoldLabel.h"
#include "scheme/model/module/ObjectHandles.h"
#include "platform/cadkit/tests/DrawingFixture.h"
#include "scheme/model/module/tests/TestNetObjects.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbObjectIterator.h"

#include <cstring>
#include <map>

namespace {

// Values chosen so that the texts show how each number is cut: a pressure loss of 3599.9 gives
// "3599" and "35" mbar, where rounding would give 3600 and 36. The circuit and connection counts
// differ, so a mix-up of the two would show.
SG::tFHManifoldData StationRecord()
{
    SG::tFHManifoldData d{};
    d.Valid = 1;
    d.HeatOutput = 4200.0;
    d.MassFlow = 120.54;
    d.PressureLoss = 3599.9;
    d.CircuitCount = 6;
    d.ConnectionCount = 12;
    d.WaterContent = 12.3;
    std::strcpy(d.Number, "3");
    SG::SetManifoldDataName(d, CString("Verteiler Süd"));
    return d;
}

// Builds a drawing with a manifold, another block and a label, and registers a recording net
// object for heating that answers with the record above.
class ManifoldLabel : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        manifold = append(new AcDbBlockReference(AcGePoint3d(0, 0, 0), block(u"Verteiler_fbhv_6")));
        other = append(new AcDbBlockReference(AcGePoint3d(0, 0, 0), block(u"Radiator_1")));
        label = append(new AcDbBlockReference(AcGePoint3d(0, 0, 0), block(u"VE_Label")));
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, label, AcDb::kForWrite), Acad::eOk);
        // Every attribute starts as "-", so an untouched one can be recognised. "X" is a tag for
        // which no text exists and must keep its "-".
        for (const char16_t* tag : {u"VE_NR", u"VE_NAME", u"QNORM+", u"MS", u"DP_MBAR", u"DP", u"N", u"WI+", u"X"}) {
            auto* attribute = new AcDbAttribute(AcGePoint3d(0, 0, 0), u"-", tag);
            ASSERT_EQ(ref->appendAttribute(attribute), Acad::eOk);
            attribute->close();
        }
        ref->close();
        CJozUiModule::GetImplPtr()->SetZeqModule(&exports, SG::eNetHeating);
        net.manifold = StationRecord;
    }
    void TearDown() override
    {
        // Withdrawn before the fixture goes, since the module would otherwise keep a pointer to
        // the member `exports`.
        CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, SG::eNetHeating);
        DrawingFixture::TearDown();
    }
    AcDbObjectId block(const char16_t* name)
    {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbBlockTableRecord;
        record->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, record), Acad::eOk);
        record->close();
        table->close();
        return id;
    }
    std::map<CString, CString> labelTexts() const
    {
        std::map<CString, CString> texts;
        AcDbBlockReference* ref = nullptr;
        EXPECT_EQ(acdbOpenObject(ref, label, AcDb::kForRead), Acad::eOk);
        AcDbObjectIterator* it = ref->attributeIterator();
        for (it->start(); !it->done(); it->step()) {
            AcDbAttribute* a = nullptr;
            if (acdbOpenObject(a, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
            texts[CString(a->tagConst())] = CString(a->textStringConst());
            a->close();
        }
        // The iterator belongs to the caller, unlike the attributes, which stay with the reference
        // and are only closed.
        delete it;
        ref->close();
        return texts;
    }

    // Declared before `exports`, which takes its address.
    RecordingHeatingNet net;
    TestNetExports exports{&net};
    AcDbObjectId manifold, other, label;
};

TEST_F(ManifoldLabel, TagsTheLabelHasGetTheirTexts)
{
    EXPECT_TRUE(IsFHManifoldBlock(manifold));
    EXPECT_FALSE(IsFHManifoldBlock(other));
    ASSERT_EQ(FillFHManifoldLabel(manifold, label), 1);
    EXPECT_EQ(net.activations, std::vector<int>{1});
    // The manifold is asked for by its handle, and only once for the whole label.
    EXPECT_EQ(net.asked, std::vector<CString>{ToHandle(manifold)});
    const std::map<CString, CString> expected = {
        {CString("VE_NR"), CString("3")},          {CString("VE_NAME"), CString("Verteiler Süd")},
        {CString("QNORM+"), CString("4200.0 W")},  {CString("MS"), CString("120.5")},
        {CString("DP_MBAR"), CString("35")},       {CString("DP"), CString("3599")},
        {CString("N"), CString("12")},             {CString("WI+"), CString("12.3 l")},
        {CString("X"), CString("-")}};
    // The whole map is compared, so a wrong text in an untouched tag would fail as well. "N" shows
    // the 12 connections, not the 6 circuits.
    EXPECT_EQ(labelTexts(), expected);
    // Filling the label must close each object it opened; one left open could not be opened for
    // writing later.
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// Goes through the reasons for having no data one after another, each answering 0, and checks at
// the end that no attribute was touched.
TEST_F(ManifoldLabel, NoDataLeavesTheLabel)
{
    EXPECT_EQ(FillFHManifoldLabel(other, label), 0) << "not a manifold block";
    // The block test comes before the question, so the net object never hears of the other block.
    EXPECT_TRUE(net.asked.empty());
    net.manifold = nullptr;
    EXPECT_EQ(FillFHManifoldLabel(manifold, label), 0) << "the net object has no record of the manifold";
    // This time the net object was asked and had no record, so the list holds this one handle.
    EXPECT_EQ(net.asked, std::vector<CString>{ToHandle(manifold)});
    // Only the heating net object keeps manifold records.
    CJozNetDrinkwater water;
    TestNetExports waterExports(&water);
    CJozUiModule::GetImplPtr()->SetZeqModule(&waterExports, SG::eNetHeating);
    EXPECT_EQ(FillFHManifoldLabel(manifold, label), 0) << "not the heating net object";
    // Also takes the local `waterExports` out of the module before it goes out of scope.
    CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, SG::eNetHeating);
    EXPECT_EQ(FillFHManifoldLabel(manifold, label), 0) << "no heating net object";
    for (const auto& [tag, text] : labelTexts()) EXPECT_EQ(text, "-") << tag;
}

TEST(ManifoldLabelTexts, AllTagsAndUnreadableNumbers)
{
    SG::tFHManifoldData d = StationRecord();
    const auto texts = ManifoldLabelTexts(d);
    ASSERT_EQ(texts.size(), 14u);
    // The last entry carries the circuit count 6, which the label above has no tag for.
    EXPECT_EQ(texts.back(), std::make_pair(CString("TVK_KIV_MANIFOLD_CIRCUITS"), CString("6")));
    EXPECT_EQ(texts[7], std::make_pair(CString("DP_MBAR+"), CString("35 mbar")));
    EXPECT_EQ(texts[9], std::make_pair(CString("DP+"), CString("3599 Pa")));

    // A record of another module may hold anything; no conversion fails.
    d.PressureLoss = std::nan("");
    // Fills the field to its last byte and leaves no terminating zero, so a reader that looks for
    // one would run on into the next member.
    std::memset(d.Number, 'x', sizeof d.Number);
    const auto odd = ManifoldLabelTexts(d);
    // Entry 8 is "DP", between "DP_MBAR+" at 7 and "DP+" at 9; a pressure loss that is not a
    // number is written as 0.
    EXPECT_EQ(odd[8].second, "0");
    EXPECT_EQ(odd[0].second, CString(u'x', 20)) << "read within its field";
}

} // namespace
