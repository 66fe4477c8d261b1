#pragma once
// Curves: entities with a start and an end, a parameter running along them
// and points at parameters. Points must lie on the curve (within the
// global point tolerance) where a parameter or a distance is asked for;
// other points give eInvalidInput.

#include "platform/arx/AcDbEntity.h"
#include "platform/arx/base/AcGeDoubleArray.h"

#include <vector>

struct ArxCurvePiece;

class AcDbCurve : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbCurve);
    AcDbCurve();
    ~AcDbCurve() override;

    virtual bool isClosed() const;
    virtual bool isPeriodic() const;
    virtual Acad::ErrorStatus getStartParam(double& param) const;
    virtual Acad::ErrorStatus getEndParam(double& param) const;
    virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
    virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
    virtual Acad::ErrorStatus getParamAtDist(double dist, double& param) const;
    Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const;
    Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const;
    // The curve's point nearest to the given one (with extend on the
    // unbounded curve a line or arc belongs to).
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPnt, AcGePoint3d& pointOnCurve,
                                                bool extend = false) const;
    // The pieces between the parameters (sorted; those outside the curve
    // or at its ends are ignored), as new curves owned by the caller with
    // this curve's properties.
    virtual Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const;
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const;
    virtual Acad::ErrorStatus getArea(double& area) const;

    // Straight and circular pieces (false for curves that have none, such
    // as splines and ellipses).
    virtual bool getCurvePieces(std::vector<ArxCurvePiece>& out) const;

protected:
    // A new curve of the same class with this one's properties, for split pieces.
    AcDbCurve* newPieceLikeThis() const;
};
