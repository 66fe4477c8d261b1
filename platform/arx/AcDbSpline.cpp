/*
 * Stores a NURBS curve and its fit points, evaluates the curve and reads and writes it as DXF.
 * Data come in either through setNurbsData, which checks them as a whole, or group by group
 * through dxfInItem, which cannot. Evaluation therefore tests valid() before it indexes the knots.
 * The parameter range, the point evaluation and the closest point search all work from the control
 * points, knots and weights; the fit points count only for transforms, extents and output.
 */
#include "platform/arx/AcDbSpline.h"

#include "platform/arx/ArxEntityGeometry.h"

#include <algorithm>
#include <cmath>

ACRX_HVAC_DXF_MEMBERS(AcDbSpline, AcDbCurve, u"SPLINE")

AcDbSpline::AcDbSpline() = default;

AcDbSpline::AcDbSpline(int degree, bool rational, bool closed, bool periodic, const AcGePoint3dArray& controlPoints,
                       const AcGeDoubleArray& knots, const AcGeDoubleArray& weights, double controlPtTol,
                       double knotTol)
{
    // The status is dropped here: data that setNurbsData refuses leave the spline empty, and
    // parameter queries then return eDegenerateGeometry.
    setNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPtTol, knotTol);
}

AcDbSpline::~AcDbSpline() = default;

// The counts must fit before a knot or weight is indexed. A cubic with 4 control points needs 4 +
// 3 + 1 = 8 knots and either no weights or 4.
bool AcDbSpline::valid() const
{
    return m_degree >= 1 && m_ctrl.size() > static_cast<std::size_t>(m_degree) &&
           m_knots.size() == m_ctrl.size() + static_cast<std::size_t>(m_degree) + 1 &&
           (m_weights.empty() || m_weights.size() == m_ctrl.size());
}

Acad::ErrorStatus AcDbSpline::getControlPointAt(int index, AcGePoint3d& point) const
{
    if (index < 0 || index >= numControlPoints()) return Acad::eInvalidIndex;
    point = m_ctrl[static_cast<std::size_t>(index)];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setControlPointAt(int index, const AcGePoint3d& point)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (index < 0 || index >= numControlPoints()) return Acad::eInvalidIndex;
    // A point is replaced in place, so the counts that valid() compares stay as they were.
    m_ctrl[static_cast<std::size_t>(index)] = point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getFitPointAt(int index, AcGePoint3d& point) const
{
    if (index < 0 || index >= numFitPoints()) return Acad::eInvalidIndex;
    point = m_fit[static_cast<std::size_t>(index)];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setFitPointAt(int index, const AcGePoint3d& point)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (index < 0 || index >= numFitPoints()) return Acad::eInvalidIndex;
    m_fit[static_cast<std::size_t>(index)] = point;
    return Acad::eOk;
}

// A spline without weights weighs each point 1.0. An index out of range gives 1.0 too, not an
// error.
double AcDbSpline::weightAt(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_weights.size()) return 1.0;
    return m_weights[static_cast<std::size_t>(index)];
}

