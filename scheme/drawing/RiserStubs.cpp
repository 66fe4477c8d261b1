// The branch stubs that keep the two sides' horizontal pipes from meeting a
// riser at one point: a short vertical and horizontal piece beside the
// riser, over which the side pipes are led.
#include "scheme/drawing/ModelSpaceLines.h"
#include "scheme/drawing/SgDrawingState.h"

#include "scheme/model/CSgFiler.h"

#include "scheme/cadtools/ExactRounding.h"

#include "platform/cadkit/tLineSeg.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

constexpr double kStubMm = 70.0;

// +1 up, -1 down, 0 level by the riser's pipe position in the storey.
int StubSign(int pipesPos, int medium)
{
    if (pipesPos == 0 || medium == 128) return 1;
    if (pipesPos == 1) return -1;
    if (pipesPos == 2) return medium == 8 ? 1 : medium >= 16 ? -1 : 0;
    return 0;
}

// Moves the line's end at `at` to x; FALSE when neither end lies there.
bool MoveEndTo(const AcDbObjectId& id, const AcGePoint3d& at, double x, double tolerance)
{
    tLineSeg line;
    if (!line.Read(id)) return false;
    const int edge = line.GetEdgeAtPoint(at, tolerance);
    if (edge < 0) return false;
    AcGePoint3d p = line.GetEdgePoint(edge);
    p.x = x;
    line.SetEdgePoint(edge, p);
    return line.Write() != FALSE;
}

// The horizontal lines of model space by the x of their ends, so that the
// side pipes meeting a riser are found without a walk per riser. Each x
// keeps its lines from low to high (in drawing order where they are level),
// so that a storey's look-up starts at its floor. Only the x steps a look-up
// at one of `atX` reads are kept: most lines of a scheme end beside no
// riser, and filing and sorting them all cost more than the look-ups.
class HorizontalLines {
public:
    HorizontalLines(double tolerance, const std::vector<double>& atX) : m_tolerance(tolerance)
    {
        for (const double x : atX) {
            const long long at = key(x);
            for (long long k = at - 1; k <= at + 1; ++k) m_byX.try_emplace(k);
        }
        ForEachModelSpaceLine([&](const AcDbObjectId& id, const AcDbLine& line) {
            const Entry entry{tLineSeg(line.startPoint(), line.endPoint(), id), line.layerId()};
            // Level lines only; one without a height meets no riser.
            if (!std::isfinite(entry.seg.start.y) || std::abs(entry.seg.start.y - entry.seg.end.y) > tolerance)
                return;
            for (const double x : {entry.seg.start.x, entry.seg.end.x})
                if (const auto bucket = m_byX.find(key(x)); bucket != m_byX.end()) bucket->second.push_back(entry);
        });
        for (auto& [x, entries] : m_byX)
            std::stable_sort(entries.begin(), entries.end(),
                             [](const Entry& a, const Entry& b) { return a.seg.start.y < b.seg.start.y; });
    }

    // The lowest line on the layer with an end at x (one of `atX`), running
    // off to the side (0 left, 1 right), at a height from `low` up to below
    // `high`, as it was read; null when there is none. The stubs move only
    // the lines' ends sideways, so the height read stays the line's.
    const tLineSeg* Find(double x, int side, const AcDbObjectId& layer, double low, double high) const
    {
        const tLineSeg* best = nullptr;
        const long long at = key(x);
        for (long long k = at - 1; k <= at + 1; ++k) {
            const auto bucket = m_byX.find(k);
            if (bucket == m_byX.end()) continue;
            const std::vector<Entry>& entries = bucket->second;
            auto it = std::lower_bound(entries.begin(), entries.end(), low,
                                       [](const Entry& e, double y) { return e.seg.start.y < y; });
            for (; it != entries.end() && it->seg.start.y < high; ++it) {
                const tLineSeg& seg = it->seg;
                // The first that fits is this x's lowest; another x's wins only when lower.
                if (best && seg.start.y >= best->start.y) break;
                const bool startAtX = std::abs(seg.start.x - x) <= m_tolerance;
                const double far = startAtX ? seg.end.x : seg.start.x;
                if (!startAtX && std::abs(seg.end.x - x) > m_tolerance) continue;
                if ((side == 0) != (far < x) || it->layer != layer) continue;
                best = &seg;
                break;
            }
        }
        return best;
    }

private:
    struct Entry {
        tLineSeg seg;
        AcDbObjectId layer;
    };
    long long key(double x) const { return RoundInLine(x / std::max(m_tolerance, 1e-9)); }

