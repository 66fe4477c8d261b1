// The heating net's own symbols: which drawing each type takes, the tanks,
// the components between supply and return, the fresh-water station and
// the floor-heating manifold with its component record.

#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/HeatingSymbolHelpers.h"
#include "scheme/drawing/LabelRecordWriter.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/DataFolders.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/module/XDataBinary.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/RESBUFCLASS.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The buffer tank's block is drawn at this many times the unit scale.
constexpr double kBufferTankScale = 1569.8587127158555;

// The mirror value handed to GetSymbolScale: 1 on the right side, 0 on every other.
int MirrorOfSide(int side) { return side == SG::eSideRight ? 1 : 0; }

} // namespace

// For most types TRUE says that the type was handled, not that something was drawn: a buffer tank
// whose block does not load still gives TRUE. Only the radiator, the main manifold and the default
// case pass on a result of their own.
BOOL CSgDrawingHeating::DrawNetSymbol(SG::tSymbol& symbol, BOOL measure)
{
    switch (symbol.GetType()) {
    case SG::eSymHeatGenerator: DrawHeatGenerator(symbol, measure); return TRUE;
    case SG::eSymSmallHeater: DrawSmallHeater(symbol); return TRUE;
    case SG::eSymRadiator: return DrawRadiatorSymbol(symbol);
    case SG::eSymFreshWaterStation:
        // FALSE comes back only when the symbol's properties do not ask for exploding, so the
        // ordinary insertion is the other way of drawing the station, not a second try after a
        // failure.
        if (!DrawFreshWaterStation(symbol)) InsertNetSymbol(symbol);
        return TRUE;
    case SG::eSymH1105: DrawH1105Symbol(symbol); return TRUE;
    case SG::eSymHeatExchanger: DrawHeatExchanger(symbol); return TRUE;
    case SG::eSymFHManifold: DrawFHManifold(symbol); return TRUE;
    case SG::eSymH11: DrawH11Symbol(symbol); return TRUE;
    case SG::eSymFlatStation: InsertCatalogSymbol(symbol, measure); return TRUE;
    case SG::eSymBufferTank: DrawBufferTank(symbol); return TRUE;
    case SG::eSymMainManifold: return DrawMainManifold(symbol, measure);
    default: return InsertNetSymbol(symbol);
    }
}

BOOL CSgDrawingHeating::DrawMainManifold(SG::tSymbol& symbol, BOOL measure)
{
    // A manifold the scheme check did not take stays undrawn.
    if (m_mainManifolds.Find(&symbol) < 0) return TRUE;
    CSgManifoldHeating* data = symbol.GetManifoldHeating(TRUE);
    if (!data) return FALSE;
    data->Init(this, symbol);
    return data->Layout(symbol, measure);
}

void CSgDrawingHeating::DrawBufferTank(SG::tSymbol& symbol)
{
    // The scale does not go through GetSymbolScale, so the symbol's properties and side have no
    // effect on it here.
    const AcGeScale3d k(m_state->DrawingUnit * kBufferTankScale);
    const AcDbObjectId ref = HeatingSymbols::InsertWithExtents(*this, symbol, k, FALSE, 0.0);
    if (ref.isNull()) return;
    SgDraw::SetDrawnEntity(symbol, ref);
    HeatingSymbols::SetConnectionTexts(ref, {{u"P1", u"VL"}, {u"P2", u"VL"}, {u"P3", u"RL"}, {u"P4", u"RL"}});
}

void CSgDrawingHeating::DrawH1105Symbol(SG::tSymbol& symbol)
{
    const AcGeScale3d k = GetSymbolScale(GetSymbolProps(symbol), MirrorOfSide(symbol.RunTime.Pos.Side));
    const AcDbObjectId ref = HeatingSymbols::InsertWithExtents(*this, symbol, k, FALSE, 0.0);
    if (ref.isNull()) return;
    SgDraw::SetDrawnEntity(symbol, ref);
    // The order differs from the buffer tank's: here P1 is the RL point and P2 the VL point.
    HeatingSymbols::SetConnectionTexts(ref, {{u"P1", u"RL"}, {u"P2", u"VL"}});
}

void CSgDrawingHeating::DrawHeatExchanger(SG::tSymbol& symbol)
{
    // This is the reverse of MirrorOfSide: 0 on the right side and 1 otherwise, so the exchanger
    // is mirrored where the H1105 symbol and the manifold are not.
    const int opposite = symbol.RunTime.Pos.Side == SG::eSideRight ? 0 : 1;
    const AcGeScale3d k = GetSymbolScale(GetSymbolProps(symbol), opposite);
    SgDraw::SetDrawnEntity(symbol, HeatingSymbols::InsertWithExtents(*this, symbol, k, FALSE, 0.0));
}

