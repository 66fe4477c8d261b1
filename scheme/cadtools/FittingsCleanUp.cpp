// The fittings engine's clean-up pass: overlapping aligned lines merged,
// lines of length zero erased, and circles and blocks that lie on top of
// one another reduced to one.
#include "scheme/cadtools/FittingsPasses.h"

#include "platform/arx/AcDbLine.h"

#include <algorithm>

using namespace Fittings;

namespace {

// An entity that does not open for writing is left as it is, without a report.
void eraseEntity(const AcDbObjectId& id)
{
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) return;
    e->erase();
    e->close();
}

// The two of the four points that lie farthest apart, tried in a fixed
// order; a later pair wins only when strictly farther.
void farthestPair(const AcGePoint3d& as, const AcGePoint3d& ae, const AcGePoint3d& bs, const AcGePoint3d& be,
                  AcGePoint3d& start, AcGePoint3d& end)
{
    // The pair of a's own ends comes first, so on a tie a keeps its points and direction.
    const AcGePoint3d pairs[][2] = {{as, ae}, {as, bs}, {as, be}, {bs, ae}, {be, ae}, {bs, be}};
    // Below any distance, so the first pair is taken even at distance 0 and both outputs are set.
    double best = -1.0;
    for (const auto& p : pairs) {
        const double d = p[0].distanceTo(p[1]);
        if (d > best) {
            best = d;
            start = p[0];
            end = p[1];
        }
    }
}

// Writes the record's points back to its line.
bool writeLine(const CAutoFittings::LineRecord& l)
{
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, l.Entity, AcDb::kForWrite) != Acad::eOk) return false;
    line->setStartPoint(l.Start);
    line->setEndPoint(l.End);
    line->close();
    return true;
}

} // namespace

void CAutoFittings::CleanUpPass()
{
    // A hundredth of the point tolerance, but never below 1e-10: a tolerance of 0.5 gives 0.005,
    // and 0 gives 1e-10.
    const double d = std::max(PointTolerance / 100.0, 1e-10);
    long overlapping = 0;
    // b goes and a takes over the joint extent. The new points must be in the record before
    // writeLine and IndexLine read them. Raising m_lineEdits makes EndsCounted discard counts
    // taken from the old ends.
    auto merge = [&](LineRecord& a, LineRecord& b, const AcGePoint3d& start, const AcGePoint3d& end) {
        EraseLine(b);
        ++overlapping;
        a.Start = start;
        a.End = end;
        ++m_lineEdits;
        writeLine(a);
        IndexLine(a);
    };
    for (size_t i = 0; i < m_lines.size(); ++i) {
        LineRecord& a = *m_lines[i];
        if (a.Erased) continue;
        ForEachNear(&a, a.Start, a.End, d, [&](LineRecord& b) {
            // Returning true ends the walk over the neighbours, false goes on to the next.
            if (a.Erased) return true;
            if (b.Erased || b.Colour() != a.Colour() || b.Linetype() != a.Linetype()) return false;
            if (!LayersCompatible(a.Layer(), b.Layer(), false) || !Aligned(a, b)) return false;
            // 0 means off the line, 2 and 3 its start and end, 1 a point between them.
            const int onStart = PointOnSegment(b.Start, a.Start, a.End, d);
            const int onEnd = PointOnSegment(b.End, a.Start, a.End, d);
            // A b that reaches past a on both sides also ends here; that pair is left for b's own
            // turn as the outer line.
            if (!onStart && !onEnd) return false;
            AcGePoint3d start, end;
            farthestPair(a.Start, a.End, b.Start, b.End, start, end);
            if (onStart && onEnd) {
                merge(a, b, start, end);
            } else if ((onStart ? onStart : onEnd) != 1) {
                // b continues a from one of its ends.
                const AcGePoint3d other = onStart ? b.End : b.Start;
                // The end of a farther from b's loose end is kept, which covers both directions: a
                // 0..10 with b 10..15, or with b 0..15, becomes 0..15.
                const AcGePoint3d from = a.Start.distanceTo(other) > a.End.distanceTo(other) ? a.Start : a.End;
                merge(a, b, from, other);
            } else if (!start.isEqualTo(a.Start) || !end.isEqualTo(a.End)) {
                // One end of b lies inside a: 0..10 and 5..15 become 0..15. If the farthest pair
                // is a itself, nothing is gained and both lines stay.
                merge(a, b, start, end);
            }
            return false;
        });
    }
    const long zeroLength = EraseShortLines();

    // The earlier circle in the list survives, and only centres are compared, not radii. Erased
    // records take no further part: with d 0.005 and centres at 0, 0.004 and 0.008, the first
    // removes the second and the third stays.
    for (CircleRecord& c : CircleList) {
        if (c.Erased) continue;
        for (CircleRecord& other : CircleList)
            if (&other != &c && !other.Erased && other.Centre.distanceTo(c.Centre) < d) {
                eraseEntity(other.Entity);
                other.Erased = 1;
            }
    }
    // Where a circle and a block coincide, the circle stays. This runs after the circles are
    // thinned out, so only surviving circles remove blocks.
    for (CircleRecord& c : CircleList) {
        if (c.Erased) continue;
        for (BlockRecord& b : BlockList)
            if (!b.Erased && b.Position.distanceTo(c.Centre) < d) {
                eraseEntity(b.Entity);
                b.Erased = 1;
            }
    }
    // Blocks are compared by position alone, whatever their names; again the earlier one stays.
    for (BlockRecord& b : BlockList) {
        if (b.Erased) continue;
        for (BlockRecord& other : BlockList)
            if (&other != &b && !other.Erased && other.Position.distanceTo(b.Position) < d) {
                eraseEntity(other.Entity);
                other.Erased = 1;
            }
    }
    Print(u"\n%ld Linien der Länge 0 wurden gelöscht.", zeroLength);
    Print(u"\n%ld sich überdeckende Linien wurden gelöscht.", overlapping);
}
