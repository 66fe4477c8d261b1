// A symbol's connection points for a medium, the chain pre-pass that files
// them on the symbol with the junctions their points ask for, and the small
// connection look-ups the chain drawing shares.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/cadtools/EntityFunctions.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgMedium.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbObject.h"
#include "platform/cadkit/ObjectFilters.h"

#include <cmath>

namespace {

// Finds where pipes attach to a symbol for a given medium and files those points on the symbol.
// PrepareChainConnections walks a chain, reads each symbol's points through GetSymbolConnections
// and stores them in its connection list, adding a junction block, or a node circle for waste
// water, where a point needs one. GetEntryPoint later reads that list and falls back to the
// insertion point when nothing is filed. The connector, current layer and entity storeys are
// shared through m_state.
constexpr unsigned int kHeatingMedia = 0x30003;
constexpr int kWasteWater = 128;

// The text of a connection attribute; empty when it does not open.
CString AttributeText(const AcDbObjectId& id)
{
    AcDbAttribute* attribute = nullptr;
    if (id.isNull() || acdbOpenObject(attribute, id, AcDb::kForRead) != Acad::eOk) return CString();
    // Copied before the close, because textStringConst returns a pointer into the attribute.
    const CString text(attribute->textStringConst());
    attribute->close();
    return text;
}

AcDbObjectIdArray ToIdArray(const SG::tObjectIdList& list)
{
    AcDbObjectIdArray ids;
    for (int i = 0; i < list.GetSize(); ++i) ids.append(FromRecordId(list[i]));
    return ids;
}

} // namespace

// A heater's own point takes precedence over those the pipe connector finds. The result is the
// number of points in the list, and 0 for an entry without a symbol, such as a riser.
int CSgDrawing::GetSymbolConnections(const SG::tSymbolEntity& entry, int medium, BOOL flag,
                                     CArrayEx<ConnTypes::tAttrData>& list)
{
    for (;;) {
        list.RemoveAll();
        SG::tSymbol* symbol = entry.Symbol;
        if (!symbol) return 0;
        if (const SgDraw::tHeaterConn* heater = symbol->GetHeaterConn())
            if (AddHeaterConnectionAttr(*heater, medium, list)) return 1;
        const int n = m_state->PipeConnector
                          ? m_state->PipeConnector->GetConnectionPoints(SgDraw::DrawnEntity(*symbol),
                                                                        static_cast<UINT>(medium), flag, list)
                          : 0;
        if (n != 0) return static_cast<int>(list.GetSize());
        // Medium 32 without points falls back to 16 on symbols of that net. The second round runs
        // with 16, so it cannot repeat again.
        if (medium == 32 && symbol->IsForNet(16)) {
            medium = 16;
            continue;
        }
        return static_cast<int>(list.GetSize());
    }
}

