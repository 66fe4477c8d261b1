#pragma once
// Catalogue properties of a symbol's block, filled from the symbol catalogue
// by the drawing. Only Height is stored in the scheme format.

#include "platform/mfc/CString.h"

namespace SG {

struct tSymbolProps {
    int UseSymbolFactor = 0;
    int UseMedium = 0;
    int Explode = 0;
    int Height = 0;
    int Media = 0;
    CString LayerComponent;

    void Reset() { *this = tSymbolProps(); }
};

} // namespace SG
