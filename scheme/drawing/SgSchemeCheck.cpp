// The scheme check before a drawing run and the base check of every chain.
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgTranslate.h"
#include "scheme/model/module/JozUiHooks.h"

// Position and refusal text are cleared first so that nothing stale outlives a passing check. A
// refusal without text gets the general message; quiet suppresses only the warning, DrawRefusal is
// still set.
BOOL CSgDrawing::RunSchemeCheck(BOOL quiet)
{
    m_state->ErrorPos.Reset();
    CString message;
    if (m_filer) m_filer->DrawRefusal.Empty();
    if (CheckScheme(message, m_state->ErrorPos)) return TRUE;
    if (message.IsEmpty()) message = SG::Translate("Diese Kombination der Symbole wird nicht unterstützt.");
    // The calculation's section says it when it closes.
    if (m_filer) m_filer->DrawRefusal = message;
    if (!quiet)
        if (const auto& show = JozUiHooks().ShowWarning) show(message);
    return FALSE;
}

// Refuses a symbol with ConnMode 0 or 2 when its side counts more than one of that mode and has no
// eSymOther symbol. The same walk refills PipeRunStarts, which is complete only when the result is
// TRUE.
BOOL CSgDrawing::CheckLastOption(CString& message, SG::tSymbolPos& at)
{
    m_state->PipeRunStarts.RemoveAll();
    for (const SG::tSymbol* symbol : GetAllSymbols(FALSE)) {
        if (symbol->ConnMode == 0 || symbol->ConnMode == 2) {
            const SG::tStrangSide* side = m_filer->GetStrangSide(symbol->RunTime.Pos.GetSidePos());
            if (side && !side->HasSymbolOfType(SG::eSymOther) && side->CountConnMode(symbol->ConnMode) > 1) {
                message = SG::Translate("Für die Option 'Letzter' ist zusätzlich ein Abzweig-Symbol notwendig.");
                at = symbol->RunTime.Pos;
                return FALSE;
            }
        }
        if (symbol->Is(SG::eSymPipeRunStart)) m_state->PipeRunStarts.Add(symbol);
    }
    return TRUE;
}

// The list must not yet contain the symbol itself, or it would match its own riser. Nothing is
// added here; that is left to the caller.
BOOL CSgDrawing::CheckOncePerStrang(const CArrayEx<SG::tSymbol*>& list, const SG::tSymbol& symbol, CString& message,
                                    SG::tSymbolPos& at)
{
    for (const SG::tSymbol* other : list)
        if (other->RunTime.Pos.Strang == symbol.RunTime.Pos.Strang) {
            message = SG::Translate("Doppeltes Symbol an einem Strang.");
            at = symbol.RunTime.Pos;
            return FALSE;
        }
    return TRUE;
}

CString CSgDrawing::FormatConsumerLimit()
{
    CString text;
    text.Format(SG::Translate("Es dürfen maximal %d Einrichtungsgegenstände an einem Verteiler angeschlossen werden."),
                16);
    return text;
}

// The base part of every net's chain check.
BOOL CSgDrawing::CheckChain(SG::tSymbolChain*& chain)
{
    if (!chain) return FALSE;
    TrimChain(*chain, FALSE);
    if (chain->Entities.IsEmpty()) return FALSE;
    // Such a pair is accepted as it stands, skipping the connectability test and the tee branches
    // below.
    if (chain->GetCount() == 2 &&
        (chain->FindSymbolOfType(SG::eSymMultiWaterCounter, -1) || chain->FindSymbolOfType(SG::eSymMultiGasMeter, -1))) {
        chain->TwoSymbols = 1;
        return TRUE;
    }
    if (!IsArmatureConnectable(*chain, SG::eSymConnType)) {
        // This refusal deletes the chain, while the one for an empty chain leaves it in place.
        DeleteChain(chain);
        return FALSE;
    }
    BuildTeeBranches(*chain);
    return TRUE;
}

// Works backwards so that removals don't shift entries still to be visited. Without all, closed
// symbol, line, open symbol, closed symbol becomes line, open symbol: the tail goes up to the
// first open entry, then the leading closed symbols. With all, every closed entry goes.
void CSgDrawing::TrimChain(SG::tSymbolChain& chain, BOOL all)
{
    for (INT_PTR i = chain.GetCount() - 1; i >= 0; --i) {
        const SG::tSymbolEntity& e = chain.Entities[i];
        if (e.IsOpen()) {
            if (!all) break;
            continue;
        }
        if (!e.IsSymbol() && !all && e.Skip) break;
        chain.Entities.RemoveAt(i);
    }
    INT_PTR lead = 0;
    while (lead < chain.GetCount() && chain.Entities[lead].IsSymbol() && !chain.Entities[lead].IsOpen()) ++lead;
    if (lead > 0) chain.Entities.RemoveAt(0, lead);
}
