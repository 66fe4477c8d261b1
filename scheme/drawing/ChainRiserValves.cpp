// The riser valves each net sets where a supply chain meets a riser: a
// block fitted on the riser pipe beside the branch and cut into the riser
// line.

#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/ReportExceptionError.h"

#include "platform/mfc/Exceptions.h"

#include <cmath>

namespace {

struct tRiserValve {
    const char16_t* Block = nullptr;   // none: no valve is due
    double Rotation = 0.0;             // on top of the quarter turn onto the riser
};

} // namespace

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

void CSgDrawing::DrawStrangValvesOfChain(SG::tSymbolChain& chain)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const int m = chain.Medium;
    const SG::tSchemeSettings& settings = m_filer->Settings;

    for (int i = 0; i < chain.Entities.GetSize(); ++i) {
        const SG::tSymbolEntity& e = chain.Entities[i];
        if (e.Kind != SG::tSymbolEntity::eStrang || !e.Strang) continue;
        const SG::tStrangPos pos = e.Strang->GetStrangPos();
        if (pos.Strang < 0) continue;
        const SG::tStrangData& data = m_filer->GetStrangData(pos.Strang);

        tRiserValve valve;
        switch (m_filer->NetType) {
        case SG::eNetDrinkingWater:
            if (m == 8 && data.TW.Valves[0]) valve.Block = u"S_VALVE";
            else if (m == 16 && data.TW.Valves[1]) valve.Block = u"S_VALVE";
            else if (m == 32 && data.TW.Valves[2]) {
                if (st.UsedStrangs.GetSize() == 1) valve.Block = u"S_VALVE";
                else if (settings.TW.StrangCircValveType == 0) valve.Block = u"S_CONTROLVALVE_THST";
                else if (settings.TW.StrangCircValveType == 1) valve.Block = u"S_CONTROLVALVE_STAT";
                if (valve.Block && valve.Block[2] == u'C' && st.MediumOrder.GetAt(0) != 32) valve.Rotation = M_PI;
            }
            break;
        case SG::eNetHeating:
            switch (data.HZ.ValveType) {
            case 1: valve.Block = m == 1 ? u"H_701" : u"H_STRV"; break;
            case 2:
                valve.Block = m == 1 ? u"H_DIFFREG_A" : u"H_DIFFREG_B";
                if (m == 1) valve.Rotation = M_PI;
                break;
            case 3: valve.Block = u"H_701"; break;
            default: break;
            }
            break;
        case SG::eNetGas:
            if (data.Gas.CutoffValveType == 1) valve.Block = u"G_AH";
            else if (data.Gas.CutoffValveType == 2) valve.Block = u"G_AH_TAE";
            break;
        default: break;
        }
        if (!valve.Block) continue;

        SG::tStrangPipe& pipe = GetStrangGeometry(pos.Strang).GetPipe(m);
        if (pipe.Segments.IsEmpty()) continue;
        SG::tPipesPos pp = chain.PipesPos.Value != -1 ? chain.PipesPos : e.Strang->PipesPos;
        if (pp.Value == 2) pp = SG::tPipesPos(0);
        const double level = chain.Level != DBL_MAX ? chain.Level
                                                    : GetPipeLevel(pos.Storey, pos.Strang, pp, m) - GetRunOffset(pos.Strang, m);
        // Near another recorded level the valve shrinks to fit between them.
        double d = 25.0 * u * 6.25 * 0.75;
        double offset = 53.0 * u + d / 2.0;
        double scale = 1.0;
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
        AcGePoint3d p(pipe.Segments[0].start.x, level + (level + offset + d / 2.0 <= top ? offset : -offset), 0.0);
        PlaceOnStrangPipe(pipe, p, d, scale);

        AcDbObjectId block;
        InsertBlockAt(block, p, M_PI / 2.0 + valve.Rotation, m, CString(valve.Block), pos.Storey, 0.75 * scale);
        if (block.isNull()) continue;
        for (int k = 0; k < pipe.Segments.GetSize(); ++k) {
            const tLineSeg& s = pipe.Segments[k];
            if (s.id.isNull() || p.y < std::min(s.start.y, s.end.y) || p.y > std::max(s.start.y, s.end.y)) continue;
            AcDbObjectId piece;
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
