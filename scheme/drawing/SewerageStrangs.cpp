// The waste-water net's own symbols (the house connection "S_98" and the
// "S_28") and its riser pass with roof vent and service opening.

#include "scheme/drawing/CSgDrawingSewerage.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDb.h"
#include "platform/cadkit/BlockInsert.h"

#include <algorithm>
#include <cfloat>

namespace {

constexpr int kWasteWater = 128;
constexpr int kVent = 4096;
constexpr int kColourByLayer = 256;

// Widens the record coordinate by coordinate: its y range may be set
// before any x is (the riser lines extend only y).
void AddToExtents(SG::tSchemeExtents& scheme, const AcDbExtents& ext)
{
    // Empty extents have no corners to merge.
    if (ext.isEmpty()) return;
    SG::tExtents3& e = scheme.Extents;
    const AcGePoint3d lo = ext.minPoint();
    const AcGePoint3d hi = ext.maxPoint();
    e.Min = {std::min(e.Min.X, lo.x), std::min(e.Min.Y, lo.y), std::min(e.Min.Z, lo.z)};
    e.Max = {std::max(e.Max.X, hi.x), std::max(e.Max.Y, hi.y), std::max(e.Max.Z, hi.z)};
}

} // namespace

// The two symbols drawn here report TRUE even when their method inserted nothing; other symbols
// return the result of the general insertion.
BOOL CSgDrawingSewerage::DrawNetSymbol(SG::tSymbol& symbol, BOOL /*measure*/)
{
    if (symbol.Is(SG::eSymS98)) {
        DrawHouseConnection(symbol);
        return TRUE;
    }
    if (symbol.Is(SG::eSymS28)) {
        DrawS28Symbol(symbol);
        return TRUE;
    }
    return InsertNetSymbol(symbol);
}

// Draws the connection only left of the first or right of the last riser in the range of the
// leading medium; in any other place the symbol stays undrawn.
void CSgDrawingSewerage::DrawHouseConnection(SG::tSymbol& symbol)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const int first = st.MediumOrder.GetAt(0);
    const SG::tSymbolPos& pos = symbol.RunTime.Pos;
    SG::tRange range;
    GetRiserRange(range, pos.Strang, first);
    const bool leftOfFirst = pos.Side == SG::eSideLeft && pos.Strang == range.From;
    const bool rightOfLast = pos.Side == SG::eSideRight && pos.Strang == range.To;
    if (!leftOfFirst && !rightOfLast) return;

    AcGePoint3d at = SgDraw::InsertPoint(symbol);
    // Beside the outermost used riser the connection moves 200 units outside the layout. With a
    // left edge at x = 1000 and a unit of 1 it stands at 800. Elsewhere it keeps its own x.
    if (!st.UsedStrangs.IsEmpty()) {
        if (pos.Strang == st.UsedStrangs[0] && pos.Side == SG::eSideLeft)
            at.x = st.LayoutExtents.minPoint().x - 200.0 * u;
        else if (pos.Strang == st.UsedStrangs[st.UsedStrangs.GetSize() - 1] && pos.Side == SG::eSideRight)
            at.x = st.LayoutExtents.maxPoint().x + 200.0 * u;
    }
    at.y = GetHouseConnectionLevel();
    // The point is stored before the block is loaded, so the symbol has its final position even
    // when no block can be inserted.
    SgDraw::SetInsertPoint(symbol, at);

    const AcGeScale3d k = GetSymbolScale(GetSymbolProps(symbol), pos.Side == SG::eSideRight ? 1 : 0);
    const AcDbObjectId block = LoadSymbolBlock(symbol.BlockName, FALSE);
    if (block.isNull()) return;
    const AcDbObjectId ref = TorvekInsert(block, GetComponentLayer(first, FALSE, pos.Storey, nullptr), at, 0.0, k);
    SgDraw::SetDrawnEntity(symbol, ref);
    AcDbExtents ext;
    if (ref.isNull() || !GetEntityExtents(ref, ext)) return;
    const double sign = SG::GetSideSign(pos.Side);
    // The vector carries the sign of the side, so the box grows by 15 units in x and y in one
    // direction only, not all round.
    ext.expandBy(AcGeVector3d(15.0, 15.0, 0.0) * (u * sign));
    symbol.RunTime.Extents = ToExtents3(ext);
    AddToExtents(st.SchemeExtents, ext);
}

// Setting 0 puts the sewer 600 units below the base of the lowest storey, so a base of 0 gives
// -600 at a unit of 1. Setting 1 hangs it below the storey's hanger level by the largest run
// offset: a level of 2500 with offsets 50 and 100 gives 2400. Other settings give 0.
double CSgDrawingSewerage::GetHouseConnectionLevel() const
{
    const tState& st = *m_state;
    const double u = st.DrawingUnit;
    // Starting at zero means negative offsets cannot raise the level.
    double rmax = 0.0;
    for (int i = 0; i < st.UsedStrangs.GetSize(); ++i)
        rmax = std::max(rmax, GetRunOffset(st.UsedStrangs[i], kWasteWater));
    switch (m_filer->Settings.AW.SewerConnPos) {
    case 0: return m_filer->GetStorey(0).RunTime.BaseLevel - 600.0 * u;
    case 1: return GetStoreyHangerLevel(0) - rmax;
    default: return 0.0;
    }
}

