// The gas net's own symbols (gas heater, main shut-off device, liquid-gas
// tank), its shut-off valve insertion and its riser pass.

#include "scheme/cadtools/MediumLayers.h"
#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbObject.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/EntityUtils.h"

namespace {

AcDbObjectIdArray IdsOf(const SG::tObjectIdList& list)
{
    AcDbObjectIdArray ids;
    for (SG::tObjectId value : list) ids.append(ToId(value));
    return ids;
}

constexpr int kGas = 8192;

// The reference's extents relative to the insertion point, as the symbol keeps them.
void TakeRelativeExtents(SG::tSymbol& symbol, const AcDbObjectId& ref)
{
    // A null reference or one without extents leaves the symbol's previous extents in place.
    AcDbExtents ext;
    if (ref.isNull() || !GetEntityExtents(ref, ext)) return;
    // Shifting by the negative insertion point makes the box relative: with the insertion point at
    // (100, 50), a corner at (110, 70) is kept as (10, 20). The symbol's insertion point must
    // therefore be final before this runs.
    TranslateExtents(ext, AcGePoint3d::kOrigin - SgDraw::InsertPoint(symbol));
    symbol.RunTime.Extents = ToExtents3(ext);
}

} // namespace

// TRUE means that the type is handled here, not that something was drawn: a heater whose block is
// missing still gives TRUE. Types without a case of their own take the result of InsertNetSymbol.
BOOL CSgDrawingGas::DrawNetSymbol(SG::tSymbol& symbol, BOOL measure)
{
    switch (symbol.GetType()) {
    case SG::eSymSmallHeater: DrawSmallHeater(symbol); return TRUE;
    case SG::eSymGasMainShutOff: DrawMainShutOff(symbol); return TRUE;
    case SG::eSymLiquidGasTank: DrawLiquidGasTank(symbol); return TRUE;
    case SG::eSymGasMeter:
        // The result of Draw is dropped, so a row that ends early, for instance before its meter
        // block, still counts as handled.
        if (CSgGasMeter* meter = symbol.GetOrCreateGasMeter(); meter && meter->Init(this, symbol))
            meter->Draw(symbol, m_outsideBuilding);
        return TRUE;
    // A board gets its sockets and is drawn here only to be measured; in
    // the run the chain plan gives it both.
    case SG::eSymMultiGasMeter:
        if (CSgMultiGasMeter* board = symbol.GetOrCreateMultiGasMeter(); board && board->Init(this, symbol, measure))
            if (measure) board->Draw(symbol, FALSE);
        return TRUE;
    // The outside-building marker and the liquid-gas connection are placed
    // by the symbol pass and the chain drawing.
    case SG::eSymOutsideBuilding:
    case SG::eSymGasLA: return FALSE;
    default: return InsertNetSymbol(symbol);
    }
}

// Draws the heater block and, if its properties ask for it, replaces the reference by its parts.
// When the parts cannot be read, the whole reference stays as the drawn entity, so the symbol
// keeps something to refer to.
void CSgDrawingGas::DrawSmallHeater(SG::tSymbol& symbol)
{
    const SG::tSymbolProps& props = GetSymbolProps(symbol);
    const AcDbObjectId block = LoadSymbolBlock(symbol.BlockName, props.Explode);
    if (block.isNull()) return;
    const AcDbObjectId ref = TorvekInsert(block, FromRecordId(symbol.RunTime.Layer), SgDraw::InsertPoint(symbol), 0.0,
                                          GetSymbolScale(props, 0));
    // Measured while the reference still exists, since the exploding path below erases it.
    TakeRelativeExtents(symbol, ref);
    if (!props.Explode) {
        SgDraw::SetDrawnEntity(symbol, ref);
        return;
    }
    // The heater comes apart into its connection lines and parts.
    SgDraw::tHeaterConn* data = symbol.GetOrCreateHeaterConn();
    // This is both input and output: while it is null, ReadHeaterConnection may choose a part by
    // its connections, but an entity already set is not replaced by that search.
    AcDbObjectId entity = SgDraw::DrawnEntity(symbol);
    if (!data || !ReadHeaterConnection(ref, *data, entity)) {
        SgDraw::SetDrawnEntity(symbol, ref);
        return;
    }
    // Parts drawn on layer 0 took the reference's layer only while they were inside the block, so
    // once exploded they need the symbol's layer themselves.
    MoveEntitiesFromLayerZero(IdsOf(data->Entities), FromRecordId(symbol.RunTime.Layer));
    // Erased last, because ReadHeaterConnection may still measure the reference; leaving it would
    // show the heater twice.
    EraseObject(ref);
    SgDraw::SetDrawnEntity(symbol, entity);
}

