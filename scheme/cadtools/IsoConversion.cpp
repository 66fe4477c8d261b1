/*
 * Redraws flat entities as an isometric view: x runs along a direction turned by Alpha, y along
 * one turned by Beta, and height is folded into y. tIsoTransform maps single points,
 * ConvertEntityToIso applies it by entity type, and shapes that a skewed mapping would distort are
 * replaced by polylines of short chords. Block references get a converted copy of their
 * definition, whose contents run through the same conversion, so nested blocks recurse. Compute
 * must run before a transform is used. Entities outside a drawing are swapped by the caller, those
 * in a drawing within their block.
 */
#include "scheme/cadtools/IsoConversion.h"

#include "scheme/model/module/ModuleTexts.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/arx/AcDb2dPolyline.h"
#include "platform/arx/AcDb3dPolyline.h"
#include "platform/arx/AcDbArc.h"
#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbEllipse.h"
#include "platform/arx/AcDbHatch.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbMText.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbPolyFaceMesh.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/AcDbSolid.h"
#include "platform/arx/AcDbSpline.h"
#include "platform/arx/AcDbText.h"
#include "platform/arx/AcDbTrace.h"
#include "platform/arx/AcDbVertex.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/basekit/DiskPath.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/TORVEKVARS.h"

#include <QFileInfo>

#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kStep = kPi / 18.0; // 10 degrees

double Degrees(double r) { return r * 180.0 / kPi; }

// Points of an arc from a to b (radians, b above a) in 10 degree steps.
std::vector<AcGePoint3d> ArcPoints(const AcGePoint3d& centre, double radius, double a, double b)
{
    // The span is cut into whole steps that are stretched to end exactly on b: 95 degrees gives n
    // = 9, a step of about 10.56 degrees and 10 points. A span below 10 degrees still gives its
    // two ends.
    const int n = std::max(1, static_cast<int>(std::floor((b - a) / kStep)));
    const double step = (b - a) / n;
    std::vector<AcGePoint3d> out;
    // The small allowance on b keeps the last point when rounding puts it a hair beyond the end.
    // The loop moves on by step alone, so b has to lie above a.
    for (int i = 0; a + i * step < b + 1e-10; ++i)
        out.emplace_back(centre.x + radius * std::cos(a + i * step), centre.y + radius * std::sin(a + i * step),
                         centre.z);
    return out;
}

AcDbPolyline* PolylineThrough(const std::vector<AcGePoint3d>& points, bool closed, const AcDbEntity* like)
{
    // The caller owns the result until a block takes it. Vertices are added without a bulge, so
    // the sides are straight, and the one elevation such a polyline has comes from the first
    // point.
    auto* pl = new AcDbPolyline;
    pl->setPropertiesFrom(like);
    unsigned int i = 0;
    for (const AcGePoint3d& p : points) pl->addVertexAt(i++, AcGePoint2d(p.x, p.y));
    if (!points.empty()) pl->setElevation(points.front().z);
    pl->setClosed(closed);
    return pl;
}

// The vertices of the polyline with its arcs as 10 degree chords.
std::vector<AcGePoint3d> WithoutArcs(const AcDbPolyline* pl)
{
    std::vector<AcGePoint3d> out;
    const unsigned int n = pl->numVerts();
    // A closed polyline has one more segment, from its last vertex back to the first. The test of
    // n keeps n - 1 from wrapping around for a polyline without vertices.
    const unsigned int segments = pl->isClosed() ? n : (n ? n - 1 : 0);
    auto add = [&](const AcGePoint3d& p) {
        // Neighbouring segments share a vertex, which both of them add; the second copy is dropped
        // here.
        if (out.empty() || !out.back().isEqualTo(p)) out.push_back(p);
    };
    for (unsigned int i = 0; i < segments; ++i) {
        AcGePoint3d a, b;
        pl->getPointAt(i, a);
        pl->getPointAt((i + 1) % n, b);
        double bulge = 0.0;
        pl->getBulgeAt(i, bulge);
        // A straight segment has to leave here: its angle would be zero, and the radius below
        // divides by the sine of half that angle.
        if (std::fabs(bulge) < 1e-12) {
            add(a);
            add(b);
            continue;
        }
        // The arc of the bulge: included angle 4 atan(bulge), centre off the
        // chord's middle.
        const double theta = 4.0 * std::atan(bulge);
        const double chord = a.distanceTo(b);
        // From chord = 2 r sin(theta / 2). A bulge of 1 from (0,0) to (2,0) gives theta = pi and
        // radius 1, with the centre at (1,0) as the offset is zero.
        const double radius = chord / (2.0 * std::sin(std::fabs(theta) / 2.0));
        const AcGePoint3d mid = a + (b - a) / 2.0;
        // The cross product points to the right of the chord, so the factor -1 turns it to the
        // left, where the centre of a counterclockwise arc below a half circle lies.
        AcGeVector3d towards = (b - a).normal().crossProduct(AcGeVector3d::kZAxis) * -1.0;
        const double offset = radius * std::cos(std::fabs(theta) / 2.0);
        const AcGePoint3d centre = mid + towards * (bulge > 0 ? offset : -offset) * (std::fabs(theta) > kPi ? -1.0 : 1.0);
        double from = std::atan2(a.y - centre.y, a.x - centre.x);
        double to = from + theta;
        // ArcPoints needs rising angles. A clockwise arc has a negative theta, so it is sampled
        // from its end to its start and then reversed, which keeps the points running from a to b.
        std::vector<AcGePoint3d> arc = theta > 0 ? ArcPoints(centre, radius, from, to) : ArcPoints(centre, radius, to, from);
        if (theta < 0) std::reverse(arc.begin(), arc.end());
        for (const AcGePoint3d& p : arc) add(p);
    }
    return out;
}

