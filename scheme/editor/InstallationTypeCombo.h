#pragma once
// The installation-type list in the drinking-water options' combo boxes,
// and the menu behind "..." that switches the installation catalogue. The
// lists themselves are module-wide (InstallationTypes.h).

#include "platform/mfc/CString.h"

class CComboBox;

// Shows the lists in the combo box and selects the current entry (the none
// entry when the current index is no valid position).
void FillInstallationTypeCombo(CComboBox& combo);
// Current index := the combo box's selection.
void ReadInstallationTypeSelection(CComboBox& combo);
// Current index := the key's position (exact, first match), -1 when it is
// not listed; a listed key is selected in the combo box.
void SelectInstallationType(const CString& key, CComboBox& combo);
// The catalogue menu for the window that owns the combo box; a chosen
// catalogue is loaded and shown in the combo box. The scheme's own
// installation type changes only when the user next picks a list entry.
void ShowInstallationCatalogMenu(CComboBox& combo);
