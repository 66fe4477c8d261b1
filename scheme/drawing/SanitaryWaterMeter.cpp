// The water meter of a drinking-water armature chain or chain link: its
// block, turned and sized for where it sits, shifted clear of its
// neighbours on the riser.

#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"

#include "platform/arx/AcDb.h"
#include "platform/cadkit/BlockInsert.h"

#include <cmath>

namespace {

// The meters whose blocks are drawn upright: turned the other way round
// than the rest, and at half size.
bool IsUprightMeterBlock(const CString& name)
{
    return name == u"S_4102" || name == u"EN806_6_10_8" || name == u"S_Wasserzaehler_CHE";
}

bool SideHoldsBlock(const SG::tStrangSide& side, const char16_t* name)
{
    for (const SG::tSymbol& s : side.Symbols)
        if (s.BlockName == name) return true;
    return false;
}

bool SideHoldsType(const SG::tStrangSide& side, int type)
{
    for (const SG::tSymbol& s : side.Symbols)
        if (s.Is(type)) return true;
    return false;
}

} // namespace

// Returns the same reference it is given, so the result is null whenever the block cannot be
// loaded. The angle and scale follow from the block's name, the chain and the riser; the shifts
// are added to the insertion point afterwards.
AcDbObjectId& CSgDrawingSanitary::DrawWaterMeter(AcDbObjectId& out, SG::tSymbol& meter, int medium,
                                                 BOOL onArmatureChain)
{
    out.setNull();
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const SG::tSymbolPos& pos = meter.RunTime.Pos;
    AcGeScale3d k = st.SymbolFactorScale;
    double a = onArmatureChain ? M_PI / 2.0 : 0.0;
    if (IsUprightMeterBlock(meter.BlockName)) {
        // Angles are in radians. On an armature chain these blocks stay at 0 where the others turn
        // by 90 degrees, and off it the reverse holds.
        a = onArmatureChain ? 0.0 : M_PI / 2.0;
        // The riser number is tested first, so a meter without a riser never counts as small and
        // its data is not looked up.
        const bool small = pos.Strang >= 0 && m_filer->GetStrangData(pos.Strang).TW.MaxPipeType < 16;
        // S_4102 on a riser whose largest pipe type is 8 keeps full size, and with 16 it is
        // halved. EN806_6_10_8 is halved in both cases.
        if (!(small && meter.BlockName != u"EN806_6_10_8")) k = k * 0.5;
    }
    const AcDbObjectId block = LoadSymbolBlock(meter.BlockName, FALSE);
    if (block.isNull()) return out;
    const AcDbObjectId layer = GetComponentLayer(medium, TRUE, pos.Storey, nullptr);
    AcGePoint3d p = SgDraw::InsertPoint(meter);
    if (medium == 16 && onArmatureChain) p.x += SG::GetSideSign(pos.Side) * 200.0 * u;
    // Without a riser on this storey there are no neighbours to compare with, and the vertical
    // shifts are left out.
    if (SG::tStrang* riser = GetStoreyStrang(pos.Storey, pos.Strang)) {
        const SG::tStrangSide& opposite = riser->GetSide(pos.Side == SG::eSideLeft ? SG::eSideRight : SG::eSideLeft);
        if (meter.BlockName == u"S_WWZ" && SideHoldsBlock(opposite, u"EN806_6_10_8")) p.y += 47.5 * u;
        // The vertical shifts add up: this one and the one for circulation on both sides together
        // raise the meter by 200 units.
        if (riser->PipesPos.Value == 1 && onArmatureChain) p.y += 100.0 * u;
        const SG::tStrangSide& left = riser->GetSide(SG::eSideLeft);
        const SG::tStrangSide& right = riser->GetSide(SG::eSideRight);
        // Only the left meter of such a pair is raised. Were both moved by the same amount, their
        // distance in height would not change.
        if (pos.Side == SG::eSideLeft && medium == 16 && left.RunTime.CircCount != 0 && right.RunTime.CircCount != 0 &&
            SideHoldsType(right, meter.Type))
            p.y += 100.0 * u;
    }
    out = TorvekInsert(block, layer, p, a, k);
    return out;
}
