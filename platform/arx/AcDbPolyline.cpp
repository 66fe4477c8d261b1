/*
 * Keeps a flat polyline as 2D vertices in the plane given by m_normal and m_elevation, and turns
 * its segments into world lines or arcs on demand. piece() builds a segment from its vertex, that
 * vertex's bulge and the next vertex, and the questions about points, parameters, lengths and
 * extents work on these pieces. A parameter is the segment number plus the fraction along it, so
 * 2.5 is the middle of segment 2, counted from 0. DXF reading fills the same vertex list group by
 * group, and dxfInDone then finishes the normal.
 */
#include "platform/arx/AcDbPolyline.h"

#include "platform/arx/AcDbArc.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/ArxEntityGeometry.h"

#include <algorithm>
#include <cmath>

ACRX_HVAC_DXF_MEMBERS(AcDbPolyline, AcDbCurve, u"LWPOLYLINE")

AcDbPolyline::AcDbPolyline(unsigned int numVerts) { m_verts.reserve(numVerts); }
AcDbPolyline::~AcDbPolyline() = default;

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge,
                                            double startWidth, double endWidth)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // An index equal to the vertex count is allowed and appends; anything higher would be outside
    // the list.
    if (index > m_verts.size()) return Acad::eInvalidIndex;
    Vertex v;
    v.pt = pt;
    v.bulge = bulge;
    // Negative widths become 0 here, whereas setWidthsAt refuses them with eInvalidInput.
    v.startWidth = startWidth < 0.0 ? 0.0 : startWidth;
    v.endWidth = endWidth < 0.0 ? 0.0 : endWidth;
    m_verts.insert(m_verts.begin() + index, v);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (!inRange(index)) return Acad::eInvalidIndex;
    m_verts.erase(m_verts.begin() + index);
    return Acad::eOk;
}

// With reuse the first numVerts vertices stay and the rest go; a shorter list is not filled up.
// Without reuse the list is emptied and numVerts plays no part.
Acad::ErrorStatus AcDbPolyline::reset(bool reuse, unsigned int numVerts)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (!reuse) m_verts.clear();
    else if (numVerts < m_verts.size()) m_verts.resize(numVerts);
    return Acad::eOk;
}

// Vertices carry no height of their own: m_elevation supplies the z in the plane's coordinates
// before the point is turned into world coordinates.
AcGePoint3d AcDbPolyline::toWorld(const AcGePoint2d& p) const
{
    return arxOcsToWorld(m_normal, AcGePoint3d(p.x, p.y, m_elevation));
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& pt) const
{
    if (!inRange(index)) return Acad::eInvalidIndex;
    pt = toWorld(m_verts[index].pt);
    return Acad::eOk;
}

