#pragma once
// Module look-up of the Win32 interface over the dynamic loader: the handle
// of a library that is loaded already (never loading one) and the address
// of one of its exports. A handle stays valid while its library is loaded.

#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
using FARPROC = void (*)();

// The loaded library whose file name equals the base name of `moduleName`
// (any folder part is ignored); null when none is loaded. A null name gives
// the program itself.
HMODULE GetModuleHandleW(LPCWSTR moduleName);
// The export of that name, null when the module has none or is null.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// The loaded library that holds the code or data at `address`, null when
// none does; a library finds its own handle this way.
HMODULE ModuleOfAddress(const void* address);
// The full path of a loaded module's file (the program's for null); empty
// when the loader does not know it.
CString GetModuleFilePath(HMODULE module);
