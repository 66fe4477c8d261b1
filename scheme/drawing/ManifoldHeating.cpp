// The heating main manifold: one socket per group of risers and, at the
// header's ends, the heat source and the hot-water tank; each socket with a
// supply and a return branch laid out below the header.

#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/DrawnExtents.h"
#include "scheme/drawing/ManifoldParts.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgMedium.h"

#include <cmath>

namespace {

// The supply is kept in branch 0 of a socket and the return in branch 1, so these values are not
// branch indices.
constexpr int kSupply = 1;
constexpr int kReturn = 2;

// A riser with a non-zero SingleMixed never shares a group, not even with an identical neighbour.
// Otherwise both temperatures must match exactly.
bool SameGroup(const SG::tStrangDataHZ& a, const SG::tStrangDataHZ& b)
{
    return a.SingleMixed == 0 && b.SingleMixed == 0 && a.VLTemp == b.VLTemp && a.RLTemp == b.RLTemp;
}

} // namespace

// A socket with a symbol always counts. A riser group counts only while a supply chain holds an
// open entry for one of its risers, and that answer applies to the return branch as well. It is
// worked out on each call, so it follows the state of the chains.
BOOL CSgManifoldSocketHeating::IsActive() const
{
    if (Symbol) return TRUE;
    if (!StrangGroup.IsValid() || !Drawing) return FALSE;
    for (const auto& chain : Drawing->GetRunChainList(kSupply))
        for (const SG::tSymbolEntity& e : chain->Entities)
            if (e.IsStrang() && e.IsOpen() && StrangGroup.Contains(e.GetStrangPos().Strang)) return TRUE;
    return FALSE;
}

// Only neighbours in the list of used risers are compared, so equal risers separated by a
// different one end up in separate groups. If 1 and 2 match and 3 is mixed, the groups are 1 to 2
// and 3 alone.
CArrayEx<SG::tRange> CSgManifoldHeating::BuildStrangGroups(CSgDrawing& drawing)
{
    CArrayEx<SG::tRange> groups;
    const CArrayEx<int>& used = drawing.State().UsedStrangs;
    CSgFiler& filer = *drawing.GetFiler();
    SG::tRange group;
    for (INT_PTR i = 0; i < used.GetSize(); ++i) {
        group.Extend(used[i]);
        // The last riser has no successor and therefore always closes its group.
        const bool joinsNext =
            i + 1 < used.GetSize() && SameGroup(filer.GetStrangData(used[i]).HZ, filer.GetStrangData(used[i + 1]).HZ);
        if (!joinsNext) {
            groups.Add(group);
            group.Reset();
        }
    }
    return groups;
}

// Shortens the branches in low storeys. From 2400 upwards nothing is scaled; below that the height
// is divided by 2400 plus 100 units per group. A height of 2000 with four groups and a unit of 1
// gives 2000 / 2800, about 0.71. The sign of the height does not matter.
double CSgManifoldHeating::HeightFactor(double storeyHeight, int groups, double unit)
{
    const double h = std::abs(storeyHeight);
    if (h >= 2400.0) return 1.0;
    return h / (groups * 100.0 * unit + 2400.0);
}

// The manifold owns the socket. The returned pointer stays valid when more sockets are inserted,
// because only the owning pointers move within the list. The index is not set here.
CSgManifoldSocketHeating* CSgManifoldHeating::AddSocket(BOOL atEnd)
{
    auto socket = std::make_unique<CSgManifoldSocketHeating>();
    socket->Drawing = Drawing;
    socket->Branches[0].Chain.Medium = kSupply;
    socket->Branches[1].Chain.Medium = kReturn;
    CSgManifoldSocketHeating* raw = socket.get();
    Sockets.insert(atEnd ? Sockets.end() : Sockets.begin(), std::move(socket));
    return raw;
}

// Builds the sockets once; later calls leave existing ones alone. A call without a drawing also
// returns TRUE but creates none, so a later call with a drawing can still do it.
BOOL CSgManifoldHeating::Init(CSgDrawing* drawing, SG::tSymbol& manifold)
{
    if (!Sockets.empty()) return TRUE;
    Drawing = drawing;
    if (!drawing) return TRUE;
    StrangGroups = BuildStrangGroups(*drawing);
    for (const SG::tRange& group : StrangGroups) {
        CSgManifoldSocketHeating* socket = AddSocket(TRUE);
        socket->StrangGroup = group;
        // Points into the manifold symbol itself, so that symbol has to outlive the socket.
        socket->Section = &manifold.Section1;
    }
    // The heat source and the tank sit at the end of the header they lie on.
    auto addAtItsEnd = [&](SG::tSymbol* symbol) {
        if (!symbol) return;
        // A symbol behind the manifold goes to the end of the list, any other to the front.
        const BOOL atEnd = SG::CompareSymbolPos(manifold.RunTime.Pos, symbol->RunTime.Pos) < 0;
        CSgManifoldSocketHeating* socket = AddSocket(atEnd);
        socket->Symbol = symbol;
        socket->Section = &symbol->Section1;
    };
    // The source is added before the tank, so with both on the same side the tank lies further
    // out.
    addAtItsEnd(drawing->FindSourceForRiser(manifold.RunTime.Pos.Strang, kSupply));
    if (auto* heating = dynamic_cast<CSgDrawingHeating*>(drawing)) addAtItsEnd(heating->m_hotWaterTank);
    // Numbered last, since inserting at the front shifts all positions. The search for the
    // neighbouring socket relies on these indices.
    for (size_t i = 0; i < Sockets.size(); ++i) Sockets[i]->Index = static_cast<int>(i);
    return TRUE;
}

