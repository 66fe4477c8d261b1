#pragma once
// How the net objects' messages name a symbol: by its German name from the
// symbol files (the palette's tooltip) with the block name after it in
// parentheses ("Hauptabsperreinrichtung (G_HAE)"); by the block name alone
// when the symbol files do not know it.

#include "platform/mfc/CString.h"

CString SymbolCaption(const CString& blockName);