// Says on the command line that the entity keeps its geometry.
void PrintNotConverted(const AcDbEntity* e)
{
    CString message;
    message.Format(TranslateModuleText(CString(
                       u"\nElement %s konnte nicht transformiert werden. Lösen Sie es ggf. vorher in Ursprung auf!")),
                   CString(e->dxfTypeName()));
    acutPrintf(u"%ls", message.GetString());
}

// The suffix of an isometric copy's name: rotation, normal, mirroring.
CString IsoSuffix(double rotation, const AcGeVector3d& normal, const AcGeScale3d& scale)
{
    // Empty for a reference that is neither turned, tilted nor mirrored, which IsoCopyOfBlock
    // takes as the sign that its contents need no placing. A rotation of 90 degrees with x
    // mirrored gives "R90S-111".
    CString suffix;
    if (rotation != 0.0) suffix.AppendFormat(u"R%.0f", Degrees(rotation));
    if (!normal.isEqualTo(AcGeVector3d::kZAxis)) {
        CString n;
        auto plain = [](double v) { return v == 0.0 ? 0.0 : v; }; // no "-0"
        n.Format(u"N%.2f%.2f%.2f", plain(normal.x), plain(normal.y), plain(normal.z));
        // Whole numbers lose their decimals: a normal of (0,0,-1) is first "N0.000.00-1.00" and
        // then "N00-1".
        n.Replace(CString(u".00"), CString());
        suffix += n;
    }
    if (scale.sx < 0 || scale.sy < 0 || scale.sz < 0) {
        auto sign = [](double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); };
        // Only the signs go into the name. The sizes stay on the new reference, so references of
        // different size can share one copy.
        suffix.AppendFormat(u"S%0.f%0.f%0.f", sign(scale.sx), sign(scale.sy), sign(scale.sz));
    }
    return suffix;
}

// The vertices of an open polyline or mesh, changed through their owner
// (a vertex is not opened on its own).
template <class Visit>
void ForEachVertex(AcDbObjectIterator* raw, Visit visit)
{
    // Takes over the iterator and frees it at the end; a null one simply visits nothing.
    std::unique_ptr<AcDbObjectIterator> it(raw);
    for (; it && !it->done(); it->step()) {
        auto* v = AcDbVertex::cast(it->entity());
        if (!v) continue;
        const bool locked = !v->writeAllowed();
        // The building flag is raised only on vertices that do not allow writing, and only for the
        // length of the visit.
        if (locked) v->setBuilding(true);
        visit(v);
        if (locked) v->setBuilding(false);
    }
}

// Uses the same limit as WithoutArcs, so both agree on what counts as a straight segment.
bool HasBulges(const AcDbPolyline* pl)
{
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
        double b = 0.0;
        pl->getBulgeAt(i, b);
        if (std::fabs(b) > 1e-12) return true;
    }
    return false;
}

void ConvertPolylineVertices(AcDbPolyline* pl, const tIsoTransform& t)
{
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
        AcGePoint2d v;
        pl->getPointAt(i, v);
        // The vertex is lifted to the polyline's height because Apply turns height above the base
        // into y. Bulges are not touched, which holds while the mapping is a plain rotation;
        // skewed arcs are cut into chords by the callers first.
        const AcGePoint3d q = t.Apply(AcGePoint3d(v.x, v.y, pl->elevation()));
        pl->setPointAt(i, AcGePoint2d(q.x, q.y));
    }
    // Set after the loop: each vertex still needs the old elevation for its own mapping.
    pl->setElevation(t.Target.z);
}

