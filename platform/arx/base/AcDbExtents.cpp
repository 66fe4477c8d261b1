/*
 * Keeps a box as two corners that only grow through addPoint, on which the other growing methods
 * rest. The reversed far corners of an empty box make the first point added become both corners.
 */
#include "platform/arx/base/AcDbExtents.h"

#include "platform/arx/base/AcGeMatrix3d.h"

#include <algorithm>

namespace {
// The corners of an empty box lie far outside any drawing, reversed.
constexpr double kFar = 1e20;
} // namespace

AcDbExtents::AcDbExtents() : m_min(kFar, kFar, kFar), m_max(-kFar, -kFar, -kFar)
{
}

AcDbExtents::AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) : AcDbExtents()
{
    set(min, max);
}

Acad::ErrorStatus AcDbExtents::set(const AcGePoint3d& min, const AcGePoint3d& max)
{
    if (min.x > max.x || min.y > max.y || min.z > max.z) return Acad::eInvalidExtents;
    m_min = min;
    m_max = max;
    return Acad::eOk;
}

void AcDbExtents::addPoint(const AcGePoint3d& pnt)
{
    m_min.set(std::min(m_min.x, pnt.x), std::min(m_min.y, pnt.y), std::min(m_min.z, pnt.z));
    m_max.set(std::max(m_max.x, pnt.x), std::max(m_max.y, pnt.y), std::max(m_max.z, pnt.z));
}

void AcDbExtents::addExt(const AcDbExtents& src)
{
    // Without this check the far corners of an empty source would be added as real points.
    if (src.isEmpty()) return;
    addPoint(src.m_min);
    addPoint(src.m_max);
}

void AcDbExtents::expandBy(const AcGeVector3d& vec)
{
    if (isEmpty()) return;
    // Both shifted corners are taken before either is added: x from 0 to 10 moved by -3 gives -3
    // and 7, so the box becomes -3 to 10.
    const AcGePoint3d low = m_min + vec, high = m_max + vec;
    addPoint(low);
    addPoint(high);
}

void AcDbExtents::transformBy(const AcGeMatrix3d& mat)
{
    if (isEmpty()) return;
    AcDbExtents result;
    // Each bit picks one axis: corner 5 is maximum x, minimum y, maximum z.
    for (int corner = 0; corner < 8; ++corner) {
        const AcGePoint3d p((corner & 1) ? m_max.x : m_min.x, (corner & 2) ? m_max.y : m_min.y,
                            (corner & 4) ? m_max.z : m_min.z);
        result.addPoint(mat * p);
    }
    *this = result;
}
