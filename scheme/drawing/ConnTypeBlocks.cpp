// The manifold blocks of connection types: one outlet manifold per
// connection type (or the plain pipe block for looping types), and the
// single-outlet blocks a station symbol gets for each of its pipe runs.

#include "scheme/drawing/ConnectionChainWalk.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgMedium.h"

#include "platform/arx/AcDb.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/EntityUtils.h"

#include <algorithm>

namespace {

// Chooses, places and inserts the manifold block of a connection type for each medium, and keeps
// the inserted id in the symbol's armature record for that medium. CountOutletRuns supplies the
// outlet number, ConnTypeBlockFile turns it into a file name and ConnTypeBlockPoint gives the
// position. DrawConnTypeBlock combines the three for one medium, while DrawStationManifoldBlocks
// does similar work with one outlet for each of the riser's runs. MeasureConnType draws the same
// blocks just to take their size and erases them again.
int IndexOfSymbol(const SG::tSymbolChain& chain, const SG::tSymbol& symbol)
{
    for (int i = 0; i < chain.Entities.GetSize(); ++i)
        if (chain.Entities[i].Symbol == &symbol) return i;
    return -1;
}

bool SideHolds(const SG::tStrangSide& side, int type)
{
    for (const SG::tSymbol& s : side.Symbols)
        if (s.Is(type)) return true;
    return false;
}

} // namespace

// The right side takes the L files and any other side the R files. The number is held within 1 to
// 16: right with 3 outlets gives VV_L03.dwg, 0 gives 01 and 20 gives 16.
CString CSgDrawing::ConnTypeBlockFile(int side, int outlets)
{
    CString name;
    name.Format(u"VV_%c%02d.dwg", side == SG::eSideRight ? u'L' : u'R', std::clamp(outlets, 1, 16));
    return name;
}

// Counts in both directions from the entry at index at. A loop-connected symbol passes its outlet
// on to the next one: with A looped and B and C not, A counts, B shares with A and C counts, which
// makes 2. An index of -1 counts the whole chain forwards.
int CSgDrawing::CountOutletRuns(const SG::tSymbolChain& sub, int at, BOOL loopDefault) const
{
    // Consumers in series share one outlet with their predecessor.
    int n = 0;
    for (const bool backwards : {false, true}) {
        int prev = -1;
        for (int j = SgDraw::StepOpenSymbol(sub, at, backwards); j >= 0; j = SgDraw::StepOpenSymbol(sub, j, backwards)) {
            if (prev < 0) ++n;
            prev = IsLoopConnected(*sub.Entities[j].Symbol, sub.Medium, loopDefault) ? j : -1;
        }
    }
    return n;
}

// Moves the insertion point by the run offset, sideways against the side's sign and downwards.
// With sign 1, offset 33u and run 1, a block that is not looping ends 63u to the left and 33u
// down, because odd runs step 30u further.
AcGePoint3d CSgDrawing::ConnTypeBlockPoint(const SG::tSymbol& symbol, int medium, int run, BOOL looping) const
{
    const double u = m_state->DrawingUnit;
    const SG::tSymbolPos& pos = symbol.RunTime.Pos;
    const int sign = SG::GetSideSign(pos.Side);
    const double off = GetRunOffset(pos.Strang, medium);
    AcGePoint3d p = SgDraw::InsertPoint(symbol);
    p.x -= sign * off;
    p.y -= off;
    if (!looping && run % 2 == 1) p.x -= 30.0 * u * sign;
    if (m_filer->NetType == SG::eNetHeating && run > 0) p.y -= 30.0 * u;
    if (medium == 16 && pos.Side == SG::eSideLeft) {
        if (SG::tStrang* riser = GetStoreyStrang(pos.Storey, pos.Strang)) {
            const SG::tStrangSide& left = riser->GetSide(SG::eSideLeft);
            const SG::tStrangSide& right = riser->GetSide(SG::eSideRight);
            // The block is raised by 100u only if both sides of the riser have a nonzero CircCount
            // and the left side holds no water meter.
            if (left.RunTime.CircCount != 0 && right.RunTime.CircCount != 0 && !SideHolds(left, SG::eSymWaterMeter))
                p.y += 100.0 * u;
        }
    }
    return p;
}