// Settles the height first, then inserts and, if asked, explodes the device. The height starts at
// the symbol's insertion point; the storey rule may replace it, then the meter's insertion height,
// and finally the meter's nearest connection, so the last one available wins.
void CSgDrawingGas::DrawMainShutOff(SG::tSymbol& symbol)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const SG::tSymbolPos& pos = symbol.RunTime.Pos;
    const SG::tStrangSide* side = m_filer->GetStrangSide(pos);
    const SG::tSymbolProps& props = GetSymbolProps(symbol);
    symbol.RunTime.Layer = ToRecordId(GetComponentLayer(kGas, props.UseMedium, pos.Storey, nullptr));
    AcGePoint3d at = SgDraw::InsertPoint(symbol);

    if (m_outsideBuilding && m_outsideBuilding->RunTime.Pos.GetSidePos() == pos.GetSidePos() && side &&
        !side->HasSymbolOfType(SG::eSymLiquidGasTank)) {
        const SG::tStorey& t = m_filer->GetStorey(pos.Storey);
        // Text that is no number converts to 0, so such a storey counts as below only through a
        // negative height.
        const bool below = t.Height < 0 || t.NumberText.ToQString().toInt() < 0;
        // The same rule as in CSgGasMeter::Draw. With a drawing unit of 1, a storey below with its
        // top level at -200 gives 1000, and one above with its base level at 3000 gives 4000.
        at.y = below ? t.RunTime.TopLevel + 1200.0 * u : t.RunTime.BaseLevel + 1000.0 * u;
    }
    // The meter's height once the meter is drawn: one nearer the riser is
    // drawn first, one beyond the device only later, and until then it
    // stands nowhere (at the origin, below the sheet's title block).
    SG::tSymbol* meter = side ? const_cast<SG::tStrangSide*>(side)->FindSymbolOfType(SG::eSymGasMeter, nullptr) : nullptr;
    if (meter && (!meter->GetGasMeter() || !meter->GetGasMeter()->IsValid())) meter = nullptr;
    if (meter) {
        const AcGePoint3d m = SgDraw::InsertPoint(*meter);
        // The meter's insertion height is the fallback if no recorded connection is found.
        at.y = m.y;
        SgDraw::tArmature* armature = meter->GetArmature();
        SgDraw::tArmature::tMedium* record = armature ? armature->GetMedium(kGas, FALSE) : nullptr;
        // The probe lies 100 scaled units above the meter's insertion point, so a connection above
        // is preferred: with a unit of 1, one 80 above is 20 away from the probe and one 80 below
        // is 180 away.
        if (record && record->Connections)
            if (const SG::tAttrConn* c = record->Connections->FindNearest(1024, TRUE, m + AcGeVector3d(0, 100.0 * u, 0),
                                                                          SG::tAttrConn::eFilterAny))
                at.y = c->Position.y;
    }
    // Must come before TakeRelativeExtents, which measures from the stored point.
    SgDraw::SetInsertPoint(symbol, at);

    const AcGeScale3d k = GetSymbolScale(props, pos.Side == SG::eSideRight ? 1 : 0);
    const AcDbObjectId block = LoadSymbolBlock(symbol.BlockName, props.Explode);
    if (block.isNull()) return;
    const AcDbObjectId ref = TorvekInsert(block, FromRecordId(symbol.RunTime.Layer), at, 0.0, k);
    if (ref.isNull()) return;
    SgDraw::tArmature* armature = symbol.GetOrCreateArmature();
    SgDraw::tArmature::tMedium* record = armature ? armature->GetMedium(kGas, TRUE) : nullptr;
    TakeRelativeExtents(symbol, ref);
    AcDbObjectId entity = ref;
    if (record) record->Block = ref;
    if (props.Explode && armature) {
        // The device comes apart into its gas connections and its "G_HAE" part.
        AcDbObjectId valve;
        // Cleared so that after a successful explosion the record can name only the "G_HAE" part,
        // not the reference about to be erased. The failure branch puts the reference back.
        record->Block.setNull();
        if (ExplodeMainShutOff(ref, *armature, valve)) {
            GiveDefinitionAttributes(IdsOf(armature->Entities));
            MoveEntitiesFromLayerZero(IdsOf(armature->Entities), FromRecordId(symbol.RunTime.Layer));
            EraseObject(ref);
            entity = valve;
        } else {
            record->Block = ref;
        }
    }
    SgDraw::SetDrawnEntity(symbol, entity);
    if (pos.Side == SG::eSideRight) {
        AcDbBlockReference* r = nullptr;
        if (acdbOpenObject(r, entity, AcDb::kForWrite) == Acad::eOk) {
            // On the right side the x factor is the negative of the one used for the insertion, so
            // 1 becomes -1, while y and z keep theirs. This comes after the extents and
            // connections have been read.
            r->setScaleFactors(AcGeScale3d(-k.sx, k.sy, k.sz));
            r->close();
        }
    }
}

