/*
 * Each net's constants are built on the first call and then shared by reference; the initialisers
 * are positional, so their order must follow the fields of NetKind.
 */
#include "platform/netobjects/NetKind.h"

const NetKind& NetKind::Heating()
{
    static const NetKind kind{"TVK_HZ_BT", {1, 2}, 0, 1, "VL*,RL*,P#*"};
    return kind;
}

const NetKind& NetKind::DrinkingWater()
{
    static const NetKind kind{"TVK_TW_BT", {4, 5, 6, 7, 8}, 3, 2, "KW*,WW*,ZK*,ZW*,P#*"};
    return kind;
}

const NetKind& NetKind::WasteWater()
{
    static const NetKind kind{"TVK_AW_BT", {10, 11}, 9, 3, "SW*,P#*"};
    return kind;
}

const NetKind& NetKind::Gas()
{
    static const NetKind kind{"TVK_GAS_BT", {13}, 12, 5, "G_*,P#*"};
    return kind;
}
