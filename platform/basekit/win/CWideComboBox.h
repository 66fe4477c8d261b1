#pragma once
// CWideComboBox: a drop-down list whose open list is as wide as its widest
// entry, never narrower than the box, so that long texts show whole in a
// narrow box. Bound to a dialog's control with DDX_Control (the overload
// below); from then on the open list follows the entries, however they are
// added or removed.

#include "platform/mfc/win/CComboBox.h"

class CDataExchange;

class CWideComboBox : public CComboBox {
    DECLARE_DYNAMIC(CWideComboBox)
public:
    // The width in pixels the open list takes; 0 without a window.
    int GetDroppedWidth() const;
    // Makes the open list follow the entries (DDX_Control calls it); later
    // calls for the same window do nothing.
    void FollowEntries();
};

// Binds the control and makes its open list follow the entries.
void DDX_Control(CDataExchange* pDX, int nIDC, CWideComboBox& rControl);
