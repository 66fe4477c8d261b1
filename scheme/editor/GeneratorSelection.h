#pragma once
// The generator's selection as a list of symbol positions in the order the
// user added them: the steps of Ctrl and Shift clicks, the order by key
// that drops use, and the line the end of a scripted run reports.

#include "platform/mfc/CString.h"
#include "scheme/model/SgPositions.h"

#include <vector>

using tSelection = std::vector<SG::tSymbolPos>;

bool IsSelected(const tSelection& selection, const SG::tSymbolPos& pos);
// Ctrl: removes the position when selected, else appends it; TRUE when appended.
BOOL ToggleSelected(tSelection& selection, const SG::tSymbolPos& pos);
// Shift: an empty selection takes the position. Otherwise, when the last
// selected position lies on the same storey, strang and side with another
// key, every key between the two (both included, free slots too) is
// appended unless selected; another storey or side adds nothing.
void ExtendSelection(tSelection& selection, const SG::tSymbolPos& pos);
// Stable order by ascending key.
void SortSelection(tSelection& selection);
// "Auswahl: <storey> <strang> <side> <key>".
CString FormatSelectionLine(const SG::tSymbolPos& pos);
