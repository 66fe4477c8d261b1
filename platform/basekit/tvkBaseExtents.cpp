/*
 * Grows a box axis by axis to take in points and other boxes.
 */
#include "platform/basekit/tvkBaseExtents.h"

#include <algorithm>

void tvkBaseExtents::addExt(const tvkBasePoint3d& point)
{
    if (m_empty) {
        // The first point replaces the default corners, which would otherwise pull in the origin.
        m_min = m_max = point;
        m_empty = false;
        return;
    }
    m_min = {std::min(m_min.x, point.x), std::min(m_min.y, point.y), std::min(m_min.z, point.z)};
    m_max = {std::max(m_max.x, point.x), std::max(m_max.y, point.y), std::max(m_max.z, point.z)};
}

void tvkBaseExtents::addExt(const tvkBaseExtents& other)
{
    if (other.m_empty) return;
    addExt(other.m_min);
    addExt(other.m_max);
}
