#pragma once
// The radiator record of a new radiator symbol, from the radiator drawing
// variables of the module's store.

#include "platform/mfc/CString.h"
#include "scheme/model/SgRadiatorData.h"

// Room, output, product, dimensions, mass flow, water content and connection
// code from "HK_RAUMNR" to "HK_ANSCHLUSS" (an output below 1 becomes 1000 W),
// texts cut to their fields; "ACT_ANBINDESYSTEM" into `connectionSystem`.
// Without a store the declared defaults are taken.
void ReadRadiatorDefaults(SG::tRadiatorData& data, CString& connectionSystem);
