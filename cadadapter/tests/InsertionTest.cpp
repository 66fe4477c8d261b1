// New objects through the CAD interface: line runs and their line weights,
// points, blocks on planes, reducers and label blocks, saved or not.
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/base/AcDbExtents.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "platform/netkit/CadInterfaceHooks.h"
#include "platform/netkit/LabelLine.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace {

using Insertion = AdapterTest;

// The adapter speaks in handle texts while opening an object needs an id, so the tests convert
// with this pair in both directions.
CString Handle(AcDbObjectId id) { return handleStringFromObjId(id); }
AcDbObjectId Id(const CString& handle) { return objIdFromHandleString(handle, nullptr, nullptr, false); }

CArray<tvkBasePoint3d> Points(std::initializer_list<tvkBasePoint3d> points)
{
    CArray<tvkBasePoint3d> out;
    for (const tvkBasePoint3d& p : points) out.Add(p);
    return out;
}

// The model-space entities of that DXF type, in order.
std::vector<AcDbObjectId> ModelSpace(AcDbDatabase* db, const char* type)
{
    std::vector<AcDbObjectId> out;
    AcDbBlockTableRecord* space = nullptr;
    // A model space that cannot be opened gives an empty list, the same answer as a drawing
    // without entities of that type.
    if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
        // Only ids leave the loop, and each entity is closed in the same pass, so callers can open
        // the results themselves. Tests take the last id as the newest entity, which relies on the
        // order of appending.
        if (e->dxfTypeName() == type) out.push_back(e->objectId());
        e->close();
    }
    // The iterator belongs to the caller and must be deleted. The record must be closed too,
    // because a block still open for reading cannot be opened for writing when the adapter appends
    // the next entity.
    delete it;
    space->close();
    return out;
}

// Holds copies, so a test can compare an entity's properties after it has been closed again.
struct EntityLook {
    CString layer;
    // Stays -1 when the entity could not be opened. That is no colour index, so a failed read
    // cannot pass for 256, by layer.
    int colour = -1;
    int lineWeight = 0;
    CString linetype;
};

EntityLook LookOf(AcDbObjectId id)
{
    EntityLook look;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return look;
    // layer() and linetype() hand out strings that the caller has to release, so each is copied
    // into a CString before acutDelString frees it.
    ACHAR* layer = e->layer();
    look.layer = CString(layer);
    acutDelString(layer);
    look.colour = e->colorIndex();
    look.lineWeight = e->lineWeight();
    ACHAR* type = e->linetype();
    look.linetype = CString(type);
    acutDelString(type);
    e->close();
    return look;
}

TEST_F(Insertion, LineWeightsFollowTheWidth)
{
    // The layer has to exist first, because DrawLines refuses a name the drawing does not know.
    tvkLayerUtil::getLayerId(CString("LINIEN"));
    // Weights are hundredths of a millimetre, so 0.2 becomes 20. The result never drops below 15,
    // even for 0.0, nor rises above 100, even for 1.5. Between these, 0.46 gives 50 and 0.91 gives
    // 100, while 0.151 still gives 15.
    const struct {
        double width;
        int weight;
    } rows[] = {{0.149, 15}, {0.15, 15}, {0.151, 15}, {0.2, 20}, {0.46, 50}, {0.91, 100}, {1.5, 100}, {0.0, 15}};
    for (const auto& row : rows) {
        // Lines from earlier rows stay in the drawing, so each row counts anew. Two points make
        // one line, hence the growth by one, and back() is then the line just drawn.
        const size_t before = ModelSpace(db.get(), "LINE").size();
        const unsigned short colour = 3;
        ASSERT_TRUE(cad->DrawLines(CString(), Points({{0, 0, 0}, {1, 0, 0}}), "LINIEN", &colour, &row.width));
        const std::vector<AcDbObjectId> lines = ModelSpace(db.get(), "LINE");
        ASSERT_EQ(lines.size(), before + 1);
        const EntityLook look = LookOf(lines.back());
        EXPECT_EQ(look.lineWeight, row.weight) << row.width;
        EXPECT_EQ(look.colour, 3);
        // Compared without regard to case, since the linetype's name may be spelled Continuous or
        // CONTINUOUS.
        EXPECT_EQ(look.linetype.CompareNoCase("CONTINUOUS"), 0) << look.linetype.ToUtf8();
    }
}

