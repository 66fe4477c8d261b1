/*
 * Turns one table row into entities of a drawing database. RowGeometry builds the row's primitives
 * and points, and fillSpace appends them together with references to the nested blocks.
 * nestedDefinition and fillSpace call each other, so a nested block's content is built the same
 * way inside its own definition, with the `nesting` set and the `why` text handed down the whole
 * path. RowPicture follows the same nesting without a database and yields a flat list of
 * primitives. Failures come back as FALSE or a null id, with the German message in `why`.
 */
#include "tools/symlibgen/BlockDrawing.h"

#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbArc.h"
#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/AcDbSolid.h"
#include "platform/arx/base/AcGePoint2d.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/mfc/CString.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace symlib {
namespace {

constexpr double kPi = 3.14159265358979323846;

CString cs(const QString& s) { return CString(s); }

// The presence of the parameter decides, not its value; RowGeometry reads the value as the line's
// length.
bool isConnectionLineRow(const BlockRow& row) { return row.params.count("lines") != 0; }

// The new entity belongs to the caller and is in no database yet. Points are read by index, so a
// primitive must bring what its kind needs: two for a line, three for a solid, one for a circle,
// arc or point.
AcDbEntity* makeEntity(const Prim& p)
{
    switch (p.kind) {
    case Prim::Line: return new AcDbLine({p.pts[0].x, p.pts[0].y, 0}, {p.pts[1].x, p.pts[1].y, 0});
    case Prim::Polyline: {
        auto* pl = new AcDbPolyline(unsigned(p.pts.size()));
        // `bulges` runs parallel to `pts` and needs an entry for each vertex, 0 for a straight
        // segment.
        for (size_t i = 0; i < p.pts.size(); ++i) pl->addVertexAt(unsigned(i), AcGePoint2d(p.pts[i].x, p.pts[i].y), p.bulges[i]);
        pl->setClosed(p.closed);
        return pl;
    }
    case Prim::Circle: return new AcDbCircle({p.pts[0].x, p.pts[0].y, 0}, AcGeVector3d::kZAxis, p.radius);
    case Prim::Arc:
        // The tables give angles in degrees and AcDbArc takes radians: 90 becomes 1.5708.
        return new AcDbArc({p.pts[0].x, p.pts[0].y, 0}, p.radius, p.startAngle * kPi / 180, p.endAngle * kPi / 180);
    case Prim::Solid:
        return new AcDbSolid({p.pts[0].x, p.pts[0].y, 0}, {p.pts[1].x, p.pts[1].y, 0}, {p.pts[2].x, p.pts[2].y, 0});
    case Prim::Point: return new AcDbPoint({p.pts[0].x, p.pts[0].y, 0});
    }
    // Reached only by a kind without a case above. appendPrim uses the result at once, so a new
    // kind needs its own case here.
    return nullptr;
}

// Geometry on "0" ByBlock; a primitive that names a layer goes there ByLayer.
bool appendPrim(AcDbDatabase& db, AcDbObjectId space, const Prim& p)
{
    AcDbEntity* e = makeEntity(p);
    const QString layer = p.layer.isEmpty() ? QStringLiteral("0") : p.layer;
    // The layer is looked up in `db` itself, because a layer id is valid only in the database it
    // comes from.
    const AcDbObjectId layerId = tvkLayerUtil::getLayerId(cs(layer), 7, &db);
    e->setLayer(layerId);
    // Colour index 0 is ByBlock, so the inserted reference decides the colour; 256 is ByLayer.
    e->setColorIndex(p.layer.isEmpty() ? 0 : 256);
    return !appendAcDbEntity(e, space).isNull();
}

// Serves both kinds of row. A label field shows its text and prompts with its tag; a connection
// point prompts with its text and stays hidden.
AcDbAttributeDefinition* makeAttDef(const BlockRow& row, const PointDef& point)
{
    const bool label = IsLabelRow(row);
    // A label takes its height from "th", or 1.0 without it. A connection point gets 1.0 in a
    // millimetre row and 0.25 in any other.
    const double height = label ? row.params.count("th") ? row.params.at("th") : 1.0 : row.millimetres ? 1.0 : 0.25;
    auto* def = new AcDbAttributeDefinition(AcGePoint3d(point.x, point.y, 0), point.text.toStdU16String().c_str(),
                                            point.tag.toStdU16String().c_str(),
                                            (label ? point.tag : point.text).toStdU16String().c_str());
    def->setHeight(height);
    def->setWidthFactor(1.0);
    // Connection points are data for the program: invisible, and preset so that inserting the
    // block does not ask for their values. Label fields are the reverse.
    def->setInvisible(!label);
    def->setPreset(!label);
    def->setColorIndex(0);
    return def;
}

// Declared ahead because nestedDefinition fills a definition through fillSpace, which in turn asks
// nestedDefinition for the blocks inside it.
bool fillSpace(AcDbDatabase& db, AcDbObjectId space, const BlockRow& row, const RowLookup& lookup,
               std::set<QString>& nesting, QString& why);

// A nested block carries its points as attributes, as an inserted block
// does: a drawing that explodes the outer block still finds the parts'
// connections (a generator's body and pump).
bool appendNestedAttributes(AcDbObjectId placed, AcDbObjectId definition)
{
    // Works on ids, so the reference must already be in the database. Both objects opened here
    // have to be closed on every way out, which is why the early return below closes `ref`.
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, placed, AcDb::kForWrite) != Acad::eOk) return false;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, definition, AcDb::kForRead) != Acad::eOk) {
        ref->close();
        return false;
    }
    // Takes points from the definition's coordinates to where the reference puts them. It is right
    // only because fillSpace sets rotation and scale before it appends the reference.
    const AcGeMatrix3d toBlock = ref->blockTransform();
    bool ok = true;
    AcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    for (; it && !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
        // The cast gives null for plain geometry, so only attribute definitions produce an
        // attribute.
        if (const AcDbAttributeDefinition* def = AcDbAttributeDefinition::cast(e)) {
            auto* attribute = new AcDbAttribute;
            attribute->setPropertiesFrom(def);
            // Once appended, the attribute belongs to the reference and is merely closed. If
            // either call fails nobody has taken it over, so it is deleted.
            if (attribute->setAttributeFromBlock(def, toBlock) != Acad::eOk || ref->appendAttribute(attribute) != Acad::eOk) {
                delete attribute;
                // The loop goes on after a failure, so the iterator, the block and the reference
                // are still released below.
                ok = false;
            } else {
                attribute->close();
            }
        }
        e->close();
    }
    delete it;
    block->close();
    ref->close();
    return ok;
}

