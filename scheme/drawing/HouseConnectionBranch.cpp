// The garden-valve branch of the partner edition's house connection: from
// the branch start up to the chain entity at its end (a pipe-run end or a
// connection type), with the drain valve on the branch.

#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/SgPropertyBlocks.h"

#include "platform/arx/AcDb.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kColdWater = 8;
constexpr int kColourByLayer = 256;

} // namespace

BOOL CSgHouseConnection::ConnectBranchEnd(SG::tSymbolChain& chain, SG::tSymbol& hc, const SG::tSymbolEntity& entity)
{
    if (!IsValid() || !entity.Symbol || !GardenValveBranch) return FALSE;
    CSgDrawing::tState& st = Drawing->State();
    const double u = st.DrawingUnit;
    const double tolerance = st.Tolerance.equalPoint();
    if (GardenValveBranch->Length() <= tolerance) return FALSE;
    SG::tSymbol& end = *entity.Symbol;
    const bool pipeRunEnd = end.Is(SG::eSymPipeRunEnd);
    if (!pipeRunEnd && !end.Is(SG::eSymConnType)) return FALSE;

    tLineSeg& branch = *GardenValveBranch;
    // A branch finished once stays as it is.
    if (!branch.id.isNull()) return TRUE;
    const AcDbObjectId layer = Drawing->GetMediumLayer(kColdWater, Storey);
    const AcGePoint3d endAt = SgDraw::InsertPoint(end);
    SG::tAttrConn* outlet = nullptr;
    AcGePoint3d target = endAt; // where the branch's last piece ends
    double turn = endAt.y - 115.0 * u;
    if (!pipeRunEnd) {
        if (Drawing->DrawConnTypeBlock(end, chain.Medium, M_PI, 0.0).isNull()) return FALSE;
        SgDraw::tArmature::tMedium& record = *end.GetArmature()->GetMedium(chain.Medium, TRUE);
        SG::AttrConnList& conns = SgDraw::ReadBlockConnections(*Drawing, record, 1024);
        outlet = conns.FindNearest(static_cast<ConnTypes::EPipeType>(1024), TRUE,
                                   AcGePoint3d(branch.start.x, endAt.y, branch.start.z), SG::tAttrConn::eFilterFree);
        if (!outlet) return FALSE;
        target = outlet->Position;
        turn = target.y;
    }
    // The branch turns 115 u below a pipe-run end, at a connection type's
    // outlet height; but it never runs shorter than it was opened: a row
    // standing close under that height (or above it) would leave the drain
    // valve off the branch. A last piece then runs down to the point.
    branch.end.y = std::max(turn, branch.end.y);
    if (branch.Draw(kColourByLayer, AcDb::kLnWtByLayer, layer).isNull()) return FALSE;
    Drawing->SetEntityStorey(branch.id, Storey);

    // The drain valve sits on the branch, which it cuts in two.
    std::vector<AcDbObjectId> labelled{branch.id};
    AcDbObjectId valve;
    Drawing->InsertBlockAt(valve, branch.start + AcGeVector3d(0.0, 200.0 * u, 0.0), M_PI / 2.0, kColdWater,
                           CString(u"S_VALVE_W_DRAIN"), pipeRunEnd ? Storey : 0, 1.0);
    AcDbObjectId piece;
    if (!valve.isNull() && Drawing->ConnectLineToSymbol(valve, branch.id, piece) && !piece.isNull())
        labelled.push_back(piece);

    const AcGePoint3d corner(target.x, branch.end.y, branch.end.z);
    tLineSeg last(branch.end, corner);
    if (last.Length() > tolerance && !last.Draw(kColourByLayer, AcDb::kLnWtByLayer, layer).isNull()) {
        Drawing->SetEntityStorey(last.id, Storey);
        labelled.push_back(last.id);
    }
    tLineSeg upOrDown(corner, AcGePoint3d(corner.x, target.y, corner.z));
    if (upOrDown.Length() > tolerance && !upOrDown.Draw(kColourByLayer, AcDb::kLnWtByLayer, layer).isNull()) {
        Drawing->SetEntityStorey(upOrDown.id, Storey);
        labelled.push_back(upOrDown.id);
        last = upOrDown;
    }
    if (outlet) {
        outlet->Connected = 1;
        outlet->Seg = last;
    }

    // With a garden-valve distance in the record each line carries its
    // own length; without one the lines stay unlabelled.
    const SG::tHouseConnData* record = hc.FindHouseConnectionData();
    if (record && record->Distance5LU > 0.0)
        for (const AcDbObjectId& id : labelled) {
            tLineSeg line;
            if (line.Read(id)) Drawing->SetPipeLabelData(kColdWater, line.Length() * st.MetresPerUnit, id);
        }

    if (!pipeRunEnd) Drawing->DrawArmatureSubChain(end, chain.Medium);
    return TRUE;
}

BOOL CSgDrawingSanitary::DrawHouseConnectionChain(SG::tSymbolChain& chain, SG::tSymbol& connection)
{
    CSgHouseConnection* data = connection.GetHouseConnection();
    if (!data || chain.Entities.GetSize() < 2) return FALSE;
    return data->ConnectBranchEnd(chain, connection, chain.Entities[1]);
}
