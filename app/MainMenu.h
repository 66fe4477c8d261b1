#pragma once
// The main menu of the frame (menu 128), built in code with its German texts
// and command ids, and menu 129, the new-file drop-down. The "CAD" menu is
// left out without the CAD configuration; the colour-theme submenu is
// filled or removed by the menu bar (CZeqMenuBar) once it shows the menu.

#include "platform/mfc/win/CMenu.h"

class CTranslationModule;

constexpr UINT NewFileMenuResource = 129;

// Fills `menu` (a new menu bar) with the texts translated into the current
// language (as written without a module); FALSE when a menu cannot be made.
BOOL BuildMainMenu(CMenu& menu, bool withCad, const CTranslationModule* translation = nullptr);
// Registers menu 129: one submenu with the five new-file entries.
void RegisterNewFileMenu();