// The nested block's definition, built once per drawing.
AcDbObjectId nestedDefinition(AcDbDatabase& db, const QString& name, const RowLookup& lookup,
                              std::set<QString>& nesting, QString& why)
{
    const AcDbObjectId existing = getBlockDefId(cs(name), &db);
    if (!existing.isNull()) return existing;
    const BlockRow* nested = lookup(name);
    if (!nested) {
        why = QStringLiteral("Der eingefügte Block „%1“ steht nicht in der Tabelle.").arg(name);
        return AcDbObjectId::kNull;
    }
    if (!nesting.insert(name).second) {
        why = QStringLiteral("Der Block „%1“ enthält sich selbst.").arg(name);
        return AcDbObjectId::kNull;
    }
    auto* record = new AcDbBlockTableRecord;
    record->setName(name.toStdU16String().c_str());
    // With the origin at zero, the row's coordinates are the definition's coordinates, and a
    // reference's position is where the row's (0, 0) lands.
    record->setOrigin(AcGePoint3d(0, 0, 0));
    // The record has to enter the database before it is filled, since fillSpace needs its id as
    // the owner of the entities.
    const AcDbObjectId id = InsertBlockDef(record, &db);
    if (id.isNull()) {
        delete record;
        why = QStringLiteral("Der Block „%1“ lässt sich nicht anlegen.").arg(name);
        return id;
    }
    if (!fillSpace(db, id, *nested, lookup, nesting, why)) return AcDbObjectId::kNull;
    // The name leaves the set once its content is complete; a later use finds the finished
    // definition by name at the top.
    nesting.erase(name);
    return id;
}

