#include "platform/cadkit/BlockInsert.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/basekit/Node.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/XData.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"
#include "platform/cadkit/tvkLayerUtil.h"

#include <cmath>
#include <map>
#include <memory>

namespace {

// A symbol block made in code: a line, the attribute "NR" (default "1")
// and a constant attribute "TYP".
class TorvekInsertTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        auto* block = new AcDbBlockTableRecord;
        block->setName(u"H_701");
        symbol = InsertBlockDef(block);
        ASSERT_FALSE(symbol.isNull());
        appendAcDbEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), symbol);
        appendAcDbEntity(new AcDbAttributeDefinition(AcGePoint3d(0, -5, 0), u"1", u"NR", u"Nummer"), symbol);
        auto* constant = new AcDbAttributeDefinition(AcGePoint3d(0, -8, 0), u"Heizkörper", u"TYP", u"Typ");
        constant->setConstant(true);
        appendAcDbEntity(constant, symbol);
    }

    AcDbObjectId symbol;
};

// Each insert reads the block's definitions as they are then: one added
// after the first insert, and one erased, show in the next reference.
TEST_F(TorvekInsertTest, AReferenceGetsTheAttributesTheBlockDefinesWhenItIsInserted)
{
    const AcDbObjectId first = TorvekInsert(symbol, AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0));
    EXPECT_EQ(attributes(first), (std::map<CString, CString>{{"NR", "1"}}));
    const AcDbObjectId added =
        appendAcDbEntity(new AcDbAttributeDefinition(AcGePoint3d(0, -12, 0), u"DN15", u"DN", u"Nennweite"), symbol);
    ASSERT_FALSE(added.isNull());
    const AcDbObjectId second = TorvekInsert(symbol, AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0));
    EXPECT_EQ(attributes(second), (std::map<CString, CString>{{"NR", "1"}, {"DN", "DN15"}}));
    AcDbEntity* definition = nullptr;
    ASSERT_EQ(acdbOpenObject(definition, added, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(definition->erase(), Acad::eOk);
    definition->close();
    const AcDbObjectId third = TorvekInsert(symbol, AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0));
    EXPECT_EQ(attributes(third), (std::map<CString, CString>{{"NR", "1"}}));
    EXPECT_EQ(attributes(first), (std::map<CString, CString>{{"NR", "1"}})) << "references made before stay";
}

TEST_F(TorvekInsertTest, AttributesComeFromTheDefinitionsAndTheChain)
{
    const AcDbObjectId layer = tvkLayerUtil::getLayerId("H_SYMBOLE", 7);
    RESBUFCLASS chain;
    chain.Add(2, "nr");
    chain.Add(1, "42");
    chain.Add(2, "TYP"); // constant: no attribute to set
    chain.Add(1, "anders");
    chain.Add(1001, "TORVEK");
    chain.Add(1000, "Symbol");
    const AcDbObjectId ref = TorvekInsert(symbol, layer, AcGePoint3d(100, 50, 0), M_PI / 2, AcGeScale3d(2.0),
                                          AcGeVector3d::kZAxis, "*Model_Space", chain);
    ASSERT_FALSE(ref.isNull());
    EXPECT_EQ(getBlockname(ref), CString("H_701"));
    EXPECT_EQ(attributes(ref), (std::map<CString, CString>{{"NR", "42"}}));
    std::unique_ptr<CNode> xdata(XData::SaveToNode(ref));
    ASSERT_NE(xdata, nullptr);
    EXPECT_EQ(xdata->FindChild("TORVEK")->GetStrValue("1000"), CString("Symbol"));

    AcDbBlockReference* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, ref, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(open->layerId(), layer);
    EXPECT_NEAR(open->rotation(), M_PI / 2, 1e-12);
    EXPECT_EQ(open->ownerId(), db->modelSpaceId());
    std::unique_ptr<AcDbObjectIterator> it(open->attributeIterator());
    AcDbAttribute* att = nullptr;
    ASSERT_EQ(acdbOpenObject(att, it->objectId(), AcDb::kForRead), Acad::eOk);
    // The attribute sits where the reference places its definition.
    EXPECT_TRUE(att->position().isEqualTo(AcGePoint3d(110, 50, 0), AcGeTol(1e-9, 1e-9)));
    att->close();
    open->close();

    // Without texts the default stays.
    const AcDbObjectId plain = TorvekInsert(symbol, AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0));
    EXPECT_EQ(attributes(plain), (std::map<CString, CString>{{"NR", "1"}}));
}

TEST_F(TorvekInsertTest, RefusedInsertionsLeaveNothingBehind)
{
    const int before = db->numberOfObjects();
    EXPECT_TRUE(TorvekInsert(symbol, AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(0.0, 1.0, 1.0)).isNull());
    EXPECT_TRUE(TorvekInsert(symbol, AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0), AcGeVector3d::kZAxis,
                             "Fehlt")
                    .isNull());
    EXPECT_TRUE(TorvekInsert(symbol, AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0), AcGeVector3d::kZAxis,
                             "H_701")
                    .isNull()); // not into itself
    EXPECT_TRUE(TorvekInsert(db->layerZero(), AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0)).isNull());
    EXPECT_TRUE(TorvekInsert(AcDbObjectId::kNull, AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0)).isNull());
    EXPECT_EQ(db->numberOfObjects(), before);
    EXPECT_EQ(db->openObjectCount(), 0);
}

TEST_F(TorvekInsertTest, InsertedSymbolsAreHonestDxf)
{
    RESBUFCLASS chain;
    chain.Add(2, "NR");
    chain.Add(1, "7");
    const AcDbObjectId ref = TorvekInsert(symbol, AcDbObjectId::kNull, AcGePoint3d(1, 2, 0), 0.0, AcGeScale3d(1.0),
                                          AcGeVector3d::kZAxis, "*Model_Space", chain);
    expectReferenceSurvivesTheFile(ref, QStringLiteral("0 H_701 [('NR', '7')]"), {{"NR", "7"}});
}

} // namespace
