/*
 * Hands out one shared, modifiable services record, created on first call.
 */
#include "scheme/model/SgModelServices.h"

tSgModelServices& SgModelServices()
{
    static tSgModelServices services;
    return services;
}