// Puts the replacement in the entity's place.
void Replace(AcDbEntity* entity, AcDbEntity* made, AcDbBlockTableRecord* owner, AcDbEntity*& replacement)
{
    // Without an object id the entity is in no drawing, so the new one goes back to the caller,
    // who has to delete the old one.
    if (entity->objectId().isNull()) {
        replacement = made;
        return;
    }
    AcDbBlockTableRecord* space = owner;
    // A caller that already holds the block open for writing passes it as owner, since it cannot
    // be opened for writing a second time.
    if (!space && acdbOpenObject(space, entity->ownerId(), AcDb::kForWrite) != Acad::eOk) space = nullptr;
    if (space && space->appendAcDbEntity(made) == Acad::eOk) {
        made->close();
        // The old entity is erased only once the new one is in the block. If that fails, the new
        // one is deleted and the old one stays. The erased entity is still open, and closing it is
        // left to the caller.
        entity->erase();
    } else {
        delete made;
    }
    // Closes only a block opened here; a passed owner stays open for its caller.
    if (space && space != owner) space->close();
    replacement = nullptr;
}

// Declared ahead because the calls form a ring: ConvertReference makes a block copy, the copy
// converts its entities, and a reference among them comes back to ConvertReference.
AcDbObjectId IsoCopyOfBlock(const AcDbBlockReference* ref, const tIsoTransform& t);

bool ConvertReference(AcDbBlockReference* ref, const tIsoTransform& t, AcDbBlockTableRecord* owner,
                      AcDbEntity*& replacement)
{
    const AcDbObjectId copy = IsoCopyOfBlock(ref, t);
    if (copy.isNull()) return false;
    auto* made = new AcDbBlockReference(t.Apply(ref->position()), copy);
    made->setPropertiesFrom(ref);
    const AcGeScale3d s = ref->scaleFactors();
    // Rotation, tilt and mirroring are already drawn into the copied definition. The new reference
    // therefore keeps only the sizes of the scale; keeping signs, rotation or normal as well would
    // apply them twice.
    made->setScaleFactors(AcGeScale3d(std::fabs(s.sx), std::fabs(s.sy), std::fabs(s.sz)));
    made->setRotation(0.0);
    made->setNormal(AcGeVector3d::kZAxis);
    if (ref->objectId().isNull()) {
        replacement = made;
        return true;
    }
    AcDbBlockTableRecord* space = owner;
    if (!space && acdbOpenObject(space, ref->ownerId(), AcDb::kForWrite) != Acad::eOk) {
        // When the owner cannot be opened, the model space of the working database takes the new
        // reference.
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        if (!db || acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) space = nullptr;
    }
    if (space && space->appendAcDbEntity(made) == Acad::eOk) {
        // The attributes are carried over while both references are open and before the old one is
        // erased.
        AttributeEinfuegen(made, ref);
        made->close();
        ref->erase();
    } else {
        delete made;
    }
    if (space && space != owner) space->close();
    replacement = nullptr;
    return true;
}

// The entities of the definition as clones, placed for the reference.
std::vector<AcDbEntity*> SourceEntities(const AcDbBlockReference* ref, bool withSuffix)
{
    // The caller owns the returned entities. They belong to no block yet, so converting them takes
    // the path for entities without an object id.
    std::vector<AcDbEntity*> out;
    AcDbBlockTableRecord* source = nullptr;
    if (acdbOpenObject(source, ref->blockTableRecord(), AcDb::kForRead) != Acad::eOk) return out;
    AcGeVector3d normal = ref->normal();
    AcGeScale3d s = ref->scaleFactors();
    // Only the signs of the scale are used here; the sizes remain on the reference that
    // ConvertReference makes.
    double sx = s.sx < 0 ? -1.0 : 1.0;
    if (normal.z < 0) {
        normal = -normal;
        sx = -sx;
    }
    AcGeMatrix3d m = AcGeMatrix3d::rotation(ref->rotation(), normal, source->origin());
    AcGeMatrix3d mirror;
    mirror(0, 0) = sx;
    mirror(1, 1) = s.sy < 0 ? -1.0 : 1.0;
    mirror(2, 2) = s.sz < 0 ? -1.0 : 1.0;
    // The mirroring acts on a point first, the rotation second.
    m = m * mirror;
    AcDbBlockTableRecordIterator* raw = nullptr;
    source->newIterator(raw);
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    for (; it && !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
        const AcDbBlockReference* nested = AcDbBlockReference::cast(e);
        // For a plainly placed reference, nested references are broken into their pieces.
        // Otherwise they are cloned whole, placed with the rest and converted as references later.
        if (!withSuffix && nested) {
            AcDbVoidPtrArray pieces;
            if (nested->explode(pieces) == Acad::eOk)
                for (int i = 0; i < pieces.length(); ++i) out.push_back(static_cast<AcDbEntity*>(pieces[i]));
        } else if (auto* c = AcDbEntity::cast(e->clone())) {
            // Without a suffix the matrix would change nothing, so the clones stay where the
            // definition has them.
            if (withSuffix) c->transformBy(m);
            out.push_back(c);
        }
        e->close();
    }
    source->close();
    return out;
}

