/*
 * Declares a mesh entity that owns its vertices and faces through one ArxSubEntities list. Callers
 * append vertices first and faces after them, then walk both with vertexIterator. The overrides in
 * the second group let the database engine collect, create and adopt the sub-entities when a
 * drawing is read, written or erased.
 */
#pragma once
// A polyface mesh: vertices (AcDbPolyFaceMeshVertex) and faces that name up
// to four of them (AcDbFaceRecord), all entities of their own.

#include "platform/arx/AcDbEntity.h"
#include "platform/arx/ArxSubEntities.h"

class AcDbFaceRecord;
class AcDbObjectIterator;
class AcDbPolyFaceMeshVertex;

class AcDbPolyFaceMesh : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbPolyFaceMesh);
    AcDbPolyFaceMesh();
    ~AcDbPolyFaceMesh() override;

    Adesk::Int16 numVertices() const;
    Adesk::Int16 numFaces() const;
    Acad::ErrorStatus appendVertex(AcDbPolyFaceMeshVertex* vertex);
    Acad::ErrorStatus appendVertex(AcDbObjectId& objId, AcDbPolyFaceMeshVertex* vertex);
    Acad::ErrorStatus appendFaceRecord(AcDbFaceRecord* face);
    Acad::ErrorStatus appendFaceRecord(AcDbObjectId& objId, AcDbFaceRecord* face);
    // Vertices first, then faces. The caller deletes the iterator.
    AcDbObjectIterator* vertexIterator() const;

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;
    // The mesh is stored under the general polyline type name, so the file type alone does not
    // identify this class.
    std::string dxfTypeName() const override { return "POLYLINE"; }

    void getOwnedSubObjects(std::vector<AcDbStub*>& out) const override;
    void getSubEntities(std::vector<AcDbEntity*>& out) const override;
    // The handle is only kept here beside the list, as a plain number and not as an object id.
    Adesk::UInt64 seqEndHandle() const override { return m_items.seqEnd; }
    void setSeqEndHandle(Adesk::UInt64 h) override { m_items.seqEnd = h; }
    bool adoptSubEntity(AcDbStub* sub) override;
    AcDbEntity* newSubEntity(int flags) const override;
    void onAddedToDatabase() override;

private:
    // Holds vertices and faces together in file order; no separate counts are stored.
    ArxSubEntities m_items;
};
