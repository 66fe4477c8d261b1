// The stub from a consumer's or heat source's connection to its chain line,
// with the special routes some symbols take and the valves drawn in front
// of a consumer; and the stub of a T-piece with its branch chains.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgConnMode.h"
#include "scheme/model/SgMedium.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDb.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbObject.h"
#include "platform/cadkit/BlockInsert.h"

#include <cmath>

namespace {

// Media are bit values, so one mask tests several at once: here 1, 2, 0x10000 and 0x20000.
constexpr unsigned int kHeatingMedia = 0x30003;
constexpr int kWasteWater = 128;
constexpr int kColourByLayer = 256;

// Coinciding points give the zero vector instead of a division by zero, so callers that scale the
// result simply do not move. From (0,0) to (3,4) it gives (0.6, 0.8).
AcGeVector3d UnitVector(const AcGePoint3d& from, const AcGePoint3d& to)
{
    AcGeVector3d v = to - from;
    const double length = v.length();
    return length > 0.0 ? v / length : AcGeVector3d(0.0, 0.0, 0.0);
}

// The insertion point of a block reference; FALSE when it does not open.
BOOL ReadPosition(const AcDbObjectId& id, AcGePoint3d& out)
{
    AcDbBlockReference* ref = nullptr;
    if (id.isNull() || acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return FALSE;
    out = ref->position();
    // A reference left open for read would block a later open for write.
    ref->close();
    return TRUE;
}

} // namespace

// Finds the symbol's connection nearest to the chain point, routes the stub from there to the
// chain's height and returns in x where it arrives. The connection's Seg keeps the line that
// reaches the chain, and its id marks the stub as drawn for later calls.
BOOL CSgDrawing::ConnectSymbolToChain(SG::tSymbol& symbol, const AcGePoint3d& chainPoint, double& x, BOOL locateOnly)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const int cm = st.CurrentMedium[0];
    const int lm = st.CurrentMedium[1];
    const auto cmBits = static_cast<ConnTypes::EPipeType>(cm);
    const int storey = symbol.RunTime.Pos.Storey;

    // A flat station asks for a free connection when the medium is a heating one; other cases
    // accept any.
    const int freeFilter =
        symbol.Is(SG::eSymFlatStation) && (cmBits & kHeatingMedia) ? SG::tAttrConn::eFilterFree : SG::tAttrConn::eFilterAny;
    SG::AttrConnList& conns = symbol.GetOrCreateAttrConns();
    SG::tAttrConn* c = conns.FindNearest(cmBits, FALSE, chainPoint, freeFilter);
    // The second current medium is tried when the first has no connection; the call fails when
    // neither has one.
    if (!c) c = conns.FindNearest(static_cast<ConnTypes::EPipeType>(lm), TRUE, chainPoint, SG::tAttrConn::eFilterAny);
    if (!c) return FALSE;

    int endFilter = SG::tAttrConn::eFilterAny;
    if (cm == 32 && c->NeedsJunction) endFilter = SG::tAttrConn::eFilterFree;
    if (cm == 8 && symbol.HasClaim(SG::AttrClaimColdWater)) endFilter = SG::tAttrConn::eFilterFree;
    SG::tAttrConn* e = c->FindConnection(chainPoint, endFilter);
    if (!e || e->Medium == 0) return FALSE;
    tLineSeg& seg = e->Seg;

    // The stub was drawn by an earlier call. An upright one is kept and just its x is reported; a
    // slanted one goes on to be routed anew. For waste water the caller's x is left alone here,
    // because the bend shifts the arrival point away from the connection.
    if (!seg.id.isNull()) {
        if (cm != kWasteWater) x = e->Position.x;
        if ((seg.end - seg.start).isParallelTo(AcGeVector3d::kYAxis, st.Tolerance)) return TRUE;
    }
    x = e->Position.x;
    seg.start.set(e->Position.x, e->Position.y, seg.start.z);
    // The chain point gives the height alone, so the stub starts out upright above or below the
    // connection.
    seg.end.set(x, chainPoint.y, seg.start.z);
    const bool chainAbove = seg.end.y > seg.start.y;

