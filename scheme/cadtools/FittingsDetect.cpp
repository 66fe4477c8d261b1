// The fittings engine's detection: where line ends meet, which fitting
// belongs there (cross tee, tee, bend, the elbow of a connection circle),
// as records for the insertion.
#include "scheme/cadtools/FittingsPasses.h"
#include "scheme/cadtools/FittingsEndCounts.h"

#include "platform/arx/base/AcGeContext.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/LayerNameMask.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/FrameworkHelpers.h"

#include <bit>
#include <cmath>
#include <cstdint>

using namespace Fittings;

namespace {

constexpr double kPi = 3.14159265358979323846;
const int kEndPairs[4][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};

void addOnce(AcGePoint3dArray& points, const AcGePoint3d& p)
{
    for (int i = 0; i < points.length(); ++i)
        if (points[i].isEqualTo(p)) return;
    points.append(p);
}

} // namespace

namespace {

// The ends meet: within t, and exactly equal when either line is shorter
// than t.
bool endsMeet(const CAutoFittings::LineRecord& a, int ea, const CAutoFittings::LineRecord& b, int eb, double t)
{
    const AcGePoint3d& p = EndPoint(a, ea);
    const AcGePoint3d& q = EndPoint(b, eb);
    if (!(Distance(p, q) <= t)) return false;
    if (Length(a) < t || Length(b) < t) return p.x == q.x && p.y == q.y && p.z == q.z;
    return true;
}

// The free end of the line that meets the other line's end; 0 when none.
int freeEndMeeting(const CAutoFittings::LineRecord& l, const CAutoFittings::LineRecord& other, int otherEnd,
                   double t)
{
    for (int e : {1, 2})
        if (EndFree(l, e) && endsMeet(l, e, other, otherEnd, t)) return e;
    return 0;
}

} // namespace

namespace {

double SquaredDistanceToSegment(const AcGePoint3d& p, const AcGePoint3d& s, const AcGePoint3d& e)
{
    const double vx = e.x - s.x, vy = e.y - s.y, vz = e.z - s.z;
    const double wx = p.x - s.x, wy = p.y - s.y, wz = p.z - s.z;
    const double len2 = vx * vx + vy * vy + vz * vz;
    double t = len2 > 0.0 ? (wx * vx + wy * vy + wz * vz) / len2 : 0.0;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    const double dx = wx - t * vx, dy = wy - t * vy, dz = wz - t * vz;
    return dx * dx + dy * dy + dz * dz;
}

// Whether an end of either line comes within t of the other line: every
// meeting the detectors look for needs that (a cheap test before the
// others).
bool Touching(const CAutoFittings::LineRecord& a, const CAutoFittings::LineRecord& b, double t)
{
    const double t2 = t * t;
    return SquaredDistanceToSegment(a.Start, b.Start, b.End) <= t2 ||
           SquaredDistanceToSegment(a.End, b.Start, b.End) <= t2 ||
           SquaredDistanceToSegment(b.Start, a.Start, a.End) <= t2 ||
           SquaredDistanceToSegment(b.End, a.Start, a.End) <= t2;
}

} // namespace

template <class Worth, class Visit>
void CAutoFittings::ForEachMeetingPair(bool strict, Worth worth, Visit visit)
{
    for (size_t i = 0; i < m_lines.size(); ++i) {
        AskAheadOfLine(i, true);
        LineRecord& a = *m_lines[i];
        if (!HasFreeEnd(a)) continue;
        if (!worth(a)) continue;
        ForEachNear(&a, a.Start, a.End, PointTolerance, [&](LineRecord& b) {
            if (!HasFreeEnd(a)) return true;
            if (HasFreeEnd(b) && Touching(a, b, PointTolerance * 1.000001) && LayersCompatible(a.Layer(), b.Layer(), strict) &&
                !Aligned(a, b))
                visit(a, b);
            return false;
        });
    }
}

