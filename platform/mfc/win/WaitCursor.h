#pragma once
// The wait cursor. Calls nest: the hourglass shows while at least one
// CWaitCursor (or BeginWaitCursor) is active.

// +1 begins, -1 ends, 0 shows it again after a dialog replaced it.
void AfxWaitCursor(int change);
// How many wait-cursor requests are open (for tests and assertions).
int AfxWaitCursorDepth();

class CWaitCursor {
public:
    CWaitCursor() { AfxWaitCursor(1); }
    ~CWaitCursor() { AfxWaitCursor(-1); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() { AfxWaitCursor(0); }
};
