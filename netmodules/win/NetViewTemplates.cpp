/*
 * Registers the templates that the module's views and the CAD view dialog are created from, so
 * this has to happen before the first of those windows is made.
 */
#include "netmodules/win/NetViewTemplates.h"

#include "netmodules/win/CDlgCadView.h"
#include "netmodules/win/CSchemeSettingsView.h"
#include "netmodules/win/CSchemeView.h"
#include "netmodules/win/CStoreySettingsView.h"
#include "platform/mfc/win/DialogTemplate.h"
#include "platform/mfc/win/Resources.h"

#include <set>

namespace NetModules {

void RegisterNetViewTemplates(HINSTANCE module)
{
    // Kept for the life of the process; insert reports false for a handle already present, which
    // ends a repeated call.
    static std::set<HINSTANCE> registered;
    if (!module || !registered.insert(module).second) return;
    // Small, so the forms never scroll: the hosted window fills the view.
    const CDialogTemplate empty("", CRect(0, 0, 20, 20), WS_CHILD);
    for (UINT id : {CSchemeView::IDD, CSchemeSettingsView::IDD, CStoreySettingsView::IDD})
        AfxRegisterDialogTemplate(module, id, empty);
    AfxRegisterDialogTemplate(module, CDlgCadView::IDD, CDlgCadView::Template());
}

} // namespace NetModules
