/*
 * Declares a curve whose geometry comes from separate vertex entities rather than from coordinates
 * in the curve object. m_vertices holds those entities together with the handle that ends their
 * sequence, while m_type and m_closed are the polyline's own data. The private points() gives the
 * vertices as a plain vector of points, a form the const curve queries can work from.
 */
#pragma once
// A 3D polyline: straight segments through vertices in space, each vertex
// an entity of its own (AcDb3dPolylineVertex). Vertex i lies at parameter i.

#include "platform/arx/AcDbCurve.h"
#include "platform/arx/ArxSubEntities.h"

class AcDb3dPolylineVertex;
class AcDbObjectIterator;

class AcDb3dPolyline : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AcDb3dPolyline);
    AcDb3dPolyline();
    AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed = false);
    ~AcDb3dPolyline() override;

    Acad::ErrorStatus appendVertex(AcDb3dPolylineVertex* vertex);
    Acad::ErrorStatus appendVertex(AcDbObjectId& objId, AcDb3dPolylineVertex* vertex);
    // The caller deletes the iterator.
    AcDbObjectIterator* vertexIterator() const;
    AcDb::Poly3dType polyType() const { return m_type; }
    Acad::ErrorStatus setPolyType(AcDb::Poly3dType type);
    Acad::ErrorStatus makeClosed();
    Acad::ErrorStatus makeOpen();

    bool isClosed() const override { return m_closed; }
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    bool getCurvePieces(std::vector<ArxCurvePiece>& out) const override;
    // One line per segment.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;
    // DXF uses the name POLYLINE for 2D polylines and meshes as well, so the name alone does not
    // tell a reader that this is a 3D polyline.
    std::string dxfTypeName() const override { return "POLYLINE"; }

    void getOwnedSubObjects(std::vector<AcDbStub*>& out) const override;
    void getSubEntities(std::vector<AcDbEntity*>& out) const override;
    // The handle lives in m_vertices beside the vertices it ends, and both accessors go through
    // that member, so there is no second copy to keep in step.
    Adesk::UInt64 seqEndHandle() const override { return m_vertices.seqEnd; }
    void setSeqEndHandle(Adesk::UInt64 h) override { m_vertices.seqEnd = h; }
    bool adoptSubEntity(AcDbStub* sub) override;
    AcDbEntity* newSubEntity(int flags) const override;
    void onAddedToDatabase() override;

private:
    std::vector<AcGePoint3d> points() const;
    ArxSubEntities m_vertices;
    AcDb::Poly3dType m_type = AcDb::k3dSimplePoly;
    // Closing adds a segment from the last vertex back to the first: four vertices make three
    // segments when open and four when closed.
    bool m_closed = false;
};
