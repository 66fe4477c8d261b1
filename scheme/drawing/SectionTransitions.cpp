// Transition blocks where two pipe sections of different material or
// dimension meet, and the section record of a drawn entity.
#include "scheme/drawing/SgDrawingState.h"

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgMedium.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/tLineSeg.h"

#include <cmath>

namespace {

int MaterialOf(const SG::tSection& s, int rigidDefault) { return s.UseDefaultMat ? rigidDefault : s.MatInd; }

// A medium without a dimension index yields 0 for both sections, so only the material can then
// tell them apart.
int DimensionOf(const SG::tSection& s, unsigned medium)
{
    const int k = SG::MediumToDimIndex(medium);
    return k < 0 ? 0 : s.Dim[k];
}

} // namespace

// Returns a pointer into the section array, valid only while that array is not resized. The first
// curve is compared separately, so a section is found even when its curve list does not hold it.
SG::tSection* CSgDrawing::FindSectionOfEntity(const AcDbObjectId& id)
{
    if (id.isNull()) return nullptr;
    const SG::tObjectId value = ToRecordId(id);
    for (INT_PTR i = 0; i < m_state->Sections.GetSize(); ++i) {
        SG::tSection& s = m_state->Sections[i];
        if (s.RunTime.FirstCurve == value) return &s;
        for (INT_PTR k = 0; k < s.RunTime.Curves.GetSize(); ++k)
            if (s.RunTime.Curves[k] == value) return &s;
    }
    return nullptr;
}

// The result stays null unless a block was really inserted; the returned reference is the caller's
// own out parameter.
AcDbObjectId& CSgDrawing::InsertSectionTransition(AcDbObjectId& out, const AcDbObjectId& lineA,
                                                  const AcDbObjectId& lineB)
{
    out = AcDbObjectId::kNull;
    const SG::tSection* a = FindSectionOfEntity(lineA);
    const SG::tSection* b = FindSectionOfEntity(lineB);
    if (!a && !b) return out;
    // A line without a section is compared as a default section, so one known section is enough to
    // go on.
    static const SG::tSection empty;
    const SG::tSection& sa = a ? *a : empty;
    const SG::tSection& sb = b ? *b : empty;
    const int rigid = m_filer->Settings.MatIndStarr;
    // Both dimensions are read for one medium, that of A, or that of B when A has no section.
    const unsigned medium = a ? a->RunTime.Medium : b->RunTime.Medium;
    // Equal material and equal dimension need no block; a difference in either one is enough.
    if (MaterialOf(sa, rigid) == MaterialOf(sb, rigid) && DimensionOf(sa, medium) == DimensionOf(sb, medium))
        return out;
    const char16_t* name = nullptr;
    switch (m_filer->NetType) {
    case 0:
    case 1: name = u"H_426"; break;
    case 2: name = u"G_NWW"; break;
    default: return out;
    }

    tLineSeg segA, segB;
    if (!segA.Read(lineA) || !segB.Read(lineB)) return out;
    const double u = m_state->DrawingUnit;
    const AcGePoint3d middleA((segA.start.x + segA.end.x) / 2, (segA.start.y + segA.end.y) / 2,
                              (segA.start.z + segA.end.z) / 2);
    // The end of B nearest to the middle of A is taken as the meeting end, numbered 0 for the
    // start or 1 for the end, so 1 - edge is the far one.
    const int edge = segB.GetNearestEdge(middleA);
    const AcGePoint3d e = segB.GetEdgePoint(edge);
    const AcGePoint3d other = segB.GetEdgePoint(1 - edge);
    const double length = segB.Length();
    if (sa.RunTime.Medium == 32 && !b && length < 150.0 * u) return out;
    AcGePoint3d p;
    // The block sits 50 units from the meeting end, or in the middle of a short line. At a unit of
    // 1, a length of 400 gives f = 0.125 and so 50 along B, while a length of 80 gives 40.
    if (length < 100.0 * u) {
        p.set((segB.start.x + segB.end.x) / 2, (segB.start.y + segB.end.y) / 2, (segB.start.z + segB.end.z) / 2);
    } else {
        const double f = 50.0 * u / length;
        p.set(e.x + (other.x - e.x) * f, e.y + (other.y - e.y) * f, e.z + (other.z - e.z) * f);
    }
    const AcDbObjectId block = LoadSymbolBlock(name, FALSE);
    if (block.isNull()) return out;
    const double angle = std::atan2(segB.end.y - segB.start.y, segB.end.x - segB.start.x);
    const AcGeScale3d scale(m_state->SymbolFactorScale.sx * 0.5);
    out = TorvekInsert(block, GetComponentLayer(static_cast<int>(sa.RunTime.Medium), TRUE, 0, nullptr), p, angle,
                       scale);
    if (out.isNull()) return out;
    AcDbObjectId piece;
    // The exchange is needed only when B starts at the meeting end and the connection returned a
    // second line. A connection that fails still leaves the inserted block as the result.
    if (CPipeConnector::GetInstance()->ConnectPipeToSymbol(out, lineB, &piece) && !piece.isNull() && edge == 0) {
        // B keeps the part at A: the two lines exchange their geometry.
        tLineSeg first, second;
        // Both lines are read before either is written, so a failed read changes neither.
        if (first.Read(lineB) && second.Read(piece)) {
            std::swap(first.start, second.start);
            std::swap(first.end, second.end);
            first.Write();
            second.Write();
        }
    }
    return out;
}
