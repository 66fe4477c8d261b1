// Chain kinds and composite symbols that come with the per-net scheme
// drawings: main and pipe-run manifolds, meter boards and the house
// connection's branch chain. The main manifold hands over to the heating
// or the drinking-water drawing, the pipe-run manifold and the house
// connection's branch chain to the drinking-water drawing; in any other
// drawing they draw nothing and answer failure, so the chain that reaches
// them ends there and its open pipe ends are marked as errors.

#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgDrawingState.h"

BOOL CSgDrawing::DrawMainManifold(SG::tSymbolChain& chain, SG::tSymbol& manifold, int entry, tLineSeg& segment,
                                  int end)
{
    if (auto* heating = dynamic_cast<CSgDrawingHeating*>(this))
        return heating->ConnectMainManifold(chain, manifold, entry, segment, end);
    if (auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(this))
        return sanitary->ConnectMainManifold(chain, manifold, entry, segment, end);
    return FALSE;
}

BOOL CSgDrawing::DrawPipeRunManifold(SG::tSymbolChain& chain, SG::tSymbol& manifold, tLineSeg& segment, int end)
{
    if (auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(this))
        return sanitary->ConnectPipeRunManifold(chain, manifold, segment, end);
    return FALSE;
}

BOOL CSgDrawing::DrawMainManifoldChain(SG::tSymbolChain& chain, SG::tSymbol& manifold)
{
    if (auto* heating = dynamic_cast<CSgDrawingHeating*>(this)) return heating->DrawMainManifoldChain(chain, manifold);
    if (auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(this)) return sanitary->DrawMainManifoldChain(chain, manifold);
    return FALSE;
}

BOOL CSgDrawing::DrawHouseConnectionChain(SG::tSymbolChain& chain, SG::tSymbol& connection)
{
    auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(this);
    return sanitary ? sanitary->DrawHouseConnectionChain(chain, connection) : FALSE;
}
