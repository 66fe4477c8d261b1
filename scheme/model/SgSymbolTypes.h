#pragma once
// Classification of a symbol by the name of its CAD block: the symbol type and
// the net mask (16 drinking and waste water, 32 heating, 64 gas; 8 heater
// connections, 1 armatures, 1|2 inline valves).

#include "platform/mfc/CString.h"
#include "scheme/model/SgEnums.h"

#include <vector>

namespace SG {

// The dictionary's type of the name; names outside it are classified by
// prefix ("ConnType_" 14, "Radiator" 31, "TPeace" 1, else 0) and entered.
ESymbolType GetSymbolType(const CString& blockName);
// The net mask of the name (entered in the mask map on first use).
unsigned int GetSymbolNetMask(const CString& blockName);
// The names of the initial dictionary in table order (names entered later
// by a lookup are not among them).
std::vector<CString> GetDictionaryNames();
// Equal types, or the pair instant heater / fresh-water station.
BOOL IsCompatibleSymbolType(int a, int b);

} // namespace SG
