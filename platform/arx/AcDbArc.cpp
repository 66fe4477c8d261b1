/*
 * Implements an arc as a circle restricted to a range of angles, with the angle in radians as the
 * curve parameter. The stored end angle may be smaller than the start, so the methods work from
 * sweep(), which turns the pair into a positive extent, and take start plus sweep as the end
 * parameter. geArc() hands the same range to the geometry class behind the bounded closest point,
 * the extents and the curve pieces. Distances are angle times radius. DXF holds the angles in
 * degrees, converted on the way out and in.
 */
#include "platform/arx/AcDbArc.h"

#include "platform/arx/ArxEntityGeometry.h"
#include "platform/arx/DxfNumbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ACRX_HVAC_DXF_MEMBERS(AcDbArc, AcDbCircle, u"ARC")

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

AcDbArc::AcDbArc() = default;

AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : AcDbCircle(center, AcGeVector3d::kZAxis, radius), m_startAngle(startAngle), m_endAngle(endAngle)
{
}

AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : AcDbCircle(center, normal, radius), m_startAngle(startAngle), m_endAngle(endAngle)
{
}

AcDbArc::~AcDbArc() = default;

// The angle is stored as given, without wrapping. The end angle stays where it is, so the sweep
// changes with the start.
Acad::ErrorStatus AcDbArc::setStartAngle(double angle)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_startAngle = angle;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setEndAngle(double angle)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_endAngle = angle;
    return Acad::eOk;
}

double AcDbArc::sweep() const
{
    // From 350 to 10 degrees the difference is -340, which wraps to 20. Equal angles wrap to 0 and
    // count as a full turn, so a default arc, with both angles 0, sweeps 2 pi.
    const double s = arxNormalizeAngle(m_endAngle - m_startAngle);
    return s == 0.0 ? kTwoPi : s;
}

void AcDbArc::angleRange(double& start, double& end) const
{
    start = m_startAngle;
    end = m_startAngle + sweep();
}

double AcDbArc::length() const { return sweep() * m_radius; }

AcGeCircArc3d AcDbArc::geArc() const
{
    return AcGeCircArc3d(m_center, m_normal, arxOcsXAxis(m_normal), m_radius, m_startAngle, m_startAngle + sweep());
}