TEST_F(Insertion, LineRunsDrawOnlyOnKnownLayers)
{
    tvkLayerUtil::getLayerId(CString("LINIEN"));
    // A run of three points is left open and gives two lines, one for each neighbouring pair.
    const CArray<tvkBasePoint3d> three = Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_TRUE(cad->DrawLines(CString(), three, "LINIEN", nullptr, nullptr));
    ASSERT_EQ(ModelSpace(db.get(), "LINE").size(), 2u);
    const EntityLook look = LookOf(ModelSpace(db.get(), "LINE")[0]);
    EXPECT_EQ(look.layer, CString("LINIEN"));
    EXPECT_EQ(look.colour, 256) << "no colour: by layer";
    EXPECT_EQ(look.lineWeight, AcDb::kLnWtByLayer) << "no width: by layer";

    EXPECT_FALSE(cad->DrawLines(CString(), three, "UNBEKANNT", nullptr, nullptr));
    // The lookup with 257 leaves a missing layer missing, so the check does not itself create what
    // it looks for.
    EXPECT_TRUE(tvkLayerUtil::getLayerId(CString("UNBEKANNT"), 257).isNull()) << "no layer is made";
    // One point has no neighbour to draw to. The next call has neither a layer nor a handle to
    // take one from. The count below must still be 2 after all these refusals.
    EXPECT_FALSE(cad->DrawLines(CString(), Points({{0, 0, 0}}), "LINIEN", nullptr, nullptr));
    EXPECT_FALSE(cad->DrawLines(CString(), three, CString(), nullptr, nullptr));
    EXPECT_EQ(ModelSpace(db.get(), "LINE").size(), 2u);

    // A point that is no number: its lines are left out and the answer says so.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The segment from 0 to 2 is still drawn and the one to the NaN point is not, so the count
    // goes from 2 to 3. A false answer therefore does not mean that the drawing is unchanged.
    EXPECT_FALSE(cad->DrawLines(CString(), Points({{0, 0, 0}, {2, 0, 0}, {nan, 0, 0}}), "LINIEN", nullptr, nullptr));
    EXPECT_EQ(ModelSpace(db.get(), "LINE").size(), 3u);
}

