#include "platform/arx/DxfActiveView.h"

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbDatabaseState.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/DxfNumbers.h"

#include <algorithm>
#include <cmath>

namespace {

// Part of the view height left free above and below the content.
constexpr double kMargin = 0.05;
// The aspect ratio of the viewport our drawings are made with.
constexpr double kDefaultAspect = 1.34;

bool finite(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The viewport's own groups end where its extended data begins; groups in
// braces (102) belong to others.
template <typename Visit>
void ownGroups(AcDbRawGroups& groups, Visit visit)
{
    int depth = 0;
    for (auto& group : groups) {
        if (group.first == 1001) return;
        if (group.first == 102 && !group.second.empty()) {
            if (group.second.front() == '{') ++depth;
            else if (group.second.front() == '}' && depth > 0) --depth;
            continue;
        }
        if (depth == 0) visit(group);
    }
}

std::string real(double value)
{
    char buf[32];
    return std::string(buf, static_cast<std::size_t>(dxfFormatReal(value, buf)));
}

} // namespace

bool dxfModelSpaceExtents(const AcDbDatabase& db, AcDbExtents& extents)
{
    extents = AcDbExtents();
    const AcDbStub* space = db.state().modelSpace.stub();
    if (!space || !space->object || space->erased) return false;
    for (const AcDbStub* s : static_cast<const AcDbBlockTableRecord*>(space->object)->entities()) {
        if (!s->object || s->erased) continue;
        const auto* ent = static_cast<const AcDbEntity*>(s->object);
        AcDbExtents e;
        if (ent->visibility() == AcDb::kVisible && ent->getGeomExtents(e) == Acad::eOk) extents.addExt(e);
    }
    if (extents.isEmpty()) return false;
    const AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    // The size must be a number too: the view is computed from it.
    return finite(lo) && finite(hi) && std::isfinite(hi.x - lo.x) && std::isfinite(hi.y - lo.y);
}

void dxfFitViewport(AcDbRawGroups& groups, const AcDbExtents& extents)
{
    double aspect = kDefaultAspect;
    ownGroups(groups, [&](const auto& group) {
        double v = 0.0;
        if (group.first == 41 && dxfParseReal(group.second, v) && v > 0.0) aspect = v;
    });
    const AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    double height = std::max(hi.y - lo.y, (hi.x - lo.x) / aspect) * (1.0 + 2.0 * kMargin);
    // A drawing of one point still gets a view of some size.
    if (!(height > 0.0) || !std::isfinite(height)) height = 1.0;
    const std::pair<int, std::string> view[] = {
        {12, real(lo.x / 2 + hi.x / 2)}, {22, real(lo.y / 2 + hi.y / 2)}, {40, real(height)},
        // Plan view: looking down the z axis at the origin, untwisted, so
        // that the centre is in world coordinates.
        {16, "0.0"}, {26, "0.0"}, {36, "1.0"}, {17, "0.0"}, {27, "0.0"}, {37, "0.0"}, {51, "0.0"},
    };
    bool found[std::size(view)] = {};
    ownGroups(groups, [&](auto& group) {
        for (std::size_t k = 0; k < std::size(view); ++k)
            if (group.first == view[k].first && !found[k]) {
                group.second = view[k].second;
                found[k] = true;
            }
    });
    // Centre and height are what the view is; a record without them gets them.
    auto end = std::find_if(groups.begin(), groups.end(), [](const auto& g) { return g.first == 1001; });
    for (std::size_t k = 0; k < 3; ++k)
        if (!found[k]) end = groups.insert(end, view[k]) + 1;
}
