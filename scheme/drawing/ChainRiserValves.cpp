// The riser valves each net sets where a supply chain meets a riser: a
// block fitted on the riser pipe beside the branch and cut into the riser
// line.

#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgMedium.h"
#include "scheme/model/module/ReportExceptionError.h"

#include "platform/mfc/Exceptions.h"

#include <cmath>


// Walks the supply chains of one pipe run and, for each riser entry, chooses a block, works out a
// height beside the branch, inserts the block there and cuts it into the riser segment at that
// height. DrawStrangValves checks the run index and hands each chain to DrawStrangValvesOfChain,
// which asks GetRiserValveBlock for the block name and its extra turn. The riser's segments must
// exist beforehand, because a pipe without them is skipped. Branch lines are turned by
// PointBranchLinesUpwards before the block is chosen, so this happens even where no valve follows.
void CSgDrawing::DrawStrangValves(int run)
{
    if (run < 0 || run > 2) return;
    try {
        for (auto& chain : m_state->RunChains[run])
            if (chain && chain->Supply) DrawStrangValvesOfChain(*chain);
    } catch (const CException& e) {
        // As with the chains: this list's valves end here, the run goes on.
        ReportExceptionError(e, "SchemeGenerator\\SgDrawing", __LINE__);
    }
}

// Each riser entry stands alone: a missing position, block name, segment or inserted block skips
// that entry and the loop goes on with the next.
void CSgDrawing::DrawStrangValvesOfChain(SG::tSymbolChain& chain)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const int m = chain.Medium;

    for (int i = 0; i < chain.Entities.GetSize(); ++i) {
        const SG::tSymbolEntity& e = chain.Entities[i];
        if (e.Kind != SG::tSymbolEntity::eStrang || !e.Strang) continue;
        const SG::tStrangPos pos = e.Strang->GetStrangPos();
        if (pos.Strang < 0) continue;
        const SG::tStrangData& data = m_filer->GetStrangData(pos.Strang);
        if (chain.Name != u"Kellerverteiler") PointBranchLinesUpwards(pos, m);

        double rotation = 0.0;
        const char16_t* name = GetRiserValveBlock(m, data, rotation);
        if (!name) continue;

        SG::tStrangPipe& pipe = GetStrangGeometry(pos.Strang).GetPipe(m);
        if (pipe.Segments.IsEmpty()) continue;
        // The chain's own pipe position wins; -1 means it has none, and the riser entry's is
        // taken. A 2 from either source becomes 0 before the level is looked up.
        SG::tPipesPos pp = chain.PipesPos.Value != -1 ? chain.PipesPos : e.Strang->PipesPos;
        if (pp.Value == 2) pp = SG::tPipesPos(0);
        // DBL_MAX marks a chain without a level of its own; the level then comes from the pipe
        // level less the run offset.
        const double level = chain.Level != DBL_MAX ? chain.Level
                                                    : GetPipeLevel(pos.Storey, pos.Strang, pp, m) - GetRunOffset(pos.Strang, m);
        // Near another recorded level the valve shrinks to fit between them.
        double d = 25.0 * u * 6.25 * 0.75;
        // Distance from the branch level to the valve's centre. With d at about 117.2u this gives
        // 53u + 58.6u = 111.6u, so 53u stay free between the branch and the valve.
        double offset = 53.0 * u + d / 2.0;
        double scale = 1.0;
        // A level within the tolerance counts as the branch itself. One at 200u shrinks offset to
        // about 67u and d to about 87.9u; the break keeps this to a single step however many
        // levels are near.
        for (const double other : pipe.Levels)
            if (std::fabs(other - level) > st.Tolerance.equalPoint() && std::fabs(other - level) < 300.0 * u) {
                offset *= 0.6;
                d *= 0.75;
                scale *= 0.75;
                break;
            }
        // Beside the branch on the side where the riser goes on.
        const tLineSeg span(pipe.Segments[0].start, pipe.Segments[pipe.Segments.GetSize() - 1].end);
        const double top = std::max(span.start.y, span.end.y);
        // At full size the valve goes above the branch only if the riser reaches at least 111.6u +
        // 58.6u = 170.2u higher; otherwise it sits the same distance below.
        AcGePoint3d p(pipe.Segments[0].start.x, level + (level + offset + d / 2.0 <= top ? offset : -offset), 0.0);
        PlaceOnStrangPipe(pipe, p, d, scale);

        AcDbObjectId block;
        InsertBlockAt(block, p, M_PI / 2.0 + rotation, m, CString(name), pos.Storey, 0.75 * scale);
        if (block.isNull()) continue;
        // Only the first drawn segment whose height range holds p.y is cut. The range is taken
        // with min and max because a segment may run up or down.
        for (int k = 0; k < pipe.Segments.GetSize(); ++k) {
            const tLineSeg& s = pipe.Segments[k];
            if (s.id.isNull() || p.y < std::min(s.start.y, s.end.y) || p.y > std::max(s.start.y, s.end.y)) continue;
            AcDbObjectId piece;
            // Held as a copy, since the id is needed again after ReplaceLine has been called for
            // it.
            const AcDbObjectId line = s.id;
            if (ConnectLineToSymbol(block, line, piece) && !piece.isNull()) {
                ReplaceLine(line, piece);
                AddStrangLineId(piece);
            }
            // The valve's pieces carry the riser section where the net counts it.
            const bool counted = (m_filer->NetType == SG::eNetDrinkingWater && m == 32) ||
                                 (m_filer->NetType == SG::eNetHeating && (data.HZ.ValveType == 1 || data.HZ.ValveType == 2));
            if (counted)
                for (const AcDbObjectId& id : {line, piece}) AddStrangSection(m, e.Strang->Section, id, FALSE);
            break;
        }
    }
}

