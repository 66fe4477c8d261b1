/*
 * Holds a circle as a world centre, a unit normal, a radius and a thickness, and derives its curve
 * data from these on request. The parameter is the angle in radians from the plane's x axis, which
 * arxOcsXAxis works out from the normal. geCircle, getFirstDeriv and transformPlane must agree on
 * that axis, or points, tangents and angles would not match. Reading takes the raw values in
 * dxfInItem, and dxfInDone then brings them into this form.
 */
#include "platform/arx/AcDbCircle.h"

#include "platform/arx/AcDbArc.h"
#include "platform/arx/AcDbEllipse.h"
#include "platform/arx/ArxEntityGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ACRX_HVAC_DXF_MEMBERS(AcDbCircle, AcDbCurve, u"CIRCLE")

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

AcDbCircle::AcDbCircle() = default;

// A zero-length normal has no direction to bring to unit length, so the z axis stands in for it.
AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : m_center(center), m_normal(normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal()), m_radius(radius)
{
}

AcDbCircle::~AcDbCircle() = default;

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& pt)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_center = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setRadius(double r)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Written as a negated test so that a NaN, which fails the comparison, is refused as well.
    if (!(r > 0.0)) return Acad::eInvalidInput;
    m_radius = r;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& n)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (n.isZeroLength()) return Acad::eInvalidInput;
    m_normal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setThickness(double t)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_thickness = t;
    return Acad::eOk;
}

double AcDbCircle::circumference() const { return kTwoPi * m_radius; }

AcGeCircArc3d AcDbCircle::geCircle() const
{
    return AcGeCircArc3d(m_center, m_normal, arxOcsXAxis(m_normal), m_radius, 0.0, kTwoPi);
}

