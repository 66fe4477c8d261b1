// The view's display and device lists by numbers: each row builds a small
// drawing, reads it and checks the primitives at their device coordinates
// under one fixed transform (2 device units per drawing unit, the drawing's
// origin at device (100, 1000), y down).

#include "platform/arx/AcDb2dPolyline.h"
#include "platform/arx/AcDb3dPolyline.h"
#include "platform/arx/AcDbArc.h"
#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbEllipse.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbLinetypeTable.h"
#include "platform/arx/AcDbMText.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/AcDbRasterImage.h"
#include "platform/arx/AcDbRasterImageDef.h"
#include "platform/arx/AcDbSolid.h"
#include "platform/arx/AcDbText.h"
#include "platform/storeymgr/AciPalette.h"
#include "platform/storeymgr/DeviceList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A drawing being built for one row.
class Drawing {
public:
    Drawing() : db(std::make_unique<AcDbDatabase>()) {}

    // Appends the entity to model space, or to the block given as space, and closes it. The
    // database owns it from then on, so rows set its properties beforehand and reopen it by the
    // returned id for later changes.
    AcDbObjectId add(AcDbEntity* ent, AcDbObjectId space = AcDbObjectId::kNull)
    {
        // With a layer the database keeps the properties the row gave.
        if (ent->layerId().isNull()) ent->setLayer(zeroLayer());
        AcDbBlockTableRecord* btr = nullptr;
        acdbOpenObject(btr, space.isNull() ? db->modelSpaceId() : space, AcDb::kForWrite);
        AcDbObjectId id;
        btr->appendAcDbEntity(id, ent);
        ent->close();
        btr->close();
        return id;
    }
    // Adds a layer with an index colour. It can be off or frozen, which the builder treats alike,
    // and can carry a linetype for its by-layer entities.
    AcDbObjectId layer(const char16_t* name, int color, bool off = false, bool frozen = false,
                       AcDbObjectId linetype = AcDbObjectId::kNull)
    {
        AcDbLayerTable* table = nullptr;
        db->getLayerTable(table, AcDb::kForWrite);
        auto* rec = new AcDbLayerTableRecord;
        rec->setName(name);
        AcCmColor c;
        c.setColorIndex(static_cast<Adesk::UInt16>(color));
        rec->setColor(c);
        rec->setIsOff(off);
        rec->setIsFrozen(frozen);
        if (!linetype.isNull()) rec->setLinetypeObjectId(linetype);
        AcDbObjectId id;
        table->add(id, rec);
        rec->close();
        table->close();
        return id;
    }
    AcDbObjectId zeroLayer()
    {
        AcDbLayerTable* table = nullptr;
        db->getLayerTable(table, AcDb::kForRead);
        AcDbObjectId id;
        table->getAt(u"0", id);
        table->close();
        return id;
    }
    // Takes both lengths as positive numbers and stores the gap as negative, the way linetypes
    // mark it: dashed(5, 5) gives {5, -5}. The name is fixed, and no row calls it twice.
    AcDbObjectId dashed(double dash, double gap)
    {
        AcDbLinetypeTable* table = nullptr;
        db->getLinetypeTable(table, AcDb::kForWrite);
        auto* lt = new AcDbLinetypeTableRecord;
        lt->setName(u"GESTRICHELT");
        lt->setNumDashes(2);
        lt->setDashLengthAt(0, dash);
        lt->setDashLengthAt(1, -gap);
        lt->setPatternLength(dash + gap);
        AcDbObjectId id;
        table->add(id, lt);
        lt->close();
        table->close();
        return id;
    }
    // Returns an empty block; rows fill it by passing its id to add as the space.
    AcDbObjectId block(const char16_t* name)
    {
        AcDbBlockTable* table = nullptr;
        db->getBlockTable(table, AcDb::kForWrite);
        auto* rec = new AcDbBlockTableRecord;
        rec->setName(name);
        AcDbObjectId id;
        table->add(id, rec);
        rec->close();
        table->close();
        return id;
    }
    // Registers a picture definition for the file and places an image that refers to it. u and v
    // are the full bottom and left edges in drawing units, independent of the picture's pixel
    // size.
    AcDbObjectId image(const QString& file, AcGePoint3d origin, AcGeVector3d u, AcGeVector3d v)
    {
        AcDbObjectId dictId;
        AcDbRasterImageDef::createImageDictionary(db.get(), dictId);
        auto* def = new AcDbRasterImageDef;
        def->setSourceFileName(file.toStdU16String().c_str());
        def->load();
        AcDbDictionary* dict = nullptr;
        acdbOpenObject(dict, dictId, AcDb::kForWrite);
        AcDbObjectId defId;
        dict->setAt(file.isEmpty() ? u"leer" : u"bild", def, defId);
        def->close();
        dict->close();
        auto* img = new AcDbRasterImage;
        img->setImageDefId(defId);
        img->setOrientation(origin, u, v);
        // Goes through add, so the image gets layer "0" like other entities that name no layer.
        return add(img);
    }
    std::unique_ptr<AcDbDatabase> db;
};

