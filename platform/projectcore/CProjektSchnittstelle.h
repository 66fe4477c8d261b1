#pragma once
// CProjektSchnittstelle: what the program and its modules ask of the
// project's place on disk. File dialogs start in the folder it answers.

#include "platform/mfc/CString.h"

class CProjektSchnittstelle {
public:
    // The folder of the current projects, with a trailing '/': the open
    // project's folder; else the last project folder used in this run (or
    // the one the program names at start-up) while it exists; else the
    // user's documents folder. Every mode answers this folder; the program
    // asks with 1.
    static CString getActProjPath(int mode);
    // The folder used last, for the start of a run (the newest recent file's).
    static void setLastProjPath(const CString& folder);
};
