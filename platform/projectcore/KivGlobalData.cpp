/*
 * Holds the one shared data block and reads it as numbered 32-bit entries.
 */
#include "platform/projectcore/KivGlobalData.h"

#include <cstring>

DWORD KIV_GLOBAL_DATA::GetEntry(int n) const
{
    // The block is 48 bytes, so entries 1 to 12 exist; entry 9 starts at byte 32.
    if (n < 1 || n > static_cast<int>(sizeof(KIV_GLOBAL_DATA) / 4)) return 0;
    DWORD value = 0;
    std::memcpy(&value, reinterpret_cast<const char*>(this) + (n - 1) * 4, sizeof value);
    return value;
}

KIV_GLOBAL_DATA* kivgd()
{
    static KIV_GLOBAL_DATA data = [] {
        KIV_GLOBAL_DATA d;
        // Registered messages live at 0xC000 and above; these three are ours.
        d.uMsgRegistered1 = 0xC101;
        d.uMsgRegistered2 = 0xC102;
        d.uMsgRegistered3 = 0xC103;
        return d;
    }();
    return &data;
}
