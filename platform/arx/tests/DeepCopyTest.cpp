// Between databases: a block written out as a drawing of its own (wblock)
// and a drawing brought in as a block (insert), with what they use.
#include "ArxDxfSupport.h"
#include "ArxTestSupport.h"

#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/ArxRecords.h"
#include "platform/arx/ArxText.h"

#include <memory>

namespace {

// Builds a symbol block whose line, attribute definition and nested reference depend on a layer,
// an application and a second block, then sends it through wblock into a new drawing and from
// there through insert into a third. After each step the copy is checked for its three entities
// and for the layer the line uses. openAll hands out entities still open for read, in the
// iterator's order, and closeAll has to follow before the open-object counts are compared with
// zero.
std::vector<AcDbEntity*> openAll(AcDbObjectId block)
{
    std::vector<AcDbEntity*> out;
    AcDbBlockTableRecord* btr = nullptr;
    EXPECT_EQ(acdbOpenObject(btr, block, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    btr->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        it->getEntity(e);
        out.push_back(e);
    }
    delete it;
    btr->close();
    return out;
}

void closeAll(std::vector<AcDbEntity*>& ents)
{
    for (AcDbEntity* e : ents) e->close();
    ents.clear();
}

} // namespace

TEST_F(ArxDbTest, WblockAndInsertCarryBlocksBetweenDrawings)
{
    // Extended data has to name a registered application, so this comes before the line receives
    // its TORVEK data.
    registerApp(u"TORVEK");
    AcDbLayerTable* lt = nullptr;
    ASSERT_EQ(db->getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(u"HZ_VL");
    AcCmColor red;
    red.setColorIndex(1);
    layer->setColor(red);
    lt->add(layer);
    layer->close();
    lt->close();

    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* inner = new AcDbBlockTableRecord;
    inner->setName(u"INNER");
    AcDbObjectId innerId;
    // Adding the record yields innerId, which the nested reference in SYM needs further down.
    bt->add(innerId, inner);
    auto* c = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1);
    inner->appendAcDbEntity(c);
    c->close();
    inner->close();
    auto* sym = new AcDbBlockTableRecord;
    sym->setName(u"SYM");
    // A base point away from zero makes the shift visible: the line starts at x = 10, so in the
    // written drawing it must start at 10 - 10 = 0.
    sym->setOrigin(AcGePoint3d(10, 0, 0));
    AcDbObjectId symId;
    bt->add(symId, sym);
    bt->close();
    auto* line = new AcDbLine(AcGePoint3d(10, 0, 0), AcGePoint3d(12, 0, 0));
    line->setLayer(u"HZ_VL");
    sym->appendAcDbEntity(line);
    resbuf* xd = acutBuildList(1001, u"TORVEK", 1000, u"Rohr", 0);
    line->setXData(xd);
    acutRelRb(xd);
    line->close();
    auto* def = new AcDbAttributeDefinition(AcGePoint3d(10, 1, 0), u"", u"P1", u"?");
    sym->appendAcDbEntity(def);
    def->close();
    auto* nested = new AcDbBlockReference(AcGePoint3d(11, 0, 0), innerId);
    sym->appendAcDbEntity(nested);
    nested->close();
    sym->close();

    AcDbDatabase* out = nullptr;
    ASSERT_EQ(db->wblock(out, symId), Acad::eOk);
    std::unique_ptr<AcDbDatabase> written(out);
    // written already owns the first drawing, so out can be passed again here without losing it.
    EXPECT_EQ(db->wblock(out, AcDbObjectId::kNull), Acad::eInvalidInput);
    EXPECT_FALSE(arxFindRecord(written.get(), AcDbRecordKind::kLayer, u"HZ_VL").isNull());
    EXPECT_FALSE(arxFindRecord(written.get(), AcDbRecordKind::kBlock, u"INNER").isNull());
    std::vector<AcDbEntity*> ents = openAll(written->modelSpaceId());
    ASSERT_EQ(ents.size(), 3u);
    // The line was appended to SYM first, so it is expected at index 0, ahead of the attribute
    // definition and the nested reference.
    auto* copiedLine = AcDbLine::cast(ents[0]);
    ASSERT_NE(copiedLine, nullptr);
    EXPECT_EQ(copiedLine->startPoint(), AcGePoint3d(0, 0, 0)) << "the base point moved to the origin";
    ACHAR* layerName = copiedLine->layer();
    EXPECT_EQ(std::u16string(layerName), u"HZ_VL");
    acutDelString(layerName);
    resbuf* copiedXd = copiedLine->xData(u"TORVEK");
    ASSERT_NE(copiedXd, nullptr);
    // The list opens with the 1001 group that names the application; the text is in the node after
    // it.
    EXPECT_EQ(std::u16string(copiedXd->rbnext->resval.rstring), u"Rohr");
    acutRelRb(copiedXd);
    closeAll(ents);
    EXPECT_EQ(written->openObjectCount(), 0);
    ASSERT_EQ(written->saveAs(arxTestDxfPathU("wblock_symbol").c_str()), Acad::eOk);

    // And back into a third drawing as a block.
    AcDbDatabase target;
    AcDbObjectId inserted;
    ASSERT_EQ(target.insert(inserted, u"H_701", written.get()), Acad::eOk);
    // The name was taken by the insert just before, so this one must fail, and the count below
    // shows that H_701 still holds three entities and not six.
    EXPECT_EQ(target.insert(inserted, u"H_701", written.get()), Acad::eDuplicateRecordName);
    ents = openAll(arxFindRecord(&target, AcDbRecordKind::kBlock, u"H_701"));
    EXPECT_EQ(ents.size(), 3u);
    closeAll(ents);
    EXPECT_FALSE(arxFindRecord(&target, AcDbRecordKind::kLayer, u"HZ_VL").isNull());
    ASSERT_EQ(target.dxfOut(arxTestDxfPathU("insert_symbol").c_str()), Acad::eOk);
    EXPECT_EQ(target.openObjectCount(), 0);
}
