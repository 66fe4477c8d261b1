#pragma once
// The symbol clipboard of the scheme editor: one symbol for the whole
// module, shared by the generator's symbol menu and the palette, and kept
// beyond the generator window.

#include "scheme/model/SgSymbol.h"

#include <vector>

SG::tSymbol& SymbolClipboard();

// What goes with the clipboard: the positions "CopySymbol" took from a
// selection, and whether the symbol came from "CutSymbol" (a cut symbol keeps
// its project link on paste, a copied one loses it).
struct tSymbolClipboardState {
    std::vector<SG::tSymbolPos> CopiedPositions;
    bool FromCut = false;
};
tSymbolClipboardState& SymbolClipboardState();