void CSgDrawingSewerage::DrawS28Symbol(SG::tSymbol& symbol)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const int first = st.MediumOrder.GetAt(0);
    const SG::tSymbolPos& pos = symbol.RunTime.Pos;
    const double level = GetPipeLevelAt(pos, SG::tPipesPos(0), first) - GetRunOffset(pos.Strang, first);
    AcGePoint3d at = SgDraw::InsertPoint(symbol);
    // Keeps the symbol at least 120 units above the pipe. With the pipe at 500 and a unit of 1, a
    // point at 560 moves up to 620, while one at 700 stays.
    at.y = std::max(at.y, level + 120.0 * u);
    const AcDbObjectId block = LoadSymbolBlock(symbol.BlockName, FALSE);
    if (block.isNull()) return;
    SgDraw::SetDrawnEntity(symbol, TorvekInsert(block, FromRecordId(symbol.RunTime.Layer), at, 0.0,
                                                st.SymbolFactorScale * 0.5));
}

// The order matters: symbols are attached and runs aligned before the chains are built and drawn,
// and the run lines come next because vents and service openings are set on them. If attaching
// fails, the whole pass ends.
void CSgDrawingSewerage::DrawStrangs()
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    if (!AttachSymbolsOnStrangs()) return;
    AlignStrangRuns(1);
    BuildChains();
    DrawAllChains();
    DrawStrangRunLines(1, TRUE);

    const SG::tStorey& ground = m_filer->GetStorey(0);
    const double top = m_filer->GetStorey(m_filer->GetStoreyCount() - 1).RunTime.TopLevel;
    for (int i = 0; i < st.UsedStrangs.GetSize(); ++i) {
        const int riser = st.UsedStrangs[i];
        SG::tStrangPipe& run = GetStrangGeometry(riser).Pipes[0];
        // Only a riser whose first pipe is waste water and already has a drawn line gets a vent or
        // an opening.
        if (run.Medium != kWasteWater || run.Segments.IsEmpty()) continue;
        tLineSeg& line = run.Segments[0];
        if (line.id.isNull()) continue;

        // The cap block is tried first, since a vent line without its cap is not wanted.
        if (!LoadSymbolBlock(CString(u"S_RBL"), FALSE).isNull()) {
            // The vent goes straight up from the end of the riser line to 500 units above the top
            // storey, so a top level of 8000 ends at 8500 at a unit of 1.
            tLineSeg vent(line.end, AcGePoint3d(line.end.x, top + 500.0 * u, line.end.z));
            if (!vent.Draw(kColourByLayer, AcDb::kLnWtByLayer, GetMediumLayer(kVent, 0, TRUE)).isNull()) {
                AddStrangLineId(vent.id);
                // The vent's end counts on its own, so the scheme reaches that high even if the
                // cap cannot be inserted.
                AddToExtents(st.SchemeExtents, AcDbExtents(vent.end, vent.end));
                const AcDbObjectId cap = TorvekInsert(LoadSymbolBlock(CString(u"S_RBL"), FALSE),
                                                      GetComponentLayer(kWasteWater, FALSE, 0, nullptr), vent.end, 0.0,
                                                      st.SymbolFactorScale);
                AcDbExtents ext;
                if (!cap.isNull() && GetEntityExtents(cap, ext)) AddToExtents(st.SchemeExtents, ext);
            }
        }

        if (m_filer->GetStrangData(riser).AW.ServiceOpening != 0) {
            AcGePoint3d p = line.start;
            // With the sewer below the building the opening sits at 30 percent of the lowest
            // storey's height: base 0 and top 3000 give 900. Otherwise it sits 130 units above the
            // start of the riser line.
            p.y = m_filer->Settings.AW.SewerConnPos == 0
                      ? ground.RunTime.BaseLevel + 0.3 * (ground.RunTime.TopLevel - ground.RunTime.BaseLevel)
                      : line.start.y + 130.0 * u;
            AcDbObjectId opening;
            InsertBlockAt(opening, p, 0.0, kWasteWater, CString(u"S_2"), 0, 1.0);
            AcDbObjectId piece;
            // The line is joined to the opening only if the block was inserted. A piece that comes
            // back is a further line of the riser and is registered as such.
            if (!opening.isNull() && ConnectLineToSymbol(opening, line.id, piece)) {
                ReplaceLine(line.id, piece);
                if (!piece.isNull()) AddStrangLineId(piece);
            }
        }
    }
    // Labels come last, when the riser lines have been split and extended.
    DrawRiserLabels();
}
