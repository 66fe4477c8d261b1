#pragma once
// The parts the fittings engine's passes share (not for its callers).

#include "scheme/cadtools/CAutoFittings.h"
#include "scheme/cadtools/FittingsEndCounts.h"
#include "scheme/cadtools/FittingsGeometry.h"
#include "scheme/cadtools/FittingsIndex.h"

struct CAutoFittings::Grid {
    Fittings::SegmentGrid<CAutoFittings::LineRecord> Segments;
    double Margin = 0.0;
};

// Line ends counted within Tolerance over Lines lines, after Edits writes
// of their points.
struct CAutoFittings::CountedEnds {
    Fittings::EndCounts Ends;
    // LargestPlanCoordinate of the counted lines, taken in the same walk.
    double Largest = 0.0;
    double Tolerance = 0.0;
    size_t Lines = 0;
    size_t Edits = 0;
    // The bound at each end of the counted lines (by the line's place in
    // the list, two to a line), up to four ends, once asked: the cross tees
    // and the tees ask about the same ends while nothing moves. kUnasked
    // where no detection asked yet.
    static constexpr uint8_t kUnasked = 255;
    std::vector<uint8_t> Near;
};

namespace Fittings {

inline const AcGePoint3d& EndPoint(const CAutoFittings::LineRecord& l, int end) { return end == 1 ? l.Start : l.End; }
inline const AcGePoint3d& FarPoint(const CAutoFittings::LineRecord& l, int end) { return end == 1 ? l.End : l.Start; }
inline bool EndFree(const CAutoFittings::LineRecord& l, int end) { return end == 1 ? !l.StartServed : !l.EndServed; }
inline void Serve(CAutoFittings::LineRecord& l, int end)
{
    if (end == 1) l.StartServed = 1;
    else l.EndServed = 1;
}
inline bool HasFreeEnd(const CAutoFittings::LineRecord& l) { return !l.Erased && (!l.StartServed || !l.EndServed); }
inline double Length(const CAutoFittings::LineRecord& l) { return Distance(l.Start, l.End); }
inline bool Aligned(const CAutoFittings::LineRecord& a, const CAutoFittings::LineRecord& b)
{
    return Aligned(a.Start, a.End, b.Start, b.End);
}

// At least the size of every plan coordinate of the lines (the sum of a
// point's two); NaN when a coordinate is no number, so that a margin made
// with it keeps every line near.
inline double LargestPlanCoordinate(double largest, const CAutoFittings::LineRecord& l)
{
    const double s = std::fabs(l.Start.x) + std::fabs(l.Start.y), e = std::fabs(l.End.x) + std::fabs(l.End.y);
    largest = s > largest || s != s ? s : largest;
    return e > largest || e != e ? e : largest;
}
inline double LargestPlanCoordinate(const std::vector<CAutoFittings::LineRecord*>& lines)
{
    double largest = 0.0;
    for (const CAutoFittings::LineRecord* l : lines) largest = LargestPlanCoordinate(largest, *l);
    return largest;
}

} // namespace Fittings

// A walk over the lines queries the grid line after line; the records and
// the cells of one line and the next lie apart in memory. So it asks ahead:
// the record some lines on, and the cells of the free ends (or the start,
// for a query along the whole line) of the line a few lines on, whose
// record is at hand by then. Changes nothing the walk reads. Inline at
// once: a call that only asks ahead reads as one without effect, and is
// dropped.
[[gnu::always_inline]] inline void CAutoFittings::AskAheadOfLine(size_t i, bool whole) const
{
    constexpr size_t kRecordAhead = 8, kCellsAhead = 4;
    if (!UseIndex || !m_grid) return;
    if (i + kRecordAhead < m_lines.size()) __builtin_prefetch(m_lines[i + kRecordAhead]);
    if (i + kCellsAhead >= m_lines.size()) return;
    const LineRecord& l = *m_lines[i + kCellsAhead];
    if (whole || !l.StartServed) m_grid->Segments.AskAhead(l.Start);
    if (!whole && !l.EndServed) m_grid->Segments.AskAhead(l.End);
}

template <class Visit>
void CAutoFittings::ForEachNear(const LineRecord* self, const AcGePoint3d& a, const AcGePoint3d& b, double margin,
                                Visit visit)
{
    const Fittings::QueryBox box{a, b};
    ForEachNearBoxes(self, &box, 1, margin, visit);
}

template <class Visit>
void CAutoFittings::ForEachNearFreeEnds(const LineRecord& line, double margin, Visit visit)
{
    Fittings::QueryBox boxes[2];
    size_t count = 0;
    if (!line.StartServed) boxes[count++] = {line.Start, line.Start};
    if (!line.EndServed) boxes[count++] = {line.End, line.End};
    if (count > 0) ForEachNearBoxes(&line, boxes, count, margin, visit);
}

template <class Visit>
void CAutoFittings::ForEachNearBoxes(const LineRecord* self, const Fittings::QueryBox* boxes, size_t count,
                                     double margin, Visit visit)
{
    auto plain = [&](size_t from) {
        for (size_t i = from; i < m_lines.size(); ++i)
            if (m_lines[i] != self && visit(*m_lines[i])) return true;
        return false;
    };
    if (!UseIndex || !m_grid) {
        plain(0);
        return;
    }
    // Batches in list order: the lines near the boxes, then those appended
    // while the batch ran, until no more come. A visit may look near again.
    if (m_nearBatches.size() <= m_nearDepth) m_nearBatches.emplace_back();
    std::vector<LineRecord*>& batch = m_nearBatches[m_nearDepth];
    struct Depth {
        size_t& Level;
        explicit Depth(size_t& level) : Level(level) { ++Level; }
        ~Depth() { --Level; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } depth(m_nearDepth);
    size_t from = 0;
    while (from < m_lines.size()) {
        const size_t limit = m_lines.size();
        if (!m_grid->Segments.Query(boxes, count, margin + m_grid->Margin, from,
                                    [](const LineRecord* r) { return r->Index; }, batch)) {
            plain(from);
            return;
        }
        for (LineRecord* r : batch)
            if (r->Index < limit && r != self && visit(*r)) return;
        from = limit;
    }
}
