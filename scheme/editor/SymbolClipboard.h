#pragma once
// The symbol clipboard of the scheme editor: one symbol for the whole
// module, shared by the generator's symbol menu and the palette, and kept
// beyond the generator window.

#include "scheme/model/SgSymbol.h"

SG::tSymbol& SymbolClipboard();
