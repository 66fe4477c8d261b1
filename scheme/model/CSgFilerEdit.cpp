// Copying, clearing, mirroring and swapping riser content of a scheme.
#include "scheme/model/CSgFiler.h"

#include "scheme/model/SgConnMode.h"
#include "scheme/model/SgModelServices.h"

#include <utility>

void CSgFiler::ClearStrang(int storey, int strang)
{
    if (!IsValidStorey(storey) || !IsValidStrang(strang)) return;
    ClearSide(storey, strang, SG::eSideLeft);
    ClearSide(storey, strang, SG::eSideRight);
}

void CSgFiler::ClearSide(int storey, int strang, int side)
{
    SG::tStrangSide* s = GetStrangSide(SG::tSidePos(storey, strang, static_cast<SG::ESide>(side)));
    if (!s) return;
    // In heating the Pin of each radiator with a Pin above 0 is reported first, since
    // RemoveSymbols then drops the records that hold it. The service may be unset.
    const auto& unplaced = SgModelServices().RadiatorUnplaced;
    if (NetType == SG::eNetHeating && unplaced)
        for (const SG::tSymbol& symbol : s->Symbols)
            if (symbol.Type == SG::eSymRadiator && symbol.Pin > 0) unplaced(symbol.Pin);
    s->RemoveSymbols();
}

// Starts with an empty unit map, so every copy makes its own replacement units. CopySideContent
// leaves earlier entries alone so that callers can share them between sides.
void CSgFiler::CopySide(const SG::tSidePos& from, const SG::tSidePos& to)
{
    m_usageUnitMap.clear();
    CopySideContent(from, to);
}

void CSgFiler::CopySideContent(const SG::tSidePos& from, const SG::tSidePos& to)
{
    if (from == to || !from.IsValidSide() || !to.IsValidSide()) return;
    if (!IsValidStorey(from.Storey) || !IsValidStorey(to.Storey)) return;
    const SG::tStrangSide* source = GetStrangSide(from);
    // A copy first: growing the target's riser list may move the source.
    const SG::tStrangSide sourceCopy = source ? *source : SG::tStrangSide();
    // Happens even when the source riser does not exist, so copying an absent side empties the
    // target.
    ClearSide(to.Storey, to.Strang, to.Side);
    SG::tStrangSide& target = GetStrang(to.Storey, to.Strang).GetSide(to.Side);
    for (const SG::tSymbol& symbol : sourceCopy.Symbols) {
        if (!symbol.IsValid()) continue;
        const INT_PTR index = target.Symbols.Add(symbol);
        if (symbol.Pin > 0) {
            const SG::tSymbolPos fromPos(from.Storey, from.Strang, from.Side, symbol.Key);
            const SG::tSymbolPos toPos(to.Storey, to.Strang, to.Side, symbol.Key);
            // A symbol with a Pin needs the project to copy its element too. If that yields 0, or
            // there is no m_zeq, the symbol just added is taken out again.
            if (!m_zeq || m_zeq->CopySymbolElement(fromPos, toPos) == 0) target.Symbols.RemoveAt(index);
        } else if (symbol.ConsumUnitId > 0) {
            // The first symbol of a unit creates the replacement, later ones reuse it. With 7 as
            // the last unit id, symbols of units 4, 4 and 7 end up in 8, 8 and 9.
            auto it = m_usageUnitMap.find(symbol.ConsumUnitId);
            if (it == m_usageUnitMap.end())
                it = m_usageUnitMap.emplace(symbol.ConsumUnitId, AddUsageUnit(CString())).first;
            target.Symbols[index].ConsumUnitId = it->second;
        }
    }
}

void CSgFiler::CopyStrangToStorey(int fromStorey, int toStorey, int strang)
{
    CopyStrangContent(fromStorey, strang, toStorey, strang);
}

void CSgFiler::CopyStrangContent(int fromStorey, int fromStrang, int toStorey, int toStrang)
{
    if (fromStorey == toStorey && fromStrang == toStrang) return;
    if (!IsValidStorey(fromStorey) || !IsValidStorey(toStorey) || fromStrang < 0 || toStrang < 0) return;
    // Cleared once for both sides, so symbols left and right that shared a unit share its
    // replacement.
    m_usageUnitMap.clear();
    for (int side = 0; side < 2; ++side)
        CopySideContent(SG::tSidePos(fromStorey, fromStrang, static_cast<SG::ESide>(side)),
                        SG::tSidePos(toStorey, toStrang, static_cast<SG::ESide>(side)));
    // Taken by value, because GetStrang for the target may grow the same riser list and move the
    // source.
    const SG::tSection section = GetStrang(fromStorey, fromStrang).Section;
    GetStrang(toStorey, toStrang).Section = section;
}

void CSgFiler::CopyStrang(int fromStrang, int toStrang)
{
    if (!IsValidStrang(fromStrang) || !IsValidStrang(toStrang) || fromStrang == toStrang) return;
    const SG::tStrangData data = m_zeq->GetStrangData(fromStrang);
    m_zeq->GetStrangData(toStrang) = data;
    for (int st = 0; st < GetStoreyCount(); ++st) {
        CopyStrangContent(st, fromStrang, st, toStrang);
        // CopyStrangContent carries the symbols and the Section but not PipesPos, which follows
        // here, again by value.
        const SG::tPipesPos pipes = GetStrang(st, fromStrang).PipesPos;
        GetStrang(st, toStrang).PipesPos = pipes;
    }
}

void CSgFiler::MirrorSide(int storey, int strang, int side)
{
    const SG::tSidePos from(storey, strang, static_cast<SG::ESide>(side));
    const SG::tSidePos to = from.GetOpposite();
    if (!to.IsValidSide()) return;
    m_usageUnitMap.clear();
    CopySideContent(from, to);
    // The modes are mirrored after copying and only in the target, so the source side keeps its
    // own.
    if (SG::tStrangSide* target = GetStrangSide(to))
        for (SG::tSymbol& symbol : target->Symbols) symbol.SetConnMode(SG::MirrorConnMode(symbol.ConnMode));
}

BOOL CSgFiler::SwapStrangs(int a, int b)
{
    if (!IsValidStrang(a) || !IsValidStrang(b)) return FALSE;
    if (a == b) return TRUE;
    SG::tStrangData& da = m_zeq->GetStrangData(a);
    // A default name belongs to the place, other names move with the riser. With a = 0 and b = 2,
    // riser 0 takes the default name of 2 before it moves there.
    if (da.Name == GetDefaultStrangName(a)) da.Name = GetDefaultStrangName(b);
    SG::tStrangData& db = m_zeq->GetStrangData(b);
    if (db.Name == GetDefaultStrangName(b)) db.Name = GetDefaultStrangName(a);
    SG::tStrangData copyA = m_zeq->GetStrangData(a);
    SG::tStrangData copyB = m_zeq->GetStrangData(b);
    m_zeq->GetStrangData(a) = std::move(copyB);
    m_zeq->GetStrangData(b) = std::move(copyA);
    for (int st = 0; st < GetStoreyCount(); ++st) {
        SG::tStorey& storey = m_zeq->GetStorey(st);
        if (a < storey.Strangs.GetSize() && b < storey.Strangs.GetSize()) std::swap(storey.Strangs[a], storey.Strangs[b]);
    }
    return TRUE;
}
