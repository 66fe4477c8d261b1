// The storey manifold: its outlet-manifold block, water meter and valve,
// and the pipes to the consumers it feeds.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/ConnectionChainWalk.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgMedium.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDb.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/BlockLoad.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws everything around a storey manifold for one medium: the outlet block, a link from that
// block to the manifold's connected line, the meter and valve cut into that line, and the pipes to
// the consumers. DrawStoreyManifold leads and InsertOutletManifold provides the block, whose
// connection points must be recorded before the link can look for a free one. A block that cannot
// be made leaves out the link, but valve and consumer pipes are still tried.
constexpr int kColourByLayer = 256;

// Compares addresses, so a copy of the symbol is not found and gives -1.
int IndexOfSymbol(const SG::tSymbolChain& chain, const SG::tSymbol& symbol)
{
    for (int i = 0; i < chain.Entities.GetSize(); ++i)
        if (chain.Entities[i].Symbol == &symbol) return i;
    return -1;
}

} // namespace

// The result is out itself, cleared at the start, so each early return hands back a null id.
AcDbObjectId& CSgDrawing::InsertOutletManifold(AcDbObjectId& out, SG::tSymbol& manifold, int medium)
{
    out.setNull();
    SgDraw::tArmature* armature = manifold.GetOrCreateArmature();
    SG::tSymbolChain* sub =
        armature ? armature->GetMedium(static_cast<unsigned>(medium), TRUE)->SubChain.get() : nullptr;
    if (!sub) return out;
    const int i = IndexOfSymbol(*sub, manifold);
    const int n = CountOutletRuns(*sub, i, m_filer->Settings.TW.LoopConnection);
    // With no consumers there is no block, so the file number needs only its upper limit of 16.
    if (n == 0) return out;
    if (medium != 8 && medium != 16) return out;   // no outlet manifold for other media
    CString name;
    name.Format(u"VV_%c%02d.dwg", medium == 8 ? u'R' : u'L', std::min(n, 16));
    const AcDbObjectId block = BlockDefLoad(m_state->FittingsFolder + name, CString());
    if (block.isNull()) return out;
    const double u = m_state->DrawingUnit;
    const SG::tAttrConn* c = manifold.GetOrCreateAttrConns().Find(static_cast<ConnTypes::EPipeType>(medium), TRUE);
    // Medium 8 with three outlets loads VV_R03.dwg, placed 100u right of and 100u below the
    // connection; medium 16 takes the L file and goes 100u left.
    const AcGePoint3d at(c->Position.x + (medium == 8 ? 100.0 : -100.0) * u, c->Position.y - 100.0 * u,
                         c->Position.z);
    out = TorvekInsert(block, FromRecordId(manifold.RunTime.Layer), at, 0.0, m_state->UnitScale);
    return out;
}

