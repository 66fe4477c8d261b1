#pragma once
// The geometry library's global settings: gTol is the tolerance every
// geometry operation uses when the caller passes none.

#include "platform/arx/base/AcGeTol.h"

struct AcGeContext {
    static AcGeTol gTol;
};