    // Stays true for routes that draw or adapt their own lines; the plain drawing further down,
    // with its bend and valves, runs just when it is false.
    bool special = true;
    if (symbol.Is(SG::eSymSmallHeater) && chainAbove && (cm == 1 || cm == 2)) {
        // Media 1 and 2 swing out to opposite sides before rising. With a unit of 1 and a
        // connection at x 1000, medium 1 rises at 850 and medium 2 at 1150.
        x += cm == 1 ? -150.0 * u : 150.0 * u;
        tLineSeg horizontal(e->Position, AcGePoint3d(x, e->Position.y, e->Position.z));
        horizontal.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);
        seg = tLineSeg(horizontal.end, AcGePoint3d(x, chainPoint.y, e->Position.z));
        seg.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);
        // The stored position follows the rising line, since a later call reads x from it rather
        // than from the segment.
        e->Position.x = x;
    } else if (symbol.Is(SG::eSymFreshWaterStation) && cm == 32 && chainAbove) {
        // The route dips below the connection before it rises to the left. With a unit of 1, a
        // connection at (1000, 500) and the chain at height 900, it runs to (1000, 450), (750,
        // 450) and (750, 900).
        x -= 250.0 * u;
        tLineSeg down(e->Position, e->Position - AcGeVector3d(0.0, 50.0 * u, 0.0));
        down.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);
        tLineSeg horizontal(down.end, AcGePoint3d(x, down.end.y, down.end.z));
        horizontal.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);
        seg = tLineSeg(horizontal.end, AcGePoint3d(x, chainPoint.y, horizontal.end.z));
        seg.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);
        e->Position.x = x;
    } else {
        special = false;
        const SgDraw::tHeaterConn* heater =
            symbol.IsAnyOf({SG::eSymWaterHeater, SG::eSymDecentralHeater, SG::eSymHeatGenerator, SG::eSymSmallHeater,
                            SG::eSymFreshWaterStation})
                ? symbol.GetHeaterConn()
                : nullptr;
        tLineSeg line;
        // If the heater data already names a line for this medium, that line is stretched to the
        // chain instead of a new one being drawn.
        if (heater && line.Read(heater->GetLine(cm))) {
            const int slot = SgDraw::tHeaterConn::GetSlot(cm);
            AcGePoint3d ref = heater->Points[slot];
            // The origin stands for a point that was not recorded; the end near the chain then
            // decides which edge is moved.
            if (ref.isEqualTo(AcGePoint3d::kOrigin)) ref = seg.end;
            line.SetEdgePoint(line.GetNearestEdge(ref), AcGePoint3d(x, chainPoint.y, 0.0));
            line.Write();
            seg = line;
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, line.id, AcDb::kForWrite) == Acad::eOk) {
                entity->setLayer(st.CurrentLayer);
                entity->close();
            }
            special = true;
        } else if (symbol.Is(SG::eSymHotWaterTank)) {
            // The stub steps sideways away from the tank's insertion point, by a distance that
            // depends on the run offset. With a unit of 1 and an offset of 30 it is 80 to a chain
            // above and 70 to one below. `special` stays false, so the upright part is still drawn
            // below.
            const double off = GetRunOffset(symbol.RunTime.Pos.Strang, cm);
            const double d = chainAbove ? 50.0 * u + off : 100.0 * u - off;
            x += SgDraw::InsertPoint(symbol).x > e->Position.x ? -d : d;
            seg.start.x = seg.end.x = x;
            tLineSeg horizontal(e->Position, seg.start);
            horizontal.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);
            e->Position.x = x;
        }
    }

    if (!special) {
        if (cm == kWasteWater) {
            // Waste water enters the chain by a slanted piece, at most half the stub long so that
            // a straight part remains. With a unit of 1, a stub from (0, 0) to (0, 300) and the
            // chain point at (500, 300), the bend runs from (0, 200) to (100, 300) and x becomes
            // 100.
            const double b = std::min(100.0 * u, seg.Length() / 2.0);
            const AcGeVector3d dir = UnitVector(seg.start, seg.end);
            const double k = UnitVector(seg.end, chainPoint).x;
            tLineSeg bend(AcGePoint3d(seg.end.x, seg.end.y - b * dir.y, seg.end.z),
                          AcGePoint3d(seg.end.x + b * k, seg.end.y, seg.end.z));
            bend.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);
            // The straight part must be cut back before it is drawn, or it would run on past the
            // start of the bend.
            seg.end = bend.start;
            x = bend.end.x;
            if (symbol.Section1.Length > 0.0 || symbol.Section0.Length > 0.0) LabelShortLine(kWasteWater, bend.id);
        }
        if (locateOnly) return TRUE;
        if (seg.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) return FALSE;
        // This may split the stub and point Seg at the piece that goes on to the chain, so the
        // label below has to read seg.id afterwards.
        if (HasConsumerArmatures(symbol, cm)) DrawConsumerValves(symbol, *e);
    }

    e->Connected = 1;
    if (st.PipeConnector) st.PipeConnector->MarkConnected(*e, TRUE);
    LabelPipe(cm, symbol.Section1, seg.id, storey);
    return TRUE;
}

