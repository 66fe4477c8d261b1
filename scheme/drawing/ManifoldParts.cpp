// The blocks on a manifold socket's line, joined one after the other.

#include "scheme/drawing/ManifoldParts.h"

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"

#include "platform/arx/AcDb.h"

namespace {

// Inserts one block on a socket line, reads its connection points and ties it to what was drawn
// before. Calls must follow the order of the parts along the line, as each one starts its joining
// line at the outlet the previous call left in Current.
constexpr int kColourByLayer = 256;

} // namespace

namespace SgDraw {

AcDbObjectId& AddManifoldPart(const tManifoldLine& line, AcDbObjectId& out, const AcGePoint3d& at, double rotation,
                              const wchar_t* blockName, double scaleFactor)
{
    out.setNull();
    CSgDrawing& drawing = line.Drawing;
    CSgDrawing::tState& st = drawing.State();
    const int medium = line.Medium;
    const auto pipeType = static_cast<ConnTypes::EPipeType>(medium);
    const CString name(QString::fromWCharArray(blockName));
    AcDbObjectId block;
    drawing.InsertBlockAt(block, at, rotation, medium, name, 0, scaleFactor);
    if (block.isNull()) return out;
    // The symbol is held by pointer, so it stays in place when Parts grows; Current points into
    // its connections and needs Parts to outlive it.
    auto& part = line.Parts.emplace_back(std::make_unique<SG::tSymbol>());
    part->SetBlockName(name);
    SetInsertPoint(*part, at);
    SetDrawnEntity(*part, block);
    SG::AttrConnList& conns = part->GetOrCreateAttrConns();
    // Without a connector no points are read.
    if (st.PipeConnector) {
        CArrayEx<ConnTypes::tAttrData> points;
        st.PipeConnector->GetConnectionPoints(block, medium, TRUE, points);
        conns.AddOrUpdateAll(points);
    }
    const double u = st.DrawingUnit;
    const tLineSeg& seg = line.Line;
    if (SG::tAttrConn* inlet = conns.FindNearest(pipeType, TRUE, seg.start, SG::tAttrConn::eFilterFree)) {
        tLineSeg piece(line.Current ? line.Current->Position : seg.start, inlet->Position);
        if (!piece.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) {
            inlet->Connected = 1;
            if (line.Current) {
                line.Current->Connected = 1;
                // The previous outlet's Seg ran to the line's end; it now shrinks to the piece
                // just drawn.
                line.Current->Seg = piece;
            }
            if (line.Section) drawing.AddStrangSection(medium, *line.Section, piece.id, FALSE);
        }
        AcGeVector3d direction = seg.end - seg.start;
        if (direction.length() > 0.0) direction.normalize();
        // Aiming 500 units past the inlet towards the line's end favours the connection on the far
        // side: with the inlet at 250 on a rising line, the one nearest 750 is taken.
        if (SG::tAttrConn* outlet = conns.FindNearest(pipeType, TRUE, inlet->Position + direction * (500.0 * u),
                                                      SG::tAttrConn::eFilterFree)) {
            outlet->Seg = tLineSeg(outlet->Position, seg.end);
            line.Current = outlet;
        }
    }
    out = block;
    return out;
}

} // namespace SgDraw