Acad::ErrorStatus AcDbArc::getStartParam(double& param) const
{
    param = m_startAngle;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getEndParam(double& param) const
{
    param = m_startAngle + sweep();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    const AcGeCircArc3d c = geCircle();
    if (!c.isOn(point)) return Acad::eInvalidInput;
    double rel = arxNormalizeAngle(c.paramOf(point) - m_startAngle);
    // Turns the point tolerance, a length, into an angle at this radius. The lower bound keeps a
    // zero radius from dividing by zero.
    const double tol = AcGeContext::gTol.equalPoint() / std::max(m_radius, 1e-300);
    // rel counts from the start, so a point a hair before the start shows up just under 2 pi and
    // is taken as the start. On a 90 degree arc a point at 200 is refused, and one within tol
    // above 90 is cut back to 90 by the min below.
    if (rel > sweep() + tol) {
        if (rel >= kTwoPi - tol) rel = 0.0; // at the start, from below
        else return Acad::eInvalidInput;
    }
    param = m_startAngle + std::min(rel, sweep());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getDistAtParam(double param, double& dist) const
{
    // The parameter is not wrapped here: on an arc from 350 to 10 degrees, 365 lies 15 degrees
    // along, while 5 gives -345 and is refused.
    const double rel = param - m_startAngle;
    if (rel < -1e-12 || rel > sweep() + 1e-12) return Acad::eInvalidInput;
    dist = rel * m_radius;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getParamAtDist(double dist, double& param) const
{
    if (m_radius <= 0.0) return Acad::eDegenerateGeometry;
    // A negative distance is refused outright, while one past the end may exceed the length by the
    // point tolerance.
    if (dist < 0.0 || dist > length() + AcGeContext::gTol.equalPoint()) return Acad::eInvalidInput;
    param = m_startAngle + dist / m_radius;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getClosestPointTo(const AcGePoint3d& givenPnt, AcGePoint3d& pointOnCurve, bool extend) const
{
    pointOnCurve = extend ? geCircle().closestPointTo(givenPnt) : geArc().closestPointTo(givenPnt);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
    const double start = m_startAngle, end = m_startAngle + sweep();
    const double tol = 1e-12;
    std::vector<double> cuts;
    for (double p : params) {
        // Parameters are angles; bring them into the arc's range.
        double rel = arxNormalizeAngle(p - start);
        // Cuts at the ends would make empty pieces and are dropped. On an arc from 0 to 180
        // degrees, 90 leaves the cuts 0, 90 and 180 and so two pieces; 270 is dropped, and given
        // alone it ends in eInvalidInput with curveSegments untouched.
        if (rel > tol && rel < sweep() - tol) cuts.push_back(start + rel);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    if (cuts.empty()) return Acad::eInvalidInput;
    cuts.insert(cuts.begin(), start);
    cuts.push_back(end);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        auto* piece = static_cast<AcDbArc*>(newPieceLikeThis());
        piece->m_center = m_center;
        piece->m_normal = m_normal;
        piece->m_radius = m_radius;
        piece->m_thickness = m_thickness;
        // The outer ends keep the stored angles exactly; only the inner cuts, which can lie above
        // 2 pi, are wrapped.
        piece->m_startAngle = i == 0 ? m_startAngle : arxNormalizeAngle(cuts[i]);
        piece->m_endAngle = i + 2 == cuts.size() ? m_endAngle : arxNormalizeAngle(cuts[i + 1]);
        curveSegments.append(piece);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getArea(double& area) const
{
    // The segment between the arc and its chord.
    const double s = sweep();
    // With radius 2 and a quarter turn this is 2 * (1.5708 - 1), about 1.14. At a full turn the
    // sine vanishes and the area of the whole circle remains.
    area = 0.5 * m_radius * m_radius * (s - std::sin(s));
    return Acad::eOk;
}

bool AcDbArc::getCurvePieces(std::vector<ArxCurvePiece>& out) const
{
    ArxCurvePiece p;
    p.isArc = true;
    p.arc = geArc();
    p.start = p.arc.startPoint();
    p.end = p.arc.endPoint();
    out.push_back(p);
    return true;
}

Acad::ErrorStatus AcDbArc::transformBy(const AcGeMatrix3d& xform)
{
    double s = m_startAngle, e = m_startAngle + sweep();
    const bool mirrored = xform.det() < 0.0;
    // The end goes in as start plus sweep, so it lies above the start even when the arc crosses
    // angle zero. Both angles are stored only when transformPlane succeeds.
    const Acad::ErrorStatus es = transformPlane(xform, &s, &e);
    if (es != Acad::eOk) return es;
    // The new normal keeps the arc counter-clockwise from start to end.
    (void)mirrored;
    m_startAngle = s;
    m_endAngle = e;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getGeomExtents(AcDbExtents& extents) const
{
    extents = AcDbExtents();
    ArxCurvePiece p;
    p.isArc = true;
    p.arc = geArc();
    arxAddPieceExtents(p, extents);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbCircle::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbArc");
    filer->writeReal(50, dxfRadiansToDegrees(m_startAngle));
    filer->writeReal(51, dxfRadiansToDegrees(m_endAngle));
    return Acad::eOk;
}

bool AcDbArc::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    // Both angle codes are taken whatever the current subclass is; other codes go on to the
    // circle.
    if (item.code == 50) {
        m_startAngle = dxfDegreesToRadians(filer->realOf(item));
        return true;
    }
    if (item.code == 51) {
        m_endAngle = dxfDegreesToRadians(filer->realOf(item));
        return true;
    }
    return AcDbCircle::dxfInItem(filer, item, subclass);
}

bool AcDbArc::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDbArc" || AcDbCircle::isOwnSubclassMarker(marker);
}
