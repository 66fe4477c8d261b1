// Armature chains: meters, connection types, valves and other armatures
// that sit on the pipe between a riser and what lies behind them. Their
// blocks are placed (or taken as the net drew them), their connection
// points filed, consecutive entries joined by straight pieces, and what
// hangs behind an armature drawn as its sub-chain.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgMedium.h"

#include "platform/arx/AcDb.h"
#include "platform/cadkit/EntityUtils.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr int kColourByLayer = 256;
constexpr int kGasMedium = 8192;

bool IsStrangEntry(const SG::tSymbolEntity& e) { return e.Kind == SG::tSymbolEntity::eStrang; }

bool IsInlineValve(const SG::tSymbol& s)
{
    return s.IsAnyOf({SG::eSymFreeFlowValve, SG::eSymShutOffValve, SG::eSymControlValve});
}

SgDraw::tArmature::tMedium* RecordOf(SG::tSymbol* s, int medium)
{
    SgDraw::tArmature* armature = s ? s->GetArmature() : nullptr;
    return armature ? armature->GetMedium(medium, FALSE) : nullptr;
}

// The drawn block of a neighbour and its extents; false when it has none.
bool BlockExtentsOf(SG::tSymbol* s, int medium, AcDbExtents& extents)
{
    const SgDraw::tArmature::tMedium* r = RecordOf(s, medium);
    return r && !r->Block.isNull() && GetEntityExtents(r->Block, extents);
}

// x beside a neighbour's block: `gap` left of it when it stands right of
// `from`, else `gap` right of it.
double BesideBlock(const AcDbExtents& block, double neighbourX, double fromX, double gap)
{
    return neighbourX > fromX ? block.minPoint().x - gap : block.maxPoint().x + gap;
}

} // namespace

