// The circulation junctions of a drinking-water riser: where the hot-water
// run's circulation turns back, a short line joins the circulation run to
// the hot-water run near its lower and its upper end.

#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/model/CSgFiler.h"

#include "platform/arx/AcDb.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Joins pipe 32 of a riser to its pipe 16 with at most two short horizontal lines, one measured
// from the lower and one from the upper end of pipe 16. The overload without arguments runs
// through the used risers; the other does the work for one riser and returns how many lines it
// drew. Both pipes need a level, and m_warmWaterSides must be filled beforehand, because it
// decides which storeys count.
constexpr int kColourByLayer = 256;

} // namespace

// Up to 350u the offset is three quarters of the length, beyond that a fixed 150u: 300u gives
// 225u, 400u gives 150u.
double CSgDrawingSanitary::CirculationJunctionOffset(double warmLength, double u)
{
    return warmLength <= 350.0 * u ? 0.75 * warmLength : 150.0 * u;
}

void CSgDrawingSanitary::DrawCirculationJunctions()
{
    for (int i = 0; i < m_state->UsedStrangs.GetSize(); ++i) DrawCirculationJunctions(m_state->UsedStrangs[i]);
}

int CSgDrawingSanitary::DrawCirculationJunctions(int riser)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    SG::tStrangGeometry& geometry = GetStrangGeometry(riser);
    if (!geometry.HasPipe(16) || !geometry.HasPipe(32)) return 0;
    SG::tStrangPipe& warm = geometry.GetPipe(16);
    SG::tStrangPipe& circulation = geometry.GetPipe(32);
    if (!warm.HasLevel() || !circulation.HasLevel()) return 0;
    SG::tSymbol* source = FindSourceForRiser(riser, 16);
    if (!source) return 0;

    // The storeys whose warm-water sides still ask for circulation.
    SG::tRange storeys;
    for (const auto& [side, value] : m_warmWaterSides)
        if (side.Strang == riser && value != 0) storeys.Extend(side.Storey);
    // Tested before the source's storey is added, as that storey alone must not lead to a
    // junction.
    if (!storeys.IsValid()) return 0;
    const int home = source->RunTime.Pos.Storey;
    storeys.Extend(home);

    // Both spans are read before any level is added, so the second junction is placed from the
    // same ends as the first.
    const tLineSeg w = warm.GetSpan();
    const tLineSeg z = circulation.GetSpan();
    bool lower = true;
    bool upper = true;
    if (const SgDraw::tHeaterConn* heater = source->GetHeaterConn();
        heater && z.end.y - z.start.y > u) {
        // Only an end within 150u of the heater's point, or passed by it, keeps its junction. With
        // pipe 32 from 0 to 1000u, a point at 100u leaves the lower one, and a point at 500u
        // leaves neither.
        const double j = heater->Points[SgDraw::tHeaterConn::GetSlot(32)].y;
        lower = j - 150.0 * u <= z.start.y;
        upper = !(j + 150.0 * u < z.end.y);
    }
    const double o = CirculationJunctionOffset(w.end.y - w.start.y, u);
    const double twoSpacings = 2.0 * m_filer->Settings.TW.DrawDistTW * u;

    int drawn = 0;
    auto join = [&](double y, int storey) {
        warm.AddLevel(y);
        circulation.AddLevel(y);
        tLineSeg line(AcGePoint3d(z.start.x, y, 0.0), AcGePoint3d(w.start.x, y, 0.0));
        if (line.Draw(kColourByLayer, AcDb::kLnWtByLayer, circulation.Layer).isNull()) return;
        SetEntityStorey(line.id, storey);
        ++drawn;
    };
    // A run that a level lengthened is drawn out to it.
    auto rewriteEnds = [](SG::tStrangPipe& pipe) {
        for (INT_PTR k : {INT_PTR(0), pipe.Segments.GetUpperBound()})
            if (!pipe.Segments[k].id.isNull()) pipe.Segments[k].Write();
    };

    if (lower) {
        const double gap = std::fabs(z.start.y - w.start.y);
        // Applies only above storey 0. The second test widens the limit by u, so a gap of exactly
        // two spacings still counts as too close.
        const bool tooClose = home > 0 && (gap < twoSpacings || std::fabs(gap - twoSpacings) <= u);
        const bool partnerHome = m_filer->IsMorvanaSmart() && home == storeys.From;
        if (!tooClose && !partnerHome && (storeys.To == home || w.start.y < z.start.y - twoSpacings))
            join(w.start.y + o, storeys.From);
    }
    // Needs a storey above the source's own; otherwise only the lower junction can be drawn.
    if (upper && storeys.To != home) join(w.end.y - o, storeys.To);
    if (drawn) {
        rewriteEnds(warm);
        rewriteEnds(circulation);
    }
    return drawn;
}
