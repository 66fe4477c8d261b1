// Weak stand-ins for operations the other drawing groups define (layers,
// symbol blocks and extents, section records, the fittings callbacks, the
// current drawing). They let the label, sheet and fittings passes build
// and be tested alone; the groups' own definitions replace them at link
// time, and this file goes when they have joined.
#include "scheme/drawing/BlockExtents.h"
#include "scheme/drawing/SgDrawingState.h"

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgMedium.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/tvkLayerUtil.h"

#include <algorithm>

// Supplies plain default behaviour for drawing operations that the passes call. The section
// functions append records to the drawing state, one per drawn curve, and the riser functions keep
// each riser's pipes and levels in a vector that grows on demand. Storey lookups go through the
// filer and give null or FALSE without one. The extents functions open database objects for read
// and close them again before they return. Some operations have an empty body or answer a null id,
// so callers must cope with no result.
#define HVAC_PENDING __attribute__((weak))

HVAC_PENDING CSgDrawing* g_pCurrentDrawing = nullptr;

// The layer follows from the medium's code alone; storey and the other unnamed argument are
// ignored, so all storeys share it. A medium without a code gives the null id.
HVAC_PENDING AcDbObjectId CSgDrawing::GetMediumLayer(int medium, int, int, BOOL create) const
{
    CString code;
    CPipeConnector::GetMediumCode(code, static_cast<ConnTypes::EPipeType>(medium));
    if (code.IsEmpty()) return AcDbObjectId::kNull;
    return tvkLayerUtil::getLayerId(code, create ? 7 : 257);
}

HVAC_PENDING AcDbObjectId CSgDrawing::GetComponentLayer(int, BOOL, int, const char16_t*) const
{
    return AcDbObjectId::kNull;
}

HVAC_PENDING AcDbObjectId CSgDrawing::GetTextLayer() const { return AcDbObjectId::kNull; }

HVAC_PENDING AcDbObjectId CSgDrawing::LoadSymbolBlock(const CString& name, BOOL)
{
    return BlockDefLoadFrom(m_state->SymbolFolder, name);
}

// Answers 0 for a line listed in ExcludedLines and 1 for others. Without a current drawing there
// is no list to consult, and the line is accepted.
HVAC_PENDING int CSgDrawing::AcceptFittingLine(AcDbObjectId line)
{
    return g_pCurrentDrawing && g_pCurrentDrawing->m_state->ExcludedLines.count(line) ? 0 : 1;
}

HVAC_PENDING void CSgDrawing::OnLineReplaced(AcDbObjectId, AcDbObjectId) {}

// Appends a record for one drawn pipe to the state's Sections. A null id, or a section not defined
// for the medium, adds nothing and answers FALSE.
HVAC_PENDING BOOL CSgDrawing::AddStrangSection(int medium, const SG::tSection& section, const AcDbObjectId& id,
                                               BOOL doubleBends)
{
    if (id.isNull() || !section.IsDefined(static_cast<unsigned>(medium))) return FALSE;
    // The caller's section belongs to a symbol or riser and may serve for several pipes, so the
    // medium and curve are entered in a copy with fresh run-time data.
    SG::tSection copy = section;
    copy.RunTime = SG::tSectionRunTime();
    copy.RunTime.Medium = static_cast<unsigned>(medium);
    copy.RunTime.FirstCurve = ToRecordId(id);
    copy.RunTime.Curves.Add(ToRecordId(id));
    // Doubles the bend count for this record alone: 3 bends are recorded as 6.
    if (doubleBends) copy.AddBend90Count *= 2;
    m_state->Sections.Add(copy);
    return TRUE;
}

// TRUE tells that the section has a material or dimension; the answer of AddStrangSection itself
// is not passed on.
HVAC_PENDING BOOL CSgDrawing::AddSymbolSection(int medium, const SG::tSection& section, const AcDbObjectId& id)
{
    if (!section.HasMaterialOrDim(static_cast<unsigned>(medium))) return FALSE;
    AddStrangSection(medium, section, id, FALSE);
    return TRUE;
}

HVAC_PENDING void CSgDrawing::SetEntityStorey(const AcDbObjectId& id, int storey)
{
    m_state->EntityStorey[id] = storey;
}

HVAC_PENDING void CSgDrawing::SumChainSections(const SG::tSymbolChain&, INT_PTR, INT_PTR, SG::tSection&,
                                               const SG::tSymbol*)
{
}