// Reverses the recorded branch lines, on both sides of the riser, whose start lies above their end
// by more than the tolerance. Nearly level lines keep their direction.
void CSgDrawing::PointBranchLinesUpwards(const SG::tStrangPos& pos, int medium)
{
    tState& st = *m_state;
    const int run = SG::MediumToRunIndex(static_cast<unsigned int>(medium));
    for (int side : {0, 1}) {
        const auto it = st.RiserBranchLines.find({pos.Storey, pos.Strang, side, run});
        if (it == st.RiserBranchLines.end()) continue;
        for (const AcDbObjectId& id : it->second) {
            tLineSeg seg;
            if (id.isNull() || !seg.Read(id) || seg.start.y <= seg.end.y + st.Tolerance.equalPoint()) continue;
            seg.Reverse();
            seg.Write();
        }
    }
}

// A null result means no valve. The caller adds rotation to a quarter turn, so M_PI here ends as
// 270 degrees.
const char16_t* CSgDrawing::GetRiserValveBlock(int m, const SG::tStrangData& data, double& rotation) const
{
    const tState& st = *m_state;
    const SG::tSchemeSettings& settings = m_filer->Settings;
    rotation = 0.0;
    switch (m_filer->NetType) {
    case SG::eNetDrinkingWater: {
        if (m == 8) return data.TW.Valves[0] ? u"S_VALVE" : nullptr;
        if (m == 16) return data.TW.Valves[1] ? u"S_VALVE" : nullptr;
        if (m != 32 || !data.TW.Valves[2]) return nullptr;
        // One riser, or pipe-run manifolds that regulate the circulation themselves.
        const auto* sanitary = dynamic_cast<const CSgDrawingSanitary*>(this);
        // The cast gives null for a drawing of another kind, which then depends on the riser count
        // alone.
        if (st.UsedStrangs.GetSize() == 1 || (sanitary && !sanitary->m_pipeRunManifolds.IsEmpty())) return u"S_VALVE";
        const char16_t* block = settings.TW.StrangCircValveType == 0   ? u"S_CONTROLVALVE_THST"
                                : settings.TW.StrangCircValveType == 1 ? u"S_CONTROLVALVE_STAT"
                                                                       : nullptr;
        if (block && st.MediumOrder.GetAt(0) != 32) rotation = M_PI;
        return block;
    }
    case SG::eNetHeating:
        switch (data.HZ.ValveType) {
        case 1: return m == 1 ? u"H_701" : u"H_STRV";
        case 2:
            if (m == 1) rotation = M_PI;
            return m == 1 ? u"H_DIFFREG_A" : u"H_DIFFREG_B";
        case 3: return u"H_701";
        default: return nullptr;
        }
    case SG::eNetGas:
        if (data.Gas.CutoffValveType == 1) return u"G_AH";
        if (data.Gas.CutoffValveType == 2) return u"G_AH_TAE";
        return nullptr;
    default: return nullptr;
    }
}
