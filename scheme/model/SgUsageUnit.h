#pragma once
// A usage unit of a drinking-water scheme.

#include "platform/mfc/CString.h"
#include "scheme/model/SgRunTime.h"

namespace SG {

struct tUsageUnit {
    int Id = 0;
    CString Name;
    tObjectIdList Entities; // drawn entities of the unit (run-time)
};

} // namespace SG
