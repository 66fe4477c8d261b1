/*
 * Selects model-space entities of the working database without any user input. The filter first
 * gathers its matches into a local list, box mode then thins that list, and what remains is
 * appended to the caller's array, whose earlier ids stay.
 */
#include "platform/cadkit/DbSelection.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/cadkit/ObjectFilters.h"

#include <algorithm>

namespace {

bool StrictlyInside(AcDbObjectId id, double x0, double y0, double x1, double y1)
{
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return false;
    const AcGePoint3d p = ref->position();
    ref->close();
    // All four comparisons are strict, so a position on an edge is outside, and a box without
    // width or height holds nothing.
    return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1;
}

} // namespace

int DbSsGet(const CString& mode, const AcGePoint3d* point1, const AcGePoint3d* point2, const resbuf* filter,
            AcDbObjectIdArray& ids)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const bool all = mode == "X" || mode == "_X";
    const bool crossing = mode == "_C" && point1 && point2;
    if (!db || (!all && !crossing)) return RTERROR;

    AcDbObjectIdArray found;
    CollectObjectsByFilter(found, filter, db->modelSpaceId());
    if (crossing) {
        // The corners may come in any order: x values 8 and 3 give x0 = 3 and x1 = 8.
        const double x0 = std::min(point1->x, point2->x), x1 = std::max(point1->x, point2->x);
        const double y0 = std::min(point1->y, point2->y), y1 = std::max(point1->y, point2->y);
        // Runs from the end because removeAt shifts later elements down; going forward would skip
        // the one after each removal.
        for (int i = found.length() - 1; i >= 0; --i)
            if (!StrictlyInside(found[i], x0, y0, x1, y1)) found.removeAt(i);
    }
    for (int i = 0; i < found.length(); ++i) ids.append(found[i]);
    return found.length() > 0 ? RTNORM : RTERROR;
}
