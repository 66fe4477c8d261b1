// The drinking-water net's heat sources: the water heater drawn as its
// component block, fitted below the storey's hanger level and exploded into
// its connection lines; the decentral heater; the fresh-water station.

#include "scheme/cadtools/BlockExtents.h"
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/HeatingSymbolHelpers.h"
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/cadkit/BlockInsert.h"

namespace {

// The drinking-water pipe types a station's connection points are read for.
constexpr UINT kStationMedia = 4 | 8 | 16 | 32 | 64;

// Texts of the right side's symbols read the right way round.
void MirrorTextsForSide(int side)
{
    // MIRRTEXT belongs to the whole drawing database, so it is written for either side; a
    // left-side heater thereby resets what a right-side one has set.
    if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) db->setMirrtext(side == SG::eSideRight);
}

} // namespace

// Builds the component's name from prefix, kind and variant. WWB_Direkt with circulation gives
// X_TEZKomponenteN_V2, and EN806_WWB_Indirekt without it gives EN806_X_TEKomponenteN_V1. A block
// not in the table gives an empty name, which DrawWaterHeater takes as nothing to draw.
CString CSgDrawingSanitary::WaterHeaterComponent(const CString& heaterBlock, BOOL circulation, BOOL partner)
{
    const CString kind = circulation ? CString(u"TEZ") : CString(u"TE");
    // The partner form is settled before the table is searched, so here the heater's own block
    // name has no influence.
    if (partner) return CString(u"SVGW_") + kind + CString(u"KomponenteN_V1");
    struct Row {
        const char16_t* heater;
        const char16_t* prefix;
        const char16_t* variant;
    };
    static const Row rows[] = {
        {u"WWB_Direkt", u"X_", u"V2"},
        {u"WWB_Indirekt", u"X_", u"V1"},
        {u"EN806_WWB_Direkt", u"EN806_X_", u"V2"},
        {u"EN806_WWB_Indirekt", u"EN806_X_", u"V1"},
    };
    for (const Row& row : rows)
        if (heaterBlock == CString(row.heater))
            return CString(row.prefix) + kind + CString(u"KomponenteN_") + CString(row.variant);
    return CString();
}

// One valid riser in the heater's range whose largest pipe type is 32 is enough; the search stops
// there.
BOOL CSgDrawingSanitary::WaterHeaterCirculates(const SG::tSymbol& heater)
{
    SG::tRange range;
    GetRiserRange(range, heater.RunTime.Pos.Strang, 16);
    // A negative start of the range ends the loop at once and gives FALSE. The validity test has
    // to come before the riser's data is read.
    for (int r = range.From; r >= 0 && r <= range.To; ++r)
        if (m_filer->IsValidStrang(r) && m_filer->GetStrangData(r).TW.MaxPipeType == 32) return TRUE;
    return FALSE;
}

// Only ever shrinks the scale, and by the same factor on all three axes, so the block keeps its
// proportions. With an invalid position or no block extents, k stays as the caller set it.
void CSgDrawingSanitary::FitWaterHeater(const SG::tSymbol& heater, const AcDbObjectId& block, AcGeScale3d& k)
{
    const SG::tSymbolPos& pos = heater.RunTime.Pos;
    if (!pos.IsValid()) return;
    AcDbExtents extents;
    if (!GetBlockDefExtents(block, extents)) return;
    const double u = m_state->DrawingUnit;
    const double s = m_filer->Settings.TW.DrawDistTW;
    // The room left above the insertion point: with the hanger level at 2500, a pipe distance of
    // 50, a unit of 1 and the point at 1400, it is 2500 - 100 - 1400 = 1000.
    const double free = GetStoreyHangerLevel(pos.Storey) - 2.0 * s * u - SgDraw::InsertPoint(heater).y;
    // The block's top at the present scale plus a reserve of 150 units. A top of 1050 at scale 1
    // needs 1200, so 1000 of free room gives a factor of about 0.83.
    const double need = extents.maxPoint().y * k.sy + 150.0 * u;
    // Without positive room the scale is left alone, since the factor would otherwise be zero or
    // negative and collapse or flip the block.
    if (free > 0.0 && free < need) {
        const double f = free / need;
        k = AcGeScale3d(k.sx * f, k.sy * f, k.sz * f);
    }
}

