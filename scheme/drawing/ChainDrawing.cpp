// Drawing the filed chains: the list pass, the dispatcher by chain kind and
// the general chain, a horizontal pipe at the chain's level from entry to
// entry with the symbols joined to it.

#include "scheme/drawing/ConnectionChainWalk.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgMedium.h"
#include "scheme/model/module/ReportExceptionError.h"

#include "platform/arx/AcDb.h"
#include "platform/mfc/Exceptions.h"


namespace {

constexpr int kColourByLayer = 256;
constexpr int kWasteWater = 128;

bool IsStrangEntry(const SG::tSymbolEntity& e) { return e.Kind == SG::tSymbolEntity::eStrang; }

// Closed entries and entries without a symbol are passed over, so a riser alone never makes this
// true.
bool HasOpenOfTypes(const SG::tSymbolChain& chain, std::initializer_list<int> types)
{
    for (int i = 0; i < chain.Entities.GetSize(); ++i) {
        const SG::tSymbolEntity& e = chain.Entities[i];
        if (e.IsOpen() && e.Symbol && e.Symbol->IsAnyOf(types)) return true;
    }
    return false;
}

// Searches behind the given index, so passing the current entry moves on to its successor. The
// answer -1 ends both walks in DrawChain.
int NextOpenEntry(const SG::tSymbolChain& chain, int index)
{
    for (int i = index + 1; i < chain.Entities.GetSize(); ++i)
        if (chain.Entities[i].IsOpen()) return i;
    return -1;
}

} // namespace

void CSgDrawing::DrawAllChains()
{
    // DrawChain fills this map link by link and GetRiserBranchLine reads it. Without the clearing,
    // lookups would answer with line ids of an earlier pass.
    m_state->RiserBranchLines.clear();
    for (int list = 0; list < 4; ++list) DrawChainList(list);
}

void CSgDrawing::DrawChainList(int list)
{
    // Lists 0 to 2 are the run chains, and the fourth pass (3) takes the other chains.
    tState::ChainList& chains = list < 3 ? m_state->RunChains[list] : m_state->OtherChains;
    try {
        for (size_t i = 0; i < chains.size(); ++i)
            if (chains[i]) DrawSymbolChain(*chains[i]);
    } catch (const CException& e) {
        // The rest of this list is given up; the next list and the later
        // passes still run, and the net's calculation reports what is open.
        ReportExceptionError(e, "SchemeGenerator\\SgDrawing", __LINE__);
    }
}

void CSgDrawing::DrawSymbolChain(SG::tSymbolChain& chain)
{
    tState& st = *m_state;
    // The next lines read entry 0, so an empty chain must stop here. The exception is caught in
    // DrawChainList and costs the remaining chains of that list.
    if (chain.Entities.IsEmpty()) throw CInvalidArgException();
    // Both slots start at the chain's medium. Only the second may change below; DrawChainLink
    // reads the first to get back to the chain's own layer.
    st.CurrentMedium[0] = st.CurrentMedium[1] = chain.Medium;
    st.CurrentLayer = GetMediumLayer(chain.Medium, SgDraw::EntryStrangPos(chain.Entities[0]).Storey, TRUE);

    BOOL loop = FALSE;
    if (m_filer->NetType == SG::eNetDrinkingWater) {
        if (chain.Medium == 32 &&
            HasOpenOfTypes(chain, {SG::eSymControlValve, SG::eSymFreshWaterStation, SG::eSymFlatStation,
                                   SG::eSymPipeRunStart, SG::eSymPipeRunEnd, SG::eSymOther}))
            st.CurrentMedium[1] = 16;
        if (m_filer->Settings.TW.LoopConnection != 0 && chain.Name != u"Temperaturoptimiert")
            loop = (chain.Medium & 127) != 0 ? TRUE : FALSE;
    }

    // The order of the tests decides. The armature flag beats the two-symbol flag, that beats the
    // name, and LoopKind counts only for what is left; a kind other than 0 or 1 draws nothing. The
    // loop flag worked out above matters for kind 0 alone, as kind 1 passes TRUE.
    if (chain.ArmatureChain) {
        DrawArmatureChain(chain);
    } else if (chain.TwoSymbols || chain.Name == u"Gartenventile_Hausanschluss") {
        DrawTwoSymbolChain(chain);
    } else if (chain.Name == u"Nebenstrang") {
        DrawBranchRunConnector(chain);
    } else if (chain.LoopKind == 0) {
        PrepareChainConnections(chain, loop);
        DrawChain(chain);
    } else if (chain.LoopKind == 1) {
        PrepareChainConnections(chain, TRUE);
        DrawLoopChain(chain);
    }
}

