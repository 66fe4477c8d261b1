/*
 * Extends a list of riser lines by the model-space lines that end on one of them. The riser lines
 * are read once into an index that files vertical ones by x, and the walk over model space then
 * asks it about both ends of a line. The index therefore has to be complete before the walk
 * starts.
 */
#include "scheme/drawing/RiserJunctionPipes.h"

#include "scheme/drawing/ModelSpaceLines.h"
#include "scheme/drawing/SgDrawingHelpers.h"

#include "platform/cadkit/tLineSeg.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The riser lines by the x of the vertical ones; any other (slanted, or
// too far out for a cell number) is tested for every point.
class RiserIndex {
public:
    RiserIndex(const AcDbObjectIdArray& ids, double tolerance) : m_tolerance(std::max(tolerance, 1e-9))
    {
        for (int i = 0; i < ids.length(); ++i) {
            tLineSeg seg;
            // A line that can't be read is left out of the index, though its id stays in the
            // result.
            if (!seg.Read(ids[i])) continue;
            long long k = 0;
            if (std::abs(seg.start.x - seg.end.x) <= m_tolerance && cell(seg.start.x, k)) m_vertical[k].push_back(seg);
            else m_other.push_back(seg);
        }
    }

    bool Meets(const AcGePoint3d& p) const
    {
        for (const tLineSeg& seg : m_other)
            if (DistanceToSegment(p, seg) <= m_tolerance) return true;
        long long k = 0;
        if (!cell(p.x, k)) return false;
        // A cell is one tolerance wide, so a near line may be filed next door: with a tolerance of
        // 0.5, x 0.9 lies in cell 1 and x 1.1 in cell 2.
        for (long long c = k - 1; c <= k + 1; ++c) {
            const auto bucket = m_vertical.find(c);
            if (bucket == m_vertical.end()) continue;
            for (const tLineSeg& seg : bucket->second)
                if (DistanceToSegment(p, seg) <= m_tolerance) return true;
        }
        return false;
    }

private:
    // The cell of x; false where it has no number (huge or not finite).
    bool cell(double x, long long& k) const
    {
        const double c = std::floor(x / m_tolerance);
        // The negated test also turns away NaN, and the bound keeps the cast within the range of
        // long long.
        if (!(std::abs(c) < 1e15)) return false;
        k = static_cast<long long>(c);
        return true;
    }

    double m_tolerance;
    std::unordered_map<long long, std::vector<tLineSeg>> m_vertical;
    std::vector<tLineSeg> m_other;
};

} // namespace

AcDbObjectIdArray RiserLinesWithTheirPipes(const AcDbObjectIdArray& riserLines, double tolerance)
{
    AcDbObjectIdArray out = riserLines;
    if (riserLines.isEmpty()) return out;
    const RiserIndex risers(riserLines, tolerance);
    std::unordered_set<AcDbObjectId> taken;
    // Riser lines meet themselves, so without this set they would be appended a second time.
    for (int i = 0; i < riserLines.length(); ++i) taken.insert(riserLines[i]);
    ForEachModelSpaceLine([&](const AcDbObjectId& id, const AcDbLine& line) {
        if (taken.count(id)) return;
        if (risers.Meets(line.startPoint()) || risers.Meets(line.endPoint())) out.append(id);
    });
    return out;
}
