#pragma once
// A spline: a NURBS curve of a degree with control points, knots and
// optional weights, or the fit points it was made from (both kept as
// given). Its parameter runs over the knots' span.

#include "platform/arx/AcDbCurve.h"

class AcDbSpline : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AcDbSpline);
    AcDbSpline();
    // A clamped spline through the control points (uniform knots).
    AcDbSpline(int degree, bool rational, bool closed, bool periodic, const AcGePoint3dArray& controlPoints,
               const AcGeDoubleArray& knots, const AcGeDoubleArray& weights, double controlPtTol = 0.0,
               double knotTol = 0.0);
    ~AcDbSpline() override;

    int degree() const { return m_degree; }
    bool isRational() const { return !m_weights.empty(); }
    int numControlPoints() const { return static_cast<int>(m_ctrl.size()); }
    Acad::ErrorStatus getControlPointAt(int index, AcGePoint3d& point) const;
    Acad::ErrorStatus setControlPointAt(int index, const AcGePoint3d& point);
    int numFitPoints() const { return static_cast<int>(m_fit.size()); }
    Acad::ErrorStatus getFitPointAt(int index, AcGePoint3d& point) const;
    Acad::ErrorStatus setFitPointAt(int index, const AcGePoint3d& point);
    double weightAt(int index) const;
    Acad::ErrorStatus getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                   AcGePoint3dArray& controlPoints, AcGeDoubleArray& knots,
                                   AcGeDoubleArray& weights, double& controlPtTol, double& knotTol) const;
    // eInvalidInput when the counts do not fit together (knots = control
    // points + degree + 1; weights none or one per control point).
    Acad::ErrorStatus setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                   const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
                                   const AcGeDoubleArray& weights, double controlPtTol = 0.0, double knotTol = 0.0);

    bool isClosed() const override { return (m_flags & 1) != 0; }
    bool isPeriodic() const override { return (m_flags & 2) != 0; }
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPnt, AcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // The box of the control points (which holds the curve) and fit points.
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;

private:
    bool valid() const;
    AcGeVector3d m_normal;
    std::vector<AcGePoint3d> m_ctrl;
    std::vector<AcGePoint3d> m_fit;
    std::vector<double> m_knots;
    std::vector<double> m_weights;
    AcGeVector3d m_startTangent;
    AcGeVector3d m_endTangent;
    double m_knotTol = 1e-10;
    double m_ctrlTol = 1e-10;
    double m_fitTol = 1e-10;
    int m_degree = 3;
    Adesk::Int16 m_flags = 8;
    bool m_normalGiven = false;
    bool m_startTangentGiven = false;
    bool m_endTangentGiven = false;
};