// Settles one level y for the whole chain first, then draws a link between each pair of
// neighbouring open entries, each starting at the x where the last one ended. With a single open
// entry no link is drawn, but the gas meter pass at the end still runs.
void CSgDrawing::DrawChain(SG::tSymbolChain& chain)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const int medium = chain.Medium;
    const int e0 = SgDraw::FirstOpenEntry(chain);
    if (e0 < 0) return;
    const SG::tStrangPos pos = SgDraw::EntryStrangPos(chain.Entities[e0]);
    SG::tPipesPos pp = chain.PipesPos;
    // -1 means the chain has no pipe position of its own and takes the riser's. A 2 from the riser
    // is turned into 0, while a 2 set on the chain itself stays.
    if (pp.Value == -1) {
        pp = m_filer->GetStrang(pos.Storey, pos.Strang).PipesPos;
        if (pp.Value == 2) pp = SG::tPipesPos(0);
    }
    const double off = GetRunOffset(pos.Strang, medium);
    double y = GetPipeLevel(pos.Storey, pos.Strang, pp, medium) - off;
    // Position 1 moves the shifts below downwards, any other position upwards.
    const int sign = pp.Value == 1 ? -1 : 1;

    AcGePoint3d start;
    GetEntryPoint(start, chain.Entities[e0], y, medium);
    if (chain.Branch) {
        // A branch chain keeps off the levels the riser already carries.
        const CArrayEx<tLineSeg>& segments = GetStrangGeometry(pos.Strang).GetPipe(static_cast<unsigned>(medium)).Segments;
        for (int i = 0; i < segments.GetSize(); ++i) {
            const tLineSeg& s = segments[i];
            const double lo = std::min(s.start.y, s.end.y);
            const double hi = std::max(s.start.y, s.end.y);
            // Only a level strictly inside a segment counts as a clash; one on its end stays. At
            // most one shift is made: with a unit of 1 and a segment from 40 to 60, a level of 50
            // becomes 85, or 15 for position 1.
            if (y > lo && y < hi) {
                y += sign * 35.0 * u;
                break;
            }
        }
    }
    const SG::tSymbol* tee = nullptr;
    // A branch that starts at an eSymOther symbol takes over that symbol's connection point and
    // height, and the symbol goes along into the section sums as the tee. The named branches only
    // shift their level. The manifold one moves further with depth: distance 50, unit 1 and depth
    // 2 give 100.
    if (chain.BranchDepth > 0) {
        SG::tSymbol* first = chain.Entities[e0].Symbol;
        if (first && first->Is(SG::eSymOther)) {
            tee = first;
            const SG::tAttrConn* c =
                first->GetOrCreateAttrConns().Find(static_cast<ConnTypes::EPipeType>(medium), TRUE);
            start = c->Position;
            y = c->Position.y;
        } else if (chain.Name == u"LoopLastSymbol") {
            y += 40.0 * u * sign;
        } else if (chain.Name == u"FHManifoldAtWoSt") {
            y += m_filer->Settings.HZ.DrawDistHZ * u * sign * chain.BranchDepth;
        }
    }
    if (chain.Supply && !m_filer->IsMorvanaSmart() && pp.Value == 1) y -= 325.0 * u;
    // A stored level overrides everything worked out above; DBL_MAX stands for none. It may come
    // from the armature this chain hangs behind, or from the chain itself when a supply chain was
    // drawn on storey 0.
    if (chain.Level != DBL_MAX) y = chain.Level;
    start.y = y;

    AcGePoint3d prevEnd = start;
    for (int a = e0, b = NextOpenEntry(chain, e0); b >= 0; a = b, b = NextOpenEntry(chain, b)) {
        SG::tSymbolEntity& ea = chain.Entities[a];
        SG::tSymbolEntity& eb = chain.Entities[b];
        const SG::tStrangPos pa = SgDraw::EntryStrangPos(ea);
        const SG::tStrangPos pb = SgDraw::EntryStrangPos(eb);

        // The raise stays in y, so it holds for the later links of the chain as well as for this
        // one.
        if (IsStrangEntry(ea) && eb.Symbol && eb.Symbol->Is(SG::eSymStoreyManifold) &&
            eb.Symbol->RunTime.Pos.Side == SG::eSideLeft && medium == 16 && ea.Strang &&
            ea.Strang->Sides[0].RunTime.PipeCount[1] != 0 && ea.Strang->Sides[1].RunTime.PipeCount[1] != 0 &&
            !ea.Strang->Sides[0].HasSymbolOfType(SG::eSymWaterMeter))
            y += 70.0 * u;

        // The segment starts with no length at the previous end's x but at the chain's y.
        // DrawChainLink moves its end to the next entry.
        tLineSeg seg(AcGePoint3d(prevEnd.x, y, prevEnd.z), AcGePoint3d(prevEnd.x, y, prevEnd.z));
        // This has to come before the link, because the start piece moves the point the link
        // starts from.
        if (medium == kWasteWater && IsStrangEntry(ea)) DrawSewerStartPiece(chain, a, b, seg);
        const double xOffset = pa.Strang >= 0 ? GetRunLineOffset(pa.Strang, medium) : 0.0;
        // A failed link ends the chain. Links already drawn stay, but the gas meter pass below is
        // skipped too.
        if (!DrawChainLink(chain, a, b, seg, pp, off, xOffset)) return;

        SG::tSection section;
        if (!IsStrangEntry(ea) || !IsStrangEntry(eb)) SumChainSections(chain, a, b, section, tee);
        else SumStrangSections(chain, a, b, section);
        LabelPipe(medium, section, seg.id, pa.Storey);

        // The riser records which lines meet it, per side and run.
        const SG::tStrangPos riserPos = IsStrangEntry(eb) ? pb : pa;
        // A link ending at a riser is filed under side 0. One leaving a riser for a symbol beside
        // the same riser takes the symbol's side, and all others take 1.
        const int side = IsStrangEntry(eb) ? 0 : (pa.Strang == pb.Strang ? eb.Symbol->RunTime.Pos.Side : 1);
        // Supply and other lines have separate slots under the same key, so neither overwrites the
        // other. A null id is not filed.
        if (riserPos.Strang >= 0 && !seg.id.isNull())
            st.RiserBranchLines[{riserPos.Storey, riserPos.Strang, side, SG::MediumToRunIndex(medium)}]
                               [chain.Supply ? 1 : 0] = seg.id;

        // A main manifold's pipes stay off the riser the manifold stands
        // beside: the heating manifold's to its source and tank, and any
        // manifold's to another riser, which meet only that riser.
        const bool fromManifold = ea.Symbol && ea.Symbol->Is(SG::eSymMainManifold);
        const bool offRiser = m_filer->NetType == SG::eNetHeating && fromManifold && eb.Symbol;
        if (medium != kWasteWater) {
            if (!offRiser) {
                const bool toOther = pb.Strang >= 0 && pb.Strang != pa.Strang;
                if (pa.Strang >= 0 && !(fromManifold && toOther)) AddStrangLevel(pa.Strang, medium, seg.start.y);
                if (toOther) AddStrangLevel(pb.Strang, medium, seg.end.y);
            }
        } else if (IsStrangEntry(eb)) {
            // A sewer link that ends at the riser meets it at its own height;
            // links leaving the riser book their start piece's foot.
            AddStrangLevel(pb.Strang, medium, seg.end.y);
        }

        if (IsStrangEntry(ea) && eb.Symbol && eb.Symbol->Is(SG::eSymStoreyManifold) && medium == 16) {
            // More than one pipe on this side puts the short riser piece on medium 32, for its
            // layer, label and level alike; exactly one keeps it on 16. At y 500 and unit 1 the
            // piece runs from 500 to 570, and the same range is cut out of the riser's own line so
            // that the two do not lie on each other.
            const SG::tStrangSide* side = m_filer->GetStrangSide(eb.Symbol->RunTime.Pos);
            const int c = side ? side->RunTime.PipeCount[1] : 0;
            if (c > 0) {
                SG::tStrangPipe& warm = GetStrangGeometry(pa.Strang).GetPipe(16);
                const double x = warm.Segments.GetAt(0).start.x;
                tLineSeg up(AcGePoint3d(x, y, 0.0), AcGePoint3d(x, y + 70.0 * u, 0.0));
                const AcDbObjectId layer = c > 1 ? GetMediumLayer(32, pa.Storey, TRUE) : st.CurrentLayer;
                if (!up.Draw(kColourByLayer, AcDb::kLnWtByLayer, layer).isNull()) {
                    LabelPipe(c > 1 ? 32 : medium, section, up.id, pa.Storey);
                    AddStrangLevel(pa.Strang, c > 1 ? 32 : medium, up.end.y);
                    warm.CutGap(y, up.end.y);
                }
            }
        }

        // The end's height is kept rather than y, since a link may have moved its segment to a
        // symbol's own height.
        if (chain.Supply && pa.Storey == 0) chain.Level = seg.end.y;
        st.SchemeExtents.ExtendY(y);
        prevEnd = seg.end;
    }

    // A gas meter on the line (behind a pipe-run end) feeds what hangs
    // behind it from its outlet, as on its own armature chain; its inlet,
    // joined by the line, stays.
    if (m_filer->NetType != SG::eNetGas) return;
    for (int i = e0; i >= 0; i = NextOpenEntry(chain, i)) {
        SG::tSymbol* s = chain.Entities[i].Symbol;
        SgDraw::tArmature* armature = s && s->Is(SG::eSymGasMeter) ? s->GetArmature() : nullptr;
        SgDraw::tArmature::tMedium* r = armature ? armature->GetMedium(medium, FALSE) : nullptr;
        // A meter whose sub-chain is this very chain is skipped, or the chain would be handed on
        // for drawing from within itself.
        if (!r || !r->SubChain || r->SubChain.get() == &chain) continue;
        FitGasMeter(*s, *armature, FALSE);
        DrawArmatureSubChain(*s, medium);
    }
}

