#pragma once
// Tolerances of the geometry classes: two points are equal when they lie no
// farther apart than equalPoint; two unit vectors are equal (or parallel,
// perpendicular) when they differ by no more than equalVector.

class AcGeTol {
public:
    constexpr AcGeTol() = default;
    constexpr AcGeTol(double equalPoint, double equalVector) : m_equalPoint(equalPoint), m_equalVector(equalVector) {}

    constexpr double equalPoint() const { return m_equalPoint; }
    constexpr double equalVector() const { return m_equalVector; }
    void setEqualPoint(double value) { m_equalPoint = value; }
    void setEqualVector(double value) { m_equalVector = value; }

private:
    double m_equalPoint = 1e-10;
    double m_equalVector = 1e-12;
};
