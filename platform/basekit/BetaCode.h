#pragma once
// BetaCode: the switches ("beta codes") given on the command line that turn
// on features under test or special modes ("HEADLESS", "OLD_MODULE_SORT",
// "DEVELOPER_TOOLS"). Codes are compared exactly, letter case included.
// Safe to use from any thread.

#include "platform/mfc/CString.h"

class BetaCode {
public:
    // Registers `code`; an empty code is ignored (FALSE).
    static BOOL Add(const CString& code);
    // Non-zero when `code` was registered.
    static BOOL Check(const CString& code);
    // Registers the codes of a beta-code switch argument: the fields 1, 2, 3,
    // ... (counted from 0) of the whole argument split at ':', up to the first
    // empty field. "-BETACODE:A:B" gives A and B, "/BETACODE:A::B" only A.
    // Answers the number of codes registered; 0 when the argument does not
    // contain "BETACODE:". Which switches reach here is the caller's switch
    // table (a switch whose letter selects another row never does).
    static int AddFromArgument(const CString& argument);
    // Forgets every code (for tests).
    static void Reset();
};
