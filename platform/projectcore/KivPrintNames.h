#pragma once
// The project's print names for its building sections and for its
// apartments (or what the project counts as their equivalent), which the
// main program's tree-view menu entries carry.
//
// The project keeps no names of its own for them yet: both answer the
// program's own terms as its menu shows them ("&Bauabschnitte",
// "&Wohnungen"), whichever project is open.

#include "platform/mfc/CString.h"

CString kivGetDruckBezeichnungFuerBauabschnitt();
CString kivGetDruckBezeichnungFuerWohnungOderAequivalent();
