#pragma once
// An axis-parallel box around points. Empty until the first point is added;
// addExt widens it.

#include "platform/basekit/tvkBasePoint3d.h"

class tvkBaseExtents {
public:
    bool isEmpty() const { return m_empty; }
    const tvkBasePoint3d& minPoint() const { return m_min; }
    const tvkBasePoint3d& maxPoint() const { return m_max; }

    void addExt(const tvkBasePoint3d& point);
    // Widens by another box; an empty one changes nothing.
    void addExt(const tvkBaseExtents& other);
    void reset() { *this = tvkBaseExtents(); }

private:
    tvkBasePoint3d m_min;
    tvkBasePoint3d m_max;
    bool m_empty = true;
};