const Fittings::EndCounts& CAutoFittings::EndsCounted(double t, size_t& lines)
{
    // The counts of an earlier detection hold while no line moved, grew,
    // shrank or came in since (every such write counts in m_lineEdits): the
    // cross-tee detection, which moves nothing, leaves them to the tees when
    // no cross tee was inserted.
    lines = m_lines.size();
    if (m_endCounts && std::bit_cast<uint64_t>(m_endCounts->Tolerance) == std::bit_cast<uint64_t>(t) &&
        m_endCounts->Lines == lines && m_endCounts->Edits == m_lineEdits)
        return m_endCounts->Ends;
    if (!m_endCounts) m_endCounts = new CountedEnds;
    m_endCounts->Ends.Reset(t);
    m_endCounts->Ends.Reserve(2 * lines);
    double largest = 0.0;
    for (const LineRecord* l : m_lines) {
        m_endCounts->Ends.Add(l->Start);
        m_endCounts->Ends.Add(l->End);
        largest = LargestPlanCoordinate(largest, *l);
    }
    m_endCounts->Largest = largest;
    m_endCounts->Tolerance = t;
    m_endCounts->Lines = lines;
    m_endCounts->Edits = m_lineEdits;
    m_endCounts->Near.assign(2 * lines, CountedEnds::kUnasked);
    return m_endCounts->Ends;
}

unsigned CAutoFittings::EndsNear(const LineRecord& l, int end)
{
    // Four is the most any detection asks for. A line beyond the counted
    // ones has no place in the memo (none is added while a detection
    // reads the counts, but the bound holds only for the counted lines).
    constexpr unsigned kCap = 4;
    if (l.Index >= m_endCounts->Lines) return kCap;
    uint8_t& known = m_endCounts->Near[2 * l.Index + (end == 1 ? 0 : 1)];
    if (known == CountedEnds::kUnasked) known = static_cast<uint8_t>(m_endCounts->Ends.BoundNear(EndPoint(l, end), kCap));
    return known;
}

bool CAutoFittings::FreeEndNear(const LineRecord& l, unsigned ends)
{
    return (EndFree(l, 1) && EndsNear(l, 1) >= ends) || (EndFree(l, 2) && EndsNear(l, 2) >= ends);
}

bool CAutoFittings::SizeFor(const AcGePoint3d& p, std::initializer_list<const LineRecord*> lines, double& size)
{
    double shortest = 0.0;
    bool first = true;
    for (const LineRecord* l : lines) {
        const double len = Length(*l);
        if (first || len < shortest) shortest = len;
        first = false;
    }
    const SizeCheck check = CheckShortLines(shortest, FittingSize, DrawingUnit);
    if (check.Error) {
        addOnce(ErrorPoints, p);
        return false;
    }
    if (check.Warning && Warnings) addOnce(WarningPoints, p);
    size = check.Size;
    return true;
}

bool CAutoFittings::CrossTeesStrict()
{
    if (m_crossTeesStrict >= 0) return m_crossTeesStrict == 1;
    m_crossTeesStrict = 0;
    if (LayerManagement && Layers.length() >= 2) {
        tvkMedienManager* media = tvkMedienManager::instance();
        const CString swl = media->getLayerkuerzel(media->getAtDictkuerzel(CString(u"SWL"), Database));
        for (int i = 0; i < Layers.length() && !swl.IsEmpty(); ++i)
            if (MediumOf(tvkLayerUtil::getLayername(Layers[i])).CompareNoCase(swl) == 0) m_crossTeesStrict = 1;
    }
    return m_crossTeesStrict == 1;
}