    double m_tolerance;
    std::unordered_map<long long, std::vector<Entry>> m_byX;
};

} // namespace

void CSgDrawing::DrawRiserBranchStubs()
{
    tState& st = *m_state;
    const int mode = m_filer->Settings.StrangConnMode;
    if (mode != 0 && mode != 1) return;
    const double u = st.DrawingUnit, tolerance = st.Tolerance.equalPoint();
    const bool label = st.Sections.GetSize() > 0 || m_filer->IsMorvanaSmart();
    // A run without segments is a layout fault; it gets no stubs.
    auto drawnRun = [this](int r, int run) -> SG::tStrangPipe* {
        SG::tStrangPipe& pipe = GetStrangGeometry(r).Pipes[run];
        return pipe.Medium == 0 || pipe.Segments.IsEmpty() || pipe.Segments[0].id.isNull() ? nullptr : &pipe;
    };
    // The side pipes that meet a riser in a storey: its horizontal lines
    // ending at the riser's line, on the run's layer.
    std::vector<double> riserX;
    for (INT_PTR i = 0; i < st.UsedStrangs.GetSize(); ++i) {
        // A bad riser number is refused in the drawing loop below, after
        // the risers before it got their stubs.
        if (st.UsedStrangs[i] < 0) break;
        for (int run = 0; run < 3; ++run)
            if (const SG::tStrangPipe* pipe = drawnRun(st.UsedStrangs[i], run))
                riserX.push_back(pipe->Segments[0].start.x);
    }
    const HorizontalLines lines(tolerance, riserX);
    const int storeys = m_filer->GetStoreyCount();
    for (INT_PTR i = 0; i < st.UsedStrangs.GetSize(); ++i) {
        const int r = st.UsedStrangs[i];
        for (int run = 0; run < 3; ++run) {
            SG::tStrangPipe* drawn = drawnRun(r, run);
            if (!drawn) continue;
            SG::tStrangPipe& pipe = *drawn;
            const tLineSeg riser = pipe.Segments[0];
            for (int s = 0; s < storeys; ++s) {
                const SG::tStrang* record = GetStoreyStrang(s, r);
                if (!record) continue;
                const double low = m_filer->GetStorey(s).RunTime.BaseLevel;
                const double high = s + 1 < storeys ? m_filer->GetStorey(s + 1).RunTime.BaseLevel : DBL_MAX;
                double level[2] = {DBL_MIN, DBL_MAX};
                AcDbObjectId sideLine[2];
                for (int side = 0; side < 2; ++side) {
                    const tLineSeg* line = lines.Find(riser.start.x, side, pipe.Layer, low, high);
                    if (!line) continue;
                    sideLine[side] = line->id;
                    if (line->start.y > riser.start.y && line->start.y < riser.end.y) level[side] = line->start.y;
                }
                if (std::abs(level[0] - level[1]) > tolerance) continue;
                const int sign = StubSign(record->PipesPos.Value, pipe.Medium);
                const AcGePoint3d a(riser.start.x, level[0], 0.0);
                const AcGePoint3d b(a.x + kStubMm * u, level[0] + sign * kStubMm * u, 0.0);
                tLineSeg up(AcGePoint3d(b.x, level[0], 0.0), b), across(b, AcGePoint3d(a.x, b.y, 0.0));
                const AcDbObjectId upId = up.Draw(256, -1, pipe.Layer);
                const AcDbObjectId acrossId = across.Draw(256, -1, pipe.Layer);
                SetEntityStorey(acrossId, s);
                if (label) {
                    LabelShortLine(pipe.Medium, upId);
                    LabelShortLine(pipe.Medium, acrossId);
                }
                if (mode == 0 && MoveEndTo(sideLine[0], a, b.x, tolerance)) {
                    pipe.Levels.erase(std::remove(pipe.Levels.begin(), pipe.Levels.end(), level[0]), pipe.Levels.end());
                    pipe.AddLevel(b.y);
                }
                MoveEndTo(sideLine[1], a, b.x, tolerance);
            }
        }
    }
}
