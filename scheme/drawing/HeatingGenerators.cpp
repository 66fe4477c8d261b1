// The heating net's heat sources: the heat generator fitted below its
// storey's hanger level, the gas heater, and the pump that a main manifold
// makes redundant.

#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/HeatingSymbolHelpers.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/EntityUtils.h"

#include <cmath>

namespace {

// The pump blocks a heat source may nest, in the order they are looked for.
constexpr const char16_t* kPumpBlocks[] = {u"H_PUMP2", u"H_1320", u"H_PUMPE"};

// A vertical line (its ends' x within 0.0001) of the list with an end at p.
INT_PTR FindVerticalLineEndingAt(const SG::tObjectIdList& entities, const AcGePoint3d& p, AcGePoint3d& farEnd)
{
    // The x limit decides what counts as vertical; the much tighter tolerance decides whether an
    // end meets the point.
    constexpr double kVertical = 0.0001;
    const double tolerance = 1e-6;
    for (INT_PTR i = 0; i < entities.GetSize(); ++i) {
        AcDbLine* line = nullptr;
        // Opening through an AcDbLine pointer fails for entities of other kinds, so the list may
        // be mixed and they are passed over.
        if (acdbOpenObject(line, ToId(entities[i]), AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d a = line->startPoint(), b = line->endPoint();
        line->close();
        if (std::fabs(a.x - b.x) > kVertical) continue;
        // Both ends are tried, as a line may have been drawn in either direction. For a line from
        // (0,0) to (0,5) and p at (0,5), farEnd becomes (0,0).
        if (a.distanceTo(p) <= tolerance) {
            farEnd = b;
            return i;
        }
        if (b.distanceTo(p) <= tolerance) {
            farEnd = a;
            return i;
        }
    }
    return -1;
}

} // namespace

// Shrinks the scale k evenly so that the block stays under the hanger level; it never enlarges. It
// must run before the block is inserted with k, and k stays unchanged when the position is invalid
// or the block cannot be measured.
void CSgDrawingHeating::FitBelowHangerLevel(const SG::tSymbol& symbol, const AcDbObjectId& block, AcGeScale3d& k)
{
    const SG::tSymbolPos& pos = symbol.RunTime.Pos;
    if (!pos.IsValid()) return;
    // The block's drawn extents at unit scale.
    const AcDbObjectId probe = TorvekInsert(block, AcDbObjectId::kNull, AcGePoint3d::kOrigin, 0.0, AcGeScale3d(1.0));
    AcDbExtents extents;
    const BOOL measured = !probe.isNull() && GetEntityExtents(probe, extents);
    // Erased before the result is looked at, so that a failed measurement leaves no probe in the
    // drawing.
    if (!probe.isNull()) EraseObject(probe);
    if (!measured) return;
    // The room from the insertion point up to the hanger level, less the distance between the
    // riser's two lines.
    const double free = GetStoreyHangerLevel(pos.Storey) - (GetStrangLineX(pos.Strang, 1) - GetStrangLineX(pos.Strang, 0)) -
                        SgDraw::InsertPoint(symbol).y;
    // The probe stood at the origin, so its top y is the height above the insertion point. With a
    // top of 1950, scale 1, unit 1 and 1500 free, need is 2000 and the factor 0.75, which puts the
    // top at 1462.5.
    const double need = extents.maxPoint().y * k.sy + 50.0 * m_state->DrawingUnit;
    if (free > 0.0 && free < need) {
        const double f = free / need;
        k = AcGeScale3d(k.sx * f, k.sy * f, k.sz * f);
    }
}

void CSgDrawingHeating::DrawHeatGenerator(SG::tSymbol& symbol, BOOL measure)
{
    const SG::tSymbolProps& props = GetSymbolProps(symbol);
    AcGeScale3d k = GetSymbolScale(props, 0);
    const AcDbObjectId block = LoadSymbolBlock(symbol.BlockName, props.Explode);
    if (block.isNull()) return;
    if (props.Explode) {
        if (!ReadNestedBlocks(block, symbol)) return;
        FitBelowHangerLevel(symbol, block, k);
    }
    const AcDbObjectId ref = TorvekInsert(block, FromRecordId(symbol.RunTime.Layer), SgDraw::InsertPoint(symbol), 0.0, k);
    if (ref.isNull()) return;
    // Taken while the symbol is still a single reference, before it may be exploded.
    HeatingSymbols::TakeRelativeExtents(symbol, ref);
    if (!props.Explode) {
        SgDraw::SetDrawnEntity(symbol, ref);
        return;
    }
    if (!HeatingSymbols::ExplodeHeatSource(*this, symbol, ref)) return;
    // The pump goes before the lines are labelled, because joining the lines around it can change
    // which entity a connection slot names.
    RemovePumpWhereAManifoldDrives(symbol);
    if (!measure) {
        AddSymbolLineSections(symbol);
        LabelSymbolLines(symbol, symbol.GetHeaterConn());
    }
}

void CSgDrawingHeating::DrawSmallHeater(SG::tSymbol& symbol)
{
    const SG::tSymbolProps& props = GetSymbolProps(symbol);
    const AcDbObjectId ref = HeatingSymbols::InsertWithExtents(*this, symbol, GetSymbolScale(props, 0), props.Explode, 0.0);
    if (ref.isNull()) return;
    if (!props.Explode) {
        SgDraw::SetDrawnEntity(symbol, ref);
        return;
    }
    // Only an exploded heater has its pump as a separate entity that can be taken out.
    if (HeatingSymbols::ExplodeHeatSource(*this, symbol, ref)) RemovePumpWhereAManifoldDrives(symbol);
}

void CSgDrawingHeating::RemovePumpWhereAManifoldDrives(SG::tSymbol& source)
{
    // The manifold's own pumps drive the circuits; without a buffer tank
    // between them the source's pump goes.
    if (m_bufferTank || !FindMainManifoldOfRiser(source.RunTime.Pos.Strang)) return;
    SG::tSymbolDrawData* data = source.GetDrawData();
    if (!data || !RemoveGeneratorPump(data->Entities)) return;
    // A connection line the joining erased is the joined line now.
    auto* heater = dynamic_cast<SgDraw::tHeaterConn*>(data);
    if (!heater) return;
    for (int slot = 0; slot < 6; ++slot) {
        tLineSeg own;
        // A slot whose line can still be read keeps it; only a slot left with an erased line is
        // searched for.
        if (heater->Lines[slot].isNull() || own.Read(heater->Lines[slot])) continue;
        for (INT_PTR i = 0; i < data->Entities.GetSize(); ++i)
            if (own.Read(ToId(data->Entities[i])) &&
                (own.start.distanceTo(heater->Points[slot]) <= 1e-6 || own.end.distanceTo(heater->Points[slot]) <= 1e-6)) {
                // The joined line took over the far end of the erased one, so an end lying on the
                // slot's point identifies it.
                heater->Lines[slot] = own.id;
                break;
            }
    }
}

// Takes the pump out and closes the gap by stretching one of its two lines to the far end of the
// other. Each FALSE is returned before anything is changed, so the entities are then as they were.
BOOL CSgDrawingHeating::RemoveGeneratorPump(SG::tObjectIdList& entities)
{
    AcDbObjectId pump;
    // The order of names outranks the order of entities: a later H_PUMP2 is chosen over an earlier
    // H_1320.
    for (const char16_t* name : kPumpBlocks) {
        for (INT_PTR i = 0; i < entities.GetSize() && pump.isNull(); ++i)
            if (getBlockname(ToId(entities[i])).CompareNoCase(name) == 0) pump = ToId(entities[i]);
        if (!pump.isNull()) break;
    }
    if (pump.isNull()) return FALSE;
    CArrayEx<ConnTypes::tAttrData> points;
    CPipeConnector::GetInstance()->GetConnectionPoints(pump, 1024, TRUE, points);
    INT_PTR found[2] = {-1, -1};
    AcGePoint3d farEnd[2];
    int count = 0;
    for (INT_PTR p = 0; p < points.GetSize(); ++p) {
        AcGePoint3d end;
        const INT_PTR line = FindVerticalLineEndingAt(entities, points[p].Position, end);
        if (line < 0) continue;
        if (count < 2) {
            found[count] = line;
            farEnd[count] = end;
        }
        // Counts past two so that a pump with three or more matches is told apart from one with
        // exactly two.
        ++count;
    }
    // One line touching two connection points would be found twice, and joining it to itself would
    // erase the line that should remain.
    if (count != 2 || found[0] == found[1]) return FALSE;
    // The first line reaches on to the far end of the second.
    const AcDbObjectId first = ToId(entities[found[0]]);
    const AcDbObjectId second = ToId(entities[found[1]]);
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, first, AcDb::kForWrite) != Acad::eOk) return FALSE;
    // The end away from the pump stays put. If the first line runs from y 0 to 10 and the second
    // from 14 to 30, the first ends up running from 0 to 30.
    if (line->startPoint().isEqualTo(farEnd[0])) line->setEndPoint(farEnd[1]);
    else line->setStartPoint(farEnd[1]);
    line->close();
    EraseObject(second);
    EraseObject(pump);
    for (const AcDbObjectId& gone : {second, pump})
        for (INT_PTR i = entities.GetSize() - 1; i >= 0; --i)
            if (entities[i] == ToIdValue(gone)) entities.RemoveAt(i);
    return TRUE;
}
