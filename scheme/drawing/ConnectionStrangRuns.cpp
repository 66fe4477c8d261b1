// The riser pass every net shares: the runs of each drawn riser stand at
// the riser's main line plus their line offset before the chains are
// drawn, and afterwards each run with a recorded level becomes riser lines.

#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/model/CSgFiler.h"

#include "platform/arx/AcDb.h"

#include <cfloat>

namespace {

constexpr int kColourByLayer = 256;

// The first segment alone decides: a start y still at DBL_MAX or an end y still at DBL_MIN counts
// as no level recorded.
bool HasLevel(const SG::tStrangPipe& pipe)
{
    return pipe.Segments.GetSize() > 0 && pipe.Segments[0].start.y != DBL_MAX && pipe.Segments[0].end.y != DBL_MIN;
}

} // namespace

// Moves just the x of the first segment of each run; the y values stay as recorded. With a main
// line at 1000 and a line offset of 50, both ends land on 1050, so the segment stands upright.
void CSgDrawing::AlignStrangRuns(int runs)
{
    const tState& st = *m_state;
    for (int i = 0; i < st.UsedStrangs.GetSize(); ++i) {
        const int riser = st.UsedStrangs[i];
        SG::tStrangGeometry& geometry = GetStrangGeometry(riser);
        for (int run = 0; run < runs && run < 3; ++run) {
            SG::tStrangPipe& pipe = geometry.Pipes[run];
            // The empty test has to come before Segments[0] is touched below.
            if (pipe.Medium == 0 || pipe.Segments.IsEmpty()) continue;
            const double x = geometry.X + GetRunLineOffset(riser, pipe.Medium);
            pipe.Segments[0].start.x = pipe.Segments[0].end.x = x;
        }
    }
}

void CSgDrawing::DrawStrangRunLines(int runs, BOOL firstSegmentOnly, const CArrayEx<int>* drawnElsewhere,
                                    int elsewhereMedium)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    for (int i = 0; i < st.UsedStrangs.GetSize(); ++i) {
        SG::tStrangGeometry& geometry = GetStrangGeometry(st.UsedStrangs[i]);
        const bool elsewhere = drawnElsewhere && drawnElsewhere->Find(st.UsedStrangs[i]) >= 0;
        for (int run = 0; run < runs && run < 3; ++run) {
            SG::tStrangPipe& pipe = geometry.Pipes[run];
            if (pipe.Medium == 0 || !HasLevel(pipe)) continue;
            const int count = firstSegmentOnly ? 1 : static_cast<int>(pipe.Segments.GetSize());
            // With elsewhereMedium 0 a listed riser is skipped for all its media, otherwise just
            // for the matching one.
            const bool skip = elsewhere && (elsewhereMedium == 0 || pipe.Medium == elsewhereMedium);
            AcDbObjectId first;
            for (int k = 0; k < count; ++k) {
                tLineSeg& seg = pipe.Segments[k];
                // The extents grow before the skip, so a riser drawn elsewhere still counts
                // towards the height of the scheme.
                st.SchemeExtents.ExtendY(seg.start.y - 20.0 * u);
                st.SchemeExtents.ExtendY(seg.end.y);
                if (skip) continue;
                if (seg.Draw(kColourByLayer, AcDb::kLnWtByLayer, pipe.Layer).isNull()) continue;
                AddStrangLineId(seg.id);
                // The first line that was really drawn stands for the run; a failed Draw leaves
                // `first` null, so the next segment takes that part. Later lines are handed to
                // ReplaceLine together with it.
                if (first.isNull()) {
                    first = seg.id;
                    AddStrangLineGroup(seg.id);
                } else {
                    ReplaceLine(first, seg.id);
                }
                AddSymbolSection(pipe.Medium, m_filer->Settings.StrangMaterial, seg.id);
            }
        }
    }
}