// Stops at the first failure and leaves what was already appended in `space`, so after FALSE the
// caller must not use the drawing.
bool fillSpace(AcDbDatabase& db, AcDbObjectId space, const BlockRow& row, const RowLookup& lookup,
               std::set<QString>& nesting, QString& why)
{
    ShapeOut geometry;
    if (!RowGeometry(row, geometry, why, lookup)) return false;
    for (const Prim& p : geometry.prims)
        if (!appendPrim(db, space, p)) {
            why = QStringLiteral("Ein Element von „%1“ lässt sich nicht anfügen.").arg(row.name);
            return false;
        }
    for (const NestedDef& n : row.nested) {
        // The definition must exist before a reference can point to it, so the nested row is built
        // here on first use.
        const AcDbObjectId def = nestedDefinition(db, n.name, lookup, nesting, why);
        if (def.isNull()) return false;
        auto* ref = new AcDbBlockReference(AcGePoint3d(n.x, n.y, 0), def);
        ref->setRotation(n.rotation * kPi / 180);
        ref->setScaleFactors(AcGeScale3d(n.scale, n.scale, n.scale));
        ref->setLayer(tvkLayerUtil::getLayerId(CString("0"), 7, &db));
        ref->setColorIndex(0);
        const AcDbObjectId placed = appendAcDbEntity(ref, space);
        // The attributes come last because they need both the placed reference and the filled
        // definition.
        if (placed.isNull() || !appendNestedAttributes(placed, def)) {
            why = QStringLiteral("Der Block „%1“ lässt sich nicht einfügen.").arg(n.name);
            return false;
        }
    }
    // Uses the points RowGeometry settled on, which may come from the shape instead of the table.
    for (const PointDef& point : geometry.points) {
        AcDbAttributeDefinition* def = makeAttDef(row, point);
        def->setLayer(tvkLayerUtil::getLayerId(CString("0"), 7, &db));
        if (appendAcDbEntity(def, space).isNull()) {
            why = QStringLiteral("Der Punkt „%1“ von „%2“ lässt sich nicht anfügen.").arg(point.tag, row.name);
            return false;
        }
    }
    return true;
}

} // namespace

// Goes by the shape's name alone. The answer decides how makeAttDef sets up the points and keeps
// label blocks from cutting connection lines.
bool IsLabelRow(const BlockRow& row) { return row.shape == "frame" || row.shape == "titleblock"; }

namespace {

// The connection points of the row's nested blocks where the row puts them.
std::vector<Pt> nestedPoints(const BlockRow& row, const RowLookup& lookup)
{
    std::vector<Pt> points;
    // Without a lookup there are no points to cut at, so RowGeometry leaves its connection lines
    // whole.
    if (!lookup) return points;
    for (const NestedDef& n : row.nested) {
        const BlockRow* nested = lookup(n.name);
        // Entries that cannot contribute are passed over without a message; nestedDefinition and
        // rowPicture report an unknown name. Only the direct nested blocks are looked at, not
        // those inside them.
        if (!nested || nested == &row || IsLabelRow(*nested)) continue;
        ShapeOut inner;
        QString why;
        if (!BuildShape(nested->shape, nested->params, inner, why)) continue;
        const std::vector<PointDef>& defs = nested->autoPoints ? inner.points : nested->points;
        // Scales, turns, then shifts. With a block at (10, 5), rotation 90 and scale 2, the point
        // (1, 0) lands at (10, 7).
        const double a = n.rotation * kPi / 180;
        for (const PointDef& d : defs)
            points.push_back({n.x + n.scale * (d.x * std::cos(a) - d.y * std::sin(a)),
                              n.y + n.scale * (d.x * std::sin(a) + d.y * std::cos(a))});
    }
    return points;
}

// A vertical connection line from y0 to y1 at x; a nested armature sitting
// on it (a generator's pump) cuts it at its two points, so that each piece
// ends where the armature is connected and nothing runs through its body.
void appendConnectionLine(double x, double y0, double y1, const std::vector<Pt>& nested, std::vector<Prim>& prims)
{
    // Absorbs the rounding that cosine and sine leave in turned points, which would otherwise miss
    // the line's x by a hair.
    constexpr double kTol = 1e-9;
    const double lo = std::min(y0, y1), hi = std::max(y0, y1);
    // Only points strictly between the ends count; a part that merely touches an end does not cut
    // the line.
    std::vector<double> cuts;
    for (const Pt& p : nested)
        if (std::abs(p.x - x) <= kTol && p.y > lo + kTol && p.y < hi - kTol) cuts.push_back(p.y);
    std::sort(cuts.begin(), cuts.end());
    // Cuts work in pairs, one where the armature begins and one where it ends. A single or odd
    // number cannot be paired, so the line is drawn whole.
    if (cuts.size() < 2 || cuts.size() % 2 != 0) {
        prims.push_back({Prim::Line, {{x, y0}, {x, y1}}, {}, false, 0, 0, 0, {}});
        return;
    }
    // Draws up to the first cut of a pair and resumes at the second. From 0 to 10 with cuts at 3
    // and 5 this gives 0 to 3 and 5 to 10.
    double from = lo;
    for (size_t i = 0; i < cuts.size(); i += 2) {
        prims.push_back({Prim::Line, {{x, from}, {x, cuts[i]}}, {}, false, 0, 0, 0, {}});
        from = cuts[i + 1];
    }
    prims.push_back({Prim::Line, {{x, from}, {x, hi}}, {}, false, 0, 0, 0, {}});
}

} // namespace

