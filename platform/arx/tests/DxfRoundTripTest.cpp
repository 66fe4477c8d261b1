// Every entity and record type through a DXF file and back: the read
// drawing holds the same objects under the same handles, with the same
// owners, groups and extended data, and the same handle seed.
#include "ArxDxfSupport.h"
#include "ArxTestSupport.h"

#include "platform/arx/AcDb2dPolyline.h"
#include "platform/arx/AcDb3dPolyline.h"
#include "platform/arx/AcDbArc.h"
#include "platform/arx/AcDbPolyFaceMesh.h"
#include "platform/arx/AcDbVertex.h"
#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbEllipse.h"
#include "platform/arx/AcDbHatch.h"
#include "platform/arx/AcDbSpline.h"
#include "platform/arx/AcDbMText.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/AcDbRasterImage.h"
#include "platform/arx/AcDbRasterImageDef.h"
#include "platform/arx/AcDbSolid.h"
#include "platform/arx/AcDbTrace.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbLinetypeTable.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbText.h"
#include "platform/arx/AcDbTextStyleTable.h"
#include "platform/arx/AcDbXrecord.h"
#include "platform/arx/ArxText.h"

#include <fstream>
#include <numbers>

namespace {

// Builds the content of one case into the (working) database.
using Builder = void (*)(AcDbDatabase& db);

// One parameter of the suite. The name becomes the test's name suffix and part of both file names,
// so it must be unique among the cases and use only letters, digits and underscores. The builder
// is a plain function pointer and can't capture anything; it gets its drawing through the argument
// alone.
struct RoundTripCase {
    const char* name;
    Builder build;
};

// A null space means model space. After the append the database owns the entity, so callers close
// it and never delete it. The checks are EXPECT and not ASSERT because an ASSERT returns without a
// value, which a function returning an id can't do.
AcDbObjectId appendTo(AcDbDatabase& db, AcDbEntity* ent, AcDbObjectId space = AcDbObjectId::kNull)
{
    AcDbBlockTableRecord* btr = nullptr;
    EXPECT_EQ(acdbOpenObject(btr, space.isNull() ? db.modelSpaceId() : space, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(btr->appendAcDbEntity(id, ent), Acad::eOk);
    // Closed on every call, since the next append has to open the same space for write again.
    btr->close();
    return id; // the entity stays open for write: the caller closes it
}

// Extended data may only name applications listed in this table, so a builder calls this before it
// sets any.
void addApp(AcDbDatabase& db, const ACHAR* name)
{
    AcDbRegAppTable* t = nullptr;
    ASSERT_EQ(db.getRegAppTable(t, AcDb::kForWrite), Acad::eOk);
    auto* r = new AcDbRegAppTableRecord;
    r->setName(name);
    EXPECT_EQ(t->add(r), Acad::eOk);
    r->close();
    t->close();
}

// Makes an empty block definition and leaves nothing open. Callers fill it by reopening the id, or
// by passing the id to appendTo as the space. The origin is the base point that lands on a
// reference's insertion point.
AcDbObjectId addBlock(AcDbDatabase& db, const ACHAR* name, const AcGePoint3d& origin)
{
    AcDbBlockTable* bt = nullptr;
    EXPECT_EQ(db.getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* btr = new AcDbBlockTableRecord;
    btr->setName(name);
    btr->setOrigin(origin);
    AcDbObjectId id;
    EXPECT_EQ(bt->add(id, btr), Acad::eOk);
    btr->close();
    bt->close();
    return id;
}

void lines(AcDbDatabase& db)
{
    // A third of a million has no finite decimal form, and 1e-9 would vanish in a fixed
    // six-decimal format. The line comes back equal only if enough digits are written.
    auto* a = new AcDbLine(AcGePoint3d(0.1, 0.2, 0.3), AcGePoint3d(1e6 / 3, -7.25, 1e-9));
    appendTo(db, a);
    a->close();
    auto* b = new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 2, 0));
    appendTo(db, b);
    b->setThickness(3.5);
    // A line's end points are world coordinates in DXF, so the turned normal must not move them.
    b->setNormal(AcGeVector3d(0, 0, -1));
    b->close();
}

void circlesArcsPoints(AcDbDatabase& db)
{
    auto* c = new AcDbCircle(AcGePoint3d(5, 6, 7), AcGeVector3d::kZAxis, 2.75);
    appendTo(db, c);
    c->close();
    // DXF gives a circle's centre in the plane system of its normal. For (0, 0, -1) the x axis of
    // that system is (-1, 0, 0) and y stays (0, 1, 0), so the world centre (-5, 6, 2) is (5, 6,
    // -2) there. The reader has to turn it back.
    auto* flipped = new AcDbCircle(AcGePoint3d(-5, 6, 2), AcGeVector3d(0, 0, -1), 1.0 / 3);
    appendTo(db, flipped);
    flipped->close();
    // DXF stores arc angles in degrees: 0.1 becomes about 5.73 and one and a half pi becomes 270.
    // The conversion there and back must not shift them.
    auto* a = new AcDbArc(AcGePoint3d(1, 2, 0), 4.0, 0.1, std::numbers::pi * 1.5);
    appendTo(db, a);
    a->close();
    auto* p = new AcDbPoint(AcGePoint3d(2000, 1500, 0));
    appendTo(db, p);
    p->close();
}

void texts(AcDbDatabase& db)
{
    auto* t = new AcDbText(AcGePoint3d(10, 20, 0), u"Heizkörper – Vorlauf", db.textstyle(), 2.5, std::numbers::pi / 2);
    appendTo(db, t);
    t->setWidthFactor(0.8);
    t->setHorizontalMode(AcDb::kTextCenter);
    // The alignment point counts only for text that is not left-aligned on the baseline, so the
    // mode is set before it.
    t->setAlignmentPoint(AcGePoint3d(10, 20, 0));
    t->close();
    // A DXF value ends with its line, so the line break and the tab must be encoded, and the caret
    // too, because it introduces such codes. The text also holds the seven characters of a \U+
    // notation literally, which must not turn into a letter, and two trailing spaces that must not
    // be trimmed.
    auto* awkward = new AcDbText(AcGePoint3d(0, 0, 0), u"line\nbreak ^caret\t tab \\U+00E4 stays  ", db.textstyle(), 1.0, 0.3);
    appendTo(db, awkward);
    awkward->setVerticalMode(AcDb::kTextTop);
    awkward->setOblique(0.2);
    awkward->close();
}

// Covers a definition with an attribute definition, a mirrored reference that carries attributes,
// one without, and a block inside a block. The symbol comes first because the references and the
// anonymous block need its id.
void blocksWithAttributes(AcDbDatabase& db)
{
    const AcDbObjectId sym = addBlock(db, u"H_701", AcGePoint3d(1, 2, 0));
    AcDbBlockTableRecord* btr = nullptr;
    ASSERT_EQ(acdbOpenObject(btr, sym, AcDb::kForWrite), Acad::eOk);
    auto* def = new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), u"VL", u"P1", u"Anschluss", db.textstyle());
    def->setHeight(2.0);
    // Invisible and preset share one flag group in DXF, as bits 1 and 8. Setting both gives 9 and
    // shows that neither overwrites the other.
    def->setInvisible(true);
    def->setPreset(true);
    btr->appendAcDbEntity(def);
    def->close();
    auto* c = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5);
    btr->appendAcDbEntity(c);
    c->close();
    btr->close();
    auto* ref = new AcDbBlockReference(AcGePoint3d(100, 50, 0), sym);
    appendTo(db, ref);
    ref->setRotation(0.7);
    // Only x is negative, so the reference is mirrored. The sign has to survive together with the
    // rotation.
    ref->setScaleFactors(AcGeScale3d(-1.5, 1.5, 1.0));
    auto* att = new AcDbAttribute(AcGePoint3d(100, 50, 0), u"RL", u"P1", db.textstyle());
    // The attribute belongs to the reference and not to model space, so its owner is a point the
    // comparison can catch. The reference stays open for write until its last attribute is in.
    EXPECT_EQ(ref->appendAttribute(att), Acad::eOk);
    att->close();
    auto* att2 = new AcDbAttribute(AcGePoint3d(101, 50, 0), u"", u"P2", db.textstyle());
    ref->appendAttribute(att2);
    att2->setInvisible(true);
    att2->close();
    ref->close();
    // A reference without attributes and an anonymous block.
    auto* plain = new AcDbBlockReference(AcGePoint3d(0, 0, 0), sym);
    appendTo(db, plain);
    plain->close();
    // No reference points at this block, so its definition has to reach the file by itself. The
    // reference placed in it makes the blocks nest one deep.
    const AcDbObjectId anon = addBlock(db, u"*U", AcGePoint3d(0, 0, 0));
    auto* inner = new AcDbBlockReference(AcGePoint3d(3, 3, 0), sym);
    appendTo(db, inner, anon);
    inner->close();
}

