/*
 * Supplies fixed German menu texts, in which "&" marks the access key.
 */
#include "platform/projectcore/KivPrintNames.h"

CString kivGetDruckBezeichnungFuerBauabschnitt() { return CString("&Bauabschnitte"); }

CString kivGetDruckBezeichnungFuerWohnungOderAequivalent() { return CString("&Wohnungen"); }
