#pragma once
// CWindowResizing: controls that follow the size of their dialog. Each
// control gets an alignment code; when the dialog's client area grows by
// (dx, dy) the control moves and grows as its code says:
//
//   code  horizontal            vertical
//   0     stays                 stays
//   1     moves with the edge   stays
//   2     stays                 moves with the edge
//   3     moves                 moves
//   4     grows                 stays
//   5     stays                 grows
//   6     grows                 moves
//   7     grows                 moves        (text lines below a growing area)
//   8     moves                 grows
//   9     grows                 grows
//   10    moves                 moves        (buttons in the lower right corner)
//   11    grows                 moves        (bars below a growing area)
//   12    moves                 stays
//   13    stays                 grows        (columns on the left)
//   14    moves                 grows        (bars right of a growing area)
//   15    stays                 moves
//   16    grows                 grows        (the main area)
// Unknown codes leave the control where it is.

#include "platform/mfc/win/Geometry.h"

#include <map>

class CWnd;

class CWindowResizing {
public:
    // Remembers the dialog's present size as the reference.
    void Attach(CWnd* pDialog);
    void SetAligning(int nControlId, int nCode);
    int GetAligning(int nControlId) const;
    // Places the controls for the dialog's present size.
    void Apply();
    BOOL IsAttached() const { return m_pDialog != nullptr; }

private:
    struct Entry {
        int code = 0;
        CRect original;
        bool known = false;
    };
    CWnd* m_pDialog = nullptr;
    CSize m_original;
    std::map<int, Entry> m_entries;
};
