#pragma once
// What the editor's option and property dialogs share: their place in the
// registry under the scheme module's path + "Dialogs".

class CDialogExt;

// The position value of the dialog (for instance "DlgStrangOptions_WndPos").
void KeepDialogPosition(CDialogExt& dialog, const char* valueName);