// Places the valve on the drawn stub and splits the line there. Media other than 1, 2, 8, 16 and
// 8192 return early and leave the stub whole, as does an unlisted valve type for media 1 and 2.
void CSgDrawing::DrawConsumerValves(SG::tSymbol& symbol, SG::tAttrConn& e)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const int cm = st.CurrentMedium[0];
    const int storey = symbol.RunTime.Pos.Storey;
    tLineSeg& seg = e.Seg;
    const AcGeVector3d dir = UnitVector(seg.start, seg.end);
    AcDbObjectId valve;

    if (cm == 1 || cm == 2) {
        const bool supply = cm == 1;
        CString block;
        double rotation = M_PI / 2.0;
        switch (symbol.ValveType) {
        case 1: block = supply ? u"H_701" : u"H_STRV"; break;
        case 2:
            block = supply ? u"H_DIFFREG_A" : u"H_DIFFREG_B";
            if (supply) rotation = 3.0 * M_PI / 2.0;
            break;
        case 3: block = u"H_701"; break;
        default: return;
        }
        // The record belongs to the drawn entity and is shared by media 1 and 2, so the call for
        // medium 2 can find the valve that medium 1 placed.
        std::unique_ptr<SgDraw::tArmature>& slot = st.Armatures[SgDraw::DrawnEntity(symbol)];
        if (!slot) slot = std::make_unique<SgDraw::tArmature>();
        SgDraw::tArmature& armature = *slot;
        const double d = symbol.IsAnyOf({SG::eSymHeatExchanger, SG::eSymH11}) ? 70.0 * u : 250.0 * u;
        AcGePoint3d p(seg.start.x, seg.start.y + dir.y * d, 0.0);
        SgDraw::tArmature::tMedium* supplyRecord = armature.GetMedium(1, TRUE);
        AcGePoint3d supplyAt;
        // The valve of medium 2 takes the height of its partner if that lies strictly inside its
        // own stub. For a stub from 0 to 1000 with its valve due at 250, a partner at 400 moves it
        // to 400, while one at 1200 leaves it at 250.
        if (!supply && ReadPosition(supplyRecord->Block, supplyAt)) {
            const double lo = std::min(seg.start.y, seg.end.y) + 1e-10;
            const double hi = std::max(seg.start.y, seg.end.y) - 1e-10;
            if (supplyAt.y > lo && supplyAt.y < hi) p.y = supplyAt.y;
        }
        SgDraw::tArmature::tMedium* r = armature.GetMedium(e.Medium, TRUE);
        InsertBlockAt(r->Block, p, rotation, cm, block, storey, 0.4);
        valve = r->Block;
        if (!supply) LinkSymbolBlocks(supplyRecord->Block, r->Block, symbol.ValveType == 2 ? TRUE : FALSE);
        SG::AddObjectIdToList(armature.Entities, ToRecordId(r->Block), true);
    } else if (cm == 8192 || cm == 8 || cm == 16) {
        const double len = 156.0 * u;
        const double margin = cm == 8192 ? 50.0 * u : 100.0 * u;
        // The valve sits one margin from the consumer if the stub has room for it and a margin at
        // both ends, else in the middle. With a unit of 1, medium 8192 needs more than 256 and
        // gets its centre at 128; media 8 and 16 need more than 356 and get 178.
        const AcGePoint3d p = seg.Length() > 2.0 * margin + len
                                  ? seg.start + dir * (len / 2.0 + margin)
                                  : seg.start + (seg.end - seg.start) / 2.0;
        if (cm == 8192) {
            // The straight shut-off valve with thermal cut-off ("G_AH_TAE");
            // the factory makes every drawing of a gas document a gas drawing.
            if (m_filer->NetType != SG::eNetGas) return;
            static_cast<CSgDrawingGas*>(this)->InsertShutOffValve(valve, p, M_PI / 2.0, 1, 1, symbol.RunTime.Pos.Side);
            if (!valve.isNull() && !symbol.GetHeaterConn()) {
                if (SgDraw::tArmature* armature = symbol.GetOrCreateArmature()) {
                    armature->GetMedium(e.Medium, TRUE)->Block = valve;
                    SG::AddObjectIdToList(armature->Entities, ToRecordId(valve), true);
                }
            }
        } else {
            InsertBlockAt(valve, p, M_PI / 2.0, cm, CString(u"S_VALVE"), storey, 1.0);
        }
    } else {
        return;
    }
    if (valve.isNull()) return;

    AcDbObjectId piece;
    if (!ConnectLineToSymbol(valve, seg.id, piece) || piece.isNull()) return;
    // The stub was split at the valve: the part that kept the stub's line
    // is the short piece at the consumer; the new piece runs on to the chain.
    if (symbol.Section1.Length > 0.0) LabelShortLine(cm, seg.id);
    // The caller labels and keeps e.Seg as the line to the chain, so it must now hold the new
    // piece.
    seg.Read(piece);
}

