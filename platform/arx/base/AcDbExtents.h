#pragma once
// An axis-aligned box in world coordinates. A new box is empty: it holds
// no point until addPoint, addExt or set gives it one; an empty box stays
// empty under transformBy and expandBy.

#include "platform/arx/base/AcGePoint3d.h"
#include "platform/arx/base/AcadErrorStatus.h"

class AcGeMatrix3d;

class AcDbExtents {
public:
    AcDbExtents();
    // As set(); reversed corners give an empty box.
    AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max);

    AcGePoint3d minPoint() const { return m_min; }
    AcGePoint3d maxPoint() const { return m_max; }
    bool isEmpty() const { return m_min.x > m_max.x; }

    // eInvalidExtents, and the box unchanged, when min lies above max in
    // any coordinate.
    Acad::ErrorStatus set(const AcGePoint3d& min, const AcGePoint3d& max);
    void addPoint(const AcGePoint3d& pnt);
    void addExt(const AcDbExtents& src);
    // Grows the box in the vector's direction: each coordinate's maximum by
    // a positive component, its minimum by a negative one.
    void expandBy(const AcGeVector3d& vec);
    // The box around the eight transformed corners.
    void transformBy(const AcGeMatrix3d& mat);

private:
    AcGePoint3d m_min;
    AcGePoint3d m_max;
};
