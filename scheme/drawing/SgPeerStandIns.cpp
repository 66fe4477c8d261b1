// Stand-ins, on this branch only, for operations that the other parts of the
// drawing define (layers, symbol measuring and placement, line booking,
// symbol properties, branch pipe runs). Each answers failure and changes
// nothing, so the chain building and the riser geometry build and run
// without them; the two symbol-list look-ups the chain builders cannot do
// without are written out as specified. They are weak: the other parts'
// own definitions replace them at link time, and this file goes when those
// have joined.
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/model/CSgFiler.h"

#define HVAC_PENDING __attribute__((weak))

HVAC_PENDING AcDbObjectId CSgDrawing::GetMediumLayer(int, int, int, BOOL) const { return AcDbObjectId::kNull; }

HVAC_PENDING void CSgDrawing::SetStrangLineX(int, double, double) {}

HVAC_PENDING BOOL CSgDrawing::MeasureSymbol(SG::tSymbol&) { return FALSE; }

HVAC_PENDING BOOL CSgDrawing::GetSymbolExtents(const SG::tSymbol&, AcDbExtents&) const { return FALSE; }

HVAC_PENDING AcDbObjectId CSgDrawing::InsertBlockAt(AcDbObjectId& out, const AcGePoint3d&, double, int, const CString&, int, double)
{
    out = AcDbObjectId::kNull;
    return out;
}

HVAC_PENDING void CSgDrawing::ReplaceLine(const AcDbObjectId&, const AcDbObjectId&) {}

HVAC_PENDING const SG::tSymbolProps& CSgDrawing::GetSymbolProps(const SG::tSymbol&) const
{
    static const SG::tSymbolProps none;
    return none;
}

HVAC_PENDING AcGePoint3d CSgDrawing::GetSymbolInsertPoint(const SG::tSymbol&) const { return AcGePoint3d(); }

HVAC_PENDING void CSgDrawing::BuildBranchRuns() {}

HVAC_PENDING BOOL CSgDrawing::IsConsumerSymbol(const SG::tSymbol& symbol, int medium) const
{
    if (!symbol.IsValid() || medium < 1) return FALSE;
    switch (medium) {
    case 1:
    case 2: return symbol.IsAnyOf({0, 31, 32, 33, 36, 21, 45, 38});
    case 8:
    case 16:
    case 32: return symbol.IsAnyOf({0, 11, 21, 45, 17, 38, 16, 20});
    case 128: return symbol.IsAnyOf({0, 27, 17, 28});
    case 8192: return symbol.IsAnyOf({0, 50, 57, 11});
    default: return FALSE;
    }
}

HVAC_PENDING void CSgDrawing::CollectStrangSides(int strang, CArrayEx<SG::tStrangSide*>& sides)
{
    sides.RemoveAll();
    sides.SetGrowBy(32);
    for (int st = 0; st < m_filer->GetStoreyCount(); ++st)
        if (SG::tStrang* record = GetStoreyStrang(st, strang)) {
            sides.Add(&record->Sides[0]);
            sides.Add(&record->Sides[1]);
        }
}
