#pragma once
// Process-wide data of the project core that the main program and the
// modules share. Modules read it by position (the registered message ids are
// its 9th, 10th and 12th 32-bit entries), so the layout is fixed and checked.
//
// The three registered message ids are plain unique numbers from the range
// Windows gives registered messages (0xC000 and above). This library has no
// windows; the window layer maps them to its own message numbers when it
// routes them.

#include "platform/mfc/Types.h"

#include <cstddef>

class CWnd;

struct KIV_GLOBAL_DATA {
    BYTE bDebug = 0;           // entry 1, first byte: debug switch of the command line
    BYTE bAppIsInitiating = 1; // the program is still starting
    BYTE reserved1[2] = {0, 0};
    DWORD reserved2 = 0;       // entry 2
    CWnd* pMainWnd = nullptr;  // entries 3 and 4
    LONG nBusy = 0;            // entry 5: raised while history steps replay or contents reset
    DWORD reserved6 = 0;       // entry 6
    void* pHighlight = nullptr; // entries 7 and 8: the window layer's highlight pieces of the check log
    UINT uMsgRegistered1 = 0;  // entry 9
    UINT uMsgRegistered2 = 0;  // entry 10
    DWORD reserved11 = 0;      // entry 11
    UINT uMsgRegistered3 = 0;  // entry 12

    void AppIsInitiating(BOOL initiating) { bAppIsInitiating = initiating ? 1 : 0; }
    BOOL IsAppInitiating() const { return bAppIsInitiating != 0; }
    BOOL IsBusy() const { return nBusy > 0; }
    // The n-th 32-bit entry, counted from 1 as the modules count them.
    DWORD GetEntry(int n) const;
};

static_assert(offsetof(KIV_GLOBAL_DATA, pMainWnd) == 8);
static_assert(offsetof(KIV_GLOBAL_DATA, nBusy) == 16);
static_assert(offsetof(KIV_GLOBAL_DATA, uMsgRegistered1) == 8 * 4);
static_assert(offsetof(KIV_GLOBAL_DATA, uMsgRegistered2) == 9 * 4);
static_assert(offsetof(KIV_GLOBAL_DATA, uMsgRegistered3) == 11 * 4);
static_assert(sizeof(KIV_GLOBAL_DATA) == 12 * 4);

KIV_GLOBAL_DATA* kivgd();

// Raises the busy counter for the lifetime of the scope.
class KivBusyScope {
public:
    KivBusyScope() { ++kivgd()->nBusy; }
    ~KivBusyScope() { --kivgd()->nBusy; }
    KivBusyScope(const KivBusyScope&) = delete;
    KivBusyScope& operator=(const KivBusyScope&) = delete;
};