void CSgDrawing::PrepareChainConnections(SG::tSymbolChain& chain, BOOL loopDefault)
{
    tState& st = *m_state;
    const int m = chain.Medium;
    const bool waste = m == kWasteWater;
    // One list for all entries: each read empties it first.
    CArrayEx<ConnTypes::tAttrData> points;
    for (int e = 0; e < chain.Entities.GetSize(); ++e) {
        SG::tSymbolEntity& entry = chain.Entities[e];
        if (!entry.IsOpen() || !entry.Symbol) continue;
        SG::tSymbol& symbol = *entry.Symbol;
        SG::AttrConnList& conns = symbol.GetOrCreateAttrConns();
        GetSymbolConnections(entry, m, waste ? TRUE : FALSE, points);
        // Collects the media filed so far for this entry only.
        ConnTypes::EPipeType used = 0;
        for (int i = 0; i < points.GetSize(); ++i) {
            const ConnTypes::tAttrData& a = points[i];
            const bool universal = (a.Medium & SG::MediumUniversalFlag) != 0;
            // One junction per medium is enough: after a point for medium 8, a second one for 8
            // that needs a junction is skipped. Points without a junction pass, as do universal
            // points in waste water.
            if ((a.Medium & used) && a.NeedsJunction && !(universal && waste)) continue;
            if (symbol.Is(SG::eSymFlatStation)) {
                SG::tSymbolDrawData& data = *symbol.GetOrCreateDrawData();
                // The two texts are filtered out only when the station offers exactly three
                // points, and not in the named chain.
                if (points.GetSize() == 3 && chain.Name != u"FHManifoldAtWoSt") {
                    const CString text = AttributeText(a.AttributeId);
                    if (text == u"HSW_FM" || text == u"HRW_FM") continue;
                }
                // A heating point is dropped when one of the station's own entities is already
                // found there.
                if ((a.Medium & kHeatingMedia) &&
                    !FilterSingleObjectAtPoint(ToIdArray(data.Entities), a.Position, st.DrawingUnit).isNull())
                    continue;
            }
            SG::tAttrConn* c = conns.AddOrUpdate(a);
            used |= a.Medium;
            if (!a.NeedsJunction) continue;
            if (waste) {
                AcDbObjectId circle;
                InsertNodeCircle(circle, a.Position, st.PipeConnector ? st.PipeConnector->NodeRadius : 0.0,
                                 &st.CurrentLayer);
                continue;
            }
            // A connection that already has a junction keeps it, so a repeated pass does not
            // insert a second block.
            if (c->Junction) continue;
            c->Junction = std::make_unique<SG::tAttrConn::tJunction>();
            SG::tAttrConn::tJunction& j = *c->Junction;
            j.Loop = symbol.Is(SG::eSymStoreyManifold) ? 0 : (IsLoopConnected(symbol, m, loopDefault) ? 1 : 0);
            // The order of these tests matters: a hot-water claim can turn the loop on for 16 or
            // 32, and the fresh-water station test after it can turn it off again for 16.
            if (j.Loop == 0 && (m == 16 || m == 32) && symbol.HasClaim(SG::AttrClaimHotWater)) j.Loop = 1;
            if (symbol.Is(SG::eSymFreshWaterStation) && m == 16 && m_filer->NetType == SG::eNetDrinkingWater &&
                (GetSymbolProps(symbol).Media & 32))
                j.Loop = 0;
            // A looped junction is inserted unrotated, any other turned by 90 degrees.
            if (st.PipeConnector)
                st.PipeConnector->EnsureJunction(j.Block, *c, j.Loop == 1 ? 0.0 : M_PI / 2.0, &st.CurrentLayer);
            CArrayEx<ConnTypes::tAttrData> ends;
            // The ends are read with the current medium, not the chain's, and are taken over only
            // if there are exactly two; otherwise they keep their initial values.
            if (!j.Block.isNull() && st.PipeConnector &&
                st.PipeConnector->GetConnectionPoints(j.Block, static_cast<UINT>(st.CurrentMedium[1]), FALSE, ends) ==
                    2) {
                for (int k = 0; k < 2; ++k) static_cast<ConnTypes::tAttrData&>(j.Ends[k]) = ends[k];
            }
        }
    }
}

AcDbObjectId CSgDrawing::GetConnectionEntity(SG::tSymbol& symbol, int medium)
{
    if (symbol.IsForNet(1)) {
        SgDraw::tArmature* armature = symbol.GetOrCreateArmature();
        if (armature) return armature->GetMedium(static_cast<unsigned>(medium), TRUE)->Block;
    }
    return SgDraw::DrawnEntity(symbol);
}

// Both manifold kinds keep a list per medium here, although GetConnectionEntity uses a per-medium
// block only for symbols of net 1.
SG::AttrConnList& CSgDrawing::GetConnectionList(SG::tSymbol& symbol, int medium)
{
    if (symbol.IsForNet(1) || symbol.Is(SG::eSymStoreyManifold) || symbol.Is(SG::eSymPipeRunManifold)) {
        SgDraw::tArmature* armature = symbol.GetOrCreateArmature();
        if (armature) return SgDraw::ConnectionsOf(*armature->GetMedium(medium, TRUE));
    }
    return symbol.GetOrCreateAttrConns();
}

