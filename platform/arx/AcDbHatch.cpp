/*
 * Keeps a hatch as a plane (normal and elevation), a pattern and a list of boundary loops, and
 * reads, writes, transforms and measures it. A loop is either a polyline, with one bulge for each
 * vertex, or a run of edges held as raw DXF groups that are written back but not interpreted.
 * dxfInFields hands the loops to readLoops and collects groups it does not know in m_tail, which
 * dxfOutFields writes after the loops. Vertices are 2D points in the hatch's own plane, so they
 * have a place in the world only together with the normal and elevation.
 */
#include "platform/arx/AcDbHatch.h"

#include "platform/arx/ArxEntityGeometry.h"
#include "platform/arx/ArxText.h"

#include <cmath>

ACRX_HVAC_DXF_MEMBERS(AcDbHatch, AcDbEntity, u"HATCH")

AcDbHatch::AcDbHatch() = default;
AcDbHatch::~AcDbHatch() = default;

Acad::ErrorStatus AcDbHatch::setNormal(const AcGeVector3d& normal)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    // Stored at unit length. Loop vertices are not converted, so a new normal moves the boundary
    // in the world.
    m_normal = normal.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setElevation(double elevation)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_elevation = elevation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setPattern(HatchPatternType patType, const ACHAR* patName)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (!patName || !*patName) return Acad::eInvalidInput;
    m_patternType = patType;
    m_pattern = patName;
    // The solid flag follows from the name, so the two are set together here; a read takes the
    // flag from group 70 instead.
    m_solid = arxToUtf8(m_pattern) == "SOLID";
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setAssociative(bool isAssociative)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_associative = isAssociative;
    return Acad::eOk;
}

Adesk::Int32 AcDbHatch::loopTypeAt(int loopIndex) const
{
    // A bad index yields kDefault, not an error, so callers that must tell the two apart should
    // check numLoops first.
    if (loopIndex < 0 || loopIndex >= numLoops()) return kDefault;
    return m_loops[static_cast<std::size_t>(loopIndex)].type;
}

Acad::ErrorStatus AcDbHatch::getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                                       AcGeDoubleArray& bulges) const
{
    if (loopIndex < 0 || loopIndex >= numLoops()) return Acad::eInvalidIndex;
    const Loop& l = m_loops[static_cast<std::size_t>(loopIndex)];
    // Edge loops have no vertex list to hand out. This and the index test come before the output
    // arrays are cleared, so a failed call leaves them as they were.
    if (!(l.type & kPolyline)) return Acad::eNotApplicable;
    loopType = l.type;
    vertices.removeAll();
    bulges.removeAll();
    for (const AcGePoint2d& p : l.vertices) vertices.append(p);
    for (const double b : l.bulges) bulges.append(b);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::insertLoopAt(int loopIndex, Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                          const AcGeDoubleArray& bulges)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // An index equal to numLoops() is allowed and appends, which is how appendLoop works.
    if (loopIndex < 0 || loopIndex > numLoops()) return Acad::eInvalidIndex;
    if (vertices.length() < 2 || (bulges.length() != 0 && bulges.length() != vertices.length()))
        return Acad::eInvalidInput;
    Loop l;
    // The polyline bit is forced on because the data given is a vertex list; without it
    // dxfOutFields would treat the loop as edges and write none of the vertices.
    l.type = loopType | kPolyline;
    l.vertices.assign(vertices.begin(), vertices.end());
    l.bulges.assign(bulges.begin(), bulges.end());
    // An empty bulge array means straight segments and is filled up with zeros. getGeomExtents and
    // dxfOutFields index bulges by vertex, so both lists must keep the same length.
    l.bulges.resize(l.vertices.size(), 0.0);
    m_loops.insert(m_loops.begin() + loopIndex, std::move(l));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                        const AcGeDoubleArray& bulges)
{
    return insertLoopAt(numLoops(), loopType, vertices, bulges);
}