TEST_F(Insertion, WithoutLayerTheHandlesTextLayerIsUsed)
{
    FrameworkHelpers::appendGewerk(CString("Heizung"), CString("H"), CString("H"), CString());
    FrameworkHelpers::appendKomponente(CString("Rohre"), CString("ROHRE"), CString("R"), 7, -3);
    FrameworkHelpers::appendKomponente(CString("Texte"), CString("TEXTE"), CString("T"), 7, -3);
    FrameworkHelpers::appendMedium(CString("Vorlauf"), CString("VL"), CString("VL"), 1, -3, CString());
    // Both layers share H and VL and differ only in the component, ROHRE or TEXTE. The test
    // expects a line on the first layer to lead the adapter to the second.
    const AcDbObjectId pipeLayer = FrameworkHelpers::GetLayerId(u"H", u"ROHRE", u"VL", TRUE);
    const AcDbObjectId textLayer = FrameworkHelpers::GetLayerId(u"H", u"TEXTE", u"VL", TRUE);
    ASSERT_FALSE(pipeLayer.isNull());
    ASSERT_FALSE(textLayer.isNull());
    const AcDbObjectId pipe = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
    ASSERT_TRUE(tvkLayerUtil::setLayerId(pipe, pipeLayer));

    // Colour 4 and width 0.5 differ from the by-layer values checked below, so they would show up
    // if the adapter applied them.
    const unsigned short colour = 4;
    const double width = 0.5;
    ASSERT_TRUE(cad->DrawLines(Handle(pipe), Points({{0, 1, 0}, {5, 1, 0}}), CString(), &colour, &width));
    const std::vector<AcDbObjectId> lines = ModelSpace(db.get(), "LINE");
    // The pipe is itself a LINE in model space, so one drawn line makes two.
    ASSERT_EQ(lines.size(), 2u);
    const EntityLook look = LookOf(lines.back());
    EXPECT_EQ(look.layer, tvkLayerUtil::getLayername(textLayer));
    EXPECT_EQ(look.colour, 256) << "colour and weight come from the layer, not the arguments";
    EXPECT_EQ(look.lineWeight, AcDb::kLnWtByLayer);

    // A block on the same handle with no layer takes the text layer too.
    tvkBasePlane3d plane;
    plane.origin = tvkBasePoint3d(1, 2, 0);
    blockReference("PFEIL", AcGePoint3d(0, 0, 0));
    const CString ref = cad->InsertBlock(0, Handle(pipe), "PFEIL", CString(), plane, 0, 2.0);
    ASSERT_TRUE(cad->IsValidHandle(ref));
    EXPECT_EQ(LookOf(Id(ref)).layer, tvkLayerUtil::getLayername(textLayer));
    EXPECT_EQ(LookOf(Id(ref)).linetype.CompareNoCase("CONTINUOUS"), 0);

    // An entity off the framework has no text layer.
    const AcDbObjectId loose = onLayer(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))), "FREMD");
    EXPECT_FALSE(cad->DrawLines(Handle(loose), Points({{0, 0, 0}, {1, 0, 0}}), CString(), nullptr, nullptr));
    EXPECT_FALSE(cad->DrawLines(CString("FFFFF"), Points({{0, 0, 0}, {1, 0, 0}}), CString(), nullptr, nullptr));
    // The three are the pipe, the line drawn beside it and the loose one. Neither of the two
    // refused calls added anything.
    EXPECT_EQ(ModelSpace(db.get(), "LINE").size(), 3u);
}