void CSgDrawingHeating::DrawH11Symbol(SG::tSymbol& symbol)
{
    const SG::tSymbolPos& pos = symbol.RunTime.Pos;
    // It spans the gap between the riser's supply and return lines.
    const double f = GetRunLineOffset(pos.Strang, 2) / m_state->DrawingUnit;
    const AcGeScale3d s = GetSymbolScale(GetSymbolProps(symbol), 0);
    // The factor is the line offset in drawing units and applies to all three axes alike: an
    // offset of 300 at a drawing unit of 2 makes f 150, and a scale of 1 becomes 150.
    const AcGeScale3d k(s.sx * f, s.sy * f, s.sz * f);
    const SG::tStrang* riser = GetStoreyStrang(pos.Storey, pos.Strang);
    // Plus a quarter turn needs a riser that is found and has pipe position 0; a missing riser
    // gets minus a quarter turn, as any other position does.
    const double rotation = riser && riser->PipesPos.Value == 0 ? kPi / 2 : -kPi / 2;
    SgDraw::SetDrawnEntity(symbol, HeatingSymbols::InsertWithExtents(*this, symbol, k, FALSE, rotation));
}

BOOL CSgDrawingHeating::DrawFreshWaterStation(SG::tSymbol& symbol)
{
    const SG::tSymbolProps& props = GetSymbolProps(symbol);
    if (!props.Explode) return FALSE;
    const AcDbObjectId ref = HeatingSymbols::InsertWithExtents(*this, symbol, GetSymbolScale(props, 0), TRUE, 0.0);
    if (!ref.isNull()) HeatingSymbols::ExplodeHeatSource(*this, symbol, ref);
    // TRUE also after a failed insertion, which keeps DrawNetSymbol from inserting the symbol
    // again in the ordinary way.
    return TRUE;
}

CString CSgDrawingHeating::FHManifoldBlockFile(int circuits)
{
    // Outside 1 to 16 the name stays empty, and DrawFHManifold then draws nothing.
    if (circuits < 1 || circuits > 16) return CString();
    // The count is filled up to two digits with a zero: 3 gives FBHVVL03.dwg and 12 gives
    // FBHVVL12.dwg.
    return CString(QStringLiteral("FBHVVL%1.dwg").arg(circuits, 2, 10, QChar(u'0')));
}

void CSgDrawingHeating::DrawFHManifold(SG::tSymbol& symbol)
{
    const SG::tFHManifoldData* data = symbol.FindFHManifoldData();
    if (!data) return;
    const CString file = FHManifoldBlockFile(data->CircuitCount);
    if (file.IsEmpty()) return;
    // The file follows from the circuit count and not from the symbol's BlockName, so
    // InsertWithExtents does not fit here and its steps are done one by one below.
    const AcDbObjectId block = BlockDefLoad(GetStandardDataFolder() + CString(u"PTManifolds\\") + file, CString());
    if (block.isNull()) return;
    const AcGeScale3d k = GetSymbolScale(GetSymbolProps(symbol), MirrorOfSide(symbol.RunTime.Pos.Side));
    const AcDbObjectId ref =
        TorvekInsert(block, FromRecordId(symbol.RunTime.Layer), SgDraw::InsertPoint(symbol), 0.0, k);
    if (ref.isNull()) return;
    HeatingSymbols::TakeRelativeExtents(symbol, ref);
    SgDraw::SetDrawnEntity(symbol, ref);
    // The result is not passed on: the manifold stays drawn even when its record cannot be
    // written.
    WriteFHManifoldRecord(ref, *data);
}

BOOL CSgDrawingHeating::WriteFHManifoldRecord(const AcDbObjectId& entity, const SG::tFHManifoldData& data)
{
    // The standard-component record of the manifold: the application's
    // header, an empty link and the manifold's record in byte chunks.
    if (!LabelRecords::EnsureApplication(CString(u"TORVEK"))) return FALSE;
    RESBUFCLASS record;
    record.Add(1001, u"TORVEK");
    // The braces of group 1002 have to balance within the record, or the entity does not accept
    // it.
    record.Add(1002, u"{");
    record.Add(1000, CString());
    record.Add(1000, u"Standard Bauteile");
    record.Add(1000, u"LSE");
    record.Add(1002, u"}");
    record.Add(1005, CString());
    // The pointer to this last item is kept because AppendXDataBinary continues the chain from it.
    resbuf* last = record.Add(1070, 0);
    // The structure is stored as it lies in memory, so a change to the fields of tFHManifoldData,
    // their order or their size also changes the format of the record in the drawing.
    AppendXDataBinary(last, static_cast<int>(sizeof(data)), &data);
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, entity, AcDb::kForWrite) != Acad::eOk) return FALSE;
    const BOOL done = e->setXData(record) == Acad::eOk ? TRUE : FALSE;
    e->close();
    return done;
}
