#pragma once
// The column geometry of the results table, without a window: the four
// separator fractions of the client width, the separator hit test, the
// clamps of a drag, and an entry's split into name, number and unit.

#include "platform/mfc/CString.h"

struct ResultsColumns {
    double f[4] = {0.35, 0.5, 0.85, 1.0};

    // 1 to 3 for the separator within 6 pixels of x; 4 only when no table
    // is shown; 0 for none. hs is the horizontal offset in pixels.
    int HitTest(int x, int width, int hs, bool tableShown) const;
    // Moves separator 1 to 3 to the fraction p, kept 0.01 from its
    // neighbours, then holds every fraction within its fixed bounds.
    void ApplyDrag(int separator, double p);
};

// "name<TAB>value", the value optionally "number $ unit".
struct ResultsEntry {
    CString name;
    CString value; // the number when there is a unit
    CString unit;
    bool hasUnit = false;
};
ResultsEntry SplitResultsEntry(const CString& entry);
