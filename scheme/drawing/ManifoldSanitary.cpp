// The drinking-water main manifold: its sections (the risers sharing a
// manifold outlet), one socket per section and one for the water heater
// feeding the manifold's range, and the look-ups on them.

#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/model/CSgFiler.h"

namespace {

constexpr int kWarmWater = 16;

// The pipe-run manifold standing in storey 0 at the riser; null when none.
const SG::tSymbol* PipeRunManifoldAtFoot(CSgDrawing& drawing, int riser)
{
    auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(&drawing);
    if (!sanitary) return nullptr;
    for (const SG::tSymbol* s : sanitary->m_pipeRunManifolds)
        if (s && s->RunTime.Pos.Storey == 0 && s->RunTime.Pos.Strang == riser) return s;
    return nullptr;
}

} // namespace

BOOL CSgManifoldSocketSanitary::IsActive() const
{
    if (Symbol) return TRUE;
    if (Strangs.IsEmpty() || !Drawing || !Strangs[0]) return FALSE;
    const int riser = Strangs[0]->RunTime.Index;
    const SG::tSymbol* foot = PipeRunManifoldAtFoot(*Drawing, riser);
    for (const auto& chain : Drawing->GetRunChainList(Chain.Medium)) {
        if (foot) {
            const INT_PTR e = chain->FindEntityOfSymbol(foot);
            if (e >= 0) return chain->Entities[e].IsOpen() ? TRUE : FALSE;
        }
        for (const SG::tSymbolEntity& entity : chain->Entities)
            if (entity.IsStrang() && entity.GetStrangPos().Strang == riser) return entity.IsOpen() ? TRUE : FALSE;
    }
    return FALSE;
}

void CSgManifoldSanitary::BuildSections(CSgDrawing* drawing, SG::tSymbol& manifold, BOOL refresh)
{
    SectionStrangs.RemoveAll();
    if (!drawing) return;
    if (refresh) {
        drawing->GetAllSymbols(TRUE);
        drawing->CollectDrawnStrangs();
    }
    CSgFiler& filer = *drawing->GetFiler();
    CArrayEx<int> range;
    const CArrayEx<int>& used = drawing->State().UsedStrangs;
    if (used.IsEmpty()) {
        for (int r = 0; r < filer.GetStrangCount(); ++r) range.Add(r);
    } else {
        SG::tRange supplied;
        drawing->GetRiserRange(supplied, manifold.RunTime.Pos.Strang, Medium);
        for (int r : used)
            if (supplied.IsValid() && supplied.Contains(r)) range.Add(r);
    }
    for (INT_PTR i = 0; i < range.GetSize(); ++i) {
        SG::tStrangData& data = filer.GetStrangData(range[i]);
        if (data.RunTime.Index < 0) data.RunTime.Index = range[i];
        const INT_PTR s = data.TW.OutletNr < 0 ? i : data.TW.OutletNr;
        if (s >= SectionStrangs.GetSize()) SectionStrangs.SetSize(s + 1);
        SectionStrangs[s].Add(&data);
    }
    for (INT_PTR s = SectionStrangs.GetUpperBound(); s >= 0; --s)
        if (SectionStrangs[s].IsEmpty()) SectionStrangs.RemoveAt(s);
}

BOOL CSgManifoldSanitary::Init(CSgDrawing* drawing, SG::tSymbol& manifold)
{
    if (!Sockets.empty()) return TRUE;
    Drawing = drawing;
    if (!drawing) return FALSE;
    BuildSections(drawing, manifold, FALSE);
    SG::tSymbol* heater = drawing->FindSourceForRiser(manifold.RunTime.Pos.Strang, kWarmWater);
    if (heater && !heater->Is(SG::eSymWaterHeater)) heater = nullptr;
    const bool heaterFirst = heater && SG::CompareSymbolPos(heater->RunTime.Pos, manifold.RunTime.Pos) < 0;
    if (heater && heaterFirst) AddSocket(TRUE)->Symbol = heater;
    for (const CArrayEx<const SG::tStrangData*>& section : SectionStrangs) AddSocket(TRUE)->Strangs = section;
    if (heater && !heaterFirst) AddSocket(TRUE)->Symbol = heater;
    for (size_t i = 0; i < Sockets.size(); ++i) Sockets[i]->Index = static_cast<int>(i);
    return IsValid();
}

BOOL CSgManifoldSanitary::ServesStrang(int strang) const
{
    const SG::tStrangData* wanted =
        Drawing && Drawing->GetFiler()->IsValidStrang(strang) ? &Drawing->GetFiler()->GetStrangData(strang) : nullptr;
    for (const CArrayEx<const SG::tStrangData*>& section : SectionStrangs)
        for (const SG::tStrangData* data : section)
            if (data && (data == wanted || data->RunTime.Index == strang)) return TRUE;
    return FALSE;
}

CSgManifoldSocketSanitary* CSgManifoldSanitary::AddSocket(BOOL atEnd)
{
    auto socket = std::make_unique<CSgManifoldSocketSanitary>();
    socket->Drawing = Drawing;
    socket->Chain.Medium = Medium;
    CSgManifoldSocketSanitary* raw = socket.get();
    Sockets.insert(atEnd ? Sockets.end() : Sockets.begin(), std::move(socket));
    return raw;
}

CSgManifoldSocketSanitary* CSgManifoldSanitary::FindSocket(const SG::tStrangData* strang,
                                                           const SG::tSymbol* symbol) const
{
    for (const auto& socket : Sockets) {
        if (strang && socket->Strangs.Find(strang) >= 0) return socket.get();
        if (symbol && socket->Symbol && (socket->Symbol == symbol || socket->Symbol->Is(SG::eSymWaterHeater)))
            return socket.get();
    }
    return nullptr;
}

SG::tSymbol* CSgDrawingSanitary::FindMainManifoldOfRiser(int riser)
{
    for (SG::tSymbol* manifold : m_mainManifolds) {
        CSgManifoldSanitary* data = manifold ? manifold->GetOrCreateManifoldSanitary() : nullptr;
        if (!data) continue;
        if (!data->IsValid()) data->Init(this, *manifold);
        if (data->ServesStrang(riser)) return manifold;
    }
    return nullptr;
}
