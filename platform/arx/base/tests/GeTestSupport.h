/*
 * Gives the geometry tests tolerant comparisons that print both values on failure, a guard for the
 * global tolerance, and a functor that names parameterised tests.
 */
#pragma once
// Comparisons of geometry results with hand-computed values.

#include "platform/arx/base/AcGePoint2d.h"
#include "platform/arx/base/AcGePoint3d.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

inline ::testing::AssertionResult pointNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double eps = 1e-12)
{
    // A NaN coordinate makes this comparison false, so it counts as a failure.
    if (actual.distanceTo(expected) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

inline ::testing::AssertionResult vectorNear(const AcGeVector3d& actual, const AcGeVector3d& expected, double eps = 1e-12)
{
    return pointNear(AcGePoint3d::kOrigin + actual, AcGePoint3d::kOrigin + expected, eps);
}

// Restores the global tolerance after a test that changes it.
class GlobalToleranceGuard {
public:
    GlobalToleranceGuard() : m_saved(AcGeContext::gTol) {}
    // Runs even when a failed ASSERT leaves the test early.
    ~GlobalToleranceGuard() { AcGeContext::gTol = m_saved; }

private:
    AcGeTol m_saved;
};

// Test names from the cases' own "name" fields.
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const
    {
        std::string name = info.param.name;
        // Test names may hold only letters, digits and underscores: "crossing off centre" becomes
        // "crossing_off_centre". The cast is needed because isalnum is undefined for negative
        // characters.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }
};
