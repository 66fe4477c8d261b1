// Colours, highlighting, extents, a block's polyline points, moving, and
// the axes of a plane.
#include "cadadapter/CadWrapperImpl.h"

#include "cadadapter/ObjectAccess.h"
#include "platform/arx/AcCmColor.h"
#include "platform/arx/AcDb2dPolyline.h"
#include "platform/arx/AcDb3dPolyline.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/AcDbVertex.h"
#include "platform/arx/base/AcDbExtents.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/arx/base/AcGePlane.h"
#include "platform/model3d/tvkDbContourArea.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Adapter::Opened;

tvkBasePoint3d ToPoint(const AcGePoint3d& p) { return tvkBasePoint3d(p.x, p.y, p.z); }

// Grown through addExt because AddSegments passes vertices as they run, so a is not necessarily
// the lower corner. With flatten both corners get z = 0: (0,0,5) and (3,4,9) give a box from
// (0,0,0) to (3,4,0).
tvkBaseExtents Box(const AcGePoint3d& a, const AcGePoint3d& b, bool flatten)
{
    tvkBaseExtents box;
    box.addExt(tvkBasePoint3d(a.x, a.y, flatten ? 0.0 : a.z));
    box.addExt(tvkBasePoint3d(b.x, b.y, flatten ? 0.0 : b.z));
    return box;
}

// Both outputs only grow here. GetExtents does not clear them either, so a caller can gather
// several entities into one total and must start with empty values itself.
void Add(const tvkBaseExtents& box, tvkBaseExtents& total, CArray<tvkBaseExtents>& parts)
{
    parts.Add(box);
    total.addExt(box);
}

// One flattened box per consecutive pair of the points.
void AddSegments(const std::vector<AcGePoint3d>& points, tvkBaseExtents& total, CArray<tvkBaseExtents>& parts)
{
    // The test is written as i + 1 < size() because size() - 1 would wrap around for an empty
    // list. One vertex gives no box, four vertices give three.
    for (size_t i = 0; i + 1 < points.size(); ++i) Add(Box(points[i], points[i + 1], true), total, parts);
}

// Reads the vertices as objects of their own, each opened just long enough to copy its position.
// It stops at the first vertex that cannot be opened, so the result is an unbroken leading run;
// skipping one would make AddSegments join two vertices that are not neighbours.
template <typename Polyline, typename Vertex>
std::vector<AcGePoint3d> VertexPositions(const Polyline* polyline)
{
    std::vector<AcGePoint3d> out;
    std::unique_ptr<AcDbObjectIterator> it(polyline->vertexIterator());
    for (; it && !it->done(); it->step()) {
        Opened<Vertex> vertex(it->objectId(), AcDb::kForRead);
        if (!vertex) break;
        // A 2D vertex is stored in the polyline's own coordinate system, so the polyline has to
        // convert it to world coordinates. A 3D vertex already holds a world position.
        if constexpr (std::is_same_v<Polyline, AcDb2dPolyline>)
            out.push_back(polyline->vertexPosition(*vertex.get()));
        else
            out.push_back(vertex->position());
    }
    return out;
}

// The lightweight counterpart of VertexPositions: the vertices lie inside the polyline, so nothing
// further is opened. It too ends at the first failure rather than leaving a gap.
std::vector<AcGePoint3d> LightweightVertices(const AcDbPolyline* pline)
{
    std::vector<AcGePoint3d> out;
    for (unsigned int i = 0; i < pline->numVerts(); ++i) {
        AcGePoint3d p;
        if (pline->getPointAt(i, p) != Acad::eOk) break;
        out.push_back(p);
    }
    return out;
}

// Answers an Acad::ErrorStatus as an int, so 0 (eOk) means success, unlike the bool methods here.
// The entity must be closed on the way out, or later opens of it would fail.
int Highlight(const CString& handle, bool on)
{
    AcDbEntity* entity = nullptr;
    const Acad::ErrorStatus opened = acdbOpenObject(entity, Adapter::ToId(handle), AcDb::kForWrite);
    if (opened != Acad::eOk) return opened;
    const Acad::ErrorStatus es = on ? entity->highlight() : entity->unhighlight();
    entity->close();
    return es;
}

// The result is the length of the list, not the number of successes: three handles of which one is
// empty still give 3. The status of each single call is dropped.
int HighlightAll(const CStringArray& handles, bool on)
{
    for (INT_PTR i = 0; i < handles.GetSize(); ++i)
        if (!handles[i].IsEmpty()) Highlight(handles[i], on);
    return static_cast<int>(handles.GetSize());
}

} // namespace

