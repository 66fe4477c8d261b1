#pragma once
// Helpers on block names.

#include "platform/mfc/CString.h"

// "ConnType_Reihe" 1, "ConnType_Ring" 2, "ConnType_TStueck" 3,
// "ConnType_RingKwWw" 4; "ConnType_Einzel", "S_PipeRunManifold" and any
// other name 0 (a single connection).
int GetConnTypeIndex(const CString& blockName);