TEST_F(Insertion, PointsAndTheirLayers)
{
    const double at[3] = {1, 2, 3};
    // Permission to create a layer does not help when no name is given: the point is refused.
    EXPECT_FALSE(cad->InsertPoint(at, CString(), nullptr, true));
    EXPECT_FALSE(cad->InsertPoint(nullptr, "PUNKTE", nullptr, true));
    EXPECT_FALSE(cad->InsertPoint(at, "FEHLT", nullptr, false)) << "without createLayer a missing layer stays missing";
    EXPECT_TRUE(ModelSpace(db.get(), "POINT").empty());

    ASSERT_TRUE(cad->InsertPoint(at, "PUNKTE", nullptr, true));
    const unsigned short red = 1;
    ASSERT_TRUE(cad->InsertPoint(at, "ROTE_PUNKTE", &red, true));
    const std::vector<AcDbObjectId> points = ModelSpace(db.get(), "POINT");
    ASSERT_EQ(points.size(), 2u);
    // A given colour goes to the point and to the newly made layer alike. Without one the point
    // stays by layer, 256, and the new layer gets 7.
    EXPECT_EQ(LookOf(points[0]).colour, 256);
    EXPECT_EQ(LookOf(points[1]).colour, 1);
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, tvkLayerUtil::getLayerId(CString("PUNKTE"), 257), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(layer->color().colorIndex(), 7) << "a layer made without colour";
    layer->close();
    ASSERT_EQ(acdbOpenObject(layer, tvkLayerUtil::getLayerId(CString("ROTE_PUNKTE"), 257), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(layer->color().colorIndex(), 1);
    layer->close();
    AcDbPoint* point = nullptr;
    ASSERT_EQ(acdbOpenObject(point, points[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(point->position(), AcGePoint3d(1, 2, 3));
    point->close();
}

TEST_F(Insertion, BlocksOnATiltedPlane)
{
    // The name has to stand in the block table before it can be inserted, because
    // InsertBlockOnPlane answers "0" for an unknown block.
    blockReference("KASTEN", AcGePoint3d(0, 0, 0));
    tvkBasePlane3d plane;
    plane.origin = tvkBasePoint3d(10, 20, 30);
    // The plane's x axis is world Y and its y axis is world Z. Their cross product, (0,1,0) x
    // (0,0,1), is (1,0,0), the normal expected below.
    plane.xAxis = tvkBasePoint3d(0, 1, 0);
    plane.yAxis = tvkBasePoint3d(0, 0, 1);
    const double scale = 3.0;
    const CString onPlane = cad->InsertBlockOnPlane("KASTEN", "BLOECKE", plane, &scale);
    ASSERT_TRUE(cad->IsValidHandle(onPlane));
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, Id(onPlane), AcDb::kForRead), Acad::eOk);
    const AcGeMatrix3d m = ref->blockTransform();
    EXPECT_EQ(ref->position(), AcGePoint3d(10, 20, 30));
    EXPECT_TRUE(ref->normal().isEqualTo(AcGeVector3d(1, 0, 0)));
    // The block's x axis goes along the plane's, scaled.
    const AcGePoint3d tip = AcGePoint3d(1, 0, 0).transformBy(m);
    // The block point (1,0,0) becomes 3 long, turns to world Y and moves with the origin: (10, 20
    // + 3, 30).
    EXPECT_NEAR(tip.x, 10, 1e-9);
    EXPECT_NEAR(tip.y, 23, 1e-9);
    EXPECT_NEAR(tip.z, 30, 1e-9);
    ref->close();
    EXPECT_EQ(LookOf(Id(onPlane)).layer, CString("BLOECKE"));

    const CString plain = cad->InsertBlockOnPlane("KASTEN", "BLOECKE", tvkBasePlane3d(), nullptr);
    ASSERT_TRUE(cad->IsValidHandle(plain));
    ASSERT_EQ(acdbOpenObject(ref, Id(plain), AcDb::kForRead), Acad::eOk);
    EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, 1.0) << "no scale: 1";
    ref->close();

    tvkBasePlane3d flat;
    // Parallel axes have a zero cross product and so give no normal. The refusal comes back as the
    // text "0", which IsValidHandle rejects, and not as an empty text.
    flat.yAxis = tvkBasePoint3d(2, 0, 0); // parallel to x
    EXPECT_EQ(cad->InsertBlockOnPlane("KASTEN", "BLOECKE", flat, nullptr), CString("0"));
    EXPECT_EQ(cad->InsertBlockOnPlane("GIBTESNICHT", "BLOECKE", tvkBasePlane3d(), nullptr), CString("0"));
    EXPECT_TRUE(cad->HasBlock("KASTEN"));
    EXPECT_FALSE(cad->HasBlock("GIBTESNICHT"));
    EXPECT_FALSE(cad->HasBlock(CString()));
}

TEST_F(Insertion, ReducersAreMadeOnceAndPlacedOnThePlane)
{
    const int dn1 = 50, dn2 = 32, zero = 0;
    tvkBasePlane3d plane;
    plane.origin = tvkBasePoint3d(100, 0, 0);
    const unsigned short colour = 2;
    const CString first = cad->InsertReducer("REDUZIER", &dn1, &dn2, plane, &colour, nullptr);
    ASSERT_TRUE(cad->IsValidHandle(first));
    // The definition's name is built from both sizes, 50 and 32, which is how a later call with
    // the same pair finds it again.
    const AcDbObjectId block = getBlockDefId(CString("Reduzierung_DN50_DN32"));
    ASSERT_FALSE(block.isNull());
    EXPECT_EQ(entityCount(block), 1);
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, Id(first), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ref->blockTableRecord(), block);
    AcDbExtents extents;
    const Acad::ErrorStatus measured = ref->getGeomExtents(extents);
    // Closed before the status is asserted, because a failing ASSERT leaves the test at once and
    // would leave the reference open.
    ref->close();
    ASSERT_EQ(measured, Acad::eOk);
    // With DN 50 the body reaches 25 to each side of the origin: x runs from 100 - 25 to 100 + 25
    // and y from -25 to 25. It stands on the plane, with z from 0 to 25. The smaller end, DN 32,
    // does not show in the box.
    EXPECT_NEAR(extents.minPoint().x, 75, 1e-9);
    EXPECT_NEAR(extents.maxPoint().x, 125, 1e-9);
    EXPECT_NEAR(extents.minPoint().y, -25, 1e-9);
    EXPECT_NEAR(extents.maxPoint().y, 25, 1e-9);
    EXPECT_NEAR(extents.minPoint().z, 0, 1e-9);
    EXPECT_NEAR(extents.maxPoint().z, 25, 1e-9);
    EXPECT_EQ(LookOf(Id(first)).colour, 2);
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, tvkLayerUtil::getLayerId(CString("REDUZIER"), 257), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(layer->color().colorIndex(), 2);
    layer->close();

    const double half = 0.5;
    // Another scale and no colour still share the definition, since both belong to the reference
    // and not to the block.
    const CString second = cad->InsertReducer("REDUZIER", &dn1, &dn2, plane, nullptr, &half);
    ASSERT_TRUE(cad->IsValidHandle(second));
    EXPECT_NE(second, first);
    EXPECT_EQ(getBlockDefId(CString("Reduzierung_DN50_DN32")), block) << "the definition is reused";
    EXPECT_EQ(LookOf(Id(second)).colour, 256);

    // A missing size and a size of zero are both refused with "0". The check after them looks for
    // the name that a zero size would have produced, to show that no definition was left behind.
    EXPECT_EQ(cad->InsertReducer("REDUZIER", nullptr, &dn2, plane, nullptr, nullptr), CString("0"));
    EXPECT_EQ(cad->InsertReducer("REDUZIER", &zero, &dn2, plane, nullptr, nullptr), CString("0"));
    EXPECT_TRUE(getBlockDefId(CString("Reduzierung_DN0_DN32")).isNull());
}

// The attribute definitions of a block, in order.
std::vector<AcDbAttributeDefinition*> OpenDefinitions(AcDbObjectId block)
{
    // The definitions are returned still open for reading, so the caller must pass the vector to
    // CloseAll when done. An empty vector also stands for a block that could not be opened.
    std::vector<AcDbAttributeDefinition*> out;
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) return out;
    AcDbBlockTableRecordIterator* it = nullptr;
    record->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
        // Matching entities stay open for the caller, and the others are closed here, since nobody
        // else would hold a pointer to them.
        if (auto* definition = AcDbAttributeDefinition::cast(e)) out.push_back(definition);
        else e->close();
    }
    delete it;
    record->close();
    return out;
}