// Gives the stored plane coordinates, without elevation or normal; the 3D overload above gives the
// world point.
Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& pt) const
{
    if (!inRange(index)) return Acad::eInvalidIndex;
    pt = m_verts[index].pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& pt)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (!inRange(index)) return Acad::eInvalidIndex;
    m_verts[index].pt = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const
{
    if (!inRange(index)) return Acad::eInvalidIndex;
    bulge = m_verts[index].bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (!inRange(index)) return Acad::eInvalidIndex;
    m_verts[index].bulge = bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const
{
    if (!inRange(index)) return Acad::eInvalidIndex;
    startWidth = m_verts[index].startWidth;
    endWidth = m_verts[index].endWidth;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (!inRange(index)) return Acad::eInvalidIndex;
    if (startWidth < 0.0 || endWidth < 0.0) return Acad::eInvalidInput;
    m_verts[index].startWidth = startWidth;
    m_verts[index].endWidth = endWidth;
    return Acad::eOk;
}

// The width counts as constant only when every start and end width is exactly equal, with no
// tolerance; otherwise width is left untouched and the answer is eNotApplicable. An empty polyline
// answers with the stored m_constantWidth.
Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const
{
    if (m_verts.empty()) {
        width = m_constantWidth;
        return Acad::eOk;
    }
    const double w = m_verts.front().startWidth;
    for (const Vertex& v : m_verts)
        if (v.startWidth != w || v.endWidth != w) return Acad::eNotApplicable;
    width = w;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (width < 0.0) return Acad::eInvalidInput;
    // Remembered besides being copied to the vertices, because an empty polyline and the DXF
    // reader take their width from it.
    m_constantWidth = width;
    for (Vertex& v : m_verts) v.startWidth = v.endWidth = width;
    return Acad::eOk;
}

unsigned int AcDbPolyline::numSegs() const
{
    const auto n = static_cast<unsigned int>(m_verts.size());
    if (n < 2) return 0;
    // Four vertices make 3 segments when open and 4 when closed, the last one running back to
    // vertex 0.
    return m_closed ? n : n - 1;
}

// The vertex count is tested first, since without segments the index says nothing: no vertices
// give kEmpty and one gives kPoint whatever the index. Coincident ends win over the bulge, so a
// bulged segment of no length is not called an arc.
AcDbPolyline::SegType AcDbPolyline::segType(unsigned int index) const
{
    if (m_verts.empty()) return kEmpty;
    if (m_verts.size() == 1) return kPoint;
    if (index >= numSegs()) return kEmpty;
    const AcGePoint2d& a = m_verts[index].pt;
    const AcGePoint2d& b = m_verts[(index + 1) % m_verts.size()].pt;
    if (a.isEqualTo(b)) return kCoincident;
    return m_verts[index].bulge == 0.0 ? kLine : kArc;
}

// The caller must pass a seg below numSegs(); nothing is checked here. The modulo leads the
// closing segment of a closed polyline back to vertex 0.
ArxCurvePiece AcDbPolyline::piece(unsigned int seg) const
{
    const Vertex& a = m_verts[seg];
    const Vertex& b = m_verts[(seg + 1) % m_verts.size()];
    return arxBulgePiece(toWorld(a.pt), toWorld(b.pt), a.bulge, m_normal);
}

// The bulge is not looked at: an arc segment is answered with the straight line between its ends.
// Ask segType first where that matters.
Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg3d& seg) const
{
    if (index >= numSegs()) return Acad::eInvalidIndex;
    const ArxCurvePiece p = piece(index);
    seg.set(p.start, p.end);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const
{
    if (index >= numSegs()) return Acad::eInvalidIndex;
    const ArxCurvePiece p = piece(index);
    if (!p.isArc) return Acad::eNotApplicable;
    arc = p.arc;
    return Acad::eOk;
}

// Looks only at vertices that start a segment, so a bulge left on the last vertex of an open
// polyline does not count.
bool AcDbPolyline::isOnlyLines() const
{
    for (unsigned int i = 0; i < numSegs(); ++i)
        if (m_verts[i].bulge != 0.0) return false;
    return true;
}

// Returns nothing, so a call on an object not open for write is silently ignored; setElevation and
// setPlinegen behave the same way.
void AcDbPolyline::setClosed(bool closed)
{
    if (writeAllowed()) m_closed = closed;
}

void AcDbPolyline::setElevation(double elevation)
{
    if (writeAllowed()) m_elevation = elevation;
}

Acad::ErrorStatus AcDbPolyline::setThickness(double thickness)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_thickness = thickness;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& normal)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    m_normal = normal.normal();
    return Acad::eOk;
}

void AcDbPolyline::setPlinegen(bool plinegen)
{
    if (writeAllowed()) m_plinegen = plinegen;
}

double AcDbPolyline::pieceLength(const ArxCurvePiece& p) const
{
    return p.isArc ? p.arc.length() : p.start.distanceTo(p.end);
}

// On an arc t divides the angle evenly and therefore the length too, which is what lets the
// distance methods convert between fraction and length in plain proportion.
AcGePoint3d AcDbPolyline::pointOnSeg(unsigned int seg, double t) const
{
    const ArxCurvePiece p = piece(seg);
    if (!p.isArc) return p.start + (p.end - p.start) * t;
    return p.arc.evalPoint(p.arc.startAng() + t * (p.arc.endAng() - p.arc.startAng()));
}

