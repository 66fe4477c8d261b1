/*
 * Adapts the finished menu to the mode and the project's terms. Both public methods edit the
 * underlying menu handle and then have the bar rebuilt from it, since the bar draws its own
 * buttons. They skip the first top-level menu, and renameEntry does the search through nested
 * submenus.
 */
#include "app/CZeqMenuBar.h"

#include "platform/mfc/win/CMenu.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CZeqMenuBar, CMFCMenuBar)

namespace {
// GetMenuItemID returns this value for an item that opens a submenu.
constexpr UINT kSubmenu = static_cast<UINT>(-1);

// Replaces the text of the entry `id` in `menu` or its submenus; true when found.
bool renameEntry(CMenu& menu, UINT id, const CString& text)
{
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
        const UINT itemId = menu.GetMenuItemID(static_cast<int>(i));
        if (itemId == kSubmenu) {
            if (CMenu* sub = menu.GetSubMenu(static_cast<int>(i)); sub && renameEntry(*sub, id, text)) return true;
        } else if (itemId == id) {
            // ModifyMenu replaces the item's flags along with its text, so the grey, disabled and
            // check states are read first and passed back in.
            const UINT state = menu.GetMenuState(i, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
            return menu.ModifyMenu(i, MF_BYPOSITION | MF_STRING | state, id, text.GetString()) != FALSE;
        }
    }
    return false;
}
} // namespace

bool CZeqMenuBar::SetupColourThemes(bool internMode, const std::vector<CString>& styleNames)
{
    CMenu* bar = CMenu::FromHandle(GetHMenu());
    if (!bar) return false;
    for (UINT i = 1; i < bar->GetMenuItemCount(); ++i) {
        CMenu* menu = bar->GetSubMenu(static_cast<int>(i));
        const UINT count = menu ? menu->GetMenuItemCount() : 0;
        // A missing menu counts as 0 entries and is skipped before menu is dereferenced.
        if (count == 0 || menu->GetMenuItemID(static_cast<int>(count - 1)) != kSubmenu) continue;
        if (internMode) {
            CMenu* themes = menu->GetSubMenu(static_cast<int>(count - 1));
            const size_t shown = std::min(styleNames.size(), static_cast<size_t>(MaxColourThemes));
            // Inserting at position k keeps the styles in order and pushes the existing entries
            // down. Two styles get ids 32820 and 32821 at positions 0 and 1. Existing style
            // entries are not looked for, so a second call on the same menu would add them again.
            for (size_t k = 0; k < shown; ++k)
                themes->InsertMenu(static_cast<UINT>(k), MF_BYPOSITION | MF_STRING, FirstColourThemeId + k,
                                   styleNames[k].GetString());
        } else {
            menu->DeleteMenu(count - 1, MF_BYPOSITION);
        }
        CreateFromMenu(GetHMenu(), TRUE, TRUE);
        return true;
    }
    return false;
}

bool CZeqMenuBar::ApplyMenuTerms(const CString& sections, const CString& apartments)
{
    CMenu* bar = CMenu::FromHandle(GetHMenu());
    if (!bar) return false;
    bool sectionsDone = false, apartmentsDone = false;
    for (UINT i = 1; i < bar->GetMenuItemCount() && !(sectionsDone && apartmentsDone); ++i) {
        CMenu* menu = bar->GetSubMenu(static_cast<int>(i));
        if (!menu) continue;
        // Each entry is searched for until it is found once, and the two may stand in different
        // menus.
        if (!sectionsDone) sectionsDone = renameEntry(*menu, SectionsViewId, sections);
        if (!apartmentsDone) apartmentsDone = renameEntry(*menu, ApartmentsViewId, apartments);
    }
    // One renamed entry is enough for a rebuild, although the result is then still false.
    if (sectionsDone || apartmentsDone) CreateFromMenu(GetHMenu(), TRUE, TRUE);
    return sectionsDone && apartmentsDone;
}
