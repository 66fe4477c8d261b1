// The fittings engine's passes that change lines before detection: ends
// already served by fitting blocks, splits at crossings and at tee points,
// and the erasing of lines too short to keep.
#include "scheme/cadtools/FittingsPasses.h"

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/base/AcGeContext.h"
#include "platform/arx/base/AcGeLine3d.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/cadkit/tvkLineTypeUtil.h"

#include <algorithm>
#include <bit>
#include <cstdint>

using namespace Fittings;

void CAutoFittings::MarkServedEnds()
{
    for (const BlockRecord& block : BlockList) {
        if (block.Erased) continue;
        const double s = block.Size;
        // An end one fitting size from the block whose line points at it.
        auto served = [&](LineRecord& l, int end) {
            if (!EndFree(l, end)) return false;
            const AcGePoint3d& p = EndPoint(l, end);
            const double d = p.distanceTo(block.Position);
            if (!(d >= 0.9 * s && d <= 1.1 * s)) return false;
            const AcGeVector3d out = p - FarPoint(l, end);
            if (out.isZeroLength()) return false;
            if ((p + out.normal() * s).distanceTo(block.Position) < 0.3 * s) Serve(l, end);
            return true;
        };
        const AcGeVector3d reach(1.1 * s, 1.1 * s, 0.0);
        ForEachNear(nullptr, block.Position - reach, block.Position + reach, 0.0, [&](LineRecord& l) {
            if (l.Erased || !HasFreeEnd(l)) return false;
            if (!served(l, 1)) served(l, 2);
            return false;
        });
    }
}

void CAutoFittings::EraseLine(LineRecord& line)
{
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, line.Entity, AcDb::kForWrite) == Acad::eOk) {
        e->erase();
        e->close();
    }
    line.Erased = 1;
}

bool CAutoFittings::TooShort(const LineRecord& l, double unit) const { return !(Length(l) >= 0.0001 * unit); }

long CAutoFittings::EraseShortLines()
{
    long erased = 0;
    auto erase = [&](LineRecord& l) {
        if (l.Erased || !TooShort(l, DrawingUnit)) return;
        EraseLine(l);
        ++erased;
    };
    if (m_shortEdits == m_lineEdits && std::bit_cast<uint64_t>(m_shortUnit) == std::bit_cast<uint64_t>(DrawingUnit)) {
        // In list order, each once, as the walk would erase them.
        std::sort(m_mayBeShort.begin(), m_mayBeShort.end(),
                  [](const LineRecord* a, const LineRecord* b) { return a->Index < b->Index; });
        m_mayBeShort.erase(std::unique(m_mayBeShort.begin(), m_mayBeShort.end()), m_mayBeShort.end());
        for (LineRecord* l : m_mayBeShort) erase(*l);
    } else {
        for (LineRecord* l : m_lines) erase(*l);
    }
    // Every line left is long enough now.
    m_mayBeShort.clear();
    m_shortEdits = m_lineEdits;
    m_shortUnit = DrawingUnit;
    return erased;
}

bool CAutoFittings::SplitLine(LineRecord& line, const AcGePoint3d& at)
{
    const double t = PointTolerance;
    if (!(at.distanceTo(line.Start) > t) || !(at.distanceTo(line.End) > t)) return false;
    if (CanSplit && !CanSplit(line.Entity)) return false;
    AcDbLine* old = nullptr;
    if (acdbOpenObject(old, line.Entity, AcDb::kForWrite) != Acad::eOk) return false;
    auto* piece = new AcDbLine(at, line.End);
    piece->setDatabaseDefaults(Database);
    const AcDbObjectId layer = LayerIdOf(line.Layer());
    if (!layer.isNull()) piece->setLayer(layer);
    piece->setColorIndex(static_cast<Adesk::UInt16>(line.Colour()));
    piece->setLineWeight(static_cast<AcDb::LineWeight>(line.LineWeight()));
    const AcDbObjectId linetype = LinetypeIdOf(line.Linetype());
    if (!linetype.isNull()) piece->setLinetype(linetype);
    AcDbObjectId pieceId;
    if (!ModelSpace || ModelSpace->appendAcDbEntity(pieceId, piece) != Acad::eOk) {
        delete piece;
        old->close();
        return false;
    }
    piece->close();
    old->setEndPoint(at);
    old->close();
    // The parts that are short go on the list: it stays complete.
    if (m_shortEdits == m_lineEdits) ++m_shortEdits;
    ++m_lineEdits;

    LineRecord r = line;
    r.Entity = pieceId;
    r.Start = at;
    r.StartServed = 0;
    r.Index = static_cast<uint32_t>(LineList.size());
    LineList.push_back(r);
    m_lines.push_back(&LineList.back());
    // The piece lies in the line's cells: the grid hands it the cells the
    // line no longer reaches instead of indexing it anew.
    if (m_grid) m_grid->Segments.Split(&line, line.Index, line.Start, at, &LineList.back(), r.Index, at, r.End);
    line.End = at;
    line.EndServed = 0;
    // A line only shortens by splits: one that is long enough now stays so
    // until its next split.
    for (LineRecord* part : {&line, &LineList.back()})
        if (TooShort(*part, m_shortUnit)) m_mayBeShort.push_back(part);
    if (LineSplit) LineSplit(line.Entity, pieceId);
    return true;
}

