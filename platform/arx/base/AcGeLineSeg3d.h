/*
 * Fixes the linear entity to its bounded form, so base queries stop at the two ends.
 */
#pragma once
// A straight segment from a start to an end point.

#include "platform/arx/base/AcGeLinearEnt3d.h"

class AcGeLineSeg3d : public AcGeLinearEnt3d {
public:
    // From the origin to (1, 0, 0).
    AcGeLineSeg3d() : AcGeLinearEnt3d(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, true) {}
    AcGeLineSeg3d(const AcGePoint3d& start, const AcGePoint3d& end) : AcGeLinearEnt3d(start, end - start, true) {}

    AcGeLineSeg3d& set(const AcGePoint3d& start, const AcGePoint3d& end)
    {
        m_point = start;
        // The end is held as an offset from the start, so m_point and m_vector have to be set
        // together; endPoint adds them back.
        m_vector = end - start;
        return *this;
    }

    AcGePoint3d startPoint() const { return m_point; }
    AcGePoint3d endPoint() const { return m_point + m_vector; }
    AcGePoint3d midPoint() const { return m_point + m_vector / 2.0; }
    double length() const { return m_vector.length(); }
};