Acad::ErrorStatus AcDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                           AcGePoint3dArray& controlPoints, AcGeDoubleArray& knots,
                                           AcGeDoubleArray& weights, double& controlPtTol, double& knotTol) const
{
    degree = m_degree;
    rational = isRational();
    closed = isClosed();
    periodic = isPeriodic();
    controlPoints.removeAll();
    for (const AcGePoint3d& p : m_ctrl) controlPoints.append(p);
    knots.removeAll();
    for (const double k : m_knots) knots.append(k);
    // The weights come back empty for a spline that is not rational, which setNurbsData accepts
    // when its rational argument is false.
    weights.removeAll();
    for (const double w : m_weights) weights.append(w);
    controlPtTol = m_ctrlTol;
    knotTol = m_knotTol;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                           const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
                                           const AcGeDoubleArray& weights, double controlPtTol, double knotTol)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // All checks come before the first assignment, so refused data leave the spline unchanged.
    // Weights are counted only when rational is set; otherwise they are ignored.
    if (degree < 1 || controlPoints.length() <= degree ||
        knots.length() != controlPoints.length() + degree + 1 ||
        (rational && weights.length() != controlPoints.length()))
        return Acad::eInvalidInput;
    // Knots may repeat but never fall: 0, 0, 1, 1 passes and 0, 1, 0.5 does not. The span search
    // and the blending in getPointAtParam rely on this order.
    for (int i = 1; i < knots.length(); ++i)
        if (knots[i] < knots[i - 1]) return Acad::eInvalidInput;
    m_degree = degree;
    m_ctrl.assign(controlPoints.begin(), controlPoints.end());
    m_knots.assign(knots.begin(), knots.end());
    if (rational) m_weights.assign(weights.begin(), weights.end());
    else m_weights.clear();
    // A closed rational spline gets 1 + 4 + 8 = 13. isClosed and isPeriodic read bits 1 and 2,
    // while isRational looks at the weights and not at bit 4.
    m_flags = static_cast<Adesk::Int16>((closed ? 1 : 0) | (periodic ? 2 : 0) | (rational ? 4 : 0) | 8);
    m_ctrlTol = controlPtTol > 0 ? controlPtTol : 1e-10;
    m_knotTol = knotTol > 0 ? knotTol : 1e-10;
    // Old fit points do not belong to the new control points, so they go.
    m_fit.clear();
    return Acad::eOk;
}