// `lookup` matters only for cutting the lines; the nested blocks' own geometry is not added here.
bool RowGeometry(const BlockRow& row, ShapeOut& out, QString& why, const RowLookup& lookup)
{
    if (!BuildShape(row.shape, row.params, out, why)) {
        why = QStringLiteral("%1 (Block „%2“)").arg(why, row.name);
        return false;
    }
    // Table points replace whatever the shape produced. This must precede the connection lines,
    // which start from the final points.
    if (!row.autoPoints) out.points = row.points;
    if (isConnectionLineRow(row)) {
        const double length = row.params.at("lines");
        // On layer "0" with the rest of the block: a drawing that inserts
        // the block gets no short medium layers beside its own medium
        // layers, and the drawing that uses a line moves it onto its pipe's.
        const std::vector<Pt> nested = nestedPoints(row, lookup);
        for (const PointDef& p : out.points) {
            // Only a point whose tag names a medium layer gets a line. It runs downwards: with the
            // point at y 0 and length 2, from -2 to 0.
            if (MediumLayerOfTag(p.tag).isEmpty()) continue;
            appendConnectionLine(p.x, p.y - length, p.y, nested, out.prims);
        }
    }
    return true;
}

namespace {

// Nesting deeper than this is a cycle in the table.
constexpr int kMaxNesting = 16;

// Gathers each nested picture in its own coordinates and transforms it into this row's, so
// placements add up on the way out. `lookup` must be callable if the row nests anything.
bool rowPicture(const BlockRow& row, const RowLookup& lookup, std::vector<Prim>& prims, QString& why, int depth)
{
    // The outer row has depth 0, so sixteen levels below it are accepted and the seventeenth ends
    // the recursion.
    if (depth > kMaxNesting) {
        why = QStringLiteral("Der Block „%1“ enthält sich selbst.").arg(row.name);
        return false;
    }
    ShapeOut own;
    if (!RowGeometry(row, own, why, lookup)) return false;
    prims = own.prims;
    for (const NestedDef& n : row.nested) {
        const BlockRow* nested = lookup(n.name);
        if (!nested || nested == &row) {
            why = QStringLiteral("Der eingefügte Block „%1“ steht nicht in der Tabelle.").arg(n.name);
            return false;
        }
        std::vector<Prim> inner;
        if (!rowPicture(*nested, lookup, inner, why, depth + 1)) return false;
        TransformPrims(inner, n.x, n.y, n.rotation, n.scale);
        prims.insert(prims.end(), inner.begin(), inner.end());
    }
    return true;
}

} // namespace

bool RowPicture(const BlockRow& row, const RowLookup& lookup, std::vector<Prim>& prims, QString& why)
{
    return rowPicture(row, lookup, prims, why, 0);
}

bool BuildBlockDrawing(AcDbDatabase& db, const BlockRow& row, const RowLookup& lookup, QString& why)
{
    db.setInsunits(AcDb::kUnitsMillimeters);
    // The row fills model space and gets no definition of its own, so its name is entered here;
    // otherwise a nested block leading back to it would simply be built.
    std::set<QString> nesting{row.name};
    return fillSpace(db, db.modelSpaceId(), row, lookup, nesting, why);
}

AcDbObjectId AddBlockDefinition(AcDbDatabase& db, const BlockRow& row, const RowLookup& lookup, QString& why)
{
    // Starts empty, unlike in BuildBlockDrawing: nestedDefinition enters the name itself and would
    // take a name already present for a cycle.
    std::set<QString> nesting;
    return nestedDefinition(db, row.name, lookup, nesting, why);
}

bool WriteBlockFile(const QString& path, const BlockRow& row, const RowLookup& lookup, QString& why)
{
    // A default drawing tied to no document. It lives in memory, so a failed build returns before
    // any file is touched.
    AcDbDatabase db(true, true);
    if (!BuildBlockDrawing(db, row, lookup, why)) return false;
    if (db.dxfOut(path.toStdU16String().c_str()) != Acad::eOk) {
        why = QStringLiteral("Die Zeichnung %1 lässt sich nicht schreiben: %2")
                  .arg(path, QString::fromStdString(db.lastDxfError()));
        return false;
    }
    return true;
}

} // namespace symlib
