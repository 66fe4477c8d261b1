#pragma once
// Program folders and edition facts the modules ask the project core for.
// Folders end with '/'. The root is the program's folder; the support
// folder is "data/" beside the program.

#include "platform/mfc/CString.h"

CString kivGetRootPath();
// For the main program at start and for tests; an empty path returns to the program's folder.
void kivSetRootPath(const CString& folder);
CString kivGetSupportPath();
// The user's own standards (print layouts ...), in the user's data folder.
CString kivGetUserStandardsPath();

// The edition's version name ("Prof", ...), set by the main program at start.
CString kivAppVersionName();
void kivSetAppVersionName(const CString& name);
// The edition's two feature words; kivIsVersion answers TRUE when any bit
// of `a` is set in the first or any bit of `b` in the second.
void kivSetVersionFlags(DWORD first, DWORD second);
BOOL kivIsVersion(DWORD a, DWORD b);
