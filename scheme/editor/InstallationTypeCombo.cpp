/*
 * Links combo boxes to the module-wide installation types: it copies the shared names into a box
 * and the box's selection back into the shared current index. The catalogue menu opens for the
 * box's parent window, and an accepted answer reloads the shared lists before the box is filled
 * again.
 */
#include "scheme/editor/InstallationTypeCombo.h"

#include "platform/basekit/win/CDialogExt.h"
#include "platform/basekit/win/CDynContextMenu.h"
#include "platform/mfc/win/CComboBox.h"
#include "platform/mfc/win/Resources.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/InstallationTypes.h"

void FillInstallationTypeCombo(CComboBox& combo)
{
    tInstallationTypes& s = InstallationTypes();
    // Before the first load the lists are empty; both get an entry, since one index addresses
    // names and keys.
    if (s.Names.GetSize() == 0) {
        s.Names.Add(GetNoInstallationTypeText());
        s.Keys.Add(CString("_NONE_"));
    }
    combo.SetRedraw(FALSE);
    combo.ResetContent();
    // Box positions serve as list positions, so the box must keep this order.
    for (int i = 0; i < s.Names.GetSize(); ++i) combo.AddString(s.Names[i]);
    if (combo.GetCount() == 0) {
        // Redrawing was switched off above and has to come back on this exit too.
        combo.SetRedraw(TRUE);
        combo.Invalidate(FALSE);
        return;
    }
    // An index of -1, left by an unlisted key, becomes 0 here in the shared state as well.
    if (s.CurrentIndex < 0 || s.CurrentIndex >= s.Keys.GetSize()) s.CurrentIndex = 0;
    combo.SetCurSel(s.CurrentIndex);
    combo.SetRedraw(TRUE);
    combo.Invalidate(TRUE);
}

void ReadInstallationTypeSelection(CComboBox& combo) { InstallationTypes().CurrentIndex = combo.GetCurSel(); }

void SelectInstallationType(const CString& key, CComboBox& combo)
{
    tInstallationTypes& s = InstallationTypes();
    s.CurrentIndex = -1;
    for (int i = 0; i < s.Keys.GetSize(); ++i) {
        if (s.Keys[i] != key) continue;
        s.CurrentIndex = i;
        combo.SetCurSel(i);
        return;
    }
}

void ShowInstallationCatalogMenu(CComboBox& combo)
{
    CWnd* owner = combo.GetParent();
    const CString text = InstallationCatalogMenuText();
    CString answer;
    {
        CModuleResourceScope resources(GeneratorRes::ResourceModule());
        CDynContextMenu menu(true);
        menu.InitMenu(owner, !DialogEx::IsModalDialog(owner));
        menu.init(text, false, owner);
        menu.setMenuItemState(CurrentInstallationCatalogKey(), 8, 0);
        answer = menu.getCommandFromContextMenu(1, nullptr);
    }
    if (ChooseInstallationCatalog(answer)) FillInstallationTypeCombo(combo);
}
