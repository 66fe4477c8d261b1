#pragma once
// Accelerator tables: keys that stand for commands. A table is defined in
// code as a resource script would and loaded by id (a frame loads the table
// of its resource id); TranslateAccelerator turns a key-down message that
// matches an entry into WM_COMMAND for the window. Only virtual-key entries
// exist here, matched with the exact Shift, Ctrl and Alt state.

#include "platform/mfc/Types.h"
#include "platform/mfc/win/WinDef.h"

#include <vector>

constexpr BYTE FVIRTKEY = 0x01, FNOINVERT = 0x02, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10;

struct ACCEL {
    BYTE fVirt = FVIRTKEY;
    WORD key = 0;
    WORD cmd = 0;
};

// Tables made here belong to the caller until DestroyAcceleratorTable.
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL hAccel);
// Copies up to `count` entries; without a buffer answers the number of entries.
int CopyAcceleratorTable(HACCEL hAccel, ACCEL* entries, int count);

// A table resource; a later registration of the same module and id replaces it.
void AfxRegisterAccelerators(HINSTANCE module, UINT id, const std::vector<ACCEL>& entries);
// The registered table (the module's first, then any module's); a lasting
// handle the layer owns, null when there is none.
HACCEL LoadAccelerators(HINSTANCE module, UINT id);

// The command a key message stands for in the table, 0 for none.
UINT AfxFindAcceleratorCommand(HACCEL hAccel, const MSG* pMsg);
// Sends WM_COMMAND (code 1) for a matching key to hWnd; nonzero when it did.
int TranslateAccelerator(HWND hWnd, HACCEL hAccel, MSG* pMsg);
