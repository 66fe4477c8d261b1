// Chain kinds and composite symbols that come with the per-net scheme
// drawings: loop, branch-run and connection-type chains, main and
// pipe-run manifolds, meter boards and the riser valves of a list. Until
// they are built they draw nothing and answer failure, so the chain that
// reaches them ends there and its open pipe ends are marked as errors.

#include "scheme/drawing/SgDrawingState.h"

BOOL CSgDrawing::DrawLoopChain(SG::tSymbolChain& /*chain*/) { return FALSE; }

BOOL CSgDrawing::DrawConnTypeSubChain(SG::tSymbolChain& /*chain*/) { return FALSE; }

BOOL CSgDrawing::DrawMainManifold(SG::tSymbolChain& /*chain*/, SG::tSymbol& /*manifold*/, int /*entry*/,
                                  tLineSeg& /*segment*/, int /*end*/)
{
    return FALSE;
}

BOOL CSgDrawing::DrawPipeRunManifold(SG::tSymbolChain& /*chain*/, SG::tSymbol& /*manifold*/, tLineSeg& /*segment*/,
                                     int /*end*/)
{
    return FALSE;
}

BOOL CSgDrawing::DrawMainManifoldChain(SG::tSymbolChain& /*chain*/, SG::tSymbol& /*manifold*/) { return FALSE; }

BOOL CSgDrawing::DrawMeterBoardChain(SG::tSymbolChain& /*chain*/, SG::tSymbol& /*board*/) { return FALSE; }

BOOL CSgDrawing::DrawHouseConnectionChain(SG::tSymbolChain& /*chain*/, SG::tSymbol& /*connection*/) { return FALSE; }

// The fixtures of the least drawings have no pipe-run starts; pairing them
// with their ends comes with the branch pipe runs.
void CSgDrawing::BuildBranchRuns() {}
