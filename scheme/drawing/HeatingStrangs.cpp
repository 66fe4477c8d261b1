// The heating net's heat sources and its riser pass (supply and return).

#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/cadkit/BlockInsert.h"

namespace {

// Inserts the symbol's block at its point on its layer and keeps its
// extents relative to that point; the reference.
AcDbObjectId InsertWithExtents(CSgDrawing& drawing, SG::tSymbol& symbol, const AcGeScale3d& scale, BOOL explode)
{
    const AcDbObjectId block = drawing.LoadSymbolBlock(symbol.BlockName, explode);
    if (block.isNull()) return block;
    const AcGePoint3d at = SgDraw::InsertPoint(symbol);
    const AcDbObjectId ref = TorvekInsert(block, FromRecordId(symbol.RunTime.Layer), at, 0.0, scale);
    AcDbExtents ext;
    if (!ref.isNull() && GetEntityExtents(ref, ext)) {
        TranslateExtents(ext, AcGePoint3d::kOrigin - at);
        symbol.RunTime.Extents = ToExtents3(ext);
    }
    return ref;
}

} // namespace

BOOL CSgDrawingHeating::DrawNetSymbol(SG::tSymbol& symbol, BOOL measure)
{
    switch (symbol.GetType()) {
    case SG::eSymHeatGenerator: DrawHeatGenerator(symbol, measure); return TRUE;
    case SG::eSymSmallHeater: DrawSmallHeater(symbol); return TRUE;
    case SG::eSymRadiator: return DrawRadiatorSymbol(symbol);
    // Manifolds, stations and the other heating components come with their
    // own drawings; until then they stay undrawn.
    case SG::eSymMainManifold:
    case SG::eSymFreshWaterStation:
    case SG::eSymH1105:
    case SG::eSymHeatExchanger:
    case SG::eSymFHManifold:
    case SG::eSymH11:
    case SG::eSymFlatStation:
    case SG::eSymBufferTank: return FALSE;
    default: return InsertNetSymbol(symbol);
    }
}

void CSgDrawingHeating::DrawHeatGenerator(SG::tSymbol& symbol, BOOL /*measure*/)
{
    const SG::tSymbolProps& props = GetSymbolProps(symbol);
    // An exploding generator is fitted below the hanger level and comes
    // apart into its heater connection; until that drawing lands the
    // reference stands for it.
    SgDraw::SetDrawnEntity(symbol, InsertWithExtents(*this, symbol, GetSymbolScale(props, 0), props.Explode));
}

void CSgDrawingHeating::DrawSmallHeater(SG::tSymbol& symbol)
{
    const SG::tSymbolProps& props = GetSymbolProps(symbol);
    SgDraw::SetDrawnEntity(symbol, InsertWithExtents(*this, symbol, GetSymbolScale(props, 0), props.Explode));
}

void CSgDrawingHeating::DrawStrangs()
{
    if (!AttachSymbolsOnStrangs()) return;
    AlignStrangRuns(2);
    BuildChains();
    DrawAllChains();
    DrawStrangRunLines(2, TRUE);
    DrawRiserBranchStubs();
    if (m_state->UsedStrangs.GetSize() > 1) {
        DrawStrangValves(0);
        DrawStrangValves(1);
    }
    DrawR90Bends();
    DrawRiserLabels();
}
