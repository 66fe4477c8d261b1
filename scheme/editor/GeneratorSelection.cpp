/*
 * Keeps the selection as a plain list without duplicates, searched linearly. The order matters:
 * the last entry is the anchor from which ExtendSelection reaches, so sorting the list also
 * changes the anchor.
 */
#include "scheme/editor/GeneratorSelection.h"

#include <algorithm>

bool IsSelected(const tSelection& selection, const SG::tSymbolPos& pos)
{
    return std::find(selection.begin(), selection.end(), pos) != selection.end();
}

BOOL ToggleSelected(tSelection& selection, const SG::tSymbolPos& pos)
{
    const auto it = std::find(selection.begin(), selection.end(), pos);
    if (it != selection.end()) {
        selection.erase(it);
        return FALSE;
    }
    selection.push_back(pos);
    return TRUE;
}

void ExtendSelection(tSelection& selection, const SG::tSymbolPos& pos)
{
    if (selection.empty()) {
        selection.push_back(pos);
        return;
    }
    const SG::tSymbolPos last = selection.back();
    if (last.GetSidePos() != pos.GetSidePos() || last.Key == pos.Key) return;
    const int from = std::min(last.Key, pos.Key);
    const int to = std::max(last.Key, pos.Key);
    // Keys are appended in ascending order, whichever way the range was clicked. With key 5
    // selected last and a click on 2, the loop adds 2, 3 and 4, and 4 is the next anchor.
    for (int key = from; key <= to; ++key) {
        const SG::tSymbolPos slot(pos.Storey, pos.Strang, pos.Side, key);
        if (!IsSelected(selection, slot)) selection.push_back(slot);
    }
}

void SortSelection(tSelection& selection)
{
    std::stable_sort(selection.begin(), selection.end(),
                     [](const SG::tSymbolPos& a, const SG::tSymbolPos& b) { return a.Key < b.Key; });
}

CString FormatSelectionLine(const SG::tSymbolPos& pos)
{
    CString line;
    line.Format("Auswahl: %i %i %i %i", pos.Storey, pos.Strang, static_cast<int>(pos.Side), pos.Key);
    return line;
}
