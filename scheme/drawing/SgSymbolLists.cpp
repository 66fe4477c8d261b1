// The lists the passes start from: used risers, a riser's sides, consumers,
// composite symbols' parts, the symbol found by a drawn entity, and the
// catalogue properties and scale of a symbol.
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SymbolPropsCache.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgSymbolTypes.h"

#include "platform/cadkit/EntityUtils.h"

#include <algorithm>
#include <vector>

namespace {
AcDbObjectId IdOf(SG::tObjectId value)
{
    AcDbObjectId id;
    id.setFromOldId(static_cast<Adesk::IntPtr>(value));
    return id;
}
} // namespace

void CSgDrawing::CollectDrawnStrangs()
{
    const int strangs = m_filer->GetStrangCount();
    std::vector<char> used(static_cast<size_t>(std::max(strangs, 0)), 0);
    for (const SG::tSymbol* symbol : m_allSymbols) {
        const int r = symbol ? symbol->RunTime.Pos.Strang : -1;
        if (symbol && symbol->IsValid() && r >= 0 && r < strangs) used[static_cast<size_t>(r)] = 1;
    }
    CArrayEx<int>& list = m_state->UsedStrangs;
    list.RemoveAll();
    for (int r = 0; r < strangs; ++r)
        if (used[static_cast<size_t>(r)]) list.Add(r);
}

void CSgDrawing::CollectStrangSides(int strang, CArrayEx<SG::tStrangSide*>& sides)
{
    sides.RemoveAll();
    if (!m_filer->IsValidStrang(strang)) return;
    for (int s = 0; s < m_filer->GetStoreyCount(); ++s) {
        SG::tStorey& storey = m_filer->GetStorey(s);
        if (strang >= storey.Strangs.GetSize()) continue;
        SG::tStrang& record = storey.Strangs[strang];
        sides.Add(&record.Sides[0]);
        sides.Add(&record.Sides[1]);
    }
}

BOOL CSgDrawing::IsConsumerSymbol(const SG::tSymbol& symbol, int medium) const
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

BOOL CSgDrawing::UpdateSubElements(SG::tSymbol& symbol)
{
    const SG::tSymbolDrawData* data = symbol.GetDrawData();
    if (symbol.HasSubElements()) {
        // Still the parts of the drawn block when each part's entity is one
        // of the block's listed entities or the block itself.
        bool match = data != nullptr;
        for (const SG::tSymbol& sub : symbol.SubElements->Symbols) {
            if (!match) break;
            match = sub.RunTime.DrawnId != 0 &&
                    (sub.RunTime.DrawnId == symbol.RunTime.DrawnId || data->Entities.Find(sub.RunTime.DrawnId) >= 0);
        }
        if (match) return TRUE;
    }
    symbol.SubElements.reset();
    if (data) {
        const SG::tObjectIdList entities = data->Entities;
        for (SG::tObjectId value : entities) {
            const CString name = getBlockname(IdOf(value));
            if (name.IsEmpty()) continue;
            SG::tSymbol sub;
            sub.SetBlockName(name);
            sub.RunTime.DrawnId = value;
            symbol.AddSubElement(sub);
        }
    }
    return symbol.HasSubElements();
}

int CSgDrawing::CountConsumers()
{
    GetAllSymbols(TRUE);
    int n = 0;
    for (const SG::tSymbol* symbol : m_allSymbols)
        if (symbol && m_filer->IsSymbolOfNet(*symbol)) ++n;
    return n;
}

const SG::tSymbolProps& CSgDrawing::GetSymbolProps(const SG::tSymbol& symbol) const
{
    // The symbol pass and the insert it calls ask for one symbol's
    // properties one after the other, and neighbouring symbols share their
    // block: the entry last found is given again for the same name without
    // the search. Only an entry found is kept (a name not in the table may
    // be entered later), and the entry itself, not a copy, so a change of
    // its values is seen.
    tState& st = *m_state;
    if (st.LastSymbolProps && st.LastSymbolPropsName == symbol.BlockName) return *st.LastSymbolProps;
    const auto it = st.SymbolProps.find(symbol.BlockName);
    if (it == st.SymbolProps.end()) return FindSymbolProps(st.SymbolProps, symbol.BlockName);
    st.LastSymbolPropsName = it->first;
    st.LastSymbolProps = &it->second;
    return it->second;
}

AcGeScale3d CSgDrawing::GetSymbolScale(const SG::tSymbolProps& props, int mirror) const
{
    AcGeScale3d scale = props.UseSymbolFactor ? m_state->SymbolFactorScale : m_state->UnitScale;
    if (mirror == 1) scale.sx = -scale.sx;
    return scale;
}

SG::tSymbol* CSgDrawing::FindSymbolByEntity(const AcDbObjectId& id)
{
    if (id.isNull()) return nullptr;
    const auto value = static_cast<SG::tObjectId>(id.asOldId());
    for (const SG::tSymbol* symbol : GetAllSymbols(FALSE)) {
        if (!symbol) continue;
        const SG::tSymbolDrawData* data = symbol->GetDrawData();
        if (symbol->RunTime.DrawnId == value || (data && data->Entities.Find(value) >= 0))
            return const_cast<SG::tSymbol*>(symbol); // the document's own symbol
    }
    return nullptr;
}