AcDbObjectId IsoCopyOfBlock(const AcDbBlockReference* ref, const tIsoTransform& t)
{
    const CString source = getBlockname(ref);
    const CString suffix = IsoSuffix(ref->rotation(), ref->normal(), ref->scaleFactors());
    CString name;
    // The name is also the key for reuse: a block "ab" at 45 degrees with a rotation of 90 becomes
    // "ab_ISO45R90". Both angles are rounded to whole degrees.
    name.Format(u"%s_ISO%.0f%s", source, Degrees(t.Alpha), suffix);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcDbObjectId known = getBlockDefId(name, db);
    // A definition of that name is taken as it is, so the contents are converted once however many
    // references use it.
    if (!known.isNull()) return known;
    AcGePoint3d origin;
    {
        AcDbBlockTableRecord* def = nullptr;
        if (acdbOpenObject(def, ref->blockTableRecord(), AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
        origin = def->origin();
        def->close();
    }
    std::vector<AcDbEntity*> entities = SourceEntities(ref, !suffix.IsEmpty());
    // Base and target are both the block's origin: the contents are converted around the insertion
    // point and not moved.
    tIsoTransform local(t.Alpha, t.Beta, origin, origin);
    local.Compute();
    ConvertEntitiesToIso(entities, local);
    // The definition joins the block table first, then takes the entities.
    auto* record = new AcDbBlockTableRecord;
    record->setName(name.GetString());
    record->setOrigin(origin);
    const AcDbObjectId id = InsertBlockDef(record, db);
    AcDbBlockTableRecord* made = nullptr;
    if (id.isNull() || acdbOpenObject(made, id, AcDb::kForWrite) != Acad::eOk) {
        // No block has taken the entities yet, so they have to be freed here.
        for (AcDbEntity* e : entities) delete e;
        return AcDbObjectId::kNull;
    }
    for (AcDbEntity* e : entities) {
        // An appended entity belongs to the database and is only closed; a refused one is still
        // owned here and is deleted.
        if (made->appendAcDbEntity(e) == Acad::eOk) e->close();
        else delete e;
    }
    made->close();
    return id;
}

} // namespace

// Only stores its input. Apply also reads YImage and Displacement, so Compute has to run first,
// and again after one of the inputs changes.
tIsoTransform::tIsoTransform(double alpha, double beta, const AcGePoint3d& base, const AcGePoint3d& target)
    : Alpha(alpha), Beta(beta), Base(base), Target(target)
{
}

void tIsoTransform::Compute()
{
    XImage = AcGeVector3d::kXAxis;
    XImage.rotateBy(Alpha, AcGeVector3d::kZAxis);
    // Beta is measured from the x axis like Alpha, so 90 degrees keeps vertical lines vertical.
    YImage = AcGeVector3d::kXAxis;
    YImage.rotateBy(Beta, AcGeVector3d::kZAxis);
    // How far the angle between the two drawn axes is from a right angle. Alpha 45 and Beta 90
    // degrees give -45. Alpha 0 and Beta 90 give 0, a mapping that keeps circles round.
    double skew = std::fmod(Beta - Alpha - kPi / 2.0, 2.0 * kPi);
    if (std::fabs(std::fabs(skew) - 2.0 * kPi) < 1e-10) skew = std::fmod(skew, 2.0 * kPi);
    // Set to exactly zero because ConvertEntityToIso compares Skew with 0.0 to choose between
    // moving a shape and cutting it into chords.
    if (std::fabs(skew) < 1e-10) skew = 0.0;
    Skew = skew;
    Displacement = Target - Base;
    Computed = 1;
}

// Splits the point at the base: the x part is turned by Alpha, the y part is laid along YImage.
// With base and target at the origin, Alpha 45 and Beta 90 degrees, (10,5,0) becomes about
// (7.07,12.07,0).
AcGePoint3d tIsoTransform::Apply(const AcGePoint3d& p) const
{
    AcGePoint3d q = p;
    const double dy = q.y - Base.y;
    q.y = Base.y;
    q = Base + (q - Base).rotateBy(Alpha, AcGeVector3d::kZAxis);
    q = q + YImage * dy + Displacement;
    // Height becomes a shift up the page and the result is flat at the target's height. With base
    // and target on one level, a point 3 above them is drawn 3 higher in y.
    if (q.z != Target.z) {
        q.y += q.z - Base.z;
        q.z = Target.z;
    }
    return q;
}

CString IsoBlockName(const CString& source, double alpha, double rotation, const AcGeVector3d& normal,
                     const AcGeScale3d& scale)
{
    // Must stay the same format as in IsoCopyOfBlock, or the name given here would not find the
    // copies made there.
    CString name;
    name.Format(u"%s_ISO%.0f%s", source, Degrees(alpha), IsoSuffix(rotation, normal, scale));
    return name;
}

// True means the entity was dealt with, false that its type is not handled or a reference got no
// block copy. A replacement is returned only for an entity without an object id; the caller then
// deletes the old one and goes on with the new. For an entity in a drawing the exchange happens
// inside, in owner if given, and the entity stays open for the caller to close.
bool ConvertEntityToIso(AcDbEntity* entity, const tIsoTransform& t, AcDbBlockTableRecord* owner,
                        AcDbEntity*& replacement)
{
    replacement = nullptr;
    if (auto* line = AcDbLine::cast(entity)) {
        line->setStartPoint(t.Apply(line->startPoint()));
        line->setEndPoint(t.Apply(line->endPoint()));
        return true;
    }
    if (auto* ref = AcDbBlockReference::cast(entity)) return ConvertReference(ref, t, owner, replacement);
    if (auto* pl = AcDbPolyline::cast(entity)) {
        // A skewed circular arc is no longer circular, so a bulge cannot describe it and chords
        // take its place. In the other cases the polyline is changed in place and keeps its
        // identity.
        if (t.Skew != 0.0 && HasBulges(pl)) {
            AcDbPolyline* made = PolylineThrough(WithoutArcs(pl), pl->isClosed(), pl);
            made->setElevation(pl->elevation());
            ConvertPolylineVertices(made, t);
            Replace(entity, made, owner, replacement);
        } else {
            ConvertPolylineVertices(pl, t);
        }
        return true;
    }
    if (auto* pl2 = AcDb2dPolyline::cast(entity)) {
        bool bulged = false;
        // A first walk that only looks for arcs, since the way of converting has to be known
        // before a vertex is moved.
        ForEachVertex(pl2->vertexIterator(), [&](AcDbVertex* v) {
            if (auto* v2 = AcDb2dVertex::cast(v)) bulged = bulged || std::fabs(v2->bulge()) > 1e-12;
        });
        if (t.Skew != 0.0 && bulged) {
            // A temporary polyline that lets WithoutArcs do the work for this older type too. It
            // never enters a block, so it is freed here.
            auto flat = std::make_unique<AcDbPolyline>();
            unsigned int n = 0;
            ForEachVertex(pl2->vertexIterator(), [&](AcDbVertex* v) {
                auto* v2 = AcDb2dVertex::cast(v);
                flat->addVertexAt(n++, AcGePoint2d(v->position().x, v->position().y), v2 ? v2->bulge() : 0.0);
            });
            flat->setElevation(pl2->elevation());
            flat->setClosed(pl2->isClosed());
            AcDbPolyline* made = PolylineThrough(WithoutArcs(flat.get()), flat->isClosed(), pl2);
            made->setElevation(flat->elevation());
            ConvertPolylineVertices(made, t);
            Replace(entity, made, owner, replacement);
            return true;
        }
        ForEachVertex(pl2->vertexIterator(), [&](AcDbVertex* v) { v->setPosition(t.Apply(v->position())); });
        return true;
    }
    if (auto* p3 = AcDb3dPolyline::cast(entity)) {
        ForEachVertex(p3->vertexIterator(), [&](AcDbVertex* v) { v->setPosition(t.Apply(v->position())); });
        return true;
    }
    if (auto* mesh = AcDbPolyFaceMesh::cast(entity)) {
        ForEachVertex(mesh->vertexIterator(), [&](AcDbVertex* v) { v->setPosition(t.Apply(v->position())); });
        return true;
    }
    if (auto* v = AcDbVertex::cast(entity)) {
        v->setPosition(t.Apply(v->position()));
        return true;
    }
    if (auto* point = AcDbPoint::cast(entity)) {
        point->setPosition(t.Apply(point->position()));
        return true;
    }
    if (auto* arc = AcDbArc::cast(entity)) {
        double end = arc->endAngle();
        // An arc that runs through angle zero ends below its start. From 270 to 90 degrees the end
        // becomes 450, the rising span ArcPoints needs.
        if (end < arc->startAngle()) end += 2.0 * kPi;
        AcDbPolyline* made = PolylineThrough(ArcPoints(arc->center(), arc->radius(), arc->startAngle(), end), false, arc);
        ConvertPolylineVertices(made, t);
        Replace(entity, made, owner, replacement);
        return true;
    }
    if (auto* circle = AcDbCircle::cast(entity)) {
        // Without skew a circle stays a circle of the same radius, so moving its centre is enough.
        if (t.Skew == 0.0) {
            circle->setCenter(t.Apply(circle->center()));
            return true;
        }
        std::vector<AcGePoint3d> points;
        // 36 points of 10 degrees each; the closed flag draws the last side, so the first point is
        // not repeated.
        for (int i = 0; i < 36; ++i)
            points.emplace_back(circle->center().x + circle->radius() * std::cos(i * kStep),
                                circle->center().y + circle->radius() * std::sin(i * kStep), circle->center().z);
        AcDbPolyline* made = PolylineThrough(points, true, circle);
        ConvertPolylineVertices(made, t);
        Replace(entity, made, owner, replacement);
        return true;
    }
    if (auto* ellipse = AcDbEllipse::cast(entity)) {
        if (t.Skew == 0.0) {
            ellipse->setCenter(t.Apply(ellipse->center()));
            return true;
        }
        // Sampled every 10 degrees of its parameter: 36 closed vertices for a
        // whole one, an arc of it like an arc.
        const AcGePoint3d c = ellipse->center();
        const AcGeVector3d major = ellipse->majorAxis(), minor = ellipse->minorAxis();
        double a = ellipse->startParam(), b = ellipse->endParam();
        // An end at or below the start gets a full turn, so equal parameters count as a whole
        // ellipse.
        if (b <= a) b += 2.0 * kPi;
        const bool whole = std::fabs(b - a - 2.0 * kPi) < 1e-10;
        std::vector<AcGePoint3d> points;
        if (whole) {
            for (int i = 0; i < 36; ++i) points.push_back(c + major * std::cos(a + i * kStep) + minor * std::sin(a + i * kStep));
        } else {
            // On a unit circle around the origin a point's x and y are the cosine and sine of the
            // parameter, which then weigh the two axes.
            for (const AcGePoint3d& p : ArcPoints(AcGePoint3d::kOrigin, 1.0, a, b))
                points.push_back(c + major * p.x + minor * p.y);
        }
        AcDbPolyline* made = PolylineThrough(points, whole, ellipse);
        ConvertPolylineVertices(made, t);
        Replace(entity, made, owner, replacement);
        return true;
    }
    if (auto* text = AcDbText::cast(entity)) {
        AcGeVector3d dir = text->normal().perpVector();
        dir.rotateBy(text->rotation(), text->normal());
        const AcGePoint3d p = t.Apply(text->position());
        // Apply maps points, not directions, so both ends of a unit step along the writing are
        // mapped and subtracted, which cancels the displacement. At Alpha 45 and Beta 90 degrees,
        // a rotation of 0 becomes 45 and one of 90 stays 90.
        const AcGeVector3d d = t.Apply(text->position() + dir) - p;
        text->setPosition(p);
        text->setRotation(std::atan2(d.y, d.x));
        text->setNormal(AcGeVector3d::kZAxis);
        // With default alignment the position alone places the text; otherwise the alignment point
        // has to move too.
        if (!text->isDefaultAlignment()) text->setAlignmentPoint(t.Apply(text->alignmentPoint()));
        return true;
    }
    if (auto* mtext = AcDbMText::cast(entity)) {
        AcGeVector3d dir = mtext->normal().perpVector();
        dir.rotateBy(mtext->rotation(), mtext->normal());
        const AcGePoint3d p = t.Apply(mtext->location());
        const AcGeVector3d d = t.Apply(mtext->location() + dir) - p;
        mtext->setLocation(p);
        mtext->setNormal(AcGeVector3d::kZAxis);
        mtext->setRotation(std::atan2(d.y, d.x));
        return true;
    }
    // Solids and traces share no type used here but have the same four indexed corners, so one
    // generic lambda serves both.
    auto corners = [&](auto* four) {
        for (Adesk::UInt16 i = 0; i < 4; ++i) {
            AcGePoint3d p;
            four->getPointAt(i, p);
            four->setPointAt(i, t.Apply(p));
        }
        return true;
    };
    if (auto* solid = AcDbSolid::cast(entity)) return corners(solid);
    if (auto* trace = AcDbTrace::cast(entity)) return corners(trace);
    if (auto* spline = AcDbSpline::cast(entity)) {
        // For points of one height the mapping is affine, so moving the control points moves the
        // whole curve and no sampling is needed.
        for (int i = 0; i < spline->numControlPoints(); ++i) {
            AcGePoint3d p;
            spline->getControlPointAt(i, p);
            spline->setControlPointAt(i, t.Apply(p));
        }
        return true;
    }
    if (auto* hatch = AcDbHatch::cast(entity)) {
        for (int i = 0; i < hatch->numLoops(); ++i) {
            Adesk::Int32 type = 0;
            AcGePoint2dArray vertices;
            AcGeDoubleArray bulges;
            // A loop that cannot be read is left as it is and the others still go on.
            if (hatch->getLoopAt(i, type, vertices, bulges) != Acad::eOk) continue;
            for (int k = 0; k < vertices.length(); ++k) {
                const AcGePoint3d q = t.Apply(AcGePoint3d(vertices[k].x, vertices[k].y, 0.0));
                vertices[k] = AcGePoint2d(q.x, q.y);
            }
            // Taken out and put back at the same index, so the order of the loops and the running
            // index stay valid.
            hatch->removeLoopAt(i);
            hatch->insertLoopAt(i, type, vertices, bulges);
        }
        return true;
    }
    return false;
}

void ConvertEntitiesToIso(std::vector<AcDbEntity*>& entities, const tIsoTransform& t)
{
    // A transform that was not computed has no usable axes; the entities are then left alone.
    if (!t.Computed) return;
    for (AcDbEntity*& e : entities) {
        AcDbEntity* replacement = nullptr;
        // No owner is passed: the list is meant for entities outside a drawing. One that cannot be
        // converted is reported and stays in the list unchanged.
        if (!ConvertEntityToIso(e, t, nullptr, replacement)) {
            PrintNotConverted(e);
            continue;
        }
        if (replacement) {
            // The replacement takes the old entity's slot, so the list goes on owning one entity
            // per place.
            delete e;
            e = replacement;
        }
    }
}

namespace {

double IsoAngleOfDrawing()
{
    TORVEKVARS own;
    const TORVEKVARS& vars = g_pVarStore ? *g_pVarStore : own;
    const int type = vars.getInt(CString(u"MODB_ZEICHNUNGSTYP"), kVarSaveAsDeclared, 1);
    // Type 3 draws at 30 degrees and type 4 at 45; other types give 0, on which ConvertSymbolToIso
    // returns at once.
    return type == 3 ? kPi / 6.0 : (type == 4 ? kPi / 4.0 : 0.0);
}

} // namespace

void ConvertSymbolToIso(const CString& blockName)
{
    const double angle = IsoAngleOfDrawing();
    if (angle == 0.0) return;
    AcDbBlockTableRecord* def = nullptr;
    // Changes the definition itself instead of making a copy, so every reference to this block
    // shows the result.
    if (acdbOpenObject(def, getBlockDefId(blockName), AcDb::kForWrite) != Acad::eOk) return;
    const AcGePoint3d origin = def->origin();
    std::vector<AcDbObjectId> ids, references;
    AcDbBlockTableRecordIterator* raw = nullptr;
    def->newIterator(raw);
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    for (; it && !it->done(); it->step()) {
        AcDbObjectId id;
        // The ids are gathered before anything changes: converting can append and erase entities
        // in this same block, and the new ones must not be converted again.
        if (it->getEntityId(id) == Acad::eOk) ids.push_back(id);
    }
    tIsoTransform plain(angle, kPi / 2.0);
    plain.Compute();
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
        if (auto* line = AcDbLine::cast(e)) {
            const AcGePoint3d s = line->startPoint(), end = line->endPoint();
            // The turning point lies on the vertical through the origin at the line's own start
            // height, so lines at different heights keep their distance in y.
            const AcGeMatrix3d turn = AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, AcGePoint3d(origin.x, s.y, 0));
            if (std::fabs(end.x - s.x) > 1e-10) {
                line->transformBy(turn);
            } else {
                AcGePoint3d ns = s;
                ns.transformBy(turn);
                line->setStartPoint(ns);
                // A vertical line stays vertical: its start is turned and its end follows by the
                // same shift. At 45 degrees with the origin at x = 0, the line (10,0) to (10,5)
                // becomes about (7.07,7.07) to (7.07,12.07).
                line->setEndPoint(end + (ns - s));
            }
        } else if (auto* att = AcDbAttributeDefinition::cast(e)) {
            // Turned as a whole. An attribute definition is also a text, so it has to be caught
            // before ConvertEntityToIso would treat it as one.
            att->transformBy(AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, AcGePoint3d(origin.x, att->position().y, 0)));
        } else if (AcDbBlockReference::cast(e)) {
            references.push_back(id);
        } else {
            AcDbEntity* replacement = nullptr;
            // The definition is open for writing, so it is passed as the owner to receive
            // replacements.
            if (!ConvertEntityToIso(e, plain, def, replacement)) PrintNotConverted(e);
        }
        // Also needed for an entity that was replaced: it is erased by then but still open.
        e->close();
    }
    for (const AcDbObjectId& id : references) {
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, id, AcDb::kForWrite) != Acad::eOk) continue;
        AcGePoint3d p = ref->position();
        p.transformBy(AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, AcGePoint3d(0, p.y, 0)));
        ref->setPosition(p);
        // The insertion point was moved just before and now serves as base and target, so this
        // step changes what the reference shows but not where it sits.
        tIsoTransform at(angle, kPi / 2.0, p, p);
        at.Compute();
        AcDbEntity* replacement = nullptr;
        ConvertEntityToIso(ref, at, def, replacement);
        ref->close();
    }
    def->close();
}