Acad::ErrorStatus AcDbCircle::getStartParam(double& param) const
{
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getEndParam(double& param) const
{
    param = kTwoPi;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getPointAtParam(double param, AcGePoint3d& point) const
{
    point = geCircle().evalPoint(param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    const AcGeCircArc3d c = geCircle();
    if (!c.isOn(point)) return Acad::eInvalidInput;
    param = arxNormalizeAngle(c.paramOf(point));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getDistAtParam(double param, double& dist) const
{
    // Arc length is angle times radius: with radius 2, the parameter pi lies 2 pi along the curve.
    dist = param * m_radius;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getParamAtDist(double dist, double& param) const
{
    if (m_radius <= 0.0) return Acad::eDegenerateGeometry;
    param = dist / m_radius;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    const AcGeVector3d x = arxOcsXAxis(m_normal);
    const AcGeVector3d y = m_normal.crossProduct(x).normal();
    // The derivative of centre + radius * (x cos + y sin): its length is the radius, and at
    // parameter 0 it points along y.
    firstDeriv = (x * -std::sin(param) + y * std::cos(param)) * m_radius;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getClosestPointTo(const AcGePoint3d& givenPnt, AcGePoint3d& pointOnCurve, bool) const
{
    pointOnCurve = geCircle().closestPointTo(givenPnt);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
    std::vector<double> cuts;
    // Bringing the cuts into one turn and sorting them makes equal ones neighbours, which unique
    // needs. One distinct cut does not divide a closed curve, so two are the least.
    for (const double p : params) cuts.push_back(arxNormalizeAngle(p));
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    if (cuts.size() < 2) return Acad::eInvalidInput;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const double a = cuts[i];
        // As the curve is closed, n cuts give n arcs, the last running on to the first cut one
        // turn later. Cuts at pi/2 and 3 pi/2 give the arc between them and one from 3 pi/2 to 5
        // pi/2, whose end is normalized to pi/2.
        const double b = i + 1 < cuts.size() ? cuts[i + 1] : cuts[0] + kTwoPi;
        auto* arc = new AcDbArc(m_center, m_normal, m_radius, a, arxNormalizeAngle(b));
        arc->setPropertiesFrom(this, false);
        arc->setThickness(m_thickness);
        curveSegments.append(arc);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getArea(double& area) const
{
    area = std::numbers::pi * m_radius * m_radius;
    return Acad::eOk;
}

bool AcDbCircle::getCurvePieces(std::vector<ArxCurvePiece>& out) const
{
    ArxCurvePiece p;
    p.isArc = true;
    p.arc = geCircle();
    p.start = p.end = p.arc.startPoint();
    out.push_back(p);
    return true;
}

Acad::ErrorStatus AcDbCircle::transformPlane(const AcGeMatrix3d& xform, double* angleStart, double* angleEnd)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Checked before any member changes, since unequal scaling would turn the circle into an
    // ellipse; getTransformedCopy handles that case.
    if (!xform.isUniScaledOrtho()) return Acad::eDegenerateGeometry;
    const AcGeVector3d x = arxOcsXAxis(m_normal);
    const AcGeVector3d y = m_normal.crossProduct(x).normal();
    // Images of the start and end directions give the new angles.
    auto dir = [&](double a) { return x * std::cos(a) + y * std::sin(a); };
    // Taken while x and y still belong to the old normal, as the given angles are measured from
    // those axes.
    const AcGeVector3d sDir = angleStart ? xform * dir(*angleStart) : AcGeVector3d();
    const AcGeVector3d eDir = angleEnd ? xform * dir(*angleEnd) : AcGeVector3d();
    const AcGeVector3d imgX = xform * x;
    const AcGeVector3d imgY = xform * y;
    const double scale = imgX.length();
    AcGeVector3d n = imgX.crossProduct(imgY).normal(); // a mirror reverses the sense of the arc
    m_center.transformBy(xform);
    m_radius *= scale;
    // Needs the old normal, so it comes before the new one is assigned. Under a mirror the normal
    // from imgX and imgY points against the image of the old one, and the changed sign makes up
    // for it: mirroring z keeps a z normal and turns thickness 5 into -5.
    m_thickness *= (xform * m_normal).length() * (xform.det() < 0 ? -1.0 : 1.0);
    m_normal = n;
    // The new x axis follows from the new normal and need not be the image of the old one, so the
    // angles are measured again. A quarter turn about the normal keeps the axes and moves a start
    // of 0 to pi/2.
    const AcGeVector3d nx = arxOcsXAxis(m_normal);
    const AcGeVector3d ny = m_normal.crossProduct(nx).normal();
    auto angleOf = [&](const AcGeVector3d& v) { return arxNormalizeAngle(std::atan2(v.dotProduct(ny), v.dotProduct(nx))); };
    if (angleStart) *angleStart = angleOf(sDir);
    if (angleEnd) *angleEnd = angleOf(eDir);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& xform) { return transformPlane(xform, nullptr, nullptr); }

void AcDbCircle::angleRange(double& start, double& end) const
{
    start = 0.0;
    end = kTwoPi;
}

Acad::ErrorStatus AcDbCircle::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& pEnt) const
{
    pEnt = nullptr;
    if (xform.isUniScaledOrtho()) return AcDbCurve::getTransformedCopy(xform, pEnt);
    // The same curve as an ellipse whose major axis is the plane's x axis, so
    // that the angles carry over as parameters.
    double start = 0, end = 0;
    angleRange(start, end);
    // With ratio 1.0 this is still the circle; the transform then stretches it. The caller owns
    // the result, and a failed transform deletes it here.
    auto* e = new AcDbEllipse(m_center, m_normal, arxOcsXAxis(m_normal) * m_radius, 1.0);
    e->setStartParam(start);
    e->setEndParam(end);
    e->setPropertiesFrom(this, false);
    const Acad::ErrorStatus es = e->transformBy(xform);
    if (es != Acad::eOk) {
        delete e;
        return es;
    }
    pEnt = e;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getGeomExtents(AcDbExtents& extents) const
{
    extents = AcDbExtents();
    ArxCurvePiece p;
    p.isArc = true;
    p.arc = geCircle();
    arxAddPieceExtents(p, extents);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbEntity::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbCircle");
    if (m_thickness != 0.0) filer->writeReal(39, m_thickness);
    // The centre is written in the coordinates of the circle's plane, which dxfInDone turns back
    // into world coordinates.
    filer->writePoint3d(10, arxWorldToOcs(m_normal, m_center));
    filer->writeReal(40, m_radius);
    if (!arxIsZAxis(m_normal)) filer->writeVector3d(210, m_normal);
    return Acad::eOk;
}

bool AcDbCircle::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    if (subclass != "AcDbCircle" && !subclass.empty() && subclass != "AcDbArc")
        return AcDbEntity::dxfInItem(filer, item, subclass);
    switch (item.code) {
    // The centre is stored as read, still in plane coordinates, because the normal needed to
    // convert it comes later in the order dxfOutFields writes.
    case 10: m_center.x = filer->realOf(item); return true;
    case 20: m_center.y = filer->realOf(item); return true;
    case 30: m_center.z = filer->realOf(item); return true;
    case 40: m_radius = filer->realOf(item); return true;
    case 39: m_thickness = filer->realOf(item); return true;
    case 210: m_normal.x = filer->realOf(item); return true;
    case 220: m_normal.y = filer->realOf(item); return true;
    case 230: m_normal.z = filer->realOf(item); return true;
    default: return AcDbEntity::dxfInItem(filer, item, subclass);
    }
}

void AcDbCircle::dxfInDone(AcDbDxfFiler* filer)
{
    // The normal is brought to unit length before the centre is converted with it. The conversion
    // replaces m_center, so running it twice on one reading would move a circle whose normal is
    // not z.
    m_normal = arxUnitNormal(m_normal);
    m_center = arxOcsToWorld(m_normal, m_center);
    AcDbCurve::dxfInDone(filer);
}

bool AcDbCircle::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDbCircle" || AcDbEntity::isOwnSubclassMarker(marker);
}