void CAutoFittings::DetectCrossTees()
{
    m_crossTeesStrict = -1;
    const bool strict = CrossTeesStrict();
    const double t = PointTolerance;
    std::vector<std::pair<LineRecord*, int>> atPoint;
    // A cross tee needs the ends of four lines in its point: where fewer lie
    // near, the look for the third and fourth line is saved. Detection adds
    // no lines, so the count holds for the whole walk.
    size_t counted = 0;
    EndsCounted(t, counted);
    const auto worth = [&](const LineRecord& a) {
        return m_lines.size() != counted || FreeEndNear(a, 4);
    };
    ForEachMeetingPair(strict, worth, [&](LineRecord& a, LineRecord& b) {
            for (const auto& pair : kEndPairs) {
                const int ea = pair[0], eb = pair[1];
                if (!EndFree(a, ea) || !EndFree(b, eb) || !endsMeet(a, ea, b, eb, t)) continue;
                const AcGePoint3d p = EndPoint(a, ea);
                if (m_lines.size() == counted && EndsNear(a, ea) < 4) continue;
                // The third and fourth lines: free ends at p.
                atPoint.clear();
                ForEachNear(&a, p, p, t, [&](LineRecord& c) {
                    if (&c == &b || c.Erased || !LayersCompatible(a.Layer(), c.Layer(), strict)) return false;
                    if (const int ec = freeEndMeeting(c, a, ea, t)) atPoint.push_back({&c, ec});
                    return false;
                });
                bool made = false;
                for (size_t ci = 0; ci < atPoint.size() && !made; ++ci)
                    for (size_t di = 0; di < atPoint.size() && !made; ++di) {
                        if (ci == di) continue;
                        auto [c, ec] = atPoint[ci];
                        auto [d, ed] = atPoint[di];
                        CrossTeeRecord r;
                        double angle = 0.0;
                        const AcGePoint3d& af = FarPoint(a, ea);
                        if (Aligned(a, *c)) {
                            if (!AngleAt(p, af, FarPoint(b, eb), angle)) continue;
                            if (angle > kPi / 2.0 && !AngleAt(p, af, FarPoint(*d, ed), angle)) continue;
                            r.Layer = a.Layer() == c->Layer() ? a.Layer() : b.Layer();
                            r.Lines[0] = {&a, ea};
                            r.Lines[1] = {c, ec};
                            r.Lines[2] = {&b, eb};
                            r.Lines[3] = {d, ed};
                        } else if (Aligned(a, *d)) {
                            if (!AngleAt(p, af, FarPoint(*c, ec), angle)) continue;
                            if (angle > kPi / 2.0 && !AngleAt(p, af, FarPoint(b, eb), angle)) continue;
                            r.Layer = a.Layer() == d->Layer() ? a.Layer() : b.Layer();
                            r.Lines[0] = {&a, ea};
                            r.Lines[1] = {d, ed};
                            r.Lines[2] = {&b, eb};
                            r.Lines[3] = {c, ec};
                        } else {
                            continue;
                        }
                        if (angle == 0.0 || angle == kPi) continue;
                        if (!SizeFor(p, {&a, &b, c, d}, r.Size)) continue;
                        r.Point = p;
                        r.Angle = angle;
                        for (const LineEnd& le : r.Lines) Serve(*le.Line, le.End);
                        CrossTeeList.push_back(r);
                        ++CrossTeeCount;
                        made = true;
                    }
                if (made) break;
            }
    });
}

void CAutoFittings::DetectTees()
{
    const double t = PointTolerance;
    // A tee needs the ends of three lines in its point (b's end lies within
    // the tolerance, or within the global one on a short b: only when that
    // is not the wider one can the count tell).
    size_t counted = 0;
    EndsCounted(AcGeContext::gTol.equalPoint() <= t ? t : 0.0, counted);
    // The counts' bound at each end is asked once (the cross tees may have
    // asked it already): the line's worth asks, its visits read it (the
    // walk moves no end).
    const auto worth = [&](const LineRecord& a) { return m_lines.size() != counted || FreeEndNear(a, 3); };
    // An end of a outside b's box grown by this margin is not on b (as in
    // the tee-point split): most near pairs meet at a's other end. The
    // detection adds no line, so the counted lines' coordinates bound all.
    const double far = FarMargin(std::max(t, AcGeContext::gTol.equalPoint()), m_endCounts->Largest + t);
    const auto mayBeOn = [&](const AcGePoint3d& p, const LineRecord& b) {
        return m_lines.size() != counted || !OutsideBox(p, b.Start, b.End, far);
    };
    ForEachMeetingPair(true, worth, [&](LineRecord& a, LineRecord& b) {
            // The end of a at an end of b, both free.
            int ea = 0;
            int on = 0;
            const double lb = Length(b);
            if (!a.StartServed && mayBeOn(a.Start, b) && (on = PointOnSegment(a.Start, b.Start, b.End, t, lb)) != 0)
                ea = 1;
            else if (!a.EndServed && mayBeOn(a.End, b) && (on = PointOnSegment(a.End, b.Start, b.End, t, lb)) != 0)
                ea = 2;
            if (!ea) return;
            const int eb = on == 2 ? 1 : (on == 3 ? 2 : 0);
            if (!eb || !EndFree(b, eb)) return;
            if (m_lines.size() == counted && EndsNear(a, ea) < 3) return;
            AcGePoint3d x;
            if (!SegmentsMeet(a.Start, a.End, b.Start, b.End, t, x)) return;
            ForEachNear(&a, x, x, t, [&](LineRecord& c) {
                if (&c == &b || c.Erased || !HasFreeEnd(c) || !LayersCompatible(a.Layer(), c.Layer(), true)) return false;
                const int ec = freeEndMeeting(c, a, ea, t);
                if (!ec) return false;
                const AcGePoint3d& af = FarPoint(a, ea);
                const AcGePoint3d& bf = FarPoint(b, eb);
                const AcGePoint3d& cf = FarPoint(c, ec);
                double angle = 0.0;
                TeeRecord r;
                if (NearlyStraight(x, af, cf)) {
                    if (!AngleAt(x, af, bf, angle)) return false;
                    r.Lines[0] = {&a, ea};
                    r.Lines[1] = {&c, ec};
                    r.Lines[2] = {&b, eb};
                } else if (NearlyStraight(x, bf, cf)) {
                    if (!AngleAt(x, bf, af, angle)) return false;
                    r.Lines[0] = {&b, eb};
                    r.Lines[1] = {&c, ec};
                    r.Lines[2] = {&a, ea};
                } else {
                    return false;
                }
                if (angle > kPi / 2.0) angle = kPi - angle;
                if (angle == 0.0 || angle == kPi) return false;
                if (!SizeFor(x, {&a, &b, &c}, r.Size)) return false;
                if (a.Layer() == b.Layer() || a.Layer() == c.Layer()) r.Layer = a.Layer();
                else if (b.Layer() == c.Layer()) r.Layer = b.Layer();
                else r.Layer = a.Layer();
                r.Point = x;
                r.Angle = angle;
                for (const LineEnd& le : r.Lines) Serve(*le.Line, le.End);
                TeeList.push_back(r);
                ++TeeCount;
                return true;
            });
    });
}