BOOL CSgDrawing::DrawArmatureChain(SG::tSymbolChain& chain)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const int m = chain.Medium;
    const auto bits = static_cast<ConnTypes::EPipeType>(m);
    std::vector<int> open;
    for (int i = 0; i < chain.Entities.GetSize(); ++i)
        if (chain.Entities[i].IsOpen()) open.push_back(i);
    if (open.empty()) return FALSE;
    // The return's valve in front of a heat meter is set by the meter, on
    // the return led past it.
    if (const SG::tSymbol* valve = m == 2 ? HeatMeterValve(chain) : nullptr)
        open.erase(std::remove_if(open.begin(), open.end(), [&](int i) { return chain.Entities[i].Symbol == valve; }),
                   open.end());
    if (open.empty()) return FALSE;
    auto symbolAt = [&](int i) { return i >= 0 ? chain.Entities[i].Symbol : nullptr; };
    auto neighbour = [&](int i, int step) {
        for (size_t k = 0; k < open.size(); ++k)
            if (open[k] == i) {
                const long j = static_cast<long>(k) + step;
                return j >= 0 && j < static_cast<long>(open.size()) ? open[static_cast<size_t>(j)] : -1;
            }
        return -1;
    };

    const SG::tStrangPos pos = [&] {
        for (int i : open)
            if (IsStrangEntry(chain.Entities[i])) return chain.Entities[i].Strang->GetStrangPos();
        return SG::tStrangPos();
    }();
    const double off = pos.Strang >= 0 ? GetRunOffset(pos.Strang, m) : 0.0;

    // The first open connection type decides whether its consumers loop.
    SG::tSymbol* connType = nullptr;
    bool meterBesideConnType = false;
    for (int i : open)
        if (SG::tSymbol* s = symbolAt(i)) {
            if (!connType && s->Is(SG::eSymConnType)) connType = s;
            if (s->Is(SG::eSymWaterMeter) && s->BlockName != u"S_WWZ") meterBesideConnType = true;
        }
    const BOOL looping = connType && IsLoopingConnType(connType, m);
    const bool partner = connType && meterBesideConnType;

    // Meters, connection types and armatures with something behind them go
    // first (the later ones before the earlier), so that the valves beside
    // them find their blocks.
    std::vector<int> order;
    std::vector<int> rest;
    for (int i : open) {
        SG::tSymbol* s = symbolAt(i);
        if (!s) continue;
        const SgDraw::tArmature::tMedium* r = RecordOf(s, m);
        const bool behind = r && r->SubChain && !(connType && IsInlineValve(*s));
        if (s->IsAnyOf({SG::eSymWaterMeter, SG::eSymHeatMeter, SG::eSymConnType}) || behind)
            order.insert(order.begin(), i);
        else
            rest.push_back(i);
    }
    order.insert(order.end(), rest.begin(), rest.end());

    auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(this);
    // A meter behind a main shut-off is joined by the shut-off's chain.
    const bool gasShutOff = chain.FindOpenSymbolOfTypes({SG::eSymGasMainShutOff}) != nullptr;
    double reference = DBL_MAX;
    for (int i : order) {
        SG::tSymbol* s = symbolAt(i);
        if (!s->IsForNet(1)) {
            if (s->IsForNet(8) && reference != DBL_MAX) MoveHeaterConnectionToLevel(*s, m, reference);
            if (s->IsAnyOf({SG::eSymInstantHeater, SG::eSymFreshWaterStation, SG::eSymFlatStation}))
                PrepareChainConnections(chain, FALSE);
            continue;
        }
        SgDraw::tArmature* armature = s->GetOrCreateArmature();
        if (!armature) return FALSE;
        SgDraw::tArmature::tMedium& r = *armature->GetMedium(m, TRUE);
        const int sign = SG::GetSideSign(s->RunTime.Pos.Side);
        SG::tSymbol* next = symbolAt(neighbour(i, 1));
        if (r.Block.isNull()) {
            AcGePoint3d at = SgDraw::InsertPoint(*s);
            if (reference != DBL_MAX) at.y = reference;
            else at.y -= off;
            if (s->Is(SG::eSymWaterMeter)) {
                if (m == 32)
                    if (const SgDraw::tArmature::tMedium* warm = armature->GetMedium(16, FALSE)) r.Block = warm->Block;
                if (r.Block.isNull() && sanitary) {
                    if (partner) {
                        AcDbExtents block;
                        if (next && next->Is(SG::eSymConnType) && BlockExtentsOf(next, m, block))
                            at.x = BesideBlock(block, SgDraw::InsertPoint(*next).x, at.x, 135.0 * u);
                        if (m == 16) at.x -= 200.0 * u * sign;
                        SgDraw::SetInsertPoint(*s, at);
                    }
                    sanitary->DrawWaterMeter(r.Block, *s, m, TRUE);
                }
            } else if (s->Is(SG::eSymConnType)) {
                DrawConnTypeBlock(*s, m, 0.0, partner && m == 16 ? -160.0 * u : 0.0);
            } else {
                AcDbExtents block;
                if (s->IsAnyOf({SG::eSymFreeFlowValve, SG::eSymShutOffValve, SG::eSymControlValve}) && next) {
                    if (next->Is(SG::eSymWaterMeter) && BlockExtentsOf(next, m, block))
                        at.x = BesideBlock(block, SgDraw::InsertPoint(*next).x, at.x, (partner ? 210.0 : 140.0) * u);
                    else if (next->Is(SG::eSymConnType) && BlockExtentsOf(next, m, block))
                        at.x = BesideBlock(block, SgDraw::InsertPoint(*next).x, at.x, 120.0 * u);
                }
                if (looping)
                    if (SG::tSymbol* before = symbolAt(neighbour(i, -1)); before && before->Is(SG::eSymConnType))
                        at.x -= sign * st.SymbolSpacing;
                double scale = 1.0;
                if (s->IsAnyOf({SG::eSymFreeFlowValve, SG::eSymControlValve}) ||
                    (s->Is(SG::eSymShutOffValve) && m_filer->NetType == SG::eNetHeating))
                    scale = 0.4;
                CString name = s->BlockName;
                if (s->Is(SG::eSymControlValve)) {
                    const int kind = m_filer->Settings.TW.StoreyCircValveType;
                    if (kind == 0) name = u"S_CONTROLVALVE_THST";
                    else if (kind == 1) name = u"S_CONTROLVALVE_STAT";
                }
                InsertBlockAt(r.Block, at, 0.0, m, name, s->RunTime.Pos.Storey, scale);
                if (m_filer->NetType == SG::eNetGas) SgDraw::SetDrawnEntity(*s, r.Block);
            }
        }
        CArrayEx<ConnTypes::tAttrData> points;
        if (!r.Block.isNull() && st.PipeConnector) st.PipeConnector->GetConnectionPoints(r.Block, bits, TRUE, points);
        if (points.IsEmpty()) return FALSE;
        SG::AttrConnList& conns = SgDraw::ConnectionsOf(r);
        if (s->GetGasMeter()) {
            // A gas meter's row keeps its outer connections alone: where the
            // meter block joins its valve or regulator no pipe may start.
            for (const ConnTypes::tAttrData& p : points)
                for (int k = 0; k < conns.GetCount(); ++k)
                    if (!conns[k].AttributeId.isNull() && conns[k].AttributeId == p.AttributeId)
                        static_cast<ConnTypes::tAttrData&>(conns[k]) = p;
        } else {
            conns.AddOrUpdateAll(points);
        }

        // A connection type, heat meter or main shut-off is joined where its
        // block stands, which may lie off the symbol's point.
        if (AcGePoint3d at; s->IsAnyOf({SG::eSymConnType, SG::eSymHeatMeter, SG::eSymGasMainShutOff}) &&
                            GetBlockRefPos(r.Block, at))
            r.Position = at;

        if (s->Is(SG::eSymWaterMeter) && !partner) {
            // A stub from the upright meter to the level the chain runs at.
            const double level = DrawMeterStub(chain, *s, *armature);
            if (level != DBL_MAX) reference = level;
        }
        if (s->Is(SG::eSymGasMeter) && !gasShutOff) {
            const double level = FitGasMeter(*s, *armature);
            if (level != DBL_MAX) reference = level;
        }
        WriteXDataOnBlock(*s, r.Block);
    }

    const double x0 = pos.Strang >= 0 ? GetStrangGeometry(pos.Strang).GetPipe(m).Segments.GetAt(0).start.x : 0.0;
    // The point an entry offers the pipe towards the riser.
    auto endOf = [&](int index, const AcGePoint3d& towards, SG::tAttrConn*& conn) -> bool {
        conn = nullptr;
        SG::tSymbol* s = symbolAt(index);
        if (!s) return false;
        if (SgDraw::tArmature* armature = s->GetArmature()) {
            SgDraw::tArmature::tMedium* r = armature->GetMedium(m, FALSE);
            conn = r ? SgDraw::ConnectionsOf(*r).FindNearest(bits, TRUE, towards, SG::tAttrConn::eFilterFree) : nullptr;
            return conn != nullptr;
        }
        SG::AttrConnList& conns = s->GetOrCreateAttrConns();
        // A heater connection offers the point of its connection line.
        CArrayEx<ConnTypes::tAttrData> heater;
        if (const SgDraw::tHeaterConn* h = s->GetHeaterConn(); h && AddHeaterConnectionAttr(*h, m, heater)) {
            const AcGePoint3d& at = heater[0].Position;
            conn = conns.FindNearest(bits, TRUE, at, SG::tAttrConn::eFilterAny);
            if (!conn || !conn->Position.isEqualTo(at)) conn = conns.Add(heater[0]);
            return conn != nullptr;
        }
        conn = conns.FindNearest(bits, TRUE, towards, SG::tAttrConn::eFilterAny);
        return conn != nullptr;
    };
    // Where an entry stands for its pipes: its block's position when the
    // record took one, else the symbol's point.
    auto placeOf = [&](SG::tSymbol& s) {
        const SgDraw::tArmature::tMedium* r = RecordOf(&s, m);
        return r && r->Position ? *r->Position : SgDraw::InsertPoint(s);
    };
    auto levelOf = [&](int index) {
        SG::tSymbol* s = symbolAt(index);
        if (s && reference != DBL_MAX &&
            ((s->Is(SG::eSymWaterMeter) && !partner) || (s->Is(SG::eSymGasMeter) && !gasShutOff)))
            return reference;
        return s ? placeOf(*s).y : 0.0;
    };

    for (size_t k = 0; k + 1 < open.size(); ++k) {
        const int a = open[k];
        const int b = open[k + 1];
        SG::tAttrConn* ca = nullptr;
        SG::tAttrConn* cb = nullptr;
        AcGePoint3d pa, pb;
        if (IsStrangEntry(chain.Entities[b]) || !symbolAt(b)) {
            if (!endOf(a, AcGePoint3d(x0, levelOf(a), 0.0), ca)) return FALSE;
            pa = ca->Position;
            pb = AcGePoint3d(x0, pa.y, 0.0);
        } else if (IsStrangEntry(chain.Entities[a]) || !symbolAt(a)) {
            if (!endOf(b, AcGePoint3d(x0, levelOf(b), 0.0), cb)) return FALSE;
            pb = cb->Position;
            pa = AcGePoint3d(x0, pb.y, 0.0);
        } else {
            const AcGePoint3d at = placeOf(*symbolAt(b));
            if (!endOf(a, at, ca)) return FALSE;
            if (!endOf(b, ca->Position, cb)) return FALSE;
            pa = ca->Position;
            pb = cb->Position;
            // A meter end steps to the other's level on its own stub.
            if (std::fabs(pa.y - pb.y) > 10.0 * u) {
                AcGePoint3d reached;
                if (symbolAt(b)->Is(SG::eSymWaterMeter) && LeadMeterToLevel(*symbolAt(b), pa, reached)) pb = reached;
                else if (symbolAt(a)->Is(SG::eSymWaterMeter) && LeadMeterToLevel(*symbolAt(a), pb, reached)) pa = reached;
            }
        }
        tLineSeg link(pa, pb);
        SG::tSymbol* heatMeter = symbolAt(b);
        SG::tSymbol* valveOnLink =
            heatMeter && heatMeter->Is(SG::eSymHeatMeter) ? FitHeatMeter(chain, *heatMeter, link, pos.Strang) : nullptr;
        if (link.Length() > st.Tolerance.equalPoint() &&
            link.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull())
            return FALSE;
        if (valveOnLink) InsertValveOnLink(*valveOnLink, m, link);
        for (SG::tAttrConn* c : {ca, cb}) {
            if (!c) continue;
            c->Connected = 1;
            c->Seg = link;
            if (st.PipeConnector) st.PipeConnector->MarkConnected(*c, TRUE);
        }
        if (link.id.isNull()) continue;
        SetEntityStorey(link.id, pos.Storey);
        SG::tSection section;
        SumChainSections(chain, a, b, section);
        LabelPipe(m, section, link.id, pos.Storey);
        if (IsStrangEntry(chain.Entities[a]) || IsStrangEntry(chain.Entities[b])) {
            const SG::tSymbolEntity& other = chain.Entities[IsStrangEntry(chain.Entities[a]) ? b : a];
            const int side = other.Symbol ? other.Symbol->RunTime.Pos.Side : 0;
            st.RiserBranchLines[{pos.Storey, pos.Strang, side, SG::MediumToRunIndex(bits)}][chain.Supply ? 1 : 0] =
                link.id;
            AddStrangLevel(pos.Strang, m, link.start.y);
            const SG::tStrang* riser = IsStrangEntry(chain.Entities[a]) ? chain.Entities[a].Strang : nullptr;
            if (m == 16 && riser) DrawCirculationReturn(*riser, side, link, section);
        }
    }

    // A valve that ends the chain gets the stub its consumers join.
    if (!looping)
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            SG::tSymbol* s = symbolAt(*it);
            if (!s || !s->IsForNet(1)) continue;
            if (!IsInlineValve(*s)) break;
            SgDraw::tArmature::tMedium* r = RecordOf(s, m);
            const double dir = SG::GetSideSign(s->RunTime.Pos.Side) >= 0 ? 1.0 : -1.0;
            const AcGePoint3d towards = SgDraw::InsertPoint(*s) + AcGeVector3d(100.0 * u * dir, 0.0, 0.0);
            SG::tAttrConn* c = r ? SgDraw::ConnectionsOf(*r).FindNearest(bits, TRUE, towards, SG::tAttrConn::eFilterFree)
                                 : nullptr;
            if (!c) break;
            tLineSeg stub(c->Position, c->Position + AcGeVector3d((200.0 * u - st.SymbolSpacing) * dir, 0.0, 0.0));
            if (stub.Length() > st.Tolerance.equalPoint() &&
                !stub.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) {
                c->Seg = stub;
                c->Position = stub.end;
            }
            r->Chosen = c;
            break;
        }

    for (int i : order) {
        SG::tSymbol* s = symbolAt(i);
        if (!s->IsForNet(1)) continue;
        SgDraw::tArmature::tMedium* r = RecordOf(s, m);
        if (!r || !r->SubChain) continue;
        if (looping && !s->Is(SG::eSymConnType)) {
            PrepareChainConnections(*r->SubChain, TRUE);
            DrawConnTypeSubChain(*r->SubChain, -1);
        } else {
            DrawArmatureSubChain(*s, m);
        }
    }
    return TRUE;
}

