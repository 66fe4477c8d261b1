// Stand-ins, on this branch only, for operations that the other parts of the
// drawing define (layers, symbol measuring and placement, line booking,
// symbol properties, branch pipe runs). Each answers failure and changes
// nothing, so the chain building and the riser geometry build and run
// without them. This file goes when those operations land beside it.
#include "scheme/drawing/SgDrawingState.h"

AcDbObjectId CSgDrawing::GetMediumLayer(int, int, BOOL) { return AcDbObjectId::kNull; }

BOOL CSgDrawing::MeasureSymbol(SG::tSymbol&) { return FALSE; }

BOOL CSgDrawing::GetSymbolExtents(const SG::tSymbol&, AcDbExtents&) const { return FALSE; }

AcDbObjectId CSgDrawing::InsertBlockAt(const AcGePoint3d&, double, int, const CString&, int, double)
{
    return AcDbObjectId::kNull;
}

void CSgDrawing::ReplaceLine(const AcDbObjectId&, const AcDbObjectId&) {}

const SG::tSymbolProps& CSgDrawing::GetSymbolProps(const SG::tSymbol&)
{
    static const SG::tSymbolProps none;
    return none;
}

AcGePoint3d CSgDrawing::GetSymbolInsertPoint(const SG::tSymbol&) const { return AcGePoint3d(); }

void CSgDrawing::BuildBranchRuns() {}
