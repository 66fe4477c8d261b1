// The drinking-water net's own symbols and its riser pass.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/model/CSgFiler.h"

BOOL CSgDrawingSanitary::DrawNetSymbol(SG::tSymbol& symbol, BOOL measure)
{
    switch (symbol.GetType()) {
    case SG::eSymHouseConnection: DrawHouseConnection(symbol, measure); return TRUE;
    case SG::eSymStoreyManifold: InsertSymbolBlockAt(symbol, 0.0, u"S_45", FALSE); return TRUE;
    case SG::eSymOutlet5LU:
        if (!m_houseConnections.IsEmpty() &&
            symbol.RunTime.Pos.Storey > m_houseConnections[0]->RunTime.Pos.Storey + 1)
            return FALSE;
        return InsertNetSymbol(symbol);
    // Water heaters, manifolds, stations and meter boards come with their
    // own drawings; until then they stay undrawn.
    case SG::eSymWaterHeater:
    case SG::eSymMainManifold:
    case SG::eSymFreshWaterStation:
    case SG::eSymMultiWaterCounter:
    case SG::eSymPipeRunManifold:
    case SG::eSymDecentralHeater:
    case SG::eSymFlatStation: return FALSE;
    default: return InsertNetSymbol(symbol);
    }
}

void CSgDrawingSanitary::DrawHouseConnection(SG::tSymbol& symbol, BOOL measure)
{
    // The distributor that turns the row comes with the main manifolds and
    // meter boards; without one the row runs by the symbol's side.
    CSgHouseConnection* hc = symbol.GetOrCreateHouseConnection();
    if (!hc) return;
    hc->Init(this, symbol, nullptr);
    hc->Draw(symbol, measure);
}

void CSgDrawingSanitary::DrawStrangs()
{
    if (!AttachSymbolsOnStrangs()) return;
    if (m_state->PipeConnector) m_state->PipeConnector->InstallationType = m_filer->Settings.TW.Einbauart;
    AlignStrangRuns(3);
    BuildChains();
    DrawAllChains();
    DrawStrangRunLines(3, FALSE);
    DrawRiserBranchStubs();
    for (int run = 0; run < 3; ++run) DrawStrangValves(run);
    DrawR90Bends();
    DrawRiserLabels();
}
