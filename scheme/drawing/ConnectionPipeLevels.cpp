// Heights of a storey's horizontal pipes at a riser, and the offsets of the
// pipe runs below that height and beside the riser's main line.

#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/model/CSgFiler.h"

namespace {

// Computes the height of a horizontal pipe at a riser and the spacing between the runs of
// different media. GetPipeLevel starts from the storey's levels and asks PipesPosIn about the
// neighbouring storey, so that two runs at the same slab do not coincide. The two offset methods
// rank a medium by its place in MediumOrder, which must be filled beforehand. Distances are scaled
// by DrawingUnit.
constexpr int kHeatingReturn = 2;
constexpr int kWasteWater = 128;

// The riser's pipe position in a storey; the unset position when the
// storey has no such riser.
SG::tPipesPos PipesPosIn(const CSgFiler& filer, int storey, int riser)
{
    // Checked before GetStorey, so an invalid storey number yields the unset position.
    if (!filer.IsValidStorey(storey)) return SG::tPipesPos();
    const SG::tStorey& s = filer.GetStorey(storey);
    if (riser < 0 || riser >= s.Strangs.GetSize()) return SG::tPipesPos();
    return s.Strangs[riser].PipesPos;
}

bool Is(const SG::tPipesPos& p, int value, int direction) { return p.Value == value && p.Direction == direction; }

} // namespace

double CSgDrawing::GetRunOffset(int /*riser*/, int medium) const
{
    const tState& st = *m_state;
    const double u = st.DrawingUnit;
    const SG::tSchemeSettings& settings = m_filer->Settings;
    const CArrayEx<ConnTypes::EPipeType>& order = st.MediumOrder;
    const auto m = static_cast<ConnTypes::EPipeType>(medium);
    if (m == order.GetAt(0)) return 0.0;
    // Tested before the second place in the order, so the heating return keeps its own spacing
    // even when it stands there.
    if (medium == kHeatingReturn) return settings.HZ.DrawDistHZ * u;
    if (m == order.GetAt(1)) return settings.TW.DrawDistTW * u;
    if (m == order.GetAt(2)) return 2.0 * settings.TW.DrawDistTW * u;
    return 0.0;
}

// Unlike GetRunOffset, this closes the gap left by media the riser lacks. With TraceDistTW 40 and
// unit 1, the third medium sits at 80 if both earlier pipes exist, at 40 if one does, and at 0 if
// neither does.
double CSgDrawing::GetRunLineOffset(int riser, int medium)
{
    const tState& st = *m_state;
    const double u = st.DrawingUnit;
    const SG::tSchemeSettings& settings = m_filer->Settings;
    const CArrayEx<ConnTypes::EPipeType>& order = st.MediumOrder;
    const auto m = static_cast<ConnTypes::EPipeType>(medium);
    if (m == order.GetAt(0)) return 0.0;
    if (medium == kHeatingReturn) return settings.HZ.HorTraceDist * u;
    SG::tStrangGeometry& geometry = GetStrangGeometry(riser);
    const bool has0 = geometry.HasPipe(order.GetAt(0)) != FALSE;
    if (m == order.GetAt(1)) return has0 ? settings.TW.TraceDistTW * u : 0.0;
    if (m == order.GetAt(2)) {
        const bool has1 = geometry.HasPipe(order.GetAt(1)) != FALSE;
        if (has0 && has1) return 2.0 * settings.TW.TraceDistTW * u;
        if (!has0 && !has1) return 0.0;
        return settings.TW.TraceDistTW * u;
    }
    return 0.0;
}

double CSgDrawing::GetPipeLevel(int storey, int riser, const SG::tPipesPos& pp, int medium) const
{
    const CSgFiler& filer = *m_filer;
    const double u = m_state->DrawingUnit;
    const double h = 25.0 * u;
    const SG::tStoreyRunTime& s = filer.GetStorey(storey).RunTime;
    const int count = filer.GetStoreyCount();
    const bool waste = medium == kWasteWater;

    if (pp.Value == 1 && !waste) {
        if (pp.Direction == 0) {
            // The top storey has no floor above to measure from, so 350 units over its top level
            // replace it: 2500 gives 2825.
            if (storey + 1 >= count) return s.TopLevel + 350.0 * u - h;
            return filer.GetStorey(storey + 1).RunTime.FloorLevel - h;
        }
        // Direction 1, and what the callers never pass: under the slab.
        double y = s.TopLevel - h;
        // A pipe of the storey above with value 0 and direction 1 lies at this same height, so
        // this one drops by 200, for example from 2475 to 2275.
        if (storey + 1 < count && Is(PipesPosIn(filer, storey + 1, riser), 0, 1)) y -= 200.0 * u;
        return y;
    }
    if (pp.Value == 0 || waste) {
        if (pp.Direction == 1 && !waste) {
            if (storey <= 0) return s.BaseLevel - h;
            return filer.GetStorey(storey - 1).RunTime.TopLevel - h;
        }
        double y = s.FloorLevel - h;
        // The mirror case: the storey below has a pipe at this height, so this one rises by 200.
        // Waste water comes here whatever its position says.
        if (storey > 0 && Is(PipesPosIn(filer, storey - 1, riser), 1, 0)) y += 200.0 * u;
        return y;
    }
    return 0.0;
}

double CSgDrawing::GetPipeLevelAt(const SG::tStrangPos& pos, const SG::tPipesPos& pp, int medium) const
{
    return GetPipeLevel(pos.Storey, pos.Strang, pp, medium);
}
