// The fittings engine's insertion: each record becomes its fitting block at
// the meeting point, the lines trimmed to the block's legs (the branch of a
// tee and the second leg of a bend re-aimed to the fitting's angle).
#include "scheme/cadtools/FittingsPasses.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/ArxEntityWalk.h"
#include "platform/arx/base/AcGeContext.h"
#include "platform/arx/base/AcGeLine3d.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/basekit/PathFunctions.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/cadkit/tvkLineTypeUtil.h"

#include <cmath>

using namespace Fittings;

namespace {

constexpr double kPi = 3.14159265358979323846;
double degrees(double radians) { return radians * 180.0 / kPi; }
double radians(double degrees) { return degrees * kPi / 180.0; }

// The fittings turn their lines and axes by a few angles, so each angle's
// cosine and sine are taken once per pass.
AcGeVector3d turned(const AcGeVector3d& v, double angle, const AcGeVector3d& axis, Turns& turns)
{
    return TurnedBy(v, turns.Of(angle), axis);
}

// The unit vector from the line's end at the fitting to its far end.
AcGeVector3d direction(const CAutoFittings::LineEnd& le)
{
    return (FarPoint(*le.Line, le.End) - EndPoint(*le.Line, le.End)).normal();
}

// A fitting reads its lines and then moves their ends; the lines of one
// fitting and the next lie far apart in memory, and each first touch waits
// for it. So the loop asks ahead for what the fittings a few places on will
// touch: their line records, the lines' stubs, then the lines themselves
// (whose addresses are known once the stubs are at hand). Asking ahead
// changes nothing the loop reads. (Inline at once: a call to a function
// that only asks ahead reads as one without effect, and is dropped.)
template <class Records>
[[gnu::always_inline]] inline void askForLinesAhead(const Records& records, size_t i)
{
    constexpr size_t kRecordsAhead = 12, kStubsAhead = 8, kLinesAhead = 4;
    if (i + kRecordsAhead < records.size())
        for (const CAutoFittings::LineEnd& le : records[i + kRecordsAhead].Lines) {
            // A record spans two cache lines; the points reach into the second.
            __builtin_prefetch(le.Line);
            __builtin_prefetch(&le.Line->End.z);
        }
    if (i + kStubsAhead < records.size())
        for (const CAutoFittings::LineEnd& le : records[i + kStubsAhead].Lines) __builtin_prefetch(le.Line->Entity.stub());
    if (i + kLinesAhead < records.size())
        for (const CAutoFittings::LineEnd& le : records[i + kLinesAhead].Lines)
            if (const AcDbStub* stub = le.Line->Entity.stub(); stub && stub->object)
                // A record's entity was a line when it was read into the
                // record, and a line stays a line; ReadLine still checks.
                static_cast<const AcDbLine*>(stub->object)->askForPoints();
}

} // namespace

AcDbObjectId CAutoFittings::FittingDefinition(const CString& name)
{
    // A few names, most of them shared by the choices: a short list reads
    // faster than a map's string comparisons.
    for (const auto& [known, id] : m_blocks)
        if (known == name) return id;
    AcDbObjectId id = getBlockDefId(name, Database);
    if (id.isNull()) id = BlockDefLoad(CompleteFilePath(name, FittingsFolder, CString(u"dwg")), name, Database);
    m_blocks.emplace_back(name, id);
    return id;
}

AcDbObjectId CAutoFittings::LayerIdOf(const CString& name)
{
    return m_layerIds.Of(name, [&] { return tvkLayerUtil::getLayerId(name, 7, Database); });
}

AcDbObjectId CAutoFittings::LinetypeIdOf(const CString& name)
{
    return m_linetypeIds.Of(name, [&] { return tvkLineTypeUtil::getTypeId(name, Database, true, CString(u"acadiso.lin")); });
}

