/*
 * Holds the one hook table, made empty on first use.
 */
#include "scheme/model/module/JozUiHooks.h"

tJozUiHooks& JozUiHooks()
{
    static tJozUiHooks hooks;
    return hooks;
}