// The order matters: the linetype comes first because each layer in the loop takes its id, and the
// layers come before the line that names one of them.
void layersLinetypesStyles(AcDbDatabase& db)
{
    AcDbLinetypeTable* ltt = nullptr;
    ASSERT_EQ(db.getLinetypeTable(ltt, AcDb::kForWrite), Acad::eOk);
    auto* lt = new AcDbLinetypeTableRecord;
    lt->setName(u"ACAD_ISO02W100");
    lt->setComments(u"ISO dash __ __ __");
    lt->setNumDashes(2);
    lt->setDashLengthAt(0, 12.0);
    // A negative length is a gap. The pattern length is the sum of the absolute values, 12 + 3 =
    // 15.
    lt->setDashLengthAt(1, -3.0);
    lt->setPatternLength(15.0);
    AcDbObjectId ltId;
    ltt->add(ltId, lt);
    lt->close();
    ltt->close();

    AcDbLayerTable* lay = nullptr;
    ASSERT_EQ(db.getLayerTable(lay, AcDb::kForWrite), Acad::eOk);
    struct L {
        const char16_t* name;
        bool off, frozen, locked;
        int aci;
    } layers[] = {{u"SYMBOLE", false, false, false, 7}, {u"AUS", true, false, false, 190}, {u"FROSTIG", false, true, true, 40}};
    for (const L& l : layers) {
        auto* rec = new AcDbLayerTableRecord;
        rec->setName(l.name);
        AcCmColor color;
        color.setColorIndex(static_cast<Adesk::UInt16>(l.aci));
        rec->setColor(color);
        // DXF marks a layer as off by a negative colour number: AUS goes out as -190 and must come
        // back as colour 190 with the off flag set.
        rec->setIsOff(l.off);
        // Frozen and locked are bits 1 and 4 of one flag group. FROSTIG sets both and AUS neither,
        // so a mixed-up bit shows.
        rec->setIsFrozen(l.frozen);
        rec->setIsLocked(l.locked);
        rec->setLineWeight(AcDb::kLnWt025);
        rec->setLinetypeObjectId(ltId);
        lay->add(rec);
        rec->close();
    }
    auto* trueColor = new AcDbLayerTableRecord;
    trueColor->setName(u"Echtfarbe");
    AcCmColor rgb;
    // DXF packs a true colour into one number: 12 * 65536 + 34 * 256 + 56 = 795192. The same
    // colour is set on the line further down, so it is tried on a layer and on an entity.
    rgb.setRGB(12, 34, 56);
    trueColor->setColor(rgb);
    trueColor->setIsPlottable(false);
    lay->add(trueColor);
    trueColor->close();
    lay->close();

    AcDbTextStyleTable* st = nullptr;
    ASSERT_EQ(db.getTextStyleTable(st, AcDb::kForWrite), Acad::eOk);
    auto* style = new AcDbTextStyleTableRecord;
    style->setName(u"ISOCP");
    style->setFileName(u"isocp.shx");
    style->setXScale(0.8);
    style->setObliquingAngle(0.25);
    st->add(style);
    style->close();
    st->close();

    // Entity properties: layer, linetype, colours, lineweight, scale, visibility.
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0));
    appendTo(db, line);
    EXPECT_EQ(line->setLayer(u"SYMBOLE"), Acad::eOk);
    // Found although the record was added in capitals, since symbol names are compared without
    // regard to case.
    EXPECT_EQ(line->setLinetype(u"acad_iso02w100"), Acad::eOk);
    line->setColor(rgb);
    line->setLineWeight(AcDb::kLnWt050);
    line->setLinetypeScale(20.0);
    line->setVisibility(AcDb::kInvisible);
    line->close();
    auto* byBlock = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1);
    appendTo(db, byBlock);
    // Index 0 means "by block", a value of its own that must not be dropped as a missing colour.
    byBlock->setColorIndex(0);
    byBlock->setLineWeight(AcDb::kLnWtByBlock);
    byBlock->close();
    // These two belong to the drawing and not to an object, so they travel in the header section.
    db.setLtscale(20.0);
    db.setMirrtext(true);
}

