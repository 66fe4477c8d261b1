#pragma once
// The main menu of the frame, built in code with its German texts and
// command ids. The "CAD" menu is left out without the CAD configuration;
// the colour-theme submenu exists only in intern mode.

#include "platform/mfc/win/CMenu.h"

// Fills `menu` (a new menu bar); answers FALSE when a menu cannot be made.
BOOL BuildMainMenu(CMenu& menu, bool withCad, bool internMode);
