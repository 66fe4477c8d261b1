// Error markers at the pipe ends that lead nowhere, on layer "Report".
#include "scheme/drawing/SgDrawingState.h"

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/DataFolders.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/tvkLayerUtil.h"

#include <cmath>
#include <vector>

namespace {

// The media whose lines can end open, by net.
std::vector<int> MarkedMedia(int netType)
{
    // Another net type, or the -1 passed when there is no filer, gives an empty list, and
    // DrawErrorMarkers then ends without a marker.
    switch (netType) {
    case 0: return {8, 16, 32, 128, 4096};
    case 1: return {1, 2};
    case 2: return {8192};
    case 3: return {128, 4096};
    default: return {};
    }
}

AcDbExtents ReferenceExtents(const AcDbObjectId& id)
{
    // Stays empty when the reference can't be opened, so callers get an empty box rather than an
    // error.
    AcDbExtents box;
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return box;
    ref->getGeomExtents(box);
    // Closed before returning, since MoveApart may open the same reference for writing next.
    ref->close();
    return box;
}

// Moves the marker along the line from the earlier marker's insertion
// point through its own until the two boxes are apart.
void MoveApart(const AcDbObjectId& marker, const AcGePoint3d& earlier, const AcDbExtents& earlierBox)
{
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, marker, AcDb::kForWrite) != Acad::eOk) return;
    const AcGePoint3d at = ref->position();
    // Only the plan direction counts; the marker keeps its own z below.
    AcGeVector3d d(at.x - earlier.x, at.y - earlier.y, 0.0);
    const double length = std::hypot(d.x, d.y);
    // Two markers at the same point give no direction, and dividing by the length would fail, so
    // the later one moves along X.
    d = length > 1e-10 ? d / length : AcGeVector3d(1.0, 0.0, 0.0);
    // Far enough along d that the boxes (of equal size) no longer touch.
    const double w = earlierBox.maxPoint().x - earlierBox.minPoint().x;
    const double h = earlierBox.maxPoint().y - earlierBox.minPoint().y;
    // Boxes are apart once one axis is clear, so the shorter way wins; 1e300 rules out an axis
    // without movement. With a box of 100 by 50 and d = (0.6, 0.8), X needs 166.7 and Y 62.5: the
    // step is 63.1, which shifts Y by 50.5, just over the height.
    const double along = std::min(std::abs(d.x) > 1e-10 ? w / std::abs(d.x) : 1e300,
                                  std::abs(d.y) > 1e-10 ? h / std::abs(d.y) : 1e300);
    const double step = along * 1.01;
    // Measured from the earlier point, not from where the marker stands now.
    ref->setPosition(AcGePoint3d(earlier.x + d.x * step, earlier.y + d.y * step, at.z));
    ref->close();
}

} // namespace

BOOL CSgDrawing::ExtentsOverlap(const AcDbExtents& a, const AcDbExtents& b)
{
    // Two spans overlap when their widths add up to more than the width of their union. Spans 0 to
    // 10 and 8 to 18 give 20 against 18 and overlap; 0 to 10 and 12 to 22 give 20 against 22 and
    // are apart. Equal within 1e-10 means touching, which counts as overlap, hence the extra 1 %
    // in MoveApart. Z is not compared.
    AcDbExtents u = a;
    u.addExt(b);
    auto overlaps = [](double wa, double wb, double wu) { return wa + wb > wu || std::abs(wa + wb - wu) <= 1e-10; };
    const AcGePoint3d amin = a.minPoint(), amax = a.maxPoint(), bmin = b.minPoint(), bmax = b.maxPoint();
    const AcGePoint3d umin = u.minPoint(), umax = u.maxPoint();
    return overlaps(amax.x - amin.x, bmax.x - bmin.x, umax.x - umin.x) &&
                   overlaps(amax.y - amin.y, bmax.y - bmin.y, umax.y - umin.y)
               ? TRUE
               : FALSE;
}

void CSgDrawing::DrawErrorMarkers()
{
    tState& st = *m_state;
    AcDbObjectIdArray layers;
    for (int medium : MarkedMedia(m_filer ? m_filer->NetType : -1)) {
        const AcDbObjectId layer = GetMediumLayer(medium, 0, 1, FALSE);
        if (!layer.isNull()) layers.append(layer);
    }
    // Leaves before the costly rebuild of the point index.
    if (layers.isEmpty()) return;
    // The index as the drawing stands now: pipes drawn since the section
    // pass are in it too.
    CPipeConnector* connector = CPipeConnector::GetInstance();
    connector->BuildPointIndex();
    AcGePoint3dArray ends;
    connector->FindOpenLineEnds(layers, ends);
    if (ends.isEmpty()) return;

    const AcDbObjectId block = BlockDefLoad(GetBlockDataFolder() + u"Error.dwg");
    if (block.isNull()) return;
    const AcDbObjectId report = tvkLayerUtil::getLayerId(u"Report", 7);
    const AcGeScale3d scale(100.0 * st.DrawingUnit);
    std::vector<std::pair<AcDbObjectId, AcGePoint3d>> placed;
    for (int i = 0; i < ends.length(); ++i) {
        const AcDbObjectId marker = TorvekInsert(block, report, ends[i], 0.0, scale, AcGeVector3d::kZAxis,
                                                 ModelSpaceName(), nullptr, st.SymbolAttributes.get());
        if (marker.isNull()) continue;
        // The marker's box is read anew for each earlier marker, because a previous round may have
        // moved it.
        for (const auto& [earlier, at] : placed) {
            const AcDbExtents earlierBox = ReferenceExtents(earlier);
            if (ExtentsOverlap(ReferenceExtents(marker), earlierBox)) MoveApart(marker, at, earlierBox);
        }
        placed.emplace_back(marker, ends[i]);
    }
}