// Extended data, an extension dictionary on an entity and a dictionary at drawing level. The line
// goes into the database first, because its handle and its name are then written into the data as
// references to itself.
void extendedDataAndDictionaries(AcDbDatabase& db)
{
    addApp(db, u"TVK_TW_BT");
    addApp(db, u"TORVEK");
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    const AcDbObjectId lineId = appendTo(db, line);
    unsigned char bytes[127];
    // Runs from 255 down to 129, so every byte has its top bit set and a mix-up of signed and
    // unsigned char in the hex conversion would show.
    for (int i = 0; i < 127; ++i) bytes[i] = static_cast<unsigned char>(255 - i);
    ads_binary bin{127, reinterpret_cast<char*>(bytes)};
    const ads_point p = {1.0 / 3, -2, 3e-20};
    // Room for the 16 hex digits of a 64-bit handle and the terminating zero.
    ACHAR handle[17];
    lineId.handle().getIntoAsciiBuffer(handle);
    // Each 1001 starts the data of one application, and the 1002 braces must balance. The integers
    // are the lowest 16-bit and the highest 32-bit value. The list is variadic: each argument is
    // read by the type its code implies, hence the casts, and the final 0 ends it.
    resbuf* rb = acutBuildList(1001, u"TVK_TW_BT", 1000, u"Größe ^ \n", 1002, u"{", 1070, -32768, 1071,
                               static_cast<Adesk::Int32>(2147483647), 1040, 1e300, 1041, 0.1, 1042, 2.0, 1010, p,
                               1011, p, 1012, p, 1013, p, 1004, &bin, 1005, handle, 1003, u"0", 1002, u"}", 1001,
                               u"TORVEK", 1000, u"", 0);
    EXPECT_EQ(line->setXData(rb), Acad::eOk);
    acutRelRb(rb);
    EXPECT_EQ(line->createExtensionDictionary(), Acad::eOk);
    // Fetched while the line is open; the id is all that is needed to reach the dictionary after
    // the close.
    const AcDbObjectId ext = line->extensionDictionary();
    line->close();

    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbOpenObject(dict, ext, AcDb::kForWrite), Acad::eOk);
    auto* sub = new AcDbDictionary;
    AcDbObjectId subId;
    dict->setAt(u"TorvekObjectDict", sub, subId);
    sub->close();
    dict->close();
    ASSERT_EQ(acdbOpenObject(dict, subId, AcDb::kForWrite), Acad::eOk);
    auto* xr = new AcDbXrecord;
    AcDbObjectId xrId;
    dict->setAt(u"TVK_ATTR_DATA", xr, xrId);
    // 1 shifted by 40 is 1099511627776, which no 32-bit field can hold, so group 160 must be
    // treated as 64-bit. The pointer for 330 is only a placeholder until the loop below fills in
    // the line's name.
    resbuf* data = acutBuildList(90, static_cast<Adesk::Int32>(7), 1, u"Wert: ä", 10, p, 40, 2.5, 70, 3, 290, 1,
                                 330, nullptr, 160, static_cast<Adesk::Int64>(1) << 40, 300, u"", 0);
    // 330 with the line's name.
    ads_name en;
    acdbIdToName(lineId, en);
    for (resbuf* r = data; r; r = r->rbnext)
        if (r->restype == 330) ads_name_set(en, r->resval.rlname);
    EXPECT_EQ(xr->setFromRbChain(*data), Acad::eOk);
    acutRelRb(data);
    xr->close();
    dict->close();

    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    auto* torvek = new AcDbDictionary;
    AcDbObjectId torvekId;
    nod->setAt(u"Torvek", torvek, torvekId);
    auto* var = new AcDbXrecord;
    AcDbObjectId varId;
    torvek->setAt(u"MASSSTAB", var, varId);
    resbuf* v = acutBuildList(40, 50.0, 0);
    var->setFromRbChain(*v);
    acutRelRb(v);
    var->close();
    torvek->close();
    nod->close();
}