Acad::ErrorStatus AcDbHatch::removeLoopAt(int loopIndex)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (loopIndex < 0 || loopIndex >= numLoops()) return Acad::eInvalidIndex;
    // Loops after the removed one move down by one index.
    m_loops.erase(m_loops.begin() + loopIndex);
    return Acad::eOk;
}

// Carries the plane's two axes through the matrix, derives the new normal from them and
// re-expresses each vertex in the new plane. All refusals come before the first change, so a
// failed call leaves the hatch as it was.
Acad::ErrorStatus AcDbHatch::transformBy(const AcGeMatrix3d& xform)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    const AcGeVector3d ax = arxOcsXAxis(m_normal);
    const AcGeVector3d ay = m_normal.crossProduct(ax).normal();
    const AcGeVector3d ix = xform * ax, iy = xform * ay;
    // Building the normal from the moved axes keeps the sense of rotation in the plane, so bulges
    // need no change of sign. Mirroring x turns (1,0,0) and (0,1,0) into (-1,0,0) and (0,1,0),
    // whose normal is (0,0,-1). A zero result means the plane has collapsed.
    const AcGeVector3d n = ix.crossProduct(iy);
    if (n.isZeroLength()) return Acad::eDegenerateGeometry;
    const double sx = ix.length(), sy = iy.length();
    // A bulge describes a circular arc, which survives only equal scaling along perpendicular
    // axes. Scaling by 2 in both directions passes; 2 in one and 1 in the other is refused.
    if (std::fabs(sx - sy) > 1e-9 * sx || std::fabs(ix.normal().dotProduct(iy.normal())) > 1e-9)
        return Acad::eDegenerateGeometry;
    bool edges = false;
    for (const Loop& l : m_loops) edges = edges || !(l.type & kPolyline);
    const bool onlyMoves = ix.isEqualTo(ax) && iy.isEqualTo(ay);
    // Edges are stored as text and cannot be moved, so a hatch with an edge loop accepts only a
    // matrix that leaves its axes and the origin in place.
    if (edges && !(onlyMoves && (xform * AcGePoint3d::kOrigin - AcGePoint3d::kOrigin).isZeroLength()))
        return Acad::eDegenerateGeometry;
    const AcGeVector3d newN = n.normal();
    double newElevation = m_elevation;
    for (Loop& l : m_loops)
        for (AcGePoint2d& p : l.vertices) {
            // The old normal and elevation are needed for every vertex, so the members are
            // replaced only after the loop.
            const AcGePoint3d w = xform * arxOcsToWorld(m_normal, AcGePoint3d(p.x, p.y, m_elevation));
            const AcGePoint3d o = arxWorldToOcs(newN, w);
            p = AcGePoint2d(o.x, o.y);
            // The vertices share one plane, so each of them gives the same new elevation apart
            // from rounding.
            newElevation = o.z;
        }
    // With no vertex to take the elevation from, the plane's own origin point is carried through
    // instead.
    if (m_loops.empty()) newElevation = arxWorldToOcs(newN, xform * arxOcsToWorld(m_normal, AcGePoint3d(0, 0, m_elevation))).z;
    m_normal = newN;
    m_elevation = newElevation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getGeomExtents(AcDbExtents& extents) const
{
    extents = AcDbExtents();
    for (const Loop& l : m_loops) {
        const std::size_t n = l.vertices.size();
        for (std::size_t i = 0; i < n; ++i) {
            const AcGePoint3d a = arxOcsToWorld(m_normal, AcGePoint3d(l.vertices[i].x, l.vertices[i].y, m_elevation));
            // The remainder leads from the last vertex back to the first: with four vertices,
            // index 3 is joined to index 0.
            const AcGePoint2d& nb = l.vertices[(i + 1) % n];
            const AcGePoint3d b = arxOcsToWorld(m_normal, AcGePoint3d(nb.x, nb.y, m_elevation));
            // An open loop has no closing segment, so its last vertex is added as a point only.
            if (i + 1 == n && !l.closed) {
                extents.addPoint(a);
                continue;
            }
            arxAddPieceExtents(arxBulgePiece(a, b, l.bulges[i], m_normal), extents);
        }
    }
    return extents.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}

