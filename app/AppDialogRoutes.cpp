#include "app/AppDialogRoutes.h"

// Placeholders until the dialogs are built: nothing is shown.
bool ShowAboutBox(CWnd*) { return false; }
bool ShowPrintSetup(CWnd*) { return false; }
bool ShowConfigurationSheet(CWnd*) { return false; }