void CloseAll(std::vector<AcDbAttributeDefinition*>& definitions)
{
    for (AcDbAttributeDefinition* d : definitions) d->close();
    // Clearing leaves no pointers to closed objects behind, so the same vector can take the next
    // block's definitions.
    definitions.clear();
}

// Alignment 0 is centred, 1 left and 2 right, whichever side the label is on. The default 3 points
// away from the anchor: right-aligned on a left label, left-aligned on a right one.
LabelLine Line(const char* tag, const char* text, int alignment = 3, const char* layer = "")
{
    LabelLine line;
    line.tag = tag;
    line.text = text;
    line.alignment = alignment;
    line.layer = layer;
    return line;
}

TEST_F(Insertion, LabelBlocksStackTheirLines)
{
    CList<LabelLine> lines;
    lines.AddTail(Line("NAME", "Heizkreis 1"));
    lines.AddTail(Line("DN", "DN 20"));
    const CString left = cad->CreateLabelBlock(false, lines, false, CString());
    ASSERT_TRUE(left.ToQString().startsWith("LEFTLABEL_")) << left.ToUtf8();
    std::vector<AcDbAttributeDefinition*> definitions = OpenDefinitions(getBlockDefId(left));
    ASSERT_EQ(definitions.size(), 2u);
    // Two lines of height 2.5 with 1.3 spacing, where the literal is 1.3 in single precision. Half
    // the stack is about 3.24999988, while the step between the lines is 3.25. With a tolerance of
    // 1e-12, writing plain 1.3 here would miss by about 1.2e-7 and fail the first check.
    const double stack = 2 * 2.5 * 1.2999999523162842;
    EXPECT_NEAR(definitions[0]->position().y, stack * 0.5, 1e-12);
    EXPECT_NEAR(definitions[0]->position().y - definitions[1]->position().y, 3.25, 1e-12);
    for (AcDbAttributeDefinition* d : definitions) {
        EXPECT_EQ(d->horizontalMode(), AcDb::kTextRight) << "away from the anchor of a left label";
        EXPECT_EQ(d->alignmentPoint(), d->position());
        EXPECT_DOUBLE_EQ(d->height(), 2.5);
    }
    EXPECT_EQ(CString(definitions[0]->tagConst()), CString("NAME"));
    EXPECT_EQ(CString(definitions[1]->textStringConst()), CString("DN 20"));
    CloseAll(definitions);

    CList<LabelLine> aligned;
    aligned.AddTail(Line("A", "away", 3, "VONBLOCK"));
    aligned.AddTail(Line("B", "centred", 0));
    aligned.AddTail(Line("C", "left", 1));
    aligned.AddTail(Line("D", "right", 2));
    const CString right = cad->CreateLabelBlock(true, aligned, false, CString());
    ASSERT_TRUE(right.ToQString().startsWith("RIGHTLABEL_")) << right.ToUtf8();
    definitions = OpenDefinitions(getBlockDefId(right));
    ASSERT_EQ(definitions.size(), 4u);
    // Only the first mode depends on the label's side. The other three follow the alignment
    // numbers 0, 1 and 2 directly.
    const AcDb::TextHorzMode modes[] = {AcDb::kTextLeft, AcDb::kTextCenter, AcDb::kTextLeft, AcDb::kTextRight};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(definitions[i]->horizontalMode(), modes[i]) << i;
    // The line asked for VONBLOCK and lands on layer "0", whose entities inside a block take on
    // the layer of the block's reference.
    ACHAR* layer = definitions[0]->layer();
    EXPECT_EQ(CString(layer), CString("0"));
    acutDelString(layer);
    CloseAll(definitions);
}

