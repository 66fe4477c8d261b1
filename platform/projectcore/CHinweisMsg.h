#pragma once
// CHinweisMsg: hint messages the user switched off ("do not show again"),
// remembered under the program's "Settings\\Warnings" key as one list of
// their ids, so that "show switched-off messages again" can bring them all back.

#include "platform/mfc/CString.h"

class CHinweisMsg {
public:
    static CString KeyPath();          // <application key>\Settings\Warnings
    static bool IsChecked(const CString& id);
    static void SetChecked(const CString& id); // switched off from now on
    static bool HasChecked();          // any switched off
    static void ResetChecked();        // all back on
};