void CAutoFittings::DetectBends()
{
    const double t = PointTolerance;
    ForEachMeetingPair(false, [](const LineRecord&) { return true; }, [&](LineRecord& a, LineRecord& b) {
            for (const auto& pair : kEndPairs) {
                const int ea = pair[0], eb = pair[1];
                if (!EndFree(a, ea) || !EndFree(b, eb) || !endsMeet(a, ea, b, eb, t)) continue;
                AcGePoint3d x;
                double angle = 0.0;
                if (!SegmentsMeet(a.Start, a.End, b.Start, b.End, t, x)) continue;
                if (!AngleAt(x, FarPoint(a, ea), FarPoint(b, eb), angle)) continue;
                BendRecord r;
                if (!SizeFor(x, {&a, &b}, r.Size)) continue;
                angle = std::fmod(angle, 2.0 * kPi);
                if (angle < 0.0) angle += 2.0 * kPi;
                if (std::fabs(angle) < 0.001 || std::fabs(angle - 2.0 * kPi) < 0.001) continue;
                if (angle > 3.1405926535897932 && angle < 3.142592653589793) continue;
                r.Point = x;
                r.Layer = a.Layer();
                r.Angle = angle;
                r.Lines[0] = {&a, ea};
                r.Lines[1] = {&b, eb};
                Serve(a, ea);
                Serve(b, eb);
                BendList.push_back(r);
                ++BendCount;
                break;
            }
    });
}

void CAutoFittings::DetectCircleElbows()
{
    for (CircleRecord& circle : CircleList) {
        if (circle.Erased || circle.Used) continue;
        const AcGeVector3d reach(1.1 * circle.Radius, 1.1 * circle.Radius, 0.0);
        ForEachNear(nullptr, circle.Centre - reach, circle.Centre + reach, 0.0, [&](LineRecord& l) {
            if (!HasFreeEnd(l)) return false;
            for (int e : {1, 2}) {
                const double d = EndPoint(l, e).distanceTo(circle.Centre);
                if (!EndFree(l, e) || !(d >= 0.9 * circle.Radius && d <= 1.1 * circle.Radius)) continue;
                CircleElbowRecord r;
                r.Point = circle.Centre;
                r.Layer = l.Layer();
                r.Circle = &circle;
                r.Line = {&l, e};
                circle.Used = 1;
                Serve(l, e);
                CircleElbowList.push_back(r);
                ++CircleElbowCount;
                return true;
            }
            return false;
        });
    }
}
