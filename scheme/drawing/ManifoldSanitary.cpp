// The drinking-water main manifold: its sections (the risers sharing a
// manifold outlet), one socket per section and one for the water heater
// feeding the manifold's range, and the look-ups on them.

#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/DrawnExtents.h"
#include "scheme/drawing/ManifoldParts.h"
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"

#include "platform/arx/AcDb.h"

#include <cfloat>

namespace {

// Builds the sockets of the drinking-water main manifold, places them along the header and draws
// their drops. Init first has BuildSections group the risers by outlet, then makes one socket per
// section and one for the heater. Layout gives each socket its place on the header with a drop of
// no length, and DrawDrop draws once the drop's end has been moved. The look-ups find sockets by
// riser or symbol and depend on Init having run.
constexpr int kWarmWater = 16;
constexpr int kColourByLayer = 256;
constexpr double kHalfPi = 1.5707963267948966;

// The pipe-run manifold standing in storey 0 at the riser; null when none.
const SG::tSymbol* PipeRunManifoldAtFoot(CSgDrawing& drawing, int riser)
{
    // Only a sanitary drawing keeps the list of pipe-run manifolds; for another kind of drawing
    // the answer is null.
    auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(&drawing);
    if (!sanitary) return nullptr;
    for (const SG::tSymbol* s : sanitary->m_pipeRunManifolds)
        if (s && s->RunTime.Pos.Storey == 0 && s->RunTime.Pos.Strang == riser) return s;
    return nullptr;
}

} // namespace

// A socket with a symbol is active at once. One with risers is judged by its first riser alone:
// the first chain that holds the riser's foot manifold or the riser itself decides, and it answers
// FALSE if that entity is not open, without trying later chains. Within a chain the foot manifold
// goes before the riser.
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

// The sections hold pointers into the filer's riser data, so they are valid only as long as that
// data stays where it is. With no used risers listed, all risers of the filer are taken; otherwise
// just the used ones inside the range this manifold supplies, and none if that range is invalid.
void CSgManifoldSanitary::BuildSections(CSgDrawing* drawing, const SG::tSymbol& manifold, BOOL refresh)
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
        // IsActive and ServesStrang compare RunTime.Index, so an unset index is filled in here.
        if (data.RunTime.Index < 0) data.RunTime.Index = range[i];
        // A riser without an outlet number uses its place in the range. Risers 4, 5 and 6 with
        // outlets -1, 0 and 3 give section 0 with 4 and 5, and section 3 with 6; sections 1 and 2
        // stay empty and are removed below.
        const INT_PTR s = data.TW.OutletNr < 0 ? i : data.TW.OutletNr;
        if (s >= SectionStrangs.GetSize()) SectionStrangs.SetSize(s + 1);
        SectionStrangs[s].Add(&data);
    }
    // Going backwards, a removal shifts only sections already checked.
    for (INT_PTR s = SectionStrangs.GetUpperBound(); s >= 0; --s)
        if (SectionStrangs[s].IsEmpty()) SectionStrangs.RemoveAt(s);
}

// Does its work once: existing sockets are kept and later calls return TRUE.
BOOL CSgManifoldSanitary::Init(CSgDrawing* drawing, SG::tSymbol& manifold)
{
    if (!Sockets.empty()) return TRUE;
    // Set before the sockets are made, because AddSocket copies it into each of them.
    Drawing = drawing;
    if (!drawing) return FALSE;
    BuildSections(drawing, manifold, FALSE);
    SG::tSymbol* heater = drawing->FindSourceForRiser(manifold.RunTime.Pos.Strang, kWarmWater);
    if (heater && !heater->Is(SG::eSymWaterHeater)) heater = nullptr;
    // The heater's socket goes to the end of the header on which the heater stands, before the
    // risers' sockets or after them.
    const bool heaterFirst = heater && SG::CompareSymbolPos(heater->RunTime.Pos, manifold.RunTime.Pos) < 0;
    if (heater && heaterFirst) AddSocket(TRUE)->Symbol = heater;
    for (const CArrayEx<const SG::tStrangData*>& section : SectionStrangs) AddSocket(TRUE)->Strangs = section;
    if (heater && !heaterFirst) AddSocket(TRUE)->Symbol = heater;
    // Numbered last, when the order is final; the index sets the pipe heights and leads to the
    // neighbouring sockets.
    for (size_t i = 0; i < Sockets.size(); ++i) Sockets[i]->Index = static_cast<int>(i);
    return IsValid();
}

// Searches the sections, not the sockets. A riser matches by its data or by its index.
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

// The first match in header order wins. The water heater's socket answers for whichever symbol is
// asked for, not only for the heater itself.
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

// Drawing must be set; the callers here check it beforehand. A riser the filer does not know gives
// null.
CSgManifoldSocketSanitary* CSgManifoldSanitary::FindSocketOfRiser(int riser) const
{
    CSgFiler& filer = *Drawing->GetFiler();
    return filer.IsValidStrang(riser) ? FindSocket(&filer.GetStrangData(riser), nullptr) : nullptr;
}

