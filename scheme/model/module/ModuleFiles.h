#pragma once
// Files of the program's own modules: the file a module was loaded from,
// finding a library of the installation beside a module, and loading it.
// Library names are the program's Windows names ("basekit_140x64.dll");
// LinuxModuleFileName gives the file on disk, so every path built here keeps
// the program's form.

#include "platform/mfc/CString.h"

// The canonical file of the module that holds the address (a function or
// object of the module); empty when no module holds it.
CString GetModuleFilePath(const void* addressInModule);
// That file's folder, ending with its separator; empty when there is none.
CString GetModuleFolder(const void* addressInModule);

// The first of folder + name, folder + "..\\Common Files\\Dll\\" + name (and
// one and two folders further up), folder + "Tools\\" + name whose file
// exists; the last of them when none does.
CString FindModuleFile(const CString& folder, const CString& fileName);

// Loads the library found by FindModuleFile below the folder of the module
// that holds `addressInModule` plus `subFolder`; the library's handle, or
// null. Unless quiet, a failure is shown as an error message (written to
// the log while no window layer shows errors).
void* LoadSiblingLibrary(const CString& fileName, const void* addressInModule, const CString& subFolder, bool quiet);
