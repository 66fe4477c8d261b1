#pragma once
// An old-style 2D polyline: its vertices are entities of their own
// (AcDb2dVertex), in the plane of the normal at an elevation. Vertex i lies
// at parameter i, as for lightweight polylines.

#include "platform/arx/AcDbCurve.h"
#include "platform/arx/ArxSubEntities.h"

class AcDb2dVertex;
class AcDbObjectIterator;
class AcDbPolyline;

class AcDb2dPolyline : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AcDb2dPolyline);
    AcDb2dPolyline();
    // Vertices in the polyline's plane coordinates (x, y; z ignored).
    AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation = 0.0,
                   bool closed = false, double defStartWidth = 0.0, double defEndWidth = 0.0,
                   const AcGeDoubleArray* bulges = nullptr);
    ~AcDb2dPolyline() override;

    Acad::ErrorStatus appendVertex(AcDb2dVertex* vertex);
    Acad::ErrorStatus appendVertex(AcDbObjectId& objId, AcDb2dVertex* vertex);
    // The caller deletes the iterator.
    AcDbObjectIterator* vertexIterator() const;
    // The vertex's position in the world.
    AcGePoint3d vertexPosition(const AcDb2dVertex& vert) const;

    AcDb::Poly2dType polyType() const { return m_type; }
    Acad::ErrorStatus setPolyType(AcDb::Poly2dType type);
    Acad::ErrorStatus makeClosed();
    Acad::ErrorStatus makeOpen();
    double elevation() const { return m_elevation; }
    Acad::ErrorStatus setElevation(double elevation);
    AcGeVector3d normal() const { return m_normal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    double thickness() const { return m_thickness; }
    Acad::ErrorStatus setThickness(double thickness);
    double defaultStartWidth() const { return m_startWidth; }
    double defaultEndWidth() const { return m_endWidth; }

    bool isClosed() const override { return m_closed; }
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    bool getCurvePieces(std::vector<ArxCurvePiece>& out) const override;
    // Lines and arcs, one per segment.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;
    void dxfInDone(AcDbDxfFiler* filer) override;
    std::string dxfTypeName() const override { return "POLYLINE"; }

    void getOwnedSubObjects(std::vector<AcDbStub*>& out) const override;
    void getSubEntities(std::vector<AcDbEntity*>& out) const override;
    Adesk::UInt64 seqEndHandle() const override { return m_vertices.seqEnd; }
    void setSeqEndHandle(Adesk::UInt64 h) override { m_vertices.seqEnd = h; }
    bool adoptSubEntity(AcDbStub* sub) override;
    AcDbEntity* newSubEntity(int flags) const override;
    void onAddedToDatabase() override;

private:
    // The same curve as a lightweight polyline, for the geometry.
    AcDbPolyline* asLightweight() const;
    ArxSubEntities m_vertices;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_elevation = 0.0;
    double m_thickness = 0.0;
    double m_startWidth = 0.0;
    double m_endWidth = 0.0;
    AcDb::Poly2dType m_type = AcDb::k2dSimplePoly;
    bool m_closed = false;
};