bool CAutoFittings::ReadLine(LineRecord& line)
{
    // Read in place: the points are all a fitting reads of its lines before
    // it moves their ends, and each move opens its line for the write. Where
    // an open for read would fail (the line erased, or open for write
    // elsewhere), the read fails alike.
    const AcDbLine* l = nullptr;
    if (arxReadObject(line.Entity.stub(), false, l) != Acad::eOk) return false;
    const AcGePoint3d start = l->startPoint(), end = l->endPoint();
    const auto same = [](const AcGePoint3d& p, const AcGePoint3d& q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
    if (!same(start, line.Start) || !same(end, line.End)) ++m_lineEdits;
    line.Start = start;
    line.End = end;
    return true;
}

bool CAutoFittings::MoveLineEnd(LineRecord& line, int end, const AcGePoint3d& to)
{
    AcDbLine* l = nullptr;
    if (acdbOpenObject(l, line.Entity, AcDb::kForWrite) != Acad::eOk) return false;
    ++m_lineEdits;
    if (end == 1) {
        l->setStartPoint(to);
        line.Start = to;
    } else {
        l->setEndPoint(to);
        line.End = to;
    }
    l->close();
    return true;
}

void CAutoFittings::InsertFitting(const AcDbObjectId& block, const AcGePoint3d& p, double size, const CString& layer,
                                  const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z,
                                  const LineRecord* first)
{
    const AcDbObjectId layerId = LayerIdOf(layer);
    AcDbObjectId linetype;
    AcDb::LineWeight weight = AcDb::kLnWtByLayer;
    if (first) {
        linetype = LinetypeIdOf(first->Linetype());
        weight = static_cast<AcDb::LineWeight>(first->LineWeight());
    }
    // Turned onto the fitting's axes and given the first line's look while
    // it is made, as transformBy, setLinetype and setLineWeight after the
    // insertion would.
    TorvekInsertAligned(ModelSpace, block, layerId, p, AcGeScale3d(size), AlignFromWorldAxesAt(p, x, y, z),
                        first ? &linetype : nullptr, first ? &weight : nullptr, &m_attributeSources);
}

void CAutoFittings::InsertBends()
{
    Turns turns;
    for (size_t i = 0; i < BendList.size(); ++i) {
        askForLinesAhead(BendList, i);
        BendRecord& r = BendList[i];
        const Choice choice = ChooseBend(degrees(r.Angle), SpecialBendAngles != 0);
        if (choice.Block.IsEmpty()) continue;
        const AcDbObjectId block = FittingDefinition(choice.Block);
        if (block.isNull()) continue;
        if (!ReadLine(*r.Lines[0].Line) || !ReadLine(*r.Lines[1].Line)) continue;
        r.Angle = radians(choice.StandardAngle);
        const AcGePoint3d& p = r.Point;
        const AcGeVector3d d1 = direction(r.Lines[0]);
        const AcGeVector3d d2 = direction(r.Lines[1]);
        const AcGeVector3d n = d1.crossProduct(d2).normal();
        if (n.isZeroLength()) continue;
        MoveLineEnd(*r.Lines[0].Line, r.Lines[0].End, p + d1 * r.Size);
        MoveLineEnd(*r.Lines[1].Line, r.Lines[1].End, p + turned(d1, r.Angle, n, turns) * r.Size);
        InsertFitting(block, p, r.Size, r.Layer, d1, turned(d1, kPi / 2.0, n, turns), n, r.Lines[0].Line);
    }
}

void CAutoFittings::InsertTees()
{
    Turns turns;
    for (size_t t = 0; t < TeeList.size(); ++t) {
        askForLinesAhead(TeeList, t);
        TeeRecord& r = TeeList[t];
        const Choice choice = ChooseTee(degrees(r.Angle));
        if (choice.Block.IsEmpty()) continue;
        const AcDbObjectId block = FittingDefinition(choice.Block);
        if (block.isNull()) continue;
        bool read = true;
        for (int i = 0; i < 3; ++i) read = read && ReadLine(*r.Lines[i].Line);
        if (!read) continue;
        r.Angle = radians(choice.StandardAngle);
        const AcGePoint3d& p = r.Point;
        const AcGeVector3d d1 = direction(r.Lines[0]);
        const AcGeVector3d d2 = direction(r.Lines[1]);
        const AcGeVector3d d3 = direction(r.Lines[2]);
        const AcGeVector3d n = d1.crossProduct(d3).normal();
        if (n.isZeroLength()) continue;
        const AcGeVector3d b = turned(d1, r.Angle, n, turns);
        MoveLineEnd(*r.Lines[0].Line, r.Lines[0].End, p + d1 * r.Size);
        MoveLineEnd(*r.Lines[1].Line, r.Lines[1].End, p + d2 * r.Size);
        MoveLineEnd(*r.Lines[2].Line, r.Lines[2].End, p + b * r.Size);
        // The run axis that makes more than a right angle with the branch
        // (a right angle is read with a margin, so it does not flip on the
        // last bit).
        const AcGeVector3d x = b.dotProduct(d1) < -1e-9 ? d1 : d2;
        const AcGeVector3d z = x.crossProduct(b).normal();
        InsertFitting(block, p, r.Size, r.Layer, x, turned(x, kPi / 2.0, z, turns), z, r.Lines[0].Line);
    }
}

void CAutoFittings::InsertCrossTees()
{
    Turns turns;
    for (CrossTeeRecord& r : CrossTeeList) {
        const Choice choice = ChooseCrossTee(degrees(r.Angle));
        if (choice.Block.IsEmpty()) continue;
        bool read = true;
        for (const LineEnd& le : r.Lines) read = read && ReadLine(*le.Line);
        if (!read) continue;
        const AcGePoint3d& p = r.Point;
        AcGeVector3d d[4];
        for (int i = 0; i < 4; ++i) d[i] = direction(r.Lines[i]);
        AcGeVector3d x, y, z;
        CString layer = r.Layer;
        if (choice.Block == u"FIT_KT") {
            x = d[0];
            y = !d[1].isParallelTo(x) ? d[1] : (!d[2].isParallelTo(x) ? d[2] : d[3]);
            z = x.crossProduct(y).normal();
            if (z.isZeroLength()) continue;
            y = z.crossProduct(x).normal();
        } else {
            // Two branches at 45 degrees on either side of one straight run.
            const LineRecord& l1 = *r.Lines[0].Line;
            const AcGeLine3d run(l1.Start, l1.End);
            const double tol = AcGeContext::gTol.equalPoint();
            const LineRecord& l2 = *r.Lines[1].Line;
            if (run.distanceTo(l2.Start) > tol || run.distanceTo(l2.End) > tol) continue;
            const double a3 = d[0].angleTo(d[2]);
            const double a4 = d[0].angleTo(d[3]);
            const bool at45 = std::fabs(a3 - kPi / 4.0) <= 1e-10;
            if (std::fabs(a3 - a4) > 1e-10 || (!at45 && std::fabs(a3 - 3.0 * kPi / 4.0) > 1e-10)) continue;
            x = at45 ? d[1] : d[0];
            y = turned(x, kPi / 2.0, AcGeVector3d::kZAxis, turns);
            z = x.crossProduct(y).normal();
            layer = r.Lines[2].Line->Layer();
        }
        const AcDbObjectId block = FittingDefinition(choice.Block);
        if (block.isNull()) continue;
        r.Angle = radians(choice.StandardAngle);
        for (int i = 0; i < 4; ++i) MoveLineEnd(*r.Lines[i].Line, r.Lines[i].End, p + d[i] * r.Size);
        InsertFitting(block, p, r.Size, layer, x, y, z, r.Lines[0].Line);
    }
}

void CAutoFittings::InsertCircleElbows()
{
    Turns turns;
    for (CircleElbowRecord& r : CircleElbowList) {
        const AcDbObjectId block = FittingDefinition(CString(u"FIT_R90K"));
        if (block.isNull()) continue;
        AcDbCircle* circle = nullptr;
        if (acdbOpenObject(circle, r.Circle->Entity, AcDb::kForWrite) != Acad::eOk) continue;
        const AcGeVector3d n = circle->normal();
        const double radius = circle->radius();
        LineRecord& line = *r.Line.Line;
        if (!ReadLine(line)) {
            circle->close();
            continue;
        }
        const AcGePoint3d& p = r.Point;
        AcGeVector3d d = direction(r.Line);
        if (d.isPerpendicularTo(n)) MoveLineEnd(line, r.Line.End, p + d * radius);
        else d = (EndPoint(line, r.Line.End) - p).normal();
        circle->erase();
        circle->close();
        r.Circle->Erased = 1;
        const AcGeVector3d y = turned(d, kPi / 2.0, n, turns);
        InsertFitting(block, p, radius, r.Layer, d, y, d.crossProduct(y).normal(), &line);
    }
}
