/*
 * Works out which separator the mouse is on, where a drag may move it, and how an entry's text
 * splits into its columns. The fractions are the only state: the hit test scales them to pixels,
 * and its result 1 to 3 is the number the drag expects.
 */
#include "workbench/ResultsColumns.h"

#include <algorithm>

int ResultsColumns::HitTest(int x, int width, int hs, bool tableShown) const
{
    for (int k = 0; k < 4; ++k) {
        if (k == 3 && tableShown) break;
        // With width 400, fraction 0.5 and offset 10 the separator is at 190, so x from 185 to 195
        // hits it. Where two zones overlap, the lower number wins.
        const int xk = static_cast<int>(width * f[k]) - hs;
        if (xk - 6 < x && x < xk + 6) return k + 1;
    }
    return 0;
}

void ResultsColumns::ApplyDrag(int separator, double p)
{
    constexpr double gap = 0.01;
    switch (separator) {
    // Separator 1 has no left neighbour; only the bounds below stop it on that side.
    case 1: f[0] = std::min(p, f[1] - gap); break;
    case 2: f[1] = std::min(std::max(p, f[0] + gap), f[2] - gap); break;
    case 3: f[2] = std::min(std::max(p, f[1] + gap), f[3] - gap); break;
    default: return;
    }
    // The bounds also apply to fractions that were not dragged: the initial 1.0 of the last
    // becomes 0.98.
    const double lo[4] = {0.02, 0.03, 0.04, 0.05};
    const double hi[4] = {0.95, 0.96, 0.97, 0.98};
    for (int k = 0; k < 4; ++k) f[k] = std::clamp(f[k], lo[k], hi[k]);
}

ResultsEntry SplitResultsEntry(const CString& entry)
{
    ResultsEntry out;
    const int tab = entry.Find(u'\t');
    if (tab <= 0) {
        out.name = entry;
        return out;
    }
    out.name = entry.Left(tab);
    out.value = entry.Mid(tab + 1);
    // "12 $ kW" gives "12" and "kW"; with nothing before the mark the value stays whole.
    const int unit = out.value.Find(CString(" $ "));
    if (unit > 0) {
        out.unit = out.value.Mid(unit + 3);
        out.value = out.value.Left(unit);
        out.hasUnit = true;
    }
    return out;
}
