/*
 * Answers curve questions about a segment by working from its two end points each time. No length
 * or direction is stored, so moving an end needs no update elsewhere, but it changes the valid
 * parameter range, and parameters a caller has kept may no longer fit. Range checks allow the
 * global point tolerance at both ends. Splitting builds new lines from points found by
 * getPointAtParam. The DXF methods handle the points, thickness and normal, and leave other groups
 * to the entity base.
 */
#include "platform/arx/AcDbLine.h"

#include "platform/arx/ArxEntityGeometry.h"

#include <algorithm>
#include <cmath>

ACRX_HVAC_DXF_MEMBERS(AcDbLine, AcDbCurve, u"LINE")

AcDbLine::AcDbLine() = default;
AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}
AcDbLine::~AcDbLine() = default;

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& pt)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_start = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& pt)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_end = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setThickness(double value)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_thickness = value;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& value)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // A zero vector has no direction to normalise, so it is refused and the old normal stays.
    if (value.isZeroLength()) return Acad::eInvalidInput;
    m_normal = value.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getStartParam(double& param) const
{
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndParam(double& param) const
{
    param = m_start.distanceTo(m_end);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getStartPoint(AcGePoint3d& point) const
{
    point = m_start;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndPoint(AcGePoint3d& point) const
{
    point = m_end;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getPointAtParam(double param, AcGePoint3d& point) const
{
    const double len = m_start.distanceTo(m_end);
    const double tol = AcGeContext::gTol.equalPoint();
    if (param < -tol || param > len + tol) return Acad::eInvalidInput;
    // On a line of length 10, parameter 4 lies 0.4 of the way along. The parameter is not clamped,
    // so one slightly past an end gives a point slightly past it. The test on len avoids a
    // division by zero.
    point = len > 0.0 ? m_start + (m_end - m_start) * (param / len) : m_start;
    return Acad::eOk;
}

// Projects the point onto the line and accepts it only if the foot of the projection lies within
// tolerance of the point and of the segment. On a line from (0,0,0) to (10,0,0), (4,0,0) gives 40
// / 10 = 4, while (4,1,0) is refused because its foot is 1 away.
Acad::ErrorStatus AcDbLine::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    const AcGeVector3d d = m_end - m_start;
    const double len = d.length();
    if (len == 0.0) {
        if (!point.isEqualTo(m_start)) return Acad::eInvalidInput;
        param = 0.0;
        return Acad::eOk;
    }
    const double t = (point - m_start).dotProduct(d) / len;
    const AcGePoint3d foot = m_start + d * (t / len);
    const double tol = AcGeContext::gTol.equalPoint();
    if (foot.distanceTo(point) > tol || t < -tol || t > len + tol) return Acad::eInvalidInput;
    // The tolerance lets t fall just outside the line; clamping keeps the result between 0 and
    // len.
    param = std::clamp(t, 0.0, len);
    return Acad::eOk;
}

// Distance and parameter are the same number, so only the range is checked; a value past an end by
// less than the tolerance is passed on unclamped.
Acad::ErrorStatus AcDbLine::getDistAtParam(double param, double& dist) const
{
    const double len = m_start.distanceTo(m_end);
    if (param < -AcGeContext::gTol.equalPoint() || param > len + AcGeContext::gTol.equalPoint())
        return Acad::eInvalidInput;
    dist = param;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getParamAtDist(double dist, double& param) const
{
    const double len = m_start.distanceTo(m_end);
    if (dist < -AcGeContext::gTol.equalPoint() || dist > len + AcGeContext::gTol.equalPoint())
        return Acad::eInvalidInput;
    param = dist;
    return Acad::eOk;
}

// The derivative by distance is the unit direction, the same all along the line, so the parameter
// is neither used nor checked.
Acad::ErrorStatus AcDbLine::getFirstDeriv(double, AcGeVector3d& firstDeriv) const
{
    firstDeriv = (m_end - m_start).normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getClosestPointTo(const AcGePoint3d& givenPnt, AcGePoint3d& pointOnCurve,
                                              bool extend) const
{
    const AcGeVector3d d = m_end - m_start;
    const double len2 = d.lengthSqrd();
    if (len2 == 0.0) {
        pointOnCurve = m_start;
        return Acad::eOk;
    }
    // Here t is a fraction of the line, not a distance. On a line from (0,0,0) to (10,0,0), a
    // point at x = 15 gives 150 / 100 = 1.5, which is clamped to the end point unless extend is
    // set.
    double t = (givenPnt - m_start).dotProduct(d) / len2;
    if (!extend) t = std::clamp(t, 0.0, 1.0);
    pointOnCurve = m_start + d * t;
    return Acad::eOk;
}

// Appends the pieces in order from start to end, whatever the order of the parameters. For length
// 10, the parameters 7, 3, 3, 0 leave cuts at 3 and 7 and make three pieces. With no usable cut it
// fails and appends nothing.
Acad::ErrorStatus AcDbLine::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
    const double len = m_start.distanceTo(m_end);
    const double tol = AcGeContext::gTol.equalPoint();
    std::vector<double> cuts;
    for (const double p : params)
        if (p > tol && p < len - tol) cuts.push_back(p);
    std::sort(cuts.begin(), cuts.end());
    // Needs the sorted order: b - a is then never negative, and near equal cuts are neighbours.
    // Keeping both would make a piece of almost no length.
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [tol](double a, double b) { return b - a <= tol; }), cuts.end());
    if (cuts.empty()) return Acad::eInvalidInput;
    cuts.insert(cuts.begin(), 0.0);
    cuts.push_back(len);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        auto* piece = static_cast<AcDbLine*>(newPieceLikeThis());
        AcGePoint3d a, b;
        getPointAtParam(cuts[i], a);
        getPointAtParam(cuts[i + 1], b);
        // The outer ends are copied, not computed, so they match the line exactly. Neighbouring
        // pieces compute their shared cut from the same parameter, so they meet without a gap.
        piece->m_start = i == 0 ? m_start : a;
        piece->m_end = i + 2 == cuts.size() ? m_end : b;
        piece->m_normal = m_normal;
        piece->m_thickness = m_thickness;
        curveSegments.append(piece);
    }
    return Acad::eOk;
}

bool AcDbLine::getCurvePieces(std::vector<ArxCurvePiece>& out) const
{
    // Adds to out without clearing it, so a caller can gather the pieces of several curves.
    ArxCurvePiece p;
    p.start = m_start;
    p.end = m_end;
    out.push_back(p);
    return true;
}

Acad::ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& xform)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_start.transformBy(xform);
    m_end.transformBy(xform);
    AcGeVector3d n = xform * m_normal;
    // Scaling can change the normal's length, and getGeomExtents needs a unit vector to multiply
    // by the thickness. If the transform flattens the normal to nothing, the old one stays.
    if (!n.isZeroLength()) m_normal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getGeomExtents(AcDbExtents& extents) const
{
    extents = AcDbExtents();
    extents.addPoint(m_start);
    extents.addPoint(m_end);
    // Thickness sweeps the line along its normal, so the box must also hold the far edge. A
    // negative thickness extends it the other way.
    if (m_thickness != 0.0) {
        extents.addPoint(m_start + m_normal * m_thickness);
        extents.addPoint(m_end + m_normal * m_thickness);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbEntity::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbLine");
    if (m_thickness != 0.0) filer->writeReal(39, m_thickness);
    filer->writePoint3d(10, m_start);
    filer->writePoint3d(11, m_end);
    // Left out for the Z axis, which a new line already has as its normal.
    if (!arxIsZAxis(m_normal)) filer->writeVector3d(210, m_normal);
    return Acad::eOk;
}

// Coordinates arrive one group at a time, so a group that is absent leaves that coordinate as it
// was.
bool AcDbLine::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    switch (item.code) {
    case 10: m_start.x = filer->realOf(item); return true;
    case 20: m_start.y = filer->realOf(item); return true;
    case 30: m_start.z = filer->realOf(item); return true;
    case 11: m_end.x = filer->realOf(item); return true;
    case 21: m_end.y = filer->realOf(item); return true;
    case 31: m_end.z = filer->realOf(item); return true;
    case 39: m_thickness = filer->realOf(item); return true;
    case 210: m_normal.x = filer->realOf(item); return true;
    case 220: m_normal.y = filer->realOf(item); return true;
    case 230: m_normal.z = filer->realOf(item); return true;
    default: return AcDbEntity::dxfInItem(filer, item, subclass);
    }
}

bool AcDbLine::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDbLine" || AcDbEntity::isOwnSubclassMarker(marker);
}