CSgManifoldSocketSanitary* CSgManifoldSanitary::FindActiveSocket(int start, int step) const
{
    return SgDraw::FindActiveSocketOf(Sockets, start, step);
}

// Sockets stand 500 units apart, inactive ones included: from x 1000 with unit 1 they come to
// 1000, 1500 and 2000. Start and end of each drop coincide until a chain connects. The layer set
// here is the one the drops and header pieces are drawn on later.
BOOL CSgManifoldSanitary::Layout(SG::tSymbol& manifold, BOOL /*flag*/)
{
    manifold.RunTime.Extents = SG::tExtents3();
    if (!IsValid() || !Drawing) return FALSE;
    CSgDrawing::tState& st = Drawing->State();
    st.CurrentLayer = Drawing->GetMediumLayer(Medium, manifold.RunTime.Pos.Storey);
    AcGePoint3d p = SgDraw::InsertPoint(manifold);
    for (const auto& socket : Sockets) {
        socket->DropLine.start = socket->DropLine.end = p;
        DrawnExtents::AddPoint(manifold.RunTime.Extents, p);
        p.x += 500.0 * st.DrawingUnit;
    }
    return TRUE;
}

BOOL CSgManifoldSanitary::SetChainLevel(SG::tSymbolChain& chain, const SG::tSymbolEntity* link, double y)
{
    if (!link || !Drawing) return FALSE;
    int riser = -1;
    if (link->IsSymbol() && link->Symbol->Is(SG::eSymPipeRunManifold)) {
        riser = link->Symbol->RunTime.Pos.Strang;
    } else if (!link->Symbol) {
        // The entity after the link's first one in the chain.
        const SG::tSymbolEntity* begin = chain.Entities.GetData();
        // The subtraction requires link to point into this chain's own entity array.
        const INT_PTR i = link - begin;
        if (i < 0 || i + 1 >= chain.Entities.GetSize() || !chain.Entities[i + 1].IsStrang()) return FALSE;
        riser = chain.Entities[i + 1].GetStrangPos().Strang;
    }
    const CSgManifoldSocketSanitary* socket = FindSocketOfRiser(riser);
    if (!socket) return FALSE;
    // Only a level still unset is filled, so the first socket found fixes it. The index keeps
    // chains apart in height: socket 0 lies 170 units below y, socket 2 lies 340.
    if (chain.Level == DBL_MAX) chain.Level = y - (socket->Index + 2) * 85.0 * Drawing->State().DrawingUnit;
    return TRUE;
}

AcDbObjectId& CSgManifoldSocketSanitary::AddPart(AcDbObjectId& out, const AcGePoint3d& at, double rotation,
                                                 const wchar_t* blockName, double scaleFactor)
{
    out.setNull();
    if (!Drawing) return out;
    // The null section means the joining lines of a drop are counted in no section.
    const SgDraw::tManifoldLine line{*Drawing, Parts, Current, DropLine, Chain.Medium, nullptr};
    return SgDraw::AddManifoldPart(line, out, at, rotation, blockName, scaleFactor);
}

// Expects DropLine.end to be set already; a drop of no length has no direction and is skipped. The
// valve goes 200 units along the drop and the remaining pipe follows from its outlet, or the whole
// drop is one line when no part was joined.
void CSgManifoldSocketSanitary::DrawDrop(SG::tSymbol& manifold)
{
    if (!Drawing) return;
    const AcGeVector3d drop = DropLine.end - DropLine.start;
    if (drop.length() <= 0.0) return;
    CSgDrawing::tState& st = Drawing->State();
    AcDbObjectId valve;
    AddPart(valve, DropLine.start + drop.normal() * (200.0 * st.DrawingUnit), kHalfPi, L"S_VALVE_W_DRAIN", 1.0);
    AcDbObjectId rest;
    if (Current) {
        rest = Current->Seg.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);
        if (!rest.isNull()) {
            Current->Connected = 1;
            // The id marks the drop as drawn for the connecting code; in the other branch Draw
            // stores it in DropLine itself.
            DropLine.id = rest;
        }
    } else {
        rest = DropLine.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);
    }
    if (!rest.isNull()) Drawing->LabelPipe(Chain.Medium, manifold.Section1, rest, manifold.RunTime.Pos.Storey);
}

SG::tSymbol* CSgDrawingSanitary::FindMainManifoldOfRiser(int riser)
{
    for (SG::tSymbol* manifold : m_mainManifolds) {
        CSgManifoldSanitary* data = manifold ? manifold->GetOrCreateManifoldSanitary() : nullptr;
        if (!data) continue;
        // Manifolds are set up on first use, so the search works before their chains are drawn.
        if (!data->IsValid()) data->Init(this, *manifold);
        if (data->ServesStrang(riser)) return manifold;
    }
    return nullptr;
}
