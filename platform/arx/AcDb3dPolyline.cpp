/*
 * Implements a polyline of straight segments through 3D vertices that are entities of their own.
 * The geometry rests on points(), which gathers the vertex positions afresh for each query and
 * repeats the first one at the end when the polyline is closed; parameter i is entry i of that
 * list, and fractions lie along the segment after it. transformBy works on the vertex entities
 * instead. The DXF header brings only closure and type, since positions come with the vertices
 * that adoptSubEntity takes in.
 */
#include "platform/arx/AcDb3dPolyline.h"

#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbVertex.h"
#include "platform/arx/ArxEntityGeometry.h"

#include <algorithm>
#include <cmath>

ACRX_HVAC_DXF_MEMBERS(AcDb3dPolyline, AcDbCurve, u"")

AcDb3dPolyline::AcDb3dPolyline() = default;

AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed)
    : m_type(type), m_closed(closed)
{
    for (const AcGePoint3d& p : vertices) {
        AcDbObjectId none;
        m_vertices.append(this, new AcDb3dPolylineVertex(p), none);
    }
}

AcDb3dPolyline::~AcDb3dPolyline() = default;

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDb3dPolylineVertex* vertex)
{
    AcDbObjectId id;
    return appendVertex(id, vertex);
}

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDbObjectId& objId, AcDb3dPolylineVertex* vertex)
{
    return m_vertices.append(this, vertex, objId);
}

AcDbObjectIterator* AcDb3dPolyline::vertexIterator() const { return new AcDbObjectIterator(m_vertices.stubs()); }

Acad::ErrorStatus AcDb3dPolyline::setPolyType(AcDb::Poly3dType type)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_type = type;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::makeClosed()
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_closed = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::makeOpen()
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_closed = false;
    return Acad::eOk;
}

std::vector<AcGePoint3d> AcDb3dPolyline::points() const
{
    std::vector<AcGePoint3d> out;
    for (AcDbEntity* e : m_vertices.entities())
        if (auto* v = AcDb3dPolylineVertex::cast(e); v && v->vertexType() != AcDb::k3dControlVertex)
            out.push_back(v->position());
    // The repeated point makes the closing segment an ordinary one for all users of the list: 3
    // vertices give 4 points when closed, so the end parameter is 3 and not 2. A single vertex is
    // not repeated, as that would add a segment of no length.
    if (m_closed && out.size() > 1) out.push_back(out.front());
    return out;
}

Acad::ErrorStatus AcDb3dPolyline::getStartParam(double& param) const
{
    if (points().empty()) return Acad::eDegenerateGeometry;
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getEndParam(double& param) const
{
    const auto pts = points();
    // Must come before the subtraction: size() is unsigned, and 0 - 1 would wrap to a huge number.
    if (pts.empty()) return Acad::eDegenerateGeometry;
    param = static_cast<double>(pts.size() - 1);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getPointAtParam(double param, AcGePoint3d& point) const
{
    const auto pts = points();
    if (pts.empty()) return Acad::eDegenerateGeometry;
    const double end = static_cast<double>(pts.size() - 1);
    // NaN fails every comparison: asked for as the range's complement.
    if (!(param >= -1e-12 && param <= end + 1e-12)) return Acad::eInvalidInput;
    // The check above lets through values up to 1e-12 outside the range. Without the clamp, a tiny
    // negative one would floor to -1, which has no valid conversion to an index.
    param = std::clamp(param, 0.0, end);
    auto i = static_cast<std::size_t>(std::floor(param));
    // At the end parameter, or with a single vertex, no segment starts at i, so the last point is
    // the answer.
    if (i + 1 >= pts.size()) {
        point = pts.back();
        return Acad::eOk;
    }
    // Parameter 1.25 gives the point a quarter of the way from pts[1] to pts[2].
    point = pts[i] + (pts[i + 1] - pts[i]) * (param - static_cast<double>(i));
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    const auto pts = points();
    if (pts.empty()) return Acad::eDegenerateGeometry;
    // One point has no segment for the loop below, so it is compared directly.
    if (pts.size() == 1) {
        if (!pts[0].isEqualTo(point)) return Acad::eInvalidInput;
        param = 0.0;
        return Acad::eOk;
    }
    // The first segment that matches wins, so the start point of a closed polyline gives 0 and not
    // the end parameter.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const AcGeVector3d d = pts[i + 1] - pts[i];
        const double len2 = d.lengthSqrd();
        // Projects the point onto the segment and clamps to its ends. For a segment from (0,0,0)
        // to (10,0,0) and the point (4,0,0), t is 40 / 100 = 0.4. A segment of no length uses 0 to
        // avoid dividing by zero.
        const double t = len2 > 0 ? std::clamp((point - pts[i]).dotProduct(d) / len2, 0.0, 1.0) : 0.0;
        // The projection always yields some point of the segment, so only this comparison tells
        // whether the given point lies on it.
        if ((pts[i] + d * t).isEqualTo(point)) {
            param = static_cast<double>(i) + t;
            return Acad::eOk;
        }
    }
    return Acad::eInvalidInput;
}

Acad::ErrorStatus AcDb3dPolyline::getDistAtParam(double param, double& dist) const
{
    const auto pts = points();
    if (pts.empty()) return Acad::eDegenerateGeometry;
    if (!(param >= -1e-12 && param <= static_cast<double>(pts.size() - 1) + 1e-12)) return Acad::eInvalidInput;
    dist = 0.0;
    // Adds whole segments before the parameter and a share of the one it falls in: 2.5 takes
    // segments 0 and 1 in full and half of segment 2. The min caps each share at one whole
    // segment.
    for (std::size_t i = 0; i + 1 < pts.size() && param > static_cast<double>(i); ++i)
        dist += pts[i].distanceTo(pts[i + 1]) * std::min(1.0, param - static_cast<double>(i));
    return Acad::eOk;
}

bool AcDb3dPolyline::getCurvePieces(std::vector<ArxCurvePiece>& out) const
{
    const auto pts = points();
    // Writing i + 1 < size() keeps the loop from running on an empty list, where size() - 1 would
    // wrap. Pieces are added to whatever out already holds.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        ArxCurvePiece p;
        p.start = pts[i];
        p.end = pts[i + 1];
        out.push_back(p);
    }
    return true;
}

