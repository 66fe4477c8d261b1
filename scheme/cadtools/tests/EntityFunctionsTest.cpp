// Lines, node circles, texts and block-reference look-ups, and a drawing
// of them for the independent reader.
#include "scheme/cadtools/EntityFunctions.h"
#include "scheme/cadtools/tests/CadtoolsFixture.h"

#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbText.h"
#include "platform/cadkit/tvkLayerUtil.h"

namespace {

using EntityFunctions = CadtoolsFixture;

// Degenerate input must draw nothing and return a null id; valid input is then checked in the
// database and by the independent reader.
TEST_F(EntityFunctions, LinesAndCirclesNeedLengthAndRadius)
{
    const AcDbObjectId layer = tvkLayerUtil::getLayerId("H_TWK", 3);
    const int before = entityCount(db->modelSpaceId());
    // The id starts with an arbitrary value other than null, so the check below shows that a
    // refused line resets it and does not just leave it alone.
    AcDbObjectId id(reinterpret_cast<AcDbStub*>(0x10));
    EXPECT_FALSE(InsertLine(id, AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0), &layer));
    EXPECT_TRUE(id.isNull());
    // Length is judged with a tolerance: points 1e-11 apart count as one.
    EXPECT_FALSE(InsertLine(id, AcGePoint3d(1, 1, 0), AcGePoint3d(1 + 1e-11, 1, 0), &layer));
    EXPECT_FALSE(InsertNodeCircle(id, AcGePoint3d(0, 0, 0), 0.0, &layer));
    EXPECT_FALSE(InsertNodeCircle(id, AcGePoint3d(0, 0, 0), -1.0, &layer));
    EXPECT_FALSE(InsertLineLike(id, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), nullptr));
    EXPECT_EQ(entityCount(db->modelSpaceId()), before) << "nothing degenerate is drawn";

    AcDbObjectId line;
    ASSERT_TRUE(InsertLine(line, AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), &layer));
    AcDbObjectId circle;
    ASSERT_TRUE(InsertNodeCircle(circle, AcGePoint3d(100, 0, 0), 2.5, &layer));
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, line, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(l->layerId(), layer);
    // 256 is the colour BYLAYER, so a new line takes its look from the layer until it is given its
    // own.
    EXPECT_EQ(l->colorIndex(), 256);
    l->setColorIndex(5);
    l->setLineWeight(AcDb::kLnWt050);
    AcDbObjectId copy;
    // The pattern line is passed open, and its colour and line weight were changed just before.
    // The copy must show these values, which proves that it takes the properties of the entity and
    // not those of the layer.
    EXPECT_TRUE(InsertLineLike(copy, AcGePoint3d(0, 10, 0), AcGePoint3d(100, 10, 0), l));
    l->close();
    AcDbLine* c = nullptr;
    ASSERT_EQ(acdbOpenObject(c, copy, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(c->layerId(), layer);
    EXPECT_EQ(c->colorIndex(), 5);
    EXPECT_EQ(c->lineWeight(), AcDb::kLnWt050);
    c->close();
    AcDbCircle* node = nullptr;
    ASSERT_EQ(acdbOpenObject(node, circle, AcDb::kForRead), Acad::eOk);
    EXPECT_DOUBLE_EQ(node->radius(), 2.5);
    // The circle gets a line weight of its own, 0.25 mm, which the reader below prints as 25.
    EXPECT_EQ(node->lineWeight(), AcDb::kLnWt025);
    EXPECT_EQ(node->layerId(), layer);
    node->close();

    const CString file = auditPath("cadtools_entities.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk) << db->lastDxfError();
    // Two lines are expected, the first and its copy, so none of the refused ones reached the
    // file.
    EXPECT_EQ(ezdxf(file, R"(
doc = ezdxf.readfile(path)
msp = doc.modelspace()
print(len(doc.audit().errors), len(msp.query('LINE')), msp.query('CIRCLE')[0].dxf.lineweight, msp.query('CIRCLE')[0].dxf.layer)
)"),
              "0 2 25 H_TWK");
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// The Append functions return the new entity still open, and the caller must close it. The Insert
// functions tested above give back an id instead.
TEST_F(EntityFunctions, AppendedEntitiesComeBackOpen)
{
    auto* block = new AcDbBlockTableRecord;
    block->setName(u"LEGENDE");
    const AcDbObjectId blockId = InsertBlockDef(block);
    AcDbBlockTableRecord* b = nullptr;
    ASSERT_EQ(acdbOpenObject(b, blockId, AcDb::kForWrite), Acad::eOk);
    // A line without length returns a null pointer and leaves nothing to close.
    EXPECT_EQ(AppendLine(b, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), nullptr), nullptr);
    AcDbLine* line = AppendLine(b, AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0), nullptr);
    ASSERT_NE(line, nullptr);
    line->close();
    // The umlaut checks that the text survives the conversion into the entity's own string.
    AcDbText* text = AppendText(b, CString("Vorlauf Ä"), AcGePoint3d(25, 0, 0), 3.5, 0.8, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(CString(text->textStringConst()), "Vorlauf Ä");
    EXPECT_DOUBLE_EQ(text->height(), 3.5);
    EXPECT_DOUBLE_EQ(text->widthFactor(), 0.8);
    text->close();
    EXPECT_EQ(AppendText(b, CString("x"), AcGePoint3d(), -1.0, 1.0, nullptr), nullptr) << "a refused height";
    b->close();
    // Two entities, the line and the first text: the refused line and the refused text were not
    // left in the block.
    EXPECT_EQ(entityCount(blockId), 2);
    EXPECT_EQ(AppendLine(nullptr, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), nullptr), nullptr);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// A line is put first in the id list, so the searches must step over entities that are no block
// references.
TEST_F(EntityFunctions, BlockReferencesByNameAndAttributesByTag)
{
    const AcDbObjectId valve = symbol(u"S_Valve", {{u"P1", u"", {-1, 0, 0}}, {u"Nr", u"1", {0, 2, 0}}}, {0, 0, 0});
    const AcDbObjectId outlet = symbol(u"S_461", {{u"KW", u"", {0, 0, 0}}}, {100, 0, 0});
    const AcDbObjectId line = InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    AcDbObjectIdArray ids;
    ids.append(line);
    ids.append(valve);
    ids.append(outlet);

    // The block is called S_Valve. A whole name is found in capitals only, not in the spelling of
    // the block itself, whereas a partial name matches alv inside it. S_ fits both symbols and
    // gives the first in the list, and an empty name finds nothing.
    const struct {
        const char* name;
        BOOL partial;
        AcDbObjectId expected;
    } cases[] = {
        {"S_VALVE", FALSE, valve}, {"s_valve", FALSE, AcDbObjectId::kNull}, {"S_Valve", FALSE, AcDbObjectId::kNull},
        {"alv", TRUE, valve},      {"461", TRUE, outlet},                   {"S_", TRUE, valve},
        {"", TRUE, AcDbObjectId::kNull}, {"S_46", FALSE, AcDbObjectId::kNull},
    };
    for (const auto& c : cases) {
        AcDbObjectId found;
        EXPECT_EQ(FindBlockRefByName(found, ids, CString(c.name), c.partial), c.expected.isNull() ? FALSE : TRUE)
            << c.name;
        EXPECT_EQ(found, c.expected) << c.name;
    }
    AcDbObjectId found;
    // The order of the names comes before the order of the ids: the valve stands earlier in the
    // list, but S_461 is the earlier name. Null names are skipped.
    EXPECT_TRUE(FindBlockRefByNames(found, ids, nullptr, u"S_461", u"S_VALVE"));
    EXPECT_EQ(found, outlet) << "the second name before the third";
    EXPECT_FALSE(FindBlockRefByNames(found, ids, u"X", nullptr, u"s_461"));
    EXPECT_FALSE(FindBlockRefByName(found, AcDbObjectIdArray(), CString("S_461"), TRUE));

    AcDbObjectId attribute;
    // Tags are compared without regard to case, unlike block names: NR finds the attribute Nr.
    ASSERT_TRUE(FindAttributeOfBlockRef(attribute, valve, u"NR"));
    EXPECT_FALSE(FindAttributeOfBlockRef(attribute, valve, u"TYP"));
    // A failed search also clears the id found by the call before, so an old result cannot be
    // taken for a new one.
    EXPECT_TRUE(attribute.isNull());
    EXPECT_FALSE(FindAttributeOfBlockRef(attribute, line, u"NR"));

    EXPECT_TRUE(SetAttributeText(valve, u"nr", u"42"));
    EXPECT_FALSE(SetAttributeText(valve, u"TYP", u"x"));
    EXPECT_FALSE(SetAttributeText(line, u"NR", u"x"));
    // The attribute keeps its own spelling Nr although it was addressed as nr, and the refused
    // calls changed nothing.
    EXPECT_EQ(attributes(valve), (std::map<CString, CString>{{"P1", ""}, {"Nr", "42"}}));
    ASSERT_TRUE(FindAttributeOfBlockRef(attribute, valve, u"P1"));
    EXPECT_TRUE(SetAttributeText(attribute, u"VL"));
    // The form without a tag expects the attribute's own id; it does not choose an attribute of a
    // block reference.
    EXPECT_FALSE(SetAttributeText(valve, u"VL")) << "a block reference is no attribute";
    EXPECT_EQ(attributes(valve), (std::map<CString, CString>{{"P1", "VL"}, {"Nr", "42"}}));
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

} // namespace