// Grows the vector up to the riser asked for: riser 5 with three entries present makes six.
// Growing can move the entries, so a reference from an earlier call must not be used after a call
// with a higher riser. The riser must not be negative.
HVAC_PENDING SG::tStrangGeometry& CSgDrawing::GetStrangGeometry(int riser)
{
    std::vector<SG::tStrangGeometry>& all = m_state->StrangGeometry;
    if (riser >= static_cast<int>(all.size())) all.resize(static_cast<size_t>(riser) + 1);
    return all[static_cast<size_t>(riser)];
}

// Null stands for a missing filer, an invalid storey or a riser outside the storey's list;
// BoardSocketPositions relies on this to skip gaps.
HVAC_PENDING SG::tStrang* CSgDrawing::GetStoreyStrang(int storey, int riser) const
{
    if (!m_filer || !m_filer->IsValidStorey(storey)) return nullptr;
    SG::tStorey& s = m_filer->GetStorey(storey);
    return riser >= 0 && riser < s.Strangs.GetSize() ? &s.Strangs[riser] : nullptr;
}

namespace SG {
// Stretches the pipe to reach height y and notes y as a level. A pipe without segments has nothing
// to stretch, and the level is dropped.
HVAC_PENDING void tStrangPipe::AddLevel(double y)
{
    if (Segments.IsEmpty()) return;
    tLineSeg& first = Segments[0];
    tLineSeg& last = Segments[Segments.GetUpperBound()];
    if (y < first.start.y) first.start.y = y;
    if (y > last.end.y) last.end.y = y;
    // Levels stays sorted and free of equal values, which the binary search needs: adding 2 to {0,
    // 3} gives {0, 2, 3}, and adding 3 again changes nothing.
    const auto at = std::lower_bound(Levels.begin(), Levels.end(), y);
    if (at == Levels.end() || *at != y) Levels.insert(at, y);
}

HVAC_PENDING const tStrangPipe& tStrangGeometry::GetPipe(int medium) const
{
    return Pipes[MediumToRunIndex(static_cast<unsigned int>(medium))];
}

HVAC_PENDING BOOL tStrangGeometry::HasPipe(int medium) const
{
    const tStrangPipe& pipe = GetPipe(medium);
    // The bit 0x400 is masked out of the medium asked for, so 0x408 finds the pipe stored as 8. A
    // pipe with medium 0 counts as absent.
    return pipe.Medium != 0 && pipe.Medium == (medium & ~0x400) ? TRUE : FALSE;
}
} // namespace SG

// Only by the storeys' levels: the start in the first storey whose top lies
// above it, the end in the last one whose base lies below it.
HVAC_PENDING BOOL CSgDrawing::GetSegmentStoreyRange(const tLineSeg& segment, int out[2])
{
    out[0] = out[1] = -1;
    const int count = m_filer ? m_filer->GetStoreyCount() : 0;
    if (count < 1) return FALSE;
    // With tops at 3, 6 and 9 and bases at 0, 3 and 6, a segment from 4 to 8 starts in storey 1
    // and ends in storey 2. Above all lower tops the start falls to the last storey, which the
    // loop therefore leaves out.
    out[0] = count - 1;
    for (int k = 0; k <= count - 2; ++k)
        if (m_filer->GetStorey(k).RunTime.TopLevel > segment.start.y) {
            out[0] = k;
            break;
        }
    out[1] = 0;
    // The comparison is strict, so an end exactly on a storey's base belongs to the storey below.
    // Storey 0 is the default and needs no test.
    for (int k = count - 1; k >= 1; --k)
        if (m_filer->GetStorey(k).RunTime.BaseLevel < segment.end.y) {
            out[1] = k;
            break;
        }
    // The segment has to run upwards: one from 8 down to 1 would give 2 and 0, and is refused.
    return out[0] >= 0 && out[1] >= out[0] ? TRUE : FALSE;
}

// Adds the boxes of the block's entities to `extents` without clearing it first, so what the
// caller had in it stays included. FALSE means that no entity gave a box.
HVAC_PENDING BOOL GetBlockDefExtents(AcDbObjectId block, AcDbExtents& extents)
{
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) return FALSE;
    bool any = false;
    AcDbBlockTableRecordIterator* it = nullptr;
    record->newIterator(it);
    for (it->start(); !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e) != Acad::eOk) continue;
        AcDbExtents box;
        if (e->getGeomExtents(box) == Acad::eOk) {
            extents.addExt(box);
            any = true;
        }
        // Closed whether or not it had extents; an entity left open for read would block a later
        // open for write.
        e->close();
    }
    delete it;
    record->close();
    return any ? TRUE : FALSE;
}

HVAC_PENDING BOOL GetEntityExtents(AcDbObjectId id, AcDbExtents& extents)
{
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return FALSE;
    const bool ok = e->getGeomExtents(extents) == Acad::eOk;
    e->close();
    return ok ? TRUE : FALSE;
}