void CSgDrawing::DrawCirculationReturn(const SG::tStrang& riser, int side, const tLineSeg& link,
                                       const SG::tSection& section)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const SG::tStrangPos pos = riser.GetStrangPos();
    const int count = side == 0 || side == 1 ? riser.Sides[side].RunTime.PipeCount[1] : 0;
    if (count == 0 || pos.Strang < 0) return;
    // Beside the warm link at the riser, up across the warm pipe, which
    // gets a gap there.
    const AcGePoint3d& atRiser = link.start;   // the link leaves the riser
    const double x = atRiser.x + SG::GetSideSign(side) * 100.0 * u;
    tLineSeg up(AcGePoint3d(x, atRiser.y, 0.0), AcGePoint3d(x, atRiser.y + 100.0 * u, 0.0));
    const int medium = count > 1 ? 32 : 16;
    const AcDbObjectId layer = count > 1 ? GetMediumLayer(32, pos.Storey, TRUE) : st.CurrentLayer;
    if (up.Draw(kColourByLayer, AcDb::kLnWtByLayer, layer).isNull()) return;
    LabelPipe(medium, section, up.id, pos.Storey);
    AddStrangLevel(pos.Strang, medium, up.end.y);
    GetStrangGeometry(pos.Strang).GetPipe(16).CutGap(up.start.y, up.end.y);
}