// The erased line took a handle before it went, so the remaining handles needn't follow one
// another without gaps. A reader that numbered objects afresh would be found out.
void erasedObjectsAndPaperSpace(AcDbDatabase& db)
{
    auto* gone = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    appendTo(db, gone);
    gone->erase();
    gone->close();
    auto* paper = new AcDbCircle(AcGePoint3d(10, 10, 0), AcGeVector3d::kZAxis, 3);
    appendTo(db, paper, db.paperSpaceId());
    paper->close();
}

void polylines(AcDbDatabase& db)
{
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(0, 0));
    // A bulge is the tangent of a quarter of the arc's angle and belongs to the segment that
    // starts at its vertex. 0.4142 is tan(22.5°), so a quarter circle runs from (10,0) to (10,10),
    // widening from 0.5 to 1.5.
    pl->addVertexAt(1, AcGePoint2d(10, 0), 0.41421356237309503, 0.5, 1.5);
    // -1 is a half circle, clockwise because of the sign.
    pl->addVertexAt(2, AcGePoint2d(10, 10), -1.0);
    pl->addVertexAt(3, AcGePoint2d(0, 10));
    pl->setClosed(true);
    pl->setElevation(2.5);
    appendTo(db, pl);
    pl->close();
    auto* flipped = new AcDbPolyline;
    flipped->addVertexAt(0, AcGePoint2d(1, 2));
    flipped->addVertexAt(1, AcGePoint2d(3, 4));
    flipped->setNormal(AcGeVector3d(0, 0, -1));
    // One width for the whole polyline, where the first one has widths at a single vertex.
    flipped->setConstantWidth(0.25);
    flipped->setThickness(1.0);
    appendTo(db, flipped);
    flipped->close();
}