void GetIsoSymbolName(CString& blockName, CString& filePath)
{
    TORVEKVARS own;
    const TORVEKVARS& vars = g_pVarStore ? *g_pVarStore : own;
    const int type = vars.getInt(CString(u"MODB_ZEICHNUNGSTYP"), kVarSaveAsDeclared, 1);
    if (type != 3 && type != 4) return;
    CString variant;
    // Type 3 turns "ab" into "ab_ISO30R", type 4 into "ab_ISO45".
    if (type == 3) variant.Format(u"%s_ISO30%c", blockName, u'R');
    else variant.Format(u"%s_ISO45", blockName);
    CString variantPath;
    if (!filePath.IsEmpty()) {
        // Both kinds of slash count. Without one the index is -1, and Left(0) below gives an empty
        // folder part.
        const int slash = std::max(filePath.ReverseFind(u'\\'), filePath.ReverseFind(u'/'));
        const int dot = filePath.ReverseFind(u'.');
        // A dot before the last slash belongs to a folder name, so the file then has no extension:
        // "a.b/sym" keeps none.
        const CString extension = dot > slash ? filePath.Mid(dot) : CString();
        variantPath = filePath.Left(slash + 1) + variant + extension;
        // Both arguments stay unchanged when the variant's file does not exist. With an empty path
        // nothing is looked up and only the name changes.
        if (!QFileInfo::exists(ToDiskPath(variantPath).ToQString())) return;
    }
    blockName = variant;
    filePath = variantPath;
}