AcCmColor aci(int index)
{
    AcCmColor c;
    c.setColorIndex(static_cast<Adesk::UInt16>(index));
    return c;
}

AcCmColor byBlock()
{
    AcCmColor c;
    c.setColorMethod(AcCm::kByBlock);
    return c;
}

// The caller hands the new line to Drawing::add, which passes it to the database.
AcDbLine* line(double x0, double y0, double x1, double y1) { return new AcDbLine({x0, y0, 0}, {x1, y1, 0}); }

// A PNG header of the given size: the view reads only the size from the file.
QString writePngHeader(const QString& path, quint32 width, quint32 height)
{
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    // PNG stores numbers with the high byte first: 40 becomes 00 00 00 28.
    auto be32 = [&](quint32 v) {
        for (int s = 24; s >= 0; s -= 8) bytes.append(static_cast<char>((v >> s) & 0xFF));
    };
    // The length of the header chunk's data: four bytes each for width and height and the five
    // below.
    be32(13);
    bytes.append("IHDR");
    be32(width);
    be32(height);
    // The length is given because the literal contains zero bytes, at which a plain C string would
    // end.
    bytes.append("\x08\x02\x00\x00\x00", 5);
    // The checksum field stays zero and no picture data follows, so the file serves readers of the
    // size and is no complete picture.
    be32(0);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// What a row expects. The constructor converts implicitly, so a row that draws nothing can write
// just {0}; kind and colour are then not compared.
struct Expect {
    Expect(size_t n, DlPrimitive::Kind k = DlPrimitive::Polyline, std::uint32_t c = 0, std::vector<DlPoint> p = {},
           std::function<void(const DeviceList&)> m = {})
        : items(n), kind(k), rgb(c), points(std::move(p)), more(std::move(m))
    {
    }
    size_t items;                          // device items in all
    DlPrimitive::Kind kind;                // of the first item
    std::uint32_t rgb;                     // of the first item
    // Looked up in any order and among the points of all items, so rows where order matters check
    // it in more.
    std::vector<DlPoint> points;           // each a point of some item
    // May be empty; the test asks before calling it.
    std::function<void(const DeviceList&)> more;
};

// The name also becomes part of the test's name, with other characters than letters and digits
// replaced, so names must still differ after that.
struct Row {
    const char* name;
    std::function<void(Drawing&, const QString& dir)> make;
    Expect expect;
};

// Searches the points of all items with a tolerance of 1e-6 device units. It finds stored points
// only, not places along a line between them.
bool hasPoint(const DeviceList& dev, const DlPoint& p)
{
    for (const DlPoint& q : dev.points)
        if (std::fabs(q.x - p.x) < 1e-6 && std::fabs(q.y - p.y) < 1e-6) return true;
    return false;
}

// Turns (10, 5) into (10 * 2 + 100, 1000 - 5 * 2) = (120, 990); the expected points below are
// worked out this way.
const ViewTransform kView{2.0, 100.0, 1000.0};
// Wide enough that the rows see whole primitives; clipping has its own test below.
const DlRect kEverywhere{-1e7, -1e7, 1e7, 1e7};

// The table is built at the first call and kept, so the index of a test and the index used for its
// name mean the same row.
const std::vector<Row>& rows()
{
    static const std::vector<Row> table = {
        {"line in an index colour",
         [](Drawing& d, const QString&) {
             // Ten drawing units become 20 device units, from x 100 to 120.
             AcDbLine* l = line(0, 0, 10, 0);
             l->setColor(aci(1));
             d.add(l);
         },
         {1, DlPrimitive::Polyline, 0xFF0000, {{100, 1000}, {120, 1000}}}},
        {"true colour",
         [](Drawing& d, const QString&) {
             AcDbLine* l = line(0, 0, 0, 10);
             AcCmColor c;
             // The three parts appear as 0x123456, red in the high byte, without passing through
             // the palette.
             c.setRGB(0x12, 0x34, 0x56);
             l->setColor(c);
             d.add(l);
         },
         {1, DlPrimitive::Polyline, 0x123456, {{100, 1000}, {100, 980}}}},
        {"colour 7 is black on the paper",
         [](Drawing& d, const QString&) {
             AcDbLine* l = line(0, 0, 1, 0);
             l->setColor(aci(7));
             d.add(l);
         },
         {1, DlPrimitive::Polyline, 0x000000, {{100, 1000}, {102, 1000}}}},
        {"bulged polyline, its arc through the bulge's far point",
         [](Drawing& d, const QString&) {
             auto* pl = new AcDbPolyline;
             // A bulge of 1 is a half circle. From (0, 0) to (10, 0) it turns counterclockwise
             // through (5, -5), device (110, 1010), which the 18th of its 36 chords reaches
             // exactly.
             pl->addVertexAt(0, AcGePoint2d(0, 0), 1.0);
             pl->addVertexAt(1, AcGePoint2d(10, 0));
             pl->addVertexAt(2, AcGePoint2d(10, 10));
             d.add(pl);
         },
         {1, DlPrimitive::Polyline, 0, {{100, 1000}, {110, 1010}, {120, 1000}, {120, 980}},
          [](const DeviceList& dev) { EXPECT_FALSE(dev.items[0].source->closed); }}},
        {"closed polyline ends where it starts",
         [](Drawing& d, const QString&) {
             auto* pl = new AcDbPolyline;
             pl->addVertexAt(0, AcGePoint2d(0, 0));
             pl->addVertexAt(1, AcGePoint2d(10, 0));
             pl->addVertexAt(2, AcGePoint2d(10, 10));
             // The database adds no vertex for closing; the last piece runs back to (0, 0).
             pl->setClosed(true);
             d.add(pl);
         },
         {1, DlPrimitive::Polyline, 0, {{100, 1000}, {120, 1000}, {120, 980}},
          [](const DeviceList& dev) {
              const DeviceItem& item = dev.items[0];
              EXPECT_TRUE(item.source->closed);
              // Three vertices and the repeated first one: drawCurve keeps the returning point and
              // marks the run closed as well.
              ASSERT_EQ(item.count, 4u);
              EXPECT_DOUBLE_EQ(dev.pointsOf(item)[3].x, 100);
              EXPECT_DOUBLE_EQ(dev.pointsOf(item)[3].y, 1000);
          }}},
        {"2D and 3D polylines",
         [](Drawing& d, const QString&) {
             AcGePoint3dArray pts;
             pts.append(AcGePoint3d(0, 0, 0));
             pts.append(AcGePoint3d(5, 5, 0));
             d.add(new AcDb2dPolyline(AcDb::k2dSimplePoly, pts));
             AcGePoint3dArray pts3;
             // Different heights show that z is dropped: (1, 1, 4) lands at (102, 998).
             pts3.append(AcGePoint3d(1, 1, 4));
             pts3.append(AcGePoint3d(2, 1, 9));
             d.add(new AcDb3dPolyline(AcDb::k3dSimplePoly, pts3));
         },
         {2, DlPrimitive::Polyline, 0, {{100, 1000}, {110, 990}, {102, 998}, {104, 998}}}},
        {"arc",
         [](Drawing& d, const QString&) { d.add(new AcDbArc({0, 0, 0}, 10.0, 0.0, kPi / 2)); },
         {1, DlPrimitive::Polyline, 0, {{120, 1000}, {100, 980}}}},
        {"circle, closed",
         [](Drawing& d, const QString&) { d.add(new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 5.0)); },
         {1, DlPrimitive::Polyline, 0, {{110, 1000}, {100, 990}, {90, 1000}, {100, 1010}},
          [](const DeviceList& dev) { EXPECT_TRUE(dev.items[0].source->closed); }}},
        {"solid of four points, filled, in drawing order",
         [](Drawing& d, const QString&) { d.add(new AcDbSolid({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0})); },
         {1, DlPrimitive::Fill, 0, {},
          [](const DeviceList& dev) {
              const DeviceItem& item = dev.items[0];
              ASSERT_EQ(item.count, 4u);
              const DlPoint* p = dev.pointsOf(item);
              // The corners were given in the order 0, 1, 2, 3 and must come out as 0, 1, 3, 2; in
              // the given order the outline would cross itself.
              const DlPoint want[4] = {{100, 1000}, {120, 1000}, {120, 980}, {100, 980}};
              for (int i = 0; i < 4; ++i) {
                  EXPECT_DOUBLE_EQ(p[i].x, want[i].x) << i;
                  EXPECT_DOUBLE_EQ(p[i].y, want[i].y) << i;
              }
          }}},
        {"solid of three points",
         [](Drawing& d, const QString&) { d.add(new AcDbSolid({0, 0, 0}, {10, 0, 0}, {0, 10, 0})); },
         {1, DlPrimitive::Fill, 0, {{100, 1000}, {120, 1000}, {100, 980}},
          [](const DeviceList& dev) { EXPECT_EQ(dev.items[0].count, 3u); }}},
        {"rotated text aligned at its centre",
         [](Drawing& d, const QString&) {
             auto* t = new AcDbText({0, 0, 0}, u"Vorlauf", AcDbObjectId::kNull, 2.5, kPi / 2);
             // A centred text stands at its alignment point (5, 5), device (110, 990); its
             // position at the origin must not be used.
             t->setHorizontalMode(AcDb::kTextCenter);
             t->setAlignmentPoint({5, 5, 0});
             t->setWidthFactor(0.8);
             d.add(t);
         },
         {1, DlPrimitive::Text, 0, {{110, 990}},
          [](const DeviceList& dev) {
              const DeviceItem& item = dev.items[0];
              EXPECT_EQ(item.source->text, u"Vorlauf");
              EXPECT_EQ(item.source->hAlign, DlHAlign::Center);
              EXPECT_EQ(item.source->vAlign, DlVAlign::Baseline);
              // Along the baseline: 2.5 x 0.8 drawing units upwards = 4 device units up.
              EXPECT_NEAR(item.xAxis.x, 0.0, 1e-9);
              EXPECT_NEAR(item.xAxis.y, -4.0, 1e-9);
              // Up is 2.5 drawing units, not narrowed by the width factor. After the quarter turn
              // it points left, hence -5 device units.
              EXPECT_NEAR(item.yAxis.x, -5.0, 1e-9);
              EXPECT_NEAR(item.yAxis.y, 0.0, 1e-9);
          }}},
        {"text mirrored in x and zero-height text",
         [](Drawing& d, const QString&) {
             auto* t = new AcDbText({1, 0, 0}, u"R", AcDbObjectId::kNull, 1.0, 0.0);
             // Mirroring reverses the baseline axis while the anchor stays: one drawing unit
             // becomes -2 device units in x.
             t->mirroredInX(true);
             d.add(t);
             // A text without height has no frame, so just one of the two texts becomes an item.
             d.add(new AcDbText({0, 0, 0}, u"flach", AcDbObjectId::kNull, 0.0, 0.0));
         },
         {1, DlPrimitive::Text, 0, {{102, 1000}},
          [](const DeviceList& dev) { EXPECT_NEAR(dev.items[0].xAxis.x, -2.0, 1e-9); }}},
        {"single-line text of many lines: the first line, without codes",
         [](Drawing& d, const QString&) {
             auto* m = new AcDbMText;
             m->setLocation({0, 10, 0});
             m->setTextHeight(3.0);
             m->setAttachment(AcDbMText::kMiddleCenter);
             // The font code goes up to its semicolon, the braces vanish, and the paragraph code
             // ends the line, which leaves "Heizkreis".
             m->setContents(u"{\\fArial|b0;Heiz}kreis\\Pzweite Zeile");
             d.add(m);
         },
         {1, DlPrimitive::Text, 0, {{100, 980}},
          [](const DeviceList& dev) {
              EXPECT_EQ(dev.items[0].source->text, u"Heizkreis");
              EXPECT_EQ(dev.items[0].source->vAlign, DlVAlign::Middle);
              EXPECT_EQ(dev.items[0].source->hAlign, DlHAlign::Center);
          }}},
        {"block reference with an attribute in the reference's colour",
         [](Drawing& d, const QString&) {
             const AcDbObjectId blk = d.block(u"SYM");
             AcDbLine* l = line(0, 0, 1, 0);
             // By block, so the line must come out in the reference's colour 2, yellow.
             l->setColor(byBlock());
             d.add(l, blk);
             // A definition belongs to the block as a template and must not appear beside the
             // attribute, so two items are expected and not three.
             d.add(new AcDbAttributeDefinition({0, 1, 0}, u"?", u"NR", u"Nummer"), blk);
             auto* ref = new AcDbBlockReference({20, 0, 0}, blk);
             ref->setColor(aci(2));
             const AcDbObjectId refId = d.add(ref);
             AcDbBlockReference* open = nullptr;
             // add has already closed the reference, so it is opened again by id to take its
             // attributes.
             acdbOpenObject(open, refId, AcDb::kForWrite);
             // The position is given in model space. It must land at (140, 998); with the block
             // transform applied again it would stand 20 units further right.
             auto* attr = new AcDbAttribute({20, 1, 0}, u"A1", u"NR");
             attr->setHeight(2.0);
             attr->setColor(byBlock());
             open->appendAttribute(attr);
             attr->close();
             auto* hidden = new AcDbAttribute({20, 5, 0}, u"X", u"VERSTECKT");
             hidden->setHeight(2.0);
             // Left out by its own flag, although its layer is visible.
             hidden->setInvisible(true);
             open->appendAttribute(hidden);
             hidden->close();
             open->close();
         },
         {2, DlPrimitive::Polyline, 0xFFFF00, {{140, 1000}, {142, 1000}, {140, 998}},
          [](const DeviceList& dev) {
              EXPECT_EQ(dev.items[1].source->kind, DlPrimitive::Text);
              EXPECT_EQ(dev.items[1].source->text, u"A1");
              EXPECT_EQ(dev.items[1].source->rgb, 0xFFFF00u);
          }}},
        {"reference nested two deep with rotation and scale; by-block colour",
         [](Drawing& d, const QString&) {
             const AcDbObjectId inner = d.block(u"INNEN");
             AcDbLine* l = line(0, 0, 1, 0);
             l->setColor(byBlock());
             d.add(l, inner);
             const AcDbObjectId outer = d.block(u"AUSSEN");
             // Traces the line's end (1, 0): scaled by 2 and turned it is (0, 2), moved it is (10,
             // 2); the outer reference makes that (130, 6), device (360, 988).
             auto* innerRef = new AcDbBlockReference({10, 0, 0}, inner);
             innerRef->setRotation(kPi / 2);
             innerRef->setScaleFactors(AcGeScale3d(2.0));
             // By block again, so the colour passes through two references: the outermost one's
             // green reaches the line.
             innerRef->setColor(byBlock());
             d.add(innerRef, outer);
             auto* ref = new AcDbBlockReference({100, 0, 0}, outer);
             ref->setScaleFactors(AcGeScale3d(3.0));
             ref->setColor(aci(3));
             d.add(ref);
         },
         {1, DlPrimitive::Polyline, 0x00FF00, {{360, 1000}, {360, 988}}}},
        {"layer 0 inside a block takes the reference's layer",
         [](Drawing& d, const QString&) {
             const AcDbObjectId blue = d.layer(u"BLAU", 5);
             const AcDbObjectId blk = d.block(u"B0");
             AcDbLine* l = line(0, 0, 1, 0);
             // The line has no colour of its own, so it can only turn blue through the layer of
             // the reference.
             l->setLayer(d.zeroLayer());
             d.add(l, blk);
             auto* ref = new AcDbBlockReference({0, 0, 0}, blk);
             ref->setLayer(blue);
             d.add(ref);
             // Drawn directly on the blue layer, for comparison with the line from the block.
             AcDbLine* own = line(0, 5, 1, 5);
             own->setLayer(blue);
             d.add(own);
         },
         {2, DlPrimitive::Polyline, 0x0000FF, {{100, 1000}, {100, 990}},
          [](const DeviceList& dev) { EXPECT_EQ(dev.items[1].source->rgb, 0x0000FFu); }}},
        {"lineweight by entity and by layer default",
         [](Drawing& d, const QString&) {
             AcDbLine* thick = line(0, 0, 1, 0);
             // Stored as 50 hundredths of a millimetre, so 0.5 is expected.
             thick->setLineWeight(AcDb::kLnWt050);
             d.add(thick);
             // Takes its weight from layer "0", which comes out as the default of 0.25.
             d.add(line(0, 1, 1, 1));
         },
         {2, DlPrimitive::Polyline, 0, {},
          [](const DeviceList& dev) {
              EXPECT_DOUBLE_EQ(dev.items[0].source->weightMm, 0.5);
              EXPECT_DOUBLE_EQ(dev.items[1].source->weightMm, 0.25);
          }}},
        {"dashed linetype by layer: the dashes, not the gaps",
         [](Drawing& d, const QString&) {
             const AcDbObjectId dashes = d.dashed(5.0, 5.0);
             const AcDbObjectId layer = d.layer(u"UMBRUCH", 8, false, false, dashes);
             // Over 20 units the pattern draws 0 to 5 and 10 to 15, in device x 100 to 110 and 120
             // to 130. The line ends with a gap, so there are two items.
             AcDbLine* l = line(0, 0, 20, 0);
             l->setLayer(layer);
             d.add(l);
         },
         {2, DlPrimitive::Polyline, 0x808080, {{100, 1000}, {110, 1000}, {120, 1000}, {130, 1000}},
          [](const DeviceList& dev) { EXPECT_FALSE(hasPoint(dev, {115, 1000})); }}},
        {"dashed linetype of the entity, scaled",
         [](Drawing& d, const QString&) {
             const AcDbObjectId dashes = d.dashed(1.0, 1.0);
             AcDbLine* l = line(0, 0, 0, 8);
             l->setLinetype(dashes);
             // Doubles the pattern of 1 and 1: dashes from y 0 to 2 and from 4 to 6, in device y
             // 1000 to 996 and 992 to 988.
             l->setLinetypeScale(2.0);
             d.add(l);
         },
         {2, DlPrimitive::Polyline, 0, {{100, 1000}, {100, 996}, {100, 992}, {100, 988}}}},
        {"raster image with its file",
         [](Drawing& d, const QString& dir) {
             // The 40 x 20 pixels do not decide the size on the device; the edges of 20 and 10
             // drawing units do, giving 40 and 20 device units.
             d.image(writePngHeader(dir + "/logo.png", 40, 20), {0, 0, 0}, {20, 0, 0}, {0, 10, 0});
         },
         {1, DlPrimitive::Image, 0, {{100, 1000}, {140, 1000}, {100, 980}},
          [](const DeviceList& dev) {
              EXPECT_EQ(dev.items[0].source->imageWidth, 40);
              EXPECT_EQ(dev.items[0].source->imageHeight, 20);
          }}},
        {"raster image without its file: the outline",
         [](Drawing& d, const QString& dir) { d.image(dir + "/fehlt.png", {0, 0, 0}, {20, 0, 0}, {0, 10, 0}); },
         {1, DlPrimitive::Polyline, 0, {{100, 1000}, {140, 1000}, {140, 980}, {100, 980}}}},
        {"raster image too large to read: the outline",
         [](Drawing& d, const QString& dir) {
             // A side of 100000 exceeds the limit of 8192. The outline has the corner (20, 10),
             // which an image primitive does not store as a point, so (140, 980) tells the two
             // apart.
             d.image(writePngHeader(dir + "/riesig.png", 100000, 100000), {0, 0, 0}, {20, 0, 0}, {0, 10, 0});
         },
         {1, DlPrimitive::Polyline, 0, {{140, 980}}}},
        // Skipped.
        {"layer off", [](Drawing& d, const QString&) {
             AcDbLine* l = line(0, 0, 1, 0);
             // The first flag switches the layer off; the row below freezes one instead.
             l->setLayer(d.layer(u"AUS", 1, true));
             d.add(l);
         }, {0}},
        {"layer frozen", [](Drawing& d, const QString&) {
             AcDbLine* l = line(0, 0, 1, 0);
             l->setLayer(d.layer(u"GEFROREN", 1, false, true));
             d.add(l);
         }, {0}},
        {"reference on a layer that is off, its contents too", [](Drawing& d, const QString&) {
             const AcDbObjectId blk = d.block(u"WEG");
             // The line itself stands on the visible layer "0"; what hides it is the layer of the
             // reference, at which drawing stops.
             d.add(line(0, 0, 1, 0), blk);
             auto* ref = new AcDbBlockReference({0, 0, 0}, blk);
             ref->setLayer(d.layer(u"AUS", 1, true));
             d.add(ref);
         }, {0}},
        {"erased entity", [](Drawing& d, const QString&) {
             const AcDbObjectId id = d.add(line(0, 0, 1, 0));
             AcDbEntity* ent = nullptr;
             acdbOpenObject(ent, id, AcDb::kForWrite);
             // The entity stays in the block's list with an erased mark, which the builder has to
             // respect.
             ent->erase();
             ent->close();
         }, {0}},
        {"invisible entity", [](Drawing& d, const QString&) {
             AcDbLine* l = line(0, 0, 1, 0);
             l->setVisibility(AcDb::kInvisible);
             d.add(l);
         }, {0}},
        {"attribute definition and point", [](Drawing& d, const QString&) {
             // Both are left out on purpose and do not count as skipped kinds.
             d.add(new AcDbAttributeDefinition({0, 1, 0}, u"?", u"NR", u"Nummer"));
             d.add(new AcDbPoint({3, 3, 0}));
         }, {0}},
        {"non-finite coordinate", [](Drawing& d, const QString&) {
             // One bad coordinate drops the whole line, so no NaN or infinity reaches the points
             // or the extents.
             d.add(line(0, 0, std::numeric_limits<double>::quiet_NaN(), 0));
             d.add(line(0, 0, std::numeric_limits<double>::infinity(), 1));
         }, {0}},
        {"other kinds are counted", [](Drawing& d, const QString&) {
             // An ellipse gives no item here; the counter itself is checked in the extents test
             // below.
             d.add(new AcDbEllipse({0, 0, 0}, AcGeVector3d::kZAxis, {4, 0, 0}, 0.5));
         }, {0, DlPrimitive::Polyline, 0, {}, nullptr}},
        {"a block that contains itself is drawn once", [](Drawing& d, const QString&) {
             const AcDbObjectId self = d.block(u"SELBST");
             d.add(line(0, 0, 1, 0), self);
             // When this inner reference is reached its block is already being drawn, so no second
             // line appears 5 units to the right.
             d.add(new AcDbBlockReference({5, 0, 0}, self), self);
             d.add(new AcDbBlockReference({0, 0, 0}, self));
         }, {1, DlPrimitive::Polyline, 0, {{100, 1000}, {102, 1000}}}},
        {"nesting stops at 16", [](Drawing& d, const QString&) {
             AcDbObjectId below;
             // Builds from the innermost block outwards, because a reference needs an existing
             // block. Block i holds a line at y = i and is drawn at depth i, so the last line is
             // at y = 16, device 968, and y = 17, device 966, is missing.
             for (int i = 20; i >= 1; --i) {
                 const AcDbObjectId blk = d.block((u"TIEFE" + std::u16string(1, static_cast<char16_t>(u'A' + i))).c_str());
                 d.add(line(0, i, 1, i), blk);
                 if (!below.isNull()) d.add(new AcDbBlockReference({0, 0, 0}, below), blk);
                 below = blk;
             }
             d.add(new AcDbBlockReference({0, 0, 0}, below));
         }, {16, DlPrimitive::Polyline, 0, {{100, 998}, {100, 968}},
             [](const DeviceList& dev) { EXPECT_FALSE(hasPoint(dev, {100, 966})); }}},
    };
    return table;
}

