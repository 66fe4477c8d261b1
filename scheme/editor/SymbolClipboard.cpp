/*
 * Keeps the clipboard symbol and its state in function-local statics, each created on first use.
 */
#include "scheme/editor/SymbolClipboard.h"

SG::tSymbol& SymbolClipboard()
{
    static SG::tSymbol clipboard;
    return clipboard;
}

tSymbolClipboardState& SymbolClipboardState()
{
    static tSymbolClipboardState state;
    return state;
}
