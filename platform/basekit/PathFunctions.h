#pragma once
// Small path functions the program uses when it joins names to folders.

#include "platform/mfc/CString.h"

// Completes `name` to a full file path: a name that is not absolute is put
// into `folder` (a separator added in the folder's style when it lacks one),
// and `extension` ("dwg" or ".dwg") is appended when the name has none.
// An absolute name keeps its folder; an empty name gives the empty text;
// a name ending with a separator (a folder) gets no extension.
// The name is taken as it is: callers that join names coming from drawings
// or projects check them with IsPlainFileName first.
CString CompleteFilePath(const CString& name, const CString& folder, const CString& extension);

// True for a bare file name that stays inside the folder it is joined to:
// not empty, no '/' or '\\', not "." or "..", no drive ("C:"), no zero or
// other control character.
bool IsPlainFileName(const CString& name);