// The inverse of pointOnSeg: the fraction, from 0 to 1, of the place on the piece that belongs to
// pt. It answers for points off the curve as well, so a caller must compare the resulting point
// with pt.
double AcDbPolyline::localParam(const ArxCurvePiece& p, const AcGePoint3d& pt) const
{
    if (!p.isArc) {
        const AcGeVector3d d = p.end - p.start;
        const double len2 = d.lengthSqrd();
        // Projects pt onto the line and holds the result to its ends; a piece without length gives
        // 0 instead of dividing by zero.
        return len2 > 0.0 ? std::clamp((pt - p.start).dotProduct(d) / len2, 0.0, 1.0) : 0.0;
    }
    const double sweep = p.arc.endAng() - p.arc.startAng();
    double rel = arxNormalizeAngle(p.arc.paramOf(pt) - p.arc.startAng());
    // Outside the sweep the nearer end is taken. With a sweep of 1.57, an angle of 3 is 1.43 past
    // the end and 3.28 short of the start, so it goes to the end; an angle of 5 is 3.43 past the
    // end and 1.28 short of the start, so it goes to the start.
    if (rel > sweep) rel = (rel - sweep < 2.0 * 3.14159265358979323846 - rel) ? sweep : 0.0;
    return sweep > 0.0 ? rel / sweep : 0.0;
}