// Only computes the lines and the extents; the pipes are drawn when the chains reach the manifold.
// The first pass lays out the supply, the second the return. Extents are cleared even when FALSE
// is returned.
BOOL CSgManifoldHeating::Layout(SG::tSymbol& manifold, BOOL /*flag*/)
{
    manifold.RunTime.Extents = SG::tExtents3();
    if (!IsValid() || !Drawing) return FALSE;
    const CSgDrawing::tState& st = Drawing->State();
    const double u = st.DrawingUnit;
    const int storey = manifold.RunTime.Pos.Storey;
    CSgFiler& filer = *Drawing->GetFiler();
    const double f = filer.IsValidStorey(storey)
                         ? HeightFactor(filer.GetStorey(storey).Height, static_cast<int>(StrangGroups.GetSize()), u)
                         : 1.0;
    const auto* heating = dynamic_cast<const CSgDrawingHeating*>(Drawing);
    const SG::tSymbol* buffer = heating ? heating->m_bufferTank : nullptr;
    for (int k = 0; k < 2; ++k) {
        const int medium = k == 0 ? kSupply : kReturn;
        AcGePoint3d p = SgDraw::InsertPoint(manifold);
        DrawnExtents::AddPoint(manifold.RunTime.Extents, p);
        if (manifold.RunTime.Pos.Key > 0) p.x += 500.0 * u;
        if (k == 1) p += AcGeVector3d(200.0 * u, 100.0 * u, 0.0);
        // This stays set afterwards, so the drawing is left on the return layer once both passes
        // are done.
        Drawing->State().CurrentLayer = Drawing->GetMediumLayer(medium, storey);
        const double o = Drawing->GetRunOffset(manifold.RunTime.Pos.Strang, medium);
        // Counts up for riser sockets only, so source and tank leave no gap in the staggering.
        // With unit and factor 1 the risers get 1625, 1725, 1825, while a source has 1450 and a
        // tank 1550.
        double c = 0.0;
        for (size_t i = 0; i < Sockets.size(); ++i) {
            CSgManifoldSocketHeating& socket = *Sockets[i];
            CSgManifoldSocketHeating::tBranch& branch = socket.Branches[k];
            branch.Chain.Medium = medium;
            branch.BranchLine.start = branch.BranchLine.end = p;
            double d = 0.0;
            const bool source = socket.Symbol && (socket.Symbol->Is(SG::eSymHeatGenerator) || socket.Symbol->Is(SG::eSymSmallHeater));
            if (source) d = 1450.0 * u * f;
            else if (socket.Symbol && socket.Symbol->Is(SG::eSymHotWaterTank)) d = 1550.0 * u * f;
            if (d == 0.0) {
                d = c * u + 1625.0 * u * f;
                c += 100.0;
            }
            // The return header was placed 100 units higher, and that is taken off again here.
            // Supply and return thus end at the same level except for their run offsets.
            branch.BranchLine.end.y = p.y + d - o - (k == 1 ? 100.0 * u : 0.0);
            // With a buffer tank the source's return branch shrinks to a point, below or above the
            // header depending on which side the buffer lies.
            if (buffer && k == 1 && source) {
                const double y = SG::CompareSymbolPos(buffer->RunTime.Pos, manifold.RunTime.Pos) < 0 ? p.y - 1200.0 * u
                                                                                                       : p.y + 1100.0 * u;
                branch.BranchLine.start.y = branch.BranchLine.end.y = y;
            }
            DrawnExtents::AddPoint(manifold.RunTime.Extents, p);
            // The step is made only between sockets, so the extents end at the last socket. Branch
            // ends are not included in them.
            if (i + 1 < Sockets.size()) {
                p.x += 500.0 * u;
                DrawnExtents::AddPoint(manifold.RunTime.Extents, p);
            }
        }
    }
    return TRUE;
}

// Callers search by one key and disable the other with -1 or null. The first match in header order
// is returned, and the manifold keeps ownership.
CSgManifoldSocketHeating* CSgManifoldHeating::FindSocket(int riser, const SG::tSymbol* symbol) const
{
    for (const auto& socket : Sockets) {
        if (riser >= 0 && socket->StrangGroup.IsValid() && socket->StrangGroup.Contains(riser)) return socket.get();
        if (symbol && socket->Symbol == symbol) return socket.get();
    }
    return nullptr;
}

CSgManifoldSocketHeating* CSgManifoldHeating::FindActiveSocket(int start, int step) const
{
    return SgDraw::FindActiveSocketOf(Sockets, start, step);
}

// Only the two outermost sockets have such a neighbour: the nearest active one towards the middle.
// A socket in between yields null.
CSgManifoldSocketHeating* CSgManifoldHeating::GetEndNeighbour(const CSgManifoldSocketHeating& socket) const
{
    if (Sockets.empty()) return nullptr;
    if (Sockets.front().get() == &socket) return FindActiveSocket(1, 1);
    if (Sockets.back().get() == &socket) return FindActiveSocket(static_cast<int>(Sockets.size()) - 2, -1);
    return nullptr;
}

// Everything that does not map to run 1 falls to the supply branch.
CSgManifoldSocketHeating::tBranch& CSgManifoldHeating::GetBranch(CSgManifoldSocketHeating& socket, int medium)
{
    return socket.Branches[SG::MediumToRunIndex(static_cast<unsigned>(medium)) == 1 ? 1 : 0];
}

// On FALSE the level is left untouched. It is the branch's current lower end, which connecting a
// small heater can change after the layout.
BOOL CSgManifoldHeating::GetBranchLevel(int riser, const SG::tSymbol* symbol, int run, double& level) const
{
    const CSgManifoldSocketHeating* socket = FindSocket(riser, symbol);
    if (!socket || run < 0 || run > 1) return FALSE;
    level = socket->Branches[run].BranchLine.end.y;
    return TRUE;
}