// Block definitions whose names begin with the prefix (empty: all).
int BlockCount(AcDbDatabase* db, const char* prefix = "")
{
    AcDbBlockTable* table = nullptr;
    // -1 cannot be mistaken for a count, since a drawing without matching blocks gives 0.
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return -1;
    int count = 0;
    AcDbBlockTableIterator* it = nullptr;
    table->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getRecordId(id);
        AcDbBlockTableRecord* record = nullptr;
        if (acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk) continue;
        const ACHAR* name = nullptr;
        record->getName(name);
        // The name points into the open record, so it has to be read before close(). With an empty
        // prefix the model and paper space records count too, which is why callers compare two
        // counts rather than expect a fixed total.
        if (name && QString::fromUtf16(name).startsWith(QString::fromUtf8(prefix))) ++count;
        record->close();
    }
    delete it;
    table->close();
    return count;
}

TEST_F(Insertion, LabelNamesStayFreeAndRefusedLinesMakeNoBlock)
{
    CList<LabelLine> lines;
    lines.AddTail(Line("T", "x"));
    std::set<CString> names;
    for (int i = 0; i < 30; ++i) {
        // Side and lines are the same in each round, so the adapter must find a new name each
        // time, without help from its input.
        const CString name = cad->CreateLabelBlock(true, lines, false, CString());
        ASSERT_FALSE(name.IsEmpty());
        EXPECT_TRUE(names.insert(name).second) << "taken twice: " << name.ToUtf8();
    }
    EXPECT_EQ(cad->CreateLabelBlock(true, CList<LabelLine>(), false, CString()), CString());

    for (const char* tag : {"", "MIT LEER"}) {
        CList<LabelLine> refused;
        refused.AddTail(Line("GUT", "a"));
        // The refused tag, empty or with a space in it, comes after a good line. A block begun
        // before the tags were checked would therefore show up as a higher count.
        refused.AddTail(Line(tag, "b"));
        const int before = BlockCount(db.get());
        EXPECT_EQ(cad->CreateLabelBlock(false, refused, false, CString()), CString()) << tag;
        const int after = BlockCount(db.get());
        EXPECT_EQ(after, before) << "no block for a refused line: " << tag;
    }
}