Acad::ErrorStatus AcDb3dPolyline::explode(AcDbVoidPtrArray& entitySet) const
{
    const auto pts = points();
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        // Coinciding neighbours would give a line of no length, so there can be fewer lines than
        // segments.
        if (pts[i].isEqualTo(pts[i + 1])) continue;
        auto* line = new AcDbLine(pts[i], pts[i + 1]);
        line->setPropertiesFrom(this, false);
        // The array holds plain pointers, so the new lines are the caller's to delete or hand on.
        entitySet.append(line);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::transformBy(const AcGeMatrix3d& xform)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    for (AcDbEntity* e : m_vertices.entities()) {
        // The cast needs no check because appendVertex accepts only AcDb3dPolylineVertex and
        // adoptSubEntity refuses other types.
        auto* v = static_cast<AcDbVertex*>(e);
        // A vertex has its own write state, which may forbid changes even when the polyline allows
        // them. Such a vertex is put into the building state just for this call; one already
        // writable keeps its state untouched.
        const bool locked = !v->writeAllowed();
        if (locked) v->setBuilding(true);
        v->transformBy(xform);
        if (locked) v->setBuilding(false);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getGeomExtents(AcDbExtents& extents) const
{
    // Starts from empty extents so that the caller's earlier contents don't count; with no points
    // they stay empty and the call fails.
    extents = AcDbExtents();
    for (const AcGePoint3d& p : points()) extents.addPoint(p);
    return extents.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbEntity::dxfOutFields(filer);
    filer->writeAscii(100, "AcDb3dPolyline");
    filer->writeInteger(66, 1);
    // The header has no position of its own, so it writes the origin, and dxfInItem drops groups
    // 10, 20 and 30.
    filer->writePoint3d(10, AcGePoint3d::kOrigin);
    // Bit 8 marks a 3D polyline, 1 a closed one and 4 a spline: a closed cubic one gives 8 + 1 + 4
    // = 13.
    filer->writeInteger(70, 8 | (m_closed ? 1 : 0) | (m_type != AcDb::k3dSimplePoly ? 4 : 0));
    if (m_type == AcDb::k3dQuadSplinePoly) filer->writeInteger(75, 5);
    if (m_type == AcDb::k3dCubicSplinePoly) filer->writeInteger(75, 6);
    return Acad::eOk;
}

bool AcDb3dPolyline::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    switch (item.code) {
    case 66:
    case 10:
    case 20:
    case 30:
        return true;
    case 70: m_closed = (filer->integerOf(item) & 1) != 0; return true;
    case 75: {
        const Adesk::Int64 t = filer->integerOf(item);
        // Values other than 5 and 6, 0 included, give a simple polyline.
        m_type = t == 5 ? AcDb::k3dQuadSplinePoly : t == 6 ? AcDb::k3dCubicSplinePoly : AcDb::k3dSimplePoly;
        return true;
    }
    default: return AcDbEntity::dxfInItem(filer, item, subclass);
    }
}

bool AcDb3dPolyline::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDb3dPolyline" || AcDbEntity::isOwnSubclassMarker(marker);
}

void AcDb3dPolyline::getOwnedSubObjects(std::vector<AcDbStub*>& out) const
{
    out.insert(out.end(), m_vertices.stubs().begin(), m_vertices.stubs().end());
}

void AcDb3dPolyline::getSubEntities(std::vector<AcDbEntity*>& out) const
{
    for (AcDbEntity* e : m_vertices.entities()) out.push_back(e);
}

bool AcDb3dPolyline::adoptSubEntity(AcDbStub* sub)
{
    // On false the vertex list is unchanged and the stub has not been taken.
    if (!sub || !sub->object || !AcDb3dPolylineVertex::cast(sub->object)) return false;
    m_vertices.adopt(sub);
    return true;
}

// The flags make no difference, as this polyline has a single vertex class.
AcDbEntity* AcDb3dPolyline::newSubEntity(int) const { return new AcDb3dPolylineVertex; }

void AcDb3dPolyline::onAddedToDatabase()
{
    AcDbCurve::onAddedToDatabase();
    m_vertices.ownerAdded(this);
}
