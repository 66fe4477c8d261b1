#pragma once
// The program's answers to the CAD interface's dialog hooks: a plain OK
// box, the wait cursor, and the question for a file to save. The CAD host
// loads the pipe-network library, so the program sets them through its
// export found by name (Install); null clears them at exit.

#include "platform/mfc/CString.h"

namespace CadDialogHooks {

void ShowMessage(const CString& text);
void BeginWaitCursor();
void EndWaitCursor();
// A saving file dialog (asks before overwriting, no read-only box, the
// current folder kept); true with the chosen path, false when cancelled.
bool AskSaveFile(const CString& title, const CString& filter, const CString& proposed, CString& chosen);

// Sets the four in the loaded pipe-network library, or clears them.
void Install(bool set);

} // namespace CadDialogHooks
