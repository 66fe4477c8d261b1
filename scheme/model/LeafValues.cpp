/*
 * Splits a leaf's text once on construction and then answers numbered requests from the stored
 * strings. All getters go through value() for the range check, and the number getters wrap the
 * string in a nameless leaf to use CLeaf's own parsing.
 */
#include "scheme/model/LeafValues.h"

#include <cmath>

LeafValues::LeafValues(const CLeaf& leaf)
{
    leaf.InitGetValues(u':');
    CString v;
    while (leaf.GetNextValue(v)) m_values.push_back(v);
}

const CString* LeafValues::value(int n) const
{
    // Values count from 1, so 0 and negative numbers are refused before the index is shifted.
    if (n < 1 || n > Count()) return nullptr;
    return &m_values[static_cast<size_t>(n - 1)];
}

bool LeafValues::Text(int n, CString& out) const
{
    const CString* v = value(n);
    if (!v) return false;
    out = *v;
    return true;
}

// A text that is no number reads as the default; two different defaults
// tell that case apart from a number equal to one of them.
bool LeafValues::Int(int n, int& out) const
{
    const CString* v = value(n);
    if (!v) return false;
    const CLeaf leaf(CString(), *v);
    // "7" gives 7 with both defaults and is taken; "abc" gives 0 and then 1 and is refused.
    const int a = leaf.GetIntValue(0);
    if (a != leaf.GetIntValue(1)) return false;
    out = a;
    return true;
}

bool LeafValues::Dbl(int n, double& out) const
{
    const CString* v = value(n);
    if (!v) return false;
    const CLeaf leaf(CString(), *v);
    const double a = leaf.GetDblValue(0.0);
    // Infinity would pass the comparison, so it needs the extra test.
    if (a != leaf.GetDblValue(1.0) || !std::isfinite(a)) return false;
    out = a;
    return true;
}

bool LeafValues::IntLoose(int n, int& out) const
{
    const CString* v = value(n);
    if (!v) return false;
    const CLeaf leaf(CString(), *v);
    const int a = leaf.GetIntValueLoose(0);
    if (a != leaf.GetIntValueLoose(1)) return false;
    out = a;
    return true;
}

bool LeafValues::DblLoose(int n, double& out) const
{
    const CString* v = value(n);
    if (!v) return false;
    const CLeaf leaf(CString(), *v);
    const double a = leaf.GetDblValueLoose(0.0);
    if (a != leaf.GetDblValueLoose(1.0) || !std::isfinite(a)) return false;
    out = a;
    return true;
}