void textsSolidsEllipses(AcDbDatabase& db)
{
    auto* m = new AcDbMText;
    m->setLocation(AcGePoint3d(5, 5, 0));
    std::u16string longText;
    // Nine characters a turn, 1080 in all. DXF splits such text into pieces of at most 250
    // characters, so the writer has to cut it and the reader has to join it without losing a
    // character at a seam.
    for (int i = 0; i < 120; ++i) longText += u"Zeile ä\\P";
    m->setContents(longText.c_str());
    m->setTextHeight(3.5);
    m->setWidth(80.0);
    m->setAttachment(AcDbMText::kMiddleCenter);
    m->setRotation(0.5);
    appendTo(db, m);
    m->close();
    // The corners go in zigzag order, as solids and traces want them: the outline runs first,
    // second, fourth, third.
    auto* s = new AcDbSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0));
    appendTo(db, s);
    s->setColorIndex(4);
    s->close();
    auto* t = new AcDbTrace(AcGePoint3d(0, 0, 1), AcGePoint3d(1, 0, 1), AcGePoint3d(0, 1, 1), AcGePoint3d(1, 1, 1));
    appendTo(db, t);
    t->close();
    // The axis vector (4, 3, 0) has length 5, so a ratio of 0.5 makes the minor radius 2.5.
    auto* e = new AcDbEllipse(AcGePoint3d(10, 10, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 3, 0), 0.5);
    appendTo(db, e);
    e->close();
    // An elliptical arc from 0.5 to 2.5. DXF keeps these parameters in radians, unlike the degrees
    // of a circular arc, so they must not be converted.
    auto* arc = new AcDbEllipse(AcGePoint3d(-10, 10, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 7, 0), 0.25, 0.5, 2.5);
    appendTo(db, arc);
    arc->close();
}