void CSgDrawing::DrawStoreyManifold(SG::tSymbolChain& chain)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const int medium = chain.Medium;
    const auto bits = static_cast<ConnTypes::EPipeType>(medium);
    const int i = SgDraw::FirstOpenOfType(chain, SG::eSymStoreyManifold);
    if (i < 0) return;
    SG::tSymbol& s = *chain.Entities[i].Symbol;
    const int storey = s.RunTime.Pos.Storey;
    const AcGePoint3d at = SgDraw::InsertPoint(s);

    SgDraw::tArmature* armature = s.GetOrCreateArmature();
    if (!armature) return;
    SgDraw::tArmature::tMedium& r = *armature->GetMedium(bits, TRUE);
    InsertOutletManifold(r.Block, s, medium);
    if (!r.Block.isNull() && st.PipeConnector) {
        CArrayEx<ConnTypes::tAttrData> points;
        st.PipeConnector->GetConnectionPoints(r.Block, bits, TRUE, points);
        SgDraw::ConnectionsOf(r).AddOrUpdateAll(points);
    }
    SG::tAttrConn* sc = s.GetOrCreateAttrConns().Find(bits, TRUE);

    tLineSeg link;
    SG::tAttrConn* g = SgDraw::ConnectionsOf(r).FindNearest(SG::MediumUniversalFlag, FALSE, at, SG::tAttrConn::eFilterFree);
    if (g) {
        if (const SG::tAttrConn* end = sc->FindConnection(at, SG::tAttrConn::eFilterConnected)) {
            // The link runs level at the height of the outlet block's point and ends at the x of
            // the manifold's connected end.
            link = tLineSeg(g->Position, AcGePoint3d(end->Position.x, g->Position.y, g->Position.z));
            if (!link.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) {
                // Marked only once the link is really drawn; a failed line leaves the point free.
                g->Connected = 1;
                AddSymbolSection(st.CurrentMedium[1], s.Section1, link.id);
            }
        }
    }

    if (SG::tAttrConn* n = sc->FindConnection(at, SG::tAttrConn::eFilterConnected)) {
        const bool w3 = s.BlockName.Left(3) == u"W3_";
        const CString tail = s.BlockName.Mid(1);
        bool meter = false;
        // The longest name has to be tested first, since it also contains the second one. K_W
        // gives a meter for media 8 and 16, K alone for 8, W alone for 16.
        if (tail.Find(u"Manifold_WZ_K_W") >= 0) meter = medium == 8 || medium == 16;
        else if (tail.Find(u"Manifold_WZ_K") >= 0) meter = medium == 8;
        else if (tail.Find(u"Manifold_WZ_W") >= 0) meter = medium == 16;
        // Without a drawn link the height is taken 100u below the manifold's connection. From a
        // link at 1000u, a block without the W3_ prefix gets its meter at 900u and its valve at
        // 750u.
        double y = !link.id.isNull() ? link.start.y : sc->Position.y - 100.0 * u;
        y -= w3 ? 150.0 * u : 100.0 * u;
        AcGePoint3d p(n->Seg.start.x, y, 0.0);
        const AcGeScale3d scale = st.SymbolFactorScale * (w3 ? 0.25 : 0.5);
        const AcDbObjectId layer = GetComponentLayer(st.CurrentMedium[0], TRUE, storey, nullptr);
        // Both cuts report to ReplaceLine against this first id, while line moves on to the piece
        // left by the meter, so that the valve is cut into that piece.
        const AcDbObjectId original = n->Seg.id;
        AcDbObjectId line = original;
        if (meter) {
            const AcDbObjectId block = LoadSymbolBlock(CString(w3 ? u"EN806_6_10_8" : u"S_Wasserzaehler_CHE"), FALSE);
            const AcDbObjectId ref = block.isNull() ? block : TorvekInsert(block, layer, p, 0.0, scale);
            AcDbObjectId piece;
            if (!ref.isNull() && ConnectLineToSymbol(ref, line, piece) && !piece.isNull()) {
                ReplaceLine(original, piece);
                line = piece;
            }
        }
        // The valve keeps this distance even when no meter was inserted above it.
        p.y -= 150.0 * u;
        const AcDbObjectId block = LoadSymbolBlock(CString(u"S_VALVE"), FALSE);
        const AcDbObjectId valve = block.isNull() ? block : TorvekInsert(block, layer, p, M_PI / 2.0, scale);
        AcDbObjectId piece;
        if (!valve.isNull() && ConnectLineToSymbol(valve, line, piece) && !piece.isNull()) ReplaceLine(original, piece);
    }

    const BOOL loopDefault = m_filer->Settings.TW.LoopConnection;
    // The first pipe runs 90u + 99u = 189u above the storey's base level; medium 16 lies one pipe
    // spacing higher.
    double h0 = m_filer->GetStorey(storey).RunTime.BaseLevel + 90.0 * u + 3.0 * 33.0 * u;
    if (medium == 16) h0 += m_filer->Settings.TW.DrawDistTW * u;
    for (const bool backwards : {false, true}) {
        // Each direction starts again at the top height and from the manifold itself.
        double h = h0;
        int prev = -1;
        for (int j = SgDraw::StepOpenSymbol(chain, i, backwards); j >= 0;
             j = SgDraw::StepOpenSymbol(chain, j, backwards)) {
            // After a loop-connected consumer the next pipe starts at that consumer instead of the
            // manifold, the same sharing rule as in CountOutletRuns.
            const int q = prev >= 0 ? prev : i;
            const bool series = IsLoopConnected(*chain.Entities[j].Symbol, medium, loopDefault) != FALSE;
            prev = series ? j : -1;
            const AcDbObjectId pipe = ConnectEntities(chain, q, j, h);
            if (!pipe.isNull()) LabelChainPiece(chain, i, j, pipe, FALSE);
            // Only a consumer that is not loop-connected uses up a height: three of them get 189u,
            // 156u and 123u, while a looped one leaves its height to the next.
            if (!series) h -= 33.0 * u;
        }
    }
}
