#pragma once
// The vertices of old-style polylines and polyface meshes. They are
// entities of their own (DXF type VERTEX), owned by their polyline.

#include "platform/arx/AcDbEntity.h"

class AcDbVertex : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbVertex);
    AcGePoint3d position() const { return m_position; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& pt);

    std::string dxfTypeName() const override { return "VERTEX"; }
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    bool isOwnSubclassMarker(std::string_view marker) const override;

protected:
    AcDbVertex() = default;
    explicit AcDbVertex(const AcGePoint3d& p) : m_position(p) {}
    void writeVertexStart(AcDbDxfFiler* filer, const char* marker) const;
    bool readPosition(AcDbDxfFiler* filer, const AcDbDxfItem& item);
    AcGePoint3d m_position;
};

// A vertex of a 2D polyline: its position in the polyline's plane
// coordinates (z the elevation), bulge and widths.
class AcDb2dVertex : public AcDbVertex {
public:
    ACRX_DECLARE_MEMBERS(AcDb2dVertex);
    AcDb2dVertex();
    explicit AcDb2dVertex(const AcGePoint3d& position, double bulge = 0.0, double startWidth = 0.0,
                          double endWidth = 0.0);
    double bulge() const { return m_bulge; }
    Acad::ErrorStatus setBulge(double bulge);
    double startWidth() const { return m_startWidth; }
    Acad::ErrorStatus setStartWidth(double w);
    double endWidth() const { return m_endWidth; }
    Acad::ErrorStatus setEndWidth(double w);
    AcDb::Vertex2dType vertexType() const { return m_type; }

    // Transforms with the polyline only (its plane decides).
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;
    void setPositionInternal(const AcGePoint3d& p) { m_position = p; }
    void scaleWidthsInternal(double f)
    {
        m_startWidth *= f;
        m_endWidth *= f;
    }

private:
    double m_bulge = 0.0;
    double m_startWidth = 0.0;
    double m_endWidth = 0.0;
    double m_tangent = 0.0;
    Adesk::Int16 m_flags = 0;
    AcDb::Vertex2dType m_type = AcDb::k2dVertex;
};

// A vertex of a 3D polyline (world coordinates).
class AcDb3dPolylineVertex : public AcDbVertex {
public:
    ACRX_DECLARE_MEMBERS(AcDb3dPolylineVertex);
    AcDb3dPolylineVertex();
    explicit AcDb3dPolylineVertex(const AcGePoint3d& position);
    AcDb::Vertex3dType vertexType() const { return m_type; }
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;

private:
    AcDb::Vertex3dType m_type = AcDb::k3dSimpleVertex;
};

// A vertex of a polyface mesh (world coordinates).
class AcDbPolyFaceMeshVertex : public AcDbVertex {
public:
    ACRX_DECLARE_MEMBERS(AcDbPolyFaceMeshVertex);
    AcDbPolyFaceMeshVertex();
    explicit AcDbPolyFaceMeshVertex(const AcGePoint3d& position);
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;
};

// A face of a polyface mesh: up to four vertex numbers (1-based; negative
// for an invisible edge, 0 for none).
class AcDbFaceRecord : public AcDbVertex {
public:
    ACRX_DECLARE_MEMBERS(AcDbFaceRecord);
    AcDbFaceRecord();
    AcDbFaceRecord(Adesk::Int16 vtx0, Adesk::Int16 vtx1, Adesk::Int16 vtx2, Adesk::Int16 vtx3);
    Acad::ErrorStatus getVertexAt(Adesk::UInt16 faceIdx, Adesk::Int16& vtxIdx) const;
    Acad::ErrorStatus setVertexAt(Adesk::UInt16 faceIdx, Adesk::Int16 vtxIdx);
    Acad::ErrorStatus transformBy(const AcGeMatrix3d&) override { return Acad::eOk; }
    Acad::ErrorStatus getGeomExtents(AcDbExtents&) const override { return Acad::eInvalidExtents; }
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;

private:
    Adesk::Int16 m_vtx[4] = {0, 0, 0, 0};
};
