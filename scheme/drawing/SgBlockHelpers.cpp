#include "scheme/drawing/SgBlockHelpers.h"

int GetConnTypeIndex(const CString& blockName)
{
    static const char* const kinds[] = {"ConnType_Reihe", "ConnType_Ring", "ConnType_TStueck", "ConnType_RingKwWw"};
    for (int i = 0; i < 4; ++i)
        if (blockName == CString(kinds[i])) return i + 1;
    return 0;
}
