#pragma once
// The values of one project-node leaf, separated by ':' and counted from 1,
// as the project's element records are read. A getter answers false and
// leaves its output unchanged when the value is missing or, for numbers,
// not a number of that kind; numbers that are not finite are never taken.

#include "platform/basekit/Node.h"

#include <vector>

class LeafValues {
public:
    explicit LeafValues(const CLeaf& leaf);

    int Count() const { return static_cast<int>(m_values.size()); }
    bool Text(int n, CString& out) const;
    bool Int(int n, int& out) const;
    bool Dbl(int n, double& out) const;
    // The leading number of the value ("12.5 m" gives 12.5, "7x" 7).
    bool IntLoose(int n, int& out) const;
    bool DblLoose(int n, double& out) const;

private:
    const CString* value(int n) const;
    std::vector<CString> m_values;
};