// Draws the slanted piece between riser and link where one is due, and moves the link's start to
// its far end. Each way out books exactly one level on the riser: the piece's riser end if it was
// drawn, else the link's height.
void CSgDrawing::DrawSewerStartPiece(SG::tSymbolChain& chain, int a, int b, tLineSeg& seg)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const SG::tSymbolEntity& ea = chain.Entities[a];
    const SG::tSchemeSettings& settings = m_filer->Settings;
    AcGePoint3d towards;
    GetEntryPoint(towards, chain.Entities[b], seg.start.y, kWasteWater);
    // An entry at the same x as the riser counts as lying to the right.
    const double dir = towards.x < seg.start.x ? -1.0 : 1.0;
    const double x = seg.start.x;
    const double y = seg.start.y;

    // The riser line reaches down or up to where the sewer leaves it: the
    // riser end of the start piece, else the link's own height.
    const int riser = SgDraw::EntryStrangPos(ea).Strang;
    const int s98 = SgDraw::FirstOpenOfType(chain, SG::eSymS98);
    // An S98 behind this entry is tested before the branch setting and so overrides it.
    if (s98 > a) {
        // Leaves the riser 100 sideways and 100 up before the link.
        tLineSeg piece(AcGePoint3d(x, y + 100.0 * u, 0.0), AcGePoint3d(x + dir * 100.0 * u, y, 0.0));
        const bool drawn = !piece.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull();
        if (drawn) {
            st.SectionBreakLines.append(piece.id);
            // Start and end move together, so the segment still has no length when the link takes
            // it over.
            seg.start = seg.end = piece.end;
        }
        AddStrangLevel(riser, kWasteWater, drawn ? piece.start.y : y);
        return;
    }
    const SG::tStrang* strang = ea.Strang;
    const bool s76Left = strang && strang->Sides[0].HasSymbolOfType(SG::eSymS76);
    const int branch = settings.AW.SewerBranch;
    // Settings 0 and 1 always get a piece, setting 2 only with an S76 on the riser's left side.
    // Otherwise the link leaves the riser directly.
    if (!(branch == 0 || branch == 1 || (branch == 2 && s76Left))) {
        AddStrangLevel(riser, kWasteWater, y);
        return;
    }
    const int side = dir > 0 ? 1 : 0;
    int k = 1;
    // A link to the right gets the double piece if the right side has a valid first pipe range,
    // except under setting 1. Both legs grow alike, so the slope stays: from x 0, y 500 and unit 1
    // the foot is at 400 and the link starts at x 100, doubled at 300 and x 200.
    if (side == 1 && branch != 1 && strang && strang->Sides[1].RunTime.PipeRange[0].IsValid() &&
        (branch == 0 || (branch == 2 && s76Left)))
        k = 2;
    tLineSeg piece(AcGePoint3d(x, y - k * 100.0 * u, 0.0), AcGePoint3d(x + k * 100.0 * u * dir, y, 0.0));
    if (piece.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) {
        AddStrangLevel(riser, kWasteWater, y);
        return;
    }
    AddStrangLevel(riser, kWasteWater, piece.start.y);
    if (branch == 1) AddStrangLineId(piece.id);
    seg.start = seg.end = piece.end;
}

// Prefers the line of a non-supply chain and falls back to the supply line. A riser side and run
// that no link has met gives the null id.
AcDbObjectId CSgDrawing::GetRiserBranchLine(int storey, int riser, int side, int run) const
{
    const auto found = m_state->RiserBranchLines.find({storey, riser, side, run});
    if (found == m_state->RiserBranchLines.end()) return AcDbObjectId::kNull;
    return !found->second[0].isNull() ? found->second[0] : found->second[1];
}
