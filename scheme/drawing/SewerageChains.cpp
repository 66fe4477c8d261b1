// The waste-water scheme check, chain check and chain plan.
#include "scheme/drawing/CSgDrawingSewerage.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgTranslate.h"

// For medium 128 the sources are the house connections that CheckScheme collected, so that check
// has to run first.
const CArrayEx<SG::tSymbol*>& CSgDrawingSewerage::GetSourceSymbols(int medium)
{
    return medium == 128 ? m_houseConnections : CSgDrawing::GetSourceSymbols(medium);
}

BOOL CSgDrawingSewerage::CheckScheme(CString& message, SG::tSymbolPos& at)
{
    // The list is rebuilt on each check, so connections from an earlier run do not linger.
    m_houseConnections.RemoveAll();
    if (!CheckLastOption(message, at)) return FALSE;
    for (const SG::tSymbol* symbol : GetAllSymbols(FALSE)) {
        if (!symbol->Is(SG::eSymS98)) continue;
        // Each connection is checked against those accepted so far before it joins them.
        if (!CheckOncePerStrang(m_houseConnections, *symbol, message, at)) return FALSE;
        m_houseConnections.Add(const_cast<SG::tSymbol*>(symbol));
    }
    if (m_houseConnections.IsEmpty()) {
        message = SG::Translate("Es fehlt ein Kanalanschluss.");
        at.Set(0, 0, SG::eSideLeft, 0);
        return FALSE;
    }
    const CArrayEx<int>& used = m_state->UsedStrangs;
    // A single connection has to be in storey 0, left of the first used riser or right of the
    // last. With used risers 2, 3 and 5 that means left of 2 or right of 5. Several connections
    // are not held to this.
    if (m_houseConnections.GetSize() == 1 && !used.IsEmpty()) {
        // The sewer leaves the building beside the outermost riser.
        const SG::tSymbolPos& h = m_houseConnections[0]->RunTime.Pos;
        if (h.Is(0, used[0], SG::eSideLeft) || h.Is(0, used[used.GetUpperBound()], SG::eSideRight)) return TRUE;
        at = h;
        return FALSE;
    }
    return TRUE;
}

BOOL CSgDrawingSewerage::CheckChain(SG::tSymbolChain*& chain)
{
    if (!CSgDrawing::CheckChain(chain)) return FALSE;
    // A negative index means no riser in the chain; the condition below tests it before indexing
    // the entities.
    const INT_PTR riser = chain->FindStrangEntity();
    // A sewer hanging below the lowest ceiling takes no chain from that storey
    // unless the chain leads to the house connection.
    if (!chain->FindSymbolOfType(SG::eSymS98, 1) && riser >= 0 &&
        chain->Entities[riser].GetStrangPos().Storey == 0 && m_filer->Settings.AW.SewerConnPos == 1) {
        DeleteChain(chain);
        return FALSE;
    }
    return TRUE;
}

// The chains from the house connections are added first, then those of each used riser's sides,
// and the remaining risers are opened last.
void CSgDrawingSewerage::BuildChains()
{
    for (SG::tSymbol* connection : m_houseConnections) {
        SG::tSymbolChain* chain = BuildSupplyChain(*connection, 128);
        if (!chain) continue;
        // The chain runs at the height of the connection's insert point, set before the chain is
        // handed over.
        chain->Level = GetSymbolInsertPoint(*connection).y;
        AddSupplyChain(chain, 1);
    }
    CArrayEx<SG::tStrangSide*> sides;
    for (int r : m_state->UsedStrangs) {
        const int medium = GetStrangGeometry(r).Pipes[0].Medium;
        CollectStrangSides(r, sides);
        for (SG::tStrangSide* side : sides)
            AddCheckedChain(BuildSideChain(*side, medium, TRUE, FALSE, FALSE, FALSE), 2);
    }
    OpenOtherChainRisers();
}
