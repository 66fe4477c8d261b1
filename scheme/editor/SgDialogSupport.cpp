/*
 * Gives a dialog the registry place for its window position, and leaves the dialog unchanged when
 * there is no scheme module application.
 */
#include "scheme/editor/SgDialogSupport.h"

#include "platform/basekit/win/CDialogExt.h"
#include "scheme/model/module/SchemeModuleRegistration.h"
#include "scheme/model/module/SchemeUiApp.h"

void KeepDialogPosition(CDialogExt& dialog, const char* valueName)
{
    if (CApp* app = SchemeModuleApp()) dialog.SetRegistryPath(app->GetRegistryPath() + "Dialogs", CString(valueName));
}
