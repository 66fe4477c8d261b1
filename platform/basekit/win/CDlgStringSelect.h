#pragma once
// CDlgStringSelect: the user picks one text of a short list (a distributor
// by its name). The choice opens at the cursor as a popup menu headed by
// its title, which cannot be picked; answers the index of the text picked,
// or -1 when the user dismisses the choice or the list is empty.

#include "platform/mfc/CString.h"
#include "platform/mfc/CStringArray.h"

class CWnd;

class CDlgStringSelect {
public:
    static int ShowSelection(const CString& title, const CStringArray& texts, CWnd* parent);
};
