#pragma once
// The colours the modules' tables paint their cells with: the header row,
// cells the user types into, calculated cells, locked cells and the marked
// row. Kept per user under the application's key ("Tabellenfarben\\", each
// value "red,green,blue"); the program's defaults where none is stored or a
// stored one does not parse.

#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"

namespace KivTableColors {

enum Role { Header, Input, Calculated, Locked, Marked, RoleCount };

// "Kopfzeile", "Eingabe", "Berechnet", "Gesperrt", "Markierung".
CString Name(Role role);
COLORREF Default(Role role);
// The colour in use (read from the settings once, then kept).
COLORREF Get(Role role);
// Changes the colour in use; Store keeps it.
void Set(Role role, COLORREF color);
// Reads every colour from the settings again.
void Load();
// Writes every colour; false with a German `error` (the colours in use stay).
bool Store(CString& error);
CString RegistryKey();

} // namespace KivTableColors