// Shared last step of both heaters. The text setting is made before the insert, and the extents
// are taken from the whole reference before it is exploded. A failed insert or explosion returns
// FALSE before any line section is added.
BOOL CSgDrawingSanitary::InsertExplodedHeater(SG::tSymbol& heater, const AcDbObjectId& block, const AcGeScale3d& k,
                                             BOOL measure)
{
    MirrorTextsForSide(heater.RunTime.Pos.Side);
    const AcDbObjectId ref = TorvekInsert(block, FromRecordId(heater.RunTime.Layer), SgDraw::InsertPoint(heater), 0.0, k);
    if (ref.isNull()) return FALSE;
    HeatingSymbols::TakeRelativeExtents(heater, ref);
    if (!HeatingSymbols::ExplodeHeatSource(*this, heater, ref)) return FALSE;
    // A measuring run stops at the extents and the exploded block; line sections and their labels
    // belong to the drawing run alone.
    if (!measure) {
        AddSymbolLineSections(heater);
        LabelSymbolLines(heater, heater.GetHeaterConn());
    }
    return TRUE;
}

// The component's name depends on the heater's block, on whether its risers circulate and on the
// filer's setting. The nested blocks must be read successfully before anything is inserted.
BOOL CSgDrawingSanitary::DrawWaterHeater(SG::tSymbol& heater, BOOL measure)
{
    const CString component =
        WaterHeaterComponent(heater.BlockName, WaterHeaterCirculates(heater), m_filer->IsMorvanaSmart());
    // A heater of another block has no component drawing: it stays undrawn.
    if (component.IsEmpty()) return FALSE;
    const SG::tSymbolProps& props = GetSymbolProps(heater);
    const AcDbObjectId block = LoadSymbolBlock(component, props.Explode);
    if (block.isNull() || !ReadNestedBlocks(block, heater)) return FALSE;
    AcGeScale3d k = GetSymbolScale(props, heater.RunTime.Pos.Side == SG::eSideRight ? 1 : 0);
    // Has to run before the insert, because it changes k in place and the block is inserted with
    // that scale.
    FitWaterHeater(heater, block, k);
    return InsertExplodedHeater(heater, block, k, measure);
}

// Uses the heater's own block instead of a component. The scale is the same for both sides and is
// not fitted to the storey height.
BOOL CSgDrawingSanitary::DrawDecentralHeater(SG::tSymbol& heater, BOOL measure)
{
    const SG::tSymbolProps& props = GetSymbolProps(heater);
    const AcDbObjectId block = LoadSymbolBlock(heater.BlockName, props.Explode);
    if (block.isNull() || !ReadNestedBlocks(block, heater)) return FALSE;
    return InsertExplodedHeater(heater, block, GetSymbolScale(props, 0), measure);
}

// The symbol's properties choose between two ways: the block is inserted and exploded, or it stays
// whole and its connection points are read from the entity.
BOOL CSgDrawingSanitary::DrawFreshWaterStation(SG::tSymbol& station)
{
    const SG::tSymbolProps& props = GetSymbolProps(station);
    if (props.Explode) {
        const AcDbObjectId ref =
            HeatingSymbols::InsertWithExtents(*this, station, GetSymbolScale(props, 0), TRUE, 0.0);
        return !ref.isNull() && HeatingSymbols::ExplodeHeatSource(*this, station, ref);
    }
    if (!InsertNetSymbol(station)) return FALSE;
    // The whole block stands for the station: its connection points give
    // the heater-connection points the chains meet.
    SG::AttrConnList& conns = station.GetOrCreateAttrConns();
    const AcDbObjectId entity = FromRecordId(station.RunTime.DrawnId);
    // Points are read from the entity only while the list is empty, so connections the station
    // already has are kept.
    if (conns.GetCount() == 0 && !entity.isNull()) {
        CArrayEx<ConnTypes::tAttrData> points;
        CPipeConnector::GetInstance()->GetConnectionPoints(entity, kStationMedia, FALSE, points);
        conns.AddOrUpdateAll(points);
    }
    SgDraw::tHeaterConn* data = station.GetOrCreateHeaterConn();
    if (!data) return TRUE;
    for (int i = 0; i < conns.GetCount(); ++i) {
        // A medium without a slot gives a negative index and is skipped. If two connections share
        // a slot, the later one in the list stays.
        const int slot = SgDraw::tHeaterConn::GetSlot(static_cast<int>(conns[i].Medium));
        if (slot >= 0) data->Points[slot] = conns[i].Position;
    }
    return TRUE;
}