std::uint16_t CadWrapperImpl::GetEffectiveColorIndex(const CString& handle)
{
    Opened<AcDbEntity> entity(handle, AcDb::kForRead);
    if (!entity) return AcCmColor().colorIndex();
    const std::uint16_t own = entity->colorIndex();
    // 256 means "by layer", so only then is the layer's colour fetched. An entity with 1 on a
    // layer with 5 gives 1; one with 256 on that layer gives 5. If the layer cannot be opened, 256
    // itself is answered.
    if (own != 256) return own;
    Opened<AcDbLayerTableRecord> layer(entity->layerId(), AcDb::kForRead);
    return layer ? layer->color().colorIndex() : own;
}

// Gives the stored index without resolving it, so 256 comes back as 256; GetEffectiveColorIndex is
// the one that follows the layer. On failure index keeps its old value.
bool CadWrapperImpl::GetColorIndex(const CString& handle, int& index)
{
    Opened<AcDbEntity> entity(handle, AcDb::kForRead);
    if (!entity) return false;
    index = entity->colorIndex();
    return true;
}

bool CadWrapperImpl::SetColorIndex(const CString& handle, const unsigned short* index)
{
    if (!index) return false;
    Opened<AcDbEntity> entity(handle, AcDb::kForWrite);
    // The true passes the colour on to subentities, such as the vertices of a heavy polyline.
    return entity && entity->setColorIndex(*index, true) == Acad::eOk;
}

int CadWrapperImpl::HighlightEntity(const CString& handle) { return Highlight(handle, true); }

int CadWrapperImpl::UnhighlightEntity(const CString& handle) { return Highlight(handle, false); }

int CadWrapperImpl::HighlightEntities(const CStringArray& handles, bool) { return HighlightAll(handles, true); }

int CadWrapperImpl::UnhighlightEntities(const CStringArray& handles) { return HighlightAll(handles, false); }

bool CadWrapperImpl::HasEntries(int, const CStringArray& handles) { return handles.GetSize() > 0; }

// True means only that the entity could be opened. A point, or an entity whose extents cannot be
// had, also gives true but adds no box, so callers must look at parts to know whether there is
// one.
bool CadWrapperImpl::GetExtents(const CString& handle, tvkBaseExtents& total, CArray<tvkBaseExtents>& parts,
                                bool plain)
{
    Opened<AcDbEntity> entity(handle, AcDb::kForRead);
    if (!entity) return false;
    AcDbExtents ext;
    if (const AcDbBlockReference* ref = AcDbBlockReference::cast(entity.get())) {
        // The plain flag decides which of the two calculations is asked first; the other is the
        // fallback, so a box is missing only when both fail.
        const bool found = plain ? (ref->getGeomExtents(ext) == Acad::eOk || ref->geomExtentsBestFit(ext) == Acad::eOk)
                                 : (ref->geomExtentsBestFit(ext) == Acad::eOk || ref->getGeomExtents(ext) == Acad::eOk);
        if (found) Add(Box(ext.minPoint(), ext.maxPoint(), true), total, parts);
    } else if (AcDbPoint::cast(entity.get())) {
        // A point has no extent.
    } else if (const AcDbPolyline* light = AcDbPolyline::cast(entity.get())) {
        AddSegments(LightweightVertices(light), total, parts); // the closing segment is left out
    } else if (const AcDb2dPolyline* p2 = AcDb2dPolyline::cast(entity.get())) {
        AddSegments(VertexPositions<AcDb2dPolyline, AcDb2dVertex>(p2), total, parts);
    } else if (const AcDb3dPolyline* p3 = AcDb3dPolyline::cast(entity.get())) {
        AddSegments(VertexPositions<AcDb3dPolyline, AcDb3dPolylineVertex>(p3), total, parts);
    } else if (tvkDbContourArea::cast(entity.get())) {
        // Has to come before the general branch, which would set z to 0 and drop a box of no size.
        // Here the heights are kept.
        if (entity->getGeomExtents(ext) == Acad::eOk) Add(Box(ext.minPoint(), ext.maxPoint(), false), total, parts);
    } else if (entity->getGeomExtents(ext) == Acad::eOk && ext.minPoint().distanceTo(ext.maxPoint()) > 1e-10) {
        // The size is measured in 3D before flattening. A vertical line from (2,3,0) to (2,3,5)
        // measures 5 and is kept, though its box shrinks to the single spot (2,3,0).
        Add(Box(ext.minPoint(), ext.maxPoint(), true), total, parts);
    }
    return true;
}

