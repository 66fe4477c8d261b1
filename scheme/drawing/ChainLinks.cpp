// One link of a general chain: how each end's symbol meets the working
// segment, then the segment itself; and the two-symbol chains.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/ConnectionChainWalk.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"

#include "platform/arx/AcDb.h"
#include "platform/cadkit/BlockInsert.h"

#include <cmath>

namespace {

constexpr int kColourByLayer = 256;

AcGePoint3d Midpoint(const tLineSeg& seg) { return seg.start + (seg.end - seg.start) / 2.0; }

// The scale of a valve block drawn on the chain line.
double ValveScale(const SG::tSymbol& s, int netType)
{
    // Free-flow and control valves are reduced in every net, the shut-off valve only in heating.
    // Anything else keeps its full size.
    if (s.IsAnyOf({SG::eSymFreeFlowValve, SG::eSymControlValve})) return 0.4;
    if (s.Is(SG::eSymShutOffValve) && netType == SG::eNetHeating) return 0.4;
    return 1.0;
}

// Pipe-run starts and ends and the waste-water house connection put the
// segment's edge at their own point; false for any other symbol.
bool PlaceAtOwnPoint(SG::tSymbol& s, const SG::tSymbolChain& chain, tLineSeg& seg, int edge, double xOffset)
{
    const AcGePoint3d at = SgDraw::InsertPoint(s);
    AcGePoint3d p = seg.GetEdgePoint(edge);
    // This must be tested before the general pipe-run case, which would also match and would add
    // the run offset and move the symbol's connection.
    if (s.Is(SG::eSymPipeRunEnd) && chain.Name == u"Gartenventilverteiler") {
        p.x = at.x;
    } else if (s.IsAnyOf({SG::eSymPipeRunStart, SG::eSymPipeRunEnd})) {
        SG::tAttrConn* c = s.GetOrCreateAttrConns().Find(static_cast<ConnTypes::EPipeType>(chain.Medium), TRUE);
        // The symbol's connection is moved onto the chain line, so its stored position and the
        // drawn end agree. A symbol at x 300 with a run offset of 20 connects at 320, at the
        // line's height.
        c->Position.set(xOffset + at.x, p.y, 0.0);
        p.x = c->Position.x;
    } else if (s.Is(SG::eSymS98)) {
        p.x = at.x;
        // Both ends take the symbol's height, which keeps the link horizontal although it leaves
        // the chain's level.
        seg.start.y = seg.end.y = at.y;
        p.y = at.y;
    } else {
        return false;
    }
    seg.SetEdgePoint(edge, p);
    return true;
}

} // namespace

