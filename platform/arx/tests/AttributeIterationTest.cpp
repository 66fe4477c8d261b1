// A block reference's attributes: walking them with the attribute iterator
// and passing the reference's properties on to them.
#include "ArxTestSupport.h"

#include "platform/arx/AcDb2dPolyline.h"
#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbObjectIterator.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds block references holding a chosen number of attributes, some of them erased, then checks
// which ones the iterator returns and which ones the property setters reach. The referenceWith
// helper closes everything it creates and hands back the attribute ids in append order, so a test
// reopens the reference in the mode it needs and compares walks with that id list. The walk helper
// runs an iterator from either end and collects the ids. The tests look at attributes straight
// through the id's stub, without opening them, and close the references they open because the
// fixture's TearDown expects an open count of zero.
class AttributeTest : public ArxDbTest {
protected:
    // A reference in model space with count attributes tagged "A0", "A1", ...;
    // the ones erase picks are erased. Returns the reference's id.
    AcDbObjectId referenceWith(int count, const std::vector<int>& erase, std::vector<AcDbObjectId>& attributes)
    {
        // Model space serves as the referenced block too: the tests look only at the reference's
        // attributes, so no block definition of their own is needed.
        const AcDbObjectId refId = append(new AcDbBlockReference(AcGePoint3d(0, 0, 0), db->modelSpaceId()));
        AcDbBlockReference* ref = nullptr;
        EXPECT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
        for (int i = 0; i < count; ++i) {
            // One digit only, so tags repeat from the eleventh attribute on: with count 12,
            // indexes 10 and 11 are tagged "A0" and "A1" again. The tests therefore tell
            // attributes apart by id.
            const std::u16string tag = u"A" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
            auto* att = new AcDbAttribute(AcGePoint3d(i, 0, 0), u"x", tag.c_str());
            AcDbObjectId id;
            EXPECT_EQ(ref->appendAttribute(id, att), Acad::eOk);
            // Erasing comes after the append, when the attribute already has its id and place in
            // the list. The id is recorded below either way, which keeps attributes[i] the
            // attribute of index i.
            if (std::find(erase.begin(), erase.end(), i) != erase.end()) {
                EXPECT_EQ(att->erase(), Acad::eOk);
            }
            att->close();
            attributes.push_back(id);
        }
        ref->close();
        return refId;
    }

    AcDbObjectId layerNamed(const char16_t* name)
    {
        AcDbLayerTable* lt = nullptr;
        EXPECT_EQ(db->getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
        auto* rec = new AcDbLayerTableRecord;
        rec->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(lt->add(id, rec), Acad::eOk);
        rec->close();
        lt->close();
        return id;
    }
};

std::vector<AcDbObjectId> walk(AcDbObjectIterator& it, bool backwards)
{
    std::vector<AcDbObjectId> seen;
    // Both calls need the same direction: a backward walk has to begin at the last entry as well
    // as step towards the first.
    for (it.start(backwards); !it.done(); it.step(backwards)) seen.push_back(it.objectId());
    return seen;
}

} // namespace

// Short lists and long ones (the iterator keeps up to six inside itself),
// erased attributes at the ends and in the middle, both ways.
TEST_F(AttributeTest, TheIteratorWalksTheLiveAttributesBothWays)
{
    struct Case {
        int count;
        std::vector<int> erased;
    };
    // The sizes lie on both sides of the six the iterator holds inside itself. {1, {0}} leaves
    // nothing to walk, {7, {6}} has seven entries but six live ones, and {12, {0, 3, 4, 11}}
    // leaves eight: 1, 2 and 5 to 10.
    const Case cases[] = {{0, {}}, {1, {}}, {1, {0}}, {3, {1}}, {6, {0, 5}}, {7, {}}, {7, {6}}, {12, {0, 3, 4, 11}}};
    for (const Case& c : cases) {
        std::vector<AcDbObjectId> ids;
        const AcDbObjectId refId = referenceWith(c.count, c.erased, ids);
        std::vector<AcDbObjectId> live;
        // The expected walk is the append order without the erased indexes: for {3, {1}} it is
        // ids[0], ids[2].
        for (int i = 0; i < c.count; ++i)
            if (std::find(c.erased.begin(), c.erased.end(), i) == c.erased.end()) live.push_back(ids[static_cast<std::size_t>(i)]);

        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForRead), Acad::eOk);
        // The caller owns the iterator. One object does both walks and the seeks, so start must
        // rewind it after a finished walk.
        std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
        EXPECT_EQ(walk(*it, false), live) << c.count;
        EXPECT_EQ(walk(*it, true), std::vector<AcDbObjectId>(live.rbegin(), live.rend())) << c.count;
        // Every attribute can be sought, an erased one too; the entity is the attribute itself.
        for (const AcDbObjectId& id : ids) {
            ASSERT_TRUE(it->seek(id)) << c.count;
            EXPECT_EQ(it->objectId(), id);
            EXPECT_EQ(it->entity(), id.stub()->object);
        }
        // The reference's id belongs to a real object, but not to one of its attributes, so seek
        // has to refuse it.
        EXPECT_FALSE(it->seek(refId));
        ref->close();
    }
}