// Reads count loops, each opened by group 92, and leaves the first group that is not part of them
// for the caller. A missing 92 sets an error on the filer, which also ends the loop in
// dxfInFields.
Acad::ErrorStatus AcDbHatch::readLoops(AcDbDxfFiler* filer, Adesk::Int64 count)
{
    AcDbDxfItem item;
    for (Adesk::Int64 n = 0; n < count && filer->filerStatus() == Acad::eOk; ++n) {
        if (!filer->nextItem(item) || item.code != 92) {
            filer->setError(Acad::eBadDxfFile, "Schraffur: eine Umgrenzung fehlt");
            break;
        }
        Loop l;
        l.type = static_cast<Adesk::Int32>(filer->integerOf(item));
        if (l.type & kPolyline) {
            bool bulges = false;
            while (filer->nextItem(item)) {
                if (item.code == 72) bulges = filer->integerOf(item) != 0;
                else if (item.code == 73) l.closed = filer->integerOf(item) != 0;
                else if (item.code == 93) {
                } else if (item.code == 10) {
                    // Group 10 opens a vertex with y and bulge at zero, and the 20 and 42 that
                    // follow fill in the last one. The groups 10 = 5, 20 = 3, 42 = 1 give the
                    // point (5, 3) with bulge 1. Adding to both lists together keeps their lengths
                    // equal even when no 42 comes.
                    l.vertices.emplace_back(filer->realOf(item), 0.0);
                    l.bulges.push_back(0.0);
                } else if (item.code == 20 && !l.vertices.empty()) {
                    l.vertices.back().y = filer->realOf(item);
                } else if (item.code == 42 && bulges && !l.bulges.empty()) {
                    l.bulges.back() = filer->realOf(item);
                } else {
                    // The group belongs to whatever follows the vertices, so it is returned to the
                    // filer to be read again.
                    filer->pushBackItem();
                    break;
                }
            }
        } else {
            // Edges as read, up to the count of source objects.
            while (filer->nextItem(item)) {
                if (item.code == 97 || item.code == 92 || item.code == 75 || item.code >= 1000) {
                    filer->pushBackItem();
                    break;
                }
                // Code and text are kept in order, so dxfOutFields can replay the edges without
                // knowing their kinds. Counts such as 93 are kept in the same way.
                l.edges.emplace_back(item.code, arxToUtf8(filer->textOf(item)));
            }
        }
        if (filer->nextItem(item)) {
            if (item.code == 97) {
                const Adesk::Int64 sources = filer->integerOf(item);
                for (Adesk::Int64 k = 0; k < sources; ++k) {
                    if (!filer->nextItem(item)) break;
                    // Fewer references than announced are tolerated; the group that breaks the run
                    // goes back to the filer.
                    if (item.code != 330) {
                        filer->pushBackItem();
                        break;
                    }
                    // A source the file does not hold is no source.
                    if (const AcDbObjectId id = filer->referenceOf(item); !id.isNull()) l.sources.push_back(id);
                }
            } else {
                filer->pushBackItem();
            }
        }
        m_loops.push_back(std::move(l));
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbHatch::dxfInFields(AcDbDxfFiler* filer)
{
    // The common groups come before the hatch's marker; the hatch's own part
    // is read in order.
    m_loops.clear();
    m_tail.clear();
    std::string_view subclass;
    AcDbDxfItem item;
    bool inHatch = false;
    while (filer->filerStatus() == Acad::eOk && filer->nextItem(item)) {
        // Codes from 1000 up are extended data and not the hatch's own, so the first one is put
        // back and reading stops.
        if (item.code >= 1000) {
            filer->pushBackItem();
            break;
        }
        // Up to the hatch's marker, groups go to the entity part. Codes such as 70 or 2 get their
        // hatch meaning only after it.
        if (!inHatch) {
            if (item.code == 100) {
                subclass = item.value;
                inHatch = item.value == "AcDbHatch";
                continue;
            }
            AcDbEntity::dxfInItem(filer, item, subclass);
            continue;
        }
        switch (item.code) {
        case 10:
        case 20:
            break;
        case 30: m_elevation = filer->realOf(item); break;
        case 210: m_normal.x = filer->realOf(item); break;
        case 220: m_normal.y = filer->realOf(item); break;
        case 230: m_normal.z = filer->realOf(item); break;
        case 2: m_pattern = filer->textOf(item); break;
        case 70: m_solid = filer->integerOf(item) != 0; break;
        case 71: m_associative = filer->integerOf(item) != 0; break;
        // readLoops consumes the loops' own groups, so a vertex's 10 and 20 do not reach this
        // switch; those met above belong to the elevation point, of which only z is kept.
        case 91: readLoops(filer, filer->integerOf(item)); break;
        case 76: {
            const Adesk::Int64 t = filer->integerOf(item);
            m_patternType = static_cast<HatchPatternType>(t >= 0 && t <= 2 ? t : 1);
            // The entry in m_tail keeps the place of group 76 among the other groups. Its text is
            // not used on writing, where the current m_patternType is written instead.
            m_tail.emplace_back(item.code, std::string(item.value));
            break;
        }
        default:
            m_tail.emplace_back(item.code, arxToUtf8(filer->textOf(item)));
            break;
        }
    }
    // The three components arrive in separate groups, so the vector can be brought to unit length
    // only once all have been read.
    m_normal = arxUnitNormal(m_normal);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbHatch::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbEntity::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbHatch");
    filer->writePoint3d(10, AcGePoint3d(0, 0, m_elevation));
    filer->writeVector3d(210, m_normal);
    filer->writeText(2, m_pattern);
    filer->writeInteger(70, m_solid ? 1 : 0);
    filer->writeInteger(71, m_associative ? 1 : 0);
    filer->writeInteger(91, static_cast<Adesk::Int64>(m_loops.size()));
    for (const Loop& l : m_loops) {
        filer->writeInteger(92, l.type);
        if (l.type & kPolyline) {
            bool anyBulge = false;
            // Group 42 is written only if some bulge is not zero. Otherwise 72 is 0, and the
            // reader's default of 0.0 gives the same straight segments.
            for (const double b : l.bulges) anyBulge = anyBulge || b != 0.0;
            filer->writeInteger(72, anyBulge ? 1 : 0);
            filer->writeInteger(73, l.closed ? 1 : 0);
            filer->writeInteger(93, static_cast<Adesk::Int64>(l.vertices.size()));
            for (std::size_t i = 0; i < l.vertices.size(); ++i) {
                filer->writeCoords(10, l.vertices[i].x, l.vertices[i].y, 0.0, false);
                if (anyBulge) filer->writeReal(42, l.bulges[i]);
            }
        } else {
            for (const auto& [code, text] : l.edges) filer->writeText(code, arxFromUtf8(text));
        }
        filer->writeInteger(97, static_cast<Adesk::Int64>(l.sources.size()));
        for (const AcDbObjectId& id : l.sources) filer->writeReference(330, id);
    }
    bool styleWritten = false;
    for (const auto& [code, text] : m_tail) styleWritten = styleWritten || code == 75;
    // A hatch that was not read from a file has an empty tail, so the style, pattern type and seed
    // count are supplied here.
    if (!styleWritten) {
        filer->writeInteger(75, 0);
        filer->writeInteger(76, m_patternType);
        filer->writeInteger(98, 0);
    }
    for (const auto& [code, text] : m_tail) {
        if (code == 76) filer->writeInteger(76, m_patternType);
        else filer->writeText(code, arxFromUtf8(text));
    }
    return Acad::eOk;
}

bool AcDbHatch::isOwnSubclassMarker(std::string_view marker) const
{
    // The entity's marker counts as well, since a hatch record carries both parts.
    return marker == "AcDbHatch" || AcDbEntity::isOwnSubclassMarker(marker);
}