void oldStylePolylines(AcDbDatabase& db)
{
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(0, 0, 0));
    pts.append(AcGePoint3d(5, 0, 0));
    pts.append(AcGePoint3d(5, 5, 0));
    AcGeDoubleArray bulges;
    bulges.append(0.0);
    bulges.append(0.5);
    bulges.append(0.0);
    // One bulge per point; 0.5 bends the segment from (5,0) to (5,5). In this older form each
    // vertex is an object with its own handle and owner, and the one appended next must come back
    // as the fourth.
    auto* p2 = new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 1.5, true, 0.1, 0.2, &bulges);
    appendTo(db, p2);
    auto* extra = new AcDb2dVertex(AcGePoint3d(0, 5, 1.5));
    EXPECT_EQ(p2->appendVertex(extra), Acad::eOk);
    extra->close();
    p2->close();
    pts.append(AcGePoint3d(0, 5, 7));
    auto* p3 = new AcDb3dPolyline(AcDb::k3dSimplePoly, pts, false);
    appendTo(db, p3);
    p3->close();
    auto* mesh = new AcDbPolyFaceMesh;
    appendTo(db, mesh);
    for (const AcGePoint3d& p : pts) {
        auto* v = new AcDbPolyFaceMeshVertex(p);
        mesh->appendVertex(v);
        v->close();
    }
    // Indices count from 1 in the order the vertices were appended, so the faces follow the
    // vertices. The minus sign of -3 hides the edge that starts at the third vertex.
    auto* face = new AcDbFaceRecord(1, 2, -3, 4);
    mesh->appendFaceRecord(face);
    face->close();
    mesh->close();
}

// A PNG file's header is enough for the size: 64 x 32 pixels.
std::string writeTinyPng()
{
    const std::string path = arxTestDxfPath("logo") + ".png";
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0,    0,   0,   64,  0,    0,    0,    32,   8, 2, 0, 0,  0,   0,   0,   0};
    // The temporary stream is destroyed at the end of the statement, so the file is complete on
    // disk before its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    return path;
}

// The steps build on each other: the image dictionary exists first, the definition is loaded and
// entered there, which gives it an id, and only then can the image refer to it.
void rasterImages(AcDbDatabase& db)
{
    AcDbObjectId dictId;
    ASSERT_EQ(AcDbRasterImageDef::createImageDictionary(&db, dictId), Acad::eOk);
    auto* def = new AcDbRasterImageDef;
    def->setSourceFileName(arxFromUtf8(writeTinyPng()).c_str());
    ASSERT_EQ(def->load(), Acad::eOk);
    EXPECT_EQ(def->size(), AcGeVector2d(64, 32));
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId defId;
    dict->setAt(u"logo", def, defId);
    def->close();
    dict->close();
    auto* image = new AcDbRasterImage;
    ASSERT_EQ(image->setImageDefId(defId), Acad::eOk);
    // The vectors span the whole picture. With 64 x 32 pixels that is 128 / 64 = 2 and 64 / 32 = 2
    // drawing units a pixel, and the pixel vectors are what DXF stores.
    ASSERT_EQ(image->setOrientation(AcGePoint3d(10, 20, 0), AcGeVector3d(128, 0, 0), AcGeVector3d(0, 64, 0)), Acad::eOk);
    appendTo(db, image);
    image->close();
    auto* missing = new AcDbRasterImageDef;
    missing->setSourceFileName(u"/nonexistent/logo.png");
    EXPECT_EQ(missing->load(), Acad::eFileNotFound);
    // This definition never entered a database, so it still belongs to the test.
    delete missing;
}

