/*
 * Compares scale factors and moves them into and out of a matrix, through its diagonal or axis
 * lengths.
 */
#include "platform/arx/base/AcGeScale3d.h"

#include "platform/arx/base/AcGeMatrix3d.h"

#include <cmath>

bool AcGeScale3d::isEqualTo(const AcGeScale3d& s, const AcGeTol& tol) const
{
    return std::fabs(sx - s.sx) <= tol.equalVector() && std::fabs(sy - s.sy) <= tol.equalVector() &&
           std::fabs(sz - s.sz) <= tol.equalVector();
}

AcGeMatrix3d& AcGeScale3d::getMatrix(AcGeMatrix3d& m) const
{
    // Only the three diagonal entries are written below.
    m.setToIdentity();
    m.entry[0][0] = sx;
    m.entry[1][1] = sy;
    m.entry[2][2] = sz;
    return m;
}

AcGeScale3d& AcGeScale3d::extractScale(const AcGeMatrix3d& m)
{
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    m.getCoordSystem(origin, x, y, z);
    // Lengths drop signs: factors (-2, 1, 1) come back as (2, 1, 1).
    return set(x.length(), y.length(), z.length());
}