// The curve is defined only from knot[degree] to knot[number of control points]. For a cubic with
// 4 control points and knots 0 0 0 0 1 1 1 1 these are knots 3 and 4, so the parameter runs from 0
// to 1.
Acad::ErrorStatus AcDbSpline::getStartParam(double& param) const
{
    if (!valid()) return Acad::eDegenerateGeometry;
    param = m_knots[static_cast<std::size_t>(m_degree)];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getEndParam(double& param) const
{
    if (!valid()) return Acad::eDegenerateGeometry;
    param = m_knots[m_ctrl.size()];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getPointAtParam(double param, AcGePoint3d& point) const
{
    if (!valid()) return Acad::eDegenerateGeometry;
    const std::size_t p = static_cast<std::size_t>(m_degree);
    const std::size_t n = m_ctrl.size();
    const double lo = m_knots[p], hi = m_knots[n];
    // Callers compute parameters by arithmetic, so an overshoot of up to 1e-12 at either end is
    // accepted and clamped; anything further out is refused.
    if (param < lo - 1e-12 || param > hi + 1e-12) return Acad::eInvalidInput;
    // The search below stops at span n - 1, so the end parameter falls in the last span and not
    // past it. With degree 2, 4 control points and knots 0 0 0 1 2 2 2, parameter 1 gives k = 3,
    // and parameter 2 gives k = 3 as well.
    param = std::clamp(param, lo, hi);
    // The knot span, then de Boor's algorithm in homogeneous coordinates.
    std::size_t k = p;
    while (k + 1 < n && m_knots[k + 1] <= param) ++k;
    // Only the degree + 1 control points from k - p to k act on this span. Each is multiplied by
    // its weight first, so that plain linear blending also holds for rational curves.
    std::vector<double> wx(p + 1), wy(p + 1), wz(p + 1), ww(p + 1);
    for (std::size_t j = 0; j <= p; ++j) {
        const std::size_t i = k - p + j;
        const double w = m_weights.empty() ? 1.0 : m_weights[i];
        wx[j] = m_ctrl[i].x * w;
        wy[j] = m_ctrl[i].y * w;
        wz[j] = m_ctrl[i].z * w;
        ww[j] = w;
    }
    // Each round blends neighbours, and the result ends up in slot p. Slot j needs the previous
    // round's slot j - 1, so j runs downwards. With degree 2, knots 0 0 0 1 1 1 and parameter 0.5
    // every factor is 0.5, which gives 0.25, 0.5 and 0.25 of the three points.
    for (std::size_t r = 1; r <= p; ++r)
        for (std::size_t j = p; j >= r; --j) {
            const std::size_t i = k - p + j;
            const double denom = m_knots[i + p - r + 1] - m_knots[i];
            // Repeated knots can make the interval zero; the factor 0 avoids the division and
            // keeps the left neighbour.
            const double a = denom > 0 ? (param - m_knots[i]) / denom : 0.0;
            wx[j] = (1 - a) * wx[j - 1] + a * wx[j];
            wy[j] = (1 - a) * wy[j - 1] + a * wy[j];
            wz[j] = (1 - a) * wz[j - 1] + a * wz[j];
            ww[j] = (1 - a) * ww[j - 1] + a * ww[j];
        }
    // Weights are not checked for sign or zero on input, so their blend can vanish and must not be
    // divided by.
    if (ww[p] == 0.0) return Acad::eDegenerateGeometry;
    point.set(wx[p] / ww[p], wy[p] / ww[p], wz[p] / ww[p]);
    return Acad::eOk;
}

// Finds the nearest of 401 evenly spaced samples, then narrows the interval around it by golden
// section search. The extend flag is ignored: the point stays within the parameter range.
Acad::ErrorStatus AcDbSpline::getClosestPointTo(const AcGePoint3d& givenPnt, AcGePoint3d& pointOnCurve, bool) const
{
    double lo = 0, hi = 0;
    if (getStartParam(lo) != Acad::eOk || getEndParam(hi) != Acad::eOk) return Acad::eDegenerateGeometry;
    const int samples = 400;
    // A distance of -1 means that no sample has been taken yet.
    double best = lo, bestDist = -1;
    for (int i = 0; i <= samples; ++i) {
        const double t = lo + (hi - lo) * i / samples;
        AcGePoint3d p;
        getPointAtParam(t, p);
        const double d = p.distanceTo(givenPnt);
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = t;
        }
    }
    // The bracket reaches one sample step to either side, cut off at the ends. Over 0 to 1 a best
    // sample at 0.5 gives 0.4975 to 0.5025, and one at 0 gives 0 to 0.0025.
    double a = std::max(lo, best - (hi - lo) / samples), b = std::min(hi, best + (hi - lo) / samples);
    // Each round keeps 0.618 of the bracket, so after 80 rounds its width is down to the limit of
    // double precision.
    for (int i = 0; i < 80; ++i) {
        const double m1 = a + (b - a) * 0.382, m2 = a + (b - a) * 0.618;
        AcGePoint3d p1, p2;
        getPointAtParam(m1, p1);
        getPointAtParam(m2, p2);
        if (p1.distanceTo(givenPnt) < p2.distanceTo(givenPnt)) b = m2;
        else a = m1;
    }
    return getPointAtParam((a + b) / 2, pointOnCurve);
}

Acad::ErrorStatus AcDbSpline::transformBy(const AcGeMatrix3d& xform)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    for (AcGePoint3d& p : m_ctrl) p.transformBy(xform);
    for (AcGePoint3d& p : m_fit) p.transformBy(xform);
    m_startTangent = xform * m_startTangent;
    m_endTangent = xform * m_endTangent;
    if (m_normalGiven) {
        const AcGeVector3d n = xform * m_normal;
        // A matrix that flattens the normal to nothing leaves the old one, as a zero vector cannot
        // be normalized.
        if (!n.isZeroLength()) m_normal = n.normal();
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getGeomExtents(AcDbExtents& extents) const
{
    extents = AcDbExtents();
    for (const AcGePoint3d& p : m_ctrl) extents.addPoint(p);
    for (const AcGePoint3d& p : m_fit) extents.addPoint(p);
    // A spline with neither control nor fit points has no box.
    return extents.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbEntity::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbSpline");
    if (m_normalGiven) filer->writeVector3d(210, m_normal);
    filer->writeInteger(70, m_flags);
    filer->writeInteger(71, m_degree);
    // The counts go out before the lists, because dxfInItem empties a list when its count group
    // arrives.
    filer->writeInteger(72, static_cast<Adesk::Int64>(m_knots.size()));
    filer->writeInteger(73, static_cast<Adesk::Int64>(m_ctrl.size()));
    filer->writeInteger(74, static_cast<Adesk::Int64>(m_fit.size()));
    filer->writeReal(42, m_knotTol);
    filer->writeReal(43, m_ctrlTol);
    if (!m_fit.empty()) filer->writeReal(44, m_fitTol);
    if (m_startTangentGiven) filer->writeVector3d(12, m_startTangent);
    if (m_endTangentGiven) filer->writeVector3d(13, m_endTangent);
    for (const double k : m_knots) filer->writeReal(40, k);
    for (const double w : m_weights) filer->writeReal(41, w);
    for (const AcGePoint3d& p : m_ctrl) filer->writePoint3d(10, p);
    for (const AcGePoint3d& p : m_fit) filer->writePoint3d(11, p);
    return Acad::eOk;
}

bool AcDbSpline::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    // The x group starts a new point, and y and z fill in the last one; a y or z before any x is
    // ignored. The limit of a million points keeps a broken file from exhausting memory.
    auto coord = [&](std::vector<AcGePoint3d>& pts, int axis) {
        if (axis == 0) pts.emplace_back();
        if (!pts.empty()) pts.back()[axis] = filer->realOf(item);
        if (pts.size() > 1'000'000) filer->setError(Acad::eBadDxfFile, "zu viele Punkte eines Splines");
    };
    switch (item.code) {
    case 70: m_flags = static_cast<Adesk::Int16>(filer->integerOf(item)); return true;
    case 71: m_degree = static_cast<int>(filer->integerOf(item)); return true;
    // The count itself is not kept: the list grows with the groups that follow, and valid()
    // compares the real sizes later.
    case 72:
        m_knots.clear();
        return true;
    case 73:
        m_ctrl.clear();
        // Weights belong to the control points, so they are emptied with them.
        m_weights.clear();
        return true;
    case 74:
        m_fit.clear();
        return true;
    case 42: m_knotTol = filer->realOf(item); return true;
    case 43: m_ctrlTol = filer->realOf(item); return true;
    case 44: m_fitTol = filer->realOf(item); return true;
    case 40:
        if (m_knots.size() < 1'000'000) m_knots.push_back(filer->realOf(item));
        return true;
    case 41:
        if (m_weights.size() < 1'000'000) m_weights.push_back(filer->realOf(item));
        return true;
    case 10: coord(m_ctrl, 0); return true;
    case 20: coord(m_ctrl, 1); return true;
    case 30: coord(m_ctrl, 2); return true;
    case 11: coord(m_fit, 0); return true;
    case 21: coord(m_fit, 1); return true;
    case 31: coord(m_fit, 2); return true;
    case 12: m_startTangent.x = filer->realOf(item); m_startTangentGiven = true; return true;
    case 22: m_startTangent.y = filer->realOf(item); return true;
    case 32: m_startTangent.z = filer->realOf(item); return true;
    case 13: m_endTangent.x = filer->realOf(item); m_endTangentGiven = true; return true;
    case 23: m_endTangent.y = filer->realOf(item); return true;
    case 33: m_endTangent.z = filer->realOf(item); return true;
    case 210: m_normal.x = filer->realOf(item); m_normalGiven = true; return true;
    case 220: m_normal.y = filer->realOf(item); return true;
    case 230: m_normal.z = filer->realOf(item); return true;
    default: return AcDbEntity::dxfInItem(filer, item, subclass);
    }
}

bool AcDbSpline::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDbSpline" || AcDbEntity::isOwnSubclassMarker(marker);
}