// The iterator walks the list as it was when it was made.
TEST_F(AttributeTest, AnAttributeAppendedLaterIsNotInAnEarlierWalk)
{
    // Below, at and above the six entries kept inside the iterator; with 6, the late attribute is
    // the one that would no longer fit.
    for (const int count : {2, 6, 9}) {
        std::vector<AcDbObjectId> ids;
        const AcDbObjectId refId = referenceWith(count, {}, ids);
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
        // Must be made before the append below, as the test is about what this iterator took in at
        // that moment.
        std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
        auto* late = new AcDbAttribute(AcGePoint3d(9, 9, 0), u"y", u"LATE");
        ASSERT_EQ(ref->appendAttribute(late), Acad::eOk);
        late->close();
        EXPECT_EQ(walk(*it, false), ids) << count;
        std::unique_ptr<AcDbObjectIterator> fresh(ref->attributeIterator());
        // A second iterator finds one more, which shows that the append took effect and that the
        // first walk missed it by keeping to its own list.
        EXPECT_EQ(walk(*fresh, false).size(), ids.size() + 1) << count;
        ref->close();
    }
}

// Each setter passes its value on to every attribute when asked to, and
// to none otherwise.
TEST_F(AttributeTest, PropertiesReachTheAttributesOnlyWhenAsked)
{
    std::vector<AcDbObjectId> ids;
    // Attribute 2 is erased but its id stays in ids, so the loops below require the values to
    // reach an erased attribute as well.
    const AcDbObjectId refId = referenceWith(4, {2}, ids);
    const AcDbObjectId pipes = layerNamed(u"Rohre");
    const AcDbObjectId marks = layerNamed(u"Marken");
    const auto attributeAt = [&](std::size_t i) { return static_cast<AcDbAttribute*>(ids[i].stub()->object); };

    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
    // The call without passing on comes first, while no attribute is on this layer yet; after the
    // true call the check could no longer tell the two apart.
    ASSERT_EQ(ref->setLayer(pipes, false), Acad::eOk);
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_NE(attributeAt(i)->layerId(), pipes) << i;
    ASSERT_EQ(ref->setLayer(pipes, true), Acad::eOk);
    ASSERT_EQ(ref->setColorIndex(3, true), Acad::eOk);
    ASSERT_EQ(ref->setLinetype(db->continuousLinetype(), true), Acad::eOk);
    ASSERT_EQ(ref->setLinetypeScale(2.5, true), Acad::eOk);
    ASSERT_EQ(ref->setLineWeight(AcDb::kLnWt050, true), Acad::eOk);
    ASSERT_EQ(ref->setVisibility(AcDb::kInvisible, true), Acad::eOk);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const AcDbAttribute* att = attributeAt(i);
        EXPECT_EQ(att->layerId(), pipes) << i;
        EXPECT_EQ(att->colorIndex(), 3) << i;
        EXPECT_EQ(att->linetypeId(), db->continuousLinetype()) << i;
        EXPECT_EQ(att->linetypeScale(), 2.5) << i;
        EXPECT_EQ(att->lineWeight(), AcDb::kLnWt050) << i;
        EXPECT_EQ(att->visibility(), AcDb::kInvisible) << i;
    }

    // Only a source of properties: it is never appended to the drawing, so the test keeps
    // ownership and deletes it at the end.
    auto* model = new AcDbBlockReference(AcGePoint3d(0, 0, 0), db->modelSpaceId());
    model->setLayer(marks);
    model->setColorIndex(5);
    ASSERT_EQ(ref->setPropertiesFrom(model, true), Acad::eOk);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(attributeAt(i)->layerId(), marks) << i;
        EXPECT_EQ(attributeAt(i)->colorIndex(), 5) << i;
        // Visibility was not set on model, yet its default replaces the kInvisible passed on
        // earlier: setPropertiesFrom hands over untouched properties too.
        EXPECT_EQ(attributeAt(i)->visibility(), AcDb::kVisible) << i;
    }
    ASSERT_EQ(ref->setColorIndex(7, false), Acad::eOk);
    // Still the 5 taken from model, although the reference itself was just given 7.
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(attributeAt(i)->colorIndex(), 5) << i;
    delete model;
    ref->close();
}

// Vertices follow their polyline the same way (the list is collected).
TEST_F(AttributeTest, PropertiesReachThePolylinesVertices)
{
    AcGePoint3dArray points;
    for (int i = 0; i < 5; ++i) points.append(AcGePoint3d(i, i * i, 0));
    const AcDbObjectId id = append(new AcDb2dPolyline(AcDb::k2dSimplePoly, points));
    AcDb2dPolyline* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(pl->setColorIndex(6, true), Acad::eOk);
    // Passed on for the colour but not for the line weight, so one walk over the vertices checks
    // both outcomes.
    ASSERT_EQ(pl->setLineWeight(AcDb::kLnWt025, false), Acad::eOk);
    std::unique_ptr<AcDbObjectIterator> it(pl->vertexIterator());
    int vertices = 0;
    for (; !it->done(); it->step()) {
        ++vertices;
        EXPECT_EQ(it->entity()->colorIndex(), 6);
        EXPECT_NE(it->entity()->lineWeight(), AcDb::kLnWt025);
    }
    // Without this count an iterator that returned nothing would pass, since the checks in the
    // loop would not run.
    EXPECT_EQ(vertices, 5);
    pl->close();
}