// Tests that save need an answer to the file dialog, so they hook in a function that replies from
// static members and records what it was asked.
class SavedLabels : public Insertion {
protected:
    void TearDown() override
    {
        // The hook is global and would outlive the test. Clearing it here and not in the test body
        // means that it also happens after a failed ASSERT.
        CadInterfaceHooks::Get().askSaveFile = nullptr;
        Insertion::TearDown();
    }
    // Empty stands for a cancelled dialog, while other text is handed back as the chosen file. A
    // test sets it before the call that asks.
    static inline CString s_answer;
    static inline CString s_asked;
    static bool Answer(const CString& title, const CString& filter, const CString& proposed, CString& chosen)
    {
        s_asked = title + "|" + filter + "|" + proposed;
        if (s_answer.IsEmpty()) return false;
        chosen = s_answer;
        return true;
    }
};

TEST_F(SavedLabels, ASavedLabelIsAuditedAndReadsBackWithItsDefinitions)
{
    CadInterfaceHooks::Get().askSaveFile = &SavedLabels::Answer;
    s_answer = path("labels") + "\\Label.dwg";
    ASSERT_TRUE(QDir().mkpath(path("labels").ToQString()));
    CList<LabelLine> lines;
    lines.AddTail(Line("NAME", "Strang 1"));
    lines.AddTail(Line("DN", "DN 25"));
    const CString saved = cad->CreateLabelBlock(false, lines, true, "Vorschlag.dwg");
    // The chosen path comes back exactly as answered, with its backslash and its .dwg ending,
    // although the file checked below is Label.dxf.
    EXPECT_EQ(saved, s_answer);
    // The filter itself ends in a bar and Answer adds another as separator, which gives the two
    // bars before the proposed name.
    EXPECT_EQ(s_asked, CString("Label erstellen|Label-Dateien (*.dwg)|*.dwg||Vorschlag.dwg"));
    const CString file = path("labels") + "/Label.dxf";
    ASSERT_TRUE(QFileInfo::exists(file.ToQString()));
    // The script starts at the left margin because Python would reject indented top-level lines.
    // Sorting the tags makes the output independent of their order in the file, so DN comes before
    // NAME.
    EXPECT_EQ(ezdxf(file, R"(
doc = ezdxf.readfile(path)
auditor = doc.audit()
print(len(auditor.errors), sorted(a.dxf.tag for a in doc.modelspace().query('ATTDEF')))
)"),
              QStringLiteral("0 ['DN', 'NAME']"));
    // False leaves the database without default contents, as reading a whole file into it
    // requires.
    AcDbDatabase back(false, true);
    ASSERT_EQ(back.dxfIn(file.GetString()), Acad::eOk) << back.lastDxfError();
    // The saved file carries the definitions directly in its model space and not inside a nested
    // block, so it can be inserted as a block itself.
    EXPECT_EQ(ModelSpace(&back, "ATTDEF").size(), 2u);

    // Cancelled: no file, an empty answer, the block stays in the drawing.
    s_answer.Empty();
    const CString cancelled = cad->CreateLabelBlock(true, lines, true, "Vorschlag.dwg");
    EXPECT_EQ(cancelled, CString());
    // The saved label was a left one, so the only RIGHTLABEL_ block can come from the cancelled
    // call. Cancelling gives up the file and the returned name, but not the definition.
    const int labelsBefore = BlockCount(db.get(), "RIGHTLABEL_");
    EXPECT_EQ(labelsBefore, 1) << "the cancelled label's block is kept";
}

} // namespace