// Aims the segment at entry b, lets a's symbol fix the start and b's symbol fix the end, and only
// then draws it, because each step may still move an edge. FALSE makes DrawChain give up the rest
// of the chain.
BOOL CSgDrawing::DrawChainLink(SG::tSymbolChain& chain, int a, int b, tLineSeg& seg, const SG::tPipesPos& /*pp*/,
                               double /*runOffset*/, double xOffset)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const int medium = chain.Medium;
    const auto bits = static_cast<ConnTypes::EPipeType>(medium);
    SG::tSymbolEntity& ea = chain.Entities[a];
    SG::tSymbolEntity& eb = chain.Entities[b];
    GetEntryPoint(seg.end, eb, seg.start.y, medium);
    // The drinking-water drawing's own steps, asked for only where a link
    // needs them: the cast costs more than the rest of a plain link's tests.
    const auto sanitary = [this] { return dynamic_cast<CSgDrawingSanitary*>(this); };
    // Between two risers the manifold is not an end of this link, so its level has to be applied
    // here. Drawings other than the drinking-water one leave the level alone.
    if (ea.IsStrang() && eb.IsStrang() && chain.FindSymbolOfType(SG::eSymMainManifold)) {
        if (CSgDrawingSanitary* drawing = sanitary()) drawing->ApplyManifoldChainLevel(chain, ea, seg);
    }
    const bool temperatureOptimised = chain.Name == u"Temperaturoptimiert";
    bool excludeLine = false;
    bool skipB = false;

    if (SG::tSymbol* s = ea.Symbol) {
        double x = seg.start.x;
        if (s->IsForNet(1)) {
            if (temperatureOptimised) {
                if (DrawArmatureBlock(*s, medium, seg, 0).isNull()) return FALSE;
            } else if (ConnectArmatureToLine(*s, seg.start, x)) {
                seg.start.x = x;
            } else {
                // Only these types can go on from a block drawn by an earlier link; any other
                // armature that takes no connection ends the chain.
                if (!s->IsAnyOf({SG::eSymFreeFlowValve, SG::eSymShutOffValve, SG::eSymWaterMeter})) return FALSE;
                SgDraw::tArmature* armature = s->GetArmature();
                SgDraw::tArmature::tMedium* r = armature ? armature->GetMedium(medium, FALSE) : nullptr;
                SG::tAttrConn* c = r ? SgDraw::ConnectionsOf(*r).FindNearest(bits, TRUE, seg.end, SG::tAttrConn::eFilterAny) : nullptr;
                if (!c) return FALSE;
                // A connection chosen earlier wins over the nearest one. A heater chain's armature
                // leaves the foot of its stub there, so the next link starts at that foot and not
                // at the block.
                SG::tAttrConn* fixed = r->Chosen ? r->Chosen : c;
                seg.start.x = fixed->Position.x;
                fixed->Connected = 1;
            }
        } else if (s->Is(SG::eSymMainManifold)) {
            if (!DrawMainManifold(chain, *s, a, seg, 0)) return FALSE;
            // The heating manifold draws the piping to a source or tank itself.
            if (eb.Symbol && (eb.Symbol->Is(SG::eSymHouseConnection) || m_filer->NetType == SG::eNetHeating))
                skipB = true;
            else excludeLine = true;
        } else if (s->Is(SG::eSymPipeRunManifold)) {
            if (CSgDrawingSanitary* drawing = sanitary()) drawing->ApplyManifoldChainLevel(chain, ea, seg);
            if (!DrawPipeRunManifold(chain, *s, seg, 0)) return FALSE;
        } else if (s->Is(SG::eSymOther)) {
            DrawTeeStub(*s, medium, seg, 0);
        } else if (!PlaceAtOwnPoint(*s, chain, seg, 0, xOffset)) {
            bool consumer = true;
            if (s->Is(SG::eSymGasLA)) {
                if (!DrawEndSymbol(*s, chain, seg.start.y)) return FALSE;
                // Once drawn, the symbol needs a connecting pipe only if it stands off the line.
                // With the line at 500, a symbol at 500 is done, while one at 560 is connected
                // like any consumer.
                consumer = std::fabs(SgDraw::InsertPoint(*s).y - seg.start.y) > st.Tolerance.equalPoint();
            }
            if (consumer) {
                if (!ConnectSymbolToChain(*s, Midpoint(seg), x, FALSE)) return FALSE;
                seg.start.x = x;
            }
        }
    }

    if (SG::tSymbol* t = eb.Symbol; t && !skipB) {
        double x = seg.end.x;
        // Whether the symbol is an armature is looked up by its block name:
        // asked once for the tests below.
        const bool armature = t->IsForNet(1) != FALSE;
        // The special armature cases come first, since the general armature branch further down
        // would match them all.
        if (armature && temperatureOptimised) {
            if (DrawArmatureBlock(*t, medium, seg, 1).isNull()) return FALSE;
        } else if (armature && chain.Name == u"Wassererwärmer") {
            if (!DrawHeaterChainArmature(chain, a, b, *t, seg)) return FALSE;
        } else if (armature && t->Is(SG::eSymWaterMeter) && m_filer->NetType == SG::eNetDrinkingWater) {
            // A connection the meter already offers is tried first. Only without one is the meter
            // drawn on the line, and that step sets the segment's end itself.
            if (ConnectArmatureToLine(*t, seg.end, x)) seg.end.x = x;
            else if (!DrawLinkWaterMeter(chain, b, *t, seg)) return FALSE;
        } else if (armature) {
            if (ConnectArmatureToLine(*t, seg.end, x)) {
                seg.end.x = x;
            } else {
                const bool valve = t->IsAnyOf({SG::eSymFreeFlowValve, SG::eSymShutOffValve});
                // Drinking-water meters are drawn above; no other net draws a
                // meter on the chain line.
                if (!valve) return FALSE;
                SgDraw::tArmature* armature = t->GetOrCreateArmature();
                if (!armature) return FALSE;
                // A valve already drawn (in any run) is not drawn again.
                for (const auto& record : armature->Media)
                    if (record && !record->Block.isNull()) return FALSE;
                SgDraw::tArmature::tMedium& r = *armature->GetMedium(bits, TRUE);
                // The valve keeps its own x from the scheme and takes only its height from the
                // chain line.
                const AcGePoint3d at(SgDraw::InsertPoint(*t).x, seg.end.y, 0.0);
                InsertBlockAt(r.Block, at, 0.0, medium, t->BlockName, t->RunTime.Pos.Storey,
                              ValveScale(*t, m_filer->NetType));
                if (r.Block.isNull()) return FALSE;
                CArrayEx<ConnTypes::tAttrData> points;
                if (st.PipeConnector) st.PipeConnector->GetConnectionPoints(r.Block, bits, TRUE, points);
                SgDraw::ConnectionsOf(r).AddOrUpdateAll(points);
                // Searching from the link's start finds the near side of the valve. With a start
                // at x 0 and connections at 180 and 220 the line stops at 180. A following link
                // that falls back on this record searches from its own far end and so leaves from
                // 220, which keeps the line out of the block.
                SG::tAttrConn* c = SgDraw::ConnectionsOf(r).FindNearest(bits, TRUE, seg.start, SG::tAttrConn::eFilterAny);
                if (!c) return FALSE;
                seg.end.x = c->Position.x;
                c->Connected = 1;
                if (st.PipeConnector) st.PipeConnector->MarkConnected(*c, TRUE);
            }
        } else if (t->Is(SG::eSymMainManifold)) {
            if (!DrawMainManifold(chain, *t, b, seg, 1)) return FALSE;
        } else if (t->Is(SG::eSymPipeRunManifold)) {
            // The manifold's level is applied only when the link comes from a riser; after a
            // symbol the link keeps the level it has.
            if (ea.IsStrang()) {
                if (CSgDrawingSanitary* drawing = sanitary()) drawing->ApplyManifoldChainLevel(chain, eb, seg);
            }
            if (!DrawPipeRunManifold(chain, *t, seg, 1)) return FALSE;
        } else if (t->Is(SG::eSymOther)) {
            DrawTeeStub(*t, medium, seg, 1);
        } else if (!PlaceAtOwnPoint(*t, chain, seg, 1, xOffset)) {
            bool consumer = true;
            if (t->Is(SG::eSymGasLA)) {
                if (!DrawEndSymbol(*t, chain, seg.end.y)) return FALSE;
                consumer = std::fabs(SgDraw::InsertPoint(*t).y - seg.end.y) > st.Tolerance.equalPoint();
            }
            const int storey = t->RunTime.Pos.Storey;
            // The symbol's connecting pipe goes on the layer of medium 4096. In the plain consumer
            // case below, the chain's layer is set again before the link itself is drawn.
            if (consumer && t->Is(SG::eSymBV)) st.CurrentLayer = GetMediumLayer(4096, storey, TRUE);
            if (consumer && medium == 32 && temperatureOptimised) {
                if (!ConnectSymbolToChain(*t, Midpoint(seg), x, FALSE)) return FALSE;
                seg.end.x = x;
                // The end is drawn back 120 units towards the start: from x 1000 to 880 for a
                // start at 0 and a unit of 1. From there a vertical piece bridges the distance
                // between two drinking-water runs, upwards if medium 16 comes first in the order,
                // else downwards.
                const AcGeVector3d back = (seg.start - seg.end).normal() * (120.0 * u);
                seg.end += back;
                const double dy = m_filer->Settings.TW.DrawDistTW * u;
                const bool up = st.MediumOrder.GetSize() > 0 && st.MediumOrder[0] == 16;
                tLineSeg closing(seg.end, seg.end + AcGeVector3d(0.0, up ? dy : -dy, 0.0));
                closing.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);
            } else if (consumer) {
                if (!ConnectSymbolToChain(*t, Midpoint(seg), x, FALSE)) return FALSE;
                seg.end.x = x;
                if (t->Is(SG::eSymBV)) {
                    st.CurrentLayer = GetMediumLayer(st.CurrentMedium[0], storey, TRUE);
                    // As the chain's last entry this symbol gets a second line over the whole link
                    // on its own layer, besides the chain's line drawn below.
                    if (b == chain.Entities.GetSize() - 1) {
                        tLineSeg vent(seg.start, seg.end);
                        vent.Draw(kColourByLayer, AcDb::kLnWtByLayer, GetMediumLayer(4096, storey, TRUE));
                    }
                }
                // The sub-chain comes after the manifold has been connected to this link.
                if (t->Is(SG::eSymStoreyManifold)) DrawArmatureSubChain(*t, medium);
            }
        }
    }

    // An id already set means that one of the steps above has drawn the line, which must not be
    // drawn twice.
    if (seg.id.isNull() && seg.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) return FALSE;
    // The id is the key here, so this can only follow the drawing.
    if (excludeLine) st.ExcludedLines[seg.id] = 1;
    // The storey is taken from entry a even if only b is the riser.
    if (ea.Kind == SG::tSymbolEntity::eStrang || eb.Kind == SG::tSymbolEntity::eStrang)
        SetEntityStorey(seg.id, SgDraw::EntryStrangPos(ea).Storey);
    return TRUE;
}

// The first symbol together with the net type picks the drawing routine; the second is not looked
// at here. A pair that fits no case draws nothing and answers FALSE.
BOOL CSgDrawing::DrawTwoSymbolChain(SG::tSymbolChain& chain)
{
    // Chains also get here by name alone, without the two-symbol flag, so the count has to be
    // checked.
    if (chain.Entities.GetSize() != 2) return FALSE;
    SG::tSymbol* first = chain.Entities[0].Symbol;
    if (!first) return FALSE;
    const int net = m_filer->NetType;
    if (first->Is(SG::eSymMainManifold) && (net == SG::eNetDrinkingWater || net == SG::eNetHeating))
        return DrawMainManifoldChain(chain, *first);
    if (first->Is(SG::eSymMultiWaterCounter) && net == SG::eNetDrinkingWater) {
        auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(this);
        return sanitary ? sanitary->DrawWaterMeterBoardChain(chain, *first) : FALSE;
    }
    if (first->Is(SG::eSymHouseConnection) && net == SG::eNetDrinkingWater)
        return DrawHouseConnectionChain(chain, *first);
    if (first->Is(SG::eSymMultiGasMeter) && net == SG::eNetGas) return DrawMultiGasMeterChain(chain, *first);
    return FALSE;
}
