/*
 * Implements a mesh that has no geometry of its own: its vertices and faces are separate entities
 * in one list, m_items, and counts, extents and transformation are worked out by walking that
 * list. Vertices and faces are told apart by cast, and appendVertex keeps vertices ahead of faces.
 * When a drawing is read, newSubEntity chooses the class to create and adoptSubEntity puts an
 * existing stub into the list.
 */
#include "platform/arx/AcDbPolyFaceMesh.h"

#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbVertex.h"

ACRX_HVAC_DXF_MEMBERS(AcDbPolyFaceMesh, AcDbEntity, u"")

AcDbPolyFaceMesh::AcDbPolyFaceMesh() = default;
AcDbPolyFaceMesh::~AcDbPolyFaceMesh() = default;

// Counted afresh at each call, so the number cannot drift from the list; the cost grows with the
// number of sub-entities.
Adesk::Int16 AcDbPolyFaceMesh::numVertices() const
{
    Adesk::Int16 n = 0;
    for (AcDbEntity* e : m_items.entities())
        if (AcDbPolyFaceMeshVertex::cast(e)) ++n;
    return n;
}

Adesk::Int16 AcDbPolyFaceMesh::numFaces() const
{
    Adesk::Int16 n = 0;
    for (AcDbEntity* e : m_items.entities())
        if (AcDbFaceRecord::cast(e)) ++n;
    return n;
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbPolyFaceMeshVertex* vertex)
{
    AcDbObjectId id;
    return appendVertex(id, vertex);
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbObjectId& objId, AcDbPolyFaceMeshVertex* vertex)
{
    // Vertices come before the faces in the sequence.
    if (numFaces() > 0) return Acad::eInvalidInput;
    return m_items.append(this, vertex, objId);
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbFaceRecord* face)
{
    AcDbObjectId id;
    return appendFaceRecord(id, face);
}

// Faces may be added at any time, but the first one ends the adding of vertices.
Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbObjectId& objId, AcDbFaceRecord* face)
{
    return m_items.append(this, face, objId);
}

AcDbObjectIterator* AcDbPolyFaceMesh::vertexIterator() const { return new AcDbObjectIterator(m_items.stubs()); }

Acad::ErrorStatus AcDbPolyFaceMesh::transformBy(const AcGeMatrix3d& xform)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    for (AcDbEntity* e : m_items.entities()) {
        // A write open of the mesh does not open its sub-entities, whose own setters would refuse
        // the change. The building flag lets them through for this one call, and it is cleared
        // only where it was set here, so a sub-entity that was already writable keeps its state.
        const bool locked = !e->writeAllowed();
        if (locked) e->setBuilding(true);
        e->transformBy(xform);
        if (locked) e->setBuilding(false);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::getGeomExtents(AcDbExtents& extents) const
{
    extents = AcDbExtents();
    for (AcDbEntity* e : m_items.entities())
        if (auto* v = AcDbPolyFaceMeshVertex::cast(e)) extents.addPoint(v->position());
    return extents.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbEntity::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbPolyFaceMesh");
    filer->writeInteger(66, 1);
    filer->writePoint3d(10, AcGePoint3d::kOrigin);
    filer->writeInteger(70, 64);
    filer->writeInteger(71, numVertices());
    filer->writeInteger(72, numFaces());
    return Acad::eOk;
}

bool AcDbPolyFaceMesh::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    switch (item.code) {
    case 66:
    case 10:
    case 20:
    case 30:
    case 70:
    case 71:
    case 72:
        // The groups are still claimed with true, so that the base does not take them for its own.
        return true; // counts follow from the sub-entities
    default: return AcDbEntity::dxfInItem(filer, item, subclass);
    }
}

bool AcDbPolyFaceMesh::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDbPolyFaceMesh" || AcDbEntity::isOwnSubclassMarker(marker);
}

void AcDbPolyFaceMesh::getOwnedSubObjects(std::vector<AcDbStub*>& out) const
{
    // Appends to out without clearing it, so a caller can collect from several owners.
    out.insert(out.end(), m_items.stubs().begin(), m_items.stubs().end());
}

void AcDbPolyFaceMesh::getSubEntities(std::vector<AcDbEntity*>& out) const
{
    for (AcDbEntity* e : m_items.entities()) out.push_back(e);
}

bool AcDbPolyFaceMesh::adoptSubEntity(AcDbStub* sub)
{
    // The cast needs a live object behind the stub, hence the two tests before it. A refused stub
    // leaves the list unchanged.
    if (!sub || !sub->object || !AcDbVertex::cast(sub->object)) return false;
    m_items.adopt(sub);
    return true;
}

AcDbEntity* AcDbPolyFaceMesh::newSubEntity(int flags) const
{
    // Group 70: 128 alone marks a face, 128 + 64 a vertex.
    if ((flags & 128) && !(flags & 64)) return new AcDbFaceRecord;
    return new AcDbPolyFaceMeshVertex;
}

void AcDbPolyFaceMesh::onAddedToDatabase()
{
    AcDbEntity::onAddedToDatabase();
    m_items.ownerAdded(this);
}