double CSgDrawing::FitGasMeter(SG::tSymbol& meter, SgDraw::tArmature& armature, BOOL raiseInlet)
{
    tState& st = *m_state;
    SgDraw::tArmature::tMedium* found = armature.GetMedium(kGasMedium, FALSE);
    if (!found) return DBL_MAX;
    SgDraw::tArmature::tMedium& record = *found;
    const double u = st.DrawingUnit;
    SG::AttrConnList& conns = SgDraw::ConnectionsOf(record);
    if (conns.GetCount() < 2) return DBL_MAX;
    SG::tAttrConn& in = conns[0];
    SG::tAttrConn& out = conns[1];
    const SG::tStrangSide* side = m_filer->GetStrangSide(meter.RunTime.Pos.GetSidePos());
    const SG::tGasMeterData* data = meter.FindGasMeterData();
    // Several meters on one side, or a corner valve, take the inlet up to
    // the next full 200 above it.
    const bool raise = raiseInlet &&
                       ((side && side->CountSymbolsOfType(SG::eSymGasMeter) > 1) || (data && data->Form == 0));
    if (raise) {
        const double grid = 200.0 * u;
        const double y = std::ceil((75.0 * u + in.Position.y) / grid) * grid;
        tLineSeg stub(in.Position, AcGePoint3d(in.Position.x, y, in.Position.z));
        if (stub.Length() > st.Tolerance.equalPoint() &&
            !stub.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) {
            LabelPipe(kGasMedium, meter.Section1, stub.id, meter.RunTime.Pos.Storey);
            in.Seg = stub;
            in.Position = stub.end;
        }
    }
    // The outlet leaves 100 away from the inlet; what lies behind the
    // meter is joined there.
    const double dir = out.Position.x >= in.Position.x ? 1.0 : -1.0;
    tLineSeg stub(out.Position, out.Position + AcGeVector3d(100.0 * u * dir, 0.0, 0.0));
    if (!stub.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) {
        LabelPipe(kGasMedium, meter.Section1, stub.id, meter.RunTime.Pos.Storey);
        out.Seg = stub;
        out.Position = stub.end;
    }
    record.Chosen = &out;
    return in.Position.y;
}