// Only x is looked up; y is the caller's and z is 0. A symbol gives its filed connection or
// insertion point, a riser the start of its pipe's first segment, and an entry with neither gives
// x = 0.
AcGePoint3d& CSgDrawing::GetEntryPoint(AcGePoint3d& out, const SG::tSymbolEntity& entry, double y, int medium)
{
    double x = 0.0;
    if (entry.Symbol) {
        // Uses the getter that does not create, so a mere look-up adds no list to the symbol; null
        // is handled below.
        SG::AttrConnList* conns = entry.Symbol->GetAttrConns();
        const SG::tAttrConn* c = conns ? conns->Find(static_cast<ConnTypes::EPipeType>(medium), FALSE) : nullptr;
        x = c ? c->Position.x : SgDraw::InsertPoint(*entry.Symbol).x;
    } else if (entry.Strang) {
        const int riser = entry.Strang->GetStrangPos().Strang;
        // A run without segments raises the class library's exception.
        x = GetStrangGeometry(riser).GetPipe(static_cast<unsigned>(medium)).Segments.GetAt(0).start.x;
    }
    out.set(x, y, 0.0);
    return out;
}

BOOL CSgDrawing::ConnectLineToSymbol(const AcDbObjectId& block, const AcDbObjectId& line, AcDbObjectId& newPiece)
{
    newPiece.setNull();
    CPipeConnector* pc = m_state->PipeConnector;
    if (!pc || !pc->ConnectPipeToSymbol(block, line, &newPiece)) return FALSE;
    const int* storey = m_state->EntityStorey.Find(line);
    // The new piece inherits the storey of the line it came from. The storey is passed by value,
    // so changing the map that the pointer leads into does no harm.
    if (storey && !newPiece.isNull()) SetEntityStorey(newPiece, *storey);
    return TRUE;
}

BOOL CSgDrawing::IsLoopConnected(const SG::tSymbol& symbol, int medium, BOOL byDefault) const
{
    if (medium != 8 && medium != 16) return FALSE;
    const int v = symbol.LoopMode[medium == 8 ? 0 : 1];
    // -1 means the symbol leaves the choice to the caller; of the other values only 1 means
    // looped.
    if (v == -1) return byDefault;
    return v == 1 ? TRUE : FALSE;
}

// The medium is compared as a whole value, so a combination such as 3 matches no case and gives
// FALSE.
BOOL CSgDrawing::HasConsumerArmatures(const SG::tSymbol& symbol, int medium) const
{
    if (medium <= 0) return FALSE;
    if (medium == 1 || medium == 2)
        return symbol.IsAnyOf({SG::eSymFHManifold, SG::eSymH1105, SG::eSymHeatExchanger, SG::eSymH11,
                               SG::eSymFreshWaterStation});
    if (medium == 8 || medium == 16)
        return symbol.RunTime.Pos.Storey == 0 && symbol.IsForNet(16) && m_filer->IsMorvanaSmart() &&
                       (symbol.BlockName == u"S_95" || symbol.BlockName == u"EN806_95")
                   ? TRUE
                   : FALSE;
    // Only "SD_" starting at the second character rules a symbol out: "_SD_1" is found at 1 and
    // fails, while "SD_1" is found at 0 and passes.
    if (medium == 8192) return symbol.IsForNet(64) && symbol.BlockName.Find(u"SD_") != 1 ? TRUE : FALSE;
    return FALSE;
}

BOOL CSgDrawing::AddHeaterConnectionAttr(const SgDraw::tHeaterConn& heater, int medium,
                                         CArrayEx<ConnTypes::tAttrData>& list)
{
    const int slot = SgDraw::tHeaterConn::GetSlot(static_cast<unsigned>(medium));
    if (slot < 0) return FALSE;
    // Without a line, a point at the origin counts as not set. With a line, even the origin is
    // accepted.
    if (heater.Lines[slot].isNull() && heater.Points[slot].isEqualTo(AcGePoint3d::kOrigin)) return FALSE;
    ConnTypes::tAttrData data;
    data.Medium = static_cast<ConnTypes::EPipeType>(medium);
    data.Position = heater.Points[slot];
    list.Add(data);
    return TRUE;
}