int ConvertBlockRefToIso45(AcDbObjectId& id)
{
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id, AcDb::kForWrite) != Acad::eOk) return 0;
    tIsoTransform t(kPi / 4.0, kPi / 2.0, ref->position(), ref->position());
    t.Compute();
    // Read before the conversion, which erases the reference on success.
    const AcDbObjectId owner = ref->ownerId();
    AcDbEntity* replacement = nullptr;
    const bool ok = ConvertReference(ref, t, nullptr, replacement);
    ref->close();
    if (!ok) return 0;
    // The new reference is the last entity of the owner.
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, owner, AcDb::kForRead) != Acad::eOk) return 0;
    AcDbBlockTableRecordIterator* raw = nullptr;
    // The false starts the iterator at the end of the block, so its first entity is the one
    // appended last.
    space->newIterator(raw, false);
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    AcDbObjectId last;
    if (it && !it->done()) it->getEntityId(last);
    space->close();
    // If the last entity is still the old reference, no new one was added and id stays as it was.
    if (last.isNull() || last == id) return 0;
    id = last;
    return 1;
}

bool IsIso45Block(const AcDbObjectId& ref)
{
    // Above 0, not at 0: a name has to stand before the marker. "ab_ISO45R90" has it at 2 and
    // counts.
    return getBlockname(ref).Find(CString(u"_ISO45")) > 0;
}