// Moves the given edge of the chain segment to the foot of the stub, draws the stub upwards from
// it and then the branch chains.
void CSgDrawing::DrawTeeStub(SG::tSymbol& tee, int medium, tLineSeg& segment, int edge)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    SG::tAttrConn* c = tee.GetOrCreateAttrConns().Find(static_cast<ConnTypes::EPipeType>(medium), TRUE);
    // A stub with an id was drawn before; returning here keeps the edge from being shifted twice
    // and the branches from being drawn again.
    if (!c->Seg.id.isNull()) return;
    const double len = medium == kWasteWater ? 100.0 * u : 70.0 * u;
    const AcGeVector3d dir = UnitVector(segment.start, segment.end);
    AcGePoint3d p = segment.GetEdgePoint(edge);
    // The run index spreads the stubs of different media along the chain: with a unit of 1 and a
    // length of 70, index 2 moves the foot by 140 in the direction of the segment.
    p.x += dir.x * len * SG::MediumToRunIndex(static_cast<unsigned>(medium));
    segment.SetEdgePoint(edge, p);
    c->Seg = tLineSeg(p, p + AcGeVector3d(0.0, len, 0.0));
    // Waste water leaves at a slant. For a horizontal segment and a unit of 1, the end lies 100 up
    // and 100 to one side: along the segment for mode 4, otherwise to the side given by the mode's
    // sign, whichever way the segment runs.
    if (medium == kWasteWater)
        c->Seg.end.x += tee.ConnMode == 4 ? dir.x * len : std::fabs(dir.x) * SG::GetConnModeSign(tee.ConnMode) * len;
    c->Seg.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);
    SgDraw::tTPeace* data = tee.GetOrCreateTPeace();
    if (!data) return;
    for (auto& branch : data->GetMedium(static_cast<unsigned>(medium))->Branches)
        if (branch) DrawSymbolChain(*branch);
}