class DisplayListRows : public ::testing::TestWithParam<size_t> {};

// Runs a row through the whole chain: drawing, display list, device list. The checks therefore
// cover both lists together.
TEST_P(DisplayListRows, PrimitivesAtTheirDevicePoints)
{
    const Row& row = rows()[GetParam()];
    SCOPED_TRACE(row.name);
    // Holds the picture files of the row and deletes them when the test ends, so it has to live
    // through the build.
    QTemporaryDir dir;
    Drawing drawing;
    acdbHostApplicationServices()->setWorkingDatabase(drawing.db.get());
    row.make(drawing, dir.path());
    DisplayList list;
    list.build(drawing.db.get());
    // Device items point to their primitives, so the display list has to outlive this one.
    DeviceList dev;
    dev.build(list, kView, kEverywhere);
    // Stops the test on a wrong count, since the checks below read items by index.
    ASSERT_EQ(dev.items.size(), row.expect.items);
    if (row.expect.items > 0) {
        EXPECT_EQ(dev.items[0].source->kind, row.expect.kind);
        EXPECT_EQ(dev.items[0].source->rgb, row.expect.rgb);
    }
    for (const DlPoint& p : row.expect.points) EXPECT_TRUE(hasPoint(dev, p)) << p.x << ", " << p.y;
    if (row.expect.more) row.expect.more(dev);
    // Clears the global pointer before the drawing's database is destroyed at the end of the
    // scope.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

// Takes its upper bound from the table, so a new row is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Kinds, DisplayListRows, ::testing::Range<size_t>(0, rows().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             // Test names allow letters, digits and underscores. The cast is
                             // needed because isalnum is undefined for negative char values.
                             for (const char* c = rows()[info.param].name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(DisplayList, ExtentsAreWhatIsDrawnAndOtherKindsAreCounted)
{
    Drawing d;
    d.add(line(-5, 2, 10, 7));
    AcDbLine* off = line(500, 500, 600, 600);
    // If this line counted, the extents would reach to 600.
    off->setLayer(d.layer(u"AUS", 1, true));
    d.add(off);
    // Would reach to x = 400, but it has no primitive and so no part in the extents. It alone is
    // counted; the line on the layer that is off is hidden before its kind matters.
    d.add(new AcDbEllipse({0, 0, 0}, AcGeVector3d::kZAxis, {400, 0, 0}, 0.5));
    DisplayList list;
    list.build(d.db.get());
    EXPECT_DOUBLE_EQ(list.extents.min.x, -5);
    EXPECT_DOUBLE_EQ(list.extents.min.y, 2);
    EXPECT_DOUBLE_EQ(list.extents.max.x, 10);
    EXPECT_DOUBLE_EQ(list.extents.max.y, 7);
    EXPECT_EQ(list.skippedKinds, 1);
    // Building again without a database must clear the earlier result, the extents included.
    list.build(nullptr);
    EXPECT_TRUE(list.primitives.empty());
    EXPECT_TRUE(list.extents.isEmpty());
}

TEST(DeviceList, CullsAndClipsToTheTarget)
{
    Drawing d;
    d.add(line(0, 0, 100, 0));                                           // crosses the right edge
    d.add(line(500, 0, 600, 0));                                         // outside: culled
    d.add(new AcDbSolid({40, -10, 0}, {60, -10, 0}, {40, 10, 0}, {60, 10, 0})); // crosses the top edge
    DisplayList list;
    list.build(d.db.get());
    DeviceList dev;
    // Device x 100..200 holds drawing x 0..50; device y 990..1010 holds y -5..5.
    dev.build(list, kView, DlRect{100, 990, 200, 1010});
    // The line from 500 to 600 lies at device x 1100 and beyond, so it leaves no item at all, not
    // even an empty one.
    ASSERT_EQ(dev.items.size(), 2u);
    const DlPoint* l = dev.pointsOf(dev.items[0]);
    EXPECT_DOUBLE_EQ(l[0].x, 100);
    // Cut at the right edge: device 200 is drawing x 50, while the line itself runs on to 100.
    EXPECT_DOUBLE_EQ(l[1].x, 200);
    // Unclipped, the solid covers device x 180 to 220 and y 980 to 1020. The loop checks bounds,
    // not corners, since clipping may change the number and order of points.
    for (size_t i = 0; i < dev.items[1].count; ++i) {
        const DlPoint p = dev.pointsOf(dev.items[1])[i];
        EXPECT_GE(p.y, 990);
        EXPECT_LE(p.y, 1010);
        EXPECT_GE(p.x, 180);
        EXPECT_LE(p.x, 200);
    }
}

TEST(Palette, NamedColoursAndGreys)
{
    EXPECT_EQ(aciToRgb(1), 0xFF0000u);
    EXPECT_EQ(aciToRgb(3), 0x00FF00u);
    EXPECT_EQ(aciToRgb(5), 0x0000FFu);
    EXPECT_EQ(aciToRgb(7), 0x000000u);
    EXPECT_EQ(aciToRgb(8), 0x808080u);
    EXPECT_EQ(aciToRgb(10), 0xFF0000u);  // hue 0, full
    EXPECT_EQ(aciToRgb(90), 0x00FF00u);  // hue 120, full
    // Zero and numbers above the palette come out black.
    EXPECT_EQ(aciToRgb(0), 0x000000u);
    EXPECT_EQ(aciToRgb(300), 0x000000u);
}

} // namespace