Acad::ErrorStatus AcDbPolyline::getStartParam(double& param) const
{
    if (m_verts.empty()) return Acad::eDegenerateGeometry;
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getEndParam(double& param) const
{
    if (m_verts.empty()) return Acad::eDegenerateGeometry;
    param = numSegs();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAtParam(double param, AcGePoint3d& point) const
{
    if (m_verts.empty()) return Acad::eDegenerateGeometry;
    const double end = numSegs();
    // NaN fails every comparison: asked for as the range's complement.
    if (!(param >= -1e-12 && param <= end + 1e-12)) return Acad::eInvalidInput;
    // A single vertex is a curve of parameter range 0 to 0 and has no piece to evaluate.
    if (numSegs() == 0) {
        point = toWorld(m_verts.front().pt);
        return Acad::eOk;
    }
    param = std::clamp(param, 0.0, end);
    unsigned int seg = static_cast<unsigned int>(std::floor(param));
    // The end parameter rounds down to a segment that does not exist: with 3 segments, 3.0 becomes
    // segment 2 at fraction 1.
    if (seg >= numSegs()) seg = numSegs() - 1;
    point = pointOnSeg(seg, param - seg);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    if (m_verts.empty()) return Acad::eDegenerateGeometry;
    const double tol = AcGeContext::gTol.equalPoint();
    if (numSegs() == 0) {
        if (!toWorld(m_verts.front().pt).isEqualTo(point)) return Acad::eInvalidInput;
        param = 0.0;
        return Acad::eOk;
    }
    // The first segment that passes through the point wins. A corner between segments 0 and 1 is
    // found at the end of segment 0 as parameter 1, and the start of a closed polyline gives 0,
    // not the end parameter.
    for (unsigned int s = 0; s < numSegs(); ++s) {
        const ArxCurvePiece p = piece(s);
        const double t = localParam(p, point);
        if (pointOnSeg(s, t).distanceTo(point) <= tol) {
            param = s + t;
            return Acad::eOk;
        }
    }
    return Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbPolyline::getDistAtParam(double param, double& dist) const
{
    if (m_verts.empty()) return Acad::eDegenerateGeometry;
    if (!(param >= -1e-12 && param <= numSegs() + 1e-12)) return Acad::eInvalidInput;
    dist = 0.0;
    for (unsigned int s = 0; s < numSegs() && param > s; ++s) {
        const double len = pieceLength(piece(s));
        // Full segments count whole and the last one by its fraction: with lengths 10 and 4,
        // parameter 1.5 gives 10 + 4 * 0.5 = 12.
        dist += len * std::min(1.0, param - s);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getParamAtDist(double dist, double& param) const
{
    if (m_verts.empty()) return Acad::eDegenerateGeometry;
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(dist >= 0.0)) return Acad::eInvalidInput;
    double walked = 0.0;
    for (unsigned int s = 0; s < numSegs(); ++s) {
        const double len = pieceLength(piece(s));
        if (dist <= walked + len) {
            // The inverse of getDistAtParam: with lengths 10 and 4, distance 12 leaves 2 of the 4
            // in segment 1 and gives 1.5. The zero test covers a segment whose ends coincide.
            param = s + (len > 0.0 ? (dist - walked) / len : 0.0);
            return Acad::eOk;
        }
        walked += len;
    }
    // Summing lengths rounds, so a distance just past the total within the point tolerance still
    // means the end.
    if (dist <= walked + AcGeContext::gTol.equalPoint()) {
        param = numSegs();
        return Acad::eOk;
    }
    return Acad::eInvalidInput;
}

// The derivative is taken by parameter, not by length, so its size is the length of the segment.
// At a corner the segment that begins there decides the direction; at the end parameter it is the
// last segment.
Acad::ErrorStatus AcDbPolyline::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    if (numSegs() == 0) return Acad::eDegenerateGeometry;
    if (!(param >= -1e-12 && param <= numSegs() + 1e-12)) return Acad::eInvalidInput;
    unsigned int seg = static_cast<unsigned int>(std::floor(std::clamp(param, 0.0, double(numSegs()))));
    if (seg >= numSegs()) seg = numSegs() - 1;
    const ArxCurvePiece p = piece(seg);
    if (!p.isArc) {
        firstDeriv = p.end - p.start;
        return Acad::eOk;
    }
    const double sweep = p.arc.endAng() - p.arc.startAng();
    const double ang = p.arc.startAng() + (param - seg) * sweep;
    const AcGeVector3d u = p.arc.refVec();
    const AcGeVector3d v = p.arc.normal().crossProduct(u);
    // The tangent of the circle at ang, scaled by radius * sweep because one unit of parameter
    // covers the whole sweep: a quarter circle of radius 2 gives a vector 3.14 long.
    firstDeriv = (u * -std::sin(ang) + v * std::cos(ang)) * (p.arc.radius() * sweep);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getClosestPointTo(const AcGePoint3d& givenPnt, AcGePoint3d& pointOnCurve,
                                                  bool extend) const
{
    // One vertex makes no curve pieces, so the answer is given here and does not depend on the
    // point asked about.
    if (m_verts.size() == 1) {
        pointOnCurve = toWorld(m_verts.front().pt);
        return Acad::eOk;
    }
    return AcDbCurve::getClosestPointTo(givenPnt, pointOnCurve, extend);
}

// Cuts at the given parameters and appends one new open or cut-out polyline per stretch, as raw
// pointers that are not freed here. Parameters outside the curve or at its ends are dropped,
// except that 0 is a real cut on a closed polyline; when none remain the answer is eInvalidInput.
Acad::ErrorStatus AcDbPolyline::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
    const double end = numSegs();
    if (end == 0.0) return Acad::eDegenerateGeometry;
    std::vector<double> cuts;
    for (const double p : params)
        if (p > 1e-12 && p < end - 1e-12) cuts.push_back(p);
        else if (m_closed && std::fabs(p) <= 1e-12) cuts.push_back(0.0);
    std::sort(cuts.begin(), cuts.end());
    // The list has to be sorted first: unique compares neighbours only, and b - a measures a gap
    // only when b is not the smaller one. A doubled cut would otherwise give an empty piece.
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double a, double b) { return b - a <= 1e-12; }), cuts.end());
    if (cuts.empty()) return Acad::eInvalidInput;
    std::vector<std::pair<double, double>> ranges;
    if (m_closed) {
        // A closed polyline gives as many pieces as cuts, the last one running through the start.
        // With 4 segments and cuts at 1 and 3 the ranges are 1 to 3 and 3 to 5, where 5 stands for
        // 1 after a full turn.
        for (std::size_t i = 0; i < cuts.size(); ++i)
            ranges.push_back({cuts[i], i + 1 < cuts.size() ? cuts[i + 1] : cuts[0] + end});
    } else {
        ranges.push_back({0.0, cuts.front()});
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) ranges.push_back({cuts[i], cuts[i + 1]});
        ranges.push_back({cuts.back(), end});
    }
    const auto n = static_cast<unsigned int>(m_verts.size());
    for (const auto& [a, b] : ranges) {
        auto* piecePl = static_cast<AcDbPolyline*>(newPieceLikeThis());
        piecePl->m_normal = m_normal;
        piecePl->m_elevation = m_elevation;
        piecePl->m_thickness = m_thickness;
        piecePl->m_plinegen = m_plinegen;
        // The vertices of the piece: both ends and the whole parameters between them. The range
        // 0.5 to 2.5 gives 0.5, 1, 2 and 2.5. The margin before b keeps a corner at the end from
        // being entered twice.
        std::vector<double> at{a};
        for (double i = std::floor(a) + 1; i < b - 1e-12; i += 1.0) at.push_back(i);
        at.push_back(b);
        for (std::size_t k = 0; k < at.size(); ++k) {
            const double u = at[k];
            const double wrapped = std::fmod(u, end);
            AcGePoint3d w;
            // fmod brings parameters past the end back into the range, but it also turns the end
            // itself into 0. For the last vertex that is undone, since on an open polyline 0 is a
            // different point.
            getPointAtParam(k + 1 == at.size() && std::fabs(wrapped) < 1e-12 && u > 0 ? end : wrapped, w);
            const AcGePoint3d o = arxWorldToOcs(m_normal, w);
            Vertex v;
            v.pt = AcGePoint2d(o.x, o.y);
            if (k + 1 < at.size()) {
                const auto seg = static_cast<unsigned int>(std::floor(wrapped + 1e-12)) % n;
                const double frac = at[k + 1] - u;
                const double angle = 4.0 * std::atan(m_verts[seg].bulge);
                // A bulge is the tangent of a quarter of the arc's angle, so part of an arc needs
                // a new one. Half of a semicircle (bulge 1) gets tan(pi / 8), about 0.414, not
                // 0.5.
                v.bulge = std::tan(angle * frac / 4.0);
                v.startWidth = m_verts[seg].startWidth;
                v.endWidth = m_verts[seg].endWidth;
            }
            piecePl->m_verts.push_back(v);
        }
        curveSegments.append(piecePl);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArea(double& area) const
{
    const auto n = m_verts.size();
    if (n < 2) {
        area = 0.0;
        return Acad::eOk;
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const AcGePoint2d& a = m_verts[i].pt;
        const AcGePoint2d& b = m_verts[(i + 1) % n].pt;
        // Adds twice the signed area of the triangle with the origin. An open polyline is measured
        // as if a straight line closed it.
        sum += a.x * b.y - b.x * a.y;
        // That closing line has no segment behind it, so a bulge stored on the last vertex must
        // not count.
        if (i + 1 == n && !m_closed) continue;
        const double bulge = m_verts[i].bulge;
        if (bulge != 0.0) {
            const double theta = 4.0 * std::atan(std::fabs(bulge));
            const double chord = a.distanceTo(b);
            const double r = chord / (2.0 * std::sin(theta / 2.0));
            const double seg = 0.5 * r * r * (theta - std::sin(theta));
            // The slice between chord and arc, doubled like the rest of the sum and signed by the
            // turning direction. For (0,0) and (2,0), closed with bulge 1 on both, the triangles
            // give 0 and each slice 1.571, so sum is 6.283 and the area 3.1416, a circle of radius
            // 1.
            sum += 2.0 * (bulge > 0 ? seg : -seg);
        }
    }
    area = std::fabs(sum) / 2.0;
    return Acad::eOk;
}

bool AcDbPolyline::getCurvePieces(std::vector<ArxCurvePiece>& out) const
{
    for (unsigned int s = 0; s < numSegs(); ++s) out.push_back(piece(s));
    return true;
}

Acad::ErrorStatus AcDbPolyline::explode(AcDbVoidPtrArray& entitySet) const
{
    for (unsigned int s = 0; s < numSegs(); ++s) {
        // A segment between equal points would become a line without length.
        if (segType(s) == kCoincident) continue;
        const ArxCurvePiece p = piece(s);
        AcDbCurve* made = nullptr;
        if (!p.isArc) {
            auto* line = new AcDbLine(p.start, p.end);
            line->setNormal(m_normal);
            line->setThickness(m_thickness);
            made = line;
        } else {
            const AcGePoint3d c = p.arc.center();
            // The arc entity measures its angles from the axes that follow from m_normal, so they
            // are worked out anew from the end points and not taken from the piece's own arc.
            const AcGeVector3d ax = arxOcsXAxis(m_normal);
            const AcGeVector3d ay = m_normal.crossProduct(ax).normal();
            auto angleOf = [&](const AcGePoint3d& q) {
                const AcGeVector3d d = q - c;
                return arxNormalizeAngle(std::atan2(d.dotProduct(ay), d.dotProduct(ax)));
            };
            // The new arc runs counter-clockwise about m_normal. A negative bulge runs clockwise,
            // so its ends change places to cover the same stretch.
            const bool ccw = m_verts[s].bulge > 0;
            auto* arc = new AcDbArc(c, m_normal, p.arc.radius(), angleOf(ccw ? p.start : p.end),
                                    angleOf(ccw ? p.end : p.start));
            arc->setThickness(m_thickness);
            made = arc;
        }
        made->setPropertiesFrom(this, false);
        entitySet.append(made);
    }
    return Acad::eOk;
}

// Maps the polyline's plane and vertices, then expresses the points in the new plane. Everything
// that can refuse the matrix is tested before the first member changes.
Acad::ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& xform)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    const AcGeVector3d ax = arxOcsXAxis(m_normal);
    const AcGeVector3d ay = m_normal.crossProduct(ax).normal();
    const AcGeVector3d ix = xform * ax, iy = xform * ay;
    // Taking the normal from the transformed axes keeps the turning direction within the plane, so
    // the bulges stay valid even when mirrored. A matrix that collapses the plane leaves no normal
    // and is refused.
    AcGeVector3d n = ix.crossProduct(iy);
    if (n.isZeroLength()) return Acad::eDegenerateGeometry;
    n.normalize();
    const double sx = ix.length(), sy = iy.length();
    // Even means both axes are scaled alike and stay perpendicular, so circles remain circles.
    // Scaling only x by 2 would make ellipses of the arcs, which a bulge cannot express; straight
    // segments allow it, and their widths then stay as they are.
    const bool even = std::fabs(sx - sy) <= 1e-9 * std::max(sx, sy) && std::fabs(ix.normal().dotProduct(iy.normal())) < 1e-9;
    if (!even && !isOnlyLines()) return Acad::eDegenerateGeometry;
    std::vector<AcGePoint3d> pts;
    pts.reserve(m_verts.size());
    // World points are taken now because toWorld reads m_normal and m_elevation, which are
    // replaced below.
    for (const Vertex& v : m_verts) pts.push_back(xform * toWorld(v.pt));
    const double widthScale = even ? sx : 1.0;
    const AcGeVector3d along = xform * m_normal;
    // Mirroring in x turns a Z normal into -Z while the extrusion still points to +Z, so thickness
    // 5 becomes -5 and fills the same space.
    m_thickness *= along.length() * (along.dotProduct(n) < 0 ? -1.0 : 1.0);
    m_normal = n;
    m_elevation = pts.empty() ? arxWorldToOcs(n, xform * toWorld(AcGePoint2d())).z : arxWorldToOcs(n, pts.front()).z;
    for (std::size_t i = 0; i < m_verts.size(); ++i) {
        const AcGePoint3d o = arxWorldToOcs(n, pts[i]);
        m_verts[i].pt = AcGePoint2d(o.x, o.y);
        m_verts[i].startWidth *= widthScale;
        m_verts[i].endWidth *= widthScale;
    }
    m_constantWidth *= widthScale;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getGeomExtents(AcDbExtents& extents) const
{
    extents = AcDbExtents();
    if (m_verts.empty()) return Acad::eInvalidExtents;
    if (m_verts.size() == 1) extents.addPoint(toWorld(m_verts.front().pt));
    for (unsigned int s = 0; s < numSegs(); ++s) arxAddPieceExtents(piece(s), extents);
    if (m_thickness != 0.0) {
        // The extruded copy is added as a shifted box, which covers the polyline's other face.
        AcDbExtents top = extents;
        top.transformBy(AcGeMatrix3d::translation(m_normal * m_thickness));
        extents.addExt(top);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbEntity::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbPolyline");
    filer->writeInteger(90, static_cast<Adesk::Int64>(m_verts.size()));
    filer->writeInteger(70, (m_closed ? 1 : 0) | (m_plinegen ? 128 : 0));
    // Must come before the vertices, since the reader gives each new vertex this width until its
    // own groups 40 and 41 arrive.
    filer->writeReal(43, m_constantWidth);
    if (m_elevation != 0.0) filer->writeReal(38, m_elevation);
    if (m_thickness != 0.0) filer->writeReal(39, m_thickness);
    for (const Vertex& v : m_verts) {
        filer->writeCoords(10, v.pt.x, v.pt.y, 0.0, false);
        filer->writeReal(40, v.startWidth);
        filer->writeReal(41, v.endWidth);
        filer->writeReal(42, v.bulge);
    }
    if (!arxIsZAxis(m_normal)) filer->writeVector3d(210, m_normal);
    return Acad::eOk;
}

bool AcDbPolyline::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    // Valid only for the groups that complete a vertex: groups 90 and 10 change the list and must
    // not use it afterwards.
    Vertex* last = m_verts.empty() ? nullptr : &m_verts.back();
    switch (item.code) {
    case 90: {
        // The vertex list follows: a new description replaces the old one.
        m_verts.clear();
        const Adesk::Int64 n = filer->integerOf(item);
        // The count only reserves room. One out of range is passed over, and the list grows with
        // the vertices actually read.
        if (n > 0 && n < 1'000'000) m_verts.reserve(static_cast<std::size_t>(n));
        return true;
    }
    case 70: {
        const Adesk::Int64 f = filer->integerOf(item);
        m_closed = (f & 1) != 0;
        m_plinegen = (f & 128) != 0;
        return true;
    }
    case 43: {
        m_constantWidth = filer->realOf(item);
        return true;
    }
    case 38: m_elevation = filer->realOf(item); return true;
    case 39: m_thickness = filer->realOf(item); return true;
    // Group 10 begins a new vertex, and groups 20 and 40 to 42 then fill the latest one. Arriving
    // before any vertex they are accepted without effect.
    case 10:
        m_verts.push_back(Vertex{});
        m_verts.back().pt.x = filer->realOf(item);
        m_verts.back().startWidth = m_verts.back().endWidth = m_constantWidth;
        return true;
    case 20: if (last) last->pt.y = filer->realOf(item); return true;
    case 40: if (last) last->startWidth = filer->realOf(item); return true;
    case 41: if (last) last->endWidth = filer->realOf(item); return true;
    case 42: if (last) last->bulge = filer->realOf(item); return true;
    case 91: return true; // vertex identifiers are not kept
    case 210: m_normal.x = filer->realOf(item); return true;
    case 220: m_normal.y = filer->realOf(item); return true;
    case 230: m_normal.z = filer->realOf(item); return true;
    default: return AcDbEntity::dxfInItem(filer, item, subclass);
    }
}

void AcDbPolyline::dxfInDone(AcDbDxfFiler* filer)
{
    // The normal arrives as three separate groups, so it can be made a unit vector only once all
    // have been read.
    m_normal = arxUnitNormal(m_normal);
    AcDbCurve::dxfInDone(filer);
}

bool AcDbPolyline::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDbPolyline" || AcDbEntity::isOwnSubclassMarker(marker);
}