AcDbObjectId CSgDrawing::DrawConnTypeBlock(SG::tSymbol& symbol, int medium, double rotation, double dy)
{
    SgDraw::tArmature* armature = symbol.GetOrCreateArmature();
    if (!armature) return AcDbObjectId::kNull;
    SgDraw::tArmature::tMedium& r = *armature->GetMedium(medium, TRUE);
    // Cleared first, so a block that fails to load leaves no earlier id behind.
    r.Block.setNull();
    const BOOL looping = IsLoopingConnType(&symbol, medium);
    AcDbObjectId block;
    if (looping) {
        block = LoadSymbolBlock(CString(u"pex_starr"), FALSE);
    } else {
        const int index = GetConnTypeIndex(symbol.BlockName);
        // Connection types 2 and 4 have a fixed two outlets. The others are counted from the sub
        // chain; without one the 0 becomes 1 in the file name.
        int n = 2;
        if (index != 2 && index != 4) {
            n = 0;
            if (r.SubChain) {
                const int at = IndexOfSymbol(*r.SubChain, symbol);
                n = CountOutletRuns(*r.SubChain, at, m_filer->Settings.TW.LoopConnection);
            }
        }
        block = BlockDefLoad(m_state->FittingsFolder + ConnTypeBlockFile(symbol.RunTime.Pos.Side, n), CString());
    }
    if (block.isNull()) return AcDbObjectId::kNull;
    const int run = std::max(0, SG::MediumToRunIndex(static_cast<unsigned>(medium)));
    AcGePoint3d p = SgDraw::InsertPoint(symbol);
    // Only an unrotated block gets the run offsets and dy; a rotated one goes exactly on the
    // symbol's insertion point.
    if (rotation == 0.0) {
        p = ConnTypeBlockPoint(symbol, medium, run, looping);
        p.y -= dy;
    }
    const AcDbObjectId layer = GetMediumLayer(medium, symbol.RunTime.Pos.Storey);
    r.Block = TorvekInsert(block, layer, p, rotation, m_state->UnitScale);
    WriteXDataOnBlock(symbol, r.Block);
    return r.Block;
}

void CSgDrawing::DrawStationManifoldBlocks(SG::tSymbol& symbol)
{
    const int riser = symbol.RunTime.Pos.Strang;
    if (riser < 0) return;
    SgDraw::tArmature* armature = symbol.GetOrCreateArmature();
    if (!armature) return;
    const SG::tStrangGeometry& geometry = GetStrangGeometry(riser);
    for (int run = 0; run < 3; ++run) {
        const int medium = geometry.Pipes[run].Medium;
        // Here the run is the pipe's index in the riser geometry, and a pipe with any other medium
        // gets no block.
        if (!(medium == 8 || medium == 16 || medium == 32 || medium == 1 || medium == 2)) continue;
        const BOOL looping = IsLoopingConnType(&symbol, medium);
        const AcDbObjectId block =
            looping ? LoadSymbolBlock(CString(u"pex_starr"), FALSE)
                    : BlockDefLoad(m_state->FittingsFolder + ConnTypeBlockFile(symbol.RunTime.Pos.Side, 1), CString());
        SgDraw::tArmature::tMedium& r = *armature->GetMedium(medium, TRUE);
        r.Block.setNull();
        if (block.isNull()) continue;
        r.Block = TorvekInsert(block, GetMediumLayer(medium, 0), ConnTypeBlockPoint(symbol, medium, run, looping), 0.0,
                               m_state->UnitScale);
    }
}

BOOL CSgDrawing::MeasureConnType(SG::tSymbol& symbol)
{
    const double u = m_state->DrawingUnit;
    const SG::tSymbolPos& pos = symbol.RunTime.Pos;
    if (pos.Strang < 0) return FALSE;
    const SG::tStrangGeometry& geometry = GetStrangGeometry(pos.Strang);
    double shift = 0.0;
    if (GetConnTypeIndex(symbol.BlockName) != 0) {
        const SG::tStrang* riser = GetStoreyStrang(pos.Storey, pos.Strang);
        const int count = riser ? static_cast<int>(riser->GetSide(pos.Side).Symbols.GetSize()) : 0;
        // Moves 50u against the side's sign for each symbol beyond the second: five symbols with
        // sign 1 give -150u.
        shift = -50.0 * SG::GetSideSign(pos.Side) * u * std::max(0, count - 2);
    }
    AcDbExtents extents;
    bool any = false;
    int drawn = 0;
    for (const SG::tStrangPipe& pipe : geometry.Pipes) {
        if (pipe.Medium == 0) continue;
        // Replaces the block id the armature held for this medium, and the id is null again after
        // measuring. Measure before drawing the blocks that are to stay.
        const AcDbObjectId block = DrawConnTypeBlock(symbol, pipe.Medium, 0.0, 0.0);
        if (block.isNull()) continue;
        AcDbExtents e;
        if (GetEntityExtents(block, e)) {
            // The first two inserted blocks are widened to cover their shifted position too; later
            // ones count only where they stand.
            if (drawn < 2) {
                e.addPoint(e.minPoint() + AcGeVector3d(shift, 0.0, 0.0));
                e.addPoint(e.maxPoint() + AcGeVector3d(shift, 0.0, 0.0));
            }
            if (any) extents.addExt(e);
            else extents = e;
            any = true;
        }
        ++drawn;
        EraseObject(block);
        symbol.GetArmature()->GetMedium(pipe.Medium, TRUE)->Block.setNull();
    }
    // Without a single measured block the symbol keeps the extents it had.
    if (!any) return FALSE;
    symbol.RunTime.Extents = ToExtents3(extents);
    return TRUE;
}
