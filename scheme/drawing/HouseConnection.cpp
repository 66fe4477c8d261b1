// The drinking-water house connection: a row of fittings along a horizontal
// line from the symbol's insertion point, each joined to the previous one's
// outlet; the standard form here, the partner edition's row in
// HouseConnectionParts.cpp.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDb.h"

namespace {

constexpr int kColdWater = 8;
constexpr int kColourByLayer = 256;

} // namespace

// Once the object is valid, further calls change nothing, even with another symbol or distributor.
BOOL CSgHouseConnection::Init(CSgDrawing* drawing, SG::tSymbol& houseConnection, const SG::tSymbol* distributor)
{
    if (IsValid()) return TRUE;
    Drawing = drawing;
    Storey = houseConnection.RunTime.Pos.Storey;
    Direction = houseConnection.RunTime.Pos.Side;
    // With a distributor the comparison replaces the symbol's own side: 1 when the house
    // connection's position is equal or greater, else 0. The row then runs towards positive x for
    // 1 and towards negative x for any other value.
    if (distributor)
        Direction = SG::CompareSymbolPos(houseConnection.RunTime.Pos, distributor->RunTime.Pos) >= 0 ? 1 : 0;
    return IsValid();
}

const wchar_t* CSgHouseConnection::PickSideName(int direction, const wchar_t* left, const wchar_t* right)
{
    if (direction == 0) return left;
    if (direction == 1) return right;
    return L"";
}

// Inserts one fitting, joins it by a line to the connection in Current and moves Current on to the
// fitting's outlet, where the next call continues. When the insertion fails, `out` stays null and
// Current stays put, so the next fitting joins the earlier outlet.
AcDbObjectId& CSgHouseConnection::AddPart(AcDbObjectId& out, const AcGePoint3d& at, double rotation,
                                          const wchar_t* blockName, double scaleFactor)
{
    out.setNull();
    CSgDrawing::tState& st = Drawing->State();
    // Each armature is allocated on its own, so the growth of Parts does not move it. It stays in
    // the list even when its block fails, which is why readers of Parts test the block for null.
    auto& part = Parts.emplace_back(std::make_unique<SgDraw::tArmature>());
    SgDraw::tArmature::tMedium& record = *part->GetMedium(kColdWater, TRUE);
    Drawing->InsertBlockAt(record.Block, at, rotation, kColdWater, CString(QString::fromWCharArray(blockName)), Storey,
                           scaleFactor);
    if (record.Block.isNull()) return out;
    SG::AddObjectIdToList(Entities, ToRecordId(record.Block), true);
    SG::AttrConnList& conns = SgDraw::ReadBlockConnections(*Drawing, record, kColdWater);
    const double u = st.DrawingUnit;
    const AcGeVector3d d(Direction == 1 ? 1.0 : -1.0, 0.0, 0.0);
    if (SG::tAttrConn* inlet = Current ? conns.FindNearest(kColdWater, TRUE, Current->Position,
                                                           SG::tAttrConn::eFilterFree)
                                       : nullptr) {
        tLineSeg line(Current->Position, inlet->Position);
        if (!line.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) {
            inlet->Connected = 1;
            SG::AddObjectIdToList(Entities, ToRecordId(line.id), true);
            Current->Seg = line;
        }
        // The search starts 500 units past the inlet in the row's direction, so that it meets the
        // far side of the fitting: with unit 2, direction 1 and the inlet at x 300, it starts at x
        // 1300.
        if (SG::tAttrConn* outlet =
                conns.FindNearest(kColdWater, TRUE, inlet->Position + d * (500.0 * u), SG::tAttrConn::eFilterFree)) {
            outlet->Seg.start = outlet->Position;
            Current = outlet;
        }
    }
    out = record.Block;
    return out;
}

BOOL CSgHouseConnection::Draw(SG::tSymbol& hc, BOOL flag)
{
    // Cleared before any check, so a call that returns FALSE leaves no extents or entities of an
    // earlier run.
    hc.RunTime.Extents = SG::tExtents3();
    Entities.RemoveAll();
    // A second run starts its row afresh.
    Current = nullptr;
    // Current can point at BranchJoin or at a connection of a part, so it is let go before these
    // are destroyed.
    BranchJoin.reset();
    GardenValveBranch.reset();
    Parts.clear();
    if (!IsValid()) return FALSE;
    CSgDrawing::tState& st = Drawing->State();
    const double u = st.DrawingUnit;
    const AcGePoint3d at = SgDraw::InsertPoint(hc);
    // AddPart draws its joining lines on this layer, so it has to be set before the row starts.
    st.CurrentLayer = Drawing->GetMediumLayer(kColdWater, hc.RunTime.Pos.Storey);
    // The row begins at the symbol's own connection, moved to the insertion point; the first
    // fitting's line starts there.
    Current = hc.GetOrCreateAttrConns().Find(kColdWater, TRUE);
    Current->Position = at;
    Current->Seg = tLineSeg(); // the lead of an earlier row is gone with it

    struct Part {
        const wchar_t* Name;
        double Offset;
    };
    const bool en806 = hc.BlockName == u"EN806_HouseConnection";
    if (!en806 && hc.BlockName != u"HouseConnection") return FALSE;
    const bool partner = st.Filer && st.Filer->IsMorvanaSmart();
    AcDbObjectId meter;
    if (partner) {
        if (!DrawPartnerRow(hc, flag, meter)) return FALSE;
    } else {
        // The offsets count from the previous outlet, not from the insertion point: with unit 2
        // and direction 0, the first fitting is placed 400 to the left.
        const Part parts[4] = {
            {en806 ? L"EN806_6_3_1" : L"S_VALVE", 200},
            {en806 ? L"EN806_6_7_10" : L"S_FILTER", en806 ? 287.0 : 256.0},
            {en806 ? L"EN806_6_6_5" : L"S_NONRETURN_VALVE_COMB", en806 ? 200.0 : 178.0},
            {en806 ? PickSideName(Direction, L"EN806_HWZ", L"EN806_HWZ_R")
                   : PickSideName(Direction, L"S_HWZ_L", L"S_HWZ_R"),
             150},
        };
        const AcGeVector3d d(Direction == 1 ? 1.0 : -1.0, 0.0, 0.0);
        // Each call overwrites `meter`, so after the loop it holds the last part, the water meter,
        // or null if that one failed.
        for (const Part& p : parts) AddPart(meter, Current->Position + d * (p.Offset * u), 0.0, p.Name, 1.0);
    }

    SgDraw::SetDrawnEntity(hc, meter);
    AcDbExtents ext;
    if (!meter.isNull()) GetEntityExtents(meter, ext);
    // The partner edition's row reaches beyond its meter: every part counts.
    if (partner)
        for (const auto& part : Parts) {
            const SgDraw::tArmature::tMedium* record = part->GetMedium(kColdWater, FALSE);
            AcDbExtents partExt;
            if (record && !record->Block.isNull() && GetEntityExtents(record->Block, partExt)) {
                ext.addPoint(partExt.minPoint());
                ext.addPoint(partExt.maxPoint());
            }
        }
    // The insertion point always belongs to the box. In a standard row without a meter it is the
    // only point, and the shift below takes it to the origin.
    ext.addPoint(at);
    TranslateExtents(ext, AcGePoint3d::kOrigin - at);
    hc.RunTime.Extents = ToExtents3(ext);
    return TRUE;
}