// The tank stays one block; the entity that the insertion recorded also becomes the block of its
// gas record. A failed insertion leaves the record alone.
void CSgDrawingGas::DrawLiquidGasTank(SG::tSymbol& symbol)
{
    if (!InsertSymbolBlockAt(symbol, 0.0, nullptr, TRUE)) return;
    if (SgDraw::tArmature* armature = symbol.GetOrCreateArmature())
        armature->GetMedium(kGas, TRUE)->Block = SgDraw::DrawnEntity(symbol);
}

// Returns the caller's own id, null when the block cannot be loaded, which is what
// CSgGasMeter::Draw tests after both of its calls.
AcDbObjectId& CSgDrawingGas::InsertShutOffValve(AcDbObjectId& out, const AcGePoint3d& at, double rotation,
                                                int valveForm, int fitting, int side)
{
    out.setNull();
    CString name(u"G_");
    // Form and fitting together choose the block: form 0 with fitting 1 gives "G_AEH_TAE", form 1
    // with fitting 2 gives "G_AH_GS", and fitting 0 adds no suffix.
    if (valveForm == 0) name += u"AEH";
    else if (valveForm == 1) name += u"AH";
    if (fitting == 1) name += u"_TAE";
    else if (fitting == 2) name += u"_GS";
    const AcDbObjectId block = LoadSymbolBlock(name, FALSE);
    if (block.isNull()) return out;
    AcGeScale3d scale = m_state->SymbolFactorScale;
    // Only form 0 is mirrored, and only for side 0. The meter row passes the opposite side for its
    // outlet valve, so its two valves of this form face opposite ways. The scale is a local copy,
    // so the drawing's own factor stays unchanged.
    if (valveForm == 0 && side == 0) scale.sx = -scale.sx;
    out = TorvekInsert(block, GetComponentLayer(kGas, TRUE, 0, nullptr), at, rotation, scale);
    return out;
}

void CSgDrawingGas::DrawStrangs()
{
    // If this fails the whole riser pass is skipped, including lines, valves, bends and labels.
    if (!AttachSymbolsOnStrangs()) return;
    AlignStrangRuns(1);
    BuildChains();
    DrawAllChains();
    // A riser a meter board serves gets its lines from the board.
    CArrayEx<int> served;
    for (int r : m_state->UsedStrangs)
        if (FindMultiGasMeterOfRiser(r)) served.Add(r);
    DrawStrangRunLines(1, TRUE, &served);
    DrawRiserBranchStubs();
    DrawStrangValves(0);
    DrawR90Bends();
    DrawRiserLabels();
}
