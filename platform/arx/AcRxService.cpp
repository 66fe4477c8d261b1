/*
 * Defines AcRxService's run-time class without a constructor, so create() gives null.
 */
#include "platform/arx/AcRxService.h"

#include "platform/arx/AcRxClass.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxService, AcRxObject)
