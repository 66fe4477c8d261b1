#pragma once
// A lightweight polyline: vertices in the plane of its normal (2D points
// at an elevation), each with a bulge (the tangent of a quarter of the arc
// angle to the next vertex, 0 for a straight segment) and start and end
// widths. Vertex i lies at parameter i; between vertices the parameter
// runs with the length of a straight segment and the angle of an arc.

#include "platform/arx/AcDbCurve.h"
#include "platform/arx/base/AcGeCircArc3d.h"
#include "platform/arx/base/AcGeLineSeg3d.h"
#include "platform/arx/base/AcGePoint2d.h"

class AcDbPolyline : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AcDbPolyline);
    enum SegType { kLine, kArc, kCoincident, kPoint, kEmpty };

    explicit AcDbPolyline(unsigned int numVerts = 0);
    ~AcDbPolyline() override;

    unsigned int numVerts() const { return static_cast<unsigned int>(m_verts.size()); }
    // Widths below 0 stand for none (0).
    Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge = 0.0,
                                  double startWidth = -1.0, double endWidth = -1.0);
    Acad::ErrorStatus removeVertexAt(unsigned int index);
    Acad::ErrorStatus reset(bool reuse, unsigned int numVerts);
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& pt) const;
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& pt) const;
    Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& pt);
    Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
    Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
    Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
    Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
    Acad::ErrorStatus getConstantWidth(double& width) const;
    Acad::ErrorStatus setConstantWidth(double width);
    SegType segType(unsigned int index) const;
    Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg3d& seg) const;
    Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const;
    bool isOnlyLines() const;

    void setClosed(bool closed);
    double elevation() const { return m_elevation; }
    void setElevation(double elevation);
    double thickness() const { return m_thickness; }
    Acad::ErrorStatus setThickness(double thickness);
    AcGeVector3d normal() const { return m_normal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    bool hasPlinegen() const { return m_plinegen; }
    void setPlinegen(bool plinegen);

    bool isClosed() const override { return m_closed; }
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPnt, AcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    // Polylines between the parameters (a closed polyline is opened at the
    // first one).
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
    using AcDbCurve::getSplitCurves;
    Acad::ErrorStatus getArea(double& area) const override;
    bool getCurvePieces(std::vector<ArxCurvePiece>& out) const override;

    // Lines and arcs, one per segment.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    // The polyline stays in a plane: a transform that scales unevenly within
    // it is refused when there are arcs (eDegenerateGeometry).
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;
    void dxfInDone(AcDbDxfFiler* filer) override;

private:
    struct Vertex {
        AcGePoint2d pt;
        double bulge = 0.0;
        double startWidth = 0.0;
        double endWidth = 0.0;
    };
    unsigned int numSegs() const;
    AcGePoint3d toWorld(const AcGePoint2d& p) const;
    ArxCurvePiece piece(unsigned int seg) const;
    double pieceLength(const ArxCurvePiece& p) const;
    // Point at a local parameter t (0..1) of segment seg.
    AcGePoint3d pointOnSeg(unsigned int seg, double t) const;
    // Local parameter of a point on a piece.
    double localParam(const ArxCurvePiece& p, const AcGePoint3d& pt) const;
    bool inRange(unsigned int index) const { return index < m_verts.size(); }

    std::vector<Vertex> m_verts;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_elevation = 0.0;
    double m_thickness = 0.0;
    double m_constantWidth = 0.0;
    bool m_closed = false;
    bool m_plinegen = false;
};
