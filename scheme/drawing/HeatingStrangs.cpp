// The heating net's riser pass (supply and return).

#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/SgDrawingState.h"

void CSgDrawingHeating::DrawStrangs()
{
    // Without attached symbols there is nothing to align or chain, so the whole pass ends here.
    if (!AttachSymbolsOnStrangs()) return;
    AlignStrangRuns(2);
    BuildChains();
    DrawAllChains();
    DrawStrangRunLines(2, TRUE);
    FitBufferTank();
    DrawRiserBranchStubs();
    // The valves, drawn for 0 and then for 1, need at least two used risers.
    if (m_state->UsedStrangs.GetSize() > 1) {
        DrawStrangValves(0);
        DrawStrangValves(1);
    }
    DrawR90Bends();
    DrawRiserLabels();
}
