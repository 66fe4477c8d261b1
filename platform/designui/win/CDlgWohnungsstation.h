#pragma once
// CDlgWohnungsstation: the flat-station dialog belongs to an outside product
// that is absent here, so it never opens: ShowDialog answers null, as when
// the user cancels, and the caller leaves the symbol as it was.

class CNode;
class CWnd;

class CDlgWohnungsstation {
public:
    // Would ask for a flat station's data, starting from `param`; answers
    // the new data for the caller to keep, or null. Here always null.
    static CNode* ShowDialog(CNode* param, CWnd* parent);
};
