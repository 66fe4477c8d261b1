// The partner edition's legend: per group of lines and pipe run the media
// and the materials the net object names for them.
#include "scheme/drawing/tests/TestDrawing.h"

#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/tests/TestNetObjects.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbText.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <map>

namespace {

// How often each text occurs in the block.
std::map<CString, int> TextsOf(const AcDbObjectId& block)
{
    std::map<CString, int> out;
    AcDbBlockTableRecord* record = nullptr;
    // A block that cannot be opened gives an empty map, so checks that expect a text fail without
    // a crash.
    if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) return out;
    AcDbBlockTableRecordIterator* it = nullptr;
    record->newIterator(it);
    for (it->start(); !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e) != Acad::eOk) continue;
        // Other entities are not counted but still have to be closed, so the close stands outside
        // the condition.
        if (auto* text = AcDbText::cast(e)) ++out[CString(text->textStringConst())];
        e->close();
    }
    // The iterator belongs to the caller and is deleted before its record is closed.
    delete it;
    record->close();
    return out;
}

// Builds the legend block for one riser on one storey, with a test net object that supplies the
// material names, and counts the texts in it. The net object reaches the drawing through the
// module, so SetUp registers it there and TearDown takes it away.
class Legend : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        doc.filer.New(0);
        doc.filer.InitStorey(0);
        doc.filer.AddStrang(0);
        // Pipe types go up to 16, so the riser has media 8 and 16 but not 32. That is why a
        // material is expected twice in the tests.
        doc.filer.GetStrangData(0).TW.MaxPipeType = 16;
        doc.filer.Settings.MatIndStarr = 0;
        doc.filer.Settings.MatIndFlex = 1;
        // Entries are separated by a bar, the name is the fourth field. Index 0, the rigid
        // material, is thus Kupfer and index 1, the flexible one, Verbundrohr.
        net.SetMaterialLists(u"a#b#c#Kupfer|a#b#c#Verbundrohr", CString());
        CJozUiModule::GetImplPtr()->SetZeqModule(&exports, 0);
        drawing = std::make_unique<TestDrawing>(&doc.filer);
        drawing->State().UsedStrangs.Add(0);
    }
    void TearDown() override
    {
        // The module outlives the test and would otherwise keep a pointer to the exports destroyed
        // with the fixture.
        CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, 0);
        DrawingTest::TearDown();
    }

    // Stands before the exports, which are built with its address.
    CJozNetDrinkwater net;
    TestNetExports exports{&net};
    MemoryDocument doc;
    std::unique_ptr<TestDrawing> drawing;
};

TEST_F(Legend, TheRunsOfTheRisersWithTheirRigidMaterial)
{
    const std::map<CString, int> texts = TextsOf(drawing->BuildLegendBlock(db.get()));
    EXPECT_EQ(texts.count(u"Legende"), 1u);
    EXPECT_EQ(texts.count(u"Verteilleitungen"), 1u);
    EXPECT_EQ(texts.count(u"Stockwerkverteilleitungen"), 0u) << "no connection types or storey manifolds";
    // Cold and hot water, not circulation: each once with the rigid material.
    ASSERT_EQ(texts.count(u"Kupfer"), 1u);
    EXPECT_EQ(texts.at(u"Kupfer"), 2);
    EXPECT_EQ(texts.count(u"Verbundrohr"), 0u);
}

TEST_F(Legend, ConnectionTypesAddTheFlexibleMaterialForStoreyLines)
{
    SG::tSymbol connectionType;
    connectionType.SetBlockName(u"ConnType_1");
    // One connection type on one side of the storey is enough to bring in the group of storey
    // lines.
    doc.filer.GetStrang(0, 0).Sides[1].AddSymbol(connectionType);
    const std::map<CString, int> texts = TextsOf(drawing->BuildLegendBlock(db.get()));
    EXPECT_EQ(texts.count(u"Stockwerkverteilleitungen"), 1u);
    ASSERT_EQ(texts.count(u"Verbundrohr"), 1u);
    // Once each for cold and hot water, as with the rigid material.
    EXPECT_EQ(texts.at(u"Verbundrohr"), 2);
}

TEST_F(Legend, WithoutNetObjectOnlyTheTitles)
{
    CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, 0);
    const std::map<CString, int> texts = TextsOf(drawing->BuildLegendBlock(db.get()));
    // The map holds different texts, not occurrences: two titles and no material name.
    EXPECT_EQ(texts.size(), 2u);
}

} // namespace