bool CadWrapperImpl::GetBlockPolylinePoints(const CString& handle, CArray<tvkBasePoint3d>& points, bool asLine,
                                            double depth, double length)
{
    points.RemoveAll();
    AcGeMatrix3d transform;
    AcDbObjectId blockId;
    {
        Opened<AcDbBlockReference> ref(handle, AcDb::kForRead);
        if (!ref) return false;
        transform = ref->blockTransform();
        blockId = ref->blockTableRecord();
    }
    if (asLine) {
        // Two points on the block's local x-axis, lowered by depth and then placed like the
        // reference. Inserted at (10,20,0) unturned and unscaled, depth 2 and length 5 give
        // (10,20,-2) and (15,20,-2). The block's contents are not read in this case.
        points.Add(ToPoint(AcGePoint3d(0, 0, -depth).transformBy(transform)));
        points.Add(ToPoint(AcGePoint3d(length, 0, -depth).transformBy(transform)));
        return true;
    }
    AcGePoint3d base;
    AcDbObjectId firstId;
    {
        Opened<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
        if (!block) return false;
        base = block->origin();
        AcDbBlockTableRecordIterator* raw = nullptr;
        block->newIterator(raw);
        std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
        // Only the block's first entity counts. If it is not one of the three polyline kinds,
        // vertices stays empty and the method ends with false; depth and length play no part on
        // this path.
        if (!it || it->done() || it->getEntityId(firstId) != Acad::eOk) return false;
    }
    // The base point is moved to the origin, as written for these blocks
    // (their base point is the origin, so it changes nothing).
    const AcGeMatrix3d toOrigin = AcGeMatrix3d::translation(AcGePoint3d::kOrigin - base);
    Opened<AcDbEntity> first(firstId, AcDb::kForRead);
    if (!first) return false;
    std::vector<AcGePoint3d> vertices;
    if (const AcDb3dPolyline* p3 = AcDb3dPolyline::cast(first.get()))
        vertices = VertexPositions<AcDb3dPolyline, AcDb3dPolylineVertex>(p3);
    else if (const AcDbPolyline* light = AcDbPolyline::cast(first.get()))
        vertices = LightweightVertices(light);
    else if (const AcDb2dPolyline* p2 = AcDb2dPolyline::cast(first.get()))
        vertices = VertexPositions<AcDb2dPolyline, AcDb2dVertex>(p2);
    std::vector<AcGePoint3d> collected;
    for (AcGePoint3d p : vertices) {
        p.transformBy(transform);
        p.transformBy(toOrigin);
        bool known = false;
        // Compares with every point kept so far, not just the previous one. A run A, B, C, A gives
        // A, B, C, so the result does not show that the outline returned to its start.
        for (const AcGePoint3d& q : collected) known = known || q.isEqualTo(p);
        if (!known) collected.push_back(p);
    }
    for (const AcGePoint3d& p : collected) points.Add(ToPoint(p));
    return !collected.empty();
}

// The typed open accepts block references only; another kind of entity gives an error status and
// stays where it is. The offset is a displacement, not a target: a reference at (1,2,0) moved by
// (10,0,0) ends at (11,2,0).
int CadWrapperImpl::MoveEntity(const CString& handle, const double offset[3])
{
    if (!offset) return Acad::eInvalidInput;
    AcDbBlockReference* ref = nullptr;
    const Acad::ErrorStatus opened = acdbOpenObject(ref, Adapter::ToId(handle), AcDb::kForWrite);
    if (opened != Acad::eOk) return opened;
    const Acad::ErrorStatus es = ref->transformBy(AcGeMatrix3d::translation(AcGeVector3d(offset[0], offset[1], offset[2])));
    ref->close();
    return es;
}

bool CadWrapperImpl::GetRotatedXAxis(const double origin[3], const double normal[3], const double* angle,
                                     double result[3])
{
    if (!origin || !normal || !result) return false;
    const AcGeVector3d n(normal[0], normal[1], normal[2]);
    // A zero normal defines neither a plane nor a rotation axis, so it is refused before both are
    // built.
    if (n.isZeroLength()) return false;
    const AcGePoint3d o(origin[0], origin[1], origin[2]);
    AcGePoint3d planeOrigin;
    AcGeVector3d xAxis, yAxis;
    AcGePlane(o, n).getCoordSystem(planeOrigin, xAxis, yAxis);
    // The tip of the plane's x-axis is turned about the normal through o, and subtracting o leaves
    // a pure direction. With x-axis (1,0,0), normal (0,0,2) and an angle of pi/2 the result is
    // (0,1,0). The angle is in radians; a null pointer means no turn.
    const AcGePoint3d tip = (o + xAxis).transformBy(AcGeMatrix3d::rotation(angle ? *angle : 0.0, n.normal(), o));
    const AcGeVector3d turned = tip - o;
    result[0] = turned.x;
    result[1] = turned.y;
    result[2] = turned.z;
    return true;
}

// The world z-axis.
void CadWrapperImpl::GetZAxis(double result[3])
{
    result[0] = 0.0;
    result[1] = 0.0;
    result[2] = 1.0;
}