const SG::tSymbol* CSgDrawing::HeatMeterValve(const SG::tSymbolChain& chain) const
{
    const SG::tSymbol* meter = nullptr;
    for (const SG::tSymbolEntity& e : chain.Entities)
        if (e.IsOpen() && e.Symbol && e.Symbol->Is(SG::eSymHeatMeter)) {
            meter = e.Symbol;
            break;
        }
    if (!meter) return nullptr;
    const SG::tSymbol* valve = nullptr;
    for (const SG::tSymbolEntity& e : chain.Entities)
        if (e.IsOpen() && e.Symbol && e.Symbol->Is(SG::eSymShutOffValve) && e.Symbol->Key < meter->Key) valve = e.Symbol;
    return valve;
}

SG::tSymbol* CSgDrawing::FitHeatMeter(SG::tSymbolChain& chain, SG::tSymbol& meter, tLineSeg& link, int riser)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    SgDraw::tArmature::tMedium* r = RecordOf(&meter, chain.Medium);
    if (!r || riser < 0 || (chain.Medium != 1 && chain.Medium != 2)) return nullptr;
    const double dir = link.end.x >= link.start.x ? 1.0 : -1.0;
    const AcGePoint3d along = link.start + AcGeVector3d(500.0 * u * dir, 0.0, 0.0);
    SG::tAttrConn* c =
        SgDraw::ConnectionsOf(*r).FindNearest(static_cast<ConnTypes::EPipeType>(1024), TRUE, along, SG::tAttrConn::eFilterAny);
    if (!c) return nullptr;
    const double rlOffset = GetRunOffset(riser, 2);
    const double h = 60.0 * u > rlOffset ? 100.0 * u : rlOffset + 40.0 * u;
    double x = (h - st.SymbolSpacing) * dir + c->Position.x;
    SG::tSymbol* valve = const_cast<SG::tSymbol*>(HeatMeterValve(chain));
    if (valve) x += 100.0 * u * dir;
    if (chain.Medium == 1) {
        // The flow only passes the meter; its block is the return's.
        EraseObject(r->Block);
        r->Block.setNull();
        link.end.x = x;
        // The flow goes on from where this link ends, the meter's block
        // being gone.
        SG::AttrConnList& conns = SgDraw::ConnectionsOf(*r);
        for (int i = 0; i < conns.GetCount(); ++i) conns[i].Position.x = x;
        return nullptr;
    }
    // Without room beyond the meter's point the return keeps its link to
    // the meter alone, and the valve sits on that link.
    if ((x - c->Position.x) * dir <= st.Tolerance.equalPoint()) return valve;
    // The return keeps its link to the meter and is led on from the
    // meter's far side to where the flow ends; the valve in front of the
    // meter sits on that piece.
    tLineSeg past(c->Position, AcGePoint3d(x, c->Position.y, c->Position.z));
    if (past.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) return nullptr;
    SetEntityStorey(past.id, meter.RunTime.Pos.Storey);
    LabelPipe(chain.Medium, meter.Section1, past.id, meter.RunTime.Pos.Storey);
    c->Connected = 1;
    c->Seg = past;
    if (st.PipeConnector) st.PipeConnector->MarkConnected(*c, TRUE);
    if (valve) InsertValveOnLink(*valve, chain.Medium, past);
    return nullptr;
}