void splinesAndHatches(AcDbDatabase& db)
{
    AcGePoint3dArray ctrl;
    for (int i = 0; i < 5; ++i) ctrl.append(AcGePoint3d(i, (i % 2) * 3.0, 0));
    AcGeDoubleArray knots, weights;
    // Degree 3 with five control points needs 5 + 3 + 1 = 9 knots. The end values stand four times
    // each, which pins the curve to its first and last control point; the start point check below
    // relies on it.
    for (const double k : {0.0, 0.0, 0.0, 0.0, 0.5, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
    for (int i = 0; i < 5; ++i) weights.append(1.0 + i * 0.25);
    auto* spline = new AcDbSpline(3, true, false, false, ctrl, knots, weights);
    appendTo(db, spline);
    AcGePoint3d start;
    spline->getStartPoint(start);
    EXPECT_EQ(start, AcGePoint3d(0, 0, 0));
    spline->close();
    auto* hatch = new AcDbHatch;
    hatch->setPattern(AcDbHatch::kPreDefined, u"SOLID");
    AcGePoint2dArray pts;
    pts.append(AcGePoint2d(0, 0));
    pts.append(AcGePoint2d(10, 0));
    pts.append(AcGePoint2d(10, 10));
    AcGeDoubleArray bulges;
    bulges.append(0.0);
    bulges.append(0.5);
    bulges.append(0.0);
    // The loop closes from its last point to its first, so three points give three edges, and the
    // third bulge is that of the closing edge.
    EXPECT_EQ(hatch->appendLoop(AcDbHatch::kExternal, pts, bulges), Acad::eOk);
    appendTo(db, hatch);
    hatch->setColorIndex(1);
    hatch->close();
}

// A new builder only has to be listed here to run through both generations. The order doesn't
// matter, as each case gets a database of its own.
const RoundTripCase kCases[] = {
    {"splines_hatches", splinesAndHatches},
    {"raster_images", rasterImages},
    {"old_style_polylines", oldStylePolylines},
    {"polylines", polylines},
    {"mtext_solids_ellipses", textsSolidsEllipses},
    {"lines", lines},
    {"circles_arcs_points", circlesArcsPoints},
    {"texts", texts},
    {"blocks_attributes", blocksWithAttributes},
    {"layers_linetypes_styles", layersLinetypesStyles},
    {"xdata_dictionaries_xrecords", extendedDataAndDictionaries},
    {"erased_and_paper_space", erasedObjectsAndPaperSpace},
};

} // namespace

class DxfRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Builds a drawing, writes and reads it, compares, then does the same with the drawing that was
// read. The two file prefixes differ, so the second generation doesn't overwrite the first.
TEST_P(DxfRoundTrip, EverythingStoredSurvivesWriteAndRead)
{
    AcDbDatabase db;
    // Set before the builder runs, because library calls that take no database fall back on the
    // working one. It is cleared at the end, since db dies with this scope.
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    GetParam().build(db);
    // Each builder must have closed whatever it opened.
    ASSERT_EQ(db.openObjectCount(), 0);
    std::unique_ptr<AcDbDatabase> back = writeAndRead(db, std::string("roundtrip_") + GetParam().name);
    EXPECT_TRUE(sameDrawing(db, *back));
    // A second generation is identical too (nothing drifts).
    std::unique_ptr<AcDbDatabase> again = writeAndRead(*back, std::string("roundtrip2_") + GetParam().name);
    EXPECT_TRUE(sameDrawing(*back, *again));
    EXPECT_EQ(back->openObjectCount(), 0);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, DxfRoundTrip, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST_F(ArxDbTest, ReadDrawingKeepsHandlesOwnersAndSeed)
{
    const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    // Taken before writing, so that it is the number the file has to carry.
    const Adesk::UInt64 seed = db->handseed().value();
    std::unique_ptr<AcDbDatabase> back = writeAndRead(*db, "handles_owners_seed");
    AcDbObjectId same;
    // Ids belong to one database, handles are the same in both, so the line is looked up by its
    // handle. The false asks for no new entry if the handle is unknown.
    ASSERT_EQ(back->getAcDbObjectId(same, false, line.handle()), Acad::eOk);
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(ent, same, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ent->ownerId(), back->modelSpaceId());
    EXPECT_EQ(ent->ownerId().handle(), db->modelSpaceId().handle());
    ent->close();
    EXPECT_EQ(back->handseed().value(), seed);
    // The next object of the read drawing gets a handle never used before.
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, back->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* next = new AcDbLine();
    AcDbObjectId nextId;
    ms->appendAcDbEntity(nextId, next);
    next->close();
    ms->close();
    // At or above the old seed is enough: handles handed out earlier all lie below it.
    EXPECT_GE(nextId.handle().value(), seed);
}