void CAutoFittings::SplitAtCrossings()
{
    const double tol = AcGeContext::gTol.equalPoint();
    for (size_t i = 0; i < m_lines.size(); ++i) {
        LineRecord& a = *m_lines[i];
        if (!HasFreeEnd(a)) continue;
        ForEachNear(&a, a.Start, a.End, tol, [&](LineRecord& b) {
            if (b.Erased || !LayersCompatible(a.Layer(), b.Layer(), false)) return false;
            if (Parallel(a.Start, a.End, b.Start, b.End)) return false;
            AcGePoint3d x;
            if (!SegmentsMeet(a.Start, a.End, b.Start, b.End, tol, x)) return false;
            SplitLine(a, x);
            SplitLine(b, x);
            return false;
        });
    }
}

void CAutoFittings::SplitAtTeePoints()
{
    const double t = PointTolerance;
    const double u = DrawingUnit;
    // Near lines that no free end of a comes near (nearly half of them) are
    // passed by their boxes before any distance is measured. The margin
    // holds for every point of the pass: a split point lies within t of
    // the lines (and no coordinate that is no number keeps a line out).
    const double far = FarMargin(std::max(t, AcGeContext::gTol.equalPoint()), LargestPlanCoordinate(m_lines) + t);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        AskAheadOfLine(i, false);
        LineRecord& a = *m_lines[i];
        if (!HasFreeEnd(a)) continue;
        // Only a line that a free end of a lies on is split: one within t of
        // the end (or within the global tolerance, which a short b takes).
        ForEachNearFreeEnds(a, std::max(t, AcGeContext::gTol.equalPoint()), [&](LineRecord& b) {
            if (b.Erased) return false;
            // An end outside b's grown box is not on b (PointOnSegment would
            // answer 0): most near lines have one end of a there, the other
            // at one of b's ends, so the box spares most distances.
            const bool startNear = !a.StartServed && !OutsideBox(a.Start, b.Start, b.End, far);
            if (!startNear && (a.EndServed || OutsideBox(a.End, b.Start, b.End, far))) return false;
            const bool endNear = !a.EndServed && (!startNear || !OutsideBox(a.End, b.Start, b.End, far));
            // A free end of a on b's interior splits b there: the start when
            // it lies on b, else the end. Asked first, as most near lines
            // have neither; the other tests answer the same in any order.
            const AcGePoint3d* end = nullptr;
            const double lb = Length(b);
            if (startNear) {
                const int on = PointOnSegment(a.Start, b.Start, b.End, t, lb);
                if (on == 1) end = &a.Start;
                else if (on != 0) return false;
            }
            if (!end && endNear && PointOnSegment(a.End, b.Start, b.End, t, lb) == 1) end = &a.End;
            if (!end) return false;
            if (!LayersCompatible(a.Layer(), b.Layer(), true)) return false;
            if (Parallel(a.Start, a.End, b.Start, b.End)) return false;
            AcGePoint3d x;
            if (!InfiniteLinesMeet(a.Start, a.End, b.Start, b.End, u / 10.0, x)) return false;
            AcGePoint3d meet;
            if (!SegmentsMeet(a.Start, a.End, b.Start, b.End, t, meet)) return false;
            if (a.Layer() == b.Layer() || AcGeLine3d(b.Start, b.End).distanceTo(*end) <= u) SplitLine(b, x);
            return false;
        });
    }
}