void CSgDrawing::InsertValveOnLink(SG::tSymbol& valve, int medium, const tLineSeg& link)
{
    SgDraw::tArmature* armature = valve.GetOrCreateArmature();
    if (!armature || link.id.isNull()) return;
    SgDraw::tArmature::tMedium& v = *armature->GetMedium(medium, TRUE);
    const AcGePoint3d mid = link.start + (link.end - link.start) * 0.5;
    InsertBlockAt(v.Block, mid, 0.0, medium, valve.BlockName, valve.RunTime.Pos.Storey, 0.4);
    AcDbObjectId piece;
    if (!v.Block.isNull()) ConnectLineToSymbol(v.Block, link.id, piece);
}

void CSgDrawing::MoveHeaterConnectionToLevel(SG::tSymbol& heater, int medium, double level)
{
    SgDraw::tHeaterConn* conn = heater.GetHeaterConn();
    const int slot = SgDraw::tHeaterConn::GetSlot(medium);
    tLineSeg line;
    // Read again: the net may have redrawn the line since it was filed.
    if (!conn || slot < 0 || !line.Read(conn->Lines[slot])) return;
    AcGePoint3d& point = conn->Points[slot];
    const AcGePoint3d from = point.isEqualTo(AcGePoint3d::kOrigin) ? line.end : point;
    const int edge = line.GetNearestEdge(from);
    const AcGePoint3d old = line.GetEdgePoint(edge);
    const AcGePoint3d moved(old.x, level, old.z);
    line.SetEdgePoint(edge, moved);
    if (!line.Write()) return;
    point = moved;
    // The point the chain's pipe takes moves with it.
    if (SG::tAttrConn* c = heater.GetOrCreateAttrConns().FindNearest(static_cast<ConnTypes::EPipeType>(medium), TRUE, old,
                                                                     SG::tAttrConn::eFilterAny))
        if (c->Position.isEqualTo(old, AcGeTol(m_state->Tolerance.equalPoint(), m_state->Tolerance.equalPoint())))
            c->Position = moved;
}
